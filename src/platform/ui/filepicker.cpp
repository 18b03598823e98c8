/*
 * Answers a request for a file or folder either through an installed picker function or through a
 * QFileDialog set up from the request. pickFile chooses between the two at each call, by looking
 * at the one stored picker that setFilePicker swaps. With no picker installed, the caller gets the
 * chosen path, or an empty text on cancel.
 */
#include "platform/ui/filepicker.h"

#include "platform/ui/modal.h"

#include <QApplication>
#include <QFileDialog>

namespace ui {

namespace {

FilePicker& currentPicker()
{
    // Built on first use, so a picker installed during static initialisation finds it ready.
    static FilePicker picker;
    return picker;
}

// "Word (*.doc)" as "Word (*.[dD][oO][cC])": every letter of the patterns in both cases.
QString caseBlind(const QString& filter)
{
    QString result;
    bool inPatterns = false;
    for (const QChar c : filter) {
        if (c == u'(')
            inPatterns = true;
        else if (c == u')')
            inPatterns = false;
        // Characters without two cases are copied as they are, so "(*.mp3)" becomes
        // "(*.[mM][pP]3)"; the name before the parenthesis stays readable.
        if (inPatterns && c.isLetter() && c.toLower() != c.toUpper())
            result += u'[' + QString(c.toLower()) + c.toUpper() + u']';
        else
            result += c;
    }
    return result;
}

QString runFileDialog(const FileRequest& request)
{
    // Without an owner or an active window the parent is null, and the dialog stands alone.
    QFileDialog dialog(request.owner ? request.owner : QApplication::activeWindow(), request.caption, request.start,
                       request.caseBlindFilter ? caseBlind(request.filter) : request.filter);
    // The patterns of a case-blind filter are not shown: the user sees "Word", not the brackets.
    if (request.caseBlindFilter)
        dialog.setOption(QFileDialog::HideNameFilterDetails);
    switch (request.mode) {
    case FileRequest::Open:
        dialog.setFileMode(QFileDialog::ExistingFile);
        break;
    case FileRequest::Save:
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        break;
    case FileRequest::Directory:
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (runModal(&dialog) != QDialog::Accepted)
        return {};
    // value(0) gives an empty text instead of failing if the list is empty.
    return dialog.selectedFiles().value(0);
}

} // namespace

FilePicker setFilePicker(FilePicker picker)
{
    // The caller can hand the returned picker back later to restore the earlier state.
    return std::exchange(currentPicker(), std::move(picker));
}

QString pickFile(const FileRequest& request)
{
    if (currentPicker())
        return currentPicker()(request);
    return runFileDialog(request);
}

} // namespace ui
