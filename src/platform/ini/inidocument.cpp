/*
 * Holds a settings file as a list of classified lines, so that single values can be read and
 * changed while the rest of the file stays as it was. Parsing picks the encoding, splits the bytes
 * and marks each line as header, entry or other. Lookups find the first block of a section and
 * then the entry inside it, and edits replace, insert or erase whole lines. Edited text is encoded
 * at once, but a character that does not fit is only reported when the document is turned into
 * bytes.
 */
#include "platform/ini/inidocument.h"

#include "platform/ini/inierror.h"
#include "platform/text/cp1251.h"

namespace ini {

namespace {

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString stripQuotes(const QString& value)
{
    // The size check keeps a lone quote from matching itself. Only the outer pair goes: ""x""
    // gives "x" with its quotes.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')
        && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

void appendUnique(QStringList& names, const QString& name)
{
    if (!names.contains(name, Qt::CaseInsensitive))
        names.append(name);
}

} // namespace

IniDocument IniDocument::parse(QByteArrayView bytes)
{
    IniDocument doc;
    const FileEncoding encoding = detectEncoding(bytes);
    if (encoding == FileEncoding::Utf8WithBom)
        bytes = bytes.sliced(byteOrderMark().size());
    // A single CRLF anywhere keeps the default, so a file with mixed breaks is written with CRLF
    // throughout. An empty file gets CRLF too.
    if (!bytes.contains("\r\n") && bytes.contains('\n'))
        doc.m_lineBreak = "\n";
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        QByteArrayView line = bytes.sliced(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        // A file a text editor saved as UTF-8 goes back to Windows-1251 at its first write.
        const QString text = decodeText(line, encoding);
        // A Windows-1251 line carries its own bytes along, so writing it back does not depend on
        // encoding its text again.
        doc.m_lines.push_back(encoding == FileEncoding::Cp1251 ? classify(text, line.toByteArray()) : doc.makeLine(text));
        start = end + 1;
    }
    return doc;
}

QByteArray IniDocument::toBytes() const
{
    QByteArray out;
    for (const Line& line : m_lines) {
        // Thrown while the output is still in memory, so a caller that gets its bytes first has
        // not touched the file yet.
        if (!line.bytes)
            throw IniError(QStringLiteral("Файл налаштувань не записано: рядок \"%1\" не зберігається. %2")
                               .arg(line.text, text::describeUnencodable(line.text, line.unencodableAt)));
        out += *line.bytes;
        out += m_lineBreak;
    }
    return out;
}

IniDocument::Line IniDocument::classify(const QString& text, std::optional<QByteArray> bytes)
{
    Line line;
    line.bytes = std::move(bytes);
    line.text = text;
    const QString t = text.trimmed();
    if (t.startsWith(u'[')) {
        // The last bracket closes the name, so "[a]b]" is the section "a]b". A line with no
        // closing bracket stays Other and does not end the section above it.
        const qsizetype close = t.lastIndexOf(u']');
        if (close > 0) {
            line.kind = Kind::Header;
            line.name = t.mid(1, close - 1).trimmed();
        }
        return line;
    }
    if (t.startsWith(u';'))
        return line;
    const qsizetype equals = t.indexOf(u'=');
    // The first equals sign splits the line: "k = a=b" has the value "a=b". A line that begins
    // with one has no key and stays Other.
    if (equals > 0) {
        const QString key = t.left(equals).trimmed();
        if (!key.isEmpty()) {
            line.kind = Kind::Entry;
            line.name = key;
            line.value = t.mid(equals + 1).trimmed();
        }
    }
    return line;
}

IniDocument::Line IniDocument::makeLine(const QString& text) const
{
    qsizetype unencodableAt = 0;
    std::optional<QByteArray> bytes = text::encodeCp1251(text, &unencodableAt);
    Line line = classify(text, std::move(bytes));
    line.unencodableAt = unencodableAt;
    return line;
}

std::optional<IniDocument::Block> IniDocument::firstBlock(QStringView section) const
{
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].kind != Kind::Header || !sameName(m_lines[i].name, section))
            continue;
        std::size_t end = i + 1;
        while (end < m_lines.size() && m_lines[end].kind != Kind::Header)
            ++end;
        // The block runs from its header up to, but not including, end, which is the next header
        // or the number of lines.
        return Block{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> IniDocument::findEntry(const Block& block, QStringView key) const
{
    for (std::size_t i = block.header + 1; i < block.end; ++i) {
        if (m_lines[i].kind == Kind::Entry && sameName(m_lines[i].name, key))
            return i;
    }
    return std::nullopt;
}

std::optional<QString> IniDocument::value(QStringView section, QStringView key) const
{
    // No result means the key is absent; "key=" gives an empty text instead, and callers rely on
    // the difference.
    const auto block = firstBlock(section);
    if (!block)
        return std::nullopt;
    const auto entry = findEntry(*block, key);
    if (!entry)
        return std::nullopt;
    return stripQuotes(m_lines[*entry].value);
}

QStringList IniDocument::sectionNames() const
{
    QStringList names;
    for (const Line& line : m_lines) {
        if (line.kind == Kind::Header)
            appendUnique(names, line.name);
    }
    return names;
}

QStringList IniDocument::keyNames(QStringView section) const
{
    QStringList names;
    const auto block = firstBlock(section);
    if (!block)
        return names;
    for (std::size_t i = block->header + 1; i < block->end; ++i) {
        if (m_lines[i].kind == Kind::Entry)
            appendUnique(names, m_lines[i].name);
    }
    return names;
}

void IniDocument::setValue(QStringView section, QStringView key, QStringView storedValue)
{
    const auto block = firstBlock(section);
    if (!block) {
        // A blank line sets the new section apart, unless the file is empty or already ends with
        // one.
        if (!m_lines.empty() && !m_lines.back().text.trimmed().isEmpty())
            m_lines.push_back(makeLine(QString()));
        m_lines.push_back(makeLine(u'[' + section.toString() + u']'));
        m_lines.push_back(makeLine(key.toString() + u'=' + storedValue.toString()));
        return;
    }
    if (const auto entry = findEntry(*block, key)) {
        // The key keeps the spelling the file has, not the caller's. The line is built anew, so
        // blanks around the equals sign are lost.
        m_lines[*entry] = makeLine(m_lines[*entry].name + u'=' + storedValue.toString());
        return;
    }
    // The new entry goes right after the last one, ahead of blank lines and comments that close
    // the section: with the header at 0, an entry at 1 and a blank at 2, it lands at 2. A section
    // without entries gets it directly under the header.
    std::size_t at = block->header + 1;
    for (std::size_t i = block->header + 1; i < block->end; ++i) {
        if (m_lines[i].kind == Kind::Entry)
            at = i + 1;
    }
    m_lines.insert(m_lines.begin() + std::ptrdiff_t(at), makeLine(key.toString() + u'=' + storedValue.toString()));
}

void IniDocument::removeSection(QStringView section)
{
    // Erasing shifts the lines, so the block is looked up afresh each time. Every round removes at
    // least a header, which ends the loop.
    while (const auto block = firstBlock(section))
        m_lines.erase(m_lines.begin() + std::ptrdiff_t(block->header), m_lines.begin() + std::ptrdiff_t(block->end));
}

void IniDocument::removeKey(QStringView section, QStringView key)
{
    const auto block = firstBlock(section);
    if (!block)
        return;
    // Every entry of the key in the block goes, or a later duplicate would become the value. Going
    // backwards keeps the indexes still to be visited right, and testing before the decrement
    // stops at the first line after the header.
    for (std::size_t i = block->end; i-- > block->header + 1; ) {
        if (m_lines[i].kind == Kind::Entry && sameName(m_lines[i].name, key))
            m_lines.erase(m_lines.begin() + std::ptrdiff_t(i));
    }
}

} // namespace ini
