#include "platform/os/singleinstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

namespace os {

namespace {

constexpr int KnockTimeoutMs = 2000;

} // namespace

SingleInstance::SingleInstance(QString key, QString folder, QObject* parent)
    : QObject(parent), m_key(std::move(key)), m_folder(std::move(folder))
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultFolder()
{
    // $XDG_RUNTIME_DIR, or a private folder Qt makes for the user when there is none.
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

QString SingleInstance::socketPath() const
{
    return QDir(m_folder).filePath(m_key + QStringLiteral(".socket"));
}

bool SingleInstance::acquire()
{
    if (m_server)
        return true;
    QDir().mkpath(m_folder);
    auto lock = std::make_unique<QLockFile>(QDir(m_folder).filePath(m_key + QStringLiteral(".lock")));
    // The lock is held for the program's whole life: only a dead owner makes it stale, never age.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;

    // Whatever socket is left belongs to a copy that is gone.
    QLocalServer::removeServer(socketPath());
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(socketPath())) {
        // Still the only copy; a second start then finds the lock but cannot knock.
        qWarning("Single instance socket %s: %s", qPrintable(socketPath()), qPrintable(server->errorString()));
    }
    connect(server, &QLocalServer::newConnection, this, [this, server] {
        while (QLocalSocket* socket = server->nextPendingConnection()) {
            socket->disconnectFromServer();
            socket->deleteLater();
            emit activationRequested();
        }
    });
    m_lock = std::move(lock);
    m_server = server;
    return true;
}

bool SingleInstance::knock() const
{
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (!socket.waitForConnected(KnockTimeoutMs))
        return false;
    socket.disconnectFromServer();
    return true;
}

} // namespace os
