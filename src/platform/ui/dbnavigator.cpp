#include "platform/ui/dbnavigator.h"

#include "platform/dataset/dataset.h"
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
    for (int i = 0; i < 4; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(buttons[i].name));
        b->setToolTip(QString::fromUtf8(buttons[i].hint));
        b->setStatusTip(QString::fromUtf8(buttons[i].hint));
        b->setIcon(style()->standardIcon(buttons[i].icon));
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, i] { ui::guarded([this, i] { click(Button(i)); }); });
        layout->addWidget(b);
        m_buttons[i] = b;
    }
    refresh();
}

void DBNavigator::setDataSet(dataset::DataSet* dataSet)
{
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    if (dataSet) {
        connect(dataSet, &dataset::DataSet::currentRowChanged, this, &DBNavigator::refresh);
        connect(dataSet, &dataset::DataSet::dataReset, this, &DBNavigator::refresh);
        connect(dataSet, &dataset::DataSet::rowsInserted, this, &DBNavigator::refresh);
        connect(dataSet, &dataset::DataSet::rowsRemoved, this, &DBNavigator::refresh);
    }
    refresh();
}

void DBNavigator::click(Button which)
{
    if (!m_dataSet || !m_buttons[which]->isEnabled())
        return;
    if (m_beforeMove && !m_beforeMove(which))
        return;
    switch (which) {
    case First: m_dataSet->first(); break;
    case Prior: m_dataSet->prior(); break;
    case Next: m_dataSet->next(); break;
    case Last: m_dataSet->last(); break;
    }
    refresh();
}

void DBNavigator::refresh()
{
    const bool active = m_dataSet && m_dataSet->isActive() && !m_dataSet->isEmpty();
    const int row = active ? m_dataSet->currentRow() : -1;
    // Whether more rows follow is known once they are fetched or the cursor stands at the end.
    const bool atStart = !active || row <= 0;
    const bool atEnd = !active || m_dataSet->eof() ||
                       (row + 1 >= m_dataSet->bufferedRowCount() && !m_dataSet->canFetchMore());
    m_buttons[First]->setEnabled(!atStart);
    m_buttons[Prior]->setEnabled(!atStart);
    m_buttons[Next]->setEnabled(!atEnd);
    m_buttons[Last]->setEnabled(!atEnd);
}

} // namespace ui
