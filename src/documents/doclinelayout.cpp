/*
 * Describes the columns of the goods line grids as data: field, title, width and, for corrections,
 * editability and colour. The correction layout is derived from the common one, so a column added
 * there appears in both.
 */
#include "documents/doclinelayout.h"

#include <QGuiApplication>
#include <QPalette>

namespace documents {

// Table order is column order. Each field is prefix, underscore and suffix: NT with PRICE gives
// NT_PRICE.
std::vector<dataset::GridColumn> docLineLayout(const QString& linePrefix)
{
    const struct {
        const char* suffix;
        const char* title;
        int width;
    } layout[] = {
        {"SNAME", "Назва", 60},     {"LNAME", "Товар", 140},    {"UNIT", "Од.вим.", 45},
        {"PRICE", "Ціна", 65},      {"NUMBER", "Кількість", 65}, {"TOTAL_NET", "Всього -", 65},
        {"VAT", "ПДВ", 65},         {"TOTAL", "Всього +", 65},  {"GRP", "Група", 110},
        {"USER1", "Примітка 1", 130}, {"USER2", "Примітка 2", 130},
    };
    std::vector<dataset::GridColumn> columns;
    for (const auto& column : layout)
        columns.push_back({linePrefix + u'_' + QLatin1String(column.suffix), QString::fromUtf8(column.title),
                           column.width});
    return columns;
}

// Puts three tinted change columns before the common ones. The palette colour is read on each
// call, so the application object must exist.
std::vector<dataset::GridColumn> nalogCorrLineLayout()
{
    const QColor change = QGuiApplication::palette().color(QPalette::ToolTipBase);
    std::vector<dataset::GridColumn> columns = {
        {QStringLiteral("NT_K_REASON"), QStringLiteral("Причина"), 100, false, change},
        {QStringLiteral("NT_K_NUMBER"), QStringLiteral("Кількість ±"), 65, false, change},
        {QStringLiteral("NT_K_PRICE"), QStringLiteral("Ціна ±"), 65, false, change},
    };
    for (dataset::GridColumn& column : docLineLayout(QStringLiteral("NT"))) {
        if (column.fieldName == u"NT_LNAME")
            column.width = 100;
        // The original price and quantity are locked; NT_K_PRICE and NT_K_NUMBER take the change.
        column.readOnly = column.fieldName == u"NT_PRICE" || column.fieldName == u"NT_NUMBER";
        columns.push_back(std::move(column));
    }
    return columns;
}

} // namespace documents
