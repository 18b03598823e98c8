#include "platform/ui/tabframestyle.h"

#include <QApplication>
#include <QImage>
#include <QTabWidget>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

struct PaneCase {
    QTabWidget::TabPosition position;
    bool documentMode;
    Qt::LayoutDirection direction;
    QSize size;
    QRect opaqueChild; // on the first page; empty for none
};

// A page control with two pages, the first holding an opaque widget (as a grid is), shown off
// screen at its size.
void build(QWidget& window, const PaneCase& pane, bool ownStyle)
{
    auto* tabs = new QTabWidget(&window);
    if (ownStyle)
        tabs->setStyle(&ui::TabFrameStyle::shared());
    tabs->setTabPosition(pane.position);
    tabs->setDocumentMode(pane.documentMode);
    auto* page = new QWidget;
    if (!pane.opaqueChild.isEmpty()) {
        auto* opaque = new QWidget(page);
        opaque->setAutoFillBackground(true);
        opaque->setGeometry(pane.opaqueChild);
    }
    tabs->addTab(page, QStringLiteral("Рахунки"));
    tabs->addTab(new QWidget, QStringLiteral("Видаткові накладні"));
    window.setLayoutDirection(pane.direction);
    tabs->setGeometry(QRect(QPoint(3, 2), pane.size));
    window.resize(pane.size + QSize(6, 4));
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.show();
}

} // namespace

// The pane drawn a rectangle at a time looks as the application's style draws it whole: with
// its pages' opaque widgets cut out of what is painted or not, the tabs on every side, turned
// about, in document mode, the whole control or a part of it painted.
TEST(TabFrameStyle, DrawsThePaneAsTheApplicationsStyle)
{
    std::vector<PaneCase> panes;
    for (const auto position : {QTabWidget::North, QTabWidget::South, QTabWidget::West, QTabWidget::East})
        for (const auto direction : {Qt::LeftToRight, Qt::RightToLeft})
            for (const QRect& opaque : {QRect(), QRect(0, 0, 2000, 2000), QRect(10, 30, 400, 200), QRect(-5, 40, 3, 3)})
                panes.push_back({position, false, direction, {641, 403}, opaque});
    panes.push_back({QTabWidget::North, true, Qt::LeftToRight, {500, 300}, QRect(0, 0, 2000, 2000)});
    panes.push_back({QTabWidget::North, false, Qt::LeftToRight, {120, 60}, QRect(4, 4, 20, 10)});
    panes.push_back({QTabWidget::North, false, Qt::LeftToRight, {1280, 900}, QRect(0, 40, 1270, 800)});
    for (const PaneCase& pane : panes) {
        QWidget plainWindow, styledWindow;
        build(plainWindow, pane, false);
        build(styledWindow, pane, true);
        const QString label = QStringLiteral("tabs at %1, %2, %3x%4, opaque %5,%6 %7x%8%9")
                                  .arg(int(pane.position))
                                  .arg(pane.direction == Qt::RightToLeft ? "right to left" : "left to right")
                                  .arg(pane.size.width()).arg(pane.size.height())
                                  .arg(pane.opaqueChild.x()).arg(pane.opaqueChild.y())
                                  .arg(pane.opaqueChild.width()).arg(pane.opaqueChild.height())
                                  .arg(pane.documentMode ? ", document mode" : "");
        EXPECT_TRUE(styledWindow.grab().toImage() == plainWindow.grab().toImage()) << label.toStdString();
        const QRect part(QPoint(pane.size.width() / 3, pane.size.height() / 4), pane.size / 2);
        EXPECT_TRUE(styledWindow.grab(part).toImage() == plainWindow.grab(part).toImage())
            << "part of " << label.toStdString();
    }
}
