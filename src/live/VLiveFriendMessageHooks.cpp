// The friends and messages panel's hooks into the live manager.
#include "VFriendMessageLiveHooks.h"
#include "VLiveMgr.h"

namespace {
VMessageModel* messageModelOfTab(VLiveMgr* live, int tabType)
{
    switch (tabType) {
    case 2:
        return live->getMessageModelTab2();
    case 5:
        return live->getMessageModelTab5();
    case 6:
        return live->getMessageModelTab6();
    case 16:
        return live->getMessageModelTab16();
    case 17:
        return live->getMessageModelTab17();
    case 18:
        return live->getMessageModelTab18();
    case 20:
        return live->getMessageModelTab20();
    case 21:
        return live->getMessageModelOther();
    default:
        return nullptr;
    }
}
} // namespace

void registerFriendMessageLiveHooks()
{
    VFriendMessageLiveHooks* hooks = VFriendMessageLiveHooks::getInstance();
    hooks->lastNewMsg = [](const QVector<int>& tabTypes, int origin) {
        return VLiveMgr::getInstance()->getLastNewMsg(tabTypes, origin);
    };
    hooks->msgList = [](const QString& lastId, int msgNum, int tabType, int origin) {
        return VLiveMgr::getInstance()->getMsgList(lastId, msgNum, tabType, origin);
    };
    hooks->messageModel = [](int tabType) { return messageModelOfTab(VLiveMgr::getInstance(), tabType); };
    hooks->followListInfo = [](const QString& userId, const QString& lastId, int type, int pageSize) {
        return VLiveMgr::getInstance()->getMyFollowListInfo(userId, lastId, type, pageSize);
    };
    hooks->followModel = [](int listType) {
        VLiveMgr* live = VLiveMgr::getInstance();
        return listType == 2 ? live->getUnLiveFollowAnchorModel() : live->getLiveFollowAnchorModel();
    };
    hooks->reloadFriendLists = [] {
        VLiveMgr* live = VLiveMgr::getInstance();
        live->getCloseFriendPageList();
        live->getFriendPageList();
    };
    hooks->openAnchorHealthPage = [](const QString& url) { VLiveMgr::getInstance()->openAnchorHealthPage(url); };
    hooks->enterRoom = [](const QString& roomId) {
        stEnterRoom entry;
        entry.roomId = roomId;
        entry.bConfirmLeave = false;
        entry.bCheckSelfLive = true;
        emit VLiveMgr::getInstance()->sigEnterRoomByPanel(entry);
    };
    hooks->openBrowser = [](const QString& url, bool half, bool toastVisible) {
        emit VLiveMgr::getInstance()->sigOpenBrowser(url, half, toastVisible);
    };
    hooks->connectFriendRequest = [](QObject* context, std::function<void(const QString&)> slot) {
        QObject::connect(VLiveMgr::getInstance(), &VLiveMgr::sigToChangeFriMessagePonit, context,
                         [slot](QString nickName) { slot(nickName); });
    };
    hooks->connectNoticePush = [](QObject* context, std::function<void(const QString&, const QStringList&)> slot) {
        QObject::connect(VLiveMgr::getInstance(), &VLiveMgr::sigSysMessageRedPoint, context,
                         [slot](QString msgId, QStringList params) { slot(msgId, params); });
    };
}
