/*
 * Installs the callbacks that carry status texts and progress to the screen: first to a splash
 * label, later to the main window's status bar and progress bar. Each callback holds its widget
 * through a QPointer, so a call that comes after the widget is destroyed does nothing.
 */
#include "app/statustargets.h"

#include "app/formgate.h"
#include "common/operationprogress.h"
#include "common/statustext.h"
#include "mainwindow/kvxmainform.h"
#include "platform/ui/statusbar.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>

namespace app {

void showStatusTextsOnSplash(TFormGate& gate)
{
    common::setStatusTextTarget([window = QPointer<TFormGate>(&gate)](const QString& text) {
        if (!window)
            return;
        window->LabelStatus->setText(text);
        window->repaint();
    });
}

void showStatusTextsOnStatusBar(TKVXMainForm& mainForm)
{
    common::setStatusTextTarget([bar = QPointer<ui::StatusBar>(mainForm.StatusBar1)](const QString& text) {
        if (!bar)
            return;
        bar->setPanelText(1, text);
        bar->repaint();
    });
    const QPointer<QProgressBar> progress(mainForm.ProgressBarOperations);
    // Three callbacks in order: begin with a range and a position, move the position, and finish
    // by hiding the bar.
    common::setProgressTarget({[progress](int maximum, int position) {
                                   if (!progress)
                                       return;
                                   // The range goes before the value, because QProgressBar ignores
                                   // a value outside its range: with an old range of 0 to 10,
                                   // position 50 of 100 would be dropped.
                                   progress->setRange(0, maximum);
                                   progress->setValue(position);
                                   progress->show();
                                   progress->repaint();
                               },
                               [progress](int position) {
                                   if (progress)
                                       progress->setValue(position);
                               },
                               [progress] {
                                   if (progress)
                                       progress->hide();
                               }});
}

} // namespace app
