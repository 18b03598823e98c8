#pragma once

#include "platform/dataset/dataset.h"

#include <exception>

namespace dataset {

// AfterScroll is held back for the scope's life and, when asked, run once at its end: a reopen
// and locate then looks like one move to whoever follows the dataset.
class ScopedAfterScrollSuspension {
public:
    enum class AtEnd { FireOnce, Silent };

    explicit ScopedAfterScrollSuspension(DataSet& dataSet, AtEnd atEnd = AtEnd::FireOnce)
        : m_dataSet(dataSet), m_atEnd(atEnd), m_exceptions(std::uncaught_exceptions())
    {
        m_dataSet.suspendAfterScroll();
    }
    // Left by an exception, the handler is put back without running; an exception of the handler
    // itself reaches the caller.
    ~ScopedAfterScrollSuspension() noexcept(false)
    {
        const bool unwinding = std::uncaught_exceptions() > m_exceptions;
        m_dataSet.resumeAfterScroll(m_atEnd == AtEnd::FireOnce && !unwinding);
    }
    ScopedAfterScrollSuspension(const ScopedAfterScrollSuspension&) = delete;
    ScopedAfterScrollSuspension& operator=(const ScopedAfterScrollSuspension&) = delete;

private:
    DataSet& m_dataSet;
    AtEnd m_atEnd;
    int m_exceptions;
};

// Views are not told of the moves of a walk over the records; they hear once at the end.
class ScopedControlsDisabled {
public:
    explicit ScopedControlsDisabled(DataSet& dataSet) : m_dataSet(dataSet) { m_dataSet.disableControls(); }
    ~ScopedControlsDisabled() { m_dataSet.enableControls(); }
    ScopedControlsDisabled(const ScopedControlsDisabled&) = delete;
    ScopedControlsDisabled& operator=(const ScopedControlsDisabled&) = delete;

private:
    DataSet& m_dataSet;
};

} // namespace dataset
