#pragma once

#include "common/statustext.h"
#include "platform/ui/messages.h"

#include <QStringList>

namespace testsupport {

// Everything start-up tells while it lives, in its order: each progress text and each message
// (answered OK), so that two ways of starting can be compared as the user sees them.
class StartUpLog {
public:
    StartUpLog()
        : m_previousTarget(common::setStatusTextTarget([this](const QString& text) { entries << QStringLiteral("status: ") + text; })),
          m_previousSink(ui::setMessageSink([this](const ui::Message& message) {
              entries << QStringLiteral("message: ") + message.text;
              return int(ui::mrOk);
          }))
    {
    }
    ~StartUpLog()
    {
        ui::setMessageSink(m_previousSink);
        common::setStatusTextTarget(m_previousTarget);
    }
    StartUpLog(const StartUpLog&) = delete;
    StartUpLog& operator=(const StartUpLog&) = delete;

    QStringList messages() const { return entries.filter(QStringLiteral("message: ")); }

    QStringList entries;

private:
    common::StatusTextTarget m_previousTarget;
    ui::MessageSink m_previousSink;
};

} // namespace testsupport
