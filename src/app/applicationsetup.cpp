#include "app/applicationsetup.h"

#include <QApplication>
#include <QTranslator>

namespace app {

namespace {

const char* const QtTranslationFile = "/usr/share/qt6/translations/qtbase_uk.qm";

} // namespace

void setUpApplication(QApplication& application)
{
    QApplication::setApplicationName(QStringLiteral("kvx_pro"));
    QApplication::setApplicationDisplayName(QStringLiteral("Калвікс Pro"));
    auto* translator = new QTranslator(&application);
    if (translator->load(QString::fromLatin1(QtTranslationFile)))
        QApplication::installTranslator(translator);
    else
        qWarning("Qt's Ukrainian texts not found at %s", QtTranslationFile);
}

} // namespace app
