#pragma once

#include <QString>
#include <functional>

class QWidget;

// File and folder choosers, replaceable like the other dialogs so tests give the answer.
namespace ui {

struct FileRequest {
    enum Mode { Open, Save, Directory };
    Mode mode = Open;
    QString caption;
    QString start;         // folder, or file, the chooser opens at
    QString filter;        // Qt syntax: "Тексти (*.txt);;Усі файли (*)"
    QString defaultSuffix; // added to a typed name without one ("txt")
    // The filter's patterns match whatever the case of the name ("*.doc" also shows "ZAYAVKA.DOC"),
    // as the Windows choosers did.
    bool caseBlindFilter = false;
    QWidget* owner = nullptr;
};

// Returns the chosen path, or an empty text when the user cancelled.
using FilePicker = std::function<QString(const FileRequest&)>;

// Replaces the picker and returns the one before; an empty picker means a QFileDialog.
FilePicker setFilePicker(FilePicker picker);

// Asks for a file or folder; empty when cancelled. The real chooser runs through runModal.
QString pickFile(const FileRequest& request);

} // namespace ui
