#include "common/statustext.h"

#include <utility>

namespace common {

namespace {

StatusTextTarget& currentTarget()
{
    static StatusTextTarget target;
    return target;
}

} // namespace

StatusTextTarget setStatusTextTarget(StatusTextTarget target)
{
    return std::exchange(currentTarget(), std::move(target));
}

} // namespace common

void SetStatusText(const QString& text)
{
    if (const auto& target = common::currentTarget())
        target(text);
}
