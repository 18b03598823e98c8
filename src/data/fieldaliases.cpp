/*
 * Moves field aliases between table FIELDS and an in-memory copy. loadFieldAliases reads
 * FieldsQuery into the copy, dropping repeats, and aliasesByField turns the copy into a hash for
 * look-ups. rewriteFieldsTable goes the other way: it writes the built-in dictionary or the copy
 * over the table, then reopens FieldsQuery. It does not refill the copy itself, which is the work
 * of loadFieldAliases.
 */
#include "data/fieldaliases.h"

#include "data/dbdatamodule.h"
#include "data/reportvariables.h"
#include "platform/dataset/field.h"
#include "platform/dataset/memorydataset.h"
#include "platform/dataset/querydataset.h"
#include "platform/ui/messages.h"

#include <QSet>
#include <utility>
#include <vector>

namespace data {

namespace {

// The order matters twice: loadFieldAliases takes the first two names as column and alias, and it
// loads each row by position into the fields that defineFieldAliasCopy adds. A column added or
// moved here must be added or moved there too.
const char* const kColumns[] = {"FLD_OBJ_FLD", "FLD_ALIAS", "FLD_DES", "FLD_NOTES", "FLD_USERNAME"};

} // namespace

void defineFieldAliasCopy(dataset::MemoryDataSet& copy) {
    // Closing and clearing come first, so that a copy already in use can be defined again without
    // its old fields and index piling up.
    copy.close();
    copy.clearIndex();
    copy.clearFieldDefs();
    copy.addFieldDef("FLD_OBJ_FLD", dataset::FieldType::String, 50);
    copy.addFieldDef("FLD_ALIAS", dataset::FieldType::String, 100);
    copy.addFieldDef("FLD_DES", dataset::FieldType::String, 250);
    copy.addFieldDef("FLD_NOTES", dataset::FieldType::String, 1000);
    copy.addFieldDef("FLD_USERNAME", dataset::FieldType::String, 100);
    copy.setIndex(QStringLiteral("FLD_OBJ_FLD"), QStringLiteral("FLD_OBJ_FLD"), true);
    copy.createDataSet();
}

void loadFieldAliases(TDBDataModule& module) {
    dataset::MemoryDataSet& copy = *module.FieldsIBClientDataSet;
    defineFieldAliasCopy(copy);
    dataset::DataSet& source = *module.FieldsQuery;
    // A query that is already open is not run again; its rows are read as they stand.
    if (!source.isActive())
        source.open();
    // The copy's fields are the table's, in the same order; the table holds a row per printable
    // column, copied at once.
    std::vector<const dataset::Field*> fields;
    for (const char* name : kColumns)
        fields.push_back(&source.fieldByName(QLatin1String(name)));
    const dataset::Field& columnField = *fields[0];
    const dataset::Field& aliasField = *fields[1];
    QSet<QString> columns, aliases;
    QStringList leftOut;
    std::vector<std::vector<db::Value>> rows;
    // Controls stay off during the walk, so that anything bound to the query does not follow every
    // row. The walk leaves the query past its last row.
    source.disableControls();
    for (source.first(); !source.eof(); source.next()) {
        const QString column = columnField.asString();
        const QString alias = aliasField.asString();
        // One repeat, of column or alias, is enough to leave a row out, and a row left out claims
        // neither. With (A, x), (B, x), (B, y) the second goes because x is taken, but the third
        // stays because B was never recorded.
        if (columns.contains(column) || aliases.contains(alias)) {
            // Both texts are filled in by one call, so a percent sign and digit within an alias
            // are not taken for a place marker.
            leftOut << QStringLiteral("%1 (%2)").arg(alias, column);
            continue;
        }
        columns.insert(column);
        aliases.insert(alias);
        std::vector<db::Value>& row = rows.emplace_back();
        for (const dataset::Field* field : fields)
            row.push_back(field->value());
    }
    source.enableControls();
    copy.loadRecords(std::move(rows));
    if (!leftOut.isEmpty())
        ui::MessageDlg(QStringLiteral("У таблиці полів псевдонім або поле повторюється; такі рядки не "
                                      "використовуються, діє перший із них:\r\n") +
                           leftOut.join(QStringLiteral("\r\n")),
                       ui::mtWarning, ui::mbOK);
}

bool rewriteFieldsTable(TDBDataModule& module, bool fromDictionary) {
    // The copy's FLD_USERNAME is not carried over: each row written gets the current user.
    const QString user = module.MainForm().UserName();
    struct Row {
        QString column, alias, description, notes;
    };
    // The rows are gathered as plain text before the table is touched. A closed or empty copy
    // gives no rows, and the DELETE still runs.
    std::vector<Row> rows;
    if (fromDictionary) {
        for (const TReportVariable& v : ReportVariables)
            rows.push_back({QString::fromUtf8(v.ObjField), QString::fromUtf8(v.Alias),
                            QString::fromUtf8(v.Description), QString::fromUtf8(v.Notes)});
    } else {
        dataset::MemoryDataSet& copy = *module.FieldsIBClientDataSet;
        if (copy.isActive()) {
            for (int row = 0; row < copy.recordCount(); ++row) {
                auto text = [&](const char* name) {
                    return copy.value(row, copy.fieldByName(name).index()).toString();
                };
                rows.push_back({text("FLD_OBJ_FLD"), text("FLD_ALIAS"), text("FLD_DES"), text("FLD_NOTES")});
            }
        }
    }
    try {
        module.RunUpdate([&] {
            data::UpdateQuery& q = module.MainUpdateQuery;
            q.setSql(QStringLiteral("DELETE FROM FIELDS"));
            q.execute();
            // The INSERT is set once and run per row with new parameter values. An exception from
            // any row leaves the whole update, the DELETE included.
            q.setSql(QStringLiteral("INSERT INTO FIELDS (FLD_OBJ_FLD, FLD_ALIAS, FLD_DES, FLD_NOTES, FLD_USERNAME) "
                                    "VALUES (:FLD_OBJ_FLD, :FLD_ALIAS, :FLD_DES, :FLD_NOTES, :FLD_USERNAME)"));
            for (const Row& r : rows) {
                q.setParam(QStringLiteral("FLD_OBJ_FLD"), r.column);
                q.setParam(QStringLiteral("FLD_ALIAS"), r.alias);
                q.setParam(QStringLiteral("FLD_DES"), r.description);
                q.setParam(QStringLiteral("FLD_NOTES"), r.notes);
                q.setParam(QStringLiteral("FLD_USERNAME"), user);
                q.execute();
            }
        });
    } catch (const std::exception&) {
        ui::MessageDlg(QStringLiteral("Виникла помилка при спробі перезаписати таблицю полів"), ui::mtError, ui::mbOK);
        return false;
    }
    // The query still shows the rows from before the rewrite, so it is reopened, on success alone.
    module.ReopenDataSet(true, module.FieldsQuery);
    return true;
}

// Rows are read by number, so the cursor of the copy does not move. A closed copy gives an empty
// hash, and if a column did repeat, the later row's alias would replace the earlier one.
QHash<QString, QString> aliasesByField(const dataset::DataSet& copy) {
    QHash<QString, QString> aliases;
    if (!copy.isActive())
        return aliases;
    const int column = copy.fieldByName("FLD_OBJ_FLD").index();
    const int alias = copy.fieldByName("FLD_ALIAS").index();
    for (int row = 0; row < copy.bufferedRowCount(); ++row)
        aliases.insert(copy.value(row, column).toString(), copy.value(row, alias).toString());
    return aliases;
}

} // namespace data
