#pragma once

#include "platform/ini/fileencoding.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace ini {

// The lines of a settings file as Windows profile functions see them: "[section]" headers,
// "key=value" entries with blanks around key and value ignored, everything else (comments,
// blank and unknown lines, entries before the first header) kept as it stands. Sections and keys
// compare without case; the first section of a name and its first entry of a key count.
// Lines that are not changed are written back byte for byte; a file read as UTF-8 is written
// in Windows-1251, and one with a character Windows-1251 lacks is refused (IniError).
class IniDocument {
public:
    static IniDocument parse(QByteArrayView bytes);
    QByteArray toBytes() const;

    // The stored text of the value, one pair of matching quotes around it removed.
    std::optional<QString> value(QStringView section, QStringView key) const;
    // Section names and the keys of a section in file order, each once, as first spelt.
    QStringList sectionNames() const;
    QStringList keyNames(QStringView section) const;

    // Replaces the entry, or adds it at the end of its section, or adds the section at the end.
    // `storedValue` is written as given; the names are expected trimmed.
    void setValue(QStringView section, QStringView key, QStringView storedValue);
    // Every section of the name.
    void removeSection(QStringView section);
    void removeKey(QStringView section, QStringView key);

private:
    enum class Kind { Header, Entry, Other };
    struct Line {
        Kind kind = Kind::Other;
        QString name;  // section name or key, trimmed
        QString value; // an entry's value, trimmed
        QString text;
        std::optional<QByteArray> bytes; // none: Windows-1251 lacks the character at unencodableAt
        qsizetype unencodableAt = 0;
    };
    struct Block {
        std::size_t header;
        std::size_t end;
    };

    static Line classify(const QString& text, std::optional<QByteArray> bytes);
    Line makeLine(const QString& text) const;
    std::optional<Block> firstBlock(QStringView section) const;
    std::optional<std::size_t> findEntry(const Block& block, QStringView key) const;

    std::vector<Line> m_lines;
    QByteArray m_lineBreak = "\r\n";
};

} // namespace ini
