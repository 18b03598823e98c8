/*
 * Fills the reference tables of a benchmark database: banks, contact histories, counterparties'
 * requisites and their dollar accounts. The generators prepare a statement once in the caller's
 * transaction and execute it row by row, leaving the commit to the caller. Values come from loop
 * counters or from a random generator with a fixed seed. The requisites are updates by key, so the
 * firms must already exist when they are written; ukrainianIban() gives the account numbers their
 * check digits.
 */
#include "benchrefbooks.h"

#include "platform/db/statement.h"

#include <QDate>
#include <QRandomGenerator>
#include <QStringList>

namespace bench {

namespace {

// Positions matter: generateBanks() pairs the first four names with fixed codes, and
// generateFirmRequisites() takes index 2 for code 322313. A name added at the end keeps those
// pairs but changes which branches get which bank.
const QStringList BankNames = {
    QStringLiteral("АТ «Ощадбанк»"),         QStringLiteral("АТ КБ «ПриватБанк»"),
    QStringLiteral("АТ «Укрексімбанк»"),     QStringLiteral("АТ «Райффайзен Банк»"),
    QStringLiteral("АТ «Універсал Банк»"),   QStringLiteral("АТ «ПУМБ»"),
    QStringLiteral("АТ «Сенс Банк»"),        QStringLiteral("АТ «Кредобанк»"),
    QStringLiteral("АТ «ОТП Банк»"),         QStringLiteral("АТ «Укргазбанк»"),
    QStringLiteral("АТ «Кредит Дніпро»"),    QStringLiteral("АТ «Банк Кредит Агріколь»"),
    QStringLiteral("АТ «Прокредит Банк»"),   QStringLiteral("АТ «Таскомбанк»"),
    QStringLiteral("АТ «Акордбанк»"),        QStringLiteral("АТ «Південний»"),
};

const QStringList Cities = {
    QStringLiteral("Київ"),  QStringLiteral("Львів"),   QStringLiteral("Одеса"),     QStringLiteral("Харків"),
    QStringLiteral("Дніпро"), QStringLiteral("Полтава"), QStringLiteral("Вінниця"), QStringLiteral("Черкаси"),
};

const QStringList Themes = {
    QStringLiteral("Дзвінок щодо оплати"),      QStringLiteral("Зустріч у офісі"),
    QStringLiteral("Надіслано рахунок"),        QStringLiteral("Узгодження договору"),
    QStringLiteral("Запит комерційної пропозиції"), QStringLiteral("Звірка взаєморозрахунків"),
};

} // namespace

void generateBanks(db::Attachment& attachment, db::Transaction& transaction)
{
    db::Statement bank(attachment, transaction);
    bank.prepare(QStringLiteral("INSERT INTO BANKS (B_MFO, B_NAME) VALUES (:M, :N)"));
    // The head offices the generated accounts use, then branches under codes of their own.
    const std::pair<const char*, int> headOffices[] = {{"300465", 0}, {"305299", 1}, {"322313", 2}, {"380805", 3}};
    for (const auto& [mfo, name] : headOffices) {
        bank.setParameter(QStringLiteral("M"), QString::fromLatin1(mfo));
        bank.setParameter(QStringLiteral("N"), BankNames[name]);
        bank.execute();
    }
    for (int i = 0; i < 300; ++i) {
        // Codes run from 320000 to 320000 + 299 * 7 = 322093, so no branch repeats a head office's
        // code. With 16 banks and 8 cities the two indexes move together: i = 17 gives bank 1 and
        // city 1, and a bank's branches are all in one city.
        bank.setParameter(QStringLiteral("M"), QString::number(320000 + i * 7));
        bank.setParameter(QStringLiteral("N"), QStringLiteral("%1, відділення № %2, м. %3")
                                                   .arg(BankNames[i % BankNames.size()])
                                                   .arg(i + 1)
                                                   .arg(Cities[i % Cities.size()]));
        bank.execute();
    }
}

void generateFirmEvents(db::Attachment& attachment, db::Transaction& transaction, int firms)
{
    // The seed makes the rows repeatable only while the draws keep their order: the number of
    // events, then a theme and a day for each event. Another draw in between shifts the rows after
    // it.
    QRandomGenerator random(20261222);
    db::Statement event(attachment, transaction);
    event.prepare(QStringLiteral("INSERT INTO FIRM_HIS (FH_DDATE, FH_SHORT, FH_LONG, FH_COMP_ID, FH_USERNAME) "
                                 "VALUES (:D, :S, :L, :F, :U)"));
    const QDate first(2024, 1, 1);
    for (int firm = 1; firm <= firms; ++firm) {
        if (firm % 3 == 0)
            continue;
        // bounded(3) gives 0 to 2, so a firm gets one to three events.
        const int events = 1 + int(random.bounded(3));
        for (int e = 0; e < events; ++e) {
            const QString theme = Themes[int(random.bounded(Themes.size()))];
            event.setParameter(QStringLiteral("D"), first.addDays(random.bounded(1000)));
            event.setParameter(QStringLiteral("S"), theme);
            event.setParameter(QStringLiteral("L"), theme + QStringLiteral(". Домовились повернутись до питання "
                                                                            "після отримання документів."));
            event.setParameter(QStringLiteral("F"), firm);
            event.setParameter(QStringLiteral("U"), e % 2 ? QStringLiteral("Бухгалтер") : QStringLiteral("Менеджер"));
            event.execute();
        }
    }
}

void generateFirmRequisites(db::Attachment& attachment, db::Transaction& transaction, int firms)
{
    db::Statement requisites(attachment, transaction);
    requisites.prepare(QStringLiteral(
        "UPDATE FIRM SET F_B_ADDR = :A, F_B_TEL = :T, F_B_DIR = 'Петренко Іван Васильович', "
        "F_B_BUCH = 'Сидоренко Олена Петрівна', F_B_NALOG = :N, F_B_SVID_NO = :S, "
        "F_B_NALOGSYS = 'платник податку на прибуток на загальних підставах', F_B_USTAV = 'Статуту' "
        "WHERE F_KEY_ID = :K"));
    for (int k = 1; k <= firms; ++k) {
        requisites.setParameter(QStringLiteral("A"), QStringLiteral("м. Київ, вул. Промислова, %1").arg(k % 90 + 1));
        requisites.setParameter(QStringLiteral("T"), QStringLiteral("+38044%1").arg(2000000 + k));
        requisites.setParameter(QStringLiteral("N"), QString::number(100000000000LL + k));
        requisites.setParameter(QStringLiteral("S"), QString::number(200000 + k));
        requisites.setParameter(QStringLiteral("K"), k);
        requisites.execute();
    }
    db::Statement account(attachment, transaction);
    account.prepare(QStringLiteral("INSERT INTO FIRM_BNK (FB_COMP_ID, FB_ACCOUNT, FB_SNAME, FB_BANK, FB_MFO, "
                                   "FB_CURRENCY) VALUES (:K, :A, 'валютний', :B, '322313', 'USD')"));
    // Starts at 4 and steps by 4: ten firms give accounts to firms 4 and 8, and fewer than four
    // firms give none.
    for (int k = 4; k <= firms; k += 4) {
        account.setParameter(QStringLiteral("K"), k);
        account.setParameter(QStringLiteral("A"), ukrainianIban(QStringLiteral("322313"), 26001000000000 + k));
        account.setParameter(QStringLiteral("B"), BankNames[2]);
        account.execute();
    }
}

QString ukrainianIban(const QString& mfo, qint64 number)
{
    const QString bban = mfo + QStringLiteral("%1").arg(number, 19, 10, QChar(u'0'));
    // ISO 13616: the account, then "UA00" as digits (U = 30, A = 10), modulo 97.
    int remainder = 0;
    // Taking the remainder digit by digit keeps the value below 970, where the whole 31-digit
    // number would overflow a 64-bit integer. Both parts must hold digits only, as each character
    // is read as its distance from '0'.
    for (const QChar digit : bban + QStringLiteral("301000"))
        remainder = (remainder * 10 + (digit.unicode() - u'0')) % 97;
    // 98 minus a remainder of 0 to 96 lies between 2 and 98, hence the padding to two digits. For
    // 322313 and 26001000000004 the remainder is 34, so the result starts with UA64.
    return QStringLiteral("UA%1").arg(98 - remainder, 2, 10, QChar(u'0')) + bban;
}

} // namespace bench
