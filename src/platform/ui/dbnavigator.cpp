/*
 * Builds four tool buttons that move the cursor of a source's dataset, each enabled where its move
 * is possible. Button clicks and calls from the program both go through click, which asks the hook
 * and then moves. Signals of the dataset lead back to refresh, and connectDataSet renews those
 * connections when the source reports a change.
 */
#include "platform/ui/dbnavigator.h"

#include "platform/dataset/dataset.h"
#include "platform/dataset/datasource.h"
#include "platform/ui/errorhandler.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

namespace ui {

DBNavigator::DBNavigator(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const struct {
        const char* name;
        const char* hint;
        QStyle::StandardPixmap icon;
    } buttons[] = {
        {"First", "Перша", QStyle::SP_MediaSkipBackward},
        {"Prior", "Попередня", QStyle::SP_MediaSeekBackward},
        {"Next", "Наступна", QStyle::SP_MediaSeekForward},
        {"Last", "Остання", QStyle::SP_MediaSkipForward},
    };
    // The index is both the place in the table and the Button value, so the table must keep the
    // order of the enum: 2 is Next in both.
    for (int i = 0; i < 4; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(buttons[i].name));
        b->setToolTip(QString::fromUtf8(buttons[i].hint));
        b->setStatusTip(QString::fromUtf8(buttons[i].hint));
        b->setIcon(style()->standardIcon(buttons[i].icon));
        // A click leaves the focus in the control being edited, so it does not count as an exit
        // from that control.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, i] { ui::guarded([this, i] { click(Button(i)); }); });
        layout->addWidget(b);
        m_buttons[i] = b;
    }
    refresh();
}

void DBNavigator::setDataSource(dataset::DataSource* source)
{
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (source)
        connect(source, &dataset::DataSource::sourceChanged, this, &DBNavigator::connectDataSet);
    connectDataSet();
}

void DBNavigator::connectDataSet()
{
    // Disconnecting first keeps the connections single when the source reports a change but still
    // has the same dataset.
    if (m_connected)
        disconnect(m_connected, nullptr, this, nullptr);
    m_connected = m_source ? m_source->dataSet() : nullptr;
    if (m_connected) {
        connect(m_connected, &dataset::DataSet::currentRowChanged, this, &DBNavigator::refresh);
        connect(m_connected, &dataset::DataSet::dataReset, this, &DBNavigator::refresh);
        connect(m_connected, &dataset::DataSet::rowsInserted, this, &DBNavigator::refresh);
        connect(m_connected, &dataset::DataSet::rowsRemoved, this, &DBNavigator::refresh);
    }
    refresh();
}

dataset::DataSet* DBNavigator::activeDataSet() const
{
    return m_source && m_source->isActive() ? m_source->dataSet() : nullptr;
}

void DBNavigator::click(Button which)
{
    dataset::DataSet* dataSet = activeDataSet();
    // The enabled test matters for calls from the program, as a disabled button sends no clicks.
    // It comes before the hook, so nobody is asked about a move that cannot happen.
    if (!dataSet || !m_buttons[which]->isEnabled())
        return;
    if (m_beforeMove && !m_beforeMove(which))
        return;
    switch (which) {
    case First: dataSet->first(); break;
    case Prior: dataSet->prior(); break;
    case Next: dataSet->next(); break;
    case Last: dataSet->last(); break;
    }
    // Done here as well, so the buttons are right even if the move sent no signal.
    refresh();
}

void DBNavigator::refresh()
{
    const dataset::DataSet* dataSet = activeDataSet();
    // An empty dataset counts as inactive, which disables all four buttons.
    const bool active = dataSet && !dataSet->isEmpty();
    const int row = active ? dataSet->currentRow() : -1;
    // Whether more rows follow is known once they are fetched or the cursor stands at the end.
    const bool atStart = !active || row <= 0;
    // With 50 rows buffered and the cursor on row 49, Next and Last stay enabled while more rows
    // can be fetched; once none can, 50 >= 50 disables them. Standing at eof is enough by itself.
    const bool atEnd = !active || dataSet->eof() ||
                       (row + 1 >= dataSet->bufferedRowCount() && !dataSet->canFetchMore());
    m_buttons[First]->setEnabled(!atStart);
    m_buttons[Prior]->setEnabled(!atStart);
    m_buttons[Next]->setEnabled(!atEnd);
    m_buttons[Last]->setEnabled(!atEnd);
}

} // namespace ui
