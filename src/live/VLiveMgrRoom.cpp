#include "VLiveMgr.h"

#include "kxTRTCController.h"
#include "VGlobalConfig.h"
#include "VLiveConfigIds.h"
#include "VRoomWindowApi.h"

#include <QDebug>
#include <QWidget>

namespace {
int serverTypeBits(int server1000, int server1002, int other)
{
    const int type = VGlobalConfig::getInstance()->getConfig(QStringLiteral("ServerType")).toInt();
    return type == 1000 ? server1000 : type == 1002 ? server1002 : other;
}
} // namespace

QStringList VLiveMgr::getCurrentAnchorIds() const
{
    if (roomType == 1)
        return { liveRoomId };
    if (roomType != 2)
        return {};
    QStringList ids = liveList;
    ids << liveUserId;
    ids.removeDuplicates();
    return ids;
}

QString VLiveMgr::getCurrentAnchorId(bool* isSelf) const
{
    bool self = false;
    QString id;
    if (inRoom) {
        if (roomType == 1)
            id = liveRoomId;
        else if (roomType == 2)
            id = liveUserId.isEmpty() ? liveRoomId : liveUserId;
    } else if (roomType == 2 && !liveUserId.isEmpty()) {
        id = liveUserId;
        self = id == liveOwnId();
    } else {
        id = liveOwnId();
        self = true;
    }
    if (isSelf)
        *isSelf = self;
    return id;
}

int VLiveMgr::getEnterPcType(bool forceAudience, bool reEnter) const
{
    if (forceAudience || (reEnter && inRoom))
        return 3;
    return roleType == 2 ? 1 : roleType == 1 ? 2 : 3;
}

int VLiveMgr::toSdkRoomId(const QString& roomId)
{
    const char first = roomId.isEmpty() ? '\0' : char(roomId.at(0).unicode() & 0xFF);
    if (first != 'L' && first != 'U')
        return roomId.toInt();
    const int number = roomId.mid(2).toInt();
    if (first == 'L')
        return number | serverTypeBits(0x20000000, 0x10000000, 0x30000000);
    return number | serverTypeBits(0x50000000, 0x40000000, 0x60000000);
}

void VLiveMgr::connectOtherRoom(const QString& anchorId)
{
    const int sdkRoomId = toSdkRoomId(QStringLiteral("LP") + anchorId);
    kxTRTCController::getInstance()->connectOtherSDKRoom(anchorId, QString::number(sdkRoomId));
}

QString VLiveMgr::roomIdToUserId(const QString& roomId)
{
    for (const char* prefix : { "LD", "LR", "LP" }) {
        if (roomId.startsWith(QLatin1String(prefix)))
            return roomId.mid(2);
    }
    return QString();
}

bool VLiveMgr::centerOnLivePanel(QWidget* widget, int yOffset)
{
    auto* panel = qobject_cast<VRoomWindowApi*>(roomPanel.data());
    auto* window = qobject_cast<QWidget*>(roomPanel.data());
    if (!panel || !window || !window->isVisible())
        return false;
    panel->moveToCenter(widget, yOffset);
    return true;
}

bool VLiveMgr::interceptForRealNameCheck(const sendGiftData& data, int flag)
{
    if (!realNameCheckRequired)
        return false;
    emit sigChecking(data, flag);
    return true;
}

QtPromise::QPromise<QString> VLiveMgr::getLiveRoomLiveUserId(const QString& roomId, const QString& unionId)
{
    if (!unionId.isEmpty())
        return getUnionLiveUserId(roomId);
    const QString userId = roomIdToUserId(roomId);
    if (userId.isEmpty())
        qInfo() << "VLiveMgr::getLiveRoomLiveUserId roomId exception" << roomId;
    return QtPromise::resolve(userId);
}

QString VLiveMgr::toLiveGroupId(const QString& anchorId)
{
    return QStringLiteral("LP") + anchorId;
}
