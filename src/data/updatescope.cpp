/*
 * Ties a write transaction of the data module to the lifetime of an object, with the module's
 * m_updateOpen flag marking it as open.
 */
#include "data/updatescope.h"

#include "data/dbdatamodule.h"
#include "platform/db/databaseerror.h"

namespace data {

UpdateScope::UpdateScope(TDBDataModule& module) : m_module(module)
{
    m_module.requireNoOpenUpdate();
    m_module.StartUpdate();
    // Set only once StartUpdate has succeeded: a constructor that throws gets no destructor call
    // to clear the flag.
    m_module.m_updateOpen = true;
}

UpdateScope::~UpdateScope()
{
    m_module.m_updateOpen = false;
    if (!m_done)
        m_module.rollbackUpdate();
}

void UpdateScope::commit()
{
    if (!m_module.UpdateTransaction.inTransaction())
        throw db::UsageError(QStringLiteral("Запис до бази даних уже скасовано: дані не збережено."));
    m_module.CommitUpdate();
    // Not reached when CommitUpdate throws, so the destructor then rolls back.
    m_done = true;
    m_module.m_updateOpen = false;
}

} // namespace data
