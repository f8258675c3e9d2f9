// The network library: one download with Qt Network.
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

// Fetches one URL and blocks until it ends: a local event loop runs until the reply finishes, a
// single-shot timer aborts it after timeout_ms, and the progress handler aborts it once more than
// max_bytes have arrived; true only with no error and a body of at most max_bytes.
extern "C" Q_DECL_EXPORT bool tabulor_http_get(const QString& url, int timeout_ms, qint64 max_bytes,
                                               QByteArray& body) {
    QNetworkAccessManager nam;
    QNetworkRequest req{QUrl(url)};
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = nam.get(req);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool too_big = false;
    QObject::connect(&timer, &QTimer::timeout, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [&](qint64 received, qint64) {
        if (received > max_bytes) {
            too_big = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(timeout_ms);
    // The loop is skipped for a reply already finished; clicks and keys stay queued while it runs.
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    bool ok = false;
    if (!too_big && reply->error() == QNetworkReply::NoError) {
        body = reply->readAll();
        // A body over max_bytes still fails here, even when no progress report caught it.
        ok = body.size() <= max_bytes;
    }
    reply->deleteLater();
    return ok;
}
