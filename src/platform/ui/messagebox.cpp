/*
 * Turns a Message into a Qt dialog, runs it through runModal and translates the answer into a
 * ModalResult. showMessageBox passes a message with input text to showInputBox and builds a
 * QMessageBox for the others. Both put their text through displayText first. standardButtonOf
 * serves both ways: to add the buttons and to recognise the one pressed.
 */
#include "platform/ui/messagebox.h"

#include "platform/ui/modal.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace ui {

namespace {

QMessageBox::Icon iconOf(MsgDlgType type)
{
    switch (type) {
    case mtWarning: return QMessageBox::Warning;
    case mtError: return QMessageBox::Critical;
    case mtInformation: return QMessageBox::Information;
    case mtConfirmation: return QMessageBox::Question;
    case mtCustom: break;
    }
    return QMessageBox::NoIcon;
}

// The mapping must stay one to one, because the pressed button is found by searching for the value
// that maps to it.
QMessageBox::StandardButton standardButtonOf(MsgDlgButton button)
{
    switch (button) {
    case mbYes: return QMessageBox::Yes;
    case mbNo: return QMessageBox::No;
    case mbOK: return QMessageBox::Ok;
    case mbCancel: return QMessageBox::Cancel;
    case mbAbort: return QMessageBox::Abort;
    case mbRetry: return QMessageBox::Retry;
    case mbIgnore: return QMessageBox::Ignore;
    case mbNoButton: break;
    }
    return QMessageBox::NoButton;
}

// A button missing from this list would be neither added to a box nor recognised when pressed.
constexpr MsgDlgButton allButtons[] = {mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore};

} // namespace

QString displayText(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n') {
            shown.append(c);
            continue;
        }
        shown.append(u'\n');
        // Only two different characters merge into one break, so blank lines survive: "a\r\n\r\nb"
        // becomes "a\n\nb", and "\n\n" stays two breaks.
        const QChar pair = c == u'\r' ? u'\n' : u'\r';
        if (i + 1 < text.size() && text.at(i + 1) == pair)
            ++i;
    }
    return shown;
}

namespace {

int showInputBox(const Message& message)
{
    QInputDialog box(message.owner ? message.owner : QApplication::activeWindow());
    box.setWindowTitle(message.caption);
    box.setLabelText(displayText(message.text));
    box.setInputMode(QInputDialog::TextInput);
    box.setTextValue(*message.input);
    // The text is written back only on OK. The message is const, but its shared pointer still
    // allows the write, and InputQuery reads the result from the same string.
    if (runModal(&box) != QDialog::Accepted)
        return mrCancel;
    *message.input = box.textValue();
    return mrOk;
}

} // namespace

int showMessageBox(const Message& message)
{
    // The presence of input alone decides; the message's type, buttons and topMost play no part in
    // an input box.
    if (message.input)
        return showInputBox(message);
    QMessageBox box(message.owner ? message.owner : QApplication::activeWindow());
    box.setWindowTitle(message.caption);
    // Messages carry database and file texts: never let them be read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(displayText(message.text));
    box.setIcon(iconOf(message.type));
    // Set before the box is shown, since changing the flags of a visible window hides it.
    if (message.topMost)
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    for (MsgDlgButton b : allButtons)
        if (message.buttons.testFlag(b))
            box.addButton(standardButtonOf(b));
    // The default and escape buttons are looked up among those already added, so both calls must
    // come after the loop.
    if (message.defaultButton != mbNoButton)
        box.setDefaultButton(standardButtonOf(message.defaultButton));
    if (message.escapeButton != mbNoButton)
        box.setEscapeButton(standardButtonOf(message.escapeButton));

    // The return value is not needed: the box itself remembers which button was clicked.
    runModal(&box);

    if (!box.clickedButton())
        return mrNone;
    // Translates back by way of the list: QMessageBox::Yes matches mbYes, which resultOf turns
    // into mrYes, 6.
    const QMessageBox::StandardButton pressed = box.standardButton(box.clickedButton());
    for (MsgDlgButton b : allButtons)
        if (standardButtonOf(b) == pressed)
            return resultOf(b);
    return mrNone;
}

} // namespace ui
