/*
 * Builds a Message from toolkit-style and Windows-style calls and passes it to the installed sink,
 * or to the real dialogs when there is none. MessageDlg, MessageBox and InputQuery each fill in
 * buttons, default and Esc by their own rules and meet in showMessage; the remaining message calls
 * wrap these. The sink is a single shared object that setMessageSink swaps.
 */
#include "platform/ui/messages.h"

#include "platform/ui/messagebox.h"
#include "platform/ui/splashhidden.h"

#include <QApplication>
#include <QGuiApplication>

namespace ui {

namespace {

MessageSink& currentSink()
{
    static MessageSink sink;
    return sink;
}

QString dialogCaption(MsgDlgType type)
{
    switch (type) {
    case mtWarning: return QStringLiteral("Попередження");
    case mtError: return QStringLiteral("Помилка");
    case mtInformation: return QStringLiteral("Інформація");
    case mtConfirmation: return QStringLiteral("Підтвердження");
    case mtCustom: break;
    }
    return QGuiApplication::applicationDisplayName();
}

// Picks by the caller's preference, not by bit value, and gives mbNoButton when none of the
// preferred buttons is offered.
MsgDlgButton firstOf(MsgDlgButtons buttons, std::initializer_list<MsgDlgButton> order)
{
    for (MsgDlgButton b : order)
        if (buttons.testFlag(b))
            return b;
    return mbNoButton;
}

// The buttons of a message box in the order Windows lays them out; the order picks the default.
QList<MsgDlgButton> boxButtons(unsigned flags)
{
    // The low four bits choose the set: 0x124 (MB_YESNO, MB_ICONQUESTION, MB_DEFBUTTON2) gives 4,
    // Yes and No. Unknown values fall back to OK, so the list is never empty, which MessageBox
    // relies on.
    switch (flags & 0xF) {
    case MB_OKCANCEL: return {mbOK, mbCancel};
    case MB_ABORTRETRYIGNORE: return {mbAbort, mbRetry, mbIgnore};
    case MB_YESNOCANCEL: return {mbYes, mbNo, mbCancel};
    case MB_YESNO: return {mbYes, mbNo};
    case MB_RETRYCANCEL: return {mbRetry, mbCancel};
    default: return {mbOK};
    }
}

MsgDlgType boxType(unsigned flags)
{
    // The next four bits choose the icon: 0x124 gives 0x20, a confirmation. Without an icon flag
    // the type is mtCustom.
    switch (flags & 0xF0) {
    case MB_ICONHAND: return mtError;
    case MB_ICONQUESTION: return mtConfirmation;
    case MB_ICONEXCLAMATION: return mtWarning;
    case MB_ICONASTERISK: return mtInformation;
    default: return mtCustom;
    }
}

} // namespace

MessageSink setMessageSink(MessageSink sink)
{
    return std::exchange(currentSink(), std::move(sink));
}

int showMessage(const Message& message)
{
    // A message shown during start-up would stand behind the splash window, which stays on top.
    const SplashHidden splashHidden;
    // splashHidden is a named local, so it lasts until the sink or dialog has returned its answer.
    if (currentSink())
        return currentSink()(message);
    return showMessageBox(message);
}

int MessageDlg(const QString& text, MsgDlgType type, MsgDlgButtons buttons, int /*helpContext*/)
{
    Message m;
    m.text = text;
    m.caption = dialogCaption(type);
    m.type = type;
    m.buttons = buttons;
    // Yes and No give Yes as default and No for Esc. Abort, Retry and Ignore give Retry as default
    // and leave Esc without a button.
    m.defaultButton = firstOf(buttons, {mbOK, mbYes, mbRetry});
    m.escapeButton = firstOf(buttons, {mbCancel, mbNo, mbOK});
    return showMessage(m);
}

void ShowMessage(const QString& text)
{
    MessageDlg(text, mtCustom, mbOK);
}

int MessageBox(QWidget* owner, const QString& text, const QString& caption, unsigned flags)
{
    const QList<MsgDlgButton> order = boxButtons(flags);
    Message m;
    m.text = text;
    m.caption = caption;
    m.type = boxType(flags);
    // Clears the OK that a new Message starts with; otherwise it would join every set.
    m.buttons = {};
    for (MsgDlgButton b : order)
        m.buttons |= b;
    // The flags hold a position, which is why the ordered list is needed: 0x124 gives index 1, the
    // No button. An index past the end, such as MB_DEFBUTTON2 with a lone OK, falls back to the
    // first button.
    m.defaultButton = order.value(int((flags & 0xF00) >> 8), order.first());
    // Windows lets Esc close a box only through its Cancel button or a lone OK.
    m.escapeButton = firstOf(m.buttons, {mbCancel});
    // A Yes/No box matches neither rule and keeps mbNoButton, unlike in MessageDlg, where Esc
    // means No.
    if (m.buttons == mbOK)
        m.escapeButton = mbOK;
    m.topMost = (flags & MB_SYSTEMMODAL) != 0;
    m.owner = owner;
    return showMessage(m);
}

int ApplicationMessageBox(const QString& text, const QString& caption, unsigned flags)
{
    return MessageBox(QApplication::activeWindow(), text, caption, flags);
}

bool InputQuery(const QString& caption, const QString& prompt, QString& value)
{
    Message m;
    m.text = prompt;
    m.caption = caption;
    m.buttons = mbOKCancel;
    m.defaultButton = mbOK;
    m.escapeButton = mbCancel;
    // The box works on a copy, so the caller's value changes only after OK. A sink answers by
    // writing through this pointer and returning mrOk.
    m.input = std::make_shared<QString>(value);
    if (showMessage(m) != mrOk)
        return false;
    value = *m.input;
    return true;
}

QString InputBox(const QString& caption, const QString& prompt, const QString& defaultValue)
{
    QString value = defaultValue;
    // The result can be ignored, because a cancelled query leaves value holding the default.
    InputQuery(caption, prompt, value);
    return value;
}

// Buttons are single bits while results are Windows codes, so no arithmetic links them: mbCancel
// is 8 but mrCancel is 2.
int resultOf(MsgDlgButton button)
{
    switch (button) {
    case mbYes: return mrYes;
    case mbNo: return mrNo;
    case mbOK: return mrOk;
    case mbCancel: return mrCancel;
    case mbAbort: return mrAbort;
    case mbRetry: return mrRetry;
    case mbIgnore: return mrIgnore;
    case mbNoButton: break;
    }
    return mrNone;
}

} // namespace ui
