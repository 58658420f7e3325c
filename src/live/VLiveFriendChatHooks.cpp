// The friend chat's hooks into the live manager.
#include "VFriendChatLiveHooks.h"
#include "VLiveMgr.h"
#include "stEnterRoom.h"
#include "vCertificationWidget.h"
#include "vUserListModel.h"

// Fills the friend chat's hook slots with lambdas that forward to the live manager: some call its
// methods, some emit its signals, and the connect slots subscribe a chat callback to a signal. The
// lambdas capture nothing and fetch the manager at each call, so registering does not create it.
// Model pointers handed out here stay the manager's property.
void registerFriendChatLiveHooks()
{
    VFriendChatLiveHooks* hooks = VFriendChatLiveHooks::getInstance();
    // Groups are rows of a vUserListModel too, so the group id goes in where a user id is
    // expected.
    hooks->removeGroupListUser = [](const QString& groupId) {
        VLiveMgr::getInstance()->getGroupListModel()->removeUser(groupId);
    };
    hooks->requestBroGroupBaseData = [] { VLiveMgr::getInstance()->requestBroGroupBaseData(); };
    hooks->checkSensitiveWord = [](const QString& text, int sourceType) {
        return VLiveMgr::getInstance()->checkSensitiveWord(text, sourceType);
    };
    hooks->setFriendRemark = [](const QString& userId, const QString& remark) {
        return VLiveMgr::getInstance()->setFriendRemark(userId, remark);
    };
    hooks->updataFriList = [](const QString& userId, const QString& remark) {
        emit VLiveMgr::getInstance()->sigUpdataFriList(userId, remark);
    };
    // Only 2 selects the second model; every other listType, such as 0 or 1, gives the live one,
    // so an unknown type goes unnoticed.
    hooks->followModel = [](int listType) {
        VLiveMgr* live = VLiveMgr::getInstance();
        return listType == 2 ? live->getUnLiveFollowAnchorModel() : live->getLiveFollowAnchorModel();
    };
    // The plain int is cast to E_IntoRoomType without a range check, so the caller must pass a
    // value of that enum.
    hooks->enterRoomByPanelExt = [](const QString& anchorId, bool checkFightRoom, int intoRoomType) {
        emit VLiveMgr::getInstance()->sigEnterRoomByPanelExt(anchorId, checkFightRoom, E_IntoRoomType(intoRoomType));
    };
    // The shared pointer is passed on, so chat and manager work on the same message object and not
    // on copies.
    hooks->sendFriendImMsg = [](QSharedPointer<VImMsg> msg) { return VLiveMgr::getInstance()->sendFriendImMsg(msg); };
    hooks->sendUnionGroupImMsg = [](QSharedPointer<VImMsg> msg) {
        return VLiveMgr::getInstance()->sendUnionGroupImMsg(msg);
    };
    hooks->sendBroGroupImMsg = [](QSharedPointer<VImMsg> msg) { return VLiveMgr::getInstance()->sendBroGroupImMsg(msg); };
    hooks->addStrangerMsg = [](const QString& id) { return VLiveMgr::getInstance()->addStrangerMsg(id); };
    hooks->showPhoneBinding = [] { vCertificationWidget::getInstance()->showWindow(); };
    // The callback is moved into the connection, which Qt removes together with context; this
    // keeps a closed window from being called.
    hooks->connectRecvFriendMsg = [](QObject* context, std::function<void(QSharedPointer<VImMsg>)> slot) {
        QObject::connect(VLiveMgr::getInstance(), &VLiveMgr::sigRecvFriendMsg, context, std::move(slot));
    };
    hooks->connectDangerUserList = [](QObject* context, std::function<void(bool, QStringList)> slot) {
        QObject::connect(VLiveMgr::getInstance(), &VLiveMgr::sigDangerUserList, context, std::move(slot));
    };
    hooks->connectStartOfficialBroadcast = [](QObject* context, std::function<void(QString, int)> slot) {
        QObject::connect(VLiveMgr::getInstance(), &VLiveMgr::sigStartOfficialBroadcast, context, std::move(slot));
    };
    hooks->enterRoomByPanel = [](const stEnterRoom& entry) { emit VLiveMgr::getInstance()->sigEnterRoomByPanel(entry); };
    hooks->openBrowser = [](const QString& url, bool half, bool toastVisible) {
        emit VLiveMgr::getInstance()->sigOpenBrowser(url, half, toastVisible);
    };
    hooks->onUserInfoDataChanged = [](const QString& userId, E_DataUpdateType type) {
        VLiveMgr::getInstance()->onUserInfoDataChanged(userId, type);
    };
    // Types 1 to 4 give strangers, friends, close friends and groups, so 3 returns the
    // close-friend model. Any other number gives null, which the caller must test for.
    hooks->listModel = [](int groupType) -> vUserListModel* {
        VLiveMgr* live = VLiveMgr::getInstance();
        switch (groupType) {
        case 1:
            return live->getStrangerListModel();
        case 2:
            return live->getFriendListModel();
        case 3:
            return live->getCloseFriendListModel();
        case 4:
            return live->getGroupListModel();
        default:
            return nullptr;
        }
    };
    // The promise of the request is dropped here and in the three hooks that follow, so the caller
    // learns nothing of the outcome from the call itself.
    hooks->addFriend = [](const QString& userId) { VLiveMgr::getInstance()->addFriend(userId); };
    hooks->addFollow = [](const QString& userId, bool follow) { VLiveMgr::getInstance()->addFollow(userId, follow); };
    hooks->delFriend = [](const QString& userId) { VLiveMgr::getInstance()->delFriend(userId); };
    hooks->delCloseFriend = [](const QString& userId) { VLiveMgr::getInstance()->DelCloseFriend(userId); };
    hooks->connectFinishGetFirList = [](QObject* context, std::function<void()> slot) {
        QObject::connect(VLiveMgr::getInstance(), &VLiveMgr::sigFinishGetFirList, context, std::move(slot));
    };
    // The lambda returns a copy of the list as it is now; later changes do not show in it.
    hooks->blackList = [] { return VLiveMgr::getInstance()->blackList; };
}
