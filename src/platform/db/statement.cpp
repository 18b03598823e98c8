/*
 * Runs SQL through the Firebird client library and turns its raw buffers into values. prepare()
 * sends the text to the server and describe() then sizes one buffer per column and one value per
 * parameter; execute() binds the values and either opens a cursor or receives a single row.
 * fetch() refills the same output buffers for each row, so the column readers see the current row
 * only. Errors come back in a status vector, which detail::check turns into exceptions. Handle,
 * buffers, markers and columns belong to one prepared text and are dropped together by free().
 */
#include "platform/db/statement.h"

#include "platform/db/attachment.h"
#include "platform/db/blobread.h"
#include "platform/db/databaseerror.h"
#include "platform/db/namedparameters.h"
#include "platform/db/packedrow.h"
#include "platform/db/status.h"
#include "platform/db/transaction.h"
#include "platform/text/cp1251.h"

#include <cstring>

namespace db {

namespace {

constexpr short WIN1251 = 52;
// Days from the server's day zero (17 November 1858) to the Julian day count.
constexpr qint64 JulianDayOfDayZero = 2400001;

// Owns an XSQLDA, a C structure with a variable number of column slots at its end. sqln says how
// many slots were allocated; the server sets sqld to how many it needs. At least one slot is
// allocated, even for a count of 0.
struct SqlDa {
    XSQLDA* da = nullptr;
    explicit SqlDa(int count = 1) { resize(count); }
    ~SqlDa() { std::free(da); }
    void resize(int count)
    {
        // The old slots are discarded, not copied, so the caller has to describe the statement
        // again after a resize.
        std::free(da);
        da = static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(count < 1 ? 1 : count)));
        da->version = SQLDA_VERSION1;
        da->sqln = short(count < 1 ? 1 : count);
    }
};

// The date is counted from day zero: 1 January 1970 is Julian day 2440588, which gives 40587.
// ISC_TIME counts ten-thousandths of a second, and ticksOfDay() goes into it unchanged.
ISC_TIMESTAMP encodeTimestamp(const Timestamp& t)
{
    ISC_TIMESTAMP ts;
    ts.timestamp_date = ISC_DATE(t.date().toJulianDay() - JulianDayOfDayZero);
    ts.timestamp_time = ISC_TIME(t.ticksOfDay());
    return ts;
}

Timestamp decodeTimestamp(ISC_DATE date, ISC_TIME time)
{
    return Timestamp(QDate::fromJulianDay(qint64(date) + JulianDayOfDayZero), qint64(time));
}

// Applies the decimal scale of a NUMERIC or DECIMAL stored as a whole number: raw 12345 with scale
// -2 is divided by ten twice and gives 123.45. A scale of 0 or more leaves the number as it is.
double scaled(qint64 raw, short scale)
{
    double v = double(raw);
    for (short s = scale; s < 0; ++s)
        v /= 10.0;
    return v;
}

// SELECT ... FOR UPDATE counts as Select because execute() opens a cursor only for that kind.
StatementKind kindOf(int infoType)
{
    switch (infoType) {
    case isc_info_sql_stmt_select:
    case isc_info_sql_stmt_select_for_upd:
        return StatementKind::Select;
    case isc_info_sql_stmt_insert:
        return StatementKind::Insert;
    case isc_info_sql_stmt_update:
        return StatementKind::Update;
    case isc_info_sql_stmt_delete:
        return StatementKind::Delete;
    case isc_info_sql_stmt_exec_procedure:
        return StatementKind::ExecProcedure;
    case isc_info_sql_stmt_ddl:
        return StatementKind::Ddl;
    default:
        return StatementKind::Other;
    }
}

ColumnType columnTypeOf(const XSQLVAR& v)
{
    // The low bit of sqltype only tells whether the column has a null indicator, so it is masked
    // off before the type is compared.
    switch (v.sqltype & ~1) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        // A negative scale means the integer carries decimal places, so the column is reported as
        // Double, matching what readColumnInto() delivers for it.
        return v.sqlscale < 0 ? ColumnType::Double : ColumnType::Integer;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return ColumnType::Double;
    case SQL_TIMESTAMP:
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
        return ColumnType::Timestamp;
    case SQL_BLOB:
        return ColumnType::Blob;
    case SQL_BOOLEAN:
        return ColumnType::Boolean;
    case SQL_NULL:
        return ColumnType::Null;
    default:
        return ColumnType::Text;
    }
}

} // namespace

// The slots of in and out point into these vectors. Output pointers are set once in describe(), so
// outData and outNull must keep their size until the next prepare; input pointers are set anew by
// each bindInputs().
struct Statement::Buffers {
    SqlDa in;
    SqlDa out;
    std::vector<std::vector<char>> inData;
    std::vector<short> inNull;
    std::vector<std::vector<char>> outData;
    std::vector<short> outNull;
};

Statement::Statement(Attachment& attachment, Transaction& transaction)
    : m_attachment(attachment), m_transaction(&transaction)
{
}

Statement::~Statement()
{
    if (m_handle) {
        // Status overloads operator& to yield the vector itself. The result is not checked, since
        // a destructor must not throw.
        detail::Status status;
        isc_dsql_free_statement(&status, &m_handle, DSQL_drop);
    }
}

void Statement::require(bool condition, const char* what) const
{
    if (!condition)
        throw UsageError(QString::fromUtf8(what));
}

bool Statement::isPrepared() const { return m_handle != 0; }

void Statement::setTransaction(Transaction& transaction)
{
    // An open cursor belongs to the transaction it was opened in, so it is closed before the
    // switch. The statement stays prepared.
    close();
    m_transaction = &transaction;
}

void Statement::free()
{
    close();
    if (m_handle) {
        detail::Status status;
        isc_dsql_free_statement(&status, &m_handle, DSQL_drop);
        m_handle = 0;
    }
    m_columns.clear();
    m_markers.clear();
    m_values.clear();
    m_buffers.reset();
}

void Statement::prepare(const QString& sql, ParameterMode mode)
{
    // The previous statement goes first, with its markers, values and buffers, so a failure below
    // does not leave the old one usable.
    free();
    require(m_attachment.isAttached(), "Немає з'єднання з базою даних.");
    QString serverSql = sql;
    if (mode == ParameterMode::Named) {
        ParsedSql parsed = parseNamedParameters(sql);
        serverSql = parsed.sql;
        m_markers = parsed.markers;
    }
    const QByteArray bytes = detail::encodeText(serverSql);
    // The server needs a running transaction to prepare in, so one is started here, not only in
    // execute().
    m_transaction->ensureStarted();
    m_buffers = std::make_unique<Buffers>();
    detail::Status status;
    isc_dsql_allocate_statement(&status, m_attachment.handle(), &m_handle);
    detail::check(status);
    isc_dsql_prepare(&status, m_transaction->handle(), &m_handle, 0, bytes.constData(), Attachment::Dialect,
                     m_buffers->out.da);
    if (status.failed()) {
        // The drop reports into its own status, so the error from the prepare is still intact when
        // check() throws it below.
        detail::Status ignored;
        isc_dsql_free_statement(&ignored, &m_handle, DSQL_drop);
        m_handle = 0;
        m_buffers.reset();
        m_markers.clear();
        detail::check(status);
    }
    m_sql = sql;
    describe();
}

// Asks the server for the statement's kind, columns and parameters. Both descriptor areas start
// with one slot; when sqld exceeds sqln the area is enlarged and described a second time, so a
// query of five columns takes two descriptions of its output.
void Statement::describe()
{
    detail::Status status;
    const char items[] = {isc_info_sql_stmt_type};
    char info[16] = {};
    isc_dsql_sql_info(&status, &m_handle, sizeof items, items, sizeof info, info);
    detail::check(status);
    if (info[0] == isc_info_sql_stmt_type) {
        // The reply is an item byte, a two-byte length in little-endian order, then the value of
        // that length.
        const int length = isc_vax_integer(info + 1, 2);
        m_kind = kindOf(int(isc_vax_integer(info + 3, short(length))));
    }

    Buffers& b = *m_buffers;
    if (b.out.da->sqld > b.out.da->sqln) {
        b.out.resize(b.out.da->sqld);
        isc_dsql_describe(&status, &m_handle, Attachment::Dialect, b.out.da);
        detail::check(status);
    }
    const int outCount = b.out.da->sqld;
    b.outData.assign(outCount, {});
    b.outNull.assign(outCount, 0);
    m_columns.clear();
    for (int i = 0; i < outCount; ++i) {
        XSQLVAR& v = b.out.da->sqlvar[i];
        ColumnInfo info;
        info.name = text::decodeCp1251(QByteArrayView(v.sqlname, v.sqlname_length));
        info.alias = text::decodeCp1251(QByteArrayView(v.aliasname, v.aliasname_length));
        info.relation = text::decodeCp1251(QByteArrayView(v.relname, v.relname_length));
        info.type = columnTypeOf(v);
        info.scale = v.sqlscale;
        // Must be read before the null bit is forced on below, or each column would look nullable.
        info.nullable = (v.sqltype & 1) != 0;
        const int base = v.sqltype & ~1;
        if (base == SQL_TEXT || base == SQL_VARYING)
            info.charLength = v.sqllen;
        m_columns.push_back(info);
        // A VARYING value is preceded by its two-byte length, which sqllen leaves out: with sqllen
        // 10 the buffer has 12 bytes.
        b.outData[i].assign(size_t(v.sqllen) + (base == SQL_VARYING ? 2 : 0), 0);
        v.sqldata = b.outData[i].data();
        // With the bit set the client library writes the null indicator, which readColumnInto()
        // tests for each column.
        v.sqltype |= 1;
        v.sqlind = &b.outNull[i];
    }

    isc_dsql_describe_bind(&status, &m_handle, Attachment::Dialect, b.in.da);
    detail::check(status);
    if (b.in.da->sqld > b.in.da->sqln) {
        b.in.resize(b.in.da->sqld);
        isc_dsql_describe_bind(&status, &m_handle, Attachment::Dialect, b.in.da);
        detail::check(status);
    }
    const int inCount = b.in.da->sqld;
    // The markers must match the server's parameters one to one. Empty names keep the count right
    // and are skipped by parameterNames(), so such parameters are set by index.
    if (m_markers.size() != inCount) {
        // Raw text with "?" markers: positional parameters only.
        m_markers.clear();
        for (int i = 0; i < inCount; ++i)
            m_markers << QString();
    }
    m_values.assign(inCount, Value());
    b.inData.assign(inCount, {});
    b.inNull.assign(inCount, 0);
}

QStringList Statement::parameterNames() const
{
    QStringList names;
    for (const QString& m : m_markers)
        if (!m.isEmpty() && !names.contains(m))
            names << m;
    return names;
}

bool Statement::hasParameter(const QString& name) const { return m_markers.contains(name.toUpper()); }

// A name may stand at several markers: with markers A, B, A, setting "a" fills values 0 and 2. The
// name is compared in upper case, and one that matches no marker throws.
void Statement::setParameter(const QString& name, const Value& value)
{
    const QString upper = name.toUpper();
    bool found = false;
    for (qsizetype i = 0; i < m_markers.size(); ++i) {
        if (m_markers[i] == upper) {
            m_values[size_t(i)] = value;
            found = true;
        }
    }
    if (!found)
        throw UsageError(QStringLiteral("Параметр %1 не знайдений у запиті.").arg(name));
}

// The index starts at 0 and counts markers, not distinct names.
void Statement::setParameter(int index, const Value& value)
{
    require(index >= 0 && size_t(index) < m_values.size(), "Номер параметра поза межами запиту.");
    m_values[size_t(index)] = value;
}

// Sets the values to NULL but keeps their number, which has to equal the parameter count. Without
// this call, values stay set from one execute() to the next.
void Statement::clearParameters()
{
    for (Value& v : m_values)
        v = Value();
}

// Rewrites each input slot to the type of the value at hand and leaves the conversion to the
// parameter's own type to the server. Blob texts are written to the server here, so the
// transaction must already be running.
void Statement::bindInputs()
{
    Buffers& b = *m_buffers;
    for (size_t i = 0; i < m_values.size(); ++i) {
        XSQLVAR& v = b.in.da->sqlvar[i];
        const Value& value = m_values[i];
        std::vector<char>& data = b.inData[i];
        const int described = v.sqltype & ~1;
        v.sqlind = &b.inNull[i];
        b.inNull[i] = 0;
        // The value is sent unscaled. With a described scale of -2 left in place, an integer 5
        // would be taken as 0.05.
        v.sqlscale = 0;
        if (value.isNull()) {
            b.inNull[i] = -1;
            data.assign(std::max<size_t>(8, size_t(v.sqllen) + 2), 0);
            v.sqltype = short(described | 1);
        } else if (value.isText() && described == SQL_BLOB) {
            // A blob parameter carries only an id, so the text is first stored as a new blob in
            // the current transaction and the id is bound in its place.
            const QByteArray bytes = detail::encodeText(value.toString());
            ISC_QUAD id{};
            isc_blob_handle blob = 0;
            detail::Status status;
            isc_create_blob2(&status, m_attachment.handle(), m_transaction->handle(), &blob, &id, 0, nullptr);
            detail::check(status);
            // A segment's length is an unsigned short, so long text goes in pieces: 70000 bytes
            // become segments of 32000, 32000 and 6000. Empty text writes no segment but still
            // creates a blob.
            for (qsizetype at = 0; at < bytes.size(); at += 32000) {
                const auto length = static_cast<unsigned short>(std::min<qsizetype>(32000, bytes.size() - at));
                isc_put_segment(&status, &blob, length, bytes.constData() + at);
                detail::check(status);
            }
            isc_close_blob(&status, &blob);
            detail::check(status);
            data.assign(sizeof id, 0);
            std::memcpy(data.data(), &id, sizeof id);
            v.sqltype = SQL_BLOB | 1;
            v.sqllen = sizeof id;
        } else if (value.isText()) {
            const QByteArray bytes = detail::encodeText(value.toString());
            data.assign(bytes.begin(), bytes.end());
            // The extra byte keeps the buffer non-empty for an empty text; sqllen does not count
            // it.
            data.push_back(0);
            v.sqltype = SQL_TEXT | 1;
            v.sqllen = short(bytes.size());
            // For text the subtype holds the character set. It is set to Windows-1251, the
            // encoding of these bytes, where the parameter is not a text one or names no set.
            if ((described != SQL_TEXT && described != SQL_VARYING) || v.sqlsubtype == 0)
                v.sqlsubtype = WIN1251;
            // sqllen is a signed short, so 32767 bytes is the limit; longer text throws before the
            // statement is run.
            if (bytes.size() > 32767)
                throw UsageError(QStringLiteral("Занадто довгий текст параметра."));
        } else if (value.isInteger()) {
            const ISC_INT64 n = value.toInt64();
            data.assign(sizeof n, 0);
            std::memcpy(data.data(), &n, sizeof n);
            v.sqltype = SQL_INT64 | 1;
            v.sqllen = sizeof n;
        } else if (value.isDouble()) {
            const double d = value.toDouble();
            data.assign(sizeof d, 0);
            std::memcpy(data.data(), &d, sizeof d);
            v.sqltype = SQL_DOUBLE | 1;
            v.sqllen = sizeof d;
        } else {
            const ISC_TIMESTAMP ts = encodeTimestamp(value.toTimestamp());
            data.assign(sizeof ts, 0);
            std::memcpy(data.data(), &ts, sizeof ts);
            v.sqltype = SQL_TIMESTAMP | 1;
            v.sqllen = sizeof ts;
        }
        // Taken last, because the assignments above may move the buffer.
        v.sqldata = data.data();
    }
}

// Parameters are bound after the transaction is started, since blobs are created in it. A SELECT
// opens a cursor whose rows come through fetch(); another statement with columns gets its one row
// straight into the output buffers, so value() works before any fetch().
void Statement::execute()
{
    require(isPrepared(), "Запит не підготовлений.");
    // A cursor left open by the previous run has to be closed before the statement can be executed
    // again.
    close();
    m_transaction->ensureStarted();
    bindInputs();
    Buffers& b = *m_buffers;
    XSQLDA* in = m_values.empty() ? nullptr : b.in.da;
    detail::Status status;
    if (m_kind == StatementKind::Select) {
        isc_dsql_execute(&status, m_transaction->handle(), &m_handle, Attachment::Dialect, in);
        detail::check(status);
        m_cursorOpen = true;
    } else if (!m_columns.empty()) {
        isc_dsql_execute2(&status, m_transaction->handle(), &m_handle, Attachment::Dialect, in, b.out.da);
        detail::check(status);
        m_singletonPending = true;
        m_singletonRead = false;
    } else {
        isc_dsql_execute(&status, m_transaction->handle(), &m_handle, Attachment::Dialect, in);
        detail::check(status);
    }
}

// For a single row already in the buffers, the first call returns true without asking the server
// and the second returns false and ends the result.
bool Statement::fetch()
{
    if (m_singletonPending) {
        if (m_singletonRead) {
            m_singletonPending = false;
            return false;
        }
        m_singletonRead = true;
        return true;
    }
    if (!m_cursorOpen)
        return false;
    detail::Status status;
    const ISC_STATUS rc = isc_dsql_fetch(&status, &m_handle, Attachment::Dialect, m_buffers->out.da);
    // 100 is the client library's code for no more rows, not an error, so it is handled before
    // check().
    if (rc == 100) {
        close();
        return false;
    }
    detail::check(status);
    return true;
}

// DSQL_close ends only the cursor and keeps the statement prepared, unlike DSQL_drop. An unread
// single row is given up as well.
void Statement::close()
{
    if (m_cursorOpen) {
        detail::Status status;
        isc_dsql_free_statement(&status, &m_handle, DSQL_close);
        m_cursorOpen = false;
    }
    m_singletonPending = false;
}

int Statement::rowsAffected()
{
    const char items[] = {isc_info_sql_records};
    char info[64] = {};
    detail::Status status;
    isc_dsql_sql_info(&status, &m_handle, sizeof items, items, sizeof info, info);
    detail::check(status);
    if (info[0] != isc_info_sql_records)
        return 0;
    int total = 0;
    // Skips the outer item byte and its two-byte length. What follows is a run of entries, each an
    // item byte, a two-byte length and a count, up to isc_info_end; the count of selected rows is
    // passed over.
    const char* p = info + 3;
    while (*p != isc_info_end) {
        const char item = *p++;
        const short length = short(isc_vax_integer(p, 2));
        p += 2;
        const int count = int(isc_vax_integer(p, length));
        p += length;
        if (item == isc_info_req_insert_count || item == isc_info_req_update_count ||
            item == isc_info_req_delete_count)
            total += count;
    }
    return total;
}

// Case is ignored, and when two columns share an alias the first one is returned.
int Statement::columnIndex(const QString& alias) const
{
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].alias.compare(alias, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

Value Statement::value(int index) const
{
    require(index >= 0 && size_t(index) < m_columns.size(), "Номер стовпця поза межами запиту.");
    return readColumn(index);
}

Value Statement::value(const QString& alias) const
{
    const int index = columnIndex(alias);
    if (index < 0)
        throw UsageError(QStringLiteral("Поле %1 не знайдене у запиті.").arg(alias));
    return readColumn(index);
}

std::vector<Value> Statement::row() const
{
    std::vector<Value> values;
    values.reserve(m_columns.size());
    for (size_t i = 0; i < m_columns.size(); ++i)
        values.push_back(readColumn(int(i)));
    return values;
}

// Hands the column's value to the reader in its own form: the reader's null(), integer(),
// real(), timestamp() or cp1251() (text as the server sends it, blobs read whole).
template <typename Reader>
auto Statement::readColumnInto(int index, Reader& reader) const
{
    const XSQLVAR& v = m_buffers->out.da->sqlvar[index];
    // Tested before the data, which means nothing for a NULL. The reader's methods must all return
    // the same type, because the return type here is deduced from them.
    if (*v.sqlind < 0)
        return reader.null();
    const char* data = v.sqldata;
    switch (v.sqltype & ~1) {
    case SQL_TEXT: {
        // CHAR values arrive padded with spaces to their full length, so trailing spaces are cut:
        // "AB   " is read as "AB", and a value of spaces only as empty text. VARYING text below
        // keeps its trailing spaces.
        QByteArrayView bytes(data, v.sqllen);
        while (!bytes.isEmpty() && bytes.back() == ' ')
            bytes.chop(1);
        return reader.cp1251(bytes);
    }
    case SQL_VARYING: {
        unsigned short length;
        std::memcpy(&length, data, 2);
        return reader.cp1251(QByteArrayView(data + 2, length));
    }
    case SQL_SHORT: {
        short n;
        std::memcpy(&n, data, sizeof n);
        return v.sqlscale < 0 ? reader.real(scaled(n, v.sqlscale)) : reader.integer(n);
    }
    case SQL_LONG: {
        ISC_LONG n;
        std::memcpy(&n, data, sizeof n);
        return v.sqlscale < 0 ? reader.real(scaled(n, v.sqlscale)) : reader.integer(n);
    }
    case SQL_INT64: {
        ISC_INT64 n;
        std::memcpy(&n, data, sizeof n);
        return v.sqlscale < 0 ? reader.real(scaled(n, v.sqlscale)) : reader.integer(n);
    }
    case SQL_FLOAT: {
        float f;
        std::memcpy(&f, data, sizeof f);
        return reader.real(double(f));
    }
    case SQL_DOUBLE:
    case SQL_D_FLOAT: {
        double d;
        std::memcpy(&d, data, sizeof d);
        return reader.real(d);
    }
    case SQL_TIMESTAMP: {
        ISC_TIMESTAMP ts;
        std::memcpy(&ts, data, sizeof ts);
        return reader.timestamp(decodeTimestamp(ts.timestamp_date, ts.timestamp_time));
    }
    case SQL_TYPE_DATE: {
        ISC_DATE d;
        std::memcpy(&d, data, sizeof d);
        return reader.timestamp(decodeTimestamp(d, 0));
    }
    case SQL_TYPE_TIME: {
        ISC_TIME t;
        std::memcpy(&t, data, sizeof t);
        // A time without a date is placed on the server's day zero, so times from such columns
        // compare correctly with each other.
        return reader.timestamp(Timestamp(QDate(1858, 11, 17), qint64(t)));
    }
    case SQL_BOOLEAN:
        // A boolean is delivered as the integer 1 or 0.
        return reader.integer(*reinterpret_cast<const unsigned char*>(data) != 0);
    case SQL_BLOB: {
        ISC_QUAD id;
        std::memcpy(&id, data, sizeof id);
        // Only the id is in the row; the content is fetched from the server now, so the
        // statement's transaction must still be running.
        return reader.cp1251(readBlob(id));
    }
    default:
        return reader.null();
    }
}

QByteArray Statement::readBlob(const ISC_QUAD& id) const
{
    ISC_QUAD blobId = id;
    isc_blob_handle blob = 0;
    detail::Status status;
    auto* self = const_cast<Statement*>(this);
    isc_open_blob2(&status, self->m_attachment.handle(), self->m_transaction->handle(), &blob, &blobId, 0, nullptr);
    detail::check(status);
    // Closed however the read ends.
    struct Closing {
        isc_blob_handle& blob;
        ~Closing()
        {
            detail::Status status;
            // The status is ignored: throwing here while a failed read unwinds would end the
            // program.
            isc_close_blob(&status, &blob);
        }
    } closing{blob};
    return detail::readSegments([&blob](detail::Status& s, unsigned short& length, char* buffer, unsigned short size) {
        return isc_get_segment(&s, &blob, &length, size, buffer);
    });
}

namespace {

struct ValueReader {
    Value null() const { return {}; }
    Value integer(std::int64_t n) const { return Value(n); }
    Value real(double d) const { return Value(d); }
    Value timestamp(const Timestamp& t) const { return Value(t); }
    Value cp1251(QByteArrayView bytes) const { return Value(text::decodeCp1251(bytes)); }
};

// Passes text on as the server's bytes, without decoding it. Its methods return nothing, so the
// values collect in the builder.
struct PackingReader {
    PackedRowBuilder& builder;
    void null() const { builder.addNull(); }
    void integer(std::int64_t n) const { builder.addInteger(n); }
    void real(double d) const { builder.addDouble(d); }
    void timestamp(const Timestamp& t) const { builder.addTimestamp(t); }
    void cp1251(QByteArrayView bytes) const { builder.addCp1251(bytes); }
};

} // namespace

// Stands below readColumnInto() because a function with a deduced return type must be defined
// before it is used.
Value Statement::readColumn(int index) const
{
    ValueReader reader;
    return readColumnInto(index, reader);
}

PackedRow Statement::packedRow(PackedRowBuilder& builder) const
{
    PackingReader reader{builder};
    // The builder takes values in column order, so the columns are read strictly by rising index.
    for (int i = 0; i < int(m_columns.size()); ++i)
        readColumnInto(i, reader);
    return builder.take();
}

} // namespace db
