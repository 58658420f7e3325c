/*
 * Turns an admin's HTTP request into a chat message sent through the IM server. The answer checks
 * the token, then the JSON, then the fields, and passes the message to sendToUser or sendToGroup;
 * those return key 0 when nothing was stored, which becomes a 400. Each outcome leaves through
 * imAdminReply, which also logs the refusals.
 */
#include "VDevImAdmin.h"

#include "VDevAdminPush.h"
#include "VDevHttpRequest.h"
#include "VDevImServer.h"
#include "VDevServer.h"
#include "VDevServerThread.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
VDevHttpReply imAdminReply(int status, const QJsonObject& body)
{
    VDevHttpReply reply;
    reply.status = status;
    reply.contentType = QByteArrayLiteral("application/json; charset=utf-8");
    reply.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    if (status != 200)
        qInfo().noquote() << "devserver: admin IM: refused:" << body.value(QStringLiteral("error")).toString();
    return reply;
}

// The line as a client writes it: the sender's id in the JSON.
QJsonArray publicLineElems(const QString& from, const QString& text)
{
    QJsonObject line;
    line.insert(QStringLiteral("text"), text);
    line.insert(QStringLiteral("userId"), from);
    QJsonObject elem;
    elem.insert(QStringLiteral("elem_type"), 3);
    elem.insert(QStringLiteral("custom_elem_data"),
                QString::fromUtf8(QJsonDocument(line).toJson(QJsonDocument::Compact)));
    elem.insert(QStringLiteral("custom_elem_desc"), text);
    elem.insert(QStringLiteral("custom_elem_ext"), QStringLiteral("type:text"));
    return QJsonArray { elem };
}
} // namespace

VDevModuleRows VDevImAdmin::rows(VDevServer& server)
{
    VDevModuleRows rows;
    rows.http(QStringLiteral("POST"), QLatin1String(kPath),
              [&server](const VDevHttpRequest& request) { return answer(server, request); });
    return rows;
}

VDevHttpReply VDevImAdmin::answer(VDevServer& server, const VDevHttpRequest& request)
{
    const QString error = QStringLiteral("error");
    // The token is compared before the body is parsed, so a caller without it learns nothing about
    // the body's faults.
    if (!VDevAdminPush::sameToken(request.header(VDevAdminPush::kTokenHeader), server.adminToken().toUtf8()))
        return imAdminReply(403, { { error, QStringLiteral("admin token missing or wrong") } });
    const QJsonDocument doc = QJsonDocument::fromJson(request.body);
    if (!doc.isObject())
        return imAdminReply(400, { { error, QStringLiteral("body is no JSON object") } });
    const QJsonObject body = doc.object();
    // Going through a variant lets ids be written as text or as numbers: 10004 and "10004" name
    // the same account.
    const QString from = body.value(QStringLiteral("from")).toVariant().toString();
    const QString to = body.value(QStringLiteral("to")).toVariant().toString();
    const QString text = body.value(QStringLiteral("text")).toString();
    // The default also stands in for a value that is no number, so "1" in quotes counts as 2, a
    // group line.
    const int convType = body.value(QStringLiteral("convType")).toInt(2);
    if (text.isEmpty() || (convType != 1 && convType != 2))
        return imAdminReply(400, { { error, QStringLiteral("\"text\" missing or \"convType\" not 1 or 2") } });
    const quint64 key = convType == 1 ? server.im().sendToUser(from, to, VDevImServer::textElems(text))
                                      : server.im().sendToGroup(from, to, publicLineElems(from, text));
    if (key == 0)
        return imAdminReply(400, { { error, QStringLiteral("no such sender, user or group") } });
    qInfo().noquote() << "devserver: admin IM: a message of" << from << "to" << to;
    // The key travels as text because a JSON number read as a double is exact only up to 2^53.
    return imAdminReply(200, { { QStringLiteral("key"), QString::number(key) } });
}
