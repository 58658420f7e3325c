// The friends and messages panel's hooks into the live manager.
#include "VFriendMessageLiveHooks.h"
#include "VLiveMgr.h"

// Links the friends and messages panel to the live manager, which each lambda fetches when it is
// called. Message and follow requests return the manager's promise, while the connect slots pass
// pushes on to the panel for as long as its context object lives.
void registerFriendMessageLiveHooks()
{
    VFriendMessageLiveHooks* hooks = VFriendMessageLiveHooks::getInstance();
    hooks->lastNewMsg = [](const QVector<int>& tabTypes, int origin) {
        return VLiveMgr::getInstance()->getLastNewMsg(tabTypes, origin);
    };
    hooks->followListInfo = [](const QString& userId, const QString& lastId, int type, int pageSize) {
        return VLiveMgr::getInstance()->getMyFollowListInfo(userId, lastId, type, pageSize);
    };
    // Both loads return nothing, so the panel is not told here when the lists have arrived.
    hooks->reloadFriendLists = [] {
        VLiveMgr* live = VLiveMgr::getInstance();
        live->getCloseFriendPageList();
        live->getFriendPageList();
    };
    hooks->openAnchorHealthPage = [](const QString& url) { VLiveMgr::getInstance()->openAnchorHealthPage(url); };
    hooks->enterRoom = [](const QString& roomId) {
        stEnterRoom entry;
        entry.roomId = roomId;
        // No leave question is wanted on this path, unlike the entry built in
        // VLiveMgr::connectUiKit, which sets this flag to true.
        entry.bConfirmLeave = false;
        entry.bCheckSelfLive = true;
        emit VLiveMgr::getInstance()->sigEnterRoomByPanel(entry);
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
