/*
 * Shows a field's text as the selected item of a combo box and writes the chosen or typed text
 * back through the link. Both ways of writing end in a refresh, so the box shows what the field
 * now holds.
 */
#include "platform/ui/dbcombobox.h"

#include "platform/dataset/field.h"
#include "platform/ui/controltext.h"
#include "platform/ui/errorhandler.h"

#include <QLineEdit>

namespace ui {

DBComboBox::DBComboBox(QWidget* parent) : DataComboBox(parent)
{
    link([this] { showField(); }, [this] { updateRecord(); });
    connect(this, &QComboBox::activated, this, ui::guard([this](int index) {
        m_link->write(db::Value(itemText(index)));
        m_link->refresh();
    }));
    m_link->refresh();
}

void DBComboBox::setEditable(bool editable)
{
    QComboBox::setEditable(editable);
    if (QLineEdit* edit = lineEdit())
        connect(edit, &QLineEdit::textEdited, this, [this] { m_link->setModified(); });
    m_link->refresh();
}

void DBComboBox::showField()
{
    const dataset::Field* shown = field();
    const QString value = shown ? shown->asString() : QString();
    const QSignalBlocker blocker(this);
    setCurrentIndex(shown ? findText(value, Qt::MatchFixedString | Qt::MatchCaseSensitive) : -1);
    if (QLineEdit* edit = lineEdit()) {
        // Set after the index, since selecting an item, or none with -1, changes the edit's text
        // too. In this order a value that is no item still shows.
        edit->setText(value);
        edit->setReadOnly(!m_link->canModify());
        setControlMaxLength(this, m_link->maxLength());
    }
}

void DBComboBox::updateRecord()
{
    if (!m_link->isModified() || !field())
        return;
    m_link->write(db::Value(currentText()));
    m_link->refresh();
}

} // namespace ui
