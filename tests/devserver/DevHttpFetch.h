/*
 * One helper blocks until a reply finishes and copies it into a plain struct, which both request
 * functions return before their call-local network manager goes.
 */
#pragma once

// Blocking GET and POST of the devserver tests: status, content type and body.

#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPair>
#include <QSignalSpy>
#include <QUrl>

namespace CvDevTest {

struct Fetched
{
    // Stays 0 when no HTTP status arrived, as after a refused connection.
    int status = 0;
    QByteArray type;
    QByteArray body;
};

inline Fetched fetchedOf(QNetworkReply* reply)
{
    QSignalSpy finished(reply, &QNetworkReply::finished);
    // A finished reply does not emit the signal again, so waiting would cost the full ten seconds;
    // after a timeout the result holds what has arrived.
    if (!reply->isFinished())
        finished.wait(10000);
    Fetched result { reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                     reply->header(QNetworkRequest::ContentTypeHeader).toByteArray(), reply->readAll() };
    reply->deleteLater();
    return result;
}

inline Fetched fetch(const QString& url)
{
    QNetworkAccessManager manager;
    return fetchedOf(manager.get(QNetworkRequest(QUrl(url))));
}

using HeaderPairs = QList<QPair<QByteArray, QByteArray>>;

inline Fetched post(const QString& url, const QByteArray& body,
                    const QByteArray& type = QByteArrayLiteral("application/x-www-form-urlencoded"),
                    const HeaderPairs& headers = {})
{
    QNetworkAccessManager manager;
    QNetworkRequest request { QUrl(url) };
    request.setHeader(QNetworkRequest::ContentTypeHeader, type);
    // Set after the type, so a Content-Type pair here replaces it.
    for (const auto& header : headers)
        request.setRawHeader(header.first, header.second);
    return fetchedOf(manager.post(request, body));
}

} // namespace CvDevTest
