/*
 * Checks where status texts go: to the splash label during start-up, then to panel 1 of the main
 * window's status bar. SetStatusText() writes to one shared target that the app functions replace,
 * and paint counts show that the text is drawn before the call returns.
 */
#include "app/formgate.h"
#include "app/statustargets.h"
#include "common/statustext.h"
#include "mainwindow/mainformtestfixture.h"
#include "platform/ui/statusbar.h"
#include "support/messagerecorder.h"

#include <QEvent>
#include <QLabel>
#include <QTest>

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        // False lets the event go on to the widget, so counting does not stop the painting.
        return false;
    }
};

class StatusTargets : public MainFormTest {
protected:
    // The target outlives a test; clearing it keeps a later text from reaching a gate or form that
    // is gone.
    ~StatusTargets() override { common::setStatusTextTarget({}); }
};

TEST_F(StatusTargets, TheSplashDuringStartUpTheStatusBarAfterwardsEachPaintedAtOnce)
{
    TFormGate gate;
    gate.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&gate));
    app::showStatusTextsOnSplash(gate);

    // The main window's creation speaks before its status bar is shown.
    testsupport::MessageRecorder messages;
    messages.allowUnanswered();
    const auto form = createForm();
    EXPECT_EQ(gate.LabelStatus->text(), QStringLiteral("Підготовка бази даних ..."));
    EXPECT_EQ(form->StatusBar1->panelText(1), QString());

    // Attached after the window is exposed, so its first paints are not counted.
    PaintCounter splashPaints(gate.LabelStatus);
    SetStatusText(QStringLiteral("Загрузка таблиці: ФІРМИ"));
    EXPECT_EQ(gate.LabelStatus->text(), QStringLiteral("Загрузка таблиці: ФІРМИ"));
    EXPECT_GE(splashPaints.count, 1) << "painted before the call returns, not at the next event loop";

    gate.hide();
    app::showStatusTextsOnStatusBar(*form);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    PaintCounter panelPaints(form->StatusBar1->panel(1));
    SetStatusText(QStringLiteral("Друк..."));
    EXPECT_EQ(form->StatusBar1->panelText(1), QStringLiteral("Друк..."));
    EXPECT_GE(panelPaints.count, 1);
    // The splash keeps its last text, which shows that the target was replaced and not added to.
    EXPECT_EQ(gate.LabelStatus->text(), QStringLiteral("Загрузка таблиці: ФІРМИ"));
}

} // namespace
