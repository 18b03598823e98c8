/*
 * Builds the SELECT for the payment orders still to be printed or exported, and the message for
 * when there are none. Conditions and their parameters are collected side by side, then the
 * conditions are joined with AND. The counter condition is there for each filter, so an order
 * already counted for that output is not selected again.
 */
#include "printing/pdraftselection.h"

#include <QStringList>

namespace printing {

SelectionStatement pdraftSelectionStatement(const PDraftSelection& s)
{
    SelectionStatement statement;
    const QString counter = s.output == PDraftOutput::Print ? QStringLiteral("(P_IS_PRINTED=0)")
                                                            : QStringLiteral("(P_IS_EXPORTED=0)");
    QStringList conditions;
    if (s.filter == PDraftSelection::Period) {
        conditions << QStringLiteral("(P_DDATE>=:P_DDATE1)") << QStringLiteral("(P_DDATE<=:P_DDATE2)");
        statement.params.emplace_back(QStringLiteral("P_DDATE1"), db::Value(s.from));
        statement.params.emplace_back(QStringLiteral("P_DDATE2"), db::Value(s.to));
    }
    conditions << counter;
    if (s.filter == PDraftSelection::Selected) {
        const QStringList chunks = data::keyListChunks(s.keys);
        // No keys would leave nothing to put in an IN list, so an empty statement goes back and
        // the caller has to test sql before opening it.
        if (chunks.isEmpty())
            return {};
        QStringList in;
        for (const QString& chunk : chunks)
            in << QStringLiteral("P_KEY_ID IN (%1)").arg(chunk);
        // AND binds tighter than OR in SQL, so the chunks need their own brackets: (P_KEY_ID IN
        // (1,2) OR P_KEY_ID IN (3)).
        conditions << u'(' + in.join(QStringLiteral(" OR ")) + u')';
    } else {
        // The own firm is tested only for the other two filters; chosen orders are found by their
        // keys alone.
        conditions << QStringLiteral("(P_MY_COMP=:P_MY_COMP)");
        statement.params.emplace_back(QStringLiteral("P_MY_COMP"), db::Value(s.ownFirm));
    }
    if (!s.allUsers) {
        conditions << QStringLiteral("(P_USERNAME=:P_USERNAME)");
        statement.params.emplace_back(QStringLiteral("P_USERNAME"), db::Value(s.user));
    }
    statement.sql = QStringLiteral("SELECT P.* FROM pdraft P WHERE ") + conditions.join(QStringLiteral(" AND ")) +
                    QStringLiteral(" ORDER BY P_DDATE, P_KEY_ID");
    return statement;
}

QString noPDraftsMessage(const PDraftSelection& s)
{
    // Both words lack their first letter: a capital one is put before them at the start of the
    // message, a small one after the user's name.
    const QString what = s.output == PDraftOutput::Print ? QStringLiteral("едрукованих") : QStringLiteral("еекспортованих");
    const QString stop = QStringLiteral("\n\rОперація зупинена.");
    if (s.allUsers)
        return QStringLiteral("Н") + what + QStringLiteral(" платіжок немає.") + stop;
    return QStringLiteral("Для користувача \"%1\" н").arg(s.user) + what + QStringLiteral(" платіжок немає.") + stop;
}

} // namespace printing
