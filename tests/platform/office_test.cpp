// The office layer against the real office, on small flat-ODF fixtures.
#include "platform/office/libreoffice.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <tuple>
#include <dirent.h>
#include <unistd.h>

namespace {

QString fixture(const char* name) { return QStringLiteral(KVX_FIXTURES_DIR "/office/") + QString::fromUtf8(name); }

// A file that cannot be opened reads as an empty string; groupAlive counts on that when a process
// ends between the directory listing and the read.
QString readAll(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

// Whether any process of the group still exists (a zombie counts as gone).
bool groupAlive(qint64 pgid) {
    DIR* dir = opendir("/proc");
    bool alive = false;
    while (dirent* e = readdir(dir)) {
        bool numeric = false;
        QString::fromLatin1(e->d_name).toLongLong(&numeric);
        if (!numeric)
            continue;
        QString stat = readAll(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(e->d_name)));
        // The process name stands in parentheses and may itself hold spaces or brackets, so fields
        // are counted from the last closing one.
        const int close = stat.lastIndexOf(')');
        if (close < 0)
            continue;
        // Past the bracket and a space come state, parent and process group: "123 (a b) S 1 77"
        // gives f[0] = S and f[2] = 77.
        const QStringList f = stat.mid(close + 2).split(' ');
        if (f.size() > 2 && f[0] != "Z" && f[2].toLongLong() == pgid)
            alive = true;
    }
    closedir(dir);
    return alive;
}

// Each test gets its own temporary directory, removed with the fixture object, so saved files do
// not meet those of another test.
class OfficeLayer : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString out(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
};

TEST_F(OfficeLayer, WriterReplacesInBodyTablesAndAcrossFormattingRunsAndKeepsWordFormat) {
    office::LibreOffice office;
    auto doc = office.openWriter(fixture("markers.fodt"));
    const QString text = doc->text();
    EXPECT_TRUE(text.contains("Рахунок № _СчетНомер_ від _СчетДатаСчета_")) << text.toStdString();
    EXPECT_TRUE(text.contains("_СчетТоварЦена2_")) << "table cells are part of the text";
    EXPECT_FALSE(text.contains("Верхній колонтитул")) << "headers are not";

    struct Case { const char* what; const char* with; bool whole; int count; };
    const Case cases[] = {
        {"_СчетНомер_", "СФ-17/2", true, 2},          // the body's and the header's, not the one glued to letters
        {"_счетдатасчета_", "22.12.2026", true, 1},   // letter case ignored, Cyrillic too
        {"_СчетСумма_", "1 234,50", true, 2},         // across a bold run, and inside a function marker
        {"_СчетТоварЦена1_", "12,5", true, 1},        // a table cell
        {"_СчетТоварЦена9_", "x", true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(doc->replaceAll(QString::fromUtf8(c.what), QString::fromUtf8(c.with), c.whole), c.count) << c.what;
    // The whole-word pass has already taken the two free-standing markers, so just the glued one
    // remains to be counted.
    EXPECT_EQ(doc->replaceAll("_СчетНомер_", "СФ-17/2", false), 1) << "glued to letters, without the whole-word rule";
    // This marker exists only after the loop has put 1 234,50 in place of _СчетСумма_ inside the
    // function marker.
    EXPECT_EQ(doc->replaceAll("_СуммаСловамиУкр(1 234,50)_", QString(600, QChar(u'ж')), true), 1);

    doc->saveAs(out("filled.doc"));
    doc->close();
    EXPECT_TRUE(readAll(out("filled.doc")).size() > 0);

    auto reopened = office.openWriter(out("filled.doc"));
    const QString filled = reopened->text();
    for (const char* expected : {"Рахунок № СФ-17/2 від 22.12.2026", "Сума: 1 234,50 грн.", "РазомСФ-17/2впритул", "12,5"})
        EXPECT_TRUE(filled.contains(QString::fromUtf8(expected))) << expected << "\n" << filled.toStdString();
    EXPECT_TRUE(filled.contains(QString(600, QChar(u'ж')))) << "a long value arrives whole";
    reopened->saveAs(out("filled.pdf"));
}

TEST_F(OfficeLayer, CalcCopiesTheModelRowWithMergeHeightAndGrowingSumAndKeepsTexts) {
    office::LibreOffice office;
    auto book = office.openCalc(fixture("lines.fods"));
    office::CellRange used = book->usedRange();
    EXPECT_EQ(used.lastRow, 3);
    EXPECT_EQ(used.lastColumn, 4) << "the covered half of a merged cell holds nothing";
    office::CellBlock block = book->read(used);
    ASSERT_EQ(block.size(), 4);
    EXPECT_EQ(block[0][0].kind, office::Cell::Text);
    EXPECT_EQ(block[0][2].text, "00123");
    EXPECT_EQ(block[1][3].kind, office::Cell::Formula);
    EXPECT_EQ(block[2][0].text, "_СчетТоварПолноеНазваниеNNN_");

    // Three copies push the last used row from 3 to 6 and leave five lines at rows 1 to 5.
    book->insertRowCopies(2, 3); // lines 2..4 above the model row, which becomes line 5
    used = book->usedRange();
    EXPECT_EQ(used.lastRow, 6);
    block = book->read(used);
    for (int row = 2; row <= 5; ++row) {
        EXPECT_EQ(block[row][0].text, "_СчетТоварПолноеНазваниеNNN_") << row;
        EXPECT_EQ(block[row][3].text, QStringLiteral("=B%1*C%1").arg(row + 1)) << "relative references follow";
    }
    EXPECT_EQ(block[6][3].text, "=SUM(D2:D6)") << "the sum over the lines grows";

    office::CellBlock lines;
    // Column 3 gets back the formula just read for that row, so the write keeps the product live
    // instead of a fixed number.
    for (int n = 1; n <= 5; ++n)
        lines.append({office::Cell::ofText(QStringLiteral("Товар %1").arg(n)), office::Cell::ofNumber(n),
                      office::Cell::ofNumber(2.5), block[n][3], office::Cell::ofText("шт")});
    book->write(1, 0, lines);
    book->write(0, 0, {{office::Cell::ofText("Рахунок № 7"), office::Cell::ofDate(QDate(2026, 12, 22)),
                        office::Cell::ofText("00123")}});
    block = book->read(book->usedRange());
    // Amounts are 2.5, 5, 7.5, 10 and 12.5, which gives 37.5 and shows that formulas were
    // recalculated after the write.
    EXPECT_DOUBLE_EQ(block[6][3].number, 2.5 * (1 + 2 + 3 + 4 + 5));
    EXPECT_EQ(block[0][2].kind, office::Cell::Text) << "a text that looks like a number stays a text";
    EXPECT_EQ(block[0][2].text, "00123");
    EXPECT_EQ(block[0][1].kind, office::Cell::Number);
    // Dates come back as a day count from 30 December 1899; 22 December 2026 is 46378.
    EXPECT_DOUBLE_EQ(block[0][1].number, QDate(1899, 12, 30).daysTo(QDate(2026, 12, 22)));

    book->saveAs(out("filled.xls"));
    book->close();
    auto reopened = office.openCalc(out("filled.xls"));
    block = reopened->read(reopened->usedRange());
    EXPECT_EQ(block[3][0].text, "Товар 3");
    EXPECT_DOUBLE_EQ(block[6][3].number, 37.5) << "the .xls keeps the formulas";
    reopened->saveAs(out("filled.fods"));
    reopened->close();
    const QString xml = readAll(out("filled.fods"));
    EXPECT_EQ(xml.count(QRegularExpression("number-columns-spanned=\"2\"")), 5) << "every line keeps its merged cell";
    EXPECT_TRUE(xml.contains("22.12.2026")) << "a date is shown as a date";

    // Starts again from the untouched fixture, where the sum spans two lines; removing row 2
    // shrinks it to D2:D2.
    book = office.openCalc(fixture("lines.fods"));
    book->deleteRow(2);
    EXPECT_EQ(book->usedRange().lastRow, 2);
    EXPECT_EQ(book->read(book->usedRange())[2][3].text, "=SUM(D2:D2)");
}

TEST_F(OfficeLayer, AKilledOrHungOfficeFailsClearlyAndLeavesNoProcess) {
    office::LibreOfficeOptions options;
    // Limits a call to three seconds, so the stopped office below fails soon.
    options.callTimeoutMs = 3000;
    office::LibreOffice office(options);
    auto doc = office.openWriter(fixture("markers.fodt"));
    const qint64 first = office.processId();
    ASSERT_GT(first, 0);

    ::kill(static_cast<pid_t>(first), SIGKILL);
    EXPECT_THROW(doc->replaceAll("_СчетНомер_", "1", true), office::OfficeError);
    // A document stays bound to the office it was opened in, so its later calls fail too rather
    // than starting a new one.
    EXPECT_THROW(doc->saveAs(out("x.doc")), office::OfficeError);
    // The process id serves as the group id too, so helpers in the office's group must be gone as
    // well.
    EXPECT_FALSE(groupAlive(first));

    // A new open starts a new office; one that stops answering is ended by its time-out.
    auto book = office.openCalc(fixture("lines.fods"));
    const qint64 second = office.processId();
    ASSERT_GT(second, 0);
    EXPECT_NE(second, first);
    ::kill(static_cast<pid_t>(second), SIGSTOP);
    try {
        book->read(book->usedRange());
        ADD_FAILURE() << "a hung office must fail the call";
    } catch (const office::OfficeError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("не відповіла вчасно")) << e.what();
    }
    // A stopped process still counts as alive in groupAlive, so this holds only if the time-out
    // really ended it.
    EXPECT_FALSE(groupAlive(second));

    auto again = office.openWriter(fixture("markers.fodt"));
    const qint64 third = office.processId();
    office.shutdown();
    // No waiting here: shutdown must return with the group already gone, and the id drops to 0.
    EXPECT_FALSE(groupAlive(third));
    EXPECT_EQ(office.processId(), 0);
}

TEST_F(OfficeLayer, AnOfficeEndsWithTheProgramThatStartedItHoweverItDies) {
    // A separate program owns the office, because the owner has to be killed without taking the
    // test down.
    QProcess starter;
    starter.start(QStringLiteral(KVX_OFFICE_STARTER), {fixture("markers.fodt")});
    ASSERT_TRUE(starter.waitForReadyRead(120000)) << starter.readAllStandardError().toStdString();
    const qint64 office = starter.readLine().trimmed().toLongLong();
    ASSERT_GT(office, 0);
    ::kill(static_cast<pid_t>(starter.processId()), SIGKILL);
    // SIGKILL lets no destructor run, so the office's end cannot rest on the starter's own
    // clean-up.
    starter.waitForFinished();
    bool gone = false;
    // The office may take a moment to go: up to 100 checks, 100 ms apart, about ten seconds.
    for (int i = 0; i < 100 && !gone; ++i) {
        gone = !groupAlive(office);
        if (!gone)
            QThread::msleep(100);
    }
    EXPECT_TRUE(gone) << "an orphaned office would keep its profile from every later one";
}

TEST_F(OfficeLayer, ADocumentOpenedAsAKindItIsNotIsRefusedAndTheOfficeGoesOn) {
    office::LibreOffice office;
    // The first tuple value picks the call: 0 opens as text, 1 as a spreadsheet, each with a file
    // of the other kind.
    for (const auto& [open, file, message] :
         {std::tuple{0, "lines.fods", "файл не є текстовим документом"},
          std::tuple{1, "markers.fodt", "файл не є електронною таблицею"}}) {
        try {
            if (open == 0)
                office.openWriter(fixture(file));
            else
                office.openCalc(fixture(file));
            ADD_FAILURE() << file << " opened as what it is not";
        } catch (const office::OfficeError& e) {
            EXPECT_STREQ(e.what(), message);
        }
    }
    // Same office object as for the two refusals, so a refused file must not leave it unusable.
    EXPECT_NO_THROW(office.openWriter(fixture("markers.fodt")));
}

TEST_F(OfficeLayer, AnOfficeThatCannotStartIsReported) {
    office::LibreOfficeOptions options;
    options.program = dir.filePath("no-such-office");
    office::LibreOffice office(options);
    EXPECT_THROW(office.openWriter(fixture("markers.fodt")), office::OfficeError);
    EXPECT_THROW(office.openWriter(out("missing.doc")), office::OfficeError);
}

} // namespace
