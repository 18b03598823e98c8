/*
 * Runs the office program on a locked, reusable profile. start() drops any earlier office, takes
 * the first free profile folder, has prepareProfile() prove a new profile with trial conversions,
 * and then launches the office listening on a pipe that connectString() names. The lock, the
 * marker file and the process id are shared state: the lock is held while the office uses the
 * profile, and the marker says that the profile once converted a document. kill() undoes start()
 * and also runs first in start() and in the destructor, so one object holds at most one office.
 */
#include "platform/office/officeprocess.h"

#include "platform/office/office.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <atomic>
#include <functional>
#include <csignal>
#include <sys/types.h>
#include <sys/wait.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace office {

namespace {

// The office runs in a session of its own, and is killed when the process that started it dies
// however it dies: an office left running would keep its profile, and every office started on
// that profile afterwards would hand its work to the orphan and end.
std::function<void()> endsWithUs() {
    // Taken before the fork, since getpid() in the child would give the child's own id. setsid()
    // makes the child the leader of a new process group whose id is its own pid, which is what
    // lets a kill of the negative pid reach it and its helpers.
    const pid_t parent = ::getpid();
    return [parent] {
        ::setsid();
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The parent may die between the fork and prctl(), and then no death signal ever comes. A
        // changed parent id reveals that, and the child ends before it becomes the office.
        if (::getppid() != parent)
            ::_exit(1);
    };
}

// Sets apart the pipes of several offices, or of one restarted office, within this process; the
// user and process ids in the name do the rest.
std::atomic<int> nextPipe{0};


// Macros stay off in the profile too, whatever a document asks for; no first-start tasks.
const char* kProfileSettings = R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Common/Security/Scripting"><prop oor:name="DisableMacrosExecution" oor:op="fuse"><value>true</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Security/Scripting"><prop oor:name="MacroSecurityLevel" oor:op="fuse"><value>3</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="FirstRun" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="ShowTipOfTheDay" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Recovery/AutoSave"><prop oor:name="Enabled" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Recovery/RecoveryInfo"><prop oor:name="Enabled" oor:op="fuse"><value>false</value></prop></item>
</oor:items>
)";

// The smallest useful test: one paragraph in a flat XML document, which a working profile can turn
// into a text file.
const char* kProbeDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text"><office:body><office:text><text:p>ok</text:p></office:text></office:body></office:document>
)";

} // namespace

// Expects profileLock_ to be held already, and releases it before throwing so that another office
// can take the folder.
void OfficeProcess::prepareProfile(const QString& program, const QStringList& common, const QString& readyMarker) {
    QTemporaryDir work;
    const QString probe = work.filePath(QStringLiteral("probe.fodt"));
    QFile probeFile(probe);
    probeFile.open(QIODevice::WriteOnly);
    probeFile.write(kProbeDocument);
    probeFile.close();
    // A run that ends without a result, such as one asking for a restart, only uses up one of the
    // four tries.
    for (int run = 0; run < 4; ++run) {
        QProcess setup;
        setup.setProgram(program);
        setup.setArguments(common + QStringList{QStringLiteral("--convert-to"), QStringLiteral("txt"),
                                                QStringLiteral("--outdir"), work.path(), probe});
        setup.setStandardInputFile(QProcess::nullDevice());
        setup.setStandardOutputFile(QProcess::nullDevice());
        setup.setStandardErrorFile(QProcess::nullDevice());
        setup.setChildProcessModifier(endsWithUs());
        setup.start();
        if (!setup.waitForStarted(30000)) {
            profileLock_.reset();
            throw OfficeError("офісна програма не запустилася (" + program.toStdString() + ": " +
                              setup.errorString().toStdString() + ")");
        }
        // A run that hangs for two minutes is not tried again: its whole group is killed, the
        // child is reaped, and the break leads to the throw below.
        if (!setup.waitForFinished(120000)) {
            ::kill(-static_cast<pid_t>(setup.processId()), SIGKILL);
            setup.waitForFinished(10000);
            break;
        }
        // Both signs are needed: a zero exit code alone does not show that the document was opened
        // and converted.
        if (setup.exitCode() == 0 && QFile::exists(work.filePath(QStringLiteral("probe.txt")))) {
            // Opening for writing creates the file. It stays empty, because start() asks only
            // whether it exists.
            QFile marker(readyMarker);
            marker.open(QIODevice::WriteOnly);
            return;
        }
    }
    profileLock_.reset();
    throw OfficeError("офісна програма не змогла підготувати свій профіль");
}

OfficeProcess::OfficeProcess() = default;

// Goes through kill() with its default argument, so an office still held here loses its ready
// marker.
OfficeProcess::~OfficeProcess() { kill(); }

QString OfficeProcess::profilesFolder() {
    QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty())
        cache = QDir::tempPath();
    return QDir(cache).filePath(QStringLiteral("kvx_pro/office"));
}

void OfficeProcess::start(const QString& program) {
    // Also removes the earlier office's ready marker, unless the caller has already ended that
    // office with kill(true).
    kill();
    QDir root(profilesFolder());
    if (!root.mkpath(QStringLiteral(".")))
        throw OfficeError("не вдалося створити папку профілю офісу " + root.path().toStdString());
    QString profile;
    // Takes the lowest free number from 0 to 63. With profiles 0 and 1 locked by running offices,
    // i = 2 gives profile-2.
    for (int i = 0; i < 64 && profile.isEmpty(); ++i) {
        auto lock = std::make_unique<QLockFile>(root.filePath(QStringLiteral("profile-%1.lock").arg(i)));
        // Zero turns off expiry by age. An office may run far longer than the default limit, and
        // its lock must not be taken over meanwhile.
        lock->setStaleLockTime(0);
        if (lock->tryLock(0)) {
            profile = root.filePath(QStringLiteral("profile-%1").arg(i));
            profileLock_ = std::move(lock);
        }
    }
    if (profile.isEmpty())
        throw OfficeError("усі профілі офісу зайняті");
    QDir(profile).mkpath(QStringLiteral("user"));
    // Written only when missing, so what the office itself stored there survives. A change to
    // kProfileSettings therefore reaches new profiles only.
    QFile settings(QDir(profile).filePath(QStringLiteral("user/registrymodifications.xcu")));
    if (!settings.exists() && settings.open(QIODevice::WriteOnly))
        settings.write(kProfileSettings);
    settings.close();

    const QString profileUrl = QUrl::fromLocalFile(profile).toString(QUrl::FullyEncoded);
    const QStringList common{QStringLiteral("--headless"), QStringLiteral("--invisible"),
                             QStringLiteral("--nologo"), QStringLiteral("--nodefault"),
                             QStringLiteral("--norestore"), QStringLiteral("--nolockcheck"),
                             QStringLiteral("--nofirststartwizard"),
                             QStringLiteral("-env:UserInstallation=") + profileUrl};
    // A new profile is set up by runs that end by asking to be started again (exit code 81);
    // until a run converts a document, the office cannot be trusted to open one.
    const QString ready = QDir(profile).filePath(QStringLiteral("user/kvx-profile-ready"));
    if (!QFile::exists(ready))
        prepareProfile(program, common, ready);
    // Set only once the profile is proven, so kill() has a marker to remove only for an office
    // that got this far.
    readyMarker_ = ready;

    pipeName_ = QStringLiteral("kvx_office_%1_%2_%3")
                    .arg(getuid())
                    .arg(::getpid())
                    .arg(nextPipe++);
    process_ = std::make_unique<QProcess>();
    process_->setProgram(program);
    process_->setArguments(common + QStringList{
        QStringLiteral("--accept=pipe,name=%1;urp;StarOffice.ComponentContext").arg(pipeName_)});
    process_->setStandardInputFile(QProcess::nullDevice());
    process_->setStandardOutputFile(QProcess::nullDevice());
    process_->setStandardErrorFile(QProcess::nullDevice());
    process_->setChildProcessModifier(endsWithUs());
    process_->start();
    // Success means that the program was launched, not that its pipe already accepts connections.
    if (!process_->waitForStarted(30000)) {
        // Copied first, because the reset destroys the QProcess that holds the text.
        QString why = process_->errorString();
        process_.reset();
        profileLock_.reset();
        throw OfficeError("офісна програма не запустилася (" + program.toStdString() + ": " + why.toStdString() + ")");
    }
    // Kept apart from QProcess, whose processId() falls back to 0 once the program ends; kill()
    // can then still reach helpers left in the group.
    pid_ = process_->processId();
}

QString OfficeProcess::connectString() const {
    return QStringLiteral("uno:pipe,name=%1;urp;StarOffice.ComponentContext").arg(pipeName_);
}

bool OfficeProcess::wantsRestart() {
    // QProcess learns of an end through the event loop or a waitFor call, so without an event loop
    // the answer is current only after isRunning() has polled.
    return process_ && process_->state() == QProcess::NotRunning && process_->exitStatus() == QProcess::NormalExit &&
           process_->exitCode() == 81;
}

bool OfficeProcess::isRunning() {
    if (!process_)
        return false;
    // The zero wait polls for an end not yet noticed. It returns false for a process that ended
    // earlier too, hence the second test.
    return !process_->waitForFinished(0) && process_->state() == QProcess::Running;
}

void OfficeProcess::kill(bool endedCleanly) {
    if (process_) {
        if (!endedCleanly && !readyMarker_.isEmpty())
            QFile::remove(readyMarker_);
        // With a pid of 0 the group kill would hit the caller's own process group.
        if (pid_ > 0) {
            // The whole group: the office may have started helpers of its own.
            ::kill(-static_cast<pid_t>(pid_), SIGKILL);
            ::kill(static_cast<pid_t>(pid_), SIGKILL);
        }
        // Reaps the child before the lock goes, so the next user of the profile does not meet this
        // office still running on it.
        process_->waitForFinished(10000);
        process_.reset();
    }
    pid_ = 0;
    readyMarker_.clear();
    profileLock_.reset();
}

} // namespace office
