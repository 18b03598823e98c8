#pragma once

#include <QString>
#include <stdexcept>

namespace ini {

// A settings write that was refused or failed; the message is for the user.
class IniError : public std::runtime_error {
public:
    explicit IniError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

} // namespace ini
