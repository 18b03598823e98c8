/*
 * Keeps one process-wide set of progress callbacks and drives it from an object's lifetime; each
 * call looks the target up afresh and skips a callback that is empty.
 */
#include "common/operationprogress.h"

#include <utility>

namespace common {

namespace {

ProgressTarget& target()
{
    static ProgressTarget current;
    return current;
}

} // namespace

ProgressTarget setProgressTarget(ProgressTarget next) { return std::exchange(target(), std::move(next)); }

OperationProgress::OperationProgress(int maximum, int start) : m_position(start)
{
    if (target().show)
        target().show(maximum, m_position);
}

OperationProgress::~OperationProgress()
{
    if (target().hide)
        target().hide();
}

void OperationProgress::step()
{
    // Counted even with no bar set, so a target set midway receives the true position.
    ++m_position;
    if (target().move)
        target().move(m_position);
}

} // namespace common
