/*
 * Converts the kinds, alignments and frame sides of a layout to the words used in text and back,
 * and looks up bands and image paths. Both directions of a conversion read one constant table, so
 * a word that is written is also one that can be read. The readers return nullopt for an unknown
 * word and leave it to the caller to report it. The band lookups return pointers into the layout's
 * own vector, which hold only while that vector is unchanged.
 */
#include "platform/report/layout.h"

#include <QDir>
#include <array>
#include <cstring>

namespace report {

namespace {

template <typename Kind>
struct KindName {
    Kind kind;
    const char* name;
};

template <typename Kind, size_t N>
QString nameOf(const std::array<KindName<Kind>, N>& names, Kind kind)
{
    for (const KindName<Kind>& k : names)
        if (k.kind == kind)
            return QString::fromLatin1(k.name);
    return {};
}

template <typename Kind, size_t N>
std::optional<Kind> kindOf(const std::array<KindName<Kind>, N>& names, const QString& name)
{
    for (const KindName<Kind>& k : names)
        if (name == QLatin1String(k.name))
            return k.kind;
    return std::nullopt;
}

// The count must match the rows: spare entries would have a null name. Reading is case-sensitive,
// so "pageheader" is no band kind.
constexpr std::array<KindName<BandKind>, 9> kKindNames{{
    {BandKind::ReportTitle, "reportTitle"},
    {BandKind::PageHeader, "pageHeader"},
    {BandKind::ColumnHeader, "columnHeader"},
    {BandKind::MasterData, "masterData"},
    {BandKind::GroupHeader, "groupHeader"},
    {BandKind::GroupFooter, "groupFooter"},
    {BandKind::Child, "child"},
    {BandKind::Summary, "summary"},
    {BandKind::PageFooter, "pageFooter"},
}};

constexpr std::array<KindName<ObjectKind>, 4> kObjectNames{{
    {ObjectKind::Text, "text"},
    {ObjectKind::Line, "line"},
    {ObjectKind::Rectangle, "rect"},
    {ObjectKind::Picture, "picture"},
}};

struct AlignName {
    Qt::Alignment flag;
    const char* name;
};

const AlignName kAlignNames[] = {
    {Qt::AlignLeft, "left"},   {Qt::AlignRight, "right"},   {Qt::AlignHCenter, "center"},
    {Qt::AlignJustify, "justify"}, {Qt::AlignTop, "top"}, {Qt::AlignBottom, "bottom"},
    {Qt::AlignVCenter, "middle"},
};

// The position of a letter is its bit number: 'r' is at index 2 and FrameRight is 1 << 2 = 4.
// Reordering the letters would change the meaning of stored frames.
const char* const kSideNames = "ltrb"; // FrameLeft, FrameTop, FrameRight, FrameBottom

} // namespace

// Names match regardless of case and the first match wins; null when no band has the name.
const Band* Layout::findBand(const QString& name) const
{
    for (const Band& band : bands)
        if (band.name.compare(name, Qt::CaseInsensitive) == 0)
            return &band;
    return nullptr;
}

const Band* Layout::firstBand(BandKind kind) const
{
    for (const Band& band : bands)
        if (band.kind == kind)
            return &band;
    return nullptr;
}

std::vector<const Band*> Layout::bandsOf(BandKind kind) const
{
    std::vector<const Band*> result;
    for (const Band& band : bands)
        if (band.kind == kind)
            result.push_back(&band);
    return result;
}

QString bandKindName(BandKind kind)
{
    return nameOf(kKindNames, kind);
}

std::optional<BandKind> bandKindFromName(const QString& name)
{
    return kindOf(kKindNames, name);
}

QString objectKindName(ObjectKind kind)
{
    return nameOf(kObjectNames, kind);
}

std::optional<ObjectKind> objectKindFromName(const QString& name)
{
    return kindOf(kObjectNames, name);
}

QString alignmentText(Qt::Alignment alignment)
{
    QStringList names;
    for (const AlignName& a : kAlignNames)
        if (alignment & a.flag)
            names << QString::fromLatin1(a.name);
    return names.join(QLatin1Char(' '));
}

// Flags add up word by word, so "right middle" gives AlignRight | AlignVCenter in either order.
// One unknown word rejects the whole text, while an empty text gives no flags.
std::optional<Qt::Alignment> alignmentFromText(const QString& text)
{
    Qt::Alignment alignment;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool known = false;
        for (const AlignName& a : kAlignNames)
            if (word == QLatin1String(a.name)) {
                alignment |= a.flag;
                known = true;
            }
        if (!known)
            return std::nullopt;
    }
    return alignment;
}

QString frameText(int frame)
{
    QString text;
    for (int i = 0; i < 4; ++i)
        if (frame & (1 << i))
            text += QLatin1Char(kSideNames[i]);
    return text;
}

std::optional<int> frameFromText(const QString& text)
{
    int frame = 0;
    for (QChar side : text) {
        const char* at = std::strchr(kSideNames, side.toLatin1());
        // A character outside Latin-1 becomes 0, and strchr finds 0 at the string's terminator.
        // Testing *at rejects that match, which would otherwise set bit 4.
        if (!at || !*at)
            return std::nullopt;
        frame |= 1 << (at - kSideNames);
    }
    return frame;
}

// An empty path stays empty; joined to the folder it would name the folder itself.
QString imageFilePath(const Layout& layout, const ReportObject& object)
{
    if (object.imagePath.isEmpty() || QDir::isAbsolutePath(object.imagePath))
        return object.imagePath;
    return QDir(layout.folder).filePath(object.imagePath);
}

} // namespace report
