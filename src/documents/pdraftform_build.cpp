// The payment-order editor's controls and the handlers they run.
#include "documents/pdraftform.h"

#include "common/keyfilters.h"
#include "data/dbdatamodule.h"
#include "platform/ui/errorhandler.h"
#include "platform/ui/exitwatcher.h"
#include "platform/ui/hint.h"
#include "platform/ui/keypreview.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// Sets the object name and hands the same pointer back, so that creating, naming and storing a
// control fit in one expression. The template keeps the concrete type, which lets the result go
// straight into a QLineEdit or QComboBox member.
template <class W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The buddy ties the label to its field: the letter after & in the text becomes a shortcut that
// moves the focus there. The label has no parent yet and gets one through the layout it is added
// to.
QLabel* caption(const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

// QDialog makes its push buttons auto-default, so Enter could click one. That is switched off
// because Enter moves the focus in this form, as connectHandlers sets up.
QPushButton* button(const char* name, const QString& text)
{
    auto* pushButton = named(new QPushButton(text), name);
    pushButton->setAutoDefault(false);
    return pushButton;
}

// The grey is the palette's button colour, so it follows the desktop theme. Read-only text can
// still be selected and copied, and setText from code still works.
void setGrey(QLineEdit* edit)
{
    edit->setReadOnly(true);
    edit->setStyleSheet(QStringLiteral("QLineEdit { background: palette(button); }"));
}

} // namespace

// The control pointers have no initial value in the class, so this has to run before
// connectHandlers and before any method that touches a control. Controls and nested layouts are
// created without a parent; adding them under root hands the controls to the dialog, which deletes
// them with itself. The order of the calls on root is the order on screen, from top to bottom.
void TPDraftForm::buildForm()
{
    auto* root = new QVBoxLayout(this);
    // Compact enough for a screen 600 pixels high.
    root->setSpacing(4);
    root->setContentsMargins(8, 6, 8, 2);

    auto* head = new QGridLayout;
    NumberEdit = named(new QLineEdit, "NumberEdit");
    DateEdit = named(new QLineEdit, "DateEdit");
    DateWordsEdit = named(new QLineEdit, "DateWordsEdit");
    setGrey(DateWordsEdit);
    // Takes back half of setGrey: the date in words keeps the grey look but can be typed over.
    DateWordsEdit->setReadOnly(false);
    head->addWidget(caption(QStringLiteral("&Номер"), NumberEdit), 0, 0);
    head->addWidget(NumberEdit, 0, 1);
    head->addWidget(caption(QStringLiteral("&Дата"), DateEdit), 0, 2);
    head->addWidget(DateEdit, 0, 3);
    head->addWidget(DateWordsEdit, 0, 4);
    head->setColumnStretch(4, 1);

    MyAccountsCB = named(new QComboBox, "MyAccountsCB");
    MyFirmNameLabel = named(new QLabel, "MyFirmNameLabel");
    MyBankLabel = named(new QLabel, "MyBankLabel");
    // A long firm or bank name is cut at the window's edge rather than widening the window.
    for (QLabel* label : {MyFirmNameLabel, MyBankLabel})
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    head->addWidget(caption(QStringLiteral("Пла&тник"), MyAccountsCB), 1, 0);
    head->addWidget(MyAccountsCB, 1, 1, 1, 2);
    head->addWidget(MyFirmNameLabel, 1, 3, 1, 2);
    head->addWidget(MyBankLabel, 2, 3, 1, 2);

    LabelTemplateName = named(new QLabel(QStringLiteral("Відкрити з &шаблону:")), "LabelTemplateName");
    DBLookupComboBoxTemplate = named(new QComboBox, "DBLookupComboBoxTemplate");
    DBLookupComboBoxTemplate->setMaxVisibleItems(8);
    // The list that drops down is at least 300 pixels wide, whatever the width of the closed box,
    // so that longer names can be read.
    DBLookupComboBoxTemplate->view()->setMinimumWidth(300);
    // This label is a member of its own and is not made by caption. Its buddy is set here, once
    // the combo box exists, to make the shortcut letter in its text work.
    LabelTemplateName->setBuddy(DBLookupComboBoxTemplate);
    head->addWidget(LabelTemplateName, 2, 0);
    head->addWidget(DBLookupComboBoxTemplate, 2, 1, 1, 2);
    root->addLayout(head);

    root->addWidget(buildReceiverGroup());

    auto* sums = new QHBoxLayout;
    TotalEdit = named(new QLineEdit, "TotalEdit");
    VATValueEdit = named(new QLineEdit, "VATValueEdit");
    rbPlusVAT = named(new QRadioButton(QStringLiteral("&+")), "rbPlusVAT");
    rbMinusVAT = named(new QRadioButton(QStringLiteral("&-")), "rbMinusVAT");
    // Radio buttons under one parent exclude each other, so checking one here leaves exactly one
    // of the two on. BuildVatSentence relies on this and asks only rbPlusVAT.
    rbPlusVAT->setChecked(true);
    TotalWordsEdit = named(new QLineEdit, "TotalWordsEdit");
    new common::EditKeyFilter(TotalEdit, AmountKeyFilter);
    new common::EditKeyFilter(VATValueEdit, AmountKeyFilter);
    sums->addWidget(caption(QStringLiteral("С&ума"), TotalEdit));
    sums->addWidget(TotalEdit);
    sums->addWidget(caption(QStringLiteral("П&ДВ"), VATValueEdit));
    sums->addWidget(rbPlusVAT);
    sums->addWidget(rbMinusVAT);
    sums->addWidget(VATValueEdit);
    root->addLayout(sums);
    auto* words = new QHBoxLayout;
    words->addWidget(caption(QStringLiteral("Сума словами"), TotalWordsEdit));
    words->addWidget(TotalWordsEdit, 1);
    root->addLayout(words);

    root->addWidget(buildPurposeGroup());

    auto* bottom = new QHBoxLayout;
    NotesMemo = named(new QPlainTextEdit, "NotesMemo");
    NotesMemo->setMaximumHeight(50);
    bottom->addWidget(caption(QStringLiteral("Пр&имітки"), NotesMemo));
    bottom->addWidget(NotesMemo, 1);
    auto* marks = new QVBoxLayout;
    BudgetPaymentCB = named(new QCheckBox(QStringLiteral("Б&юджетний платіж")), "BudgetPaymentCB");
    PrintedCB = named(new QCheckBox(QStringLiteral("Д&рукувалось")), "PrintedCB");
    ExportedCB = named(new QCheckBox(QStringLiteral("Е&кспортувалось")), "ExportedCB");
    marks->addWidget(BudgetPaymentCB);
    marks->addWidget(PrintedCB);
    marks->addWidget(ExportedCB);
    bottom->addLayout(marks);
    root->addLayout(bottom);

    auto* buttons = new QHBoxLayout;
    BitBtn1 = button("BitBtn1", QStringLiteral("Довідка"));
    SaveAsTemplateBtn = button("SaveAsTemplateBtn", QStringLiteral("Запи&сати як шаблон"));
    CloseWithSaveBtn = button("CloseWithSaveBtn", QStringLiteral("З&берегти"));
    CloseWithoutSaveBtn = button("CloseWithoutSaveBtn", QStringLiteral("В&ідмінити"));
    buttons->addWidget(BitBtn1);
    buttons->addWidget(SaveAsTemplateBtn);
    buttons->addStretch();
    buttons->addWidget(CloseWithSaveBtn);
    buttons->addWidget(CloseWithoutSaveBtn);
    root->addLayout(buttons);

    PDraftStatusBar = named(new QStatusBar, "PDraftStatusBar");
    PDraftStatusBar->setSizeGripEnabled(false);
    root->addWidget(PDraftStatusBar);
}

// Returns the finished group for buildForm to place. The three look-up boxes start empty here; the
// methods of pdraftreceiver.cpp fill them from the books and keep a key or a bank code as item
// data beside each text.
QWidget* TPDraftForm::buildReceiverGroup()
{
    ReceiverGB = named(new QGroupBox(QStringLiteral("Одержувач")), "ReceiverGB");
    auto* grid = new QGridLayout(ReceiverGB);
    grid->setVerticalSpacing(4);
    CodeEdit = named(new QLineEdit, "CodeEdit");
    FirmsLookupCB = named(new QComboBox, "FirmsLookupCB");
    FirmsLookupCB->setMaxVisibleItems(15);
    FirmsLookupCB->view()->setMinimumWidth(500);
    ui::setHint(FirmsLookupCB, QStringLiteral("Відкривши вікно можна почати набирати назву. Відбудеться пошук."));
    LNameEdit = named(new QLineEdit, "LNameEdit");
    MFOEdit = named(new QLineEdit, "MFOEdit");
    BanksLookupCB = named(new QComboBox, "BanksLookupCB");
    BanksLookupCB->setMaxVisibleItems(10);
    BanksLookupCB->view()->setMinimumWidth(300);
    ui::setHint(BanksLookupCB, QStringLiteral("База банків України"));
    AccountEdit = named(new QLineEdit, "AccountEdit");
    BankEdit = named(new QLineEdit, "BankEdit");
    AccountsLookupCB = named(new QComboBox, "AccountsLookupCB");
    AccountsLookupCB->setMaxVisibleItems(15);
    AccountsLookupCB->view()->setMinimumWidth(400);
    SelectFirmBtn = button("SelectFirmBtn", QStringLiteral("..."));
    ui::setHint(SelectFirmBtn, QStringLiteral("Пошук фірм в каталозі"));
    OpenFirmBtn = button("OpenFirmBtn", QStringLiteral("Картка"));
    ui::setHint(OpenFirmBtn, QStringLiteral("Відкрити картку вибраної фірми"));
    BitBtn2 = button("BitBtn2", QStringLiteral("Банки"));
    ui::setHint(BitBtn2, QStringLiteral("Відкрити базу банків"));

    auto* codeLabel = caption(QStringLiteral("Є&ДРПОУ"), CodeEdit);
    // Starts from the label's own font, so only the weight changes while family and size stay.
    QFont bold = codeLabel->font();
    bold.setBold(true);
    codeLabel->setFont(bold);
    grid->addWidget(codeLabel, 0, 0);
    grid->addWidget(CodeEdit, 0, 1);
    grid->addWidget(FirmsLookupCB, 0, 2, 1, 2);
    grid->addWidget(SelectFirmBtn, 0, 4);
    grid->addWidget(OpenFirmBtn, 0, 5);
    grid->addWidget(caption(QStringLiteral("На&зва"), LNameEdit), 1, 0);
    grid->addWidget(LNameEdit, 1, 1, 1, 5);
    grid->addWidget(caption(QStringLiteral("М&ФО"), MFOEdit), 2, 0);
    grid->addWidget(MFOEdit, 2, 1);
    grid->addWidget(BanksLookupCB, 2, 2, 1, 2);
    grid->addWidget(BitBtn2, 2, 5);
    grid->addWidget(caption(QStringLiteral("Ра&хунок"), AccountEdit), 3, 0);
    grid->addWidget(AccountEdit, 3, 1);
    grid->addWidget(AccountsLookupCB, 3, 2, 1, 2);
    grid->addWidget(caption(QStringLiteral("Ба&нк"), BankEdit), 4, 0);
    grid->addWidget(BankEdit, 4, 1, 1, 5);
    // Only column 2 takes the spare width: the look-up boxes grow with the window while the code,
    // MFO and account edits in column 1 keep their size.
    grid->setColumnStretch(2, 1);
    return ReceiverGB;
}

// The memo's font, size and wrapping matter beyond looks, because UsageMemoLines counts the lines
// as they are wrapped on screen and the four counters stand beside those rows.
QWidget* TPDraftForm::buildPurposeGroup()
{
    auto* group = named(new QGroupBox(QStringLiteral("Пр&изначеня платежу")), "UsageGB");
    auto* box = new QGridLayout(group);
    UsageMemo = named(new QPlainTextEdit, "UsageMemo");
    ui::setHint(UsageMemo, QStringLiteral("Текст призначення платежу. Довжина рядків задається в Настройках."));
    // A long paragraph wraps at the memo's width without a line break in the text itself. A change
    // of width or wrap mode can therefore change the number of lines that UsageMemoLines reports.
    UsageMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QFont fixed(QStringLiteral("Monospace"));
    // Where no font has this name, the hint asks Qt for a typewriter-like one. The width worked
    // out below from the letter M holds for other characters only if all are equally wide.
    fixed.setStyleHint(QFont::TypeWriter);
    UsageMemo->setFont(fixed);
    const QFontMetrics metrics(fixed);
    // Eighty characters to a displayed line.
    UsageMemo->setMinimumWidth(metrics.horizontalAdvance(QString(81, u'M')) + 24);
    // Room for four text rows plus 14 pixels. With a line spacing of 16 pixels that is 4 * 16 + 14
    // = 78.
    UsageMemo->setFixedHeight(metrics.lineSpacing() * 4 + 14);
    // Lets eventFilter see Enter before the memo does, so that a fifth line can be refused.
    UsageMemo->installEventFilter(this);
    box->addWidget(UsageMemo, 0, 0);

    // Each line's counter beside its line.
    auto* counters = new QVBoxLayout;
    // The 7 pixels at the top are half of the 14 added to the memo's height, which brings the
    // first counter about level with the first text row. With no spacing and labels one row high,
    // the others keep in step.
    counters->setContentsMargins(0, 7, 0, 0);
    counters->setSpacing(0);
    Num1Lbl = named(new QLabel, "Num1Lbl");
    Num2Lbl = named(new QLabel, "Num2Lbl");
    Num3Lbl = named(new QLabel, "Num3Lbl");
    Num4Lbl = named(new QLabel, "Num4Lbl");
    for (QLabel* counter : {Num1Lbl, Num2Lbl, Num3Lbl, Num4Lbl}) {
        counter->setFixedHeight(metrics.lineSpacing());
        // A counter can turn negative. Reserving a minus sign and three digits keeps the column
        // from changing width as the numbers change.
        counter->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("-000")));
        counters->addWidget(counter);
    }
    counters->addStretch();
    box->addLayout(counters, 0, 1);

    auto* under = new QHBoxLayout;
    UsageNumLabel = named(new QLabel, "UsageNumLabel");
    under->addWidget(new QLabel(QStringLiteral("Залишилось:")));
    under->addWidget(UsageNumLabel);
    under->addStretch();
    Usage5VATEdit = named(new QLineEdit, "Usage5VATEdit");
    // BuildVatSentence writes this text, so it is not for typing. The edit still emits textChanged
    // when code sets a new text, and that refreshes the counters.
    setGrey(Usage5VATEdit);
    UsageAddVatCB = named(new QCheckBox(QStringLiteral("Дода&вати в призначення")), "UsageAddVatCB");
    under->addWidget(new QLabel(QStringLiteral("ПДВ:")));
    under->addWidget(Usage5VATEdit);
    under->addWidget(UsageAddVatCB);
    box->addLayout(under, 1, 0, 1, 2);
    return group;
}

// Needs the controls from buildForm. The push buttons, radio buttons and the VAT box are wired
// through clicked and the look-up boxes through activated, signals that only the user's action or
// click() raises, so setChecked and setCurrentIndex from code do not run these handlers.
void TPDraftForm::connectHandlers()
{
    m_keys = new ui::KeyPreview(*this);
    m_keys->setSaveButton(CloseWithSaveBtn);
    m_keys->setCancelButton(CloseWithoutSaveBtn);
    m_keys->setEnterMovesFocus(true);
    // Enter moves the focus elsewhere in the form; in the two memos it has to remain a line break.
    m_keys->setKeepsEnter(UsageMemo, true);
    m_keys->setKeepsEnter(NotesMemo, true);

    connect(CloseWithSaveBtn, &QPushButton::clicked, this, ui::guard([this](bool) { CloseWithSaveBtnClick(); }));
    connect(CloseWithoutSaveBtn, &QPushButton::clicked, this,
            ui::guard([this](bool) { CloseWithoutSaveBtnClick(); }));
    connect(BitBtn1, &QPushButton::clicked, this, ui::guard([this](bool) { BitBtn1Click(); }));
    connect(SaveAsTemplateBtn, &QPushButton::clicked, this, ui::guard([this](bool) { SaveAsTemplateBtnClick(); }));
    connect(OpenFirmBtn, &QPushButton::clicked, this, ui::guard([this](bool) { OpenFirmBtnClick(); }));
    connect(SelectFirmBtn, &QPushButton::clicked, this, ui::guard([this](bool) { SelectFirmBtnClick(); }));
    connect(BitBtn2, &QPushButton::clicked, this, ui::guard([this](bool) { BitBtn2Click(); }));
    // Unlike activated, this signal also fires when code changes the index, for instance while the
    // box is being filled. Code that must not run the handler has to block the box's signals.
    connect(MyAccountsCB, &QComboBox::currentIndexChanged, this, ui::guard([this](int) { MyAccountsCBChange(); }));
    connect(DBLookupComboBoxTemplate, &QComboBox::activated, this,
            ui::guard([this](int row) { DBLookupComboBoxTemplateCloseUp(row); }));
    connect(rbPlusVAT, &QRadioButton::clicked, this, ui::guard([this](bool) { rbPlusVATClick(); }));
    connect(rbMinusVAT, &QRadioButton::clicked, this, ui::guard([this](bool) { rbMinusVATClick(); }));
    // Fires for setPlainText from code as well, so the counters follow wrapping and clean-up. It
    // cannot loop, since UpdateUsageCounters changes only labels and the status bar.
    connect(UsageMemo, &QPlainTextEdit::textChanged, this, [this] { UpdateUsageCounters(); });
    connect(Usage5VATEdit, &QLineEdit::textChanged, this, [this] { UpdateUsageCounters(); });
    // The sentence comes first because the counters add its length. They are refreshed explicitly:
    // ticking the box may leave the sentence text unchanged, and then textChanged stays silent
    // although the length to count has changed.
    connect(UsageAddVatCB, &QCheckBox::clicked, this, ui::guard([this](bool) {
        BuildVatSentence();
        UpdateUsageCounters();
    }));
    ui::onExit(DateEdit, [this] { DateToWords(); });
    ui::onExit(TotalEdit, [this] { TotalEditExit(); });
    ui::onExit(VATValueEdit, [this] { VATValueEditExit(); });
    ui::onExit(UsageMemo, [this] { UsageMemoExit(); });
    ui::onExit(CodeEdit, [this] { CodeEditExit(); });
    ui::onExit(AccountEdit, [this] { AccountEditExit(); });
    ui::onExit(MFOEdit, [this] { MFOEditExit(); });
    ui::onExit(ReceiverGB, [this] { ReceiverGBExit(); });
    // For the mouse press that opens the date picker.
    DateEdit->installEventFilter(this);
    // For the Down key, which opens the look-up that belongs to each edit.
    for (QLineEdit* edit : {CodeEdit, MFOEdit, AccountEdit})
        edit->installEventFilter(this);
    // The firm goes first: ShowReceiverFirm moves FirmQuery to the chosen row, and
    // ShowReceiverAccount then reads the firm key from that row. The 0 means that no account is
    // chosen yet.
    connect(FirmsLookupCB, &QComboBox::activated, this, ui::guard([this](int row) {
        const int key = FirmsLookupCB->itemData(row).toInt();
        ShowReceiverFirm(key);
        ShowReceiverAccount(0);
    }));
    connect(AccountsLookupCB, &QComboBox::activated, this,
            ui::guard([this](int row) { ShowReceiverAccount(AccountsLookupCB->itemData(row).toInt()); }));
    // The item data here is the bank's MFO as text, not a numeric key as in the firm and account
    // boxes.
    connect(BanksLookupCB, &QComboBox::activated, this,
            ui::guard([this](int row) { ShowReceiverBank(BanksLookupCB->itemData(row).toString()); }));
}

// Returning true swallows the event and false lets the control have it. Anything not handled here
// goes on to QDialog.
bool TPDraftForm::eventFilter(QObject* watched, QEvent* event)
{
    // The press is passed on after the pick. DateToWords is called directly because the focus has
    // not left the edit, so its exit handler has not run.
    if (event->type() == QEvent::MouseButtonPress && watched == DateEdit) {
        m_module.PickDate(DateEdit);
        DateToWords();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    // The cast is valid because every other event type has returned above.
    const auto* key = static_cast<QKeyEvent*>(event);
    // Covers both the main and the keypad Enter, but not Ctrl+Enter. The result is turned round:
    // with four lines present UsageMemoEnter gives false, the filter returns true and no line
    // break is made; with three it gives true and the memo inserts the break itself.
    if (watched == UsageMemo && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        !(key->modifiers() & Qt::ControlModifier))
        return !UsageMemoEnter();
    // Only a plain Down opens a list; with Shift, Ctrl or Alt held the key goes its usual way.
    if (key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier) {
        QComboBox* lookup = watched == CodeEdit      ? FirmsLookupCB
                            : watched == MFOEdit     ? BanksLookupCB
                            : watched == AccountEdit ? AccountsLookupCB
                                                     : nullptr;
        // The account list is disabled while a new account is being typed, and Down then has no
        // special effect.
        if (lookup && lookup->isEnabled()) {
            lookup->setFocus();
            lookup->showPopup();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
