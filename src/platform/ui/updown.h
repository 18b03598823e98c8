#pragma once

#include <QWidget>

class QToolButton;

namespace ui {

// The toolkit's horizontal up-down: a pair of arrow buttons, left for the previous step and
// right for the next; it holds no value of its own, the owner acts on each click.
class UpDown : public QWidget {
    Q_OBJECT
public:
    enum Button { btNext, btPrev };
    Q_ENUM(Button)

    explicit UpDown(QWidget* parent = nullptr);

    QToolButton* button(Button which) const;

signals:
    void clicked(ui::UpDown::Button button);

private:
    QToolButton* m_prev;
    QToolButton* m_next;
};

} // namespace ui
