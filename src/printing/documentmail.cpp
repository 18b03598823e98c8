/*
 * Builds letters as lists of "key=value" lines and passes them to send(), which sees that the user
 * is told of a failure. One way in takes the current document of a journal, moves the shared firm
 * list onto its firm and reads the recipient from there. The other takes a firm, splits its
 * address text into recipients and attaches the saved copies found for it. Copies are found by
 * building their names again and looking on disk, so the names must be formed here just as they
 * are when a document is saved.
 */
#include "printing/documentmail.h"

#include "common/sendmail.h"
#include "data/dbdatamodule.h"
#include "data/listqueries.h"
#include "forms/commandbinding.h"
#include "platform/dataset/field.h"
#include "platform/dataset/querydataset.h"
#include "platform/ui/messages.h"
#include "printing/documentfilenames.h"

#include <QFileInfo>

namespace printing {

namespace {

const QString MailFailed = QStringLiteral("Помилка при формуванні листа!");

// Sends the lines; true when the mail program took them. A refused address is told here.
bool send(const QStringList& lines, const std::function<void()>& reportFailure)
{
    // Filled in by the call for the refused-address message. Any other nonzero result goes to
    // reportFailure, which lets each caller word and style its own message.
    QString refused;
    const int result = SendMailMAPI(lines, &refused);
    if (result == MailAddressRefused)
        ui::MessageDlg(invalidEmailMessage(refused), ui::mtWarning, ui::mbOK);
    else if (result != 0)
        reportFailure();
    return result == 0;
}

void addAttachments(QStringList& lines, const QStringList& files)
{
    // Numbering starts at 0: two files give Attachment0 and Attachment1.
    for (qsizetype i = 0; i < files.size(); ++i)
        lines << QStringLiteral("Attachment%1=%2").arg(i).arg(files[i]);
}

QString currentText(dataset::DataSet& list, const char* field)
{
    return list.fieldByName(QLatin1String(field)).asString();
}

// The key of the own firm selected in the module, or 0 when that list is missing, closed or empty.
int currentOwnFirm(const TDBDataModule& module)
{
    const dataset::QueryDataSet* own = module.MyFirmQuery;
    if (!own || !own->isActive() || own->isEmpty())
        return 0;
    return own->fieldByName(QStringLiteral("M_KEY_ID")).value().toInt();
}

// Asks the database itself and not the open firm list, which may be older than the last change.
bool firmIsInBook(TDBDataModule& module, int firmKey)
{
    dataset::QueryDataSet query(module.MainDatabase, module.MainTransaction);
    query.setSql(QStringLiteral("SELECT F_KEY_ID FROM FIRM WHERE F_KEY_ID = :KEY"));
    query.setParam(QStringLiteral("KEY"), db::Value(firmKey));
    query.open();
    return !query.isEmpty();
}

// The firm list on the firm; a firm another workstation added since the list was read is found
// once the list is read again.
bool locateFirm(dataset::QueryDataSet& firms, int firmKey)
{
    const QString key = QStringLiteral("F_KEY_ID");
    if (firms.isActive() && firms.locate(key, db::Value(firmKey)))
        return true;
    // Reached only when the list is closed or lacks the firm. Reading it again loses its current
    // record, so after a failed search the list no longer stands where it did.
    firms.close();
    firms.open();
    return firms.locate(key, db::Value(firmKey));
}

} // namespace

QStringList firmMessageLines(const QString& Addresses, const QString& FirmName, const QString& Body,
                             const QString& Subject, const QStringList& attachments)
{
    // The text up to the first semicolon is TO, up to the second CC, and all the rest BCC. "A; B;
    // C; D" gives TO "A", CC "B" and BCC "C; D"; without a semicolon the whole text is TO.
    QString to = Addresses, cc, bcc;
    const qsizetype first = Addresses.indexOf(QLatin1Char(';'));
    if (first >= 0) {
        to = Addresses.left(first);
        const QString rest = Addresses.mid(first + 1).trimmed();
        const qsizetype second = rest.indexOf(QLatin1Char(';'));
        cc = second < 0 ? rest : rest.left(second);
        if (second >= 0)
            bcc = rest.mid(second + 1).trimmed();
    }
    QStringList lines{QStringLiteral("Subject=") + Subject, QStringLiteral("Body=") + Body};
    const auto addRecipient = [&](const char* kind, const QString& address) {
        // An empty place is skipped without moving the others up: "A;;C" gives TO and BCC but no
        // CC.
        if (address.trimmed().isEmpty())
            return;
        lines << QStringLiteral("%1_Address=%2").arg(QLatin1String(kind), address.trimmed())
              << QStringLiteral("%1_Name=%2").arg(QLatin1String(kind), FirmName);
    };
    addRecipient("TO", to);
    addRecipient("CC", cc);
    addRecipient("BCC", bcc);
    addAttachments(lines, attachments);
    return lines;
}

void SendDocumentByEmail(TDBDataModule& module, const QString& FileName)
{
    // The recipient is the list's current record, so the caller must have placed the list on the
    // right firm first.
    dataset::QueryDataSet& firms = *module.FirmQuery;
    QStringList lines{
        QStringLiteral("TO_Address=") + currentText(firms, "F_EMAIL1"),
        QStringLiteral("TO_Name=") + currentText(firms, "F_SNAME"),
        QStringLiteral("Subject=") + module.EmailSubject,
        QStringLiteral("Body=") + currentText(firms, "F_CONTACT1"),
    };
    // An empty name means a letter without an attachment. The name comes without an extension,
    // which is found below.
    if (!FileName.isEmpty()) {
        QString attachment;
        // The loop goes on after a hit, so the last extension that exists wins and the order of
        // the two matters. When neither file exists the letter goes out without an attachment.
        for (const char* extension : {".xls", ".doc"})
            if (QFileInfo(FileName + QLatin1String(extension)).isFile())
                attachment = FileName + QLatin1String(extension); // a Word copy is preferred
        if (!attachment.isEmpty())
            addAttachments(lines, {attachment});
    }
    send(lines, [] { ui::MessageDlg(MailFailed, ui::mtInformation, ui::mbOK); });
}

void sendCurrentDocumentByEmail(TDBDataModule& module, data::DocKind kind)
{
    dataset::QueryDataSet* journal = data::journalQuery(module, kind);
    // With no journal for the kind, or none open with a record in it, the command does nothing.
    if (!journal || !journal->isActive() || journal->isEmpty())
        return;
    const data::DocKindInfo& doc = data::docKind(kind);
    const int firmKey = journal->fieldByName(QLatin1String(doc.firmColumn)).value().toInt();
    // The database is asked first, so a firm deleted since the list was read is refused even if
    // the list still holds it. On success the list is left standing on the firm, which
    // SendDocumentByEmail() relies on.
    if (!firmIsInBook(module, firmKey) || !locateFirm(*module.FirmQuery, firmKey)) {
        ui::MessageDlg(QStringLiteral("Фірму документа не знайдено в довіднику фірм."), ui::mtWarning, ui::mbOK);
        return;
    }
    const int key = journal->fieldByName(QLatin1String(doc.keyColumn)).value().toInt();
    // With the switch off the name would be that of the shared work file, which need not hold this
    // document, so no name is passed and nothing is attached.
    const QString fileName = savesOwnCopy(module, kind) ? documentFileName(module, kind, key) : QString();
    SendDocumentByEmail(module, fileName);
}

QStringList firmDocumentFiles(TDBDataModule& module, int FirmKey, const QString& FirmName)
{
    struct Copy {
        data::DocKind kind;
        bool application;
    };
    // Dog stands twice because one such document can have two copies, its own and the
    // application's, each with its own prefix and switch.
    static const Copy copies[] = {{data::DocKind::Dog, false},
                                  {data::DocKind::Dog, true},
                                  {data::DocKind::Schet, false},
                                  {data::DocKind::Rashod, false},
                                  {data::DocKind::Nalog, false}};
    QStringList files;
    for (const Copy& copy : copies) {
        // A kind whose copies are not kept under their own names has no files to look for, so its
        // query is skipped.
        if (!savesOwnCopy(module, copy.kind, copy.application))
            continue;
        const data::DocKindInfo& doc = data::docKind(copy.kind);
        dataset::QueryDataSet query(module.MainDatabase, module.MainTransaction);
        query.setSql(QStringLiteral("SELECT %1 AS DOC_NUMBER FROM %2 WHERE %3 = :FIRM AND %4 = :OWN ORDER BY %5")
                         .arg(QLatin1String(doc.numberColumn), QLatin1String(doc.table), QLatin1String(doc.firmColumn),
                              QLatin1String(doc.ownFirmColumn), QLatin1String(doc.keyColumn)));
        query.setParam(QStringLiteral("FIRM"), db::Value(FirmKey));
        // Limits the search to documents of the own firm now selected; with none selected the
        // value is 0.
        query.setParam(QStringLiteral("OWN"), db::Value(currentOwnFirm(module)));
        for (query.open(); !query.eof(); query.next()) {
            // FirmName goes into the file name, so it must be the short name the copies were saved
            // under, or nothing is found on disk.
            const QString base = ownCopyFileName(module, copy.kind, query.fieldByName(QStringLiteral("DOC_NUMBER")).asString(),
                                                 FirmName, copy.application);
            // Both formats are taken when both exist, unlike in SendDocumentByEmail(), which
            // attaches one.
            for (const char* extension : {".doc", ".xls"}) {
                const QString file = base + QLatin1String(extension);
                // Two documents can lead to one name, as numbers "1/2" and "1-2" do once made
                // safe; the file is then attached once.
                if (QFileInfo(file).isFile() && !files.contains(file))
                    files << file;
            }
        }
    }
    return files;
}

void SendFirmDocsByEmail(TDBDataModule& module, int FirmKey, const QString& Addresses, const QString& FirmName,
                         const QString& Body, const QString& Subject)
{
    // The names of the copies are built from the short name, so a blank one is turned away before
    // any search.
    if (FirmName.trimmed().isEmpty()) {
        ui::MessageDlg(QStringLiteral("У фірми немає короткої назви."), ui::mtWarning, ui::mbOK);
        return;
    }
    const QStringList lines =
        firmMessageLines(Addresses, FirmName, Body, Subject, firmDocumentFiles(module, FirmKey, FirmName));
    send(lines, [] {
        ui::ApplicationMessageBox(MailFailed, QStringLiteral("Повідомлення"), ui::MB_OK | ui::MB_ICONINFORMATION);
    });
}

void bindMailCommands(ui::ActionList& actions, TDBDataModule& module)
{
    // The kind is captured by value, since the loop variable is gone when the command runs. The
    // module is captured by reference and must outlive the actions.
    for (data::DocKind kind : {data::DocKind::Dog, data::DocKind::Schet, data::DocKind::Rashod, data::DocKind::Nalog})
        forms::bindCommand(actions, QStringLiteral("SendEmail%1Action").arg(QLatin1String(data::docKind(kind).word)),
                           [&module, kind] { sendCurrentDocumentByEmail(module, kind); });
    forms::bindCommand(actions, QStringLiteral("SendEmailDocsAction"), [&module] {
        // The list is looked at when the command runs, not when it is bound, so the letter goes to
        // the firm current at that moment.
        dataset::QueryDataSet& firms = *module.FirmQuery;
        if (!firms.isActive() || firms.isEmpty())
            return;
        SendFirmDocsByEmail(module, firms.fieldByName(QStringLiteral("F_KEY_ID")).value().toInt(),
                            currentText(firms, "F_EMAIL1"), currentText(firms, "F_SNAME"),
                            currentText(firms, "F_CONTACT1"), module.EmailSubject);
    });
}

} // namespace printing
