#pragma once

#include <QByteArray>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPair>

// The answer of an HTTP route. An empty content type is sent as
// "application/octet-stream"; delayMs holds the answer back (for client
// time-out tests).
struct VDevHttpReply
{
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    int delayMs = 0;
    // >= 0: the Content-Length sent instead of the body's size (a longer
    // one makes the connection close in mid-body, for cut-off tests).
    qint64 declaredLength = -1;
    // Further header lines (name, value), sent as given.
    QList<QPair<QByteArray, QByteArray>> headers;
};

// A plain-text answer.
inline VDevHttpReply plainHttpReply(int status, const QByteArray& text)
{
    VDevHttpReply reply;
    reply.status = status;
    reply.contentType = QByteArrayLiteral("text/plain; charset=utf-8");
    reply.body = text;
    return reply;
}

// A compact JSON answer.
inline VDevHttpReply jsonHttpReply(int status, const QJsonObject& body)
{
    VDevHttpReply reply;
    reply.status = status;
    reply.contentType = QByteArrayLiteral("application/json; charset=utf-8");
    reply.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    return reply;
}

// A file of the server's resources with its content type; 404 when missing.
inline VDevHttpReply resourceHttpReply(const QString& file, const QByteArray& contentType)
{
    QFile resource(file);
    VDevHttpReply reply;
    reply.body = resource.open(QIODevice::ReadOnly) ? resource.readAll() : QByteArray();
    reply.status = reply.body.isEmpty() ? 404 : 200;
    reply.contentType = contentType;
    return reply;
}

// An HTML page of the server's resources ("file" names it); 404 when missing.
inline VDevHttpReply htmlResourceReply(const QString& file)
{
    return resourceHttpReply(file, QByteArrayLiteral("text/html; charset=utf-8"));
}
