#pragma once

#include "common/statustext.h"

#include <QStringList>

namespace testsupport {

// Keeps every progress text shown while it lives, in place of the splash and the status bar.
class StatusTextRecorder {
public:
    StatusTextRecorder()
        : m_previous(common::setStatusTextTarget([this](const QString& text) { texts << text; }))
    {
    }
    ~StatusTextRecorder() { common::setStatusTextTarget(m_previous); }
    StatusTextRecorder(const StatusTextRecorder&) = delete;
    StatusTextRecorder& operator=(const StatusTextRecorder&) = delete;

    QStringList texts;

private:
    common::StatusTextTarget m_previous;
};

} // namespace testsupport
