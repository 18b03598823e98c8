// Moves the payment orders of an own firm dated up to a day into the archive, as the archive
// window does, and says how far it got:
//   archive_move --db PATH --own-firm K --date DD.MM.YYYY [--step]
// PATH is "host/port:file" through a server or a file for the embedded engine; the login comes
// from ISC_USER (SYSDBA when unset) and ISC_PASSWORD. Prints "moved N" after the keys are read
// and after each block of copies, then "committed" once the move is committed, or "nothing to
// move". With --step it waits after each "moved N" for a line on its standard input, so whoever
// runs it (a test that kills it there) holds it at that point. Exit codes: 0 done, 2 bad arguments, 3 another workstation changed an order meanwhile
// (nothing moved), 1 any other failure (nothing moved).
#include "data/pdraftarchive.h"
#include "platform/db/attachment.h"
#include "platform/db/databaseerror.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>
#include <QDate>
#include <QStringList>
#include <iostream>
#include <string>

namespace {

QString option(const QStringList& args, const char* name)
{
    const qsizetype at = args.indexOf(QString::fromLatin1(name));
    return at >= 0 && at + 1 < args.size() ? args[at + 1] : QString();
}

int usage()
{
    std::cerr << "usage: archive_move --db PATH --own-firm K --date DD.MM.YYYY [--step]\n";
    return 2;
}

// One line of progress, then, stepping, the go-ahead.
void tellMoved(int copied, bool step)
{
    std::cout << "moved " << copied << std::endl;
    if (step) {
        std::string goAhead;
        std::getline(std::cin, goAhead);
    }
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
        const bool step = args.contains(QStringLiteral("--step"));
        progress.started = [step](int) { tellMoved(0, step); };
        progress.copied = [step](int copied) { tellMoved(copied, step); };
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
