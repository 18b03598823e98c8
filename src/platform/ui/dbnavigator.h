#pragma once

#include "platform/dataset/datasource.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QToolButton;

namespace ui {

// The record navigator of a card: First, Prior, Next and Last over the cursor of its data source's
// dataset (nothing while the source is disabled). A button
// is enabled only where it can move (First and Prior not on the first record, Next and Last not
// on the last one); a hook asked before every move may cancel it (a card with unsaved changes
// asks its user first).
class DBNavigator : public QWidget {
    Q_OBJECT
public:
    enum Button { First, Prior, Next, Last };

    explicit DBNavigator(QWidget* parent = nullptr);

    void setDataSource(dataset::DataSource* source);
    dataset::DataSource* dataSource() const { return m_source; }
    // Returns false to stay on the record.
    void setBeforeMove(std::function<bool(Button)> hook) { m_beforeMove = std::move(hook); }

    QToolButton* button(Button which) const { return m_buttons[which]; }
    // As a click of the button does; nothing when the button is disabled.
    void click(Button which);

private:
    void refresh();
    void connectDataSet();
    dataset::DataSet* activeDataSet() const;

    QPointer<dataset::DataSource> m_source;
    QPointer<dataset::DataSet> m_connected;
    std::function<bool(Button)> m_beforeMove;
    QToolButton* m_buttons[4] = {};
};

} // namespace ui
