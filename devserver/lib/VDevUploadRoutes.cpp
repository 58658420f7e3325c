#include "VDevUploadRoutes.h"

#include "VDevAccounts.h"
#include "VDevHttpRequest.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"

#include <QDebug>
#include <QHash>
#include <QObject>
#include <QUrl>

namespace {
QString queryText(const VDevHttpRequest& request, const char* key)
{
    return request.query.queryItemValue(QLatin1String(key), QUrl::FullyDecoded);
}

// The paths issued to each session and the bytes stored under them.
class UploadPathState : public QObject
{
public:
    using QObject::QObject;

    struct Issued
    {
        QString sessionId;
        int type = 0;
    };
    QHash<QString, Issued> issued;
    QHash<QString, QByteArray> stored;
    quint64 serial = 0;
};

UploadPathState& uploadPathsOf(VDevServer& server)
{
    return serverState<UploadPathState>(server, QStringLiteral("VDevUploadPaths"));
}

bool isChannelFolderPath(const QString& userId, const QString& filePath)
{
    return filePath.startsWith(QStringLiteral("upload/%1/").arg(userId));
}
} // namespace

QString VDevUploadRoutes::issueChannelPath(VDevServer& server, const QString& sessionId, const QString& userId,
                                           int type)
{
    UploadPathState& state = uploadPathsOf(server);
    const QString path = QStringLiteral("upload/%1/%2_%3").arg(userId).arg(type).arg(++state.serial);
    state.issued.insert(path, UploadPathState::Issued { sessionId, type });
    return path;
}

int VDevUploadRoutes::issuedType(VDevServer& server, const QString& sessionId, const QString& filePath)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return issuedType(server, sessionId, filePath); });
    const UploadPathState& state = uploadPathsOf(server);
    const auto found = state.issued.constFind(filePath);
    return found != state.issued.constEnd() && found->sessionId == sessionId ? found->type : -1;
}

QByteArray VDevUploadRoutes::uploadedBytes(VDevServer& server, const QString& filePath)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return uploadedBytes(server, filePath); });
    return uploadPathsOf(server).stored.value(filePath);
}

bool VDevUploadRoutes::isOwnPath(const QString& userId, const QString& filePath)
{
    if (userId.isEmpty() || filePath.contains(QLatin1String("..")) || filePath.contains(QLatin1Char('\\')))
        return false;
    for (const QString& folder : { QStringLiteral("upload/%1/"), QStringLiteral("app/kx/logPC/%1/") }) {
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
    if (request.body.size() > kMaxUploadBytes) {
        qInfo().noquote() << "devserver: upload too large:" << filePath << request.body.size();
        return plainHttpReply(413, QByteArrayLiteral("too large"));
    }
    const QString signer
        = isOwnPath(userId, filePath) ? server.accounts().uploadSigner(userId, filePath, sign) : QString();
    const bool issued = !isChannelFolderPath(userId, filePath) || issuedType(server, signer, filePath) >= 0;
    if (signer.isEmpty() || !issued) {
        qInfo().noquote() << "devserver: upload refused:" << filePath;
        return plainHttpReply(403, QByteArrayLiteral("refused"));
    }
    uploadPathsOf(server).stored.insert(filePath, request.body);
    return plainHttpReply(200, QByteArrayLiteral("0"));
}

VDevModuleRows VDevUploadRoutes::rows(VDevServer& server)
{
    VDevModuleRows rows;
    rows.http(QStringLiteral("POST"), QLatin1String(kPath),
              [&server](const VDevHttpRequest& request) { return answer(server, request); });
    rows.command(QStringLiteral("ResourceCmd.createLogoUploadInfo"), [&server](const VDevRequest& r) {
        const QString target = requestText(r, "target");
        if (target.isEmpty() || target.contains(QLatin1Char('/')) || target.contains(QLatin1String("..")))
            return refusalOf(kBadCoverPath, QStringLiteral("上传参数错误"));
        const int type = requestInt(r, "type");
        const QString path = QStringLiteral("upload/%1/cover_%2_%3").arg(r.userId, target).arg(type);
        uploadPathsOf(server).issued.insert(path, UploadPathState::Issued { r.session, type });
        return replyOf(r,
                       { { QStringLiteral("logoType"), QStringLiteral("jpg") }, { QStringLiteral("filePath"), path } });
    });
    rows.command(QStringLiteral("ResourceCmd.reportNewRoomLogoUrl"), [](const VDevRequest& r) {
        if (requestText(r, "userId") != r.userId || !isOwnPath(r.userId, requestText(r, "newUrl")))
            return refusalOf(kBadCoverPath, QStringLiteral("封面地址无效"));
        return replyOf(r, {});
    });
    return rows;
}
