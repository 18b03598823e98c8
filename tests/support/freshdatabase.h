#pragma once

#include "platform/db/attachment.h"

namespace testing_support {

// Creates the database the parameters name, writes a row, detaches, attaches again and expects
// the row back, with the database in dialect 1, WIN1251 and the page size asked for.
void expectCreatedAndReopened(const db::ConnectionParams& params);

} // namespace testing_support
