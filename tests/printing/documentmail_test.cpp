// Documents sent to their firm by e-mail: which files go with the message, and the failures.
#include "data/datamodule_fixture.h"

#include "platform/dataset/querydataset.h"
#include "platform/os/clock.h"
#include "printing/documentfilenames.h"
#include "printing/documentmail.h"
#include "support/recordingtool.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Keeps a small set of firms and documents, a temporary folder for printed copies and a recorded
// mail program, so a test can compare the files on disk with the arguments the program was given.
class DocumentMail : public DataModule {
protected:
    void SetUp() override
    {
        addOwnFirm(3, "Інша наша");
        exec("INSERT INTO FIRM (F_KEY_ID, F_SNAME, F_EMAIL1, F_CONTACT1) VALUES "
             "(10, 'Світ', 'a@svit.ua; b@svit.ua; c@svit.ua', 'Іван Петрович')");
        // This name begins with the whole name of firm 10, so matching files by a part of the
        // firm's name would mix the two.
        exec("INSERT INTO FIRM (F_KEY_ID, F_SNAME, F_EMAIL1) VALUES (11, 'Світанок', 'x@svitanok.ua')");
        exec("INSERT INTO FIRM (F_KEY_ID, F_SNAME, F_EMAIL1) VALUES (12, '', 'y@firm.ua')");
        exec("INSERT INTO SCHET (S_KEY_ID, S_NUMBER, S_COMP_ID, S_MY_COMP, S_DDATE) VALUES (50, '17', 10, 1, 'NOW')");
        exec("INSERT INTO SCHET (S_KEY_ID, S_NUMBER, S_COMP_ID, S_MY_COMP, S_DDATE) VALUES (51, '18', 11, 1, 'NOW')");
        // Same customer as invoice 50 but issued by own firm 3, which sets it apart when firm 10's
        // files are gathered.
        exec("INSERT INTO SCHET (S_KEY_ID, S_NUMBER, S_COMP_ID, S_MY_COMP, S_DDATE) VALUES (52, '19', 10, 3, 'NOW')");
        exec("INSERT INTO DOG (D_KEY_ID, D_NUMBER, D_COMP_ID, D_MY_COMP, D_DDATE) VALUES (40, '7', 10, 1, 'NOW')");
        // Created after the inserts, so the module starts with these rows already in the database.
        module = create();
        module->DocumentDir = documents.path() + "/";
        module->EmailSubject = QStringLiteral("Документи");
    }

    // Opening for writing creates the empty file, and the temporary QFile closes it at once; only
    // the name matters here.
    void touch(const QString& name) { QFile(documents.filePath(name)).open(QIODevice::WriteOnly); }
    QString path(const QString& name) const { return documents.filePath(name); }
    // The files the last call attached.
    QStringList attached() const
    {
        QStringList files;
        // Needs at least one recorded call, since last() on an empty list is invalid.
        const QStringList arguments = mail.calls().last();
        // Stops one short of the end because the file path is read from the argument after the
        // flag.
        for (qsizetype i = 0; i + 1 < arguments.size(); ++i)
            if (arguments[i] == "--attach")
                files << arguments[i + 1];
        return files;
    }
    void sendInvoice(int key)
    {
        // Sending works on the current row, so the invoice must be found first. A failed ASSERT
        // leaves only this helper, not the test that called it.
        ASSERT_TRUE(module->SchetQuery->locate("S_KEY_ID", db::Value(key)));
        printing::sendCurrentDocumentByEmail(*module, data::DocKind::Schet);
    }

    QTemporaryDir documents;
    testsupport::RecordingTool mail{QStringLiteral("xdg-email")};
    std::unique_ptr<TDBDataModule> module;
};

TEST_F(DocumentMail, TheDocumentGoesWithItsOwnCopyTheWordOnePreferred)
{
    struct Case {
        const char* what;
        QStringList files;
        QStringList attached;
    };
    // The folder is not emptied between cases, so the order counts: the first needs it empty, and
    // the third adds the .doc beside the .xls left by the second.
    const Case cases[] = {
        {"none printed", {}, {}},
        {"only the sheet", {"17_Свит.xls"}, {"17_Свит.xls"}},
        {"both: the .doc", {"17_Свит.xls", "17_Свит.doc"}, {"17_Свит.doc"}},
    };
    for (const Case& c : cases) {
        for (const QString& name : c.files)
            touch(name);
        sendInvoice(50);
        QStringList expected;
        for (const QString& name : c.attached)
            expected << path(name);
        EXPECT_EQ(attached(), expected) << c.what;
    }
    // The firm's one address field, split at semicolons, ends up as three separate arguments after
    // the options, and its contact person becomes the body.
    EXPECT_EQ(mail.calls().last(), QStringList({"--utf8", "--subject", "Документи", "--body", "Іван Петрович", "--attach",
                                                path("17_Свит.doc"), "a@svit.ua", "b@svit.ua", "c@svit.ua"}))
        << "the document's message goes to the firm's addresses, each one address";
    EXPECT_EQ(module->FirmQuery->fieldByName("F_KEY_ID").value().toInt(), 10) << "the firm list stands on the firm";
}

TEST_F(DocumentMail, WithTheSaveSwitchOffTheSharedWorkFileStaysBehind)
{
    // The work file exists under the very name documentFileName gives while saving is off, so an
    // empty attachment list means it was left out on purpose and not for lack of a file.
    touch("temp_" + QSysInfo::machineHostName() + ".doc");
    module->SaveSchetToFile = false;
    sendInvoice(50);
    EXPECT_EQ(attached(), QStringList());
}

TEST_F(DocumentMail, AFirmDeletedMeanwhileStopsTheMessage)
{
    // Deleted after the module was created, while invoice 51 still refers to firm 11.
    exec("DELETE FROM FIRM WHERE F_KEY_ID = 11");
    messages.allowUnanswered();
    sendInvoice(51);
    EXPECT_EQ(messages.last().text, "Фірму документа не знайдено в довіднику фірм.");
    EXPECT_TRUE(mail.calls().isEmpty());
}

TEST_F(DocumentMail, TheMailProgramsFailureAndARefusedAddressAreTold)
{
    // Any call now ends with a failure status; the program is still started, so this attempt
    // counts as a call.
    mail.setExitStatus(4);
    messages.allowUnanswered();
    sendInvoice(50);
    EXPECT_EQ(messages.last().text, "Помилка при формуванні листа!");
    exec("UPDATE FIRM SET F_EMAIL1 = 'mailto:a@svit.ua?attach=/etc/passwd' WHERE F_KEY_ID = 10");
    mail.setExitStatus(0);
    // Reopening the query makes it read the address just changed by the direct UPDATE.
    module->FirmQuery->close();
    module->FirmQuery->open();
    sendInvoice(50);
    EXPECT_EQ(messages.last().text, "Невірна адреса e-mail: mailto:a@svit.ua?attach=/etc/passwd");
    // The one call is the failed attempt above; the refused address stopped the second message
    // before the program was started.
    EXPECT_EQ(mail.calls().size(), 1);
}

TEST_F(DocumentMail, TheFirmsMessageTakesItsOwnDocumentsOnly)
{
    // Of these, 17 and Д7 belong to firm 10 and own firm 1, 18 is firm 11's, 19 was issued by own
    // firm 3, and the notes match no document number.
    for (const char* name : {"17_Свит.doc", "Д7_Свит.xls", "18_Свитанок.doc", "19_Свит.doc", "notes_Свит.txt"})
        touch(QString::fromUtf8(name));
    module->DogovorPrefix = QStringLiteral("Д");
    // A folder bearing the exact name of a printed sheet must not be taken for a file.
    QDir(documents.path()).mkdir("17_Свит.xls");
    printing::SendFirmDocsByEmail(*module, 10, "a@svit.ua", "Світ", "Іван", "Тема");
    EXPECT_EQ(attached(), QStringList({path("Д7_Свит.xls"), path("17_Свит.doc")}))
        << "not the other firm's whose name holds this one's, not another own firm's (19), not a folder";
}

TEST_F(DocumentMail, TheFirmsAddressesSplitIntoMainCopyAndBlindCopy)
{
    // The first address goes to the main line, the second to the copy, and the remaining two are
    // joined again for the blind copy. Uneven spaces around the semicolons are trimmed.
    const QStringList lines =
        printing::firmMessageLines("a@f.com.ua; b@f.com.ua ;  c@f.com.ua; d@f.com.ua", "Світ", "Тіло", "Тема", {"/x.doc"});
    EXPECT_EQ(lines, QStringList({"Subject=Тема", "Body=Тіло", "TO_Address=a@f.com.ua", "TO_Name=Світ",
                                  "CC_Address=b@f.com.ua", "CC_Name=Світ", "BCC_Address=c@f.com.ua; d@f.com.ua",
                                  "BCC_Name=Світ", "Attachment0=/x.doc"}));
    // Without addresses the address and name lines are left out altogether, while subject and body
    // stay even when empty.
    EXPECT_EQ(printing::firmMessageLines("", "Світ", "", "", {}), QStringList({"Subject=", "Body="}));
}

TEST_F(DocumentMail, AFirmWithoutAShortNameIsRefused)
{
    messages.allowUnanswered();
    // The short name is what ties files to a firm, so an empty one is refused before anything is
    // sent.
    printing::SendFirmDocsByEmail(*module, 12, "y@firm.ua", "", "", "");
    EXPECT_EQ(messages.last().text, "У фірми немає короткої назви.");
    EXPECT_TRUE(mail.calls().isEmpty());
}

} // namespace
