#pragma once

#include "platform/ui/fieldlink.h"

#include <QLineEdit>

namespace ui {

// The data-aware edit: shows its field's display text, and its edit text while it has the focus;
// what the user types is written into the field when the edit is left for another control of
// the window, or when the data source asks for pending edits. The maximum length is the text
// field's size. Read-only while it cannot write (see FieldLink) or when set so.
class DBEdit : public QLineEdit, public DataControl {
    Q_OBJECT
public:
    explicit DBEdit(QWidget* parent = nullptr);

    // Use this rather than QLineEdit's: the edit also goes read-only by itself.
    void setReadOnly(bool readOnly);
    bool isSetReadOnly() const { return m_readOnly; }
    void updateRecord() override;

signals:
    void exited();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showField();

    bool m_readOnly = false;
};

// A read-only data-aware edit whose value is chosen elsewhere: a click asks for the picker, which
// writes the field itself.
class DBPickEdit : public DBEdit {
    Q_OBJECT
public:
    explicit DBPickEdit(QWidget* parent = nullptr);

signals:
    void pickRequested();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace ui
