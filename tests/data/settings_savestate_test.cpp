/*
 * Checks that SaveState writes the main window's current tab and rate to the ini file and leaves
 * another key of the same section as it was.
 */
#include "settings_fixture.h"

using namespace settings_test;

namespace {

class SaveState : public SettingsTest {
protected:
    TDBDataModule module{mainForm};
};

TEST_F(SaveState, WritesTheActiveTabAndTheRateAsLastValues)
{
    writeWindowsIni("[Last values]\nActive Page=0\nLast Kurs=1\nLast Firm Tab Sheet=2\n");
    mainForm.activePage = 4;
    mainForm.kursText = QStringLiteral("41,25");

    module.SaveState();

    // A second IniFile reads back what was stored; a result of -1 would mean a missing key.
    const ini::IniFile reread(iniPath());
    EXPECT_EQ(reread.readInteger("Last values", "Active Page", -1), 4);
    EXPECT_EQ(reread.readString("Last values", "Last Kurs"), QStringLiteral("41,25"));
    EXPECT_EQ(reread.readInteger("Last values", "Last Firm Tab Sheet", -1), 2);
}

} // namespace
