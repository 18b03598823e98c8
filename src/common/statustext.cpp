/*
 * Passes status texts to one process-wide callback and counts the live LoadingStatus objects, so
 * that the text is cleared only when the last of them ends.
 */
#include "common/statustext.h"

#include <utility>

namespace common {

namespace {

StatusTextTarget& currentTarget()
{
    static StatusTextTarget target;
    return target;
}

int loadingDepth = 0;

} // namespace

StatusTextTarget setStatusTextTarget(StatusTextTarget target)
{
    return std::exchange(currentTarget(), std::move(target));
}

LoadingStatus::LoadingStatus() { ++loadingDepth; }

LoadingStatus::LoadingStatus(const QString& text)
    : LoadingStatus()
{
    // The delegated constructor has already finished, so if the target throws here the destructor
    // still runs and the count stays balanced.
    SetStatusText(text);
}

LoadingStatus::~LoadingStatus()
{
    if (--loadingDepth == 0)
        SetStatusText(QString());
}

} // namespace common

void SetStatusText(const QString& text)
{
    if (const auto& target = common::currentTarget())
        target(text);
}
