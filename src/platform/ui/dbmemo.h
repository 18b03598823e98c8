#pragma once

#include "platform/ui/fieldlink.h"

#include <QPlainTextEdit>

namespace ui {

// The data-aware memo: the field's text over several lines, written into the field when the memo
// is left or the data source asks for pending edits. A text field's size limits what it takes.
class DBMemo : public QPlainTextEdit, public DataControl {
    Q_OBJECT
public:
    explicit DBMemo(QWidget* parent = nullptr);

    void updateRecord() override;

signals:
    void exited();

private:
    void showField();
    void typed();

    bool m_refreshing = false;
};

} // namespace ui
