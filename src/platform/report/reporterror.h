#pragma once

#include <stdexcept>
#include <QString>

namespace report {

// Everything the report layer refuses: a layout file that cannot be read, an expression that
// cannot be parsed or evaluated, a PDF that cannot be written. The text is shown to the user.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

} // namespace report
