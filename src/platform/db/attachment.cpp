#include "platform/db/attachment.h"

#include "platform/db/databaseerror.h"
#include "platform/db/embeddedlock.h"
#include "platform/db/status.h"
#include "platform/text/cp1251.h"

#include <QFile>
#include <utility>


namespace db {

namespace {

void appendItem(QByteArray& dpb, char item, const QByteArray& value)
{
    if (value.size() > 255)
        throw UsageError(QStringLiteral("Занадто довгий параметр з'єднання з базою даних."));
    dpb.append(item);
    dpb.append(char(value.size()));
    dpb.append(value);
}

void appendInteger(QByteArray& dpb, char item, int value)
{
    dpb.append(item);
    dpb.append(char(4));
    for (int shift = 0; shift < 32; shift += 8)
        dpb.append(char((unsigned(value) >> shift) & 0xFF));
}

// The file name and every text of the parameter block go as UTF-8, and the block says so: the
// client library would otherwise take them in the system's encoding, which a file name in
// Windows-1251 is not.
QByteArray buildDpb(const ConnectionParams& params)
{
    QByteArray dpb;
    dpb.append(char(isc_dpb_version1));
    appendItem(dpb, isc_dpb_utf8_filename, {});
    if (!params.user.isEmpty())
        appendItem(dpb, isc_dpb_user_name, params.user.toUtf8());
    if (!params.password.isEmpty())
        appendItem(dpb, isc_dpb_password, params.password.toUtf8());
    appendItem(dpb, isc_dpb_lc_ctype, params.charset.toLatin1());
    // A database file of this computer goes to the engine in the process first. The client's
    // own list would ask the network provider first, which cannot reach a bare path but works
    // out the password's secure exchange all the same (a millisecond or two of big-number
    // arithmetic each attach). The local server stays the fall-back, as in the client's list.
    if (params.database.startsWith(u'/'))
        appendItem(dpb, isc_dpb_config, QByteArrayLiteral("Providers=Engine12,Loopback"));
    return dpb;
}

} // namespace

Attachment::~Attachment()
{
    if (m_handle) {
        detail::Status status;
        isc_detach_database(&status, &m_handle);
    }
}

void Attachment::attach(const ConnectionParams& params)
{
    prepareEmbeddedEngine();
    if (isAttached())
        detach();
    const QByteArray name = params.database.toUtf8();
    const QByteArray dpb = buildDpb(params);
    detail::Status status;
    isc_attach_database(&status, short(name.size()), name.constData(), &m_handle, short(dpb.size()),
                        dpb.constData());
    if (status.failed()) {
        m_handle = 0;
        detail::check(status, params.database);
    }
    m_params = params;
}

void Attachment::create(const ConnectionParams& params, int pageSize)
{
    prepareEmbeddedEngine();
    if (isAttached())
        detach();
    const QByteArray name = params.database.toUtf8();
    QByteArray dpb = buildDpb(params);
    appendInteger(dpb, isc_dpb_page_size, pageSize);
    appendInteger(dpb, isc_dpb_sql_dialect, Dialect);
    appendItem(dpb, isc_dpb_set_db_charset, QByteArrayLiteral("WIN1251"));
    detail::Status status;
    isc_create_database(&status, short(name.size()), name.constData(), &m_handle, short(dpb.size()),
                        dpb.constData(), 0);
    if (status.failed()) {
        m_handle = 0;
        detail::check(status, params.database);
    }
    m_params = params;
}

void Attachment::detach()
{
    if (!m_handle)
        return;
    detail::Status status;
    isc_detach_database(&status, &m_handle);
    m_handle = 0;
    detail::check(status);
}

void Attachment::takeOver(Attachment& other)
{
    if (&other == this)
        return;
    detach();
    m_handle = std::exchange(other.m_handle, 0);
    m_params = std::exchange(other.m_params, {});
}

QStringList Attachment::attachedUsers()
{
    const char items[] = {isc_info_user_names, isc_info_end};
    QByteArray buffer(32768, '\0');
    detail::Status status;
    isc_database_info(&status, &m_handle, sizeof items, items, short(buffer.size()), buffer.data());
    detail::check(status);
    QStringList users;
    const char* p = buffer.constData();
    const char* end = p + buffer.size();
    while (p < end && *p == isc_info_user_names) {
        const int length = isc_vax_integer(p + 1, 2);
        const int nameLength = static_cast<unsigned char>(p[3]);
        users << text::decodeCp1251(QByteArrayView(p + 4, nameLength));
        p += 3 + length;
    }
    return users;
}

void prepareEmbeddedEngine()
{
    static const bool prepared = [] {
        qputenv("FIREBIRD_LOCK", QFile::encodeName(embeddedLockFolder()));
        return true;
    }();
    (void)prepared;
}

} // namespace db
