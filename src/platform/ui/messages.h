#pragma once

#include <QFlags>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

// Every message the program shows to the user passes through here: the toolkit-style message
// dialog (MessageDlg, ShowMessage) and the Windows-style message box (MessageBox). Both end in
// one replaceable sink, so tests record the messages and answer them instead of a person.
namespace ui {

// Kind of a message: its icon and, for MessageDlg, its caption.
enum MsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum MsgDlgButton : unsigned {
    mbNoButton = 0x00,
    mbYes = 0x01,
    mbNo = 0x02,
    mbOK = 0x04,
    mbCancel = 0x08,
    mbAbort = 0x10,
    mbRetry = 0x20,
    mbIgnore = 0x40,
};
Q_DECLARE_FLAGS(MsgDlgButtons, MsgDlgButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(MsgDlgButtons)

inline constexpr MsgDlgButtons mbYesNo = mbYes | mbNo;
inline constexpr MsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
inline constexpr MsgDlgButtons mbOKCancel = mbOK | mbCancel;
inline constexpr MsgDlgButtons mbAbortRetryIgnore = mbAbort | mbRetry | mbIgnore;
inline constexpr MsgDlgButtons mbRetryCancel = mbRetry | mbCancel;

// The button a message was closed with; the values are those of the Windows IDOK... codes, so
// MessageDlg and MessageBox answer in the same numbers.
enum ModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
};

// Flags and results of the Windows message box, as the program passes and compares them.
inline constexpr unsigned MB_OK = 0x0;
inline constexpr unsigned MB_OKCANCEL = 0x1;
inline constexpr unsigned MB_ABORTRETRYIGNORE = 0x2;
inline constexpr unsigned MB_YESNOCANCEL = 0x3;
inline constexpr unsigned MB_YESNO = 0x4;
inline constexpr unsigned MB_RETRYCANCEL = 0x5;
inline constexpr unsigned MB_ICONHAND = 0x10;
inline constexpr unsigned MB_ICONSTOP = MB_ICONHAND;
inline constexpr unsigned MB_ICONERROR = MB_ICONHAND;
inline constexpr unsigned MB_ICONQUESTION = 0x20;
inline constexpr unsigned MB_ICONEXCLAMATION = 0x30;
inline constexpr unsigned MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr unsigned MB_ICONASTERISK = 0x40;
inline constexpr unsigned MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr unsigned MB_DEFBUTTON1 = 0x000;
inline constexpr unsigned MB_DEFBUTTON2 = 0x100;
inline constexpr unsigned MB_DEFBUTTON3 = 0x200;
inline constexpr unsigned MB_APPLMODAL = 0x0000;
inline constexpr unsigned MB_SYSTEMMODAL = 0x1000;
inline constexpr unsigned MB_TASKMODAL = 0x2000;

inline constexpr int IDOK = mrOk;
inline constexpr int IDCANCEL = mrCancel;
inline constexpr int IDABORT = mrAbort;
inline constexpr int IDRETRY = mrRetry;
inline constexpr int IDIGNORE = mrIgnore;
inline constexpr int IDYES = mrYes;
inline constexpr int IDNO = mrNo;

// One message as the sink receives it. The text is kept as the program wrote it ("\r\n" and
// "\n\r" included), so tests compare it character for character; the dialog shows line breaks.
struct Message {
    QString text;
    QString caption;
    MsgDlgType type = mtCustom;
    MsgDlgButtons buttons = mbOK;
    MsgDlgButton defaultButton = mbOK; // pressed by Enter
    MsgDlgButton escapeButton = mbOK;  // pressed by Esc; mbNoButton: Esc does nothing
    bool topMost = false;              // system-modal box: stays above other windows
    QWidget* owner = nullptr;          // the window it belongs to; none: the active window
    // Set for an input box: the text is its prompt, and the box edits this text (OK and Cancel).
    std::shared_ptr<QString> input;
};

// Shows the message and returns the ModalResult of the button pressed.
using MessageSink = std::function<int(const Message&)>;

// Replaces the sink and returns the one before; an empty sink means the real dialogs.
MessageSink setMessageSink(MessageSink sink);

// Passes a prepared message to the current sink, with every splash window hidden meanwhile.
int showMessage(const Message& message);

// The toolkit's message dialog: captions "Попередження", "Помилка", "Інформація",
// "Підтвердження", and the application title for mtCustom. Default button OK, else Yes, else
// Retry; Esc gives Cancel, else No, else OK. The help context is accepted and not used.
int MessageDlg(const QString& text, MsgDlgType type, MsgDlgButtons buttons, int helpContext = 0);

// A plain message with an OK button under the application title.
void ShowMessage(const QString& text);

// The Windows message box: MB_xxx flags in, IDxxx out. The first button is the default unless
// MB_DEFBUTTON2/3 says otherwise; MB_SYSTEMMODAL keeps it above other windows.
int MessageBox(QWidget* owner, const QString& text, const QString& caption, unsigned flags);

// The application's message box: MessageBox owned by the active window.
int ApplicationMessageBox(const QString& text, const QString& caption, unsigned flags = MB_OK);

// The toolkit's input query: a box with the prompt, an edit holding the value, OK and Cancel.
// OK puts the text typed into the value and returns true; Cancel leaves the value and returns
// false.
bool InputQuery(const QString& caption, const QString& prompt, QString& value);

// The toolkit's input box: the text typed, or the default when the box was cancelled.
QString InputBox(const QString& caption, const QString& prompt, const QString& defaultValue);

// The ModalResult a button stands for.
int resultOf(MsgDlgButton button);

} // namespace ui
