#pragma once

#include <QGridLayout>
#include <QLabel>
#include <QString>

namespace dataset {
class DataSource;
}

// The small steps of building an editor's controls: each control gets the name the system knows
// it by, a data-aware one also its source and field, and a caption its buddy.
namespace documents {

template <class Control>
Control* named(Control* control, const char* name)
{
    control->setObjectName(QLatin1String(name));
    return control;
}

template <class Control>
Control* bound(Control* control, const char* name, dataset::DataSource* source, const QString& field)
{
    named(control, name);
    control->setDataSource(source);
    control->setDataField(field);
    return control;
}

template <class Control>
Control* bound(Control* control, const char* name, dataset::DataSource* source, const char* field)
{
    return bound(control, name, source, QString::fromLatin1(field));
}

inline QLabel* caption(const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

// The control in the grid's row, its caption before it.
inline void addCaptioned(QGridLayout* grid, int row, const QString& text, QWidget* control, int columnSpan = 1)
{
    grid->addWidget(caption(text, control), row, 0);
    grid->addWidget(control, row, 1, 1, columnSpan);
}

} // namespace documents
