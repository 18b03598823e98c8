#pragma once

// The floor every benchmark is measured against: the same statements run straight on the
// Firebird client library (ibase.h), with no layer of the program's. A statement's ":NAME"
// parameters become "?" markers bound from a list; every column of every row fetched is read
// (texts copied, blobs read whole), nothing is kept.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace floorbench {

struct Date {
    int year = 0, month = 0, day = 0;
};

// An integer, a date, NULL, or a value as the server sent it (a text in the connection's code
// page, a timestamp), as the lists' parameters are.
struct Param {
    enum Kind { Null, Integer, DateValue, Text, Timestamp } kind = Null;
    std::int64_t integer = 0;
    Date date;
    std::string text;
    std::int32_t timestampDate = 0; // the server's day number and 1/10000 s of the day
    std::uint32_t timestampTime = 0;

    static Param null() { return {}; }
    static Param of(std::int64_t value)
    {
        Param param;
        param.kind = Integer;
        param.integer = value;
        return param;
    }
    static Param of(Date value)
    {
        Param param;
        param.kind = DateValue;
        param.date = value;
        return param;
    }
};

using Params = std::vector<std::pair<std::string, Param>>;

// What a run read: rows, and the bytes of their values as the server sent them.
struct Fetched {
    long rows = 0;
    std::int64_t dataBytes = 0;
    std::int64_t lastInteger = 0; // the first column of the last row, when an integer
    Param first;                  // the first column of the first row
};

// One attachment (dialect 1, WIN1251) with one read-committed transaction, started at the
// first statement, as the program reads its lists.
class Session {
public:
    explicit Session(const std::string& database, const std::string& user = "SYSDBA",
                     const std::string& password = {});
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Prepares, binds, runs and fetches at most maxRows rows (every row when negative).
    Fetched run(const std::string& sql, const Params& params, long maxRows = -1);
    void commit();

private:
    void start();

    std::uintptr_t m_database = 0;
    std::uintptr_t m_transaction = 0;
};

} // namespace floorbench
