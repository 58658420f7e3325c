#pragma once

#include "VDevHttpReply.h"

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QVariant>

class QWebSocket;
class VDevServer;
struct VDevModuleRows;
struct VDevHttpRequest;

// "POST /admin/push": sends any push built from JSON fields to one user's
// push connections ("userId"), a room's members ("roomId") or every push
// connection. The request carries the server's admin token in
// "X-Admin-Token" (403 otherwise); 400 names what does not build.
class VDevAdminPush
{
public:
    static constexpr const char* kPath = "/admin/push";
    static constexpr const char* kTokenHeader = "X-Admin-Token";

    static VDevModuleRows rows(VDevServer& server);
    static VDevHttpReply answer(VDevServer& server, const VDevHttpRequest& request);
    // JSON as push field values: whole numbers become integers, objects maps.
    static QVariant fieldValue(const QJsonValue& value);
    // Compares in time independent of where the texts differ.
    static bool sameToken(const QByteArray& given, const QByteArray& expected);

private:
    static QList<QWebSocket*> targets(VDevServer& server, const QString& userId, const QString& roomId);
};
