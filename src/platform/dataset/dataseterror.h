#pragma once

#include <QString>
#include <stdexcept>

namespace dataset {

// A dataset operation refused: a missing field, a value that does not fit, a duplicate key, a
// file that cannot be read. The message is for the user.
class DataSetError : public std::runtime_error {
public:
    explicit DataSetError(const QString& message);
    QString message() const { return QString::fromUtf8(what()); }
};

} // namespace dataset
