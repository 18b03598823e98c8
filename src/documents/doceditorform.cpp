/*
 * Runs the window around the working copy: it wires the controls, reacts to what is typed,
 * validates, saves and closes. FormCreate must come first, since it builds the working copy and
 * attaches the data sources; LoadDoc or InsertNewDoc then gives the header its row, and ShowModal
 * shows it. Many controls are optional and tested for null, but the save and cancel buttons must
 * exist. SaveDoc writes the header through the record save, which gets the lines and the dependent
 * writes as a callback. Closing passes through done, which asks about unsaved changes and then
 * tears the working copy down.
 */
#include "documents/doceditorform.h"

#include "documents/documentcommands.h"

#include "common/formcalendar.h"
#include "common/helptopic.h"
#include "common/statustext.h"
#include "data/dbdatamodule.h"
#include "data/listqueries.h"
#include "data/mainformaccess.h"
#include "data/workingcopytotals.h"
#include "documents/docstatements.h"
#include "documents/doclinelayout.h"
#include "documents/vatpayer.h"
#include "documents/workingcopyrows.h"
#include "forms/closequestion.h"
#include "forms/host.h"
#include "forms/recordsave.h"
#include "platform/os/clock.h"
#include "platform/dataset/datasource.h"
#include "platform/dataset/memorydataset.h"
#include "platform/dataset/querydataset.h"
#include "platform/dataset/scopedsuspension.h"
#include "platform/db/statement.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/dblookupcombobox.h"
#include "platform/ui/dbmemo.h"
#include "platform/ui/errorhandler.h"
#include "platform/ui/exitwatcher.h"
#include "platform/ui/keypreview.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "refbooks/searchadvancedform.h"
#include "refbooks/refbookcommands.h"
#include "refbooks/selecttovarform.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>

namespace documents {

namespace {

constexpr int MasterLabelLength = 30;

// Gives an empty text while the own firm's query is closed or has no row, so callers need no test
// of their own.
QString ownFirmText(const TDBDataModule& module, const QString& column)
{
    const dataset::DataSet& ownFirm = *module.MyFirmQuery;
    return ownFirm.isActive() && !ownFirm.isEmpty() ? ownFirm.fieldByName(column).asString() : QString();
}

// The firm's full name as the save's transaction reads it; a firm that is gone leaves `held`.
db::Value firmFullName(TDBDataModule& module, const db::Value& firm, const db::Value& held)
{
    db::Statement read(module.MainDatabase, module.UpdateTransaction);
    read.prepare(QStringLiteral("SELECT F_LNAME FROM FIRM WHERE F_KEY_ID = :F_KEY_ID"));
    read.setParameter(QStringLiteral("F_KEY_ID"), firm);
    read.execute();
    if (!read.fetch())
        return held;
    db::Value name = read.value(0);
    read.close();
    return name;
}

} // namespace

// Makes the data sources without datasets; FormCreate attaches them once the working copy has its
// fields.
DocEditorForm::DocEditorForm(TDBDataModule& module, forms::Host& host, const EditorKind& kind, QWidget* parent)
    : QDialog(parent), DocEditor(module, kind), _DocDS(new dataset::DataSource(this)),
      _DocTDS(new dataset::DataSource(this)), FirmDS(new dataset::DataSource(this)),
      MyFirmDS(new dataset::DataSource(this)), FilesPrDS(new dataset::DataSource(this)), m_host(host)
{
    setWindowTitle(QString::fromUtf8(kind.caption));
    _DocDS->setObjectName(QStringLiteral("_DocDS"));
    _DocTDS->setObjectName(QStringLiteral("_DocTDS"));
    // Nothing to show until the working copy is built.
    _DocDS->setEnabled(false);
    _DocTDS->setEnabled(false);
}

DocEditorForm::~DocEditorForm()
{
    // FormClose has already released the bar when the window closed through done. This covers a
    // form destroyed without it: the host must not keep a pointer to a bar that dies with the
    // form, and a bar set by another window is left alone.
    if (!m_closed && m_host.HintStatusBar() == StatusBar1)
        m_host.SetHintStatusBar(nullptr);
    // The sources end first, while every control is whole: a control shows its blank field when
    // its source goes, and a check box that unchecks itself asks its window for its siblings.
    for (dataset::DataSource* source : {_DocDS, _DocTDS, FirmDS, MyFirmDS, FilesPrDS})
        delete source;
}

// Call it once, after the controls are made and before a document is loaded or inserted. The
// working copy is created before the data sources are attached, and the sources are enabled last,
// so that no control looks for a field that is not there yet.
void DocEditorForm::FormCreate()
{
    const common::LoadingStatus loading;
    const EditorKind& kind = Kind();
    if (DBGrid1 && kind.hasLines()) {
        DBGrid1->setColumns(docLineLayout(kind.linePrefix()));
        // Sends the grid's key presses through eventFilter, which holds back Ctrl+Del.
        DBGrid1->installEventFilter(this);
    }
    SetStatusText(QStringLiteral("Відкриття настроєк"));
    RelocateOnClose = false;
    SavedKey = 0;
    AccountChanged = false;
    if (kind.hasLines())
        SetStatusText(QString::fromUtf8(kind.lineLoadingText));
    CreateWorkingCopy();
    m_host.SetHintStatusBar(StatusBar1);
    if (kind.hasTemplates())
        SetStatusText(QStringLiteral("Загрузка таблиці: ФАЙЛИ ШАБЛОНІВ"));

    // A default rate of 0 closes the rate field to typing; the next lines do the same for the
    // second rate.
    if (VATDBE)
        VATDBE->setEnabled(Module().DefaultVatPercent != 0);
    if (NRDBE)
        NRDBE->setEnabled(Module().DefaultAdTaxPercent != 0);

    m_keys = new ui::KeyPreview(*this);
    m_keys->setSaveButton(SaveBtn);
    m_keys->setCancelButton(CloseWithoutSaveBtn);
    m_keys->setEnterMovesFocus(true);

    connect(SaveBtn, &QPushButton::clicked, this, ui::guard([this](bool) { SaveBtnClick(); }));
    connect(CloseWithoutSaveBtn, &QPushButton::clicked, this, ui::guard([this](bool) { CloseWithoutSaveBtnClick(); }));
    if (BitBtn2)
        connect(BitBtn2, &QPushButton::clicked, this, ui::guard([this](bool) { BitBtn2Click(); }));
    // A kind without totals gets no handler here, so leaving the field calculates nothing.
    if (TotalDBE && kind.totals != TotalsMode::None)
        connect(TotalDBE, &ui::DBEdit::exited, this, ui::guard([this] { TotalDBEExit(); }));
    for (ui::DBEdit* rate : {VATDBE, NRDBE})
        if (rate)
            connect(rate, &ui::DBEdit::exited, this, ui::guard([this] { RatesExit(); }));
    if (Panel1)
        ui::onExit(Panel1, [this] { Panel1Exit(); });
    if (DeleteTovarBtn)
        connect(DeleteTovarBtn, &QPushButton::clicked, this, ui::guard([this](bool) { DeleteTovarBtnClick(); }));
    if (ClearTovarBtn)
        connect(ClearTovarBtn, &QPushButton::clicked, this, ui::guard([this](bool) { ClearTovarBtnClick(); }));
    if (OpenFirmBtn)
        connect(OpenFirmBtn, &QPushButton::clicked, this, ui::guard([this](bool) { OpenFirmBtnClick(); }));
    if (ClearDocBtn)
        connect(ClearDocBtn, &QPushButton::clicked, this, ui::guard([this](bool) { ClearDocBtnClick(); }));
    if (NotesDBMemo)
        connect(NotesDBMemo, &QPlainTextEdit::textChanged, this, [this] { NotesDBMemoChange(); });

    if (AccountsCB && kind.ownAccount) {
        fillAccounts();
        // Connected after the list is filled, so that filling it does not run the handler for
        // items still being added.
        connect(AccountsCB, &QComboBox::currentIndexChanged, this, ui::guard([this](int) { AccountsCBChange(); }));
        AccountsCB->setCurrentIndex(0);
        // When index 0 is already current, setCurrentIndex sends no signal, so the handler is
        // called directly to fill OwnAccount and OwnCurrency.
        AccountsCBChange();
    }

    FirmDS->setDataSet(Module().FirmQuery);
    MyFirmDS->setDataSet(Module().MyFirmQuery);
    if (kind.hasTemplates())
        FilesPrDS->setDataSet(&Templates());
    _DocDS->setDataSet(&Header());
    _DocTDS->setDataSet(&Lines());
    // The sources were off since the constructor; by now the header and the lines have their
    // datasets, and the controls can find their fields.
    _DocDS->setEnabled(true);
    _DocTDS->setEnabled(true);
    if (DBGrid1 && kind.hasLines())
        DBGrid1->setDataSet(&Lines());
    // Enter moves between the controls, or stays where the editor keeps it: no button is pressed as the
    // window's default (a click, Space or its accelerator presses it; Ctrl+Enter the save button).
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);
}

// The first account is listed even when empty, so the list has an index 0 to select. The second
// and third appear just when filled.
void DocEditorForm::fillAccounts()
{
    AccountsCB->clear();
    for (int n = 1; n <= 3; ++n) {
        const QString account = ownFirmText(Module(), QStringLiteral("M_%1ACCOUNT").arg(n));
        if (n > 1 && account.isEmpty())
            continue;
        // The account's number goes along as item data, because gaps shift the index: with
        // accounts 1 and 3 filled, account 3 stands at index 1.
        AccountsCB->addItem(QStringLiteral("%1: %2 / %3")
                                .arg(n)
                                .arg(account, ownFirmText(Module(), QStringLiteral("M_%1CURRENCY").arg(n))),
                            n);
    }
}

// Takes the account's number from the item's data, not from its index. The account and currency
// set here are what SaveDoc writes; the header's own fields keep their loaded values, which
// writeRestOfSave relies on.
void DocEditorForm::AccountsCBChange()
{
    if (!AccountsCB || AccountsCB->currentIndex() < 0)
        return;
    const int n = AccountsCB->currentData().toInt();
    if (MBankDBText)
        MBankDBText->setText(ownFirmText(Module(), QStringLiteral("M_%1BANK").arg(n)));
    OwnAccount = ownFirmText(Module(), QStringLiteral("M_%1ACCOUNT").arg(n));
    OwnCurrency = ownFirmText(Module(), QStringLiteral("M_%1CURRENCY").arg(n));
}

// Leaves an empty header row in insert state; the number, date and rates come from
// InitNewDefaults, a separate call.
void DocEditorForm::InsertNewDoc()
{
    Header().insert();
}

// Fills the working copy, then moves the firm list, the template list and the account box to what
// the document holds. The order matters at the end: the snapshot has to see the account already
// chosen, or choosing it would itself count as a change.
void DocEditorForm::LoadDoc()
{
    LoadWorkingCopy();
    const dataset::MemoryDataSet& header = Header();
    Module().FirmQuery->locate(QStringLiteral("F_KEY_ID"), header.fieldByName(Kind().column("COMP_ID")).value());
    if (Kind().hasTemplates())
        Templates().locate(QStringLiteral("FILE_KEY_ID"),
                           header.fieldByName(QLatin1String(Kind().templateColumn)).value());
    if (AccountsCB && Kind().ownAccount)
        Module().SelectOwnAccount(header.fieldByName(Kind().column("MF_ACC")).asString(), AccountsCB);
    UpdateAccountLock();
    TakeSnapshot();
}

// To be called whenever the master links may have changed, since the lock is worked out from them
// anew each time.
void DocEditorForm::UpdateAccountLock()
{
    if (AccountsCB)
        AccountsCB->setEnabled(!OwnAccountLocked());
}

// FormShow is called by hand before the modal loop, so the totals, the master's label and the tab
// colours are ready when the window appears.
int DocEditorForm::ShowModal()
{
    FormShow();
    return ui::runModal(this);
}

// Calculates after LoadDoc took its snapshot, so sums that come out different from the stored ones
// can make the document count as changed.
void DocEditorForm::FormShow()
{
    // Totals that cannot be formed are told, and the document is shown all the same.
    if (Kind().totals != TotalsMode::None)
        ui::guarded([this] { CalcTotals(); });
    ShowMasterDoc();
    UpdateAccountLock();
    UpdateNotesTab();
}

void DocEditorForm::ShowMasterDoc()
{
    if (!MasterDocLabelLabel)
        return;
    // The full text is kept because the label may be cut and ClearDocBtnClick needs all of it for
    // its question.
    m_masterText = MasterLabelText();
    MasterDocLabelLabel->setToolTip(m_masterText);
    // A text of 30 characters is shown whole; one of 34 is cut to its first 30 with "..." after
    // them, and the tooltip still has the rest.
    MasterDocLabelLabel->setText(m_masterText.size() > MasterLabelLength
                                     ? m_masterText.left(MasterLabelLength) + QStringLiteral("...")
                                     : m_masterText);
    if (ClearDocBtn)
        ClearDocBtn->setEnabled(!MasterDocLabelLabel->text().isEmpty());
}

void DocEditorForm::OpenFirmBtnClick()
{
    const QString firmColumn = QString::fromLatin1(data::docKind(Kind().docKind).firmColumn);
    const dataset::QueryDataSet& firms = *Module().FirmQuery;
    db::Value firm = Header().fieldByName(firmColumn).value();
    // A document without a firm opens the card of the firm the list stands on; with an empty list
    // the key stays null.
    if (firm.isNull() && firms.isActive() && !firms.isEmpty())
        firm = firms.fieldByName(QStringLiteral("F_KEY_ID")).value();
    if (refbooks::openFirmCard(m_host, Module(), firm, true) != ui::mrOk)
        return;
    Header().edit();
    // The firm is taken from the list's current row and not from the key passed in, so it depends
    // on where the card leaves the list's cursor.
    Header().fieldByName(firmColumn).setValue(firms.fieldByName(QStringLiteral("F_KEY_ID")).value());
}

void DocEditorForm::CheckVatPayer()
{
    const QString firmColumn = QString::fromLatin1(data::docKind(Kind().docKind).firmColumn);
    // The namespace is needed: inside this method the bare name finds the member itself and not
    // the free function. A true answer leads straight to the firm's card.
    if (documents::CheckVatPayer(Module(), Header().fieldByName(firmColumn).value(),
                                 Header().fieldByName(Kind().column("VAT_PAYER")), this))
        OpenFirmBtnClick();
}

void DocEditorForm::SelectFirmBtnClick()
{
    dataset::QueryDataSet* firms = Module().FirmQuery;
    // Without a pick the header is left as it was and not even put into edit state.
    if (!refbooks::pickWithAdvancedSearch(Module(), m_host, firms, this))
        return;
    Header().edit();
    // The pick is passed back as the current row of the firm list.
    Header()
        .fieldByName(QString::fromLatin1(data::docKind(Kind().docKind).firmColumn))
        .setValue(firms->fieldByName(QStringLiteral("F_KEY_ID")).value());
}

void DocEditorForm::SlaveDocsBtnClick(const QString& KindWord)
{
    const QString firmColumn = QString::fromLatin1(data::docKind(Kind().docKind).firmColumn);
    ShowFirmSlaveDocs(m_host, Module(), Header().fieldByName(firmColumn).asInteger(), KindWord, this);
}

void DocEditorForm::ClearDocBtnClick()
{
    if (ui::MessageDlg(QStringLiteral("Розірвати зв’язок з документом: \r\n") + m_masterText + QStringLiteral(" ?"),
                       ui::mtConfirmation, ui::mbYesNo) == ui::mrNo)
        return;
    // Just the working copy changes here; nothing is written to the database until the document is
    // saved.
    UnlinkMaster();
    m_masterText.clear();
    MasterDocLabelLabel->clear();
    MasterDocLabelLabel->setToolTip(QString());
    ClearDocBtn->setEnabled(false);
    // Unlinked, the document may choose its own account.
    UpdateAccountLock();
}

// Runs each time the field is left, typed in or not, so an unchanged total must not reach
// SetTotalAsOneLine, which can replace the lines. If the last calculation gave 120.00, leaving at
// 120.00 does nothing, while 150.00 turns the lines into one carrying 150.00.
void DocEditorForm::TotalDBEExit()
{
    if (Kind().totals == TotalsMode::FromGross)
        CalcTotals();
    else if (TypedTotalDiffers())
        SetTotalAsOneLine(Header().fieldByName(Kind().column("TOTAL")).asMoney());
}

void DocEditorForm::RatesExit() { CalcTotals(); }

// For a kind totalled from its lines, this also posts a line edit still pending when the focus
// leaves the panel.
void DocEditorForm::Panel1Exit() { CalcTotals(); }

void DocEditorForm::SelectTovarBtnClick()
{
    // Rates typed and not yet left count.
    _DocDS->updateRecord();
    TSelectTovarForm picker(Module(), m_host, this);
    // Tells the picker which kind's document the goods are for, by that kind's journal query.
    picker.TargetDocQuery = Module().*Kind().journalQuery;
    picker.SetKurs(GoodsPickerKurs());
    picker.Rates = data::docTaxRates(Header(), TotalColumns());
    ui::runModal(&picker);
    // Calculated whatever way the picker was closed, as its result is not looked at.
    CalcTotals();
}

QString DocEditorForm::GoodsPickerKurs() const { return Module().MainForm().KursText(); }

// The header sums are made from the lines, so each removal is followed by a new calculation.
void DocEditorForm::DeleteTovarBtnClick()
{
    deleteCurrentRow(Lines());
    CalcTotals();
}

void DocEditorForm::ClearTovarBtnClick()
{
    deleteAllRows(Lines());
    CalcTotals();
}

void DocEditorForm::DatePickClick(const char* column)
{
    dataset::Field& field = Header().fieldByName(QLatin1String(column));
    TDBDataModule& module = Module();
    // The date travels through the module's CalendarDate both ways: it gives the calendar its
    // start, today for an empty field, and holds the chosen day after OK. On cancel the field is
    // not touched.
    module.CalendarDate = field.isNull() ? os::today() : field.asDate();
    TFormCalendar calendar(module.CalendarDate, this);
    if (ui::runModal(&calendar) == ui::mrOk) {
        Header().edit();
        field.setAsDate(module.CalendarDate);
    }
}

void DocEditorForm::NotesDBMemoChange() { UpdateNotesTab(); }

// Shows in red the tabs where at least one memo has text, so notes on a hidden tab are noticed.
// Tabs without a memo keep their colour.
void DocEditorForm::UpdateNotesTab()
{
    if (!ParamsPageControl)
        return;
    for (int tab = 0; tab < ParamsPageControl->count(); ++tab) {
        const QList<ui::DBMemo*> memos = ParamsPageControl->widget(tab)->findChildren<ui::DBMemo*>();
        if (memos.isEmpty())
            continue;
        const bool text = std::any_of(memos.begin(), memos.end(),
                                      [](const ui::DBMemo* memo) { return !memo->toPlainText().isEmpty(); });
        // The usual colour is set again as well, so a tab loses its red once its memos are
        // emptied.
        ParamsPageControl->tabBar()->setTabTextColor(tab, text ? QColor(Qt::red)
                                                                : palette().color(QPalette::WindowText));
    }
}

void DocEditorForm::BitBtn2Click() { openHelpTopic(QString::fromUtf8(Kind().helpTopic)); }

bool DocEditorForm::ValidateDoc()
{
    // Text typed in a control that still has the focus is brought into the header first, and a
    // pending line is posted below; otherwise the checks would judge older values.
    _DocDS->updateRecord();
    if (Lines().isEditing())
        Lines().post();
    const std::vector<const RequiredField*> missing = MissingFields();
    // Each missing field's control takes the focus in turn, so the last one found keeps it.
    for (const RequiredField* field : missing)
        if (QWidget* control = findChild<QWidget*>(QString::fromLatin1(field->control)))
            control->setFocus();
    // Comes before the missing fields are told, so with both faults the user hears of the template
    // first and of the fields on the next try.
    if (TemplateMissing()) {
        ui::MessageBox(this, QStringLiteral("Не вибрано шаблон документу !"), QStringLiteral("Помилка"),
                       ui::MB_OK | ui::MB_ICONERROR);
        if (ShablonDBLookupComboBox) {
            ShablonDBLookupComboBox->setFocus();
            // Calls showPopup through the QComboBox base; it is virtual, so an override in the
            // lookup box still runs.
            static_cast<QComboBox*>(ShablonDBLookupComboBox)->showPopup();
        }
        return false;
    }
    if (!missing.empty()) {
        ui::MessageDlg(MissingText(missing), ui::mtInformation, ui::mbOK);
        return false;
    }
    return true;
}

// Validates, recalculates and then hands the record save a description of the header with two
// callbacks: bind fills the statement's parameters, and writeRest writes what depends on the key.
// False leaves the window's document as new or stored as it was before.
bool DocEditorForm::SaveDoc()
{
    if (!ValidateDoc())
        return false;
    const EditorKind& kind = Kind();
    dataset::MemoryDataSet& header = Header();
    // Kept aside because IsNew is cleared further down.
    const bool stored = !IsNew;
    // Set before anything is written, so FormClose reopens the journal even if this save fails and
    // the window is then cancelled.
    RelocateOnClose = true;
    if (stored)
        SavedKey = header.fieldByName(kind.column("KEY_ID")).asInteger();
    // Totals that cannot be formed are told once and nothing is written.
    if (kind.totals != TotalsMode::None && !ui::guarded([this] { CalcTotals(); }))
        return false;

    forms::RecordSave record;
    record.table = QLatin1String(kind.doc().table);
    record.prefix = QLatin1String(kind.doc().prefix);
    record.columns = headerUpdateColumns(kind);
    record.insertOnlyColumns = headerInsertOnlyColumns(kind);
    record.isNew = IsNew;
    record.key = SavedKey;
    record.loadedChangeTime = LoadedChangeTime;
    const db::Value ownFirm = Module().MyFirmQuery->fieldByName(QStringLiteral("M_KEY_ID")).value();
    record.bind = [&](db::Statement& statement) {
        for (const char* name : kind.writtenColumns) {
            const QString column = QLatin1String(name);
            // The list of written columns is wider than a given statement may be; columns it has
            // no parameter for are passed over.
            if (!statement.hasParameter(column))
                continue;
            db::Value value = header.fieldByName(column).value();
            // These four values do not come from the header: the own firm, the chosen account and
            // its currency, and the firm's full name read anew. They go to the statement alone and
            // the header keeps what it held.
            if (column == kind.column("MY_COMP"))
                value = ownFirm;
            else if (column == kind.column("MF_ACC"))
                value = db::Value(OwnAccount);
            else if (column == kind.column("MF_CURR"))
                value = db::Value(OwnCurrency);
            else if (column == QLatin1String(kind.firmNameColumn))
                value = firmFullName(Module(), header.fieldByName(QLatin1String(kind.doc().firmColumn)).value(), value);
            statement.setParameter(column, value);
        }
    };
    record.writeRest = [&](int key) { writeRestOfSave(key, stored); };

    const forms::SaveResult result = forms::saveRecord(Module(), m_host, record);
    if (!result.saved())
        return false;
    SavedKey = result.key;
    // Renewed on success so that another save from the same window goes by the time of this one
    // and not by the time of loading.
    LoadedChangeTime = result.changeTime;
    IsNew = false;
    return true;
}

// Writes what needs the header's key, which a new document gets just with its save: the lines, the
// application goods and the account in dependent documents.
void DocEditorForm::writeRestOfSave(int key, bool stored)
{
    // After the header's update, so the procedure sees the sums just written.
    if (stored && *Kind().procedureAfterUpdate) {
        data::UpdateQuery& query = Module().MainUpdateQuery;
        query.setSql(procedureAfterUpdateSql(Kind()));
        query.setParam(QLatin1String(Kind().doc().keyColumn), key);
        query.execute();
    }
    if (Kind().hasLines())
        SaveLines(key);
    if (ApplicationLines())
        SaveApplicationLines(key);
    // Here the header still holds the account the document was loaded with, so a difference means
    // the user chose another. A new document is passed over, as nothing can depend on it yet.
    if (stored && !Kind().accountTargets.empty() &&
        Header().fieldByName(Kind().column("MF_ACC")).asString() != OwnAccount)
        PropagateOwnAccount(key, OwnAccount, OwnCurrency);
}

void DocEditorForm::SaveLines(int key)
{
    saveLineSet(Kind().doc().lines, Kind().lineColumns, Lines(), key);
}

void DocEditorForm::SaveApplicationLines(int key)
{
    saveLineSet(Kind().doc().applicationLines, Kind().applicationLineColumns, *ApplicationLines(), key);
}

// Deletes the document's stored lines and inserts the working copy's rows afresh, so no record of
// single changes is needed. With three lines stored, one removed and two added, that is one delete
// and four inserts; an empty copy leaves the document without lines.
void DocEditorForm::saveLineSet(const data::DocLinesInfo& table, const std::vector<const char*>& columnNames,
                                const dataset::MemoryDataSet& lines, int key)
{
    data::UpdateQuery& query = Module().MainUpdateQuery;
    const QString documentColumn = QLatin1String(table.headerColumn);
    query.setSql(linesDeleteSql(table));
    query.setParam(documentColumn, key);
    query.execute();

    std::vector<std::pair<QString, int>> columns;
    // Field indexes are looked up once, before the rows. Values are then read by row and index,
    // without moving the cursor the grid shows.
    for (const char* column : columnNames)
        columns.emplace_back(QLatin1String(column), lines.fieldByName(QLatin1String(column)).index());
    const QString userColumn = QLatin1String(table.prefix) + QStringLiteral("USERNAME");
    const db::Value user(m_host.UserName());
    query.setSql(lineInsertSql(table, columnNames));
    for (int row = 0; row < lines.bufferedRowCount(); ++row) {
        for (const auto& [column, index] : columns) {
            // The document's key and the user's name replace whatever the row holds; the lines of
            // a new or copied document cannot carry the right key yet.
            if (column == documentColumn)
                query.setParam(column, key);
            else if (column == userColumn)
                query.setParam(column, user);
            else
                query.setParam(column, lines.value(row, index));
        }
        query.execute();
    }
}

// Writes the account and currency into the documents made from this one, one update per target
// kind. Each kind listed as a target must have a master link to this kind, since the link found is
// used without a test.
void DocEditorForm::PropagateOwnAccount(int key, const QString& account, const QString& currency)
{
    data::UpdateQuery& query = Module().MainUpdateQuery;
    for (data::DocKind target : Kind().accountTargets) {
        const data::DocKindInfo& info = data::docKind(target);
        query.setSql(accountTargetSql(Kind(), target));
        query.setParam(info.column("MF_ACC"), account);
        query.setParam(info.column("MF_CURR"), currency);
        query.setParam(QLatin1String(info.masterLink(Kind().docKind)->linkColumn), key);
        query.execute();
    }
    // Makes FormClose reopen the journals of the target kinds, whose rows were changed here behind
    // their back.
    AccountChanged = true;
}

void DocEditorForm::SaveBtnClick()
{
    if (SaveDoc())
        done(ui::mrOk);
}

void DocEditorForm::CloseWithoutSaveBtnClick() { done(ui::mrCancel); }

// Esc and the window's close button come here too, through QDialog's reject, so the question about
// unsaved changes cannot be passed by. After OK nothing is asked, because the save has just been
// made.
void DocEditorForm::done(int result)
{
    // A second call would compare and close a working copy that is already gone.
    if (m_closed)
        return;
    if (result != ui::mrOk && IsModified()) {
        if (!forms::mayCloseModified([this] { return SaveDoc(); }, result))
            return;
    }
    // Has to come after the IsModified test, which still reads the header.
    FormClose();
    QDialog::done(result);
}

// The data sources are switched off first, so the controls do not follow the datasets as they
// close.
void DocEditorForm::FormClose()
{
    m_closed = true;
    TDBDataModule& module = Module();
    _DocDS->setEnabled(false);
    _DocTDS->setEnabled(false);
    dataset::MemoryDataSet& header = Header();
    header.close();
    // The header dataset outlives the window, so its fields are cleared and the next editor starts
    // from none.
    header.clearFieldDefs();
    if (Kind().hasLines())
        (module.*Kind().lineQuery)->close();
    if (Kind().hasApplicationLines())
        (module.*Kind().applicationLineQuery)->close();
    // Reads the journal again and goes to the document just saved.
    if (RelocateOnClose)
        module.ReopenAndLocate(Kind().column("KEY_ID"), SavedKey, &Journal());
    if (AccountChanged)
        for (data::DocKind target : Kind().accountTargets)
            module.ReopenAndLocate(QLatin1String(data::docKind(target).keyColumn), 0, data::journalQuery(module, target));
    m_host.SetHintStatusBar(nullptr);
}

bool DocEditorForm::eventFilter(QObject* watched, QEvent* event)
{
    // Ctrl+Del in the lines deletes nothing.
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The modifiers must be Ctrl alone: Del by itself or Ctrl+Shift+Del goes on to the grid as
        // usual.
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace documents
