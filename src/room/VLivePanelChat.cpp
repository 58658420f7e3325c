// The chat column's members of the window: forwards to the chat part, and
// what the part asks of the window.
#include "VLivePanel.h"

#include "vAnnualBoxResult.h"
#include "VPanelChildren.h"
#include "VRoomActivities.h"
#include "VRoomChat.h"

// Hands the window's chat calls on to m_chat, the part that does the work, and keeps no chat state
// here. The speak check and the face formatting are called on a class rather than on an object, so
// they work without a chat part. The chat slots and insert calls go through the m_chat pointer, so
// it must be set before a signal, a push or another part reaches them. The last few members run
// the other way: they are entry points that open results and menus through the window's own slots,
// m_activities or a widget made on the spot.
bool VLivePanel::isSpeakAllowed(const QString& text)
{
    return VRoomChat::isSpeakAllowed(text);
}

QString VLivePanel::formatActivityFaces(const QString& name)
{
    return VRoomActivities::formatActivityFaces(name);
}

void VLivePanel::initChat()
{
    m_chat->initChat();
}

void VLivePanel::loadChatWeb()
{
    m_chat->loadChatWeb();
}

void VLivePanel::loadWebPublic()
{
    m_chat->loadWebPublic();
}

void VLivePanel::insertPublicChat(const QJsonObject& json)
{
    m_chat->insertPublicChat(json);
}

void VLivePanel::insertPrivateChat(const QJsonObject& json)
{
    m_chat->insertPrivateChat(json);
}

void VLivePanel::insertWebPublic(const QJsonObject& json)
{
    m_chat->insertWebPublic(json);
}

void VLivePanel::insertPublicChatText(const QString& text, const QString& bubbleUrl)
{
    m_chat->insertPublicChatText(text, bubbleUrl);
}

void VLivePanel::insertPrivateChatText(const QString& text, const QString& bubbleUrl)
{
    m_chat->insertPrivateChatText(text, bubbleUrl);
}

void VLivePanel::insertWebPublicText(const QString& text, const QString& bubbleUrl)
{
    m_chat->insertWebPublicText(text, bubbleUrl);
}

void VLivePanel::clearPublicChat()
{
    m_chat->clearPublicChat();
}

void VLivePanel::clearWebPublic()
{
    m_chat->clearWebPublic();
}

void VLivePanel::onPublicChatWebAction(const QString& text)
{
    m_chat->onPublicChatWebAction(text);
}

void VLivePanel::handleWebPublicMessage(const QString& text)
{
    m_chat->handleWebPublicMessage(text);
}

void VLivePanel::sltNewLiveRoomMsg(QSharedPointer<VImMsg> message)
{
    // The message is shared, not copied: the part gets one more reference to the same VImMsg, so a
    // change it makes is seen by the other holders.
    m_chat->sltNewLiveRoomMsg(message);
}

void VLivePanel::sltShowPrivateMsg(const QString& userId, const QString& message, bool bReceive)
{
    m_chat->sltShowPrivateMsg(userId, message, bReceive);
}

void VLivePanel::sltShowMessage(const QString& text, bool modal)
{
    m_chat->sltShowMessage(text, modal);
}

void VLivePanel::sltSendGroupMsg_Judge()
{
    m_chat->sltSendGroupMsg_Judge();
}

void VLivePanel::sltSendGroupMsg()
{
    m_chat->sltSendGroupMsg();
}

void VLivePanel::sltSendPrivateGroupMsg_Judge()
{
    m_chat->sltSendPrivateGroupMsg_Judge();
}

void VLivePanel::sltSendGroupMsg_Private()
{
    m_chat->sltSendGroupMsg_Private();
}

void VLivePanel::sltToSendFriText(const QString& userId)
{
    m_chat->sltToSendFriText(userId);
}

void VLivePanel::sltQuickInputClick(const QString& text)
{
    m_chat->sltQuickInputClick(text);
}

void VLivePanel::sltQuickInputPrivateClick(const QString& text)
{
    m_chat->sltQuickInputPrivateClick(text);
}

void VLivePanel::sltAddHundredMsg(const QJsonObject& json)
{
    m_chat->sltAddHundredMsg(json);
}

void VLivePanel::sltReceiveFromWebPage(const QString& text)
{
    m_chat->sltReceiveFromWebPage(text);
}

void VLivePanel::sltShowInvitationFriendToRoom(const QString& userId)
{
    m_chat->sltShowInvitationFriendToRoom(userId);
}

void VLivePanel::sltShowThousandBroadcast(const HornInfo& info)
{
    m_chat->sltShowThousandBroadcast(info);
}

void VLivePanel::onHornBroadcast(VProtoMsgPtr pbMsg)
{
    m_chat->onHornBroadcast(pbMsg);
}

void VLivePanel::onAnnualCeremonyHornVo(VProtoMsgPtr pbMsg)
{
    m_chat->onAnnualCeremonyHornVo(pbMsg);
}

void VLivePanel::openBannerResult(const QString& targetId, const QString& activityId)
{
    // Goes through the window's own slot, so this call and a signal connected to that slot run the
    // same code.
    sltOpenBannerResult(targetId, activityId);
}

void VLivePanel::showHeadlineResult(const QString& targetId)
{
    // The second argument is fixed at false here; a caller that needs the other mode has to go to
    // the activities part itself.
    m_activities->showHeadlineResult(targetId, false);
}

void VLivePanel::showAnnualBoxResult(const QString& activityId)
{
    // A call makes a new widget and stores it over the pointer held before, so an earlier
    // activity's view is not reused. The member has to be set first, because the request on the
    // next line is made through it.
    m_annualBoxResult = makeSharedWidget<vAnnualBoxResult>(this);
    m_annualBoxResult->requestResult(activityId);
}

void VLivePanel::openPeakPkMenu(const QString& userId)
{
    sltOpenPeakPkMenu(userId);
}
