#pragma once

#include "platform/db/attachment.h"
#include "platform/os/clock.h"

#include <QDate>
#include <QList>
#include <QString>

namespace data {

struct SchemaUpgradeResult {
    int versionBefore = 0;
    QList<int> scriptsRun;
    int failedStatements = 0;
    QString logPath;
};

// Runs the numbered scripts "upd/N.sql" (N from 1 to 100) found beside the database file that are
// newer than the version recorded in DB_VER, on an attachment of its own. Each statement runs in
// its own transaction; a failing one is rolled back, skipped and written to "upd_ok/upgrade.log".
// Every script run is recorded in DB_VER and moved to "upd_ok", and so is every older script,
// unrun, so that none is ever run twice. Only one start upgrades at a time, a second one waits for
// it; a start that is killed leaves its progress, and the next one goes on after the last
// committed statement (data/upgradeprogress.h). Progress is shown as a status text. A script that
// is a symbolic link is not run. Errors outside the statements reach the caller.
SchemaUpgradeResult upgradeDatabase(const db::ConnectionParams& params, const QString& databasePath,
                                    QDate today = os::today());
// The same for a version read already (on the caller's attachment): an attachment of its own is
// made only when a script newer than it waits.
SchemaUpgradeResult upgradeDatabase(const db::ConnectionParams& params, const QString& databasePath,
                                    int recordedVersion, QDate today = os::today());

// Whether a script newer than the version waits in "upd" beside the database file.
bool upgradeScriptsNewerThan(const QString& databasePath, int version);

// Whether a numbered script waits in "upd" beside the database file. Without one an upgrade has
// nothing to run or move, so start-up does not attach for it.
bool upgradeScriptsWaiting(const QString& databasePath);

} // namespace data
