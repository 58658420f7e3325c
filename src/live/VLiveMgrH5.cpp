// H5 page addresses, pretty-number icons, grey pictures and room-role queries.
#include "VLiveMgr.h"

#include "VGlobalConfig.h"
#include "VPublicConfigMgr.h"
#include "vRoomInfoManager.h"
#include "vRoomUserInfo.h"
#include "VWebOrigin.h"

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QUrl>
#include <QUrlQuery>

namespace {
QString h5Config(const char* key)
{
    return VGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}

// The session secrets go only to our own H5 servers.
bool isOwnH5Host(const QUrl& url)
{
    for (const char* key : { "H5WebServer", "H5Server" }) {
        const QString server = h5Config(key);
        if (!server.isEmpty() && isSameWebOrigin(url, QUrl(server)))
            return true;
    }
    return false;
}

const QHash<QString, QString>& cuteIdIcons()
{
    static const QHash<QString, QString> icons = {
        { QStringLiteral("超"), QStringLiteral("chaolianghao") },
        { QStringLiteral("靓"), QStringLiteral("lianghao") },
        { QStringLiteral("炸"), QStringLiteral("zhadanhao") },
        { QStringLiteral("尊"), QStringLiteral("zunlianghao") },
        { QStringLiteral("年"), QStringLiteral("nianlianghao") },
        { QStringLiteral("度"), QStringLiteral("dulianghao") },
    };
    return icons;
}

constexpr int kNotClickAvatarDefine = 533;
} // namespace

void VLiveMgr::buildH5Url(QUrl& url)
{
    VLiveMgr* live = getInstance();
    QString h5Server = h5Config("H5Server");
    if (h5Server.endsWith(QLatin1Char('/')))
        h5Server.chop(1);
    const bool own = isOwnH5Host(url);
    const int notClick = VPublicConfigMgr::getInstance()->getInfoByDefine(kNotClickAvatarDefine).intValue();
    const QList<QPair<QString, QString>> items = {
        { QStringLiteral("userId"), h5Config("userId") },
        { QStringLiteral("isInApp"), QStringLiteral("true") },
        { QStringLiteral("roomId"), h5Config("roomId") },
        { QStringLiteral("sessionId"), h5Config("sessionId") },
        { QStringLiteral("anchorId"), live->getCurrentRoomId() },
        { QStringLiteral("isPc"), QStringLiteral("true") },
        { QStringLiteral("channel"), QStringLiteral("1") },
        { QStringLiteral("platformId"), QStringLiteral("pc_use") },
        { QStringLiteral("h5Server"), h5Server },
        { QStringLiteral("LOGO_SERVER_ROOT"), h5Config("ImageResServer") },
        { QStringLiteral("tickToken"), live->tickToken },
        { QStringLiteral("notClickAvatar"), notClick == 1 ? QStringLiteral("true") : QStringLiteral("false") },
    };
    QUrlQuery query(url);
    for (const auto& item : items) {
        query.removeAllQueryItems(item.first);
        const bool secret = item.first == QLatin1String("sessionId") || item.first == QLatin1String("tickToken");
        if (!secret || own)
            query.addQueryItem(item.first, item.second);
    }
    url.setQuery(query);
}

QString VLiveMgr::getCuteIdIconUrl(const QString& kind) const
{
    const QString icon = kind.isEmpty() ? QString() : cuteIdIcons().value(kind);
    if (icon.isEmpty())
        return QString();
    return h5Config("ImageResServer") + QStringLiteral("app/images/cuteType/%1.png").arg(icon);
}

bool VLiveMgr::isChannelManager()
{
    if (getInstance()->roomType != 2)
        return false;
    const QSharedPointer<vRoomUserInfo> member
        = vRoomInfoManager::getInstance()->getRoomUserInfo(h5Config("roomId"), h5Config("userId"));
    if (!member)
        return false;
    switch (member->jobId) {
    case -1:
    case 1:
    case 2:
    case 3:
    case 304:
        return true;
    default:
        return false;
    }
}

bool VLiveMgr::isAnchorAbsent() const
{
    return anchorAbsent;
}
