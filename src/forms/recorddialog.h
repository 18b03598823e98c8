#pragma once

#include "platform/db/value.h"

#include <QDialog>

class QAbstractButton;
class QStatusBar;
class TDBDataModule;

namespace ui {
class KeyPreview;
}

namespace forms {

class ColumnMap;
class Host;

// What every record dialog of the books shares. The caller creates it, sets IsNew (1: the save
// inserts) or calls its load routine, which keeps the row's change time in LoadedChangeDate, and
// runs it modally; it ends with OK after a save and Cancel otherwise. Its save works the same
// whether the dialog is shown or not: callers may fill its edits and click Save unseen.
// Ctrl+Enter clicks Save from any control (after the control being left has had its exit), Esc
// and the window's close box Cancel; the help button opens the topic named after the form.
class RecordDialog : public QDialog {
    Q_OBJECT
public:
    int IsNew = 1;
    db::Value LoadedChangeDate;

    TDBDataModule& dataModule() const { return m_module; }
    Host& host() const { return m_host; }

protected:
    // formName is the form's name without "T" ("BankChangeForm"): its object name and help topic.
    RecordDialog(TDBDataModule& module, Host& host, const QString& formName, QWidget* parent);

    // Save runs the dialog's save; Cancel ends with Cancel; Help opens the form's topic.
    void setButtons(QAbstractButton* save, QAbstractButton* cancel, QAbstractButton* help);
    // The status bar that shows the application's hints while the dialog lives.
    void setHintStatusBar(QStatusBar* bar);
    virtual void save() = 0;

    // The required fields of the map, walked in its order: every empty one receives the focus in
    // turn, so the last keeps it, and "Не всі поля заповнені!" is shown once. True when all are filled.
    bool requireFilled(ColumnMap& columns);
    // Ends with OK.
    void saved();

    ui::KeyPreview* keyPreview() const { return m_keys; }

    void done(int result) override;
    // Esc, the close box and the Cancel button: Cancel.
    void reject() override;

private:
    TDBDataModule& m_module;
    Host& m_host;
    ui::KeyPreview* m_keys;
    QStatusBar* m_hintBar = nullptr;
};

} // namespace forms
