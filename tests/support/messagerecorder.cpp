/*
 * Answers and records the program's messages while a test runs. The constructor installs respond()
 * as the message sink and the destructor puts the former sink back; in between, each message takes
 * the next answer queued by answer() or answerInput(). An unexpected message, an answer that does
 * not fit and an answer left over each become a test failure.
 */
#include "messagerecorder.h"

#include <gtest/gtest.h>

namespace testsupport {

namespace {

std::string describe(const ui::Message& message)
{
    return ("\"" + message.caption + "\": \"" + message.text + "\"").toStdString();
}

bool hasButtonFor(const ui::Message& message, int result)
{
    // Tries one flag at a time up to and including mbIgnore; a button with a higher flag would not
    // be found.
    for (unsigned bit = 1; bit <= ui::mbIgnore; bit <<= 1) {
        const auto button = ui::MsgDlgButton(bit);
        if (message.buttons.testFlag(button) && ui::resultOf(button) == result)
            return true;
    }
    return false;
}

} // namespace

MessageRecorder::MessageRecorder()
{
    // The sink captures this object and the former sink is kept, so nested recorders must be
    // destroyed in reverse order.
    m_previous = ui::setMessageSink([this](const ui::Message& m) { return respond(m); });
}

MessageRecorder::~MessageRecorder()
{
    ui::setMessageSink(std::move(m_previous));
    if (!m_answers.isEmpty())
        ADD_FAILURE() << m_answers.size() << " queued message answer(s) were not used";
}

MessageRecorder& MessageRecorder::answer(int result)
{
    m_answers.enqueue({result, std::nullopt});
    return *this;
}

MessageRecorder& MessageRecorder::answerInput(const QString& text)
{
    // Typed text always comes with mrOk, so the box it meets must have a button with that result.
    m_answers.enqueue({ui::mrOk, text});
    return *this;
}

MessageRecorder& MessageRecorder::allowUnanswered(bool allow)
{
    m_allowUnanswered = allow;
    return *this;
}

QStringList MessageRecorder::texts() const
{
    QStringList result;
    for (const ui::Message& m : m_messages)
        result << m.text;
    return result;
}

ui::Message MessageRecorder::last() const
{
    // Asking for a message when none was shown fails the test and returns an empty one, as the
    // list has no last element to read.
    if (m_messages.isEmpty()) {
        ADD_FAILURE() << "no message was shown";
        return {};
    }
    return m_messages.last();
}

int MessageRecorder::respond(const ui::Message& message)
{
    // The stored copy shares the input string with the program's message. It gets a string of its
    // own next, or the typed answer written below would change the record too.
    m_messages.append(message);
    // The record keeps the input box's text as the program offered it.
    if (message.input)
        m_messages.last().input = std::make_shared<QString>(*message.input);
    if (m_answers.isEmpty()) {
        if (!m_allowUnanswered)
            ADD_FAILURE() << "unexpected message " << describe(message);
        // Without a queued answer the default button is pressed, so the program can go on even
        // after the failure is noted.
        return ui::resultOf(message.defaultButton);
    }
    const Answer answer = m_answers.dequeue();
    // A mismatch is only reported; the queued result is still returned.
    if (!hasButtonFor(message, answer.result))
        ADD_FAILURE() << "answer " << answer.result << " is no button of message " << describe(message);
    if (answer.input && !message.input)
        ADD_FAILURE() << "text typed for message " << describe(message) << ", which is no input box";
    if (answer.input && message.input)
        *message.input = *answer.input;
    return answer.result;
}

} // namespace testsupport
