// Friend, private chat and group pushes: server-sent private messages, friend
// relations, online states, intimacy and the brothers groups.
#include "VLiveMgr.h"

#include "BroSummonInfo.h"
#include "kxMessageParser.h"
#include "UrlCodec.h"
#include "vBroRoomSummonWidget.h"
#include "vContactManager.h"
#include "vFriendChatManager.h"
#include "VGroupMgr.h"
#include "VImMgr.h"
#include "VLivePushFields.h"
#include "VLiveRequest.h"
#include "vUserListModel.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace {
// A "msg" that is no JSON is percent-encoded text: it becomes one text element.
QString privateMessageJson(const QString& msg)
{
    QJsonParseError error {};
    QJsonDocument::fromJson(msg.toUtf8(), &error);
    if (error.error == QJsonParseError::NoError)
        return msg;
    kxMessageParser parser;
    parser.addTextElem(urlDecode(msg));
    return parser.toJsonString();
}

// The other party of an accepted request, or empty when there is none.
QString acceptedFriendOf(const QString& initiator, const QString& accepter)
{
    if (pushIsOwn(initiator) && !pushIsOwn(accepter))
        return accepter;
    if (pushIsOwn(accepter) && !pushIsOwn(initiator))
        return initiator;
    return QString();
}
} // namespace

void VLiveMgr::handleChatMsgBroadcast(int, VProtoMsgPtr pbMsg)
{
    if (!pbMsg || playback)
        return;
    const QString userId = pbMsg->stringValue(QStringLiteral("userId"));
    const QString receiveId = pbMsg->stringValue(QStringLiteral("receiveId"));
    const QString msg = pbMsg->stringValue(QStringLiteral("msg"));
    int type = -1;
    pbMsg->getInt32(QStringLiteral("type"), &type);
    const QString roomId = pbMsg->stringValue(QStringLiteral("roomId"));
    // The message text stays out of the log.
    qInfo() << "私聊消息广播: " << roomId << type << userId << receiveId;
    emit sigBeginPrivateChat(userId, true);
    emit sigRecvPrivateMsg(userId, privateMessageJson(msg), true);
}

void VLiveMgr::handleChangeUserFriendStatus(int, VProtoMsgPtr pbMsg)
{
    qInfo() << "修改好友状态广播";
    if (!pbMsg)
        return;
    const QString initiator = pbMsg->stringValue(QStringLiteral("initiator"));
    const QString accepter = pbMsg->stringValue(QStringLiteral("accepter"));
    const int status = int(pbMsg->intValue(QStringLiteral("status")));
    const QString nickName = livePercentDecoded(pbMsg->stringValue(QStringLiteral("nickName")));
    if (status == 1) {
        if (!pushIsOwn(initiator))
            emit sigToChangeFriMessagePonit(nickName);
    } else if (status == 2 || status == 4) {
        qInfo() << QStringLiteral("修改好友状态广播——同意加好友：[initiator]%1,[accepter]%2").arg(initiator, accepter);
        const QString other = acceptedFriendOf(initiator, accepter);
        if (other.isEmpty())
            return;
        if (status == 2)
            addToFriendList(other);
        else
            addToCloseFriendList(other);
    } else if (status == 3) {
        qInfo() << QStringLiteral("修改好友状态广播——删除好友：%1").arg(initiator);
        if (!initiator.isEmpty() && !pushIsOwn(initiator))
            removeDeletedFriend(initiator);
    }
}

// The other party deleted the user: forget the friend everywhere.
void VLiveMgr::removeDeletedFriend(const QString& initiator)
{
    friendModel->removeUser(initiator);
    closeFriendModel->removeUser(initiator);
    vUserInfoManager* users = vUserInfoManager::getInstance();
    if (users->hasUserInfo(initiator)) {
        const QSharedPointer<vUserInfo> user = users->getUserInfo(initiator);
        user->setFriendRemark(QString());
        user->setFriendStatus(-1);
    }
    emit sigUpdataFriList(initiator, QString());
    VImMgr::getInstance().removeConv(initiator);
    emit vFriendChatManager::getInstance()->sigUpdate();
}

void VLiveMgr::handleUserOnlineOrNot(int, VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    const QString userId = pbMsg->stringValue(QStringLiteral("userId"));
    const bool isOnline = pbMsg->boolValue(QStringLiteral("isOnline"));
    qInfo() << "用户上线下线广播" << userId << isOnline;
    vUserInfoManager* users = vUserInfoManager::getInstance();
    if (userId.isEmpty() || !users->hasUserInfo(userId))
        return;
    const QSharedPointer<vUserInfo> user = users->getUserInfo(userId);
    if (user->isOnline() != isOnline)
        user->setOnline(isOnline);
}

void VLiveMgr::handleFriendInfo(int, VProtoMsgPtr pbMsg)
{
    if (!pbMsg || playback)
        return;
    qInfo() << QStringLiteral("宠物好友信息广播——同意加好友：%1").arg(pbMsg->stringValue(QStringLiteral("userId")));
}

void VLiveMgr::handleIntimateBroadcast(int, VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    vContactManager::getInstance()->onIntimateBroadcast(pbMsg);
}

void VLiveMgr::handleBroGroupUpdateDataBroadCast(int, VProtoMsgPtr)
{
    VGroupMgr::getInstance()->requestMyGroups();
}

void VLiveMgr::handleSummerBroBroadcast(int, VProtoMsgPtr pbMsg)
{
    processSummerBroBroadcast(pbMsg);
}

// A summon into another room than the one on screen shows the notice.
void VLiveMgr::processSummerBroBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    BroSummonInfo info;
    pbMsg->getString(QStringLiteral("userId"), &info.userId);
    pbMsg->getString(QStringLiteral("userHead"), &info.userHead);
    pbMsg->getString(QStringLiteral("groupName"), &info.groupName);
    pbMsg->getString(QStringLiteral("nickName"), &info.nickName);
    pbMsg->getString(QStringLiteral("anchorId"), &info.anchorId);
    pbMsg->getString(QStringLiteral("roomId"), &info.roomId);
    pbMsg->getString(QStringLiteral("anchorName"), &info.anchorName);
    if (info.roomId == pushShownRoomId())
        return;
    showSummonNotice(info);
}

void VLiveMgr::showSummonNotice(const BroSummonInfo& info)
{
    if (!broSummonWidget)
        broSummonWidget = QSharedPointer<vBroRoomSummonWidget>::create();
    broSummonWidget->showSummon(info);
}

void VLiveMgr::handleUpdateBroGroupBroadcast(int, VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    requestBroGroupBaseData();
    vUserInfoManager::getInstance()->requestUserInfo(pushOwnId(), false, false, true);
}
