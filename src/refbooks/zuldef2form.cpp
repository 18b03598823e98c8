/*
 * Builds the dialog for one default goods line and maps its controls to the ZULD2_ columns, after
 * which the base class loads, checks and saves through that map. The link to the owning template
 * has no control: moreColumns adds its column to the written list and bindMore gives it the key of
 * the current row in ZULdef1_Query. That query is shared with the page, and its position at the
 * moment of the save decides the owner.
 */
#include "refbooks/zuldef2form.h"

#include "data/dbdatamodule.h"
#include "platform/dataset/querydataset.h"
#include "platform/db/statement.h"
#include "refbooks/dialogwidgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace refbooks;

namespace {

// Named once for both moreColumns and bindMore, which must agree: a column listed without a bound
// value would break the write.
const QString TemplateColumn = QStringLiteral("ZULD2_DOG");

} // namespace

TZULdef2Form::TZULdef2Form(TDBDataModule& module, forms::Host& host, QWidget* parent)
    : ZulTemplateDialog(module, host, QStringLiteral("ZULdef2Form"),
                        {QStringLiteral("ZUL_DEF2"), QStringLiteral("ZULD2_"), false}, module.ZULdef2_Query, parent),
      SNameEdit(named(new QLineEdit(this), QStringLiteral("SNameEdit"))),
      LNameEdit(named(new QLineEdit(this), QStringLiteral("LNameEdit"))),
      PriceEdit(amountEdit(QStringLiteral("PriceEdit"))), NumberEdit(amountEdit(QStringLiteral("NumberEdit"))),
      UnitsEdit(named(new QLineEdit(this), QStringLiteral("UnitsEdit"))),
      GroupCB(named(new QComboBox(this), QStringLiteral("GroupCB"))),
      User1Edit(named(new QLineEdit(this), QStringLiteral("User1Edit"))),
      User2Edit(named(new QLineEdit(this), QStringLiteral("User2Edit")))
{
    setWindowTitle(QStringLiteral("Товари заявки"));
    GroupCB->setEditable(true);
    auto* grid = new QGridLayout(this);
    // Each caption and control pair names its own grid column, so two pairs fit on a row: with
    // column 2 the control lands in column 3.
    const auto row = [&](int r, int column, const char* caption, QWidget* control, int span = 1) {
        grid->addWidget(buddyLabel(QString::fromUtf8(caption), control, this), r, column);
        grid->addWidget(control, r, column + 1, 1, span);
    };
    row(0, 0, "Корот&ка назва", SNameEdit, 3);
    row(1, 0, "По&вна назва", LNameEdit, 3);
    row(2, 0, "Ціна", PriceEdit);
    row(2, 2, "Кількість", NumberEdit);
    row(3, 0, "О&д. вим.", UnitsEdit);
    row(3, 2, "Гру&па:", GroupCB);
    row(4, 0, "При&мітка 1", User1Edit, 3);
    row(5, 0, "Примітка 2", User2Edit, 3);
    grid->addLayout(buttonRow(nullptr, {SaveBtn, CancelBtn}), 6, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    resize(520, 230);

    using forms::ColumnKind;
    // NumberEdit is a quantity but mapped as Money, so it goes through the same amount check and
    // fixed-point binding as the price.
    m_columns.add(SNameEdit, QStringLiteral("ZULD2_SNAME"), ColumnKind::Text, forms::Required)
        .add(LNameEdit, QStringLiteral("ZULD2_LNAME"), ColumnKind::Text, forms::Required)
        .add(PriceEdit, QStringLiteral("ZULD2_PRICE"), ColumnKind::Money, forms::Required)
        .add(NumberEdit, QStringLiteral("ZULD2_NUMBER"), ColumnKind::Money, forms::Required)
        .add(UnitsEdit, QStringLiteral("ZULD2_UNIT"))
        .add(GroupCB, QStringLiteral("ZULD2_GRP"))
        .add(User1Edit, QStringLiteral("ZULD2_USER1"))
        .add(User2Edit, QStringLiteral("ZULD2_USER2"));
    SetEditLimits();
}

void TZULdef2Form::LoadZulTemplateItemRecord() { loadCurrentRow(); }

QStringList TZULdef2Form::moreColumns() const { return {TemplateColumn}; }

// A line belongs to the template the template list stands on, also when it was another's before.
void TZULdef2Form::bindMore(db::Statement& statement) const
{
    const dataset::QueryDataSet& templates = *dataModule().ZULdef1_Query;
    // With no template row the link is bound as a default-made value instead of a key read from an
    // empty list.
    statement.setParameter(TemplateColumn, templates.isEmpty() ? db::Value()
                                                               : templates.fieldByName(QStringLiteral("ZULD1_KEY_ID")).value());
}
