#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What the own-firm book and its template dialog decide from texts alone.
namespace refbooks {

// The inner account a filled account gives an empty inner account: "0" and the account from its
// sixth character; none for an account of six characters or fewer.
std::optional<QString> innerAccountFor(const QString& account);

// A percent, rate or amount as typed in the card: an empty text is 0; none for a text that is no
// number.
std::optional<double> cardNumber(const QString& text);

// A template file is named bare, as it stands in the template folder: no folder, no "..".
bool isBareFileName(const QString& name);

// The documents that use templates, as the refused delete names them: "Договір: " and the numbers,
// then "\r\n" and each further kind's word with its numbers, every number followed by ", ".
struct TemplateUsers {
    QStringList contracts, invoices, waybills, taxInvoices;
};
QString templateUsageText(const TemplateUsers& users);

} // namespace refbooks
