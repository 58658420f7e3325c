#include "VDevAdminPush.h"

#include "VCommFrame.h"
#include "VDevAccounts.h"
#include "VDevConnectMicBoxCommands.h"
#include "VDevFightState.h"
#include "VDevHeadlineComponent.h"
#include "VDevHttpRequest.h"
#include "VDevMultiAnchorState.h"
#include "VDevPkCloakCommands.h"
#include "VDevPushBuilder.h"
#include "VDevRainBoxCommands.h"
#include "VDevSafeModeCommands.h"
#include "VDevServer.h"
#include "VDevServerThread.h"
#include "VProtoBufMessage.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariantList>
#include <QVariantMap>
#include <QWebSocket>

#include <cmath>

namespace {
const QString kAdminPushTag = QStringLiteral("devserver: admin push:");

VDevHttpReply adminJsonReply(int status, const QJsonObject& body)
{
    VDevHttpReply reply;
    reply.status = status;
    reply.contentType = QByteArrayLiteral("application/json; charset=utf-8");
    reply.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    return reply;
}

VDevHttpReply adminRefusal(int status, const QString& reason)
{
    qInfo().noquote() << kAdminPushTag << "refused:" << reason;
    return adminJsonReply(status, QJsonObject { { QStringLiteral("error"), reason } });
}

bool isWholeNumber(double number)
{
    return std::floor(number) == number && std::fabs(number) < 9.0e15;
}
} // namespace

VDevModuleRows VDevAdminPush::rows(VDevServer& server)
{
    VDevModuleRows rows;
    rows.http(QStringLiteral("POST"), QLatin1String(kPath),
              [&server](const VDevHttpRequest& request) { return answer(server, request); });
    return rows;
}

bool VDevAdminPush::sameToken(const QByteArray& given, const QByteArray& expected)
{
    if (expected.isEmpty() || given.size() != expected.size())
        return false;
    unsigned char difference = 0;
    for (int i = 0; i < given.size(); ++i)
        difference |= static_cast<unsigned char>(given.at(i) ^ expected.at(i));
    return difference == 0;
}

QVariant VDevAdminPush::fieldValue(const QJsonValue& value)
{
    if (value.isDouble() && isWholeNumber(value.toDouble()))
        return static_cast<qlonglong>(value.toDouble());
    if (value.isObject()) {
        QVariantMap map;
        const QJsonObject object = value.toObject();
        for (auto it = object.constBegin(); it != object.constEnd(); ++it)
            map.insert(it.key(), fieldValue(it.value()));
        return map;
    }
    if (value.isArray()) {
        QVariantList list;
        const QJsonArray array = value.toArray();
        for (const QJsonValue& element : array)
            list.append(fieldValue(element));
        return list;
    }
    return value.toVariant();
}

QList<QWebSocket*> VDevAdminPush::targets(VDevServer& server, const QString& userId, const QString& roomId)
{
    QList<QWebSocket*> found;
    for (auto it = server.m_pushLinks.cbegin(); it != server.m_pushLinks.cend(); ++it) {
        const QString user = server.m_accounts->userOfSession(it.value());
        const bool wanted = !userId.isEmpty() ? user == userId
            : !roomId.isEmpty()               ? !user.isEmpty() && server.m_accounts->roomOfUser(user) == roomId
                                              : true;
        if (wanted)
            found.append(it.key());
    }
    return found;
}

VDevHttpReply VDevAdminPush::answer(VDevServer& server, const VDevHttpRequest& request)
{
    if (!sameToken(request.header(kTokenHeader), server.adminToken().toUtf8()))
        return adminRefusal(403, QStringLiteral("admin token missing or wrong"));

    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(request.body, &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject())
        return adminRefusal(400, QStringLiteral("body is no JSON object"));
    const QJsonObject body = doc.object();
    const QString name = body.value(QStringLiteral("name")).toString();
    if (name.isEmpty())
        return adminRefusal(400, QStringLiteral("\"name\" missing"));
    const QJsonValue fields = body.value(QStringLiteral("fields"));
    if (!fields.isUndefined() && !fields.isObject())
        return adminRefusal(400, QStringLiteral("\"fields\" is no object"));
    const QString userId = body.value(QStringLiteral("userId")).toVariant().toString();
    const QString roomId = body.value(QStringLiteral("roomId")).toVariant().toString();
    if (!userId.isEmpty() && !roomId.isEmpty())
        return adminRefusal(400, QStringLiteral("give \"userId\" or \"roomId\", not both"));

    QString error;
    const QVariantMap values = fieldValue(fields).toMap();
    const VProtoMsgPtr message = VDevPushBuilder::build(name, values, &error);
    if (!message)
        return adminRefusal(400, error);
    VDevFightState::notePush(server, roomId, name, values);
    VDevConnectMicBoxCommands::notePush(server, roomId, name, values);
    VDevMultiAnchorState::notePush(server, roomId, name, values);
    VDevPkCloakCommands::notePush(server, roomId, name, values);
    VDevHeadlineComponent::notePush(server, roomId, name, values);
    VDevRainBoxCommands::notePush(server, roomId, name, values);
    VDevSafeModeCommands::notePush(server, userId, name);

    VCommFrame frame;
    frame.kind = VCommFrame::Push;
    frame.name = name;
    frame.body = message->serialize();
    const QList<QWebSocket*> sockets = targets(server, userId, roomId);
    VDevServer::sendFrame(sockets, frame);
    qInfo().noquote() << kAdminPushTag << name << "to" << sockets.size() << "connection(s)";
    return adminJsonReply(200, QJsonObject { { QStringLiteral("sent"), sockets.size() } });
}
