/*
 * Fetches one page synchronously: the request is started, a local event loop waits until it
 * finishes or is aborted, and the outcome is sorted into text or an error message.
 */
#include "mainwindow/ratepage.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTimer>

namespace mainwindow {

namespace {

QString decode(const QByteArray& body, const QString& contentType)
{
    // Finds utf-8 in "text/html; charset=utf-8", with or without an opening quote.
    static const QRegularExpression charset(QStringLiteral("charset\\s*=\\s*\"?([A-Za-z0-9_.:-]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = charset.match(contentType);
    QStringDecoder decoder(match.hasMatch() ? match.captured(1).toLatin1().constData() : "UTF-8");
    // A charset name Qt has no decoder for falls back to UTF-8.
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    return decoder.decode(body);
}

} // namespace

RatePage fetchRatePage(const QUrl& url, int timeoutMs)
{
    RatePage page;
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The transfer timeout above restarts as data flows; this timer limits the whole wait.
    // Aborting emits finished, which ends the loop.
    QTimer::singleShot(timeoutMs, &loop, [reply] { reply->abort(); });
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Tested before the status, because an aborted transfer may already have received a 200.
    // Status 0 in the next branch means no HTTP answer came at all.
    if (reply->error() == QNetworkReply::OperationCanceledError || reply->error() == QNetworkReply::TimeoutError)
        page.error = QStringLiteral("сторінка не відповіла вчасно");
    else if (reply->error() != QNetworkReply::NoError && status == 0)
        page.error = reply->errorString();
    else if (status < 200 || status >= 300)
        page.error = QStringLiteral("сервер відповів кодом %1").arg(status);
    else {
        page.ok = true;
        page.text = decode(reply->readAll(), reply->header(QNetworkRequest::ContentTypeHeader).toString());
    }
    reply->deleteLater();
    return page;
}

} // namespace mainwindow
