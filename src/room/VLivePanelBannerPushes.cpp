// Banner, buoy, box and angel pushes: the banner tips, titles and the angel
// line belong to the activity part; the rocket-box pushes become the live
// manager's and the window's records.

#include "VLivePanel.h"

#include "ActivityInfo.h"
#include "RocketBoxResult.h"
#include "UrlCodec.h"
#include "VLiveMgr.h"
#include "VProtoBufMessage.h"
#include "VRoomActivities.h"
#include "vSignalsMgr.h"

#include <QDebug>

// Takes banner, buoy, angel and rocket-box pushes, logs them, and sends them three ways: to
// m_activities, out as a signal of a shared manager, or out as a signal of the panel itself. The
// rocket-box pushes are unpacked into plain records first, so their listeners never see the
// message. The macro joins its argument to the prefix as adjacent string literals, so the name
// must be a literal, not a variable.
#define CV_BANNER_PUSH_LOG(name) qInfo() << "VLivePanel::" name

void VLivePanel::onBannerTip(VProtoMsgPtr pbMsg)
{
    CV_BANNER_PUSH_LOG("onBannerTip");
    m_activities->onBannerTip(pbMsg);
}

void VLivePanel::onBannerTipList(VProtoMsgPtr pbMsg)
{
    CV_BANNER_PUSH_LOG("onBannerTipList");
    m_activities->onBannerTipList(pbMsg);
}

// The live manager's direct calls log like the pushes of the table.
void VLivePanel::refreshBannerTips()
{
    CV_BANNER_PUSH_LOG("refreshBannerTips");
    m_activities->refreshBannerTips();
}

void VLivePanel::onRoomBuoyInfo(VProtoMsgPtr pbMsg)
{
    // Prints true when a message came and false for a null pointer; both cases go on to
    // showRoomBuoy.
    qInfo() << "VLivePanel::onRoomBuoyInfo" << !pbMsg.isNull();
    showRoomBuoy(pbMsg);
}
void VLivePanel::showRoomBuoy(VProtoMsgPtr pbMsg)
{
    m_activities->showRoomBuoy(pbMsg);
}

void VLivePanel::onRoomAngelInfo(VProtoMsgPtr pbMsg)
{
    CV_BANNER_PUSH_LOG("onRoomAngelInfo");
    handleRoomAngelInfo(pbMsg);
}

// Kept apart from the push entry so that the reply to requestRoomAngelInfo can take the same path
// without the push's log line.
void VLivePanel::handleRoomAngelInfo(VProtoMsgPtr pbMsg)
{
    m_activities->handleRoomAngelInfo(pbMsg);
}

void VLivePanel::onBlazingPublishBroadcast(VProtoMsgPtr pbMsg)
{
    CV_BANNER_PUSH_LOG("onBlazingPublishBroadcast");
    m_activities->onBlazingPublishBroadcast(pbMsg);
}

void VLivePanel::onWishAngelInfo(VProtoMsgPtr pbMsg)
{
    CV_BANNER_PUSH_LOG("onWishAngelInfo");
    // A null message ends here, so this emit always hands its listeners a message.
    if (pbMsg)
        emit vSignalsMgr::getInstance()->sigWishAngelInfoBroadcast(pbMsg);
}

void VLivePanel::onRoomACRocketBoxInfoVo(VProtoMsgPtr pbMsg)
{
    CV_BANNER_PUSH_LOG("onRoomACRocketBoxInfoVo");
    if (pbMsg)
        handleRoomACRocketBoxInfoVo(pbMsg);
}

// A box without its open flag counts as open.
void VLivePanel::handleRoomACRocketBoxInfoVo(VProtoMsgPtr pbMsg)
{
    // Dereferenced without a test: the caller must pass a non-null message, as
    // onRoomACRocketBoxInfoVo does.
    const VProtoBufMessage& msg = *pbMsg;
    ActivityInfo info;
    info.boxNum = int(msg.intValue(QStringLiteral("boxNum")));
    info.overTime = int(msg.intValue(QStringLiteral("overTime")));
    // hasField tells a missing flag from one sent as false: a message with isOpen = false gives
    // false, one without the field gives true.
    info.isOpen = msg.hasField(QStringLiteral("isOpen")) ? msg.boolValue(QStringLiteral("isOpen")) : true;
    info.boxId = msg.stringValue(QStringLiteral("boxId"));
    qInfo() << "穿云箭广播" << info.overTime << info.boxNum << info.isOpen << info.boxId;
    // Emitted by the live manager, so listeners connect there and need no pointer to the panel.
    emit VLiveMgr::getInstance()->sigRocketBoxInfoUpdate(info);
}

void VLivePanel::onOpenBoxResult(VProtoMsgPtr pbMsg)
{
    CV_BANNER_PUSH_LOG("onOpenBoxResult");
    if (pbMsg)
        handleOpenBoxResult(pbMsg);
}

void VLivePanel::handleOpenBoxResult(VProtoMsgPtr pbMsg)
{
    // Relies on the null test in onOpenBoxResult.
    const VProtoBufMessage& msg = *pbMsg;
    RocketBoxResult result;
    result.awardId = msg.stringValue(QStringLiteral("awardId"));
    result.awardNum = int(msg.intValue(QStringLiteral("awardNum")));
    result.userId = msg.stringValue(QStringLiteral("userId"));
    // Of the fields read here only the nickname is URL-decoded, so "A%20B" is logged and emitted
    // as "A B".
    result.nickName = urlDecode(msg.stringValue(QStringLiteral("nickName")));
    qInfo() << "穿云箭中奖用户信息" << result.userId << result.nickName << result.awardId << result.awardNum;
    // Unlike the box info, the result is a signal of the panel itself.
    emit sigRocketBoxResult(result);
}

#undef CV_BANNER_PUSH_LOG
