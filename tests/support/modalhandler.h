#pragma once

#include "platform/ui/filepicker.h"
#include "platform/ui/modal.h"

#include <QList>

namespace testsupport {

// Answers every modal dialog run while it lives with the handler given; restores the one before
// on destruction and fails the test when no dialog was run.
class ScopedModalHandler {
public:
    explicit ScopedModalHandler(ui::ModalHandler handler);
    ~ScopedModalHandler();
    ScopedModalHandler(const ScopedModalHandler&) = delete;
    ScopedModalHandler& operator=(const ScopedModalHandler&) = delete;

    int runs() const { return m_runs; }

private:
    ui::ModalHandler m_previous;
    int m_runs = 0;
};

// The same for the file and folder choosers; keeps the requests.
class ScopedFilePicker {
public:
    explicit ScopedFilePicker(ui::FilePicker picker);
    ~ScopedFilePicker();
    ScopedFilePicker(const ScopedFilePicker&) = delete;
    ScopedFilePicker& operator=(const ScopedFilePicker&) = delete;

    const QList<ui::FileRequest>& requests() const { return m_requests; }

private:
    ui::FilePicker m_previous;
    QList<ui::FileRequest> m_requests;
};

} // namespace testsupport
