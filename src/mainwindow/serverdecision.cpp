/*
 * Chooses the connection string and the local or client role from facts gathered beforehand,
 * without touching disk or network itself.
 */
#include "mainwindow/serverdecision.h"

namespace mainwindow {

ServerDecision decideServer(const ServerFacts& facts)
{
    ServerDecision decision;
    // Server "A" with path "/d/b.fdb" gives "A:/d/b.fdb"; both flags stay false.
    if (facts.serverName != facts.computerName) {
        decision.connection = facts.serverName + u':' + facts.databasePath;
        return decision;
    }
    decision.isLocalServer = facts.databaseFileExists;
    decision.clientInstallation = !facts.databaseFileExists;
    decision.connection = decision.isLocalServer && facts.serverRunning
                              ? QStringLiteral("localhost:") + facts.localDatabasePath
                              : facts.localDatabasePath;
    return decision;
}

} // namespace mainwindow
