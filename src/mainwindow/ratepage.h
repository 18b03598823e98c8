#pragma once

#include <QString>
#include <QUrl>

namespace mainwindow {

// The exchange-rate page as fetched: its text, or why there is none.
struct RatePage {
    bool ok = false;
    QString text;
    QString error; // in the user's words
};

// An HTTP GET that waits at most timeoutMs; a transfer that fails, an answer other than
// 2xx and a timeout all come back as errors. The text is decoded by the charset the server
// names, else as UTF-8.
RatePage fetchRatePage(const QUrl& url, int timeoutMs);

} // namespace mainwindow
