#pragma once

#include <QLockFile>
#include <QProcess>
#include <QString>

#include <memory>

namespace office {

// The office program as a process of ours: headless, invisible, with a private user profile
// under the user's cache folder (so no first-start wizard and no clash with the user's own
// office), listening on a pipe whose name is unique per user and process. It runs in a process
// group of its own and is ended by its own process id, never by name.
class OfficeProcess {
public:
    OfficeProcess();
    ~OfficeProcess();
    OfficeProcess(const OfficeProcess&) = delete;
    OfficeProcess& operator=(const OfficeProcess&) = delete;

    // Starts the program; throws OfficeError when it cannot be started.
    void start(const QString& program);
    // The pipe's UNO connection text.
    QString connectString() const;
    qint64 processId() const { return pid_; }
    bool isRunning();
    // The office asks to be started again (its exit code 81) after it set up a new profile.
    bool wantsRestart();
    // Ends the process group at once and waits for it. An office that did not end by itself
    // leaves its profile to be set up again by the next start.
    void kill(bool endedCleanly = false);

    // The profile folders are reused: each is locked by the office that runs on it.
    static QString profilesFolder();

private:
    void prepareProfile(const QString& program, const QStringList& common, const QString& readyMarker);

    std::unique_ptr<QProcess> process_;
    std::unique_ptr<QLockFile> profileLock_;
    QString readyMarker_;
    QString pipeName_;
    qint64 pid_ = 0;
};

} // namespace office
