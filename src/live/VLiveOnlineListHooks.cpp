// The online-list rows' and user menu's hooks into the live manager, the
// badge painters, the vests, the noble badges, the user card and the report dialog.
#include "VFunLevelIcon.h"
#include "VLiveMgr.h"
#include "VOnlineListHooks.h"
#include "VRoomReportUserWidget.h"
#include "getWaistcoatImage.h"
#include "vAchieveLeveIIcon.h"
#include "vUserInfoPanelManager.h"

void registerOnlineListHooks()
{
    VOnlineListHooks* hooks = VOnlineListHooks::getInstance();
    hooks->paintFunLevel = [](QPainter* painter, int& x, int y, int level) {
        VFunLevelIcon::paintFunLevel(painter, x, y, level, true);
    };
    hooks->paintAchievement = [](QPainter* painter, int& x, int y, int level) {
        vAchieveLeveIIcon::makeAchievePixmap(painter, x, y, level);
    };
    hooks->waistcoatImage = [](int jobId, int sex) { return getWaistcoatImage(jobId, sex); };
    hooks->currentAnchorId = [] { return VLiveMgr::getInstance()->getCurrentAnchorId(nullptr); };
    hooks->micUserIds = [] {
        QStringList ids;
        for (const MicListEntry& entry : VLiveMgr::getInstance()->getMicUserIds())
            ids << entry.userId;
        return ids;
    };
    hooks->hideSearchResult = [] { emit VLiveMgr::getInstance()->sigHideSearchResult(); };
    hooks->beginPrivateChat = [](const QString& userId, bool onlyAddModel) {
        emit VLiveMgr::getInstance()->sigBeginPrivateChat(userId, onlyAddModel);
    };
    hooks->muteRoomUser = [](const QString& userId, const QString& roomId, bool mute) {
        VLiveMgr::getInstance()->muteRoomUser(userId, roomId, mute);
    };
    hooks->kickRoomUser = [](const QString& userId, int minutes) {
        VLiveMgr::getInstance()->kickOutOfRoom(userId, minutes);
    };
    hooks->inviteMic = [](const QString& userId, int micType) { VLiveMgr::getInstance()->inviteToMic(userId, micType); };
    hooks->setRoomController = [](const QString& userId, const QString& roomId, bool set) {
        VLiveMgr::getInstance()->setRoomMember(userId, roomId, set);
    };
    hooks->addFriend = [](const QString& userId) { VLiveMgr::getInstance()->addFriend(userId); };
    hooks->addCloseFriend = [](const QString& userId) { VLiveMgr::getInstance()->AddCloseFriend(userId); };
    hooks->delCloseFriend = [](const QString& userId) { VLiveMgr::getInstance()->DelCloseFriend(userId); };
    hooks->showUserInfoPanel = [](const QString& userId) {
        vUserInfoPanelManager::getInstance()->showUserInfoPanel(userId, true);
    };
    hooks->openReport = [](const QString& userId, int entrance) {
        VRoomReportUserWidget::getInstance()->openReport(userId, QString(), entrance);
    };
}
