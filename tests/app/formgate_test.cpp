/*
 * Builds the splash window once, without showing it, and compares its window flags, picture,
 * status label and elliptical mask with fixed pixel values. The mask bounds are worked out from
 * the same 380 by 229 outer size that is checked first, so a change of picture or border moves
 * both.
 */
#include "app/formgate.h"

#include <QLabel>
#include <QRegion>
#include <gtest/gtest.h>

TEST(FormGate, Elliptic378By227PictureWithTheStatusLabelOnIt)
{
    TFormGate gate;
    EXPECT_EQ(gate.windowType(), Qt::SplashScreen);
    EXPECT_TRUE(gate.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(gate.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(gate.palette().color(QPalette::Window), QColor(Qt::black));

    ASSERT_NE(gate.Image1, nullptr);
    EXPECT_EQ(gate.Image1->pixmap().size(), QSize(378, 227));
    EXPECT_EQ(gate.size(), QSize(380, 229)) << "the picture and a border of one pixel";

    ASSERT_EQ(gate.findChild<QLabel*>("LabelStatus"), gate.LabelStatus);
    EXPECT_EQ(gate.LabelStatus->text(), QStringLiteral("Старт програми"));
    EXPECT_EQ(gate.LabelStatus->geometry(), QRect(1 + 72, 1 + 152, 225, 33));
    EXPECT_TRUE(gate.LabelStatus->wordWrap());

    // The ellipse from (10, 18) to the width less 8 and the height less 15.
    const QRegion mask = gate.mask();
    // QRect's right and bottom name the last pixel inside, hence the extra 1: 380 - 8 - 1 = 371
    // and 229 - 15 - 1 = 213.
    const QRect bounds = mask.boundingRect();
    EXPECT_NEAR(bounds.left(), 10, 1);
    EXPECT_NEAR(bounds.top(), 18, 1);
    EXPECT_NEAR(bounds.right(), 380 - 8 - 1, 1);
    EXPECT_NEAR(bounds.bottom(), 229 - 15 - 1, 1);
    EXPECT_TRUE(mask.contains(QPoint(190, 115)));
    EXPECT_TRUE(mask.contains(gate.LabelStatus->geometry().center()));
    EXPECT_FALSE(mask.contains(QPoint(15, 22))) << "corners are cut away";
    EXPECT_FALSE(mask.contains(QPoint(365, 208)));
}
