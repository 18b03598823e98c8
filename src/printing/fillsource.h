#pragma once

#include "data/printquery.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace dataset {
class DataSet;
class Field;
} // namespace dataset

namespace printing {

// A value as a template shows it: our own text (general number format, short dates; an empty
// date stays empty), and the number or date itself for a sheet cell that held the marker alone.
struct FillValue {
    QString text;
    std::optional<double> number;
    std::optional<QDate> date;
};
FillValue fillValue(const dataset::Field& field);

// What the fills read: the print query as opened for the document, its facts, the aliases in
// use (column or function name → alias) and the template functions.
struct FillSource {
    dataset::DataSet* query = nullptr;
    data::PrintQueryFacts facts;
    QHash<QString, QString> aliases;
    std::function<QString(QStringList* log, const QString& argument, const QString& functionName)> callFunction;
};

// What a fill tells the run: the log lines in order and the warnings that end it "with warnings".
struct FillReport {
    QStringList log;
    QStringList warnings;
    void line(const QString& text) { log.append(text); }
    void warn(const QString& text) {
        log.append(text);
        warnings.append(text);
    }
};

// The progress bar of the dialog: a range, then steps.
struct FillProgress {
    std::function<void(int maximum)> start = [](int) {};
    std::function<void()> step = [] {};
    std::function<void()> finish = [] {};
};

} // namespace printing
