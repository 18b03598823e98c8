#pragma once

#include <QStringList>

// The currencies a document may be kept in, hryvnia first.
extern const QStringList CurrencyCodes;
