/*
 * Builds the layer's exceptions, whose what() holds the message in UTF-8, and turns a caught
 * exception back into text.
 */
#include "platform/db/databaseerror.h"

#include <algorithm>

namespace db {

DatabaseError::DatabaseError(const QString& message, int sqlCode, long gdsCode, std::vector<long> codes)
    : std::runtime_error(message.toStdString()), m_message(message), m_sqlCode(sqlCode), m_gdsCode(gdsCode),
      m_codes(std::move(codes))
{
}

bool DatabaseError::hasCode(long code) const
{
    // The first code is compared by itself because the list may be empty, as its constructor
    // argument defaults to.
    return code == m_gdsCode || std::find(m_codes.begin(), m_codes.end(), code) != m_codes.end();
}

UsageError::UsageError(const QString& message) : std::runtime_error(message.toStdString()) {}

QString errorMessage(const std::exception& error)
{
    if (const auto* dbError = dynamic_cast<const DatabaseError*>(&error))
        return dbError->message();
    return QString::fromUtf8(error.what());
}

} // namespace db
