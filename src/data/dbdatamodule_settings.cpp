#include "data/dbdatamodule.h"

#include "common/statustext.h"

#include "data/bitmapresources.h"
#include "data/exportformatfile.h"
#include "data/settingsfolder.h"
#include "platform/ini/inifile.h"
#include "platform/ui/errorhandler.h"
#include "platform/ui/reportederror.h"

namespace {

const QString LastValues = QStringLiteral("Last values");
const QString OwnFirmKey = QStringLiteral("M_KEY_ID");

} // namespace

void TDBDataModule::LoadSettings()
{
    CheckBitmap = data::loadCheckBitmap();
    static_cast<data::ModuleSettings&>(*this) = data::readModuleSettings(m_mainForm.Ini());
    m_mainForm.SetLookupKursBtnHint(QStringLiteral("Відкрити ") + LookupKursLink);

    // The local files are optional; one that cannot be read must not keep the program from
    // its database.
    const QString dataDir = m_mainForm.DataDir();
    ui::guarded([&] {
        data::loadExportFormat(data::fileInFolder(dataDir, QString::fromLatin1(data::ExportFormatFileName)),
                               m_mainForm.ExportFormat());
    });
    ui::guarded([&] {
        data::loadLocalDataSet(*DBFExportDataSet, data::fileInFolder(dataDir, QString::fromLatin1(data::DBFExportFileName)));
    });
    ::SetStatusText(QStringLiteral("Загрузка таблиці: ЩОДЕННИК"));
    // A diary file that cannot be read is never written over with the empty one shown instead.
    m_diaryLoaded = ui::guarded([&] {
        data::loadLocalDataSet(*EventsClientDataSet,
                               data::fileInFolder(m_mainForm.LocalDataDir(), QString::fromLatin1(data::EventsFileName)));
    });
}

void TDBDataModule::SaveState(SavedState what)
{
    // The last values and the diary are saved apart: a settings file that cannot be written
    // must not cost the diary, nor the other way round.
    const bool valuesSaved = what == SavedState::DiaryOnly || ui::guarded([this] {
        ini::IniFile& ini = m_mainForm.Ini();
        if (m_positionsMyFirmQuery && m_positionsMyFirmQuery->isActive())
            ini.writeInteger(LastValues, QStringLiteral("Last OUR COMPANY"),
                             m_positionsMyFirmQuery->fieldByName(OwnFirmKey).asInteger());
        SaveLastPositions();
        ini.writeInteger(LastValues, QStringLiteral("Active Page"), m_mainForm.ActivePage());
        ini.writeString(LastValues, QStringLiteral("Last Kurs"), m_mainForm.KursText());
    });
    // A diary that never opened, or whose file could not be read, has nothing to keep.
    const bool diarySaved = !EventsClientDataSet->isActive() || !m_diaryLoaded || ui::guarded([this] {
        EventsClientDataSet->saveToFile(
            data::fileInFolder(m_mainForm.LocalDataDir(), QString::fromLatin1(data::EventsFileName)));
    });
    if (!valuesSaved || !diarySaved)
        throw ui::ReportedError("the last values were not all saved");
}

void TDBDataModule::SetLastPositionLists(dataset::DataSet* myFirmQuery, const data::JournalLists& journals)
{
    m_positionsMyFirmQuery = myFirmQuery;
    m_journalPositions = data::journalPositions(journals);
}

QString TDBDataModule::currentOwnFirmText() const
{
    // No own firm (the list closed or empty) gives the section with nothing after its name.
    if (!m_positionsMyFirmQuery || !m_positionsMyFirmQuery->isActive())
        return {};
    return m_positionsMyFirmQuery->fieldByName(OwnFirmKey).asString();
}

void TDBDataModule::SaveLastPositions()
{
    data::saveJournalPositions(m_mainForm.Ini(), data::lastPositionsSection(currentOwnFirmText()),
                               m_journalPositions);
}

void TDBDataModule::RestoreLastPositions()
{
    data::restoreJournalPositions(m_mainForm.Ini(), data::lastPositionsSection(currentOwnFirmText()),
                                  m_journalPositions);
}
