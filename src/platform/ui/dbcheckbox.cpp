/*
 * Shows a field as a tick and writes a click straight into it, so the link is given an empty
 * writer for pending edits.
 */
#include "platform/ui/dbcheckbox.h"

#include "platform/dataset/field.h"
#include "platform/ui/errorhandler.h"

namespace ui {

DBCheckBox::DBCheckBox(QWidget* parent) : DBCheckBox(QString(), parent) {}

DBCheckBox::DBCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent)
{
    m_link = new FieldLink(*this, [this] { showField(); }, [] {});
    connect(m_link, &FieldLink::exited, this, &DBCheckBox::exited);
    m_link->refresh();
}

void DBCheckBox::showField()
{
    const dataset::Field* shown = field();
    setChecked(shown && shown->asString().trimmed() == u"1");
}

void DBCheckBox::nextCheckState()
{
    if (!m_link->canModify())
        return;
    // isChecked() is still the state before the click, so a ticked box writes "0". The tick itself
    // changes through refresh(), which shows what the field holds after the write.
    ui::guarded([this] { m_link->write(db::Value(isChecked() ? QStringLiteral("0") : QStringLiteral("1"))); });
    m_link->refresh();
}

} // namespace ui
