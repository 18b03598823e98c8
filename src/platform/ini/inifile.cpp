/*
 * Reads and writes typed settings in a file that other programs may change at any time. Each read
 * goes through a cached document, which is parsed again when the file's state on disk differs from
 * the one noted at loading. A write checks the names and the value, edits a copy of the document
 * and saves the whole file, and only then does the copy replace the cache. The typed readers and
 * writers convert to and from text on top of readString and writeString, so the same checks and
 * quoting hold for them all.
 */
#include "platform/ini/inifile.h"

#include "platform/ini/inierror.h"
#include "platform/text/cp1251.h"
#include "platform/text/formatdatetime.h"
#include "platform/text/formatfloat.h"
#include "platform/text/parsetext.h"

#include <QFile>
#include <QSaveFile>

#include <sys/stat.h>

namespace ini {

// What tells that the file changed: a rename gives a new inode, an edit in place a new time or size.
struct IniFile::DiskState {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    static DiskState of(const QString& fileName)
    {
        DiskState s;
        struct stat st{};
        // A missing file leaves every field at its default, so two looks at a missing file compare
        // equal and the empty document stays cached.
        if (::stat(QFile::encodeName(fileName).constData(), &st) != 0)
            return s;
        s.exists = true;
        s.device = st.st_dev;
        s.inode = st.st_ino;
        s.size = st.st_size;
        s.modified = st.st_mtim;
        // The change time moves even when a tool sets the modification time back, which catches an
        // edit that keeps the size.
        s.changed = st.st_ctim;
        return s;
    }

    bool operator==(const DiskState& o) const
    {
        return exists == o.exists && device == o.device && inode == o.inode && size == o.size
               && modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec
               && changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }
};

namespace {

QString quoted(const QString& name)
{
    return u'\'' + name + u'\'';
}

bool hasLineBreak(const QString& text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}

void requireStorable(const QString& text, const QString& what)
{
    qsizetype bad = 0;
    // The encoded bytes are thrown away; encoding early lets the message name the setting, where
    // toBytes could only quote the line.
    if (!text::encodeCp1251(text, &bad))
        throw IniError(QStringLiteral("%1 не збережено. %2").arg(what, text::describeUnencodable(text, bad)));
}

QString checkedSection(const QString& section)
{
    const QString name = section.trimmed();
    // A line break would split the header into two lines. A closing bracket is allowed, since the
    // parser takes the last one as the end of the name.
    if (name.isEmpty() || hasLineBreak(name))
        throw IniError(QStringLiteral("Неприпустима назва розділу налаштувань: %1.").arg(quoted(section)));
    requireStorable(name, QStringLiteral("Розділ налаштувань %1").arg(quoted(name)));
    return name;
}

QString checkedKey(const QString& key)
{
    const QString name = key.trimmed();
    // Each of these would be read back as something else: "a=b" set to 1 gives the line "a=b=1",
    // whose key is "a"; a leading bracket makes a header and a leading semicolon a comment.
    if (name.isEmpty() || hasLineBreak(name) || name.contains(u'=') || name.startsWith(u'[')
        || name.startsWith(u';'))
        throw IniError(QStringLiteral("Неприпустима назва параметра налаштувань: %1.").arg(quoted(key)));
    requireStorable(name, QStringLiteral("Параметр налаштувань %1").arg(quoted(name)));
    return name;
}

// Windows trims blanks and one pair of quotes on reading; such values go in quotes.
QString storedForm(const QString& value)
{
    if (value.isEmpty())
        return value;
    const QChar first = value.front();
    const QChar last = value.back();
    // Text that already has quotes gets a second pair, as reading removes one. The size check
    // matches stripQuotes, so a lone quote is stored bare and read back unchanged.
    const bool wrapped = value.size() >= 2 && (first == u'"' || first == u'\'') && last == first;
    if (first.isSpace() || last.isSpace() || wrapped)
        return u'"' + value + u'"';
    return value;
}

} // namespace

IniFile::IniFile(QString fileName)
    : m_fileName(std::move(fileName))
{
}

// Defined here because destroying the held DiskState needs its full definition, which only this
// file has.
IniFile::~IniFile() = default;

const IniDocument& IniFile::document() const
{
    // Taken before the file is read: if it changes during the read, the noted state is the older
    // one and the next call loads again. Taken afterwards, the change could go unnoticed.
    const DiskState now = DiskState::of(m_fileName);
    if (m_loadedState && *m_loadedState == now)
        return m_document;
    QByteArray bytes;
    QFile file(m_fileName);
    if (now.exists && file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    m_document = IniDocument::parse(bytes);
    m_loadedState = std::make_unique<DiskState>(now);
    // The reference is to the cache, so its contents may be replaced by the next call that finds
    // the file changed.
    return m_document;
}

IniDocument IniFile::editableDocument()
{
    // Returned by value, so an edit that cannot be saved leaves the cached document as it was.
    return document();
}

void IniFile::save(IniDocument changed)
{
    // Comes before the file is opened, so a text that cannot be encoded throws while the old file
    // is still whole.
    const QByteArray bytes = changed.toBytes();
    QSaveFile file(m_fileName);
    // A program folder the user may not create files in, holding a settings file they may
    // write: the file is written in place rather than not at all.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        // After a failed write in place the file may hold part of the new text, so the next read
        // must load it again.
        m_loadedState.reset();
        throw IniError(QStringLiteral("Не вдалося записати файл налаштувань %1: %2")
                           .arg(quoted(m_fileName), file.errorString()));
    }
    m_document = std::move(changed);
    // Looked up again because the commit normally puts a new file in place of the old one; with
    // the earlier state kept, our own write would pass for someone else's.
    m_loadedState = std::make_unique<DiskState>(DiskState::of(m_fileName));
}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const
{
    // The default is for an absent key only; a key stored with nothing after the equals sign gives
    // an empty text.
    return document().value(section.trimmed(), key.trimmed()).value_or(defaultValue);
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    const QString s = checkedSection(section);
    const QString k = checkedKey(key);
    if (hasLineBreak(value))
        throw IniError(QStringLiteral("Значення параметра %1 розділу %2 не може містити перенесення рядка.")
                           .arg(quoted(k), quoted(s)));
    requireStorable(value, QStringLiteral("Параметр %1 розділу %2").arg(quoted(k), quoted(s)));
    // Started from the file's present state, so changes others made since the last read are kept.
    // The comparison below is made without the stored quotes, and an absent key differs from an
    // empty value, so writing an empty text still creates the key.
    IniDocument changed = editableDocument();
    // A value the file holds already is not written again: each write goes to the disk.
    if (changed.value(s, k) == value)
        return;
    changed.setValue(s, k, storedForm(value));
    save(std::move(changed));
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const
{
    // Text that does not convert to an integer gives the default rather than an error.
    return text::tryStrToInt(readString(section, key)).value_or(defaultValue);
}

void IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    writeString(section, key, QString::number(value));
}

bool IniFile::readBool(const QString& section, const QString& key, bool defaultValue) const
{
    // Any number other than 0 counts as true, not just the 1 that writeBool stores.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

double IniFile::readFloat(const QString& section, const QString& key, double defaultValue) const
{
    const QString value = readString(section, key);
    if (value.isEmpty())
        return defaultValue;
    // The current locale's separator is tried first, then the point and the comma, so a number
    // written under other regional settings can still be read.
    for (const QChar separator : {text::Locale::current().decimalSeparator, QChar(u'.'), QChar(u',')}) {
        if (const auto number = text::tryStrToFloat(value, separator))
            return *number;
    }
    return defaultValue;
}

void IniFile::writeFloat(const QString& section, const QString& key, double value)
{
    writeString(section, key, text::floatToStr(value));
}

QDate IniFile::readDate(const QString& section, const QString& key, QDate defaultValue) const
{
    return text::tryStrToDate(readString(section, key)).value_or(defaultValue);
}

void IniFile::writeDate(const QString& section, const QString& key, QDate value)
{
    writeString(section, key, text::dateToStr(value));
}

QDateTime IniFile::readDateTime(const QString& section, const QString& key, const QDateTime& defaultValue) const
{
    return text::tryStrToDateTime(readString(section, key)).value_or(defaultValue);
}

void IniFile::writeDateTime(const QString& section, const QString& key, const QDateTime& value)
{
    writeString(section, key, text::dateTimeToStr(value));
}

bool IniFile::sectionExists(const QString& section) const
{
    // A header with no entries under it counts as absent here, though readSections lists it.
    return !readSection(section).isEmpty();
}

bool IniFile::valueExists(const QString& section, const QString& key) const
{
    return document().value(section.trimmed(), key.trimmed()).has_value();
}

QStringList IniFile::readSection(const QString& section) const
{
    return document().keyNames(section.trimmed());
}

QStringList IniFile::readSections() const
{
    return document().sectionNames();
}

void IniFile::eraseSection(const QString& section)
{
    const QString s = section.trimmed();
    // Asks for the header itself rather than sectionExists, so a section without entries can be
    // erased too. Returning early spares the file a pointless rewrite.
    if (!document().sectionNames().contains(s, Qt::CaseInsensitive))
        return;
    IniDocument changed = editableDocument();
    changed.removeSection(s);
    save(std::move(changed));
}

void IniFile::deleteKey(const QString& section, const QString& key)
{
    const QString s = section.trimmed();
    const QString k = key.trimmed();
    // With no such key there is nothing to save, and a missing file is not created.
    if (!valueExists(s, k))
        return;
    IniDocument changed = editableDocument();
    changed.removeKey(s, k);
    save(std::move(changed));
}

} // namespace ini
