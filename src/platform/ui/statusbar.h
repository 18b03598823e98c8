#pragma once

#include <QList>
#include <QStatusBar>

class QLabel;

namespace ui {

// A status bar of fixed panels, left to right: each but the last has its width in pixels, the
// last takes what remains. Panels are addressed by index, as the program's code does.
class StatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent = nullptr);

    void setPanels(const QList<int>& widths);
    int panelCount() const { return int(m_panels.size()); }
    QLabel* panel(int index) const;
    int panelWidth(int index) const;

    QString panelText(int index) const;
    void setPanelText(int index, const QString& text);

signals:
    void resized();
    // A press anywhere on the bar, in the bar's coordinates; the second press of a double
    // click comes with doubleClick set.
    void mousePressed(QPoint position, Qt::MouseButton button, bool doubleClick);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QList<QLabel*> m_panels;
};

} // namespace ui
