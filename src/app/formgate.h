#pragma once

#include <QWidget>

class QLabel;

// The splash window shown while the main window and the data module are created: the program's
// picture in an ellipse, with the progress texts of start-up on it.
class TFormGate : public QWidget {
    Q_OBJECT
public:
    explicit TFormGate(QWidget* parent = nullptr);

    QLabel* Image1 = nullptr;
    QLabel* LabelStatus = nullptr;

private:
    void FormCreate();
};
