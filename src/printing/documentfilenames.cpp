#include "printing/documentfilenames.h"

#include "data/dbdatamodule.h"
#include "platform/dataset/field.h"
#include "platform/dataset/querydataset.h"

#include <QDir>
#include <QSysInfo>

namespace printing {

QString MakeSafeFileName(const QString& text) {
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

QString documentsFolder(const TDBDataModule& module) {
    QString folder = module.DocumentDir;
    if (folder.trimmed().isEmpty())
        folder = QDir(module.MainForm().DataDir()).filePath(QStringLiteral("documents"));
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString documentFileName(TDBDataModule& module, data::DocKind kind, int key, bool application) {
    const data::DocKindInfo& doc = data::docKind(kind);
    QString prefix;
    bool ownName = true;
    switch (kind) {
    case data::DocKind::Dog:
        prefix = application ? module.ZulPrefix : module.DogovorPrefix;
        ownName = application ? module.SaveZulToFile : module.SaveDogToFile;
        break;
    case data::DocKind::Schet: prefix = module.SchetPrefix; ownName = module.SaveSchetToFile; break;
    case data::DocKind::Rashod: prefix = module.RashodPrefix; ownName = module.SaveRashodToFile; break;
    case data::DocKind::Nalog: prefix = module.NalogPrefix; ownName = module.SaveNalogToFile; break;
    default: break;
    }
    const QDir folder(documentsFolder(module));
    if (!ownName)
        return folder.filePath(QStringLiteral("temp_") + QSysInfo::machineHostName());
    dataset::QueryDataSet query(module.MainDatabase, module.MainTransaction);
    query.setSql(QStringLiteral("SELECT %1 AS DOC_NUMBER, F.F_SNAME FROM %2 %3 LEFT JOIN FIRM F ON F.F_KEY_ID = %3.%4 "
                                "WHERE %3.%5 = :KEY")
                     .arg(QLatin1String(doc.numberColumn), QLatin1String(doc.table), QStringLiteral("DOC"),
                          QLatin1String(doc.firmColumn), QLatin1String(doc.keyColumn)));
    query.setParam(QStringLiteral("KEY"), db::Value(key));
    query.open();
    QString number, firm;
    if (!query.isEmpty()) {
        number = query.fieldByName(QStringLiteral("DOC_NUMBER")).asString();
        firm = query.fieldByName(QStringLiteral("F_SNAME")).asString();
    }
    query.close();
    const QString name = application ? prefix + firm + QLatin1Char('_') + number : prefix + number + QLatin1Char('_') + firm;
    return folder.filePath(MakeSafeFileName(name));
}

} // namespace printing
