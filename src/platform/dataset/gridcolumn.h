#pragma once

#include <QColor>
#include <QString>

namespace dataset {

// A column of a grid: the field it shows, its title (the field's label when empty) and its
// width in pixels (the view's default when 0); in an editable grid a column may take no input, and
// a column may have a background of its own (none when invalid).
struct GridColumn {
    QString fieldName;
    QString title;
    int width = 0;
    bool readOnly = false;
    QColor background = {};
};

} // namespace dataset
