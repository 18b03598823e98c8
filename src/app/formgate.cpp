#include "app/formgate.h"

#include "app/gatepicture.h"

#include <QApplication>
#include <QLabel>
#include <QRegion>
#include <QScreen>

namespace {

// Builds the splash window in code: a black, frameless, topmost widget that takes neither focus
// nor input, with the picture inset by the border width and the status label laid over it. The
// window's size follows from the picture, and the elliptical mask is computed from that size, so
// the mask has to come last.
constexpr int BorderWidth = 1;

} // namespace

TFormGate::TFormGate(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                          | Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput)
{
    setObjectName(QStringLiteral("FormGate"));
    // It takes no input; disabling it would grey its picture.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);

    const QPixmap picture = app::gatePicture();
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(picture);
    Image1->setGeometry(BorderWidth, BorderWidth, picture.width(), picture.height());

    // Created after Image1 under the same parent, so it is stacked above the picture.
    LabelStatus = new QLabel(QStringLiteral("Старт програми"), this);
    LabelStatus->setObjectName(QStringLiteral("LabelStatus"));
    LabelStatus->setGeometry(BorderWidth + 72, BorderWidth + 152, 225, 33);
    LabelStatus->setWordWrap(true);
    LabelStatus->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QPalette labelPalette = LabelStatus->palette();
    labelPalette.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::ToolTipBase));
    LabelStatus->setPalette(labelPalette);

    // Sized by its picture, centred on the screen.
    setFixedSize(picture.width() + 2 * BorderWidth, picture.height() + 2 * BorderWidth);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    FormCreate();
}

void TFormGate::FormCreate()
{
    // The corners given to QRect are inclusive, hence the extra 1: with a 378 x 227 picture the
    // window is 380 x 229, and the ellipse spans x 10 to 371 and y 18 to 213.
    setMask(QRegion(QRect(QPoint(10, 18), QPoint(width() - 8 - 1, height() - 15 - 1)), QRegion::Ellipse));
}
