// Moves the payment orders of an own firm dated up to a day into the archive, as the archive
// window does, and says how far it got:
//   archive_move --db PATH --own-firm K --date DD.MM.YYYY
// PATH is "host/port:file" through a server or a file for the embedded engine; the login comes
// from ISC_USER (SYSDBA when unset) and ISC_PASSWORD. Prints "moved N" after the keys are read
// and after each block of copies, then "committed" once the move is committed, or "nothing to
// move". Exit codes: 0 done, 2 bad arguments, 3 another workstation changed an order meanwhile
// (nothing moved), 1 any other failure (nothing moved).
#include "data/pdraftarchive.h"
#include "platform/db/attachment.h"
#include "platform/db/databaseerror.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>
#include <QDate>
#include <QStringList>
#include <iostream>

namespace {

QString option(const QStringList& args, const char* name)
{
    const qsizetype at = args.indexOf(QString::fromLatin1(name));
    return at >= 0 && at + 1 < args.size() ? args[at + 1] : QString();
}

int usage()
{
    std::cerr << "usage: archive_move --db PATH --own-firm K --date DD.MM.YYYY\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString database = option(args, "--db");
    bool firmNumber = false;
    const int ownFirm = option(args, "--own-firm").toInt(&firmNumber);
    const QDate upTo = QDate::fromString(option(args, "--date"), QStringLiteral("dd.MM.yyyy"));
    if (database.isEmpty() || !firmNumber || !upTo.isValid())
        return usage();
    try {
        db::prepareEmbeddedEngine();
        db::ConnectionParams params;
        params.database = database;
        params.user = qEnvironmentVariable("ISC_USER", QStringLiteral("SYSDBA"));
        params.password = qEnvironmentVariable("ISC_PASSWORD");
        db::Attachment attachment;
        attachment.attach(params);
        db::Transaction transaction(attachment, db::TransactionOptions::writingSnapshot());
        db::TransactionGuard write(transaction);
        data::ArchiveMoveProgress progress;
        progress.started = [](int) { std::cout << "moved 0" << std::endl; };
        progress.copied = [](int copied) { std::cout << "moved " << copied << std::endl; };
        const data::ArchiveMoveResult result =
            data::moveOrdersToArchive(attachment, transaction, ownFirm, upTo, progress);
        switch (result.outcome) {
        case data::ArchiveMoveOutcome::NothingToMove:
            std::cout << "nothing to move" << std::endl;
            return 0;
        case data::ArchiveMoveOutcome::ChangedMeanwhile:
            std::cerr << data::archiveMoveChangedMessage().toStdString() << '\n';
            return 3;
        case data::ArchiveMoveOutcome::Moved:
            break;
        }
        write.commit();
        std::cout << "committed" << std::endl;
        return 0;
    } catch (const db::DatabaseError& error) {
        std::cerr << error.message().toStdString() << '\n';
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
    }
    return 1;
}
