/*
 * The dialog that prints or exports payment orders, one class for both, with the output fixed at
 * construction. A click on either button runs PreparePDraftQuery, which turns the filter widgets
 * into a statement and opens m_orders. Printing then passes that query to the report preview,
 * while exporting copies its rows into a file. In both cases the keys are collected from the
 * opened rows before the output starts, and markOrders raises the counters of just those orders.
 * Filter dates, period and template are kept in the ini file between runs.
 */
#include "printing/tprintexportform.h"

#include "common/helptopic.h"
#include "common/statustext.h"
#include "data/dbdatamodule.h"
#include "data/pdraftexport.h"
#include "forms/host.h"
#include "forms/selectedvalues.h"
#include "platform/dataset/memorydataset.h"
#include "platform/dataset/querydataset.h"
#include "platform/ini/inifile.h"
#include "platform/os/clock.h"
#include "platform/text/formatdatetime.h"
#include "platform/text/parsetext.h"
#include "platform/ui/messages.h"
#include "printing/pdraftpreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

// The ini section that LoadPrintSettings and SavePrintSettings share.
const QString PrintSection = QStringLiteral("Print");

// A click on a date edit opens the date picker on it.
class DatePickOnClick : public QObject {
public:
    DatePickOnClick(TDBDataModule& module, QObject* parent) : QObject(parent), m_module(module) {}
    // Returns false in each case, so the edit still gets the click and can be typed in. The picker
    // is called before the edit itself sees the release.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            if (auto* edit = qobject_cast<QLineEdit*>(watched))
                m_module.PickDate(edit);
        return false;
    }

private:
    TDBDataModule& m_module;
};

} // namespace

TPrintExportForm::TPrintExportForm(TDBDataModule& module, forms::Host& host, printing::PDraftOutput output,
                                   QWidget* parent)
    : QDialog(parent), m_module(module), m_host(host), m_output(output),
      m_orders(new dataset::QueryDataSet(module.MainDatabase, module.MainTransaction, this))
{
    const bool print = output == printing::PDraftOutput::Print;
    setWindowTitle(print ? QStringLiteral("Друк доручень") : QStringLiteral("Експорт доручень"));
    setObjectName(QStringLiteral("PrintExportForm"));

    FilterGB = new QGroupBox(print ? QStringLiteral("Фільтр недрукованих доручень")
                                   : QStringLiteral("Фільтр неекспортованих доручень"),
                             this);
    auto* filterLayout = new QVBoxLayout(FilterGB);
    // The position is the meaning: 0 all, 1 selected, 2 period. selection(), FilterGBClick and
    // LoadPrintSettings use these indexes, so a new order here has to be followed there.
    const QString items[] = {QStringLiteral("всі"), QStringLiteral("вибрані"), QStringLiteral("за період")};
    for (int i = 0; i < 3; ++i) {
        FilterItem[i] = new QRadioButton(items[i], FilterGB);
        filterLayout->addWidget(FilterItem[i]);
        // toggled also comes from the button being switched off, hence the test. The handler uses
        // widgets created further down, which works because no button is checked before
        // LoadPrintSettings.
        connect(FilterItem[i], &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                FilterGBClick();
        });
    }

    PeriodGB = new QGroupBox(QStringLiteral("Період"), this);
    EditPDraftDate1 = new QLineEdit(PeriodGB);
    EditPDraftDate2 = new QLineEdit(PeriodGB);
    auto* periodLayout = new QGridLayout(PeriodGB);
    auto* start = new QLabel(QStringLiteral("П&очаток"), PeriodGB);
    auto* end = new QLabel(QStringLiteral("Кін&ець"), PeriodGB);
    start->setBuddy(EditPDraftDate1);
    end->setBuddy(EditPDraftDate2);
    periodLayout->addWidget(start, 0, 0);
    periodLayout->addWidget(EditPDraftDate1, 0, 1);
    periodLayout->addWidget(end, 1, 0);
    periodLayout->addWidget(EditPDraftDate2, 1, 1);
    auto* picker = new DatePickOnClick(module, this);
    for (QLineEdit* edit : {EditPDraftDate1, EditPDraftDate2}) {
        edit->installEventFilter(picker);
        // setText clears the modified flag, so leaving a field that a period choice has filled
        // keeps that choice; only typing drops it.
        connect(edit, &QLineEdit::editingFinished, this, [this] {
            // A date typed by hand is no longer the period's.
            if (sender() && static_cast<QLineEdit*>(sender())->isModified())
                CBPDraftSelectPeriod->setCurrentIndex(-1);
        });
    }
    CBPDraftSelectPeriod = new QComboBox(this);
    // The index of an item is what PeriodStartDate receives and what the ini file stores, so
    // moving items would change the meaning of saved settings.
    CBPDraftSelectPeriod->addItems({QStringLiteral("Сьогодні"), QStringLiteral("Вчора і сьогодні"),
                                    QStringLiteral("З початку тижня"), QStringLiteral("З початку місяця"),
                                    QStringLiteral("З початку року"), QStringLiteral("Всі")});
    // activated comes only from the user's choice, not from setCurrentIndex. Dropping the period
    // after a typed date therefore does not overwrite that date, and LoadPrintSettings has to call
    // the handler itself.
    connect(CBPDraftSelectPeriod, &QComboBox::activated, this, [this] { CBPDraftSelectPeriodChange(); });

    AllUsersCB = new QCheckBox(QStringLiteral("В&сіх користувачів"), this);
    ExportBtn = new QPushButton(QStringLiteral("Е&кспорт"), this);
    ExitBtn = new QPushButton(QStringLiteral("Вих&ід"), this);
    BitBtn2 = new QPushButton(QIcon::fromTheme(QStringLiteral("help-contents")), QString(), this);
    BitBtn2->setToolTip(QStringLiteral("Довідка"));
    PrintPanel = new QWidget(this);
    PrintBtn = new QPushButton(QStringLiteral("Др&ук"), PrintPanel);
    ShablonDBLookupComboBox = new QComboBox(PrintPanel);
    auto* templateLabel = new QLabel(QStringLiteral("Шаблон"), PrintPanel);
    templateLabel->setBuddy(ShablonDBLookupComboBox);
    auto* printLayout = new QHBoxLayout(PrintPanel);
    printLayout->setContentsMargins(0, 0, 0, 0);
    printLayout->addWidget(templateLabel);
    printLayout->addWidget(ShablonDBLookupComboBox, 1);
    printLayout->addWidget(PrintBtn);
    // Both sets of controls are built for either output and one is hidden, so code that reads the
    // template box also works in an export.
    ExportBtn->setVisible(!print);
    PrintPanel->setVisible(print);

    auto* grid = new QGridLayout(this);
    grid->addWidget(FilterGB, 0, 0, 2, 1);
    grid->addWidget(PeriodGB, 0, 1);
    grid->addWidget(CBPDraftSelectPeriod, 1, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ExportBtn);
    buttons->addWidget(ExitBtn);
    buttons->addStretch();
    buttons->addWidget(BitBtn2, 0, Qt::AlignRight);
    grid->addLayout(buttons, 0, 2, 2, 1);
    grid->addWidget(AllUsersCB, 2, 0);
    grid->addWidget(PrintPanel, 3, 0, 1, 3);
    ExitBtn->setDefault(false);
    // Goes through done(), which saves the settings before closing.
    connect(ExitBtn, &QPushButton::clicked, this, [this] { done(ui::mrOk); });
    connect(PrintBtn, &QPushButton::clicked, this, [this] { PrintBtnClick(); });
    connect(ExportBtn, &QPushButton::clicked, this, [this] { ExportBtnClick(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        // Only an export form shows this button, so its visibility picks the help topic.
        openHelpTopic(ExportBtn->isVisible() ? QStringLiteral("PrintExportFormExport")
                                             : QStringLiteral("PrintExportFormPrint"));
    });

    // The own firm's payment-order templates.
    dataset::QueryDataSet* list = m_module.FilesPrQuery;
    // The module's shared template query stays open on this list after the constructor, because
    // PrintBtnClick looks up the chosen template's file in it.
    list->close();
    list->setSql(QStringLiteral("SELECT FLS.* FROM files_pr FLS WHERE (FLS.FILE_MY_COMP=:M_KEY_ID) AND "
                                "(FLS.FILE_KIND=:FILE_KIND) ORDER BY FILE_NAME"));
    // Stays 0 when no own firm is open, which lists only templates stored under firm 0.
    int ownFirm = 0;
    if (m_module.MyFirmQuery->isActive() && !m_module.MyFirmQuery->isEmpty())
        ownFirm = m_module.MyFirmQuery->fieldByName(QStringLiteral("M_KEY_ID")).value().toInt();
    list->setParam(QStringLiteral("M_KEY_ID"), db::Value(ownFirm));
    list->setParam(QStringLiteral("FILE_KIND"), db::Value(QStringLiteral("Платіжка")));
    list->open();
    // Each item shows the template's name and carries its FILE_KEY_ID as data, the key by which
    // settings and printing find it again.
    for (list->first(); !list->eof(); list->next())
        ShablonDBLookupComboBox->addItem(list->fieldByName(QStringLiteral("FILE_NAME")).asString(),
                                         list->fieldByName(QStringLiteral("FILE_KEY_ID")).value().toInt());
    list->first();

    // Has to come after the template box is filled, since it looks the saved key up among the
    // items.
    LoadPrintSettings();
    FilterGBClick();
}

// Covers a form destroyed without passing through done(). The child widgets are deleted later, by
// the base class, so their values can still be read here.
TPrintExportForm::~TPrintExportForm()
{
    if (!m_settingsSaved)
        SavePrintSettings();
}

// Esc and the window's close button reach this through reject(), so the settings are saved however
// the dialog is closed.
void TPrintExportForm::done(int result)
{
    SavePrintSettings();
    QDialog::done(result);
}

void TPrintExportForm::LoadPrintSettings()
{
    ini::IniFile& ini = m_module.MainForm().Ini();
    const int firstKey = ShablonDBLookupComboBox->count() > 0 ? ShablonDBLookupComboBox->itemData(0).toInt() : 0;
    // The entry "Copies Num" holds the FILE_KEY_ID of the chosen template, not a number of copies.
    // On a first run the first template's key stands in, or 0 when there are no templates.
    const int key = ini.readInteger(PrintSection, QStringLiteral("Copies Num"), firstKey);
    // A key of another own firm's template shows none; the print then takes the first.
    ShablonDBLookupComboBox->setCurrentIndex(ShablonDBLookupComboBox->findData(key));
    const QString today = text::dateToStr(os::today());
    EditPDraftDate1->setText(ini.readString(PrintSection, QStringLiteral("PDraft Date1"), today));
    EditPDraftDate2->setText(ini.readString(PrintSection, QStringLiteral("PDraft Date2"), today));
    const int period = ini.readInteger(PrintSection, QStringLiteral("PDraft Period"), -1);
    // With six items, 0 to 5 and -1 (no period) are accepted; a stored 7 falls back to -1.
    CBPDraftSelectPeriod->setCurrentIndex(period >= -1 && period < CBPDraftSelectPeriod->count() ? period : -1);
    CBPDraftSelectPeriodChange();
    // Two or more orders marked in the journal start the dialog on "selected"; with one or none it
    // starts on "all". Checking the button also runs FilterGBClick through toggled.
    FilterItem[forms::selectedDocuments(m_host, m_module, data::DocKind::PDraft).size() >= 2 ? 1 : 0]->setChecked(true);
}

void TPrintExportForm::SavePrintSettings()
{
    // Tells the destructor that nothing is left to save.
    m_settingsSaved = true;
    ini::IniFile& ini = m_module.MainForm().Ini();
    // With no template chosen, currentData() is invalid and 0 is stored.
    ini.writeInteger(PrintSection, QStringLiteral("Copies Num"), ShablonDBLookupComboBox->currentData().toInt());
    ini.writeString(PrintSection, QStringLiteral("PDraft Date1"), EditPDraftDate1->text());
    ini.writeString(PrintSection, QStringLiteral("PDraft Date2"), EditPDraftDate2->text());
    ini.writeInteger(PrintSection, QStringLiteral("PDraft Period"), CBPDraftSelectPeriod->currentIndex());
}

// The end becomes today on each call. The start is changed only for a chosen period; at -1 it
// keeps its text.
void TPrintExportForm::CBPDraftSelectPeriodChange()
{
    EditPDraftDate2->setText(text::dateToStr(os::today()));
    const int period = CBPDraftSelectPeriod->currentIndex();
    if (period >= 0) {
        QString start;
        TDBDataModule::PeriodStartDate(period, start, os::today());
        EditPDraftDate1->setText(start);
    }
}

// Dates and period can be edited only under the period filter, the one filter for which
// PreparePDraftQuery reads the dates.
void TPrintExportForm::FilterGBClick()
{
    const bool period = FilterItem[2]->isChecked();
    PeriodGB->setEnabled(period);
    CBPDraftSelectPeriod->setEnabled(period);
}

// Collects what the widgets and the module give directly. The journal's keys and the period's
// dates are still missing; PreparePDraftQuery adds them, since reading dates can fail.
printing::PDraftSelection TPrintExportForm::selection() const
{
    printing::PDraftSelection s;
    s.output = m_output;
    s.filter = FilterItem[1]->isChecked()   ? printing::PDraftSelection::Selected
               : FilterItem[2]->isChecked() ? printing::PDraftSelection::Period
                                            : printing::PDraftSelection::All;
    s.allUsers = AllUsersCB->isChecked();
    if (m_module.MyFirmQuery->isActive() && !m_module.MyFirmQuery->isEmpty())
        s.ownFirm = m_module.MyFirmQuery->fieldByName(QStringLiteral("M_KEY_ID")).value().toInt();
    s.user = m_host.UserName();
    return s;
}

// Returns true only with m_orders open and holding at least one order. On false the user has
// already been told why, so callers just return.
bool TPrintExportForm::PreparePDraftQuery()
{
    printing::PDraftSelection s = selection();
    if (s.filter == printing::PDraftSelection::Selected)
        s.keys = forms::selectedDocuments(m_host, m_module, data::DocKind::PDraft);
    if (s.filter == printing::PDraftSelection::Period) {
        const auto from = text::tryStrToDate(EditPDraftDate1->text().trimmed());
        const auto to = text::tryStrToDate(EditPDraftDate2->text().trimmed());
        // The start is checked first, so with two bad dates the message and the focus go to the
        // start. Both values are dereferenced only after this check. A start later than the end
        // passes and simply selects no orders.
        QLineEdit* wrong = !from ? EditPDraftDate1 : !to ? EditPDraftDate2 : nullptr;
        if (wrong) {
            ui::MessageDlg(QStringLiteral("'%1' не є правильною датою.").arg(wrong->text()), ui::mtError, ui::mbOK);
            wrong->setFocus();
            return false;
        }
        s.from = *from;
        s.to = *to;
    }
    const printing::SelectionStatement statement = printing::pdraftSelectionStatement(s);
    // Closed before the tests below, so a failed attempt does not leave the previous click's
    // orders open.
    m_orders->close();
    // The filter "selected" with no orders marked in the journal; it gets the same message as a
    // query without rows.
    if (statement.sql.isEmpty()) {
        ui::MessageDlg(printing::noPDraftsMessage(s), ui::mtError, ui::mbOK);
        return false;
    }
    try {
        m_orders->setSql(statement.sql);
        for (const auto& [name, value] : statement.params)
            m_orders->setParam(name, value);
        m_orders->open();
    } catch (const std::exception& e) {
        ui::MessageDlg(QStringLiteral("Помилка при запиті на формування списку: ") + QString::fromUtf8(e.what()),
                       ui::mtError, ui::mbOK);
        return false;
    }
    if (m_orders->isEmpty()) {
        ui::MessageDlg(printing::noPDraftsMessage(s), ui::mtError, ui::mbOK);
        return false;
    }
    return true;
}

// Needs m_orders open. Though const, it moves that query's cursor and leaves it on the first row,
// so it must not be called from inside a loop over the orders.
data::KeyList TPrintExportForm::selectedKeys() const
{
    data::KeyList keys;
    for (m_orders->first(); !m_orders->eof(); m_orders->next())
        keys.push_back(m_orders->fieldByName(QStringLiteral("P_KEY_ID")).value().toInt());
    m_orders->first();
    return keys;
}

// Adds one to the print or export counter of each key, which takes the orders out of later
// selections for that output. No keys counts as success; on a failed update it shows the message
// itself and returns false.
bool TPrintExportForm::markOrders(const data::KeyList& keys, printing::PDraftOutput output)
{
    if (keys.empty())
        return true;
    const bool print = output == printing::PDraftOutput::Print;
    try {
        // The text ends at the open bracket because the keys are passed separately, to be put in
        // by ExecUpdateForKeys.
        m_module.ExecUpdateForKeys(print ? QStringLiteral("UPDATE pdraft SET P_IS_PRINTED=P_IS_PRINTED+1 WHERE P_KEY_ID IN (")
                                         : QStringLiteral("UPDATE pdraft SET P_IS_EXPORTED=P_IS_EXPORTED+1 WHERE P_KEY_ID IN ("),
                                   keys);
    } catch (const std::exception& e) {
        ui::MessageDlg((print ? QStringLiteral("Помилка запису ознаки надрукованих платіжок: ")
                              : QStringLiteral("Помилка запису ознаки експортованих платіжок: ")) +
                           QString::fromUtf8(e.what()),
                       ui::mtError, ui::mbOK);
        return false;
    }
    // The journal is reopened after the update so that its rows carry the new counters.
    m_module.ReopenAndLocate(QStringLiteral("P_KEY_ID"), 0, m_module.PDraftQuery);
    return true;
}

void TPrintExportForm::PrintBtnClick()
{
    if (!PreparePDraftQuery())
        return;
    dataset::QueryDataSet* list = m_module.FilesPrQuery;
    const int chosen = ShablonDBLookupComboBox->currentData().toInt();
    // With no template chosen the key is 0; if no template has that key, the first one in the list
    // is used.
    if (!list->locate(QStringLiteral("FILE_KEY_ID"), db::Value(chosen)))
        list->first();
    const QString file = list->isEmpty() ? QString() : list->fieldByName(QStringLiteral("FILE_FILENAME")).asString();
    const QString path = QDir(m_module.TemplateDir).filePath(file);
    // Catches an empty template list, a template without a file name and a file that is not on
    // disk, all with one message.
    if (file.trimmed().isEmpty() || !QFileInfo(path).isFile()) {
        ui::MessageBox(this, QStringLiteral("Файл шаблону не знайдений.\n\rПотрібно перевірити настройки для шаблонів."),
                       QStringLiteral("Помилка"), ui::MB_OK | ui::MB_ICONSTOP);
        return;
    }
    // The counters of exactly the orders the report holds, whatever is selected later.
    const data::KeyList keys = selectedKeys();
    // The keys are copied into the callback, which may run long after this line. markOrders'
    // result is not needed here, as it reports its own failure.
    printing::showPaymentOrders(this, path, *m_orders, [this, keys] { markOrders(keys, printing::PDraftOutput::Print); });
}

void TPrintExportForm::ExportBtnClick() { ExportPDrafts(); }

// Builds the whole file in memory first, so an error while formatting leaves the counters
// untouched. The orders are marked from within the writing step, and success is announced only
// after both have passed.
void TPrintExportForm::ExportPDrafts()
{
    if (!PreparePDraftQuery())
        return;
    const data::ExportValueRules rules = data::ExportValueRules::of(m_module);
    std::vector<data::ExportOrder> rows;
    for (m_orders->first(); !m_orders->eof(); m_orders->next()) {
        data::ExportOrder row;
        // Copies each column under its field name, so the exporters work on plain rows and do not
        // depend on the query's cursor.
        for (int i = 0; i < m_orders->fieldCount(); ++i)
            row.insert(m_orders->field(i).fieldName(), m_orders->field(i).value());
        rows.push_back(std::move(row));
    }
    m_orders->first();
    const data::KeyList keys = selectedKeys();
    // The mask is filled with the current time. The DBF branch adds its extension itself, while
    // for a text export the mask has to supply the whole name.
    QString fileName = text::formatDateTime(m_module.ExportFileMask, os::now());
    try {
        QByteArray bytes;
        // Format 1 is DBF, with the columns taken row by row from DBFExportDataSet in that set's
        // order; other values give the text format.
        if (m_module.ExportFileFormat == 1) {
            std::vector<data::DbfExportField> layout;
            dataset::MemoryDataSet& fields = *m_module.DBFExportDataSet;
            for (fields.first(); !fields.eof(); fields.next())
                layout.push_back({fields.fieldByName(QStringLiteral("DBFExportFName")).asString(),
                                  fields.fieldByName(QStringLiteral("DBFExportFType")).asString(),
                                  fields.fieldByName(QStringLiteral("DBFExportFSize")).value().toInt(),
                                  fields.fieldByName(QStringLiteral("DBFExportFValue")).asString()});
            bytes = data::exportDbfFile(layout, rows, rules, os::today());
            fileName += QStringLiteral(".dbf");
        } else {
            bytes = data::exportTextFile(m_module.MainForm().ExportFormat(), rows, rules);
        }
        bool marked = true;
        // Marking happens in the callback, so writeExportFile decides when the counters are
        // raised. The throw reports a failed update to it, and it carries no text because
        // markOrders has already shown the message.
        data::writeExportFile(m_module.ExportDir, fileName, bytes, [&] {
            marked = markOrders(keys, printing::PDraftOutput::Export);
            if (!marked)
                throw std::runtime_error(std::string());
        });
    } catch (const std::exception& e) {
        // An exception without text means that the user has been told already, so no second
        // message appears.
        if (*e.what())
            ui::MessageDlg(QString::fromUtf8(e.what()), ui::mtError, ui::mbOK);
        return;
    }
    SetStatusText(QStringLiteral("УСПІШНО ЕКСПОРТОВАНО!"));
    ui::MessageDlg(QStringLiteral("Експорт виконаний успішно!"), ui::mtInformation, ui::mbOK);
}
