#include "platform/ui/filepicker.h"

#include "platform/ui/modal.h"

#include <QApplication>
#include <QFileDialog>

namespace ui {

namespace {

FilePicker& currentPicker()
{
    static FilePicker picker;
    return picker;
}

QString runFileDialog(const FileRequest& request)
{
    QFileDialog dialog(request.owner ? request.owner : QApplication::activeWindow(),
                       request.caption, request.start, request.filter);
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
    return dialog.selectedFiles().value(0);
}

} // namespace

FilePicker setFilePicker(FilePicker picker)
{
    return std::exchange(currentPicker(), std::move(picker));
}

QString pickFile(const FileRequest& request)
{
    if (currentPicker())
        return currentPicker()(request);
    return runFileDialog(request);
}

} // namespace ui
