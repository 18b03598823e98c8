/*
 * Holds the fixed lists behind the document templates and writes the default rows of an own firm
 * into FILES_PR. The firm's two tax percents select one of four template folders, unless a folder
 * of its own is stored. The rows carry bare file names, so the same twelve rows serve whichever
 * folder is selected.
 */
#include "data/defaulttemplates.h"

#include "common/networkfolder.h"
#include "data/dbdatamodule.h"

#include <QDir>

namespace data {

const std::array<DefaultTemplate, 12>& defaultTemplates()
{
    // The texts are plain char literals and must be read as UTF-8, as writeDefaultTemplates does.
    // A kind may own several rows, told apart by the shown name, and each kind used here also has
    // to appear in templateKinds.
    static const std::array<DefaultTemplate, 12> rows{{
        {"Рахунок", "Рахунок", "schet.xls"},
        {"Рахунок", "Рахунок 2", "schet_sm.xls"},
        {"Податкова", "Податкова", "nalog.xls"},
        {"Податкова", "Податкова 2", "nalog_sm.xls"},
        {"Податкова-Корегуюча", "Корегуюча до податкової", "nalog-kor.xls"},
        {"Видаткова", "Видаткова", "rashod.xls"},
        {"Видаткова", "Видаткова 2", "rashod_sm.xls"},
        {"Платіжка", "Платіжка (1 копія)", "plat_1.frf"},
        {"Платіжка", "Платіжка (2 копії)", "plat_2.frf"},
        {"Акт", "Акт", "act.xls"},
        {"Договір", "Договір 1 сума", "dog_1sum.doc"},
        {"Договір", "Договір 2 суми", "dog_2sum.doc"},
    }};
    return rows;
}

const QStringList& templateKinds()
{
    static const QStringList kinds{
        QStringLiteral("Рахунок"),   QStringLiteral("Договір"), QStringLiteral("Видаткова"),
        QStringLiteral("Податкова"), QStringLiteral("Податкова-Корегуюча"), QStringLiteral("Акт"),
        QStringLiteral("Платіжка"),
    };
    return kinds;
}

const QStringList& templateSetFolders()
{
    // "00/" has to stay first, because ownFirmTemplateFolder takes the first entry as its
    // fallback.
    static const QStringList folders{QStringLiteral("00/"), QStringLiteral("10/"), QStringLiteral("11/"),
                                     QStringLiteral("01/")};
    return folders;
}

std::optional<QString> templateSetFolder(double vatPercent, double adTaxPercent)
{
    if (vatPercent < 0 || adTaxPercent < 0)
        return std::nullopt;
    // Only whether a percent is above zero counts, not its size: VAT 20 with advertising tax 0
    // gives "10/", and 0 with 0.5 gives "01/".
    return QString(QLatin1Char(vatPercent > 0 ? '1' : '0')) + QLatin1Char(adTaxPercent > 0 ? '1' : '0') +
           QLatin1Char('/');
}

QString ownFirmTemplateFolder(const QString& dataDir, const QString& storedFolder, double vatPercent,
                              double adTaxPercent)
{
    // A folder made of spaces alone counts as not stored.
    if (!storedFolder.trimmed().isEmpty())
        return common::networkFolder(dataDir, storedFolder);
    const QString set = templateSetFolder(vatPercent, adTaxPercent).value_or(templateSetFolders().first());
    return QDir(dataDir).filePath(set);
}

void writeDefaultTemplates(TDBDataModule& module, int firmKey, const QString& userName)
{
    UpdateQuery& query = module.MainUpdateQuery;
    // The old rows go first, so repeating the call leaves twelve rows for the firm instead of
    // adding twelve more. Rows of other firms are untouched.
    query.setSql(QStringLiteral("DELETE FROM FILES_PR WHERE FILE_MY_COMP=:FILE_MY_COMP"));
    query.setParam(QStringLiteral("FILE_MY_COMP"), firmKey);
    query.execute();
    // The SQL is set once and run for each row with new parameters. This is the module's shared
    // write query, so whatever statement it held before is replaced.
    query.setSql(QStringLiteral("INSERT INTO FILES_PR (FILE_KIND, FILE_NAME, FILE_FILENAME, FILE_USERNAME, "
                                "FILE_MY_COMP) VALUES (:FILE_KIND, :FILE_NAME, :FILE_FILENAME, "
                                ":FILE_USERNAME, :FILE_MY_COMP)"));
    for (const DefaultTemplate& row : defaultTemplates()) {
        query.setParam(QStringLiteral("FILE_KIND"), QString::fromUtf8(row.kind));
        query.setParam(QStringLiteral("FILE_NAME"), QString::fromUtf8(row.name));
        query.setParam(QStringLiteral("FILE_FILENAME"), QString::fromUtf8(row.fileName));
        query.setParam(QStringLiteral("FILE_USERNAME"), userName);
        query.setParam(QStringLiteral("FILE_MY_COMP"), firmKey);
        query.execute();
    }
}

void replaceWithDefaultTemplates(TDBDataModule& module, int firmKey, const QString& userName)
{
    // There is no retry and no message at this level; the caller deals with both.
    module.RunUpdate([&] { writeDefaultTemplates(module, firmKey, userName); });
}

} // namespace data
