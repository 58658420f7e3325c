// The PK box, prop and prank pushes of the room: boxes and their opening,
// prop tips and effects, the peak-PK prank choice, heat and prank cards and
// the annual-PK standing. Each handler logs the window's name of it.

#include "VRoomPk.h"

#include "AnnualPkInfo.h"
#include "FlashEffectItem.h"
#include "VFlashConfigMgr.h"
#include "VGlobalConfig.h"
#include "VLiveSession.h"
#include "vPKBox.h"
#include "VPkMoveItem.h"
#include "VProtoBufMessage.h"
#include "VPushRules.h"
#include "VRoomHost.h"

#include <QDebug>
#include <QHash>
#include <QJsonObject>

namespace {

const char kPkBoxCloakName[] = "身披勇士斗篷的用户";

QString pkBoxSetting(const char* key)
{
    return VGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}

} // namespace

QString VRoomPk::pkPropEffect(const QString& propId)
{
    // The table is built once, on the first call. An id outside its three keys gives an empty
    // string, which handlePkPropUseBroadcast takes as "no effect": "pkProp_blood_60_10" gives
    // "jcdjlwdx10", while "pkProp_blood_60_30" gives nothing.
    static const QHash<QString, QString> effects {
        { QStringLiteral("pkProp_blood_60_10"), QStringLiteral("jcdjlwdx10") },
        { QStringLiteral("pkProp_blood_60_20"), QStringLiteral("jcdjlwdx20") },
        { QStringLiteral("pkProp_guard_0_0"), QStringLiteral("pkdjshfdx") },
    };
    return effects.value(propId);
}

void VRoomPk::sendBoxWebLine(const QJsonObject& line)
{
    // The prank choice and the prank card both reach the page through this call, each with its own
    // "type" value in the line.
    m_host.insertWebPublic(line);
}

void VRoomPk::onLivePkBoxInfo(VProtoMsgPtr pbMsg)
{
    if (pbMsg)
        m_pkBox->updateBoxInfo(pbMsg);
}

void VRoomPk::onLiveOpenPkBoxResult(VProtoMsgPtr pbMsg)
{
    if (pbMsg)
        m_pkBox->showOpenResult(pbMsg);
}

void VRoomPk::onPkPropMessageBroadcast(VProtoMsgPtr pbMsg)
{
    if (pbMsg)
        handlePkPropMessageBroadcast(pbMsg);
}

void VRoomPk::onPkPropUseBroadcast(VProtoMsgPtr pbMsg)
{
    if (pbMsg)
        handlePkPropUseBroadcast(pbMsg);
}

void VRoomPk::handlePkPropUseBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    const QString roomId = pbMsg->stringValue(QStringLiteral("roomId"));
    const QString propId = pbMsg->stringValue(QStringLiteral("propId"));
    const QString propName = pbMsg->stringValue(QStringLiteral("propName"));
    // A push for another room is logged here and then goes on to the effect lookup like one for
    // this room.
    if (roomId != pkBoxSetting("roomId"))
        qInfo() << "非本房间pk守护符特效" << roomId << propId << propName;
    // The name has to be found before the item is built, because it is the key for both the
    // download address and the local path.
    const QString name = pkPropEffect(propId);
    if (name.isEmpty())
        return;
    const VFlashConfigMgr* flashes = VFlashConfigMgr::getInstance();
    FlashEffectItem item;
    item.url = flashes->getFlashUrl(name);
    item.path = flashes->getFlashPath(name);
    item.name = name;
    item.scale = 1.0f;
    m_host.queueEffect(item);
}

// The page shows the name and the prank as text.
void VRoomPk::onChoosePeakedPkPrankBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    sendBoxWebLine({ { QStringLiteral("type"), 29 },
                     { QStringLiteral("userName"), pbMsg->stringValue(QStringLiteral("nickName")) },
                     { QStringLiteral("userId"), pbMsg->stringValue(QStringLiteral("userId")) },
                     { QStringLiteral("talentName"), pbMsg->stringValue(QStringLiteral("prank")) } });
}

void VRoomPk::onHeatCardBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    const VProtoBufMessage& msg = *pbMsg;
    const QString userId = msg.stringValue(QStringLiteral("userId"));
    QString name = msg.stringValue(QStringLiteral("nickName"));
    // The fallback is true, so a push without the flag shows the cloak name and the nickname stays
    // hidden.
    if (msg.boolValue(QStringLiteral("isWarriorCloak"), true))
        name = QString::fromUtf8(kPkBoxCloakName);
    // With a user id the push also raises a toast, and an expired card stops here before the heat
    // value or the chat is touched. Without one, isUse is not read and the push goes straight to
    // the heat update.
    if (!userId.isEmpty()) {
        const bool used = msg.boolValue(QStringLiteral("isUse"), true);
        emit VLiveSession::getInstance()->sigShowToast(used ? QStringLiteral("热度卡使用成功！")
                                                            : QStringLiteral("热度卡已过期！"));
        if (!used)
            return;
    }
    // The heat value is applied before the name test, so a push with neither cloak nor nickname
    // still changes the heat and merely adds no chat line.
    m_host.updateHeatCard(msg.doubleValue(QStringLiteral("value")));
    if (name.isEmpty())
        return;
    // Both names come from the push and land in markup, so they are escaped first. The
    // two-argument arg() fills both places in one pass, so a nickname containing "%2" stays as
    // typed.
    const QString text = QStringLiteral("忠实铁粉！感谢%1在%2使用了热度卡，热度爆棚！")
                             .arg(name.toHtmlEscaped(), msg.stringValue(QStringLiteral("roomName")).toHtmlEscaped());
    m_host.insertPublicChat({ { QStringLiteral("type"), 1 }, { QStringLiteral("text"), text } });
}

void VRoomPk::onPrankCardBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    const VProtoBufMessage& msg = *pbMsg;
    QString name = msg.stringValue(QStringLiteral("nickName"));
    if (msg.boolValue(QStringLiteral("isAnonymous"), true))
        name = QStringLiteral("神秘人");
    // Tested after isAnonymous, so the cloak name wins when both flags are set. Both flags fall
    // back to true, so a push with neither shows the cloak name.
    if (msg.boolValue(QStringLiteral("isWarriorCloak"), true))
        name = QString::fromUtf8(kPkBoxCloakName);
    const QString text
        = QStringLiteral("%1：使用整蛊卡 选择<span style=\"color:##b34040;\">%2<span style=\"color:#FFFFFF;\">项目")
              .arg(name.toHtmlEscaped(), msg.stringValue(QStringLiteral("prankName")).toHtmlEscaped());
    sendBoxWebLine({ { QStringLiteral("type"), 32 }, { QStringLiteral("text"), text } });
}

// The standing's pictures are kept only as server picture addresses.
void VRoomPk::onAnnualPKInfos(VProtoMsgPtr pbMsg)
{
    // Without a configured room the standing and the running timer both stay as they are.
    if (!pbMsg || pkBoxSetting("roomId").isEmpty())
        return;
    AnnualPkInfo info = AnnualPkInfo::fromMessage(*pbMsg);
    info.memberIcon = serverPictureUrl("ImageResServer", info.memberIcon);
    info.targetIcon = serverPictureUrl("ImageResServer", info.targetIcon);
    m_pkMoveItem->setPkInfo(info);
    // Each standing sets the timer anew: a nonzero interval starts it with that period, and zero
    // stops the refresh.
    if (const int interval = info.refreshIntervalMs())
        m_pkMoveTimer.start(interval);
    else
        m_pkMoveTimer.stop();
}
