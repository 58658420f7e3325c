/*
 * Sends HTTP requests through one shared network manager and reports each outcome as a promise, or
 * as a return value for the blocking call. Limits on time and size work by marking the reply with
 * a property and aborting it; the finished handler then reads the mark to tell why it ended. get()
 * and post() collect the body in the reply under an overall deadline, while download() streams it
 * into the caller's device under an idle deadline. Addresses are logged through safeUrlText(), and
 * tracking calls are form posts to a configured server.
 */
#include "VHttpComm.h"

#include "VInstanceOwner.h"

#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "VGlobalConfig.h"
#include "VSecretNames.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEventLoop>
#include <QMetaEnum>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <memory>

namespace {
const QString kHttpTag = QStringLiteral("VHttpComm:");
// An abort of any cause ends with the same Qt error, so these marks carry the real reason. They
// must be set before abort(), which emits finished() at once and so runs the handlers that read
// them.
const char* const kTimedOutProperty = "cvTimedOut";
const char* const kTooLargeProperty = "cvBodyTooLarge";
const char* const kSinkFailedProperty = "cvSinkFailed";
constexpr int kDefaultTimeoutMs = 10000;

// Gives 0 when no HTTP response line arrived, as after a failed connection.
int httpStatus(QNetworkReply* reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// Failure text without the URL (Qt's own texts repeat it, query included).
QString failureText(QNetworkReply* reply)
{
    const int status = httpStatus(reply);
    if (status > 0) {
        const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        return QStringLiteral("HTTP %1 %2").arg(status).arg(reason).trimmed();
    }
    // Without a status the text names Qt's error constant, for example ConnectionRefusedError.
    const char* name = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(reply->error());
    return QStringLiteral("网络错误 (%1)").arg(QString::fromLatin1(name ? name : "unknown"));
}

// Why a finished reply failed; false when it did not.
bool replyFailed(QNetworkReply* reply, KxPromiseError& error)
{
    // The marks are tested before status and error: a reply aborted halfway through its body may
    // already carry status 200, and its Qt error would only say that it was cancelled.
    if (reply->property(kTimedOutProperty).toBool()) {
        error = KxPromiseError(QStringLiteral("请求超时"), KxResultCode::Timeout);
        return true;
    }
    // The property holds the limit itself, for the message, so its presence is the mark.
    if (reply->property(kTooLargeProperty).isValid()) {
        error = KxPromiseError(
            QStringLiteral("响应内容超过大小限制 (%1 字节)").arg(reply->property(kTooLargeProperty).toLongLong()),
            KxResultCode::NetworkError);
        return true;
    }
    if (reply->property(kSinkFailedProperty).toBool()) {
        error = KxPromiseError(QStringLiteral("下载内容无法写入"), KxResultCode::NetworkError);
        return true;
    }
    const int status = httpStatus(reply);
    // A status of 0 without an error passes, which covers replies that have no HTTP status.
    // Otherwise anything outside 200 to 299 fails, and the error carries the status: 404 rejects
    // with code 404, a refused connection with -200.
    if (reply->error() != QNetworkReply::NoError || (status != 0 && (status < 200 || status > 299))) {
        error = KxPromiseError(failureText(reply), status > 0 ? status : KxResultCode::NetworkError);
        return true;
    }
    return false;
}

// Outcome of a finished reply: true with the body, or false with the error.
bool readOutcome(QNetworkReply* reply, QByteArray& body, KxPromiseError& error)
{
    if (replyFailed(reply, error))
        return false;
    // Read only on success, and all at once, since readAll() empties the reply's buffer.
    body = reply->readAll();
    return true;
}

// Aborts the reply as timed out once it has been idle for idleMs.
void armIdleTimeout(QNetworkReply* reply, int idleMs)
{
    // As a child of the reply, the timer goes away with it.
    auto* idle = new QTimer(reply);
    idle->setSingleShot(true);
    QObject::connect(idle, &QTimer::timeout, reply, [reply] {
        if (reply->isFinished())
            return;
        reply->setProperty(kTimedOutProperty, true);
        reply->abort();
    });
    // start() without an argument restarts with the interval set below. With 10000 ms, data
    // arriving after 9 s moves the expiry to 19 s, so a slow but steady transfer is not cut off.
    QObject::connect(reply, &QNetworkReply::readyRead, idle, [idle] { idle->start(); });
    idle->start(idleMs);
}

// Moves what arrived into sink; false (and the reply aborted) past the cap or
// when sink refuses the bytes.
bool drainInto(QNetworkReply* reply, QIODevice* sink, qint64 maxBytes, qint64& written)
{
    const QByteArray chunk = reply->readAll();
    if (chunk.isEmpty())
        return true;
    // Checked before writing, so the sink never gets more than maxBytes: with 80 written and a
    // limit of 100, a chunk of 21 is refused whole, while one of 20 still fits.
    if (written + chunk.size() > maxBytes) {
        reply->setProperty(kTooLargeProperty, maxBytes);
    } else if (!sink || sink->write(chunk) != chunk.size()) {
        // Covers a sink destroyed meanwhile, which arrives here as null, and a short write. Bytes
        // written by a short write are not counted.
        reply->setProperty(kSinkFailedProperty, true);
    } else {
        written += chunk.size();
        return true;
    }
    // On the last call, from the finished handler, there is nothing left to abort; the mark alone
    // makes replyFailed() report the failure.
    if (!reply->isFinished())
        reply->abort();
    return false;
}

// Aborts the reply once its body, declared or received, passes maxBytes.
void capBody(QNetworkReply* reply, qint64 maxBytes)
{
    // The isFinished() test keeps later signals from marking a reply that has already ended,
    // whether normally or through an abort.
    const auto refuse = [reply, maxBytes](qint64 bytes) {
        if (bytes <= maxBytes || reply->isFinished())
            return;
        reply->setProperty(kTooLargeProperty, maxBytes);
        reply->abort();
    };
    // A declared length over the limit ends the request as soon as the headers are in, before the
    // body is transferred. The header may be absent, hence the checks on received bytes too.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, refuse] {
        const QVariant declared = reply->header(QNetworkRequest::ContentLengthHeader);
        if (declared.isValid())
            refuse(declared.toLongLong());
    });
    // Progress signals are throttled; what waits unread is counted as it comes.
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, refuse] { refuse(reply->bytesAvailable()); });
    // total is -1 when the length is unknown, and qMax then leaves the received count to decide.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [refuse](qint64 received, qint64 total) { refuse(qMax(received, total)); });
}

// Redirects are followed, except from https to http.
QNetworkRequest makeRequest(const QUrl& url)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    return request;
}
} // namespace

VHttpComm* VHttpComm::getInstance()
{
    return VInstanceOwner::instance<VHttpComm>();
}

// The manager is a child of this object and parent of its replies, so destroying this object ends
// them as well.
VHttpComm::VHttpComm(QObject* parent)
    : QObject(parent)
    , m_manager(new QNetworkAccessManager(this))
{
}

VHttpComm::~VHttpComm() = default;

QNetworkAccessManager* VHttpComm::getNetworkManager()
{
    return m_manager;
}

// Read anew for each request, so a changed setting applies from the next one. Zero, negative or
// unreadable values give 10000 ms.
int VHttpComm::timeoutMs() const
{
    const int ms = VGlobalConfig::getInstance()->getConfigInt(QStringLiteral("HttpTimeoutMs"), kDefaultTimeoutMs);
    return ms > 0 ? ms : kDefaultTimeoutMs;
}

// Sets an overall deadline that arriving data does not extend, unlike armIdleTimeout(). Zero or
// less selects the default for either limit. The reply is the timer's context, so nothing fires
// once it is deleted.
void VHttpComm::guard(QNetworkReply* reply, qint64 maxBodyBytes, int timeoutMs)
{
    capBody(reply, maxBodyBytes > 0 ? maxBodyBytes : kDefaultMaxBodyBytes);
    QTimer::singleShot(timeoutMs > 0 ? timeoutMs : this->timeoutMs(), reply, [reply] {
        if (reply->isFinished())
            return;
        reply->setProperty(kTimedOutProperty, true);
        reply->abort();
    });
}

// Takes over the reply: the finished handler deletes it, and callers must not use it afterwards.
// The promise settles once, from finished(), whether the request completed, timed out or was
// aborted.
QtPromise::QPromise<QByteArray> VHttpComm::watch(QNetworkReply* reply, qint64 maxBodyBytes, int timeoutMs)
{
    guard(reply, maxBodyBytes, timeoutMs);
    const QString what
        = reply->operation() == QNetworkAccessManager::GetOperation ? QStringLiteral("GET") : QStringLiteral("POST");
    qInfo().noquote() << kHttpTag << what << safeUrlText(reply->url());
    return QtPromise::QPromise<QByteArray>([reply, what](const QtPromise::QPromiseResolve<QByteArray>& resolve,
                                                         const QtPromise::QPromiseReject<QByteArray>& reject) {
        QObject::connect(reply, &QNetworkReply::finished, reply, [reply, what, resolve, reject] {
            QByteArray body;
            KxPromiseError error;
            const bool ok = readOutcome(reply, body, error);
            // Deletion is deferred because the reply is still emitting finished() and its address
            // is used in the log line below.
            reply->deleteLater();
            if (ok) {
                resolve(body);
                return;
            }
            qWarning().noquote() << kHttpTag << what << safeUrlText(reply->url()) << "failed:" << error.message();
            reject(error);
        });
    });
}

QtPromise::QPromise<QByteArray> VHttpComm::get(const QUrl& url)
{
    return get(url, kDefaultMaxBodyBytes);
}

// A timeout of 0 or less means the configured one. When scope is given, its destruction aborts the
// request and the promise is rejected.
QtPromise::QPromise<QByteArray> VHttpComm::get(const QUrl& url, qint64 maxBodyBytes, int timeoutMs, QObject* scope)
{
    QNetworkReply* reply = m_manager->get(makeRequest(url));
    abortWith(scope, reply);
    return watch(reply, maxBodyBytes, timeoutMs);
}

void VHttpComm::abortWith(QObject* scope, QNetworkReply* reply)
{
    if (!scope)
        return;
    // With the reply as context, the connection vanishes when the reply is deleted first, so the
    // lambda never sees a dangling pointer.
    connect(scope, &QObject::destroyed, reply, [reply] {
        if (!reply->isFinished())
            reply->abort();
    });
}

// Resolves with the number of bytes written. The sink stays the caller's and must be open for
// writing; after a rejection it may hold the part that had arrived.
QtPromise::QPromise<qint64> VHttpComm::download(const QUrl& url, QIODevice* sink, qint64 maxBodyBytes,
                                                int idleTimeoutMs, QObject* scope)
{
    const qint64 cap = maxBodyBytes > 0 ? maxBodyBytes : kDefaultMaxBodyBytes;
    QNetworkReply* reply = m_manager->get(makeRequest(url));
    abortWith(scope, reply);
    capBody(reply, cap);
    // An idle deadline rather than guard()'s overall one, so a large file may take longer than the
    // time-out as long as data keeps coming.
    armIdleTimeout(reply, idleTimeoutMs > 0 ? idleTimeoutMs : timeoutMs());
    qInfo().noquote() << kHttpTag << "GET (stream)" << safeUrlText(url);
    // Does not keep the sink alive; it turns null when the sink is destroyed, and drainInto() then
    // fails the transfer at the next chunk.
    const QPointer<QIODevice> target(sink);
    // Shared by the readyRead and finished handlers, which both add to the count and outlive this
    // call.
    auto written = std::make_shared<qint64>(0);
    connect(reply, &QNetworkReply::readyRead, reply,
            [reply, target, cap, written] { drainInto(reply, target, cap, *written); });
    return QtPromise::QPromise<qint64>([reply, target, cap, written](const QtPromise::QPromiseResolve<qint64>& resolve,
                                                                     const QtPromise::QPromiseReject<qint64>& reject) {
        QObject::connect(reply, &QNetworkReply::finished, reply, [reply, target, cap, written, resolve, reject] {
            reply->deleteLater();
            KxPromiseError error;
            bool failed = replyFailed(reply, error);
            // Bytes may still wait unread when the reply finishes, so they are drained before the
            // count is reported. If that fails, drainInto() has left a mark, which the second
            // replyFailed() turns into the error.
            if (!failed && !drainInto(reply, target, cap, *written))
                failed = replyFailed(reply, error);
            if (!failed) {
                resolve(*written);
                return;
            }
            qWarning().noquote() << kHttpTag << "GET (stream)" << safeUrlText(reply->url())
                                 << "failed:" << error.message();
            reject(error);
        });
    });
}

QtPromise::QPromise<QByteArray> VHttpComm::post(const QUrl& url, const QByteArray& body, int headerType,
                                                const QMap<QByteArray, QByteArray>& headers)
{
    QNetworkRequest request = makeRequest(url);
    // The content type is set after these headers, so headerType wins over a Content-Type entry in
    // the map.
    for (auto it = headers.cbegin(); it != headers.cend(); ++it)
        request.setRawHeader(it.key(), it.value());
    // A value other than Form and RawUpload is logged but still posted, as
    // application/octet-stream.
    const bool form = headerType == Form;
    if (!form && headerType != RawUpload)
        qWarning().noquote() << kHttpTag << "unknown header type" << headerType << "- posting raw";
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      form ? QByteArrayLiteral("application/x-www-form-urlencoded")
                           : QByteArrayLiteral("application/octet-stream"));
    return watch(m_manager->post(request, body), kDefaultMaxBodyBytes, 0);
}

// Blocks the caller until the reply ends, and must run on the manager's thread. An empty result is
// ambiguous by itself: errorFlag tells a failure from an empty body.
QByteArray VHttpComm::postAndGetSync(const QString& url, const QByteArray& body, bool& errorFlag)
{
    // Raised first and cleared only at the very end, so every early return reports an error.
    errorFlag = true;
    const QUrl target(url);
    if (!target.isValid() || target.scheme().isEmpty()) {
        qWarning().noquote() << kHttpTag << "postAndGetSync: invalid address";
        return {};
    }
    QNetworkRequest request = makeRequest(target);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    QNetworkReply* reply = m_manager->post(request, body);
    // Also bounds the wait below: on time-out the abort emits finished(), which ends the loop.
    guard(reply, kDefaultMaxBodyBytes, 0);
    qInfo().noquote() << kHttpTag << "POST (sync)" << safeUrlText(target);

    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that had already finished would never quit the loop. User input is held back while
    // it runs, but timers, sockets and queued slots go on, so other code of this thread can run
    // before the call returns.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    QByteArray result;
    KxPromiseError error;
    const bool ok = readOutcome(reply, result, error);
    reply->deleteLater();
    if (!ok) {
        qWarning().noquote() << kHttpTag << "POST (sync)" << safeUrlText(target) << "failed:" << error.message();
        return {};
    }
    errorFlag = false;
    return result;
}

QtPromise::QPromise<QByteArray> VHttpComm::addTrack(const QString& type, const QString& subType,
                                                    const QMap<QString, QString>& params)
{
    QList<QPair<QString, QString>> fields
        = { { QStringLiteral("type"), type }, { QStringLiteral("subType"), subType } };
    // Parameters follow the two fixed fields in key order. One named "type" does not replace the
    // fixed field; the name is then sent twice.
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        fields.append({ it.key(), it.value() });
    return track(fields);
}

QtPromise::QPromise<QByteArray> VHttpComm::addPasBannerTrack(const QString& kind, const QString& id,
                                                             const QString& osText)
{
    return track({ { QStringLiteral("kind"), kind }, { QStringLiteral("id"), id }, { QStringLiteral("os"), osText } });
}

// A missing address gives an already rejected promise, so callers handle it on the same path as a
// network failure.
QtPromise::QPromise<QByteArray> VHttpComm::track(const QList<QPair<QString, QString>>& fields)
{
    const QString address = VGlobalConfig::getInstance()->getConfig(QStringLiteral("TrackServer"));
    if (address.isEmpty()) {
        qWarning().noquote() << kHttpTag << "\"TrackServer\" is not configured";
        return QtPromise::QPromise<QByteArray>::reject(
            KxPromiseError(QStringLiteral("TrackServer未配置"), KxResultCode::NetworkError));
    }
    return post(QUrl(address), formBody(fields), Form);
}

void VHttpComm::abortAll()
{
    // The list is taken before aborting, since each abort runs finished handlers at once. Those
    // only schedule deletion, so the remaining pointers stay valid through the loop. Aborted
    // requests reject their promises as usual.
    const QList<QNetworkReply*> running = m_manager->findChildren<QNetworkReply*>();
    for (QNetworkReply* reply : running) {
        if (!reply->isFinished())
            reply->abort();
    }
}

QString VHttpComm::safeUrlText(const QUrl& url)
{
    if (!url.hasQuery())
        return url.toDisplayString();
    QUrlQuery query(url);
    // Names and values stay percent-encoded, so an escaped & or = inside a value can't split it
    // when the query is put together again.
    QList<QPair<QString, QString>> items = query.queryItems(QUrl::FullyEncoded);
    for (auto& item : items) {
        // Only the value is masked: for a name that isSecretName() accepts, name=abc is logged as
        // name=***, and the other items stay readable.
        if (VSecretNames::isSecretName(item.first))
            item.second = QStringLiteral("***");
    }
    query.setQueryItems(items);
    QUrl masked(url);
    masked.setQuery(query);
    // toDisplayString() also leaves out a password in the address, here and for addresses without
    // a query.
    return masked.toDisplayString();
}

// Escapes names and values, so separators inside them survive: the fields a = "1&2" and b = "x y"
// become a=1%262&b=x%20y. Order and duplicates are kept as given.
QByteArray VHttpComm::formBody(const QList<QPair<QString, QString>>& fields)
{
    QByteArray body;
    for (const auto& field : fields) {
        // Each field adds at least its "=", so the body is empty only before the first one.
        if (!body.isEmpty())
            body.append('&');
        body.append(QUrl::toPercentEncoding(field.first));
        body.append('=');
        body.append(QUrl::toPercentEncoding(field.second));
    }
    return body;
}
