#pragma once

#include "platform/ui/fieldlink.h"

#include <QCheckBox>

namespace ui {

// The data-aware check box: checked when its field holds "1" (or 1); a click writes "1" or "0"
// into the field at once. Unchecked and deaf to clicks while it cannot write.
class DBCheckBox : public QCheckBox, public DataControl {
    Q_OBJECT
public:
    explicit DBCheckBox(QWidget* parent = nullptr);
    DBCheckBox(const QString& text, QWidget* parent = nullptr);

signals:
    void exited();

protected:
    void nextCheckState() override;

private:
    void showField();
};

} // namespace ui
