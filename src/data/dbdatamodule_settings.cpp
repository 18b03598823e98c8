#include "data/dbdatamodule.h"

#include "common/statustext.h"

#include "data/bitmapresources.h"
#include "data/exportformatfile.h"
#include "data/settingsfolder.h"
#include "platform/ini/inifile.h"
#include "platform/ui/errorhandler.h"

namespace {

const QString LastValues = QStringLiteral("Last values");

} // namespace

void TDBDataModule::LoadSettings()
{
    CheckBitmap = data::loadCheckBitmap();
    static_cast<data::ModuleSettings&>(*this) = data::readModuleSettings(m_mainForm.Ini());
    m_mainForm.SetLookupKursBtnHint(QStringLiteral("Відкрити ") + LookupKursLink);

    // The local files are optional; one that cannot be read must not keep the program from
    // its database.
    ui::guarded([this] {
        data::loadExportFormat(data::fileInFolder(m_mainForm.DataDir(), QString::fromLatin1(data::ExportFormatFileName)),
                               m_mainForm.ExportFormat());
    });
    ::SetStatusText(QStringLiteral("Загрузка таблиці: ЩОДЕННИК"));
}

void TDBDataModule::SaveState()
{
    ini::IniFile& ini = m_mainForm.Ini();
    ini.writeInteger(LastValues, QStringLiteral("Active Page"), m_mainForm.ActivePage());
    ini.writeString(LastValues, QStringLiteral("Last Kurs"), m_mainForm.KursText());
}
