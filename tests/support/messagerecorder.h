#pragma once

#include "platform/ui/messages.h"

#include <QList>
#include <QQueue>
#include <QStringList>
#include <optional>

namespace testsupport {

// Stands in for the user in front of the message dialogs while it lives: keeps every message and
// answers each from the queue. A message with no queued answer fails the test (unless allowed)
// and gets its default button; an answer that is no button of its message fails the test too.
// On destruction it gives the dialogs back and fails the test for answers left unused.
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    // Queues the answer (a ui::ModalResult) to the next message; ui::mrCancel cancels an input
    // box, ui::mrOk takes its text as it stands.
    MessageRecorder& answer(int result);
    // Queues the text typed into the next message, which must be an input box, and OK.
    MessageRecorder& answerInput(const QString& text);
    // Lets messages without a queued answer pass, answered by their default button.
    MessageRecorder& allowUnanswered(bool allow = true);

    const QList<ui::Message>& messages() const { return m_messages; }
    QStringList texts() const;
    // The last message; an empty one (and a failure) when there was none.
    ui::Message last() const;
    void clear() { m_messages.clear(); }

private:
    int respond(const ui::Message& message);

    struct Answer {
        int result;
        std::optional<QString> input;
    };

    QList<ui::Message> m_messages;
    QQueue<Answer> m_answers;
    bool m_allowUnanswered = false;
    ui::MessageSink m_previous;
};

} // namespace testsupport
