/*
 * Shows a prepared report one page at a time and sends it to a printer or a PDF. Paging, zooming,
 * showing and resizing lead to render(), which paints the current page afresh into an image at the
 * scale the window calls for. Printing runs in two steps: a dialog function turns the user's
 * answer into a PrintChoice, then printPages() paints those pages through the same paintPage()
 * call that the screen uses. Page indexes count from 0 inside; the spin box and the print dialog
 * count from 1, and the conversion is made where they meet.
 */
#include "platform/report/reportpreview.h"

#include "platform/report/reporterror.h"
#include "platform/ui/messages.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QPageRanges>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace report {

namespace {

// Holds the one replacement dialog shared by all previews. While it is empty, printReport() falls
// back to the system dialog; the static is built on first use, so no start-up order matters.
ReportPreview::PrintDialog& printDialogHook()
{
    static ReportPreview::PrintDialog dialog;
    return dialog;
}

// The system's print dialog: printer, copies, all pages, the current one or a range.
std::optional<PrintChoice> systemPrintDialog(QPrinter& printer, int pageCount, int currentPage)
{
    // Checked before the dialog is built, so that the user gets a clear message; the empty result
    // then reads as a cancelled print.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        ui::MessageDlg(QStringLiteral("Не знайдено жодного принтера."), ui::mtError, ui::mbOK);
        return std::nullopt;
    }
    QPrintDialog dialog(&printer);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, true);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, pageCount);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    PrintChoice choice;
    choice.copies = std::max(1, printer.copyCount());
    // The count has to be read before it is reset to 1: left in the printer, it would multiply the
    // copies printPages() paints itself, and 3 copies could come out as 9.
    printer.setCopyCount(1); // the copies are painted, so every printer gives them
    switch (printer.printRange()) {
    case QPrinter::CurrentPage:
        choice.pages = {currentPage};
        break;
    case QPrinter::PageRange: // numbers and ranges: "1,3,5-7"
        // Each range is clipped to the report and shifted to count from 0: "1,3,5-7" in a report
        // of 6 pages gives 0, 2, 4, 5.
        for (const QPageRanges::Range& range : printer.pageRanges().toRangeList())
            for (int p = std::max(1, range.from); p <= std::min(pageCount, range.to); ++p)
                choice.pages.push_back(p - 1);
        break;
    default:
        for (int p = 0; p < pageCount; ++p)
            choice.pages.push_back(p);
    }
    return choice;
}

} // namespace

// Pages {0, 2} with 2 copies come out as 0, 0, 2, 2. The indexes must lie inside the report, since
// at() throws on others. With no pages the painter is never started and the printer gets nothing.
void printPages(const PreparedReport& report, QPrinter& printer, const PrintChoice& choice)
{
    // Puts the painter's origin at the corner of the paper instead of the printer's margin, as it
    // is in the image on screen.
    printer.setFullPage(true);
    QPainter painter;
    bool first = true;
    for (int page : choice.pages)
        for (int copy = 0; copy < choice.copies; ++copy) {
            // The size is set before begin() or newPage(), because the printer takes a new size
            // only for a page not yet started. This lets pages of different sizes share one job.
            printer.setPageSize(QPageSize(report.pages.at(size_t(page)).size, QPageSize::Millimeter));
            // begin() opens the first page by itself; calling newPage() for it too would put a
            // blank sheet in front.
            if (first) {
                if (!painter.begin(&printer))
                    throw ReportError(QStringLiteral("Не вдалося почати друк."));
                first = false;
            } else {
                printer.newPage();
            }
            report.paintPage(painter, page);
        }
    if (painter.isActive())
        painter.end();
}

// An empty function brings the system dialog back.
void ReportPreview::setPrintDialog(PrintDialog dialog) { printDialogHook() = std::move(dialog); }

ReportPreview::ReportPreview(PreparedReport report, QString title, QWidget* parent)
    : QDialog(parent), m_report(std::move(report))
{
    setWindowTitle(title);
    setObjectName(QStringLiteral("ReportPreview"));
    // A page upright, as far as the screen allows.
    QSize size(760, 860);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize() * 0.95);
    resize(size);
    PrintBtn = new QPushButton(QIcon::fromTheme(QStringLiteral("document-print")), QStringLiteral("&Друк"), this);
    ZoomBtn = new QPushButton(QIcon::fromTheme(QStringLiteral("zoom-fit-best")), QStringLiteral("&Масштаб"), this);
    PdfBtn = new QPushButton(QIcon::fromTheme(QStringLiteral("document-save-as")), QStringLiteral("&Зберегти PDF"), this);
    ExitBtn = new QPushButton(QIcon::fromTheme(QStringLiteral("window-close")), QStringLiteral("&Вихід"), this);
    PageEdit = new QSpinBox(this);
    // An empty report still gets the valid range 1 to 1; its label then says 0 pages.
    PageEdit->setRange(1, std::max(1, m_report.pageCount()));
    m_pageCount = new QLabel(QStringLiteral("з %1").arg(m_report.pageCount()), this);
    auto* bar = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{PrintBtn, ZoomBtn, PdfBtn})
        bar->addWidget(w);
    bar->addSpacing(16);
    bar->addWidget(new QLabel(QStringLiteral("Сторінка"), this));
    bar->addWidget(PageEdit);
    bar->addWidget(m_pageCount);
    bar->addStretch();
    bar->addWidget(ExitBtn);
    m_picture = new QLabel;
    m_picture->setAlignment(Qt::AlignCenter);
    m_area = new QScrollArea(this);
    m_area->setWidget(m_picture);
    m_area->setWidgetResizable(true);
    m_area->setBackgroundRole(QPalette::Dark);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_area, 1);
    connect(PrintBtn, &QPushButton::clicked, this, [this] { printReport(); });
    connect(ZoomBtn, &QPushButton::clicked, this, [this] { setWholePage(!m_wholePage); });
    connect(PdfBtn, &QPushButton::clicked, this, [this] { savePdf(); });
    connect(ExitBtn, &QPushButton::clicked, this, &QDialog::accept);
    // Connected after setRange(), which moves the box from 0 to 1 and would otherwise call
    // showPage() in the middle of construction.
    connect(PageEdit, &QSpinBox::valueChanged, this, [this](int page) { showPage(page - 1); });
    render();
}

void ReportPreview::showPage(int page)
{
    if (m_report.pageCount() == 0)
        return;
    m_page = std::clamp(page, 0, m_report.pageCount() - 1);
    // When the number changes, the box signals back into this method. That inner call sets the
    // same number, which sends no signal, so the recursion ends there.
    PageEdit->setValue(m_page + 1);
    render();
}

void ReportPreview::setWholePage(bool whole)
{
    m_wholePage = whole;
    render();
}

void ReportPreview::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The scroll area takes its new size after this window: the page is fitted to it then.
    QTimer::singleShot(0, this, [this] { render(); });
}

// The constructor's render() ran before the scroll area had its laid-out size, so the page is
// fitted again once the window is shown and pending events are handled.
void ReportPreview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    QTimer::singleShot(0, this, [this] { render(); });
}

void ReportPreview::render()
{
    if (m_report.pageCount() == 0) {
        m_picture->setText(QStringLiteral("Звіт не має сторінок."));
        return;
    }
    const QSizeF size = m_report.pages.at(size_t(m_page)).size; // millimetres
    // Own size: at 96 dots per inch a millimetre takes about 3.78 pixels.
    double pixelsPerMm = logicalDpiX() / 25.4;
    if (m_wholePage) {
        const QSize room = m_area->viewport()->size() - QSize(16, 16);
        // The smaller ratio makes both sides fit. For a page of 210 × 297 mm in a room of 600 ×
        // 594 pixels the ratios are 2.86 and 2, so it is drawn at 420 × 594.
        pixelsPerMm = std::min(room.width() / size.width(), room.height() / size.height());
    }
    // A viewport not laid out yet or squeezed very small can give a ratio near zero or below; the
    // floor keeps the image from having no size.
    pixelsPerMm = std::max(pixelsPerMm, 0.5);
    QImage image(QSize(int(size.width() * pixelsPerMm), int(size.height() * pixelsPerMm)), QImage::Format_RGB32);
    image.fill(Qt::white);
    // Tells the image its real scale, so that sizes given in physical units match the page: 2
    // pixels per millimetre are 2000 dots per metre.
    image.setDotsPerMeterX(int(pixelsPerMm * 1000));
    image.setDotsPerMeterY(int(pixelsPerMm * 1000));
    QPainter painter(&image);
    m_report.paintPage(painter, m_page);
    painter.end();
    m_picture->setPixmap(QPixmap::fromImage(image));
}

void ReportPreview::printReport()
{
    if (m_report.pageCount() == 0)
        return;
    QPrinter printer(QPrinter::HighResolution);
    // The conditional yields a copy, which the reference keeps alive until the method ends, so
    // replacing the hook while the dialog is open does not disturb this call.
    const PrintDialog& ask = printDialogHook() ? printDialogHook() : PrintDialog(systemPrintDialog);
    const std::optional<PrintChoice> choice = ask(printer, m_report.pageCount(), m_page);
    if (!choice)
        return;
    try {
        printPages(m_report, printer, *choice);
    } catch (const ReportError& e) {
        // ReportError stores its message as UTF-8 in what(), hence fromUtf8(). The return skips
        // the after-print hook when the print failed.
        ui::MessageDlg(QString::fromUtf8(e.what()), ui::mtError, ui::mbOK);
        return;
    }
    if (m_afterPrint)
        m_afterPrint();
}

void ReportPreview::savePdf()
{
    const QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Зберегти як PDF"), QString(), QStringLiteral("PDF (*.pdf)"));
    // An empty path means the file dialog was cancelled.
    if (path.isEmpty())
        return;
    try {
        m_report.writePdf(path);
    } catch (const ReportError& e) {
        ui::MessageDlg(QString::fromUtf8(e.what()), ui::mtError, ui::mbOK);
    }
}

} // namespace report
