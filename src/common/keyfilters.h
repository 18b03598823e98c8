#pragma once

#include <QChar>
#include <QObject>
#include <QString>

class QLineEdit;

// What may be typed into amount and integer edit boxes. A filter gets the box's whole current text and
// the typed character and gives back the character when it is accepted, QChar(0) when it is refused.
// Backspace (character 8) is always accepted.

// Digits, and the locale's decimal separator while the text holds none yet.
QChar AmountKeyFilter(const QString& text, QChar key);
// Digits only; the text is not looked at.
QChar DigitKeyFilter(const QString& text, QChar key);

namespace common {

using KeyFilter = QChar (*)(const QString& text, QChar key);

// Applies a key filter to a line edit: a typed character the filter refuses is swallowed. Keys that
// type no printable character (Backspace, Delete, arrows, Return, Tab, shortcuts) always reach the edit,
// so editing, the dialog's buttons and focus moves keep working. Only typing is filtered, not pasting.
// The edit owns the filter.
class EditKeyFilter : public QObject {
    Q_OBJECT

public:
    EditKeyFilter(QLineEdit* edit, KeyFilter filter);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_edit;
    KeyFilter m_filter;
};

} // namespace common
