// The payment-order archive: its list, the move into it and its clearing.
#include "documents/archivedraftsform.h"

#include "common/helptopic.h"
#include "data/dbdatamodule.h"
#include "data/pdraftarchive.h"
#include "documents/listlookup.h"
#include "platform/dataset/querydataset.h"
#include "platform/db/databaseerror.h"
#include "platform/db/transaction.h"
#include "platform/os/clock.h"
#include "printing/pdraftpreview.h"
#include "platform/text/formatdatetime.h"
#include "platform/text/parsetext.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/errorhandler.h"
#include "platform/ui/hint.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "refbooks/dialogwidgets.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using refbooks::named;

namespace {

// The widths are chosen from the field names, so a field added to the table below gets its width
// from the first pattern it fits and 110 when it fits none. The names go on to the query when a
// title is clicked, so each must be a field that the archive query knows.
std::vector<dataset::GridColumn> archiveColumns()
{
    const std::pair<const char*, const char*> columns[] = {
        {"A_DDATE", "Дата"},
        {"A_NUMBER", "Номер"},
        {"A_TOTAL", "Сума"},
        {"A_USAGEALL", "Призначення ВСЕ"},
        {"A_F_LNAME", "Одержувач"},
        {"A_F_B_CODE", "Код ЄДРПОУ"},
        {"A_F_ACCOUNT", "Рахунок"},
        {"A_F_BANK", "Банк"},
        {"A_F_MFO", "МФО"},
        {"A_MF_LNAME", "Наша фірма (НФ)"},
        {"A_MF_CODE", "НФ, ЄДРПОУ"},
        {"A_MF_ACCOUNT", "НФ, Рахунок"},
        {"A_MF_ACCOUNT2", "НФ, Внутр. рахунок"},
        {"A_MF_BANK", "НФ, Банк"},
        {"A_MF_MFO", "НФ, МФО"},
        {"A_DATE_WRD", "Дата словами"},
        {"A_TOTAL_WRD", "Сума словами"},
        {"A_USAGE1", "Призначення 1"},
        {"A_USAGE2", "Призначення 2"},
        {"A_USAGE3", "Призначення 3"},
        {"A_USAGE4", "Призначення 4"},
        {"A_USAGE5VAT", "Авто ПДВ"},
        {"A_VAT_VAL", "ПДВ"},
        {"A_VAT_IS", "Наявність ПДВ"},
        {"A_BUDGET", "Бюджет"},
        {"A_IS_PRINTED", "Друк"},
        {"A_IS_EXPORTED", "Експ."},
        {"A_NOTES", "Примітки"},
        {"A_USERNAME", "Користувач"},
        {"A_CHNG_DDATE", "Змінено"},
        {"A_CRT_DDATE", "Створено"},
    };
    std::vector<dataset::GridColumn> grid;
    for (const auto& [field, title] : columns) {
        const QString name = QString::fromLatin1(field);
        // The tests run from top to bottom and the first match wins. A_F_MFO ends in MFO and gets
        // 70, A_IS_PRINTED gets 50, A_USAGE5VAT contains USAGE and gets 220, and A_VAT_VAL fits
        // nothing and gets 110. The date and number are compared whole, so A_CHNG_DDATE is not
        // taken for A_DDATE and also gets 110.
        const int width = name == u"A_DDATE" || name == u"A_NUMBER" || name.endsWith(u"MFO") ? 70
                          : name.startsWith(u"A_IS_") || name == u"A_BUDGET" || name == u"A_VAT_IS" ? 50
                          : name.contains(u"USAGE") || name.contains(u"LNAME") || name.endsWith(u"WRD") ? 220
                                                                                                        : 110;
        // The titles are Cyrillic and need decoding as UTF-8, while the field names are plain
        // ASCII.
        grid.push_back({name, QString::fromUtf8(title), width});
    }
    return grid;
}

// font() gives a copy, so the change reaches the button only through setFont.
void setBold(QPushButton* button, bool bold)
{
    QFont font = button->font();
    font.setBold(bold);
    button->setFont(font);
}

} // namespace

// The form keeps a reference to the module and closes the module's archive query on the way out,
// even from the destructor, so the module must outlive the form.
TArchiveDraftsForm::TArchiveDraftsForm(TDBDataModule& module, forms::Host& host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMaximizeButtonHint),
      ArcDraftsDBGrid(named(new ui::DataGrid(this), QStringLiteral("ArcDraftsDBGrid"))),
      UploadBtn(refbooks::dialogButton(QStringLiteral("UploadBtn"), QStringLiteral("Від&крити архів"),
                                       QStringLiteral("Відкрити базу архіву (показати)"), this)),
      DateEdit(named(new QLineEdit(this), QStringLiteral("DateEdit"))),
      MoveToArchiveBtn(refbooks::dialogButton(QStringLiteral("MoveToArchiveBtn"),
                                              QStringLiteral("П&еремістити в архів до дати"), QString(), this)),
      ClearArchiveBtn(refbooks::dialogButton(QStringLiteral("ClearArchiveBtn"), QStringLiteral("О&чистити архів"),
                                             QStringLiteral("Повністю очистити базу архіву"), this)),
      PrintBitBtn(refbooks::dialogButton(QStringLiteral("PrintBitBtn"), QStringLiteral("Друк доручення"),
                                         QStringLiteral("Надрукувати вибране доручення"), this)),
      ExitBtn(refbooks::dialogButton(QStringLiteral("ExitBtn"), QStringLiteral("Вих&ід"), QString(), this)),
      BitBtn2(refbooks::helpButton(this)),
      ProgressBarOperations(named(new QProgressBar(this), QStringLiteral("ProgressBarOperations"))),
      m_module(module), m_host(host)
{
    setObjectName(QStringLiteral("ArchiveDraftsForm"));
    setWindowTitle(QStringLiteral("Архів платіжних доручень"));
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    buildForm();
    // The date starts at 1 January of the current year: opened on 17 May 2024, the form offers 1
    // January 2024. The limit is inclusive, as the confirmation says, so orders of that day go
    // too.
    DateEdit->setText(text::dateToStr(QDate(os::today().year(), 1, 1)));
    // The archive is read only when asked for.
    m_module.ArcPDraftQuery->close();
    // The grid is tied to a closed query here and fills once UploadBtnClick, or clearing the
    // archive, opens it.
    ArcDraftsDBGrid->setDataSet(m_module.ArcPDraftQuery);
}

// A form destroyed without having been closed, for instance by its parent, still has to release
// the archive query. A virtual call made in a destructor stays in this class, so this runs the
// done() below.
TArchiveDraftsForm::~TArchiveDraftsForm()
{
    if (!m_closed)
        done(ui::mrCancel);
}

void TArchiveDraftsForm::buildForm()
{
    ArcDraftsDBGrid->setColumns(archiveColumns());
    ui::setHint(DateEdit, QStringLiteral("Дата, до якої архівувати доручення"));
    DateEdit->setMaximumWidth(100);
    setBold(UploadBtn, true);
    // The bar is seen only while a move is running; MoveToArchiveBtnClick shows it and hides it
    // again on every way out.
    ProgressBarOperations->hide();

    auto* commands = new QHBoxLayout;
    commands->addWidget(UploadBtn);
    commands->addSpacing(16);
    commands->addWidget(DateEdit);
    commands->addWidget(MoveToArchiveBtn);
    commands->addWidget(ClearArchiveBtn);
    commands->addWidget(PrintBitBtn);
    commands->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(commands);
    // The stretch of 1 gives the grid all the height left over when the window grows.
    layout->addWidget(ArcDraftsDBGrid, 1);
    layout->addWidget(ProgressBarOperations);
    layout->addLayout(refbooks::buttonRow(BitBtn2, {ExitBtn}));
    setMinimumSize(644, 146);
    resize(900, 480);

    refbooks::onClick(DateEdit, [this] { DateEditClick(); });
    connect(UploadBtn, &QPushButton::clicked, this, ui::guard([this](bool) { UploadBtnClick(); }));
    connect(MoveToArchiveBtn, &QPushButton::clicked, this, ui::guard([this](bool) { MoveToArchiveBtnClick(); }));
    connect(ClearArchiveBtn, &QPushButton::clicked, this, ui::guard([this](bool) { ClearArchiveBtnClick(); }));
    connect(PrintBitBtn, &QPushButton::clicked, this, ui::guard([this](bool) { PrintBitBtnClick(); }));
    connect(ExitBtn, &QPushButton::clicked, this, [this] { done(ui::mrOk); });
    connect(BitBtn2, &QPushButton::clicked, this, ui::guard([this](bool) { BitBtn2Click(); }));
    connect(ArcDraftsDBGrid, &ui::DataGrid::titleClicked, this,
            ui::guard([this](int column) { ArcDraftsDBGridTitleClick(column); }));
}

// Qt sends Escape and the window's close button here. Both end the form with the same result as
// the exit button.
void TArchiveDraftsForm::reject() { done(ui::mrOk); }

// Every way of closing passes through here. m_closed is set before FormClose runs, so a second
// call, or the destructor after a normal close, does not close the query again.
void TArchiveDraftsForm::done(int result)
{
    if (!m_closed) {
        m_closed = true;
        FormClose();
    }
    QDialog::done(result);
}

// Does nothing while the archive is closed or has no rows, as there is no current order then. The
// key is read from A_KEY_ID, which the grid does not show, so the query has to keep selecting it.
void TArchiveDraftsForm::PrintBitBtnClick()
{
    dataset::QueryDataSet* archive = m_module.ArcPDraftQuery;
    if (archive->isActive() && !archive->isEmpty())
        printing::printArchivedPDraft(m_module, this, archive->fieldByName(QStringLiteral("A_KEY_ID")).value().toInt());
}

// The query belongs to the module and not to the form, so it would stay open after the form is
// gone if it were not closed here.
void TArchiveDraftsForm::FormClose() { m_module.ArcPDraftQuery->close(); }

// The button is bold until the archive has been opened by it, and stays plain from then on. The
// font changes after the reopening, so an exception there leaves it bold.
void TArchiveDraftsForm::UploadBtnClick()
{
    m_module.ReopenDataSet(true, m_module.ArcPDraftQuery);
    setBold(UploadBtn, false);
}

void TArchiveDraftsForm::DateEditClick() { m_module.PickDate(DateEdit); }

// The index is checked before it is used: cast to size_t, a -1 would become a huge position in the
// column list. The clicked column's title turns bold and its field name is handed to the query.
void TArchiveDraftsForm::ArcDraftsDBGridTitleClick(int column)
{
    if (column < 0 || column >= int(ArcDraftsDBGrid->columns().size()))
        return;
    ArcDraftsDBGrid->setBoldTitle(column);
    m_module.SetQuerySQL(m_module.ArcPDraftQuery, true, ArcDraftsDBGrid->columns()[size_t(column)].fieldName);
}

// Runs in a fixed order: read the date, ask, move in one transaction, then refresh the lists. A
// wrong date or a refusal returns before the database is touched.
void TArchiveDraftsForm::MoveToArchiveBtnClick()
{
    const QString typed = DateEdit->text().trimmed();
    // Text that is no date gives an empty optional. The message then quotes what was typed and the
    // focus goes back to the field for correction.
    const std::optional<QDate> upTo = text::tryStrToDate(typed);
    if (!upTo) {
        ui::MessageDlg(QStringLiteral("'%1' не є правильною датою.").arg(typed), ui::mtError, ui::mbOK);
        DateEdit->setFocus();
        return;
    }
    if (ui::MessageDlg(QStringLiteral("В архів будуть переміщені всі доручення з датою по вказану включно.\n\r"
                                      "Після цього, їх не можна буде відновити, а лише переглядати в даному вікні.\n\r"
                                      "Продовжити?"),
                       ui::mtWarning, ui::mbYesNo) != ui::mrYes)
        return;
    // The move covers one own firm, the one current in MyFirmQuery at this moment, whatever firms
    // the archive list shows.
    const int ownFirm = documents::currentKey(*m_module.MyFirmQuery, "M_KEY_ID");
    data::ArchiveMoveProgress progress;
    progress.started = [this](int total) {
        ProgressBarOperations->setRange(0, total);
        ProgressBarOperations->setValue(0);
        ProgressBarOperations->show();
        // The move runs inside this click handler, so the event loop cannot paint meanwhile;
        // repaint draws the bar at once.
        ProgressBarOperations->repaint();
    };
    progress.copied = [this](int copied) {
        ProgressBarOperations->setValue(copied);
        ProgressBarOperations->repaint();
    };
    // Declared outside the try block because the switch below reads the outcome after the
    // transaction has gone out of scope.
    data::ArchiveMoveResult result;
    try {
        // A snapshot of its own: an order changed elsewhere during the move stops it.
        db::Transaction move(m_module.MainDatabase, db::TransactionOptions::writingSnapshot());
        // Only the outcome Moved reaches commit. The other outcomes, and an exception, leave the
        // block without it.
        db::TransactionGuard write(move);
        result = data::moveOrdersToArchive(m_module.MainDatabase, move, ownFirm, *upTo, progress);
        if (result.outcome == data::ArchiveMoveOutcome::Moved)
            write.commit();
    } catch (const db::DatabaseError& e) {
        // A database error is shown here and ends the command, so neither list is reread.
        ProgressBarOperations->hide();
        m_module.ShowWriteDbError(e);
        return;
    } catch (...) {
        // Any other exception passes on to the caller, but the bar must not stay on screen after
        // it.
        ProgressBarOperations->hide();
        throw;
    }
    ProgressBarOperations->hide();
    // The first two outcomes changed nothing, so they return after their message and skip the
    // refresh below.
    switch (result.outcome) {
    case data::ArchiveMoveOutcome::NothingToMove:
        ui::MessageDlg(QStringLiteral("Список пустий. Виберіть іншу дату"), ui::mtInformation, ui::mbOK);
        return;
    case data::ArchiveMoveOutcome::ChangedMeanwhile:
        ui::MessageDlg(data::archiveMoveChangedMessage(), ui::mtWarning, ui::mbOK);
        return;
    case data::ArchiveMoveOutcome::Moved:
        break;
    }
    // The moved orders have left the working list, so it is read again. The archive is reread only
    // if it is already open: a move does not open an archive the user has not asked for.
    m_module.ReopenAndLocate(QStringLiteral("P_KEY_ID"), 0, m_module.PDraftQuery);
    if (m_module.ArcPDraftQuery->isActive())
        m_module.ReopenDataSet(true, m_module.ArcPDraftQuery);
}

// The statement has no WHERE, so the orders of every own firm go, not just the current firm's as
// in a move. The archive is opened afterwards even if it was closed, which shows the user the
// result.
void TArchiveDraftsForm::ClearArchiveBtnClick()
{
    if (ui::MessageDlg(QStringLiteral("Архів буде очищено повністю!\n\rПродовжити?"), ui::mtWarning, ui::mbYesNo) !=
        ui::mrYes)
        return;
    m_module.MainUpdateQuery.setSql(QStringLiteral("DELETE FROM arc_pdt"));
    m_module.ExecUpdateQuery(m_module.MainUpdateQuery);
    m_module.ReopenDataSet(true, m_module.ArcPDraftQuery);
}

void TArchiveDraftsForm::BitBtn2Click() { openHelpTopic(QStringLiteral("ArchiveDraftsForm")); }
