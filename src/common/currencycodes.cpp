/*
 * Defines the shared currency list, built during static initialization, so another source file's
 * static initializer must not rely on it.
 */
#include "common/currencycodes.h"

const QStringList CurrencyCodes = {QStringLiteral("UAH"), QStringLiteral("USD"), QStringLiteral("EUR"),
                                   QStringLiteral("RUR")};
