#pragma once

#include <QString>
#include <QStringList>

namespace office {
class Office;
}

// The program's own template sets: one flat ODF source per template file, from which each set
// (00/, 10/, 11/, 01/) is made with the office. A source marks what only some sets hold: a table
// row or paragraph whose text holds "[?ПДВ]" belongs to the sets of a firm that charges VAT,
// "[?безПДВ]" to those of one that does not, "[?Реклама]" to those that charge advertising tax.
namespace printing {

// The office files the sets hold (the default templates of the word processor and the
// spreadsheet); each set also holds the payment-order layouts plat_1.frf and plat_2.frf.
QStringList shippedTemplateFiles();

// The source text as the set for these taxes has it: the rows and paragraphs of other sets gone,
// the marks of the kept ones removed.
QString templateSourceForSet(const QString& source, bool vat, bool adTax);

// Makes every set under outputFolder (outputFolder/00/schet.xls, ..., plat_1.frf) from the sources in
// sourceFolder (schet.fods, dog_1sum.fodt, ...). Throws office::OfficeError or std::runtime_error
// naming the file that failed.
void makeShippedTemplates(office::Office& office, const QString& sourceFolder, const QString& outputFolder);

} // namespace printing
