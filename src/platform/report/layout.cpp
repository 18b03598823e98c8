#include "platform/report/layout.h"

#include <array>

namespace report {

namespace {

struct KindName {
    BandKind kind;
    const char* name;
};

constexpr std::array<KindName, 9> kKindNames{{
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

} // namespace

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
    for (const KindName& k : kKindNames)
        if (k.kind == kind)
            return QString::fromLatin1(k.name);
    return {};
}

std::optional<BandKind> bandKindFromName(const QString& name)
{
    for (const KindName& k : kKindNames)
        if (name == QLatin1String(k.name))
            return k.kind;
    return std::nullopt;
}

} // namespace report
