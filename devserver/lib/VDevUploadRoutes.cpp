#include "VDevUploadRoutes.h"

#include "VDevAccounts.h"
#include "VDevHttpRequest.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevServerThread.h"

#include <QDebug>
#include <QUrl>

namespace {
QString queryText(const VDevHttpRequest& request, const char* key)
{
    return request.query.queryItemValue(QLatin1String(key), QUrl::FullyDecoded);
}
} // namespace

bool VDevUploadRoutes::isOwnPath(const QString& userId, const QString& filePath)
{
    if (userId.isEmpty() || filePath.contains(QLatin1String("..")) || filePath.contains(QLatin1Char('\\')))
        return false;
    for (const QString& folder : {QStringLiteral("upload/%1/"), QStringLiteral("app/kx/logPC/%1/")}) {
        const QString prefix = folder.arg(userId);
        if (filePath.startsWith(prefix) && filePath.size() > prefix.size())
            return true;
    }
    return false;
}

VDevHttpReply VDevUploadRoutes::answer(VDevServer& server, const VDevHttpRequest& request)
{
    const QString userId = queryText(request, "userId");
    const QString filePath = queryText(request, "filePath");
    const QByteArray sign = queryText(request, "sign").toLatin1();
    if (!isOwnPath(userId, filePath) || !server.accounts().hasUploadSignature(userId, filePath, sign)) {
        qInfo().noquote() << "devserver: upload refused:" << filePath;
        return plainHttpReply(403, QByteArrayLiteral("refused"));
    }
    return plainHttpReply(200, QByteArrayLiteral("0"));
}

void VDevUploadRoutes::install(VDevServer& server)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { install(server); });
    server.setHttpRoute(QStringLiteral("POST"), QLatin1String(kPath),
                        [&server](const VDevHttpRequest& request) { return answer(server, request); });
    server.setHandler(QStringLiteral("ResourceCmd.createLogoUploadInfo"), [](const VDevRequest& r) {
        const QString target = requestText(r, "target");
        if (target.isEmpty() || target.contains(QLatin1Char('/')) || target.contains(QLatin1String("..")))
            return refusalOf(kBadCoverPath, QStringLiteral("上传参数错误"));
        return replyOf(r, {{QStringLiteral("logoType"), QStringLiteral("jpg")},
                           {QStringLiteral("filePath"),
                            QStringLiteral("upload/%1/cover_%2_%3").arg(r.userId, target).arg(requestInt(r, "type"))}});
    });
    server.setHandler(QStringLiteral("ResourceCmd.reportNewRoomLogoUrl"), [](const VDevRequest& r) {
        if (requestText(r, "userId") != r.userId || !isOwnPath(r.userId, requestText(r, "newUrl")))
            return refusalOf(kBadCoverPath, QStringLiteral("封面地址无效"));
        return replyOf(r, {});
    });
}
