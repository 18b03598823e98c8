#include "app/applicationsetup.h"

#include <QApplication>
#include <QIcon>
#include <QTranslator>

namespace app {

namespace {

// Gives the application its names, a fallback icon theme and Qt's own Ukrainian texts; if those
// texts can't be loaded, it warns and start-up goes on.
const char* const QtTranslationFile = "/usr/share/qt6/translations/qtbase_uk.qm";

} // namespace

void setUpApplication(QApplication& application)
{
    QApplication::setApplicationName(QStringLiteral("kvx_pro"));
    QApplication::setApplicationDisplayName(QStringLiteral("Калвікс Pro"));
    // Toolbar pictures come from the desktop's icon theme; without a desktop, from Adwaita.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    // The application is its parent, so the translator outlives this function, as an installed
    // translator must.
    auto* translator = new QTranslator(&application);
    if (translator->load(QString::fromLatin1(QtTranslationFile)))
        QApplication::installTranslator(translator);
    else
        qWarning("Qt's Ukrainian texts not found at %s", QtTranslationFile);
}

} // namespace app
