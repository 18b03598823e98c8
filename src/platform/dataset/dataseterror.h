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

// A text or value a field cannot hold ("Поле «Сума»: «abc» не є числом."). It names the field by
// its column until the layer that knows what the user sees (an edit's caption, a grid column's
// title) names it again.
class FieldValueError : public DataSetError {
public:
    // expected: what the value is not ("числом", "датою").
    FieldValueError(const QString& fieldName, const QString& value, const QString& expected);

    // The same refusal naming the field so; an empty name keeps the name it has.
    FieldValueError naming(const QString& shownName) const;

private:
    QString m_fieldName;
    QString m_value;
    QString m_expected;
};

} // namespace dataset
