#pragma once

#include "platform/ui/fieldlink.h"

#include <QLabel>

namespace ui {

// The data-aware label: its field's display text, nothing while the source is inactive.
class DBText : public QLabel, public DataControl {
    Q_OBJECT
public:
    explicit DBText(QWidget* parent = nullptr);

private:
    void showField();
};

} // namespace ui
