#include "data/dbdatamodule.h"

#include "platform/dataset/querydataset.h"
#include "platform/db/databaseerror.h"
#include "platform/ui/messages.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

// One kind of dependent document: the word its lines start with, the statement up to the key
// list, the prefix of its number, date and total columns, and the column it is numbered by.
struct DependentKind {
    const char* word;
    const char* head;
    const char* prefix;
    const char* numberSuffix = "_NUMBER";
};

const std::vector<DependentKind> FirmDocuments = {
    {"Платіжка: ", "SELECT P.* FROM pdraft P WHERE P.P_COMP_ID IN (", "P"},
    {"Договір: ", "SELECT D.* FROM DOG D WHERE D.D_COMP_ID IN (", "D"},
    {"Рахунок: ", "SELECT S.* FROM SCHET S WHERE S.S_COMP_ID IN (", "S"},
    {"Видаткова: ", "SELECT R.* FROM RASHOD R WHERE R.R_COMP_ID IN (", "R"},
    {"Податкова: ", "SELECT N.* FROM NALOG N WHERE N.N_COMP_ID IN (", "N"},
    {"Виписка: ", "SELECT V.* FROM VYPISKA V WHERE V.V_COMP_ID IN (", "V"},
    {"Накладна: ", "SELECT NIN.* FROM NALOGIN NIN WHERE NIN.NIN_COMP_ID IN (", "NIN"},
    // Letters have no number of their own: the register shows their key.
    {"Запис: ", "SELECT ML.* FROM MAIL_OUT ML WHERE ML.ML_COMP_ID IN (", "ML", "_KEY_ID"},
};

const std::vector<DependentKind> ContractDocuments = {
    {"Рахунок: ", "SELECT S.* FROM SCHET S WHERE S.S_DOG_KEY IN (", "S"},
    {"Видаткова: ", "SELECT R.* FROM RASHOD R WHERE R.R_DOG_KEY IN (", "R"},
    {"Податкова: ", "SELECT N.* FROM NALOG N WHERE N.N_DOG_KEY IN (", "N"},
    {"Виписка: ", "SELECT V.* FROM VYPISKA V WHERE V.V_DOG_KEY IN (", "V"},
    {"Накладна: ", "SELECT NIN.* FROM NALOGIN NIN WHERE NIN.NIN_DOG_KEY IN (", "NIN"},
};

const std::vector<DependentKind> InvoiceDocuments = {
    {"Видаткова: ", "SELECT R.* FROM RASHOD R WHERE R.R_SCHET_KEY IN (", "R"},
    {"Податкова: ", "SELECT N.* FROM NALOG N WHERE N.N_SCHET_KEY IN (", "N"},
    {"Виписка: ", "SELECT V.* FROM VYPISKA V WHERE V.V_SCHET_KEY IN (", "V"},
    {"Накладна: ", "SELECT NIN.* FROM NALOGIN NIN WHERE NIN.NIN_SCHET_KEY IN (", "NIN"},
};

// Payment orders of an account: their lines carry no kind word.
const std::vector<DependentKind> AccountPayments = {
    {"", "SELECT P.* FROM pdraft P WHERE P.P_ACC_ID IN(", "P"},
};

const QString ClipboardNote = QStringLiteral("(знаходиться в буфері обміну. Ctrl+V для вставки)");
constexpr qsizetype LongestShownList = 200;

QString lineOf(const DependentKind& kind, const dataset::DataSet& row)
{
    const auto text = [&](const char* suffix) {
        return row.fieldByName(QLatin1String(kind.prefix) + QLatin1String(suffix)).displayText();
    };
    const QString word = QString::fromUtf8(kind.word);
    return QStringLiteral("\r\n") + (word.isEmpty() ? QString() : word + u'\t') + QStringLiteral("№ ") +
           text(kind.numberSuffix) + QStringLiteral("\tДата: ") + text("_DDATE") + QStringLiteral("\tСума: ") +
           text("_TOTAL");
}

// The lines of every document of the kinds over the keys, in the kinds' order, each kind's rows
// in the order the server returns them. A database error is shown and ends the collection.
QStringList dependentLines(TDBDataModule& module, const std::vector<DependentKind>& kinds, const data::KeyList& keys)
{
    QStringList lines;
    try {
        for (const DependentKind& kind : kinds) {
            for (const QString& chunk : data::keyListChunks(keys)) {
                dataset::QueryDataSet rows(module.MainDatabase, module.MainTransaction);
                rows.setSql(QString::fromUtf8(kind.head) + chunk + u')');
                for (rows.open(); !rows.eof(); rows.next())
                    lines << lineOf(kind, rows);
            }
        }
    } catch (const db::DatabaseError& e) {
        ui::MessageDlg(QStringLiteral("Виникла наступна помилка бази даних: ") + e.message(), ui::mtError, ui::mbOK);
    }
    return lines;
}

// The whole list goes to the clipboard; the message shows it after the note only while it is short.
bool finishListing(const QStringList& lines, int& count, QString& text)
{
    count = int(lines.size());
    text += lines.join(QString());
    QGuiApplication::clipboard()->setText(text);
    if (text.size() > LongestShownList)
        text.clear();
    text = ClipboardNote + text;
    return !lines.isEmpty();
}

} // namespace

bool TDBDataModule::ListFirmDocuments(const data::KeyList& KeyList, int& Count, QString& Text)
{
    return finishListing(dependentLines(*this, FirmDocuments, KeyList), Count, Text);
}

bool TDBDataModule::ListContractDocuments(const data::KeyList& KeyList, int& Count, QString& Text)
{
    return finishListing(dependentLines(*this, ContractDocuments, KeyList), Count, Text);
}

bool TDBDataModule::ListInvoiceDocuments(const data::KeyList& KeyList, int& Count, QString& Text)
{
    return finishListing(dependentLines(*this, InvoiceDocuments, KeyList), Count, Text);
}

bool TDBDataModule::ListAccountPayments(const data::KeyList& KeyList, int& Count, QString& Text)
{
    const QStringList lines = dependentLines(*this, AccountPayments, KeyList);
    if (lines.isEmpty())
        return false;
    return finishListing(lines, Count, Text);
}
