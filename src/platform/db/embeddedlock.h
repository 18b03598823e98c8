#pragma once

#include <QString>

// Where the embedded engine keeps its lock files. Every engine that opens a database file must
// use the same lock folder, or two of them could write the file at once; and a folder another
// user can write lets that user tamper with the locks. So the folder is decided by one rule, here,
// for the program, its tools and the tools scripts (which ask `kvx_createdb --lock-folder`):
//  - FIREBIRD_LOCK, when it is set and names a folder that passes the test below;
//  - else "firebird-UID" in $XDG_RUNTIME_DIR when that is a folder of the user's own, or in /tmp;
//  - a folder passes when it is a real folder (no link) of the user's own that nobody else can
//    write; a missing one is created 0700. One that fails is refused and the next name is tried,
//    "firebird-UID-1" to "firebird-UID-9", so every process of the user comes to the same one.
namespace db {

struct LockFolderSetting {
    QString requested;     // FIREBIRD_LOCK
    QString runtimeFolder; // XDG_RUNTIME_DIR
};

// The lock folder by the rule, created when missing; UsageError when no folder passes.
QString embeddedLockFolder(const LockFolderSetting& setting);
// The same from this process's environment.
QString embeddedLockFolder();

} // namespace db
