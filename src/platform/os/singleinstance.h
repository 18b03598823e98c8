#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

namespace os {

// One running copy of a program per user. The first copy holds a lock file and listens on a
// local socket beside it; a later copy finds the lock taken and knocks on the socket, which the
// first copy answers with activationRequested. A copy that died leaves a stale lock and socket
// that the next start takes over.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // key names the program; folder holds the lock and the socket (default: the user's runtime
    // folder, so other users' copies never count).
    explicit SingleInstance(QString key, QString folder = defaultFolder(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when no other copy runs: this one is then the first and listens for knocks. Touches
    // nothing but its lock and socket.
    bool acquire();
    bool isFirst() const { return m_server != nullptr; }

    // Asks the first copy to come forward. False when it could not be reached.
    bool knock() const;

    static QString defaultFolder();

signals:
    void activationRequested();

private:
    QString socketPath() const;

    QString m_key;
    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
};

} // namespace os
