#pragma once

#include "platform/report/preparedreport.h"

#include <QDialog>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPrinter;
class QPushButton;
class QScrollArea;
class QSpinBox;

namespace report {

// What the print dialog was answered: the pages (counted from 0) and the copies of each.
struct PrintChoice {
    std::vector<int> pages;
    int copies = 1;
};

// Paints the chosen pages, each copy after copy, onto the printer.
void printPages(const PreparedReport& report, QPrinter& printer, const PrintChoice& choice);

// A prepared report on screen, a page at a time at a whole page or its own size; its print asks
// for the printer, copies and pages, and calls the after-print hook once per confirmed print.
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    // Asks what to print on the printer (which it may set up); none when the user cancelled.
    using PrintDialog = std::function<std::optional<PrintChoice>(QPrinter& printer, int pageCount, int currentPage)>;
    // Tests answer the print dialog (and print to a file) instead of the system's one.
    static void setPrintDialog(PrintDialog dialog);

    ReportPreview(PreparedReport report, QString title, QWidget* parent = nullptr);

    void setAfterPrint(std::function<void()> hook) { m_afterPrint = std::move(hook); }
    int currentPage() const { return m_page; }
    void showPage(int page);
    void setWholePage(bool whole);
    // The print button: nothing without pages; "Не знайдено жодного принтера." without a printer.
    void printReport();

    QPushButton* PrintBtn;
    QPushButton* ZoomBtn;
    QPushButton* PdfBtn;
    QPushButton* ExitBtn;
    QSpinBox* PageEdit;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void render();
    void savePdf();

    PreparedReport m_report;
    int m_page = 0;
    bool m_wholePage = true;
    QScrollArea* m_area;
    QLabel* m_picture;
    QLabel* m_pageCount;
    std::function<void()> m_afterPrint;
};

} // namespace report
