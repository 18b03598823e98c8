#pragma once

#include "platform/ini/inidocument.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>

namespace ini {

// The settings file with the semantics of the Windows profile functions.
// Reading a missing file, section or key gives the default. Every write goes to disk at once
// (a new file beside it, then renamed over it; in place where the folder takes no new file)
// and keeps the rest of the file as it was, in Windows-1251.
// The file is read again whenever it changed on disk, so several objects may share it.
// Writes that could not be read back or stored are refused with IniError: a line break in a
// value, a character Windows-1251 lacks, a name that would read as something else.
class IniFile {
public:
    explicit IniFile(QString fileName);
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    const QString& fileName() const { return m_fileName; }

    // The value with the blanks around it and one pair of matching quotes removed; an empty
    // value is returned as empty, not as the default.
    QString readString(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    // Values with blanks at either end, or that are wrapped in quotes themselves, are stored in
    // double quotes so that they read back unchanged.
    void writeString(const QString& section, const QString& key, const QString& value);

    // Decimal, "$hex" or "0xhex"; anything else gives the default.
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    void writeInteger(const QString& section, const QString& key, int value);

    // An integer other than 0 is true; a value that is not an integer gives the default.
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;
    void writeBool(const QString& section, const QString& key, bool value);

    // Either decimal separator is read; the locale's is written.
    double readFloat(const QString& section, const QString& key, double defaultValue) const;
    void writeFloat(const QString& section, const QString& key, double value);

    // The locale's short date text; a value that is not a date gives the default.
    QDate readDate(const QString& section, const QString& key, QDate defaultValue) const;
    void writeDate(const QString& section, const QString& key, QDate value);
    QDateTime readDateTime(const QString& section, const QString& key, const QDateTime& defaultValue) const;
    void writeDateTime(const QString& section, const QString& key, const QDateTime& value);

    // As the toolkit has it: a section exists when it holds at least one key.
    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    // The keys of a section, and the sections of the file, in file order.
    QStringList readSection(const QString& section) const;
    QStringList readSections() const;

    void eraseSection(const QString& section);
    void deleteKey(const QString& section, const QString& key);

private:
    struct DiskState;

    const IniDocument& document() const;
    IniDocument editableDocument();
    void save(IniDocument document);

    QString m_fileName;
    mutable IniDocument m_document;
    mutable std::unique_ptr<DiskState> m_loadedState;
};

} // namespace ini
