#pragma once

#include "common/scrambler.h"

#include <QString>
#include <stdexcept>

namespace common {

// The installation's own settings, beside the program: what every workstation of one installation must
// share and the user never edits.
inline const QString InstallSettingsFileName = QStringLiteral("install.ini");

struct InstallSettings {
    ScramblerKeys scramblerKeys;
    // The database account used while the settings file has none, scrambled as the settings file
    // holds a login and password.
    QString defaultLogin;
    QString defaultPassword;
};

// A missing file or value; the message is for the user.
class InstallSettingsError : public std::runtime_error {
public:
    explicit InstallSettingsError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

// Throws InstallSettingsError when the file is missing, a value is absent or malformed, or the keys do
// not read the default login (an install.ini of another installation): without them no stored login
// can be read, and a guessed value would only fail later and less clearly.
InstallSettings loadInstallSettings(const QString& fileName);

} // namespace common
