#pragma once

#include <QString>

namespace dataset {

// A column of a grid: the field it shows, its title (the field's label when empty) and its
// width in pixels (the view's default when 0).
struct GridColumn {
    QString fieldName;
    QString title;
    int width = 0;
};

} // namespace dataset
