/*
 * Builds the dialog for one application template and ties its controls to the ZULD1_ columns. The
 * constructor lays out the edits and fills m_columns; from then on the base class works from that
 * map to load the list's current row, check the required fields, read the amounts and write the
 * record. Only the choice of the application file is handled here. The caller sets IsNew and, for
 * an existing row, loads it before the dialog runs.
 */
#include "refbooks/zuldef1form.h"

#include "data/dbdatamodule.h"
#include "platform/text/storedpath.h"
#include "platform/ui/filepicker.h"
#include "platform/ui/hint.h"
#include "refbooks/dialogwidgets.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace refbooks;

TZULdef1Form::TZULdef1Form(TDBDataModule& module, forms::Host& host, QWidget* parent)
    : ZulTemplateDialog(module, host, QStringLiteral("ZULdef1Form"),
                        {QStringLiteral("ZUL_DEF1"), QStringLiteral("ZULD1_"), true}, module.ZULdef1_Query, parent),
      SNameEdit(named(new QLineEdit(this), QStringLiteral("SNameEdit"))),
      LNameEdit(named(new QLineEdit(this), QStringLiteral("LNameEdit"))),
      Price1Edit(amountEdit(QStringLiteral("Price1Edit"))), Price2Edit(amountEdit(QStringLiteral("Price2Edit"))),
      RegEdit(amountEdit(QStringLiteral("RegEdit"))),
      FileEdit(named(new QLineEdit(this), QStringLiteral("FileEdit"))),
      User1Edit(named(new QLineEdit(this), QStringLiteral("User1Edit"))),
      User2Edit(named(new QLineEdit(this), QStringLiteral("User2Edit")))
{
    setWindowTitle(QStringLiteral("Шаблон заявки"));
    ui::setHint(FileEdit, QStringLiteral("Клікніть мишкою для вибору файлу заявки"));
    auto* grid = new QGridLayout(this);
    // A control takes the three columns right of its caption unless told otherwise. The price and
    // fee rows pass 1, which leaves columns 2 and 3 free for a second pair.
    const auto row = [&](int r, const char* caption, QWidget* control, int span = 3) {
        grid->addWidget(buddyLabel(QString::fromUtf8(caption), control, this), r, 0);
        grid->addWidget(control, r, 1, 1, span);
    };
    row(0, "Коротка назва", SNameEdit);
    row(1, "Повна назва", LNameEdit);
    row(2, "Ціна за кв.м.", Price1Edit, 1);
    grid->addWidget(buddyLabel(QStringLiteral("Ціна, пов.2"), Price2Edit, this), 2, 2);
    grid->addWidget(Price2Edit, 2, 3);
    row(3, "Рег.взнос", RegEdit, 1);
    row(4, "Файл", FileEdit);
    row(5, "Примітка 1", User1Edit);
    row(6, "Примітка 2", User2Edit);
    grid->addLayout(buttonRow(nullptr, {SaveBtn, CancelBtn}), 7, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    resize(520, 260);
    onClick(FileEdit, [this] { FileEditClick(); });

    using forms::ColumnKind;
    // The map's order is also the order in which readAmounts checks the money edits, stopping at
    // the first bad one. Price2Edit is not marked required, so it may stay empty and is then
    // written as 0.
    m_columns.add(SNameEdit, QStringLiteral("ZULD1_SNAME"), ColumnKind::Text, forms::Required)
        .add(LNameEdit, QStringLiteral("ZULD1_LNAME"), ColumnKind::Text, forms::Required)
        .add(Price1Edit, QStringLiteral("ZULD1_PRICE1"), ColumnKind::Money, forms::Required)
        .add(Price2Edit, QStringLiteral("ZULD1_PRICE2"), ColumnKind::Money)
        .add(RegEdit, QStringLiteral("ZULD1_REG"), ColumnKind::Money, forms::Required)
        .add(FileEdit, QStringLiteral("ZULD1_FILENAME"), ColumnKind::Text, forms::Required)
        .add(User1Edit, QStringLiteral("ZULD1_USER1"))
        .add(User2Edit, QStringLiteral("ZULD1_USER2"));
    // Has to follow the map, as the limits are set on the controls found in it.
    SetEditLimits();
}

void TZULdef1Form::LoadZulTemplateRecord() { loadCurrentRow(); }

void TZULdef1Form::FileEditClick()
{
    ui::FileRequest request;
    request.caption = QStringLiteral("Вибір Файлу заявки");
    request.filter = QStringLiteral("MS Word (*.doc)");
    request.caseBlindFilter = true;
    const QString current = FileEdit->text().trimmed();
    if (!current.isEmpty())
        request.start = QFileInfo(text::programPath(current)).absolutePath();
    request.owner = this;
    const QString chosen = ui::pickFile(request);
    // No choice gives an empty string, and the old text stays.
    if (!chosen.isEmpty())
        FileEdit->setText(QFileInfo(chosen).absoluteFilePath());
}
