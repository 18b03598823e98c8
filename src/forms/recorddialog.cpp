/*
 * Gives record dialogs their shared frame: window flags, key handling, buttons, the hint bar and
 * the modal result. A derived dialog hands its buttons to setButtons, and its save() calls saved()
 * to end with OK. The endings here all pass through done(), which lets go of the hint bar.
 */
#include "forms/recorddialog.h"

#include "common/helptopic.h"
#include "forms/columnmap.h"
#include "forms/host.h"
#include "platform/ui/errorhandler.h"
#include "platform/ui/keypreview.h"
#include "platform/ui/messages.h"

#include <QAbstractButton>

namespace forms {

RecordDialog::RecordDialog(TDBDataModule& module, Host& host, const QString& formName, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_module(module), m_host(host), m_keys(new ui::KeyPreview(*this))
{
    setObjectName(formName);
}

void RecordDialog::setButtons(QAbstractButton* save, QAbstractButton* cancel, QAbstractButton* help)
{
    m_keys->setSaveButton(save);
    m_keys->setCancelButton(cancel);
    // Inside the lambda a bare save would name the button parameter, hence this->save(). Qt does
    // not support exceptions leaving a slot, so the call is wrapped.
    connect(save, &QAbstractButton::clicked, this, [this] { ui::guarded([this] { this->save(); }); });
    connect(cancel, &QAbstractButton::clicked, this, &RecordDialog::reject);
    if (help)
        connect(help, &QAbstractButton::clicked, this, [this] { openHelpTopic(objectName()); });
}

void RecordDialog::setHintStatusBar(QStatusBar* bar)
{
    m_hintBar = bar;
    m_host.SetHintStatusBar(bar);
}

bool RecordDialog::requireFilled(ColumnMap& columns)
{
    if (columns.checkRequired())
        return true;
    ui::MessageDlg(QStringLiteral("Не всі поля заповнені!"), ui::mtError, ui::mbOK);
    return false;
}

void RecordDialog::saved() { done(ui::mrOk); }

void RecordDialog::reject() { done(ui::mrCancel); }

void RecordDialog::done(int result)
{
    // Cleared only if the host still points at this dialog's bar; one that another window has set
    // since stays.
    if (m_hintBar && m_host.HintStatusBar() == m_hintBar)
        m_host.SetHintStatusBar(nullptr);
    QDialog::done(result);
}

} // namespace forms
