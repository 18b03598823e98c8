/*
 * Reads upgrade scripts and appends to the upgrade log through POSIX calls, whose open flags can
 * refuse a symbolic link. The file type is checked on the descriptor already open, so the check
 * and the use concern the same file. Each descriptor has an owner that closes it on every way out,
 * exceptions included.
 */
#include "data/upgradefiles.h"

#include "platform/db/databaseerror.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace data {

namespace {

constexpr char LogName[] = "upgrade.log";

// Not copyable, because two owners would close the same descriptor number twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }

private:
    int m_fd;
};

bool writeAll(int fd, const QByteArray& bytes)
{
    // write() may take fewer bytes than asked: if 6 of 10 are taken, the next call gets the
    // remaining 4. A result of zero counts as failure, so the loop cannot spin.
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n <= 0)
            return false;
        written += n;
    }
    return true;
}

} // namespace

std::optional<QByteArray> readUpgradeScript(const QString& path)
{
    const auto unreadable = [&] { return db::UsageError(QStringLiteral("Не вдалося прочитати файл %1.").arg(path)); };
    const Descriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!file.valid()) {
        // With O_NOFOLLOW, a link as the last part of the path makes open() fail with ELOOP.
        if (errno == ELOOP || errno == ENOENT)
            return std::nullopt;
        throw unreadable();
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        throw unreadable();
    // Opening read-only succeeds for a folder too, so the type has to be checked here.
    if (!S_ISREG(info.st_mode))
        return std::nullopt;
    QByteArray text;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        if (n < 0)
            throw unreadable();
        if (n == 0)
            return text;
        text.append(buffer, n);
    }
}

bool isSymbolicLink(const QString& path)
{
    struct stat info {};
    // lstat() describes the link itself, where stat() would describe its target. A path that
    // cannot be examined gives false.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

QString UpgradeLog::path() const { return QDir(m_folder).filePath(QString::fromLatin1(LogName)); }

bool UpgradeLog::append(const QString& text) const
{
    const Descriptor folder(
        ::open(QFile::encodeName(m_folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.valid())
        return false;
    // Opened relative to the folder descriptor, so a folder renamed or replaced since the first
    // open does not change where the log is written.
    const Descriptor log(
        ::openat(folder.get(), LogName, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644));
    struct stat info {};
    if (!log.valid() || ::fstat(log.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    return writeAll(log.get(), text.toUtf8());
}

} // namespace data
