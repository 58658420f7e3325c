/*
 * Answers the SDK-initialisation request with an update record and the push address, once the
 * signature and then the form fields have passed. The server's mode is read first and decides
 * whether that checked path runs, with the configured, an empty or a sample update, or whether a
 * fixed reply goes out without looking at the request. The mode is kept per server, and its setter
 * and getter move to the server thread before touching it.
 */
#include "VDevSdkInit.h"

#include "VDevHttpReply.h"
#include "VDevHttpRequest.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QList>
#include <QPair>
#include <QUrl>

namespace {
const QString kSignMark = QStringLiteral("&sign=");

QString md5Hex(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

VDevHttpReply jsonReply(const QJsonObject& object)
{
    VDevHttpReply reply;
    reply.contentType = QByteArrayLiteral("application/json; charset=utf-8");
    reply.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return reply;
}

VDevHttpReply refusal(const QString& message)
{
    return jsonReply({ { QStringLiteral("code"), 0 }, { QStringLiteral("msg"), message } });
}

// The mode the answers take.
VDevSdkInit::Mode& sdkInitModeOf(VDevServer& server)
{
    // Configured is the value until a mode is set.
    return serverValue<VDevSdkInit::Mode>(server, QStringLiteral("VDevSdkInitMode"), VDevSdkInit::Configured);
}

// A fixed sample update; kind becomes "updateType", 1 for the forced and 2 for the optional mode.
QJsonObject updateOf(int kind)
{
    return { { QStringLiteral("updateType"), kind },
             { QStringLiteral("updateArg"), QStringLiteral("--channel stable --from 1.0.0") },
             { QStringLiteral("version"), QStringLiteral("V2.1.0") },
             { QStringLiteral("description"), QStringLiteral("1. 更流畅的直播间\n2. 修复已知问题") } };
}
} // namespace

void VDevSdkInit::setMode(VDevServer& server, Mode mode)
{
    // Off the server thread the call repeats itself there, so the mode is written on the one
    // thread that also reads it.
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setMode(server, mode); });
    sdkInitModeOf(server) = mode;
}

VDevSdkInit::Mode VDevSdkInit::mode(VDevServer& server)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return mode(server); });
    return sdkInitModeOf(server);
}

VDevHttpReply VDevSdkInit::answerInMode(VDevServer& server, const VDevHttpRequest& request, const QString& appKey,
                                        const QString& pushAddress, const QJsonObject& configured)
{
    VDevHttpReply reply;
    switch (mode(server)) {
    case Configured:
        return answer(request, appKey, pushAddress, configured);
    case NoUpdate:
        // The empty object makes answer() send updateType 0 and empty texts; signature and fields
        // are still checked.
        return answer(request, appKey, pushAddress, QJsonObject());
    case ForcedUpdate:
        return answer(request, appKey, pushAddress, updateOf(1));
    case OptionalUpdate:
        return answer(request, appKey, pushAddress, updateOf(2));
    // From here on the signature and the fields are not checked, so even a badly signed request
    // gets these replies.
    case Refused:
        return jsonReply({ { QStringLiteral("code"), kRefusedCode },
                           { QStringLiteral("msg"), QStringLiteral("服务维护中，请稍后再试") } });
    case EmptyReply:
        return reply;
    case ErrorStatus:
        reply.status = 500;
        return reply;
    case Unparseable:
        reply.body = QByteArrayLiteral("<html>maintenance</html>");
        return reply;
    }
    // Every mode returns above; this is left for a value outside the enum.
    return reply;
}

bool VDevSdkInit::verifySignature(const QString& rawQuery, const QString& appKey)
{
    // The last mark counts, so "sign" has to be the final parameter: whatever follows it is read
    // as part of the signature. For "a=1&b=2&sign=S" and the key "k", the hashed text is
    // "a=1&b=2k". It must be the raw query, as decoding would change the hashed bytes.
    const int mark = rawQuery.lastIndexOf(kSignMark);
    // A query holding nothing but "sign=..." has no "&" before it and fails here; an empty key
    // refuses every request.
    if (mark < 0 || appKey.isEmpty())
        return false;
    const QString signedPart = rawQuery.left(mark);
    const QString sign = rawQuery.mid(mark + kSignMark.size());
    // toHex() gives lower case and the comparison is exact, so an upper-case signature does not
    // match.
    return !sign.isEmpty() && sign == md5Hex(signedPart + appKey);
}

// Gives the name of the first field that fails, in the order of the lists, or an empty string when
// all pass.
QString VDevSdkInit::missingField(const VDevHttpRequest& request)
{
    const QList<QPair<QString, QString>> fixed = {
        { QStringLiteral("appId"), QStringLiteral("GL427") },
        { QStringLiteral("deviceType"), QStringLiteral("4") },
        { QStringLiteral("product"), QStringLiteral("pc_user") },
    };
    for (const auto& field : fixed) {
        if (request.query.queryItemValue(field.first, QUrl::FullyDecoded) != field.second)
            return field.first;
    }
    for (const QString& name :
         { QStringLiteral("bigVersion"), QStringLiteral("version"), QStringLiteral("deviceId") }) {
        // Only presence counts for these three: "version=" without a value passes.
        if (!request.query.hasQueryItem(name))
            return name;
    }
    return {};
}

VDevHttpReply VDevSdkInit::answer(const VDevHttpRequest& request, const QString& appKey, const QString& pushAddress,
                                  const QJsonObject& update)
{
    // Comes before the field check, so a field name is reported only to a request with a valid
    // signature.
    if (!verifySignature(request.rawQuery, appKey))
        return refusal(QStringLiteral("签名错误"));
    const QString missing = missingField(request);
    if (!missing.isEmpty())
        return refusal(QStringLiteral("参数错误: %1").arg(missing));

    QJsonObject data;
    // All four update keys go out whatever the record holds: a missing or non-numeric type becomes
    // 0, a missing text "".
    data.insert(QStringLiteral("updateType"), update.value(QStringLiteral("updateType")).toInt(0));
    data.insert(QStringLiteral("updateArg"), update.value(QStringLiteral("updateArg")).toString());
    data.insert(QStringLiteral("version"), update.value(QStringLiteral("version")).toString());
    data.insert(QStringLiteral("description"), update.value(QStringLiteral("description")).toString());
    data.insert(QStringLiteral("config"), QJsonObject { { QStringLiteral("WSUrlServer"), pushAddress } });
    return jsonReply(
        { { QStringLiteral("code"), 1 }, { QStringLiteral("msg"), QString() }, { QStringLiteral("data"), data } });
}
