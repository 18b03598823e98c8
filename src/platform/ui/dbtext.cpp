#include "platform/ui/dbtext.h"

#include "platform/dataset/field.h"

namespace ui {

DBText::DBText(QWidget* parent) : QLabel(parent)
{
    // Field values are data, never markup.
    setTextFormat(Qt::PlainText);
    m_link = new FieldLink(*this, [this] { showField(); }, [] {});
    m_link->refresh();
}

void DBText::showField()
{
    const dataset::Field* shown = field();
    setText(shown ? shown->displayText() : QString());
}

} // namespace ui
