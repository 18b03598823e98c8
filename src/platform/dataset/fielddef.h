#pragma once

#include <QString>

namespace dataset {

// The numbers are written into dataset files: never renumber.
enum class FieldType {
    Integer = 1,  // whole numbers, also small integers and Boolean columns
    AutoInc = 2,  // an integer numbered by an in-memory dataset, read-only
    Float = 3,    // double precision
    Money = 4,    // an amount with four decimals (NUMERIC in dialect 1), read exactly as types::Money
    String = 5,   // text of at most `size` characters
    Memo = 6,     // text of any length
    Date = 7,     // a day; a time given with it is dropped
    DateTime = 8  // a day and a time of day, kept to the server's 1/10000 s
};

bool isNumeric(FieldType type);
bool isText(FieldType type);
bool isDateKind(FieldType type);

// What a field is made from: by hand for an in-memory dataset, from a result column for a query.
struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    int size = 0; // String: the most characters it holds
    bool required = false;

    friend bool operator==(const FieldDef&, const FieldDef&) = default;
};

} // namespace dataset
