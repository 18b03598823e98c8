#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The files of the schema upgrade beside the database file, in a folder that other users of the
// server may be able to write: nothing there is followed through a symbolic link.
namespace data {

// The script's text, or none when the file is missing, is a symbolic link or is no regular file.
// A script that is there but cannot be read throws db::UsageError.
std::optional<QByteArray> readUpgradeScript(const QString& path);

bool isSymbolicLink(const QString& path);

// Appends to the upgrade log; a log (or a done folder) that is a symbolic link is never written.
class UpgradeLog {
public:
    explicit UpgradeLog(QString folder) : m_folder(std::move(folder)) {}
    QString path() const;
    // False when the text could not be written.
    bool append(const QString& text) const;

private:
    QString m_folder;
};

} // namespace data
