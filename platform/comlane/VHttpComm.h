#pragma once

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <QtPromise>

class QIODevice;
class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class QUrl;

// HTTP through one shared QNetworkAccessManager. Asynchronous calls resolve
// with the body of a 2xx reply and reject with KxPromiseError(text, HTTP
// status, -200 for a network failure or a body over its cap, -1301 after
// "HttpTimeoutMs"). A body over its cap (declared by Content-Length or
// counted as it arrives) aborts the reply at once. Every download goes
// through here. Use from the GUI thread.
class VHttpComm : public QObject
{
    Q_OBJECT

public:
    enum HeaderType
    {
        RawUpload = 0, // application/octet-stream
        Form = 1, // application/x-www-form-urlencoded
    };

    // The body cap of calls that name none.
    static constexpr qint64 kDefaultMaxBodyBytes = 32LL * 1024 * 1024;

    static VHttpComm* getInstance();
    ~VHttpComm() override;

    QNetworkAccessManager* getNetworkManager();

    QtPromise::QPromise<QByteArray> get(const QUrl& url);
    // The body capped at maxBodyBytes; timeoutMs 0 is "HttpTimeoutMs". With
    // scope set, the request is aborted (and rejects) once scope is destroyed.
    QtPromise::QPromise<QByteArray> get(const QUrl& url, qint64 maxBodyBytes, int timeoutMs = 0,
                                        QObject* scope = nullptr);
    // Streams the body into sink as it arrives (for large files); resolves
    // with the bytes written. The body is capped at maxBodyBytes; the request
    // is aborted after idleTimeoutMs (0: "HttpTimeoutMs") without data, when
    // sink refuses a write, or once scope is destroyed.
    QtPromise::QPromise<qint64> download(const QUrl& url, QIODevice* sink, qint64 maxBodyBytes, int idleTimeoutMs = 0,
                                         QObject* scope = nullptr);
    // headers: further raw headers of the request.
    QtPromise::QPromise<QByteArray> post(const QUrl& url, const QByteArray& body, int headerType,
                                         const QMap<QByteArray, QByteArray>& headers = {});
    // Blocks in a local event loop until the reply or the time-out; the flag
    // is true on failure or time-out (the result is then empty).
    QByteArray postAndGetSync(const QString& url, const QByteArray& body, bool& errorFlag);

    // Form posts to "TrackServer": type/subType plus params; kind/id/os.
    QtPromise::QPromise<QByteArray> addTrack(const QString& type, const QString& subType,
                                             const QMap<QString, QString>& params);
    QtPromise::QPromise<QByteArray> addPasBannerTrack(const QString& kind, const QString& id, const QString& osText);

    // Aborts every request still running (each rejects).
    void abortAll();

    // The URL with the values of secret query items replaced by "***".
    static QString safeUrlText(const QUrl& url);
    // "a=1&b=2" with names and values percent-encoded, order kept.
    static QByteArray formBody(const QList<QPair<QString, QString>>& fields);

private:
    friend class VInstanceOwner;
    explicit VHttpComm(QObject* parent = nullptr);

    QtPromise::QPromise<QByteArray> track(const QList<QPair<QString, QString>>& fields);
    QtPromise::QPromise<QByteArray> watch(QNetworkReply* reply, qint64 maxBodyBytes, int timeoutMs);
    // Arms the time-out (0: "HttpTimeoutMs") and the body cap.
    void guard(QNetworkReply* reply, qint64 maxBodyBytes, int timeoutMs);
    int timeoutMs() const;
    void abortWith(QObject* scope, QNetworkReply* reply);

    QNetworkAccessManager* m_manager = nullptr;
};
