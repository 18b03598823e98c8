#pragma once

#include <QWidget>

class QHBoxLayout;

namespace ui {

// A flat row of buttons and separators. A separator shows only between two groups that each
// have a visible button, so hidden commands leave no empty groups behind.
class ToolBar : public QWidget {
    Q_OBJECT
public:
    explicit ToolBar(QWidget* parent = nullptr);

    void addWidget(QWidget* widget);
    void addSeparator();
    // Everything added later goes to the right edge.
    void addStretch();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeSeparators();

    QHBoxLayout* m_layout;
    QList<QWidget*> m_items;
    QList<QWidget*> m_separators;
    bool m_placing = false;
};

} // namespace ui
