#pragma once

#include "platform/report/layout.h"
#include "platform/report/preparedreport.h"
#include "platform/report/reportvalue.h"

#include <QHash>
#include <functional>

namespace dataset {
class DataSet;
}

namespace report {

// A layout with its data: the master data band prints once for each record of the dataset, in
// its order, between the group headers and footers whose expressions change there. Pages break
// where the next band does not fit above the page footer; the title prints on the first page,
// the page and column headers on every page, the summary after the data.
class Report {
public:
    using Function = std::function<Value(const std::vector<Value>&)>;

    explicit Report(Layout layout);

    const Layout& layout() const { return m_layout; }
    // The dataset is walked from its first record; its cursor is put back where it was.
    void setDataSet(dataset::DataSet* dataSet) { m_dataSet = dataSet; }
    // A function the expressions may call by its name (in any case), such as an amount in words.
    void registerFunction(const QString& name, Function function);

    // Throws ReportError naming the band and object of a faulty expression.
    PreparedReport prepare() const;

private:
    friend class Preparation;
    Layout m_layout;
    dataset::DataSet* m_dataSet = nullptr;
    QHash<QString, Function> m_functions;
};

} // namespace report
