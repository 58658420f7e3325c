#pragma once

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <QtPromise>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class QUrl;

// HTTP through one shared QNetworkAccessManager. Asynchronous calls resolve
// with the body of a 2xx reply and reject with KxPromiseError(text, HTTP
// status, -200 for a network failure, -1301 after "HttpTimeoutMs").
// Use from the GUI thread.
class VHttpComm : public QObject
{
    Q_OBJECT

public:
    enum HeaderType
    {
        RawUpload = 0, // application/octet-stream
        Form = 1,      // application/x-www-form-urlencoded
    };

    static VHttpComm* getInstance();
    ~VHttpComm() override;

    QNetworkAccessManager* getNetworkManager();

    QtPromise::QPromise<QByteArray> get(const QUrl& url);
    QtPromise::QPromise<QByteArray> post(const QUrl& url, const QByteArray& body, int headerType);
    // Blocks in a local event loop until the reply or the time-out; the flag
    // is true on failure or time-out (the result is then empty).
    QByteArray postAndGetSync(const QString& url, const QByteArray& body, bool& errorFlag);

    // Form posts to "TrackServer": type/subType plus params; kind/id/os.
    QtPromise::QPromise<QByteArray> addTrack(const QString& type, const QString& subType,
                                             const QMap<QString, QString>& params);
    QtPromise::QPromise<QByteArray> addPasBannerTrack(const QString& kind, const QString& id,
                                                      const QString& osText);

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
    QtPromise::QPromise<QByteArray> watch(QNetworkReply* reply);
    void armTimeout(QNetworkReply* reply);
    int timeoutMs() const;

    QNetworkAccessManager* m_manager = nullptr;
};
