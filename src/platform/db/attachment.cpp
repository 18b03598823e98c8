#include "platform/db/attachment.h"

#include "platform/db/databaseerror.h"
#include "platform/db/status.h"
#include "platform/text/cp1251.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <unistd.h>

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

QByteArray buildDpb(const ConnectionParams& params)
{
    QByteArray dpb;
    dpb.append(char(isc_dpb_version1));
    if (!params.user.isEmpty())
        appendItem(dpb, isc_dpb_user_name, detail::encodeText(params.user));
    if (!params.password.isEmpty())
        appendItem(dpb, isc_dpb_password, detail::encodeText(params.password));
    appendItem(dpb, isc_dpb_lc_ctype, params.charset.toLatin1());
    return dpb;
}

QString quoted(const QString& text)
{
    QString doubled = text;
    doubled.replace(u'\'', QStringLiteral("''"));
    return u'\'' + doubled + u'\'';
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
    const QByteArray name = detail::encodeText(params.database);
    const QByteArray dpb = buildDpb(params);
    detail::Status status;
    isc_attach_database(&status, short(name.size()), name.constData(), &m_handle, short(dpb.size()),
                        dpb.constData());
    if (status.failed()) {
        m_handle = 0;
        detail::check(status);
    }
    m_params = params;
}

void Attachment::create(const ConnectionParams& params, int pageSize)
{
    prepareEmbeddedEngine();
    if (isAttached())
        detach();
    QString sql = QStringLiteral("CREATE DATABASE %1").arg(quoted(params.database));
    if (!params.user.isEmpty())
        sql += QStringLiteral(" USER %1").arg(quoted(params.user));
    if (!params.password.isEmpty())
        sql += QStringLiteral(" PASSWORD %1").arg(quoted(params.password));
    sql += QStringLiteral(" PAGE_SIZE %1 DEFAULT CHARACTER SET WIN1251").arg(pageSize);
    const QByteArray bytes = detail::encodeText(sql);
    isc_db_handle handle = 0;
    isc_tr_handle transaction = 0;
    detail::Status status;
    isc_dsql_execute_immediate(&status, &handle, &transaction, 0, bytes.constData(), Dialect, nullptr);
    detail::check(status);
    // Reattach so the connection gets its character set and credentials like any other.
    isc_detach_database(&status, &handle);
    detail::check(status);
    attach(params);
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
        if (!qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
            return true;
        const QFileInfo shared(QStringLiteral("/tmp/firebird"));
        if (!shared.exists() || ::access("/tmp/firebird", W_OK | X_OK) == 0)
            return true;
        QString own = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (own.isEmpty())
            own = QDir::tempPath();
        own += QStringLiteral("/firebird-%1").arg(::getuid());
        QDir().mkpath(own);
        qputenv("FIREBIRD_LOCK", QFile::encodeName(own));
        return true;
    }();
    (void)prepared;
}

} // namespace db
