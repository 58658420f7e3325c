// Brothers-group pushes: a group's arrival in the room (handed on by the live
// manager) and the summon line of a member who used a summon card.

#include "VLivePanel.h"

#include "BroMemberEntry.h"
#include "RoomBorUserInfo.h"
#include "vBroGroupEntryEffect.h"
#include "VPanelChildren.h"
#include "VProtoBufMessage.h"
#include "VRoomHeader.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QDebug>
#include <QJsonObject>

namespace {

BroMemberEntry broGroupMember(const VProtoBufMessage& msg)
{
    BroMemberEntry member;
    member.userId = msg.stringValue(QStringLiteral("userId"));
    member.nickName = msg.stringValue(QStringLiteral("nickName"));
    member.headUrl = msg.stringValue(QStringLiteral("headUrl"));
    member.position = int(msg.intValue(QStringLiteral("position"), 0));
    member.nobleId = int(msg.intValue(QStringLiteral("nobleId"), 0));
    member.warriorCloak = msg.boolValue(QStringLiteral("warriorCloak"), true);
    return member;
}

RoomBorUserInfo broGroupArrival(VProtoBufMessage& msg)
{
    RoomBorUserInfo info;
    info.groupName = msg.stringValue(QStringLiteral("groupName"));
    info.roomId = msg.stringValue(QStringLiteral("roomId"));
    info.level = int(msg.intValue(QStringLiteral("level"), 0));
    info.senderName = msg.stringValue(QStringLiteral("senderName"));
    info.summonCount = int(msg.intValue(QStringLiteral("summonCount"), 0));
    info.isSummon = msg.boolValue(QStringLiteral("isSummon"), false);
    info.flagEffect = msg.stringValue(QStringLiteral("flagEffect"));
    for (const VProtoMsgPtr& entry : msg.getMutableRepeatedPtrField(QStringLiteral("brotherList"))) {
        if (entry)
            info.brotherList.append(broGroupMember(*entry));
    }
    return info;
}

// The summon bubble of the type-27 summon line, also the welcome line's.
QString broGroupSummonBubble()
{
    return VRoomHeader::summonLine(QString(), QString(), QString(), 0, false)
        .value(QStringLiteral("bubbleUrl"))
        .toString();
}

} // namespace

void VLivePanel::onBroGroupArrival(int protoId, VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onBroGroupArrival" << protoId;
    showBroGroupArrival(pbMsg);
}

void VLivePanel::showBroGroupArrival(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    if (!m_broEntryEffect)
        m_broEntryEffect = makeSharedWidget<vBroGroupEntryEffect>(this);
    const RoomBorUserInfo info = broGroupArrival(*pbMsg);
    // Over the video, so that the chat lines below stay readable and clickable.
    m_broEntryEffect->setShowArea(ui.widget_cameraContainer);
    m_broEntryEffect->showEffect(info);
    if (!info.isSummon)
        return;
    // The welcome counts the members that came, whatever the summon count says.
    const QString text = QStringLiteral("<font color=#FCEB8C>%1</font> 通过召唤卡召唤了%2个队友，掌声欢迎<font "
                                        "color=#FCEB8C>%3</font> !")
                             .arg(info.senderName.toHtmlEscaped())
                             .arg(info.brotherList.size())
                             .arg(info.groupName.toHtmlEscaped());
    insertWebPublicText(text, broGroupSummonBubble());
}

void VLivePanel::onUseSummonBroadcast(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onUseSummonBroadcast";
    handleUseSummonBroadcast(pbMsg);
}

// A member not cached yet shows the cache's current (empty) name at once.
void VLivePanel::handleUseSummonBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    const VProtoBufMessage& msg = *pbMsg;
    const QSharedPointer<vUserInfo> user
        = vUserInfoManager::getInstance()->getUserInfo(msg.stringValue(QStringLiteral("optUserId")));
    const QString name = user ? user->getNickName() : QString();
    const QString text
        = QStringLiteral("<font color=#FCEB8C>%1</font>刚刚使用召唤卡召唤兄弟团集合 !").arg(name.toHtmlEscaped());
    insertWebPublic(VRoomHeader::summonLine(text, msg.stringValue(QStringLiteral("medalIcon")),
                                            msg.stringValue(QStringLiteral("nickName")),
                                            int(msg.intValue(QStringLiteral("iconLevel"), 0)), true));
}
