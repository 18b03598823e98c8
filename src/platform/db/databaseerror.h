#pragma once

#include <QString>
#include <stdexcept>
#include <vector>

namespace db {

// Every failure the database reports: the server's own message text, its SQL code and the
// engine's error codes (the first one, and every one the status held). Other failures of the
// layer (bad parameters, text that cannot be stored) are UsageError, so callers can tell the two apart.
class DatabaseError : public std::runtime_error {
public:
    DatabaseError(const QString& message, int sqlCode, long gdsCode, std::vector<long> codes = {});

    QString message() const { return m_message; }
    int sqlCode() const { return m_sqlCode; }
    long gdsCode() const { return m_gdsCode; }
    bool hasCode(long code) const;

private:
    QString m_message;
    int m_sqlCode;
    long m_gdsCode;
    std::vector<long> m_codes;
};

class UsageError : public std::runtime_error {
public:
    explicit UsageError(const QString& message);
    QString message() const { return QString::fromUtf8(what()); }
};

// The text of any failure as the user is shown it: a database error's own message, the message of
// any other exception (its what() in UTF-8).
QString errorMessage(const std::exception& error);

} // namespace db
