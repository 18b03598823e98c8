// The shipped payment-order layouts prepared over stored orders, read back from their PDF; and the
// preview's print: the pages and copies chosen, the hook after a confirmed print only.
#include "data/datamodule_fixture.h"

#include "platform/dataset/querydataset.h"
#include "platform/report/layoutfile.h"
#include "platform/report/report.h"
#include "platform/report/reportpreview.h"
#include "platform/text/locale.h"
#include "support/pdftext.h"

#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Keeps three payment orders, 311 to 313, in the database and an open query over them, sorted by
// key, from which the layouts are prepared.
class PaymentOrderLayouts : public DataModule {
protected:
    void SetUp() override
    {
        // The orders differ only in key and number, so the number alone tells which order landed
        // on which page. The doubled quote in the words is SQL escaping: the stored text has one
        // apostrophe, as the page is expected to show.
        for (int k = 1; k <= 3; ++k)
            exec("INSERT INTO PDRAFT (P_KEY_ID, P_MY_COMP, P_DDATE, P_NUMBER, P_TOTAL, P_DATE_WRD, P_TOTAL_WRD, "
                 "P_USAGEALL, P_USAGE5VAT, P_MF_LNAME, P_MF_CODE, P_MF_ACCOUNT, P_MF_BANK, P_MF_MFO, P_F_LNAME, "
                 "P_F_B_CODE, P_F_ACCOUNT, P_F_BANK, P_F_MFO) VALUES (:K, 1, '2026-12-21', :N, 14850.6, "
                 "'21 грудня 2026 р.', 'Чотирнадцять тисяч вісімсот п''ятдесят гривень 60 копійок', "
                 "'Оплата за папір згідно рахунку № РФ-318', ' ПДВ=2475,10', 'ТОВ «Світанок»', '32855961', "
                 "'UA213052990000026007233566001', 'АТ «Приватбанк»', '305299', 'ТОВ «Канцтовари Поділля»', "
                 "'34567812', 'UA213223130000026007233566001', 'АТ «Перший банк»', '322313')",
                 {{"K", k}, {"N", QStringLiteral("31%1").arg(k)}});
        module = create();
        orders = std::make_unique<dataset::QueryDataSet>(module->MainDatabase, module->MainTransaction);
        orders->setSql(QStringLiteral("SELECT P.* FROM PDRAFT P ORDER BY P_KEY_ID"));
        orders->open();
    }

    // The layout borrows the open query and is gone when this returns, so the prepared pages have
    // to stand without it. A test may call this several times over the same query.
    report::PreparedReport prepared(const char* file)
    {
        report::Report paymentOrders(report::loadLayout(QStringLiteral(KVX_SHIPPED_TEMPLATES_DIR "/10/") + file));
        paymentOrders.setDataSet(orders.get());
        return paymentOrders.prepare();
    }

    text::ScopedLocale locale{text::Locale::ukrainian()};
    std::unique_ptr<TDBDataModule> module;
    // Declared after the module so that it is destroyed first: the query works on the module's
    // database and transaction.
    std::unique_ptr<dataset::QueryDataSet> orders;
    QTemporaryDir dir;
};

TEST_F(PaymentOrderLayouts, AnOrderShowsItsNumberDateSumInFiguresAndWordsBothPartiesAndThePurpose)
{
    const report::PreparedReport one = prepared("plat_1.frf");
    ASSERT_EQ(one.pageCount(), 3) << "one order to a page";
    one.writePdf(dir.filePath("plat_1.pdf"));
    // The extracted text has a form feed between pages, so the first part is the page of order
    // 311.
    const QString page = testsupport::pdfText(dir.filePath("plat_1.pdf")).split(u'\f').first();
    // The sum is stored as 14850.6 but must be shown with a comma and two decimals; the date and
    // the sum in words are printed as stored.
    for (const char* expected :
         {"ПЛАТІЖНА ІНСТРУКЦІЯ № 311", "21 грудня 2026 р.", "14850,60", "Чотирнадцять тисяч вісімсот п'ятдесят",
          "ТОВ «Світанок»", "32855961", "UA213052990000026007233566001", "АТ «Приватбанк»", "305299",
          "ТОВ «Канцтовари Поділля»", "34567812", "UA213223130000026007233566001", "АТ «Перший банк»", "322313",
          "Оплата за папір згідно рахунку № РФ-318", "ПДВ=2475,10"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(expected))) << expected << "\n" << page.toStdString();

    const report::PreparedReport two = prepared("plat_2.frf");
    // Three orders at two to a page need two pages, the second only half filled.
    ASSERT_EQ(two.pageCount(), 2) << "two orders to a page";
    two.writePdf(dir.filePath("plat_2.pdf"));
    const QStringList pages = testsupport::pdfText(dir.filePath("plat_2.pdf")).split(u'\f');
    EXPECT_TRUE(pages[0].contains("№ 311") && pages[0].contains("№ 312"));
    EXPECT_TRUE(pages[1].contains("№ 313"));
}

TEST_F(PaymentOrderLayouts, ThePreviewPrintsTheChosenPagesAndCopiesAndCountsOnlyAConfirmedPrint)
{
    int printed = 0;
    // Pages count from zero here, so {1} with 2 copies asks for the second page, order 312, twice.
    std::optional<report::PrintChoice> answer = report::PrintChoice{{1}, 2};
    const QString pdf = dir.filePath("printed.pdf");
    // Stands in for the print dialog: it sends the printer's output to a PDF and returns the
    // answer by looking at the variable on each call, so the test can change the reply between two
    // clicks.
    report::ReportPreview::setPrintDialog([&](QPrinter& printer, int pageCount, int) {
        EXPECT_EQ(pageCount, 3);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return answer;
    });
    {
        report::ReportPreview preview(prepared("plat_1.frf"), QStringLiteral("Платіжні доручення"));
        preview.setAfterPrint([&] { ++printed; });
        preview.PrintBtn->click();
        EXPECT_EQ(printed, 1);
        // Empty parts are skipped so that a form feed after the last page does not count as a
        // third page.
        const QStringList pages = testsupport::pdfText(pdf).split(u'\f', Qt::SkipEmptyParts);
        ASSERT_EQ(pages.size(), 2) << "page 2, twice";
        EXPECT_TRUE(pages[0].contains("№ 312") && pages[1].contains("№ 312"));
        // An empty answer is how the dialog reports a cancel; the hook that counts prints must
        // then stay at 1.
        answer.reset();
        preview.PrintBtn->click();
        EXPECT_EQ(printed, 1) << "a cancelled print counts nothing";
    }
    // The dialog is set for the class, not for one preview, and its lambda refers to this test's
    // locals, so it is replaced by an empty one at the end.
    report::ReportPreview::setPrintDialog({});
}

} // namespace
