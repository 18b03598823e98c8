#pragma once

#include <QString>
#include <QStringList>
#include <ibase.h>

namespace db {

struct ConnectionParams {
    // "host:path" through a server, or the path alone for the embedded engine.
    QString database;
    QString user;
    QString password;
    QString charset = QStringLiteral("WIN1251");

    friend bool operator==(const ConnectionParams&, const ConnectionParams&) = default;
};

// One attachment to a database. Every statement of the program is prepared in SQL dialect 1.
class Attachment {
public:
    static constexpr unsigned short Dialect = 1;

    Attachment() = default;
    ~Attachment();
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

    void attach(const ConnectionParams& params);
    // Creates the database file (dialect 1, default character set WIN1251) and attaches to it.
    void create(const ConnectionParams& params, int pageSize = 8192);
    void detach();
    // This attachment becomes the other's connection (its own, if any, is closed first); the
    // other is left without one.
    void takeOver(Attachment& other);
    bool isAttached() const { return m_handle != 0; }
    const ConnectionParams& params() const { return m_params; }

    // User names attached to the database right now, this attachment included.
    QStringList attachedUsers();

    isc_db_handle* handle() { return &m_handle; }

private:
    isc_db_handle m_handle = 0;
    ConnectionParams m_params;
};

// Sets FIREBIRD_LOCK to the embedded engine's lock folder (db::embeddedLockFolder) before the
// first attach, for this process and the programs it starts.
void prepareEmbeddedEngine();

} // namespace db
