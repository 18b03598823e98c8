#include "platform/db/databaseerror.h"

namespace db {

DatabaseError::DatabaseError(const QString& message, int sqlCode, long gdsCode)
    : std::runtime_error(message.toStdString()), m_message(message), m_sqlCode(sqlCode), m_gdsCode(gdsCode)
{
}

UsageError::UsageError(const QString& message) : std::runtime_error(message.toStdString()) {}

} // namespace db
