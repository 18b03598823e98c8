/*
 * Runs SQL text straight through the Firebird C API and tallies the rows and value bytes that come
 * back. Constructing a Session attaches; run() opens a transaction when none is active, turns
 * named markers into positional ones, then prepares, binds, executes and fetches. The transaction
 * stays open from one run() to the next until commit() or the destructor ends it. Handles live in
 * the class as plain integers and are copied into locals for each call, since the API takes their
 * addresses.
 */
#include "floor.h"

#include <ibase.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <stdexcept>

namespace floorbench {

namespace {

constexpr unsigned short Dialect = 1;

// Only a leading 1 with a non-zero code after it counts as an error, so warnings do not throw.
// Each fb_interpret call yields one message and moves the vector pointer on, hence the separate
// copy.
void check(const ISC_STATUS* status)
{
    if (status[0] == 1 && status[1]) {
        char text[512];
        const ISC_STATUS* vector = status;
        std::string message;
        while (fb_interpret(text, sizeof text, &vector))
            message += std::string(text) + "; ";
        throw std::runtime_error(message);
    }
}

// An item is a tag byte, a length byte and the unterminated value, so a value must fit in 255
// bytes. "SYSDBA" takes 8 bytes: tag, 6, six letters.
void appendItem(std::string& dpb, char item, const std::string& value)
{
    dpb += item;
    dpb += char(value.size());
    dpb += value;
}

// ":NAME" markers outside quotes become "?"; the names in order.
std::string positional(const std::string& sql, std::vector<std::string>& names)
{
    // "A = :X AND B = ':Y'" becomes "A = ? AND B = ':Y'" with names {X}. A name used twice is
    // pushed twice, so names[i] always belongs to the i-th marker.
    std::string out;
    char quote = 0;
    for (size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (quote) {
            // A doubled quote inside a literal closes it and reopens it at once, so the text after
            // it still counts as quoted.
            if (c == quote)
                quote = 0;
            out += c;
        } else if (c == '\'' || c == '"') {
            quote = c;
            out += c;
        } else if (c == ':' && i + 1 < sql.size() && (std::isalpha(static_cast<unsigned char>(sql[i + 1])) || sql[i + 1] == '_')) {
            size_t end = i + 1;
            while (end < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[end])) || sql[end] == '_'))
                ++end;
            names.push_back(sql.substr(i + 1, end - i - 1));
            out += '?';
            // The loop's own increment then lands on the first character after the name: for
            // ":AB)" end is 3, i becomes 2, and ")" is next.
            i = end - 1;
        } else {
            out += c;
        }
    }
    return out;
}

// Owns one XSQLDA, whose column slots trail the header, so its size depends on the count.
// Declaring the move assignment removes copying, which would free the block twice.
struct SqlDa {
    XSQLDA* da = nullptr;
    explicit SqlDa(int count)
    {
        // Zeroed memory leaves sqld at 0 and the data pointers null until they are filled; sqln
        // records how many slots there is room for.
        da = static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(count < 1 ? 1 : count)));
        da->version = SQLDA_VERSION1;
        da->sqln = short(count < 1 ? 1 : count);
    }
    SqlDa& operator=(SqlDa&& other) noexcept
    {
        // The old block goes to the temporary, whose destructor frees it.
        std::swap(da, other.da);
        return *this;
    }
    ~SqlDa() { std::free(da); }
};

} // namespace

Session::Session(const std::string& database, const std::string& user, const std::string& password)
{
    std::string dpb(1, char(isc_dpb_version1));
    appendItem(dpb, isc_dpb_user_name, user);
    if (!password.empty())
        appendItem(dpb, isc_dpb_password, password);
    appendItem(dpb, isc_dpb_lc_ctype, "WIN1251");
    ISC_STATUS_ARRAY status;
    isc_db_handle handle = 0;
    isc_attach_database(status, short(database.size()), database.c_str(), &handle, short(dpb.size()), dpb.data());
    check(status);
    // Stored only after a successful attach; if check() throws, the destructor does not run and
    // there is nothing to detach.
    m_database = handle;
}

// The transaction must end first, as Firebird refuses to detach while one is active. Statuses are
// ignored because a destructor must not throw.
Session::~Session()
{
    ISC_STATUS_ARRAY status;
    if (m_transaction) {
        auto handle = isc_tr_handle(m_transaction);
        isc_commit_transaction(status, &handle);
    }
    auto handle = isc_db_handle(m_database);
    isc_detach_database(status, &handle);
}

void Session::start()
{
    if (m_transaction)
        return;
    // Read-only, so statements that change data are refused. With rec_version a read takes the
    // latest committed version of a row.
    static const char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                               isc_tpb_wait};
    ISC_STATUS_ARRAY status;
    auto database = isc_db_handle(m_database);
    isc_tr_handle transaction = 0;
    isc_start_transaction(status, &transaction, 1, &database, short(sizeof tpb), tpb);
    check(status);
    m_transaction = transaction;
}

void Session::commit()
{
    if (!m_transaction)
        return;
    ISC_STATUS_ARRAY status;
    auto handle = isc_tr_handle(m_transaction);
    isc_commit_transaction(status, &handle);
    check(status);
    // Cleared only after success, so the next run() starts a new transaction.
    m_transaction = 0;
}

Fetched Session::run(const std::string& sql, const Params& params, long maxRows)
{
    start();
    ISC_STATUS_ARRAY status;
    auto database = isc_db_handle(m_database);
    auto transaction = isc_tr_handle(m_transaction);
    isc_stmt_handle statement = 0;
    isc_dsql_allocate_statement(status, &database, &statement);
    check(status);

    std::vector<std::string> names;
    const std::string text = positional(sql, names);
    SqlDa out(1);
    isc_dsql_prepare(status, &transaction, &statement, 0, text.c_str(), Dialect, out.da);
    check(status);
    // Prepare reports the true column count even when the slots are too few. Five columns give
    // sqld 5 against sqln 1, so a larger area is made and described again.
    if (out.da->sqld > out.da->sqln) {
        out = SqlDa(out.da->sqld);
        isc_dsql_describe(status, &statement, Dialect, out.da);
        check(status);
    }
    const int columns = out.da->sqld;
    std::vector<std::vector<char>> outData(static_cast<size_t>(columns));
    std::vector<short> outNull(static_cast<size_t>(columns));
    for (int i = 0; i < columns; ++i) {
        XSQLVAR& v = out.da->sqlvar[i];
        // sqllen leaves out the two-byte length that precedes a VARYING value: 20 needs a 22-byte
        // buffer.
        outData[size_t(i)].resize(size_t(v.sqllen) + 2);
        v.sqldata = outData[size_t(i)].data();
        v.sqlind = &outNull[size_t(i)];
        // The low bit marks the column nullable, so that the indicator gets written.
        v.sqltype |= 1;
    }

    SqlDa in(int(names.size()));
    isc_dsql_describe_bind(status, &statement, Dialect, in.da);
    check(status);
    // The descriptors point into these vectors, so they are sized once and must outlive the
    // execute.
    std::vector<std::int64_t> integers(names.size());
    std::vector<ISC_TIMESTAMP> dates(names.size());
    std::vector<short> inNull(names.size());
    std::vector<Param> bound(names.size());
    for (size_t i = 0; i < names.size() && int(i) < in.da->sqld; ++i) {
        XSQLVAR& v = in.da->sqlvar[i];
        Param& param = bound[i];
        // The last entry with a matching name wins; a name not in the list stays NULL.
        for (const auto& [name, value] : params)
            if (name == names[i])
                param = value;
        inNull[i] = param.kind == Param::Null ? -1 : 0;
        v.sqlind = &inNull[i];
        if (param.kind == Param::Text) {
            v.sqltype = SQL_TEXT | 1;
            v.sqllen = short(param.text.size());
            v.sqldata = const_cast<char*>(param.text.data());
        } else if (param.kind == Param::Timestamp) {
            dates[i].timestamp_date = param.timestampDate;
            dates[i].timestamp_time = param.timestampTime;
            v.sqltype = SQL_TIMESTAMP | 1;
            v.sqllen = sizeof(ISC_TIMESTAMP);
            v.sqldata = reinterpret_cast<char*>(&dates[i]);
        } else if (param.kind == Param::DateValue) {
            std::tm tm{};
            // tm counts years from 1900 and months from 0, so 2026-12-01 is 126, 11, 1, at
            // midnight.
            tm.tm_year = param.date.year - 1900;
            tm.tm_mon = param.date.month - 1;
            tm.tm_mday = param.date.day;
            isc_encode_timestamp(&tm, &dates[i]);
            v.sqltype = SQL_TIMESTAMP | 1;
            v.sqllen = sizeof(ISC_TIMESTAMP);
            v.sqldata = reinterpret_cast<char*>(&dates[i]);
        } else {
            // NULL comes here too; its indicator of -1 makes the server ignore the value.
            integers[i] = param.integer;
            v.sqltype = SQL_INT64 | 1;
            // Replaces the described scale; with -2 left in place, 5 would be bound as 0.05.
            v.sqlscale = 0;
            v.sqllen = sizeof(std::int64_t);
            v.sqldata = reinterpret_cast<char*>(&integers[i]);
        }
    }
    isc_dsql_execute(status, &transaction, &statement, Dialect, names.empty() ? nullptr : in.da);
    check(status);

    Fetched fetched;
    std::string textCopy;
    char segment[8192];
    // The limit is tested before fetching, so 0 reads no row and 10 never asks for an eleventh.
    while (maxRows < 0 || fetched.rows < maxRows) {
        const ISC_STATUS rc = isc_dsql_fetch(status, &statement, Dialect, out.da);
        // 100 is the end of the cursor.
        if (rc == 100)
            break;
        check(status);
        ++fetched.rows;
        for (int i = 0; i < columns; ++i) {
            const XSQLVAR& v = out.da->sqlvar[i];
            const bool first = fetched.rows == 1 && i == 0;
            // NULL adds no bytes and leaves first and lastInteger as they were.
            if (*v.sqlind < 0)
                continue;
            switch (v.sqltype & ~1) {
            case SQL_VARYING: {
                unsigned short length;
                std::memcpy(&length, v.sqldata, 2);
                textCopy.assign(v.sqldata + 2, length);
                fetched.dataBytes += length;
                if (first) {
                    fetched.first.kind = Param::Text;
                    fetched.first.text = textCopy;
                }
                break;
            }
            case SQL_TEXT:
                // CHAR arrives padded to its full length, and the padding is counted.
                textCopy.assign(v.sqldata, size_t(v.sqllen));
                fetched.dataBytes += v.sqllen;
                if (first) {
                    fetched.first.kind = Param::Text;
                    fetched.first.text = textCopy;
                }
                break;
            case SQL_TIMESTAMP:
                fetched.dataBytes += v.sqllen;
                if (first) {
                    ISC_TIMESTAMP stamp;
                    std::memcpy(&stamp, v.sqldata, sizeof stamp);
                    fetched.first.kind = Param::Timestamp;
                    fetched.first.timestampDate = stamp.timestamp_date;
                    fetched.first.timestampTime = stamp.timestamp_time;
                }
                break;
            case SQL_BLOB: {
                ISC_QUAD id;
                std::memcpy(&id, v.sqldata, sizeof id);
                isc_blob_handle blob = 0;
                isc_open_blob2(status, &database, &transaction, &blob, &id, 0, nullptr);
                check(status);
                textCopy.clear();
                unsigned short length = 0;
                for (;;) {
                    const ISC_STATUS blobRc = isc_get_segment(status, &blob, &length, sizeof segment, segment);
                    // isc_segment means the buffer filled before the segment ended, so the data is
                    // good and the next call continues. One 20,000-byte segment arrives as 8192,
                    // 8192 and 3616.
                    if (blobRc != 0 && blobRc != isc_segment)
                        break;
                    textCopy.append(segment, length);
                }
                isc_close_blob(status, &blob);
                fetched.dataBytes += std::int64_t(textCopy.size());
                break;
            }
            default: {
                std::int64_t raw = 0;
                std::memcpy(&raw, v.sqldata, std::min<size_t>(size_t(v.sqllen), sizeof raw));
                fetched.dataBytes += v.sqllen;
                if (i == 0)
                    fetched.lastInteger = raw;
                if (first)
                    fetched.first = Param::of(raw);
                break;
            }
            }
        }
    }
    // Also closes the cursor when maxRows stopped the loop early.
    isc_dsql_free_statement(status, &statement, DSQL_drop);
    return fetched;
}

} // namespace floorbench
