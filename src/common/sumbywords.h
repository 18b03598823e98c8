#pragma once

#include <QString>

// Amounts in words as payment orders, invoices and tax invoices print them:
// "Одна тисяча двісті тридцять чотири гривні 56 копійок".
//
// amountText is an amount in fixed notation, "1234.56" or "1234,56"; a leading "-" writes "Мінус ..."
// (corrections of tax invoices). More than two decimals are rounded half to even. Every amount
// types::Money holds is written. Text that is not such an amount gives an empty text, so a form never
// prints words that do not match its figures.
// currencyCode "USD", "EUR" or "RUR" names that currency; any other code, the empty one too, is hryvnia.
// full: currency words ("гривень", "копійок") or abbreviations ("грн.", "коп.").
QString SumByWordsUkr(const QString& amountText, const QString& currencyCode, bool full);
QString SumByWordsRus(const QString& amountText, const QString& currencyCode, bool full);
