/*
 * Fills a template with one document and prints it or shows the finished copy. The constructor
 * builds two tabs, one for choosing and one for the log, and both action buttons lead to
 * PrintDocument, which packs the job and the template path into a request and runs it with hooks
 * that write to the log, the progress bar and message boxes. The office program is started by the
 * first run, kept for later ones and shut down by FormClose, which every way of ending the dialog
 * reaches. The office factory, the file opener and the printer check are process-wide and
 * replaceable.
 */
#include "printing/tprintoleform.h"

#include "common/helptopic.h"
#include "data/dbdatamodule.h"
#include "platform/dataset/field.h"
#include "platform/dataset/querydataset.h"
#include "platform/office/libreoffice.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/messages.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Held in a function-local static, so it is built on first use and shared by all dialogs.
// PrintDocument asks it only when the dialog has no office yet; replacing it does not touch an
// office already running.
TPrintOleForm::OfficeFactory& officeFactory() {
    static TPrintOleForm::OfficeFactory factory = [] { return std::make_unique<office::LibreOffice>(); };
    return factory;
}

// The desktop's own program for the file, a process apart: closing the dialog leaves it open.
TPrintOleForm::Opener& opener() {
    static TPrintOleForm::Opener open = [](const QString& path) {
        QProcess::startDetached(QStringLiteral("xdg-open"), {path});
    };
    return open;
}

// Looked up at the moment the run asks, as the opener is, so a replacement also takes effect in a
// dialog that is already open.
std::function<bool()>& printerCheck() {
    static std::function<bool()> check = [] { return office::hasDefaultPrinter(); };
    return check;
}

QPushButton* helpButton(QWidget* parent, const char* name) {
    auto* button = new QPushButton(parent->style()->standardIcon(QStyle::SP_DialogHelpButton), QString(), parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(QStringLiteral("Довідка"));
    QObject::connect(button, &QPushButton::clicked, [] { openHelpTopic(QStringLiteral("PrintOleForm")); });
    return button;
}

} // namespace

void TPrintOleForm::setOfficeFactory(OfficeFactory factory) { officeFactory() = std::move(factory); }
void TPrintOleForm::setOpener(Opener open) { opener() = std::move(open); }
void TPrintOleForm::setDefaultPrinterCheck(std::function<bool()> check) { printerCheck() = std::move(check); }

TPrintOleForm::TPrintOleForm(TDBDataModule& module, forms::Host& host, PrintOleJob job, QWidget* parent)
    : QDialog(parent), m_module(module), m_host(host), m_job(std::move(job)) {
    setObjectName(QStringLiteral("PrintOleForm"));
    setWindowTitle(QStringLiteral("Друк документів"));
    resize(507, 262);
    // Closing only hides the dialog; the object stays alive for its creator, who can still read it
    // and remains responsible for freeing it.
    setAttribute(Qt::WA_DeleteOnClose, false);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Друк та огляд документів"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Звіт про операції та помилки"));

    ShablonLabel = new QLabel(QStringLiteral("Шаблон &документу"), TabSheet1);
    ShablonLabel->setObjectName(QStringLiteral("ShablonLabel"));
    MakeEditableCB = new QCheckBox(QStringLiteral("Змінити &шаблон"), TabSheet1);
    MakeEditableCB->setObjectName(QStringLiteral("MakeEditableCB"));
    MakeEditableCB->setToolTip(QStringLiteral("Включити можливість змінити шаблон документу перед друком"));
    PrintBtn = new QPushButton(QStringLiteral("Дру&к"), TabSheet1);
    PrintBtn->setObjectName(QStringLiteral("PrintBtn"));
    PrintBtn->setToolTip(QStringLiteral("Сформувати документ, і надрукувати його (1 копія)"));
    PreviewBtn = new QPushButton(QStringLiteral("Ог&ляд"), TabSheet1);
    PreviewBtn->setObjectName(QStringLiteral("PreviewBtn"));
    PreviewBtn->setToolTip(QStringLiteral("Сформувати документ і показати його в Word або Excel"));
    ExitBtn = new QPushButton(QStringLiteral("В&ихід"), TabSheet1);
    ExitBtn->setObjectName(QStringLiteral("ExitBtn"));
    TemplatesDBGrid = new ui::DataGrid(TabSheet1);
    TemplatesDBGrid->setObjectName(QStringLiteral("TemplatesDBGrid"));
    TemplatesDBGrid->setToolTip(QStringLiteral("Список шаблонів для документів, які пропонуються для документів"));
    TemplatesDBGrid->setColumns({{QStringLiteral("FILE_NAME"), QStringLiteral("Назва"), 211},
                                 {QStringLiteral("FILE_KIND"), QStringLiteral("Тип документу"), 88},
                                 {QStringLiteral("FILE_FILENAME"), QStringLiteral("Файл"), 167}});
    // The grid shows the module's own query, and GetDocumentTemplateFileName reads the current row
    // of that same query, so the row the dataset stands on is the template that gets filled.
    TemplatesDBGrid->setDataSet(m_module.FilesPrQuery);
    TemplatesDBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    TemplatesDBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Gives the label's & shortcut a target: a QLabel passes the focus on only when it has a
    // buddy.
    ShablonLabel->setBuddy(TemplatesDBGrid);
    BitBtn1 = helpButton(TabSheet1, "BitBtn1");
    BitBtn1->setFocusPolicy(Qt::NoFocus);
    BitBtn2 = helpButton(this, "BitBtn2");

    auto* page = new QGridLayout(TabSheet1);
    page->addWidget(ShablonLabel, 0, 0);
    page->addWidget(MakeEditableCB, 0, 1, Qt::AlignRight);
    page->addWidget(TemplatesDBGrid, 1, 0, 1, 2);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(PrintBtn);
    buttons->addWidget(PreviewBtn);
    buttons->addWidget(ExitBtn);
    buttons->addStretch();
    buttons->addWidget(BitBtn1, 0, Qt::AlignRight);
    page->addLayout(buttons, 0, 2, 2, 1);

    MemoErrors = new QPlainTextEdit(TabSheet2);
    MemoErrors->setObjectName(QStringLiteral("MemoErrors"));
    MemoErrors->setReadOnly(true);
    // Each log line stays on one row, and long paths scroll sideways instead of breaking.
    MemoErrors->setLineWrapMode(QPlainTextEdit::NoWrap);
    (new QVBoxLayout(TabSheet2))->addWidget(MemoErrors);

    // Placed on the dialog and not on a tab, so the progress stays visible while the log is being
    // read.
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ProgressBar1, 1);
    bottom->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(bottom);

    connect(PrintBtn, &QPushButton::clicked, this, &TPrintOleForm::PrintBtnClick);
    connect(PreviewBtn, &QPushButton::clicked, this, &TPrintOleForm::PreviewBtnClick);
    connect(ExitBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(MakeEditableCB, &QCheckBox::clicked, this, &TPrintOleForm::MakeEditableCBClick);

    PageControl1->setCurrentIndex(0);
    // A template named by the job overrides the list, so the list and its checkbox are hidden and
    // the label shows the name instead. GetDocumentTemplateFileName makes the same test, and the
    // two must agree.
    if (!m_job.applicationTemplate.isEmpty()) {
        MakeEditableCB->hide();
        TemplatesDBGrid->hide();
        ShablonLabel->setText(m_job.applicationTemplate);
    }
    // Applies the unchecked state at once; without this call the list would start enabled and
    // white until the first click on the checkbox.
    MakeEditableCBClick();
}

// Covers a dialog destroyed without being closed. The child widgets still exist while this body
// runs, so FormClose can write a shutdown failure to the log.
TPrintOleForm::~TPrintOleForm() { FormClose(); }

// Bound to clicked, which a setChecked from code does not emit; code that changes the box must
// call this itself. Locking blocks a change of row in the grid but leaves the current row in use
// as the template.
void TPrintOleForm::MakeEditableCBClick() {
    const bool editable = MakeEditableCB->isChecked();
    TemplatesDBGrid->setEnabled(editable);
    QPalette palette = TemplatesDBGrid->palette();
    palette.setColor(QPalette::Base, editable ? QColor(Qt::white) : QColor(0xC0, 0xC0, 0xC0));
    // The locked list still shows which templates there are: its texts stay legible on the grey.
    palette.setColor(QPalette::Disabled, QPalette::Text, palette.color(QPalette::Active, QPalette::Text));
    TemplatesDBGrid->setPalette(palette);
}

void TPrintOleForm::PrintBtnClick() { PrintDocument(true); }
void TPrintOleForm::PreviewBtnClick() { PrintDocument(false); }

// A job's own template is returned exactly as given, while a listed one is joined to the template
// folder: folder /t and file a.odt give /t/a.odt. With the list closed or without rows the result
// is empty, and PrintDocument passes it on in the request unchanged.
QString TPrintOleForm::GetDocumentTemplateFileName() {
    if (!m_job.applicationTemplate.isEmpty())
        return m_job.applicationTemplate;
    dataset::QueryDataSet* list = m_module.FilesPrQuery;
    if (!list->isActive() || list->isEmpty())
        return QString();
    QString folder = m_module.TemplateDir;
    return QDir(folder).filePath(list->fieldByName(QStringLiteral("FILE_FILENAME")).asString());
}

void TPrintOleForm::PrintDocument(bool Print) {
    // The shown copy is the user's to change in the desktop's program; a second run would
    // replace the file under it.
    PrintBtn->setEnabled(Print);
    PreviewBtn->setEnabled(Print);
    // Later runs reuse the same office, which saves starting the program again for each print.
    if (!m_office)
        m_office = officeFactory()();

    printing::PrintRequest request;
    request.kind = m_job.kind;
    request.key = m_job.key;
    request.templatePath = GetDocumentTemplateFileName();
    request.outputBase = m_job.outputBase;
    request.print = Print;
    request.rates = m_job.rates;
    request.vatRate = m_job.vatRate;

    printing::PrintRunHooks hooks;
    hooks.log = [this](const QString& line) { MemoErrors->appendPlainText(line); };
    // The bar starts at 1 so that a run shows at once. Steps are capped at the maximum because
    // QProgressBar ignores a value outside its range: with a maximum of 5 the bar goes 1, 2, 3, 4,
    // 5 and then stays at 5.
    hooks.progress.start = [this](int maximum) {
        ProgressBar1->setRange(0, maximum);
        ProgressBar1->setValue(1);
    };
    hooks.progress.step = [this] { ProgressBar1->setValue(std::min(ProgressBar1->value() + 1, ProgressBar1->maximum())); };
    hooks.progress.finish = [this] { ProgressBar1->setValue(0); };
    // Only an explicit Yes counts as consent; No or any other result is a refusal.
    hooks.confirm = [](const QString& question) {
        return ui::MessageDlg(question, ui::mtConfirmation, ui::mbYes | ui::mbNo) == ui::mrYes;
    };
    hooks.error = [this](const QString& text) { ui::MessageBox(this, text, QStringLiteral("Помилка"), ui::MB_OK | ui::MB_ICONERROR); };
    hooks.hasDefaultPrinter = [] { return printerCheck()(); };
    hooks.show = [](const QString& path) { opener()(path); };
    try {
        // A failure is logged on the second tab and then thrown on, so the caller still sees it.
        // The office is kept, and a later run or FormClose finds it in m_office.
        printing::runPrint(m_module, *m_office, request, hooks);
    } catch (const std::exception& e) {
        MemoErrors->appendPlainText(QStringLiteral("1: ") + QString::fromUtf8(e.what()));
        throw;
    }
}

// May be called repeatedly: the first call releases the office and the next ones return at once. A
// standard exception from the shutdown is logged and not passed on, since the destructor calls
// this too, and the office is released even then.
void TPrintOleForm::FormClose() {
    if (!m_office)
        return;
    try {
        m_office->shutdown();
    } catch (const std::exception& e) {
        MemoErrors->appendPlainText(QStringLiteral("1: Помилка закриття офісної програми. (") +
                                    QString::fromUtf8(e.what()) + QStringLiteral(")"));
    }
    m_office.reset();
}

// QDialog's own handler rejects a visible dialog, which leads to done and a second, empty
// FormClose.
void TPrintOleForm::closeEvent(QCloseEvent* event) {
    FormClose();
    QDialog::closeEvent(event);
}

// Accept and reject both end here, so the exit button and the Escape key shut the office down
// without a close event.
void TPrintOleForm::done(int result) {
    FormClose();
    QDialog::done(result);
}
