/*
 * Edits one contact event through m_columns, which ties each control to its column and serves the
 * length limits, loading, validation and binding alike. Construction leaves the dialog ready for a
 * new event; for an existing one LoadHisRecord must follow, as it also takes the key and change
 * time that SaveBtnClick hands to saveRecord.
 */
#include "refbooks/firmhisform.h"

#include "data/dbdatamodule.h"
#include "forms/recordsave.h"
#include "platform/dataset/querydataset.h"
#include "platform/os/clock.h"
#include "platform/db/statement.h"
#include "platform/text/formatdatetime.h"
#include "platform/text/parsetext.h"
#include "platform/ui/messages.h"
#include "refbooks/dialogwidgets.h"

#include <QGridLayout>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace refbooks;

TFirmHisForm::TFirmHisForm(TDBDataModule& module, forms::Host& host, QWidget* parent)
    : forms::RecordDialog(module, host, QStringLiteral("FirmHisForm"), parent),
      DateEdit(named(new QLineEdit(this), QStringLiteral("DateEdit"))),
      ShortEdit(named(new QLineEdit(this), QStringLiteral("ShortEdit"))),
      LongMemo(named(new QPlainTextEdit(this), QStringLiteral("LongMemo"))),
      SaveBtn(dialogButton(QStringLiteral("SaveBtn"), QStringLiteral("За&писати"), QStringLiteral("Зберегти і закрити"), this)),
      CancelBtn(dialogButton(QStringLiteral("CancelBtn"), QStringLiteral("В&ідмінити"), QStringLiteral("Закрити без змін"), this)),
      HelpBtn(helpButton(this))
{
    setWindowTitle(QStringLiteral("Подія з фірмою"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(buddyLabel(QStringLiteral("Дата"), DateEdit, this), 0, 0);
    grid->addWidget(DateEdit, 0, 1);
    grid->addWidget(buddyLabel(QStringLiteral("Тема"), ShortEdit, this), 1, 0);
    grid->addWidget(ShortEdit, 1, 1, 1, 2);
    grid->addWidget(LongMemo, 2, 0, 1, 3);
    auto* buttons = buttonRow(HelpBtn, {SaveBtn, CancelBtn});
    grid->addLayout(buttons, 3, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);
    DateEdit->setMaximumWidth(110);
    LongMemo->setTabChangesFocus(true);
    resize(520, 320);
    setButtons(SaveBtn, CancelBtn, HelpBtn);

    m_columns.add(DateEdit, QStringLiteral("FH_DDATE"), forms::ColumnKind::Date, forms::Required);
    m_columns.add(ShortEdit, QStringLiteral("FH_SHORT"), forms::ColumnKind::Text, forms::Required);
    m_columns.add(LongMemo, QStringLiteral("FH_LONG"));
    onClick(DateEdit, [this] { DateEditClick(); });
    // Comes last because the limits are set through the map, which must already hold its columns.
    SetEditLimits();
}

void TFirmHisForm::SetEditLimits()
{
    dataset::QueryDataSet* events = dataModule().FirmHisQuery;
    // The limits are taken from the query, so it has to be open; a list already open is left as it
    // is.
    if (!events->isActive())
        events->open();
    m_columns.setMaxLengths(*events);
    // The default for a new event; LoadHisRecord replaces it with the stored date.
    DateEdit->setText(text::dateToStr(os::today()));
}

void TFirmHisForm::LoadHisRecord()
{
    // Reads the event list's current row, so the caller must have placed it on the event to edit.
    dataset::QueryDataSet& events = *dataModule().FirmHisQuery;
    m_columns.load(events);
    m_key = events.fieldByName(QStringLiteral("FH_KEY_ID")).asInteger();
    LoadedChangeDate = events.fieldByName(QStringLiteral("FH_CHNG_DDATE")).value();
}

bool TFirmHisForm::ValidateHisCard() { return requireFilled(m_columns); }

void TFirmHisForm::DateEditClick() { dataModule().PickDate(DateEdit); }

void TFirmHisForm::SaveBtnClick()
{
    // The fill check runs first, so the date is parsed only after the required columns have
    // passed.
    if (!ValidateHisCard())
        return;
    try {
        // Called for its exception alone, the parsed value being dropped. A text that is no date
        // is reported, focus returns to it and nothing is written.
        text::strToDate(DateEdit->text());
    } catch (const text::ConvertError& e) {
        ui::MessageDlg(e.message(), ui::mtError, ui::mbOK);
        DateEdit->setFocus();
        return;
    }
    TDBDataModule& module = dataModule();
    // Read at the moment of saving: the event goes to the firm that is current in the firm list
    // now.
    const int firmKey = module.FirmQuery->fieldByName(QStringLiteral("F_KEY_ID")).asInteger();
    forms::RecordSave record;
    record.table = QStringLiteral("firm_his");
    record.prefix = QStringLiteral("FH_");
    // The firm has no control in the map, so its column is added here and its value in bind below;
    // the two must stay together.
    record.columns = m_columns.columnNames() << QStringLiteral("FH_COMP_ID");
    // Any IsNew other than 1 means an update of the row m_key, which stays 0 until LoadHisRecord
    // runs.
    record.isNew = IsNew == 1;
    record.key = m_key;
    record.loadedChangeTime = LoadedChangeDate;
    // Captures locals by reference, so it may be called only while this method is running.
    record.bind = [&](db::Statement& statement) {
        m_columns.bind(statement);
        statement.setParameter(QStringLiteral("FH_COMP_ID"), firmKey);
    };
    // A save that did not succeed leaves the dialog open with the typed text.
    if (!forms::saveRecord(module, host(), record).saved())
        return;
    module.ReopenDataSet(true, module.FirmHisQuery);
    saved();
}
