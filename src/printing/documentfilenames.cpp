/*
 * Works out the path of a document's saved copy. The kind's settings give a prefix and a switch,
 * the number and firm name come from the caller or from a query, and the joined name is made safe
 * before the folder goes in front. With the switch off, documentFileName() gives the shared work
 * file instead and runs no query.
 */
#include "printing/documentfilenames.h"

#include "data/dbdatamodule.h"
#include "platform/dataset/field.h"
#include "platform/dataset/querydataset.h"

#include <QDir>
#include <QSysInfo>

namespace printing {

QString MakeSafeFileName(const QString& text) {
    // No replacement is itself replaced by another pair, so the order of the pairs does not
    // matter. "12/3 a.b" becomes "12-3_ab".
    static const std::pair<QChar, QString> substitutions[] = {
        {u'\\', "-"}, {u'/', "-"}, {u':', "_"}, {u'*', "_"}, {u'?', "_"}, {u'"', "_"}, {u'<', "("},
        {u'>', ")"},  {u'|', "_"}, {u' ', "_"}, {u'і', "и"}, {u'І', "И"}, {u'ї', "и"}, {u'Ї', "И"},
        {u'є', "е"},  {u'Є', "Е"}, {u'ґ', "г"}, {u'Ґ', "Г"}, {u'.', ""},
    };
    QString safe = text;
    for (const auto& [from, to] : substitutions)
        safe.replace(from, to);
    return safe;
}

namespace {

// The defaults, no prefix and the switch on, serve the kinds without settings of their own.
struct CopySettings {
    QString prefix;
    bool ownCopy = true;
};

// The application flag matters only for Dog, which has a second prefix and switch; the other kinds
// ignore it.
CopySettings copySettings(const TDBDataModule& module, data::DocKind kind, bool application) {
    switch (kind) {
    case data::DocKind::Dog:
        return application ? CopySettings{module.ZulPrefix, module.SaveZulToFile}
                           : CopySettings{module.DogovorPrefix, module.SaveDogToFile};
    case data::DocKind::Schet: return {module.SchetPrefix, module.SaveSchetToFile};
    case data::DocKind::Rashod: return {module.RashodPrefix, module.SaveRashodToFile};
    case data::DocKind::Nalog: return {module.NalogPrefix, module.SaveNalogToFile};
    default: return {};
    }
}

} // namespace

bool savesOwnCopy(const TDBDataModule& module, data::DocKind kind, bool application) {
    return copySettings(module, kind, application).ownCopy;
}

QString ownCopyFileName(const TDBDataModule& module, data::DocKind kind, const QString& number, const QString& firm,
                        bool application) {
    const QString prefix = copySettings(module, kind, application).prefix;
    // With an empty prefix, number 15 and firm Alfa this gives "15_Alfa", or "Alfa_15" for an
    // application.
    const QString name = application ? prefix + firm + QLatin1Char('_') + number : prefix + number + QLatin1Char('_') + firm;
    // Only the name is made safe: applied to the whole path, the substitutions would turn its
    // slashes into "-" and drop the dots from folder names.
    return QDir(documentsFolder(module)).filePath(MakeSafeFileName(name));
}

QString documentFileName(TDBDataModule& module, data::DocKind kind, int key, bool application) {
    const data::DocKindInfo& doc = data::docKind(kind);
    if (!savesOwnCopy(module, kind, application))
        return QDir(documentsFolder(module)).filePath(QStringLiteral("temp_") + QSysInfo::machineHostName());
    // The LEFT JOIN keeps the document's row when its firm is gone, so the number is still found.
    // Table and column names cannot be bound as parameters and are put into the text from the
    // kind's description; the key is bound.
    dataset::QueryDataSet query(module.MainDatabase, module.MainTransaction);
    query.setSql(QStringLiteral("SELECT %1 AS DOC_NUMBER, F.F_SNAME FROM %2 %3 LEFT JOIN FIRM F ON F.F_KEY_ID = %3.%4 "
                                "WHERE %3.%5 = :KEY")
                     .arg(QLatin1String(doc.numberColumn), QLatin1String(doc.table), QStringLiteral("DOC"),
                          QLatin1String(doc.firmColumn), QLatin1String(doc.keyColumn)));
    query.setParam(QStringLiteral("KEY"), db::Value(key));
    query.open();
    QString number, firm;
    // Without a row both parts stay empty and the name comes down to the prefix and "_".
    if (!query.isEmpty()) {
        number = query.fieldByName(QStringLiteral("DOC_NUMBER")).asString();
        firm = query.fieldByName(QStringLiteral("F_SNAME")).asString();
    }
    query.close();
    return ownCopyFileName(module, kind, number, firm, application);
}

} // namespace printing
