/*
 * Edits a contract's application directly in the contract editor's own data: the inputs are bound
 * to its header row and the grid to its goods rows, so each change is live there at once. Because
 * of that, the constructor copies both before anything is recomputed, and Cancel writes the copies
 * back. Leaving an amount field or the goods panel runs CalcApplication, which writes the two
 * totals into the header. Leaving the template list with another key refills the application, and
 * an event filter supplies the key held on entry. Controls must be built before handlers are
 * bound, and both before the first calculation.
 */
#include "documents/zuldogform.h"

#include "data/dbdatamodule.h"
#include "documents/dogform.h"
#include "documents/controlnaming.h"
#include "documents/workingcopyrows.h"
#include "platform/dataset/datasource.h"
#include "platform/dataset/memorydataset.h"
#include "platform/dataset/querydataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcombobox.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/dblookupcombobox.h"
#include "platform/ui/dbmemo.h"
#include "platform/ui/errorhandler.h"
#include "platform/ui/exitwatcher.h"
#include "platform/ui/hint.h"
#include "platform/ui/keypreview.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using documents::bound;
using documents::caption;
using documents::named;

namespace {

// The read-only sums in the info colour.
template <class Edit>
Edit* infoSum(Edit* edit)
{
    // The template gives back the pointer type it was given, so a DBEdit still fits its DBEdit
    // member and a QLineEdit its own. The palette is copied, changed and set back, which recolours
    // this one control.
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
    edit->setPalette(palette);
    return edit;
}

} // namespace

// Without a parent the dialog becomes a child of the editor. It holds a reference to the editor,
// so the editor must outlive it.
TZULDogForm::TZULDogForm(TDogForm& editor, QWidget* parent)
    : QDialog(parent ? parent : &editor), m_editor(editor), m_templates(new dataset::DataSource(this))
{
    setObjectName(QStringLiteral("ZULDogForm"));
    setWindowTitle(QStringLiteral("Сумма договору"));
    TDBDataModule& module = editor.Module();
    // The template list belongs to the data module and may be open already. It is opened only if
    // it is not, and the dialog leaves it open when it goes.
    dataset::QueryDataSet& templates = *module.ZULdef1_Query;
    if (!templates.isActive())
        templates.open();
    templates.last();
    m_templates->setDataSet(&templates);

    // bindHandlers dereferences the control pointers, which buildForm assigns.
    buildForm();
    bindHandlers();

    // What Cancel gives back.
    dataset::MemoryDataSet& header = editor.Header();
    // The copies must come before CalcApplication, which writes DZUL1_TOTAL and D_TOTAL. Taken
    // after it, they would hold the recomputed sums, and Cancel could not give back the old ones.
    // Values are kept by field position, so they fit only a set with the same field order.
    m_headerOnOpen = documents::rowValues(header, header.currentRow());
    m_goodsOnOpen = documents::allRows(editor.ZUL2_CDS());
    CalcApplication();
    // textChanged reports only later changes, so the note's colour for the text it already holds
    // is set here.
    NotesDBMemoChange();
}

void TZULDogForm::buildForm()
{
    resize(572, 450);
    // Every bound control below works on this one source, the editor's header row, and not on a
    // copy.
    dataset::DataSource* header = m_editor._DocDS;
    auto* root = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    // The list shows ZULD1_SNAME and stores the chosen row's ZULD1_KEY_ID in the header's
    // DZUL1_SHABLON_KEY. Storing the key does not fill the application; that waits for the exit
    // handler in bindHandlers.
    SelectDBLookupComboBox =
        bound(new ui::DBLookupComboBox, "SelectDBLookupComboBox", header, "DZUL1_SHABLON_KEY");
    SelectDBLookupComboBox->setListSource(m_templates);
    SelectDBLookupComboBox->setKeyField(QStringLiteral("ZULD1_KEY_ID"));
    SelectDBLookupComboBox->setListField(QStringLiteral("ZULD1_SNAME"));
    SelectDBLookupComboBox->setDropDownRows(10);
    SelectDBLookupComboBox->setMinimumWidth(200);
    FileNameDBEdit = bound(new ui::DBEdit, "FileNameDBEdit", header, "DZUL1_FILENAME");
    // The file name comes from the template through ApplyTemplate. Read-only, frameless, without
    // focus and in the button colour, it looks like a label but still follows its field.
    FileNameDBEdit->setReadOnly(true);
    FileNameDBEdit->setFrame(false);
    FileNameDBEdit->setFocusPolicy(Qt::NoFocus);
    QPalette face = FileNameDBEdit->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    FileNameDBEdit->setPalette(face);
    top->addWidget(caption(QStringLiteral("Вибрати типову"), SelectDBLookupComboBox));
    top->addWidget(SelectDBLookupComboBox);
    top->addWidget(new QLabel(QStringLiteral("Файл")));
    top->addWidget(FileNameDBEdit, 1);
    root->addLayout(top);

    auto* group = named(new QGroupBox(QStringLiteral("Заявка")), "GroupBox1");
    auto* fields = new QGridLayout(group);
    SNameDBEdit = bound(new ui::DBEdit, "SNameDBEdit", header, "DZUL1_SNAME");
    LNameDBEdit = bound(new ui::DBEdit, "LNameDBEdit", header, "DZUL1_LNAME");
    CurrCB = bound(new ui::DBComboBox, "CurrCB", header, "DZUL1_CURRENCY");
    CurrCB->addItems({QStringLiteral("UAH"), QStringLiteral("USD"), QStringLiteral("EUR"), QStringLiteral("RUR")});
    Number1DBEdit = bound(new ui::DBEdit, "Number1DBEdit", header, "DZUL1_NUMBER1");
    Price1DBEdit = bound(new ui::DBEdit, "Price1DBEdit", header, "DZUL1_PRICE1");
    Number2DBEdit = bound(new ui::DBEdit, "Number2DBEdit", header, "DZUL1_NUMBER2");
    Price2DBEdit = bound(new ui::DBEdit, "Price2DBEdit", header, "DZUL1_PRICE2");
    // The second floor is reached by the mouse only.
    Number2DBEdit->setFocusPolicy(Qt::ClickFocus);
    Price2DBEdit->setFocusPolicy(Qt::ClickFocus);
    User1DBEdit = bound(new ui::DBEdit, "User1DBEdit", header, "DZUL1_USER1");
    RegDBEdit = bound(new ui::DBEdit, "RegDBEdit", header, "DZUL1_REG");
    User2DBEdit = bound(new ui::DBEdit, "User2DBEdit", header, "DZUL1_USER2");
    NotesDBMemo = bound(new ui::DBMemo, "NotesDBMemo", header, "DZUL1_NOTES");
    ui::setHint(NotesDBMemo, QStringLiteral("Примітки до заявки"));
    NotesDBMemo->setMaximumHeight(60);
    // Columns count grid cells: the caption takes the given column and the control starts one to
    // the right, over span cells.
    const struct {
        const char* caption;
        QWidget* control;
        int row;
        int column;
        int span;
    } placed[] = {
        {"Коротка назва", SNameDBEdit, 0, 0, 3}, {"Валюта:", CurrCB, 0, 4, 1},
        {"Повна назва", LNameDBEdit, 1, 0, 5},   {"Площа, кв.м.", Number1DBEdit, 2, 0, 1},
        {"Ціна за кв.м.", Price1DBEdit, 2, 2, 1}, {"Примітка 1", User1DBEdit, 2, 4, 1},
        {"Площа, пов.2", Number2DBEdit, 3, 0, 1}, {"Ціна, пов.2", Price2DBEdit, 3, 2, 1},
        {"Примітка 2", User2DBEdit, 3, 4, 1},    {"Рег.взнос", RegDBEdit, 4, 0, 1},
    };
    // In this order Tab walks them.
    for (const auto& p : placed) {
        // For the short name, at row 0, column 0 and span 3, the caption is in column 0 and the
        // edit covers 1 to 3. That leaves column 4 for the currency caption and 5 for its list. A
        // larger span would run into them.
        fields->addWidget(caption(QString::fromUtf8(p.caption), p.control), p.row, p.column);
        fields->addWidget(p.control, p.row, p.column + 1, 1, p.span);
    }
    // The note has no caption and covers all six columns, 0 to 5.
    fields->addWidget(NotesDBMemo, 5, 0, 1, 6);
    fields->setColumnStretch(5, 1);
    root->addWidget(group);

    // The goods buttons and the grid share one widget, so that bindHandlers can treat leaving any
    // of them for the rest of the dialog as one exit.
    Panel1 = named(new QWidget, "Panel1");
    auto* panel = new QVBoxLayout(Panel1);
    panel->setContentsMargins(0, 0, 0, 0);
    auto* goodsButtons = new QHBoxLayout;
    SelectTovarBtn = named(new QPushButton(QStringLiteral("Вибрати това&р")), "SelectTovarBtn");
    DeleteTovarBtn = named(new QPushButton(QStringLiteral("Стерти товар")), "DeleteTovarBtn");
    ClearTovarBtn = named(new QPushButton(QStringLiteral("Очистити товари")), "ClearTovarBtn");
    goodsButtons->addWidget(SelectTovarBtn);
    goodsButtons->addWidget(DeleteTovarBtn);
    goodsButtons->addWidget(ClearTovarBtn);
    goodsButtons->addStretch();
    panel->addLayout(goodsButtons);
    TovarDBGrid = named(new ui::DataGrid, "TovarDBGrid");
    TovarDBGrid->setEditable(true);
    TovarDBGrid->setColumns({{QStringLiteral("DZUL2_LNAME"), QStringLiteral("Товар"), 178},
                             {QStringLiteral("DZUL2_PRICE"), QStringLiteral("Ціна"), 109},
                             {QStringLiteral("DZUL2_NUMBER"), QStringLiteral("Кількість"), 84},
                             {QStringLiteral("DZUL2_UNIT"), QStringLiteral("Од.вим."), 64},
                             {QStringLiteral("DZUL2_GRP"), QStringLiteral("Група"), 113},
                             {QStringLiteral("DZUL2_USER1"), QStringLiteral("Примітка 1"), 100},
                             {QStringLiteral("DZUL2_USER2"), QStringLiteral("Примітка 2"), 100}});
    // The grid edits the editor's goods rows themselves, so a row changed here is changed for the
    // contract too.
    TovarDBGrid->setDataSet(&m_editor.ZUL2_CDS());
    ui::setHint(TovarDBGrid, QStringLiteral("Товари для договору. Стирання рядків: Ctrl + Del"));
    panel->addWidget(TovarDBGrid);
    root->addWidget(Panel1, 1);

    auto* totals = new QHBoxLayout;
    // This sum is an aggregate over the goods and not a header column, so the control is a plain
    // line edit that showGoodsTotal fills. The other two are bound and follow the fields that
    // CalcApplication writes.
    ZUL_TovarTotalDBEdit = infoSum(named(new QLineEdit, "ZUL_TovarTotalDBEdit"));
    ZULTotal_DBEdit = infoSum(bound(new ui::DBEdit, "ZULTotal_DBEdit", header, "DZUL1_TOTAL"));
    DogTotal_DBEdit = infoSum(bound(new ui::DBEdit, "DogTotal_DBEdit", header, "D_TOTAL"));
    // The casts give the braced list one element type. Without focus, the sums are skipped by Tab
    // and cannot be clicked into.
    for (QLineEdit* sum : {ZUL_TovarTotalDBEdit, static_cast<QLineEdit*>(ZULTotal_DBEdit),
                           static_cast<QLineEdit*>(DogTotal_DBEdit)})
        sum->setFocusPolicy(Qt::NoFocus);
    totals->addWidget(new QLabel(QStringLiteral("Всього товарів:")));
    totals->addWidget(ZUL_TovarTotalDBEdit);
    totals->addWidget(new QLabel(QStringLiteral("Всього заявка:")));
    totals->addWidget(ZULTotal_DBEdit);
    totals->addWidget(new QLabel(QStringLiteral("Всього в договорі:")));
    totals->addWidget(DogTotal_DBEdit);
    root->addLayout(totals);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    SaveBtn = named(new QPushButton(QStringLiteral("Записати")), "SaveBtn");
    CancelBtn = named(new QPushButton(QStringLiteral("Відмінити")), "CancelBtn");
    buttons->addWidget(SaveBtn);
    buttons->addWidget(CancelBtn);
    root->addLayout(buttons);
}

void TZULDogForm::bindHandlers()
{
    m_keys = new ui::KeyPreview(*this);
    m_keys->setSaveButton(SaveBtn);
    m_keys->setCancelButton(CancelBtn);
    m_keys->setEnterMovesFocus(true);
    // Enter moves on from the grid as well instead of being kept by it.
    m_keys->setKeepsEnter(TovarDBGrid, false);

    connect(SaveBtn, &QPushButton::clicked, this, ui::guard([this](bool) { SaveBtnClick(); }));
    connect(CancelBtn, &QPushButton::clicked, this, ui::guard([this](bool) { CancelBtnClick(); }));
    connect(SelectTovarBtn, &QPushButton::clicked, this, ui::guard([this](bool) { SelectTovarBtnClick(); }));
    connect(DeleteTovarBtn, &QPushButton::clicked, this, ui::guard([this](bool) { DeleteTovarBtnClick(); }));
    connect(ClearTovarBtn, &QPushButton::clicked, this, ui::guard([this](bool) { ClearTovarBtnClick(); }));
    // Sums are recomputed when a field is left and not at each keystroke, so half-typed numbers
    // are not calculated.
    for (ui::DBEdit* edit : {Number1DBEdit, Price1DBEdit, Number2DBEdit, Price2DBEdit, RegDBEdit, User1DBEdit,
                             User2DBEdit})
        connect(edit, &ui::DBEdit::exited, this, ui::guard([this] { CalcApplication(); }));
    ui::onExit(Panel1, [this] { CalcApplication(); });
    // The template is applied only if the key differs from the one noted on entry. Entering with 7
    // and leaving with 7 changes nothing, so tabbing through keeps edited fields and goods;
    // leaving with 9 runs ApplyTemplate(9), which replaces them.
    connect(SelectDBLookupComboBox, &ui::DataComboBox::exited, this, ui::guard([this] {
                const int key = m_editor.Header().fieldByName(QStringLiteral("DZUL1_SHABLON_KEY")).asInteger();
                if (key != TemplateKeyOnEnter)
                    ApplyTemplate(key);
            }));
    connect(NotesDBMemo, &QPlainTextEdit::textChanged, this, [this] { NotesDBMemoChange(); });
    // Three objects are watched: the template box for gaining focus, its drop-down for closing,
    // and the grid for Ctrl+Del. The drop-down is a window of its own, so its Hide event does not
    // arrive at the box.
    SelectDBLookupComboBox->installEventFilter(this);
    SelectDBLookupComboBox->view()->window()->installEventFilter(this);
    TovarDBGrid->installEventFilter(this);
}

// Only Ctrl+Del is swallowed; the other events are acted on, if at all, and passed along. The
// isVisible() test ignores a drop-down that hides while the dialog itself is not shown, when focus
// should not move.
bool TZULDogForm::eventFilter(QObject* watched, QEvent* event)
{
    // Noted as focus arrives, before the user can choose, so the exit handler has the old key to
    // compare with.
    if (watched == SelectDBLookupComboBox && event->type() == QEvent::FocusIn)
        TemplateKeyOnEnter = m_editor.Header().fieldByName(QStringLiteral("DZUL1_SHABLON_KEY")).asInteger();
    // The template's drop-down closed: on to the currency, which leaves the list.
    if (watched == SelectDBLookupComboBox->view()->window() && event->type() == QEvent::Hide && isVisible())
        CurrCB->setFocus();
    if (watched == TovarDBGrid && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The modifiers must be exactly Ctrl. Ctrl+Shift+Del or a plain Del goes on to the grid.
        // Returning true keeps the grid from handling the same key press after the row is gone.
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier) {
            ui::guarded([this] { DeleteTovarBtnClick(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TZULDogForm::NotesDBMemoChange()
{
    // The two colours come from the application's palette, because the memo's own Base has been
    // overwritten by earlier calls. Reading it from there could not bring back the normal
    // background once the note had been empty.
    const QPalette standard = QApplication::palette(NotesDBMemo);
    QPalette palette = NotesDBMemo->palette();
    // An empty note takes the button colour, any text the normal one. Spaces and line breaks count
    // as text, since nothing is trimmed.
    palette.setColor(QPalette::Base, NotesDBMemo->toPlainText().isEmpty() ? standard.color(QPalette::Button)
                                                                          : standard.color(QPalette::Base));
    NotesDBMemo->setPalette(palette);
}
