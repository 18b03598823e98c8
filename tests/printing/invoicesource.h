/*
 * Builds an invoice query in memory and wires it into the source that the Word and Excel fills
 * read. A derived test calls document() first, which sets up the rows, facts, aliases and template
 * functions, and then fills from that source directly or through fillWord(). The source points at
 * the fixture's query and its callback captures the fixture, so it must not be used after the
 * fixture is gone.
 */
#pragma once

// An invoice's print query in memory, with the dictionary's aliases and the template functions.
#include "data/reportvariables.h"
#include "data/templatefunctions.h"
#include "platform/dataset/field.h"
#include "platform/dataset/memorydataset.h"
#include "platform/text/locale.h"
#include "printing/excelfill.h"
#include "printing/wordfill.h"
#include "support/fakeoffice.h"

#include <gtest/gtest.h>

namespace testsupport {

using dataset::FieldType;

// An invoice's print query: n lines, or one row of header alone for none.
class InvoiceFillSource : public ::testing::Test {
protected:
    text::ScopedLocale locale{text::Locale{}};
    dataset::MemoryDataSet query;
    printing::FillSource source;
    data::TemplateFunctionContext context;
    printing::FillReport report;
    printing::FillProgress progress;

    // Closing the query and clearing its definitions first lets one test call this again with
    // another line count. S_DATE_EX is defined but gets no value here.
    void document(int lines, const QString& notes = "Дякуємо") {
        query.close();
        query.clearFieldDefs();
        query.addFieldDef("S_NUMBER", FieldType::String, 20);
        query.addFieldDef("S_DDATE", FieldType::Date);
        query.addFieldDef("S_DATE_EX", FieldType::Date);
        query.addFieldDef("S_TOTAL", FieldType::Money);
        query.addFieldDef("S_NOTES", FieldType::String, 1000);
        query.addFieldDef("F_B_CODE", FieldType::String, 10);
        query.addFieldDef("ST_SCHET", FieldType::Integer);
        query.addFieldDef("ST_LNAME", FieldType::String, 250);
        query.addFieldDef("ST_NUMBER", FieldType::Money);
        query.addFieldDef("ST_PRICE", FieldType::Money);
        query.createDataSet();
        // With lines = 0 the loop still runs once, as max(0, 1) is 1: that row carries the header,
        // its ST_ fields stay unset, and the facts still say 0 lines.
        for (int n = 1; n <= std::max(lines, 1); ++n) {
            query.append();
            query.fieldByName("S_NUMBER").setAsString("Р-1");
            query.fieldByName("S_DDATE").setValue(db::Value(QDate(2026, 12, 22)));
            query.fieldByName("S_TOTAL").setAsMoney(types::Money::parse("1234,5").value());
            query.fieldByName("S_NOTES").setAsString(notes);
            query.fieldByName("F_B_CODE").setAsString("00123456");
            if (lines > 0) {
                query.fieldByName("ST_SCHET").setAsInteger(1);
                query.fieldByName("ST_LNAME").setAsString(QStringLiteral("Товар %1").arg(n));
                query.fieldByName("ST_NUMBER").setAsInteger(n);
                query.fieldByName("ST_PRICE").setAsFloat(2.5);
            }
            query.post();
        }
        query.first();
        source.query = &query;
        source.facts = {115, 125, "UAH", "26001", lines};
        source.aliases.clear();
        for (const data::TReportVariable& v : data::ReportVariables)
            source.aliases.insert(v.ObjField, v.Alias);
        context.currencyCode = "UAH";
        context.rates = {types::Money::fromUnits(20), {}};
        // The context is read when a function is called, so a test may change the currency or
        // rates after document() and before the fill.
        source.callFunction = [this](QStringList* log, const QString& argument, const QString& name) {
            return data::callTemplateFunction(log, argument, name, context);
        };
        report = {};
    }

    // Needs document() first. The fill changes the fake document in place, and its findings stay
    // in the report member.
    QString fillWord(const QString& body) {
        testsupport::FakeWriterDocument doc;
        doc.body = body;
        printing::fillWordTemplate(doc, doc.text(), source, report, progress);
        return doc.body;
    }
};

} // namespace testsupport
