#pragma once

#include "platform/db/value.h"

#include <QString>
#include <QStringList>
#include <functional>

class TDBDataModule;

namespace db {
class Statement;
}

namespace forms {

class Host;

// One record of a dialog or editor as its save writes it. The table's columns bear its prefix:
// the key <prefix>KEY_ID, the change time <prefix>CHNG_DDATE (set by the table's triggers) and
// the author <prefix>USERNAME. Column names are the program's own, never text a user typed.
struct RecordSave {
    QString table;
    QString prefix;
    // Written by the insert and the update, each from the parameter of the same name.
    QStringList columns;
    // Written by the insert only (the own firm of a document, which an edit never moves).
    QStringList insertOnlyColumns;

    bool isNew = true;
    // The stored row: its key and its change time as the window loaded it (NULL when it was NULL).
    int key = 0;
    db::Value loadedChangeTime;
    // Without the check the update writes whatever another user saved meanwhile (the books the
    // system saves so: banks, templates).
    bool checkChangeTime = true;
    // The table keeps no <prefix>CHNG_DDATE (the goods lines of the application templates): nothing
    // to check or give back, and an update that finds no row met a row deleted meanwhile.
    bool hasChangeTime = true;

    // Binds the values of `columns` and `insertOnlyColumns` (the column map's bind, or code).
    std::function<void(db::Statement&)> bind;
    // Further statements of the same save (lines, an account passed on), run in its transaction
    // on the data module's write query or statements of their own, with the record's key.
    std::function<void(int key)> writeRest;
    // Read in the save's transaction before it writes (a uniqueness read), told whether the row is
    // being inserted: a text refuses the save, shown as a warning once the transaction is rolled back.
    std::function<QString(bool inserting)> refusal;
    // For a row deleted meanwhile, asked (Yes/No) instead of the changed-row question; Yes inserts it.
    QString deletedQuestion;
};

struct SaveResult {
    enum Outcome {
        Saved,     // committed: `key` is the row's (a new row's from its insert), `changeTime` its own
        NotSaved,  // a write failed: rolled back and reported to the user
        Cancelled, // the user chose not to overwrite another user's change: nothing written
        Refused    // the record's refusal was shown: nothing written
    };
    Outcome outcome = NotSaved;
    int key = 0;
    db::Value changeTime;

    bool saved() const { return outcome == Saved; }
};

// The save every dialog and editor uses. The whole record is one write transaction of the data
// module's write path: a new row is inserted and its key comes back from the insert; a stored one
// is updated only while its change time is still the loaded one, checked by the update itself,
// so two saves at the same moment cannot both pass. When another user changed the row meanwhile,
// their name and time are read in that transaction, it is rolled back, and with no transaction
// open the user is asked whether to save anyway: Yes saves again over the change just read (and
// asks again should a third come in between), No writes nothing. A row deleted meanwhile is
// inserted anew on Yes, under a new key. The user's name goes into <prefix>USERNAME. A failure
// is rolled back and shown once ("Помилка запису до бази даних. " with the server's message).
SaveResult saveRecord(TDBDataModule& module, const Host& host, const RecordSave& record);

} // namespace forms
