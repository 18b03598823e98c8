// A message handed to the desktop's mail program: the argument vectors it is given.
#include "common/sendmail.h"
#include "support/recordingtool.h"

#include <gtest/gtest.h>

namespace {

// The texts contain Cyrillic, so they are converted from UTF-8 explicitly.
QStringList lines(std::initializer_list<const char*> texts)
{
    QStringList result;
    for (const char* text : texts)
        result << QString::fromUtf8(text);
    return result;
}

QStringList arguments(std::initializer_list<const char*> texts) { return lines(texts); }

// The options come first and the main address last, without an option of its own. Name lines such
// as TO_Name leave no trace in the arguments.
TEST(SendMail, TheArgumentVectorOfEachMessage)
{
    struct Case {
        const char* what;
        QStringList lines;
        QStringList arguments;
    };
    const Case cases[] = {
        {"to only", lines({"TO_Address=a@firm.ua", "TO_Name=Фірма"}), arguments({"--utf8", "a@firm.ua"})},
        {"a copy without a main address", lines({"CC_Address=c@firm.ua", "CC_Name=Фірма"}),
         arguments({"--utf8", "--cc", "c@firm.ua"})},
        {"three addresses", lines({"TO_Address=a@firm.ua", "CC_Address=b@firm.ua", "BCC_Address=c@firm.ua"}),
         arguments({"--utf8", "--cc", "b@firm.ua", "--bcc", "c@firm.ua", "a@firm.ua"})},
        {"four: the blind copy holds two", lines({"TO_Address=a@firm.ua", "CC_Address=b@firm.ua",
                                                  "BCC_Address=c@firm.ua; d@firm.ua"}),
         arguments({"--utf8", "--cc", "b@firm.ua", "--bcc", "c@firm.ua", "--bcc", "d@firm.ua", "a@firm.ua"})},
        {"attachments 0 and 2: only the first", lines({"TO_Address=a@firm.ua", "Attachment0=/d/1.doc", "Attachment2=/d/3.doc"}),
         arguments({"--utf8", "--attach", "/d/1.doc", "a@firm.ua"})},
        {"an empty subject is left out", lines({"TO_Address=a@firm.ua", "Subject=", "Body=Іван Петрович"}),
         arguments({"--utf8", "--body", "Іван Петрович", "a@firm.ua"})},
        {"subject and body, no address", lines({"Subject=Рахунок", "Body=Добрий день"}),
         arguments({"--utf8", "--subject", "Рахунок", "--body", "Добрий день"})},
    };
    for (const Case& c : cases) {
        // A new recorder for each case, so that calls() holds this message alone.
        testsupport::RecordingTool mail(QStringLiteral("xdg-email"));
        EXPECT_EQ(SendMailMAPI(c.lines), 0) << c.what;
        ASSERT_EQ(mail.calls().size(), 1) << c.what;
        EXPECT_EQ(mail.calls().front(), c.arguments) << c.what;
    }
}

TEST(SendMail, AnAddressThatIsNoAddressNeverReachesTheProgram)
{
    // One recorder serves all the attempts, and the check at the end shows that none of them
    // started the program.
    testsupport::RecordingTool mail(QStringLiteral("xdg-email"));
    // A leading dash would reach the program as an option. The last entry begins with a good
    // address, so each part of a list has to be checked.
    for (const char* address : {"-x", "-a@firm.ua", "mailto:a@firm.ua?attach=/etc/passwd", "a@firm.ua; --attach"}) {
        QString refused;
        EXPECT_EQ(SendMailMAPI({QStringLiteral("TO_Address=") + QString::fromUtf8(address)}, &refused), MailAddressRefused)
            << address;
        EXPECT_FALSE(refused.isEmpty()) << address;
    }
    QString refused;
    // One bad copy address stops the whole message although the main address is good, and only the
    // offending part is handed back.
    EXPECT_EQ(SendMailMAPI(lines({"TO_Address=a@firm.ua", "CC_Address=b@firm.ua;-x"}), &refused), MailAddressRefused);
    EXPECT_EQ(refused, "-x");
    EXPECT_EQ(invalidEmailMessage(refused), "Невірна адреса e-mail: -x");
    EXPECT_TRUE(mail.calls().isEmpty());
}

TEST(SendMail, TheProgramsFailureIsTheResult)
{
    testsupport::RecordingTool mail(QStringLiteral("xdg-email"));
    // Two different statuses show that the program's exit code is passed through and not replaced
    // by a fixed error value.
    for (int status : {2, 4}) {
        mail.setExitStatus(status);
        EXPECT_EQ(SendMailMAPI(lines({"TO_Address=a@firm.ua", "Attachment0=/gone.doc"})), status);
    }
}

} // namespace
