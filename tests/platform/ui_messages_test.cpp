/*
 * Checks messages, input boxes, error reports, modal dialogs and the file chooser without a user
 * at the screen. A message goes from the facade to a replaceable sink, where a recorder notes it
 * and gives the next queued answer; dialogs and file requests go to a handler or picker in the
 * same way. The real boxes are tried too, driven by a modal handler while they stay hidden. Sinks,
 * handlers and pickers are shared by the whole process, so each test has to put back what it
 * replaced.
 */
#include "platform/ui/application.h"
#include "platform/ui/errorhandler.h"
#include "platform/ui/filepicker.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/reportederror.h"
#include "support/messagerecorder.h"
#include "support/modalhandler.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <QVBoxLayout>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace ui;
using testsupport::MessageRecorder;
using testsupport::ScopedFilePicker;
using testsupport::ScopedModalHandler;

namespace {

QString appTitle() { return QGuiApplication::applicationDisplayName(); }

} // namespace

// --- the message facade ---------------------------------------------------------------------

TEST(UiMessages, MessageDlgGivesCaptionKindAndButtonsOfTheToolkit)
{
    struct Case {
        MsgDlgType type;
        MsgDlgButtons buttons;
        QString caption;
        MsgDlgButton defaultButton, escapeButton;
        int answer;
    };
    // Escape falls to Cancel where there is one, else to No or to the lone OK. Abort, Retry and
    // Ignore have Retry as the default and no escape button at all.
    const Case cases[] = {
        {mtWarning, mbYesNo, "Попередження", mbYes, mbNo, mrNo},
        {mtError, mbOK, "Помилка", mbOK, mbOK, mrOk},
        {mtInformation, mbOK, "Інформація", mbOK, mbOK, mrOk},
        {mtConfirmation, mbYesNoCancel, "Підтвердження", mbYes, mbCancel, mrCancel},
        {mtCustom, mbOKCancel, appTitle(), mbOK, mbCancel, mrOk},
        {mtWarning, mbAbortRetryIgnore, "Попередження", mbRetry, mbNoButton, mrIgnore},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        // A new recorder for each row, since its end is also the check that the queued answer was
        // used.
        MessageRecorder recorder;
        recorder.answer(c.answer);
        const QString text = "В документ були внесені зміни !\n\rЗаписати?";
        EXPECT_EQ(MessageDlg(text, c.type, c.buttons, 0), c.answer);
        const Message m = recorder.last();
        EXPECT_EQ(m.text, text) << "the text reaches the sink as written";
        EXPECT_EQ(m.caption, c.caption);
        EXPECT_EQ(m.type, c.type);
        EXPECT_EQ(m.buttons, c.buttons);
        EXPECT_EQ(m.defaultButton, c.defaultButton);
        EXPECT_EQ(m.escapeButton, c.escapeButton);
    }
}

TEST(UiMessages, ShowMessageIsAPlainOkUnderTheApplicationTitle)
{
    MessageRecorder recorder;
    recorder.answer(mrOk);
    ShowMessage("Експорт виконаний успішно!");
    const Message m = recorder.last();
    EXPECT_EQ(m.text, "Експорт виконаний успішно!");
    EXPECT_EQ(m.caption, appTitle());
    EXPECT_EQ(m.type, mtCustom);
    EXPECT_EQ(m.buttons, MsgDlgButtons(mbOK));
}

TEST(UiMessages, MessageBoxReadsWindowsFlags)
{
    struct Case {
        unsigned flags;
        MsgDlgType type;
        MsgDlgButtons buttons;
        MsgDlgButton defaultButton, escapeButton;
        bool topMost;
        int answer;
    };
    // Yes and No have no escape button here, whereas MessageDlg takes No for it. MB_DEFBUTTON2 and
    // MB_DEFBUTTON3 count along the buttons: the second of Yes and No is No, the third of Abort,
    // Retry and Ignore is Ignore. Only the first row ends up topmost; MB_TASKMODAL does not bring
    // that about.
    const Case cases[] = {
        {0x1040, mtInformation, mbOK, mbOK, mbOK, true, IDOK},
        {MB_OK | MB_ICONSTOP, mtError, mbOK, mbOK, mbOK, false, IDOK},
        {MB_OKCANCEL | MB_ICONQUESTION, mtConfirmation, mbOKCancel, mbOK, mbCancel, false, IDCANCEL},
        {MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2, mtWarning, mbYesNo, mbNo, mbNoButton, false, IDYES},
        {MB_YESNOCANCEL | MB_ICONINFORMATION, mtInformation, mbYesNoCancel, mbYes, mbCancel, false, IDNO},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, mtCustom, mbAbortRetryIgnore, mbIgnore, mbNoButton, false, IDRETRY},
        {MB_RETRYCANCEL | MB_TASKMODAL, mtCustom, mbRetryCancel, mbRetry, mbCancel, false, IDRETRY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        MessageRecorder recorder;
        recorder.answer(c.answer);
        EXPECT_EQ(ApplicationMessageBox("Программа вже працює!", "Інформація", c.flags), c.answer);
        const Message m = recorder.last();
        EXPECT_EQ(m.caption, "Інформація");
        EXPECT_EQ(m.type, c.type);
        EXPECT_EQ(m.buttons, c.buttons);
        EXPECT_EQ(m.defaultButton, c.defaultButton);
        EXPECT_EQ(m.escapeButton, c.escapeButton);
        EXPECT_EQ(m.topMost, c.topMost);
    }
}

TEST(UiMessages, MessageBoxBelongsToItsOwner)
{
    QWidget owner;
    MessageRecorder recorder;
    recorder.answer(IDOK);
    MessageBox(&owner, "Не вибрано шаблон документу !", "Помилка", MB_OK | MB_ICONERROR);
    EXPECT_EQ(recorder.last().owner, &owner);
}

TEST(UiMessages, EveryMessageIsShownWithTheSplashWindowHidden)
{
    // Nothing here hands this window to the message functions; its Qt::SplashScreen type is all
    // that marks it.
    QWidget splash(nullptr, Qt::SplashScreen);
    QWidget mainWindow;
    const std::function<void()> shows[] = {
        [] { ui::MessageDlg(QStringLiteral("Помилка"), ui::mtError, ui::mbOK); },
        [] { ui::ShowMessage(QStringLiteral("Повідомлення")); },
        [&] { ui::MessageBox(&mainWindow, QStringLiteral("Текст"), QStringLiteral("Заголовок"), ui::MB_OK); },
    };
    for (const auto& show : shows) {
        splash.show();
        // A list rather than a flag, so that a message shown twice fails as well.
        QList<bool> splashVisibleAtMessage;
        const auto previous = ui::setMessageSink([&](const ui::Message&) {
            splashVisibleAtMessage << splash.isVisible();
            return int(ui::mrOk);
        });
        show();
        // Put back before the checks, since the sink refers to a list that ends with this turn of
        // the loop.
        ui::setMessageSink(previous);
        EXPECT_EQ(splashVisibleAtMessage, QList<bool>{false});
        EXPECT_TRUE(splash.isVisible()) << "shown again after the message";
    }
}

TEST(UiMessages, DisplayTextTurnsWindowsLineEndsIntoLineBreaks)
{
    // A return and a line feed side by side make one break in either order, so a\n\r\n\rb holds
    // two pairs and gives two breaks. Two line feeds stay two breaks, and a return on its own
    // becomes one.
    const std::pair<QString, QString> cases[] = {
        {"a\r\nb", "a\nb"},
        {"a\n\rb", "a\nb"},
        {"a\r\n\r\nb", "a\n\nb"},
        {"a\n\r\n\rb", "a\n\nb"},
        {"a\n\nb", "a\n\nb"},
        {"a\rb", "a\nb"},
        {"кінець\r\n", "кінець\n"},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(displayText(text), shown) << text.toStdString();
}

// --- the recorder ---------------------------------------------------------------------------

TEST(UiMessageRecorder, AnswersFromTheQueueInOrder)
{
    MessageRecorder recorder;
    recorder.answer(mrYes).answer(mrCancel);
    EXPECT_EQ(MessageDlg("перше", mtConfirmation, mbYesNoCancel), mrYes);
    EXPECT_EQ(MessageDlg("друге", mtConfirmation, mbYesNoCancel), mrCancel);
    EXPECT_EQ(recorder.texts(), QStringList({"перше", "друге"}));
}

TEST(UiMessageRecorder, FailsOnAnUnexpectedMessageAndAnswersItsDefault)
{
    MessageRecorder recorder;
    int result = mrNone;
    // The macro catches the expected failure and the call still returns, so the result, that of
    // the default button Yes, can be checked after it.
    EXPECT_NONFATAL_FAILURE(result = MessageDlg("Видалити?", mtConfirmation, mbYesNo),
                            "unexpected message");
    EXPECT_EQ(result, mrYes);
    EXPECT_EQ(recorder.messages().size(), 1);

    // From here on a message without a queued answer is no failure and just gets its default, OK
    // out of OK and Cancel.
    recorder.allowUnanswered();
    EXPECT_EQ(MessageDlg("Записати?", mtConfirmation, mbOKCancel), mrOk);
}

TEST(UiMessageRecorder, FailsOnAnAnswerThatIsNoButtonOfTheMessage)
{
    MessageRecorder recorder;
    recorder.answer(mrYes);
    EXPECT_NONFATAL_FAILURE(ShowMessage("Готово"), "is no button of message");
}

TEST(UiMessageRecorder, FailsForAnswersLeftUnusedAndRestoresTheSinkBefore)
{
    MessageRecorder outer;
    // The block makes the inner recorder end inside the macro, for it is at its end that it
    // reports the unused answer and puts the outer one back in force.
    EXPECT_NONFATAL_FAILURE(
        {
            MessageRecorder inner;
            inner.answer(mrOk);
        },
        "1 queued message answer(s) were not used");
    outer.answer(mrOk);
    ShowMessage("після");
    EXPECT_EQ(outer.texts(), QStringList({"після"}));
}

TEST(UiMessageRecorder, WithoutARecorderAMessageFailsAtOnceInsteadOfWaiting)
{
    int result = mrNone;
    EXPECT_NONFATAL_FAILURE(result = MessageDlg("Видалити?", mtConfirmation, mbYesNo),
                            "message without a recorder");
    EXPECT_EQ(result, mrYes);
}

TEST(UiInputBox, OkGivesTheTextTypedAndCancelTellsTheCallerAndKeepsTheValue)
{
    MessageRecorder recorder;
    // One entry for each of the four boxes below, in order: 25 typed and accepted, cancelled,
    // accepted as offered, cancelled.
    recorder.answerInput("25").answer(mrCancel).answer(mrOk).answer(mrCancel);

    QString value = "100";
    EXPECT_TRUE(InputQuery("Запит", "Введіть суму передоплати у відсотках", value));
    EXPECT_EQ(value, "25");
    value = "100";
    EXPECT_FALSE(InputQuery("Запит", "Введіть суму передоплати у відсотках", value));
    EXPECT_EQ(value, "100");
    // InputBox returns the text alone, so accepting the default and cancelling look alike to its
    // caller; InputQuery tells them apart by its bool.
    EXPECT_EQ(InputBox("Шаблон", "Введіть назву шаблону", "без змін"), "без змін") << "OK with nothing typed";
    EXPECT_EQ(InputBox("Шаблон", "Введіть назву шаблону", "100"), "100") << "cancelled: the default";

    ASSERT_EQ(recorder.messages().size(), 4);
    const Message first = recorder.messages().first();
    EXPECT_EQ(first.caption, "Запит");
    EXPECT_EQ(first.text, "Введіть суму передоплати у відсотках");
    ASSERT_TRUE(first.input);
    EXPECT_EQ(*first.input, "100") << "the record keeps the text offered";
    EXPECT_EQ(first.buttons, mbOKCancel);
    EXPECT_EQ(first.escapeButton, mbCancel);
}

TEST(UiInputBox, TextTypedForAMessageThatIsNoInputBoxFailsTheTest)
{
    MessageRecorder recorder;
    recorder.answerInput("так");
    EXPECT_NONFATAL_FAILURE(ShowMessage("Готово"), "which is no input box");
}

TEST(UiInputBox, TheRealInputBoxRunsModallyWithTheValueAndReturnsWhatWasTyped)
{
    // Both rows type the same text, but only the accepted one may change the value.
    struct Case {
        bool accept;
        int expected;
        const char* value;
    } cases[] = {{true, mrOk, "Новий шаблон"}, {false, mrCancel, "шаблон"}};
    for (const Case& c : cases) {
        // Plays the user: it gets the dialog in place of a real modal loop, and what it returns is
        // the result of the run.
        ScopedModalHandler handler([&](QDialog* d) {
            auto* box = qobject_cast<QInputDialog*>(d);
            EXPECT_TRUE(box);
            // The lambda returns int, and gtest's ASSERT macros need a function returning void, so
            // a dialog of the wrong type is reported above and then left by hand.
            if (!box)
                return int(QDialog::Rejected);
            EXPECT_EQ(box->windowTitle(), "Шаблон");
            EXPECT_EQ(box->labelText(), "Введіть назву\nшаблону");
            EXPECT_EQ(box->textValue(), "шаблон");
            box->setTextValue("Новий шаблон");
            c.accept ? box->accept() : box->reject();
            return box->result();
        });
        Message m;
        m.caption = "Шаблон";
        m.text = "Введіть назву\r\nшаблону";
        m.buttons = mbOKCancel;
        // Carries the value both ways: the text offered goes in and the text typed comes out,
        // while after a cancel it still holds the one offered.
        m.input = std::make_shared<QString>("шаблон");
        EXPECT_EQ(showMessageBox(m), c.expected);
        EXPECT_EQ(*m.input, c.value);
    }
}

// --- the application's error handler --------------------------------------------------------

TEST(UiErrorHandler, ReportsAPlainErrorOnceAndAReportedOneNotAtAll)
{
    struct Case {
        const char* name;
        std::function<void()> thrower;
        QStringList shown;
    };
    // ReportedError and whatever throwReported throws count as already shown, so no second message
    // appears. A thrown int carries no text and gets the general one.
    const Case cases[] = {
        {"plain", [] { throw std::runtime_error("Файл не знайдено"); }, {"Файл не знайдено"}},
        {"silent abort", [] { throw ReportedError(); }, {}},
        {"marked", [] { throwReported(std::logic_error("вже показано")); }, {}},
        {"unknown", [] { throw 42; }, {"Невідома помилка."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageRecorder recorder;
        // Lets the rows that do show a message run without a queued answer, while their texts are
        // still recorded.
        recorder.allowUnanswered();
        EXPECT_FALSE(guarded(c.thrower));
        EXPECT_EQ(recorder.texts(), c.shown);
        for (const Message& m : recorder.messages()) {
            EXPECT_EQ(m.type, mtError);
            EXPECT_EQ(m.caption, appTitle());
            EXPECT_EQ(m.buttons, MsgDlgButtons(mbOK));
        }
    }
    MessageRecorder quiet;
    EXPECT_TRUE(guarded([] {}));
}

TEST(UiErrorHandler, AMarkedErrorIsStillCaughtAsItsOwnTypeWithItsMessage)
{
    try {
        // The mark must not cost the error its type: code that catches std::invalid_argument has
        // to go on working, and isReported has to see the mark through that same reference.
        throwReported(std::invalid_argument("помилка бази даних"));
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "помилка бази даних");
        EXPECT_TRUE(isReported(e));
        return;
    }
    // Reached when nothing was thrown, as the catch above returns.
    FAIL() << "not caught as its own type";
}

namespace {

class ThrowingObject : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            throw std::runtime_error("з обробника події");
        return QObject::event(e);
    }
};

} // namespace

TEST(UiErrorHandler, TheApplicationReportsAnErrorFromAnEventHandlerAndGoesOn)
{
    // The report has to come from the program's own application class, as Qt's does not catch what
    // a handler throws.
    ASSERT_TRUE(qobject_cast<Application*>(qApp)) << "the test main runs the program's application";
    ThrowingObject target;
    MessageRecorder recorder;
    recorder.answer(mrOk);
    QEvent event(QEvent::User);
    // The handler never finished, so the event counts as not handled; the exception itself must
    // not reach this line.
    EXPECT_FALSE(QCoreApplication::sendEvent(&target, &event));
    EXPECT_EQ(recorder.texts(), QStringList({"з обробника події"}));
}

TEST(UiErrorHandler, GuardedSlotReceivesTheSignalArgumentsAndReportsItsError)
{
    QLineEdit edit;
    // guard keeps the parameter of the slot it wraps, so the text sent by the signal ends up as
    // the error's message.
    QObject::connect(&edit, &QLineEdit::textChanged, &edit,
                     guard([](const QString& text) { throw std::runtime_error(text.toStdString()); }));
    MessageRecorder recorder;
    recorder.answer(mrOk);
    edit.setText("Невірний курс!");
    EXPECT_EQ(recorder.texts(), QStringList({"Невірний курс!"}));
}

// --- modal runs -----------------------------------------------------------------------------

namespace {

// A small card: a name edit and OK/Cancel, accepted only with a name.
class NameDialog : public QDialog {
public:
    NameDialog()
    {
        // The object names are how the modal handlers find these children.
        NameEdit->setObjectName("NameEdit");
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        buttons->setObjectName("Buttons");
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(NameEdit);
        layout->addWidget(buttons);
        // Goes through a check instead of straight to accept(), so OK with an empty name leaves
        // the dialog open.
        connect(buttons, &QDialogButtonBox::accepted, this, [this] {
            if (!NameEdit->text().isEmpty())
                accept();
        });
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    }
    // Made by the member initialiser, so it exists before the constructor's body uses it; the
    // dialog owns it as its parent.
    QLineEdit* NameEdit = new QLineEdit(this);
};

} // namespace

TEST(UiModal, RunModalHandsTheDialogToTheHandlerWithoutShowingIt)
{
    NameDialog dialog;
    ScopedModalHandler handler([](QDialog* d) {
        EXPECT_FALSE(d->isVisible());
        d->findChild<QLineEdit*>("NameEdit")->setText("ТОВ Зірка");
        // click() runs through the button box's accepted signal to accept() at once, so result()
        // is already Accepted when the handler returns it.
        d->findChild<QDialogButtonBox*>("Buttons")->button(QDialogButtonBox::Ok)->click();
        return d->result();
    });
    EXPECT_EQ(runModal(&dialog), QDialog::Accepted);
    EXPECT_EQ(dialog.NameEdit->text(), "ТОВ Зірка");
    EXPECT_EQ(handler.runs(), 1);
}

TEST(UiModal, WithoutAHandlerADialogFailsAtOnceInsteadOfWaiting)
{
    NameDialog dialog;
    // Neither Rejected, 0, nor Accepted, 1, so the check below proves that runModal gave a result.
    int result = -1;
    EXPECT_NONFATAL_FAILURE(result = runModal(&dialog), "modal dialog without a handler");
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(UiModal, TheRealMessageBoxRunsModallyWithPlainTextAndTheToolkitButtons)
{
    Message m;
    // The tags must appear as they are written, not as bold text, and the \n\r must become one
    // line break on the box.
    m.text = "Помилка <b>запису</b>\n\rдо бази даних";
    m.caption = "Помилка";
    m.type = mtConfirmation;
    m.buttons = mbYesNoCancel;
    m.defaultButton = mbYes;
    m.escapeButton = mbCancel;
    m.topMost = true;
    ScopedModalHandler handler([](QDialog* d) {
        auto* box = qobject_cast<QMessageBox*>(d);
        EXPECT_TRUE(box);
        if (!box)
            return int(QDialog::Rejected);
        EXPECT_FALSE(box->isVisible());
        EXPECT_EQ(box->windowTitle(), "Помилка");
        EXPECT_EQ(box->text(), "Помилка <b>запису</b>\nдо бази даних");
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        EXPECT_TRUE(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Yes));
        EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::Cancel));
        // No is neither the default nor the escape button, so mrNo can come only from this click.
        box->button(QMessageBox::No)->click();
        return box->result();
    });
    EXPECT_EQ(showMessageBox(m), mrNo);
}

TEST(UiModal, TheRealMessageBoxSpeaksUkrainianWithQtsTranslation)
{
    QTranslator translator;
    if (!translator.load("qtbase_uk", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        GTEST_SKIP() << "Qt's Ukrainian translation is not installed";
    // Installed before the box is made, since its buttons get their texts as they are created.
    QCoreApplication::installTranslator(&translator);
    Message m;
    m.buttons = mbYesNo;
    QStringList texts;
    {
        ScopedModalHandler handler([&](QDialog* d) {
            auto* box = static_cast<QMessageBox*>(d);
            texts << box->button(QMessageBox::Yes)->text() << box->button(QMessageBox::No)->text();
            // No button was clicked, which showMessageBox has to give back as mrNone and not as an
            // answer.
            return int(QDialog::Rejected);
        });
        EXPECT_EQ(showMessageBox(m), mrNone) << "closed without a button";
    }
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(texts, QStringList({"Т&ак", "&Ні"}));
}

TEST(UiFilePicker, PickFileAsksThePickerAndTheRealChooserRunsModally)
{
    {
        // Answers in place of a chooser, for this block only, and keeps the requests it was given.
        ScopedFilePicker picker([](const FileRequest&) { return QString("/tmp/export.txt"); });
        FileRequest request;
        request.mode = FileRequest::Save;
        request.caption = "Експорт";
        EXPECT_EQ(pickFile(request), "/tmp/export.txt");
        ASSERT_EQ(picker.requests().size(), 1);
        EXPECT_EQ(picker.requests().first().caption, "Експорт");
    }

    // With an empty picker pickFile opens the real chooser; the picker in force before is kept
    // here and put back at the end.
    const FilePicker guard = setFilePicker({});
    ScopedModalHandler handler([](QDialog* d) {
        auto* chooser = qobject_cast<QFileDialog*>(d);
        EXPECT_TRUE(chooser);
        if (!chooser)
            return int(QDialog::Rejected);
        EXPECT_EQ(chooser->fileMode(), QFileDialog::Directory);
        EXPECT_EQ(chooser->windowTitle(), "Виберіть директорію для архівації");
        // Rejected, so no directory is chosen and pickFile returns an empty string.
        return int(QDialog::Rejected);
    });
    FileRequest request;
    request.mode = FileRequest::Directory;
    request.caption = "Виберіть директорію для архівації";
    EXPECT_EQ(pickFile(request), QString());
    setFilePicker(guard);
}
