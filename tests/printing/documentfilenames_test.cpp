// The names printed copies are saved under.
#include "data/datamodule_fixture.h"

#include "printing/documentfilenames.h"

#include <QDir>
#include <QSysInfo>

#include <gtest/gtest.h>

namespace {

TEST(SafeFileName, EverySubstitutionAndOnlyDotsGo) {
    struct Case { const char* text; const char* safe; };
    // Slashes become hyphens, angle brackets become round ones, and the other marks and spaces
    // become underscores. Dots vanish, so "Рів.не" gives "Ривне", and a space followed by a quote
    // gives two underscores.
    const Case cases[] = {
        {"Р\\1/2", "Р-1-2"}, {"a:b*c?d\"e", "a_b_c_d_e"}, {"<a>|b c", "(a)_b_c"},
        {"ії єґ ІЇЄҐ", "ии_ег_ИИЕГ"}, {"ТОВ \"Рів.не\"", "ТОВ__Ривне_"}, {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(printing::MakeSafeFileName(QString::fromUtf8(c.text)), QString::fromUtf8(c.safe)) << c.text;
}

class DocumentFileNames : public DataModule {};

TEST_F(DocumentFileNames, TheKindsSwitchPrefixAndTheFoldersJoin) {
    addOwnFirm(2, "Наша");
    exec("INSERT INTO FIRM (F_KEY_ID, F_SNAME) VALUES (10, 'ТОВ \"Світ і мир\"')");
    exec("INSERT INTO SCHET (S_KEY_ID, S_NUMBER, S_COMP_ID, S_MY_COMP) VALUES (50, 'СФ/17', 10, 2)");
    exec("INSERT INTO DOG (D_KEY_ID, D_NUMBER, D_COMP_ID, D_MY_COMP) VALUES (40, '7', 10, 2)");
    // Firm 99 has no row in FIRM, so the name built for this document stops after the number and
    // its underscore.
    exec("INSERT INTO RASHOD (R_KEY_ID, R_NUMBER, R_COMP_ID, R_MY_COMP) VALUES (60, '8', 99, 2)");
    auto module = create();
    // Given without a closing slash; the expected names show that one is added when joining.
    module->DocumentDir = QStringLiteral("/srv/docs");
    EXPECT_EQ(printing::documentFileName(*module, data::DocKind::Schet, 50), "/srv/docs/СФ-17_ТОВ__Свит_и_мир_");
    module->DogovorPrefix = "Д";
    module->ZulPrefix = "З";
    EXPECT_EQ(printing::documentFileName(*module, data::DocKind::Dog, 40), "/srv/docs/Д7_ТОВ__Свит_и_мир_");
    // The last argument switches the order and the prefix: ZulPrefix, the firm, then the number,
    // where the plain call gives DogovorPrefix, the number, then the firm.
    EXPECT_EQ(printing::documentFileName(*module, data::DocKind::Dog, 40, true), "/srv/docs/ЗТОВ__Свит_и_мир__7")
        << "the application names the firm first";
    EXPECT_EQ(printing::documentFileName(*module, data::DocKind::Rashod, 60), "/srv/docs/8_") << "its firm is gone";
    module->SaveSchetToFile = false;
    // With saving off, neither number nor firm matters: the name depends on the machine alone.
    EXPECT_EQ(printing::documentFileName(*module, data::DocKind::Schet, 50),
              "/srv/docs/temp_" + QSysInfo::machineHostName());
    // An empty folder setting falls back to "documents" under the data directory.
    module->DocumentDir.clear();
    EXPECT_EQ(printing::documentsFolder(*module), QDir(mainForm.DataDir()).filePath("documents") + "/");
}

} // namespace
