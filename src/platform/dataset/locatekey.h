#pragma once

#include "platform/dataset/locateoptions.h"
#include "platform/db/value.h"

#include <QString>
#include <vector>

namespace dataset {

class DataSet;
class Field;

// The fields and values a locate looks for, converted once to the fields' types.
class LocateKey {
public:
    // Throws DataSetError for an unknown field or when the counts of names and values differ.
    LocateKey(const DataSet& dataSet, const QString& fieldNames, const std::vector<db::Value>& values,
              LocateOptions options);
    bool matches(int row) const;

private:
    struct Part {
        const Field* field;
        db::Value value;
        bool convertible;
    };
    bool partMatches(const Part& part, const db::Value& stored) const;

    const DataSet& m_dataSet;
    std::vector<Part> m_parts;
    LocateOptions m_options;
};

} // namespace dataset
