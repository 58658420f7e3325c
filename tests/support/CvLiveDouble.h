#pragma once

#include "VCheckPort.h"
#include "VImPort.h"
#include "VLiveSession.h"
#include "VMoneyPort.h"
#include "VPagePort.h"
#include "VRoomPort.h"
#include "stEnterRoom.h"

#include <QStringList>
#include <QWidget>

// The live manager's ports for tests without it: every request is recorded
// in calls as "name arg, arg" and answered with an empty value or a promise
// resolved with one. A test that needs another answer derives and overrides.
// Installed for its lifetime; the ports before are restored when it goes.
class CvLiveDouble : public VPagePort, public VRoomPort, public VMoneyPort, public VImPort, public VCheckPort
{
public:
    CvLiveDouble() : m_before(VLiveSession::installPorts({this, this, this, this, this})) {}
    ~CvLiveDouble() override { VLiveSession::installPorts(m_before); }
    CvLiveDouble(const CvLiveDouble&) = delete;
    CvLiveDouble& operator=(const CvLiveDouble&) = delete;

    QStringList calls;
    // The room window the double hands out (null by default).
    QWidget* window = nullptr;

    // ---- shared ----
    void openBrowser(const QString& url, bool half = false, bool toastVisible = false) override
    {
        record("openBrowser", {url, flag(half), flag(toastVisible)});
    }
    void showToast(const QString& text) override { record("showToast", {text}); }
    QWidget* roomWindow() override { return window; }
    bool centerOnLivePanel(QWidget* widget, int yOffset) override
    {
        record("centerOnLivePanel", {number(yOffset)});
        return widget && window;
    }
    void showCertification() override { record("showCertification"); }
    void showUserInfoPanel(const QString& userId, bool checkCloak = false) override
    {
        record("showUserInfoPanel", {userId, flag(checkCloak)});
    }
    QString currentAnchorId(bool* isSelf = nullptr) override
    {
        if (isSelf)
            *isSelf = false;
        return anchorId;
    }
    void enterRoomByPanel(const stEnterRoom& entry) override { record("enterRoomByPanel", {entry.anchorId}); }
    void enterRoomByPanelExt(const QString& anchorId, bool checkFightRoom, int intoRoomType) override
    {
        record("enterRoomByPanelExt", {anchorId, flag(checkFightRoom), number(intoRoomType)});
    }
    void openRechargeOnLowBalance() override { record("openRechargeOnLowBalance"); }
    QtPromise::QPromise<void> sendGift(const QString& receiverId, const QString& giftId, int giftNum,
                                       const QString& roomId, int groupNum, const QString& prankId) override
    {
        record("sendGift", {receiverId, giftId, number(giftNum), roomId, number(groupNum), prankId});
        return QtPromise::resolve();
    }
    QtPromise::QPromise<void> sendBagGift(const QString& receiverId, const QString& giftId, int groupNum,
                                          const QString& roomId) override
    {
        record("sendBagGift", {receiverId, giftId, number(groupNum), roomId});
        return QtPromise::resolve();
    }
    QtPromise::QPromise<void> addFriend(const QString& friendId) override
    {
        record("addFriend", {friendId});
        return QtPromise::resolve();
    }
    void delCloseFriend(const QString& userId) override { record("delCloseFriend", {userId}); }
    QtPromise::QPromise<void> addFollow(const QString& userId, bool follow) override
    {
        record("addFollow", {userId, flag(follow)});
        return QtPromise::resolve();
    }
    QtPromise::QPromise<void> sendUnionGroupImMsg(QSharedPointer<VImMsg>) override
    {
        record("sendUnionGroupImMsg");
        return QtPromise::resolve();
    }
    QtPromise::QPromise<void> sendBroGroupImMsg(QSharedPointer<VImMsg>) override
    {
        record("sendBroGroupImMsg");
        return QtPromise::resolve();
    }
    void openChat(const QString& id, int type) override { record("openChat", {id, number(type)}); }
    QtPromise::QPromise<bool> checkSensitiveWord(const QString& text, int sourceType) override
    {
        record("checkSensitiveWord", {text, number(sourceType)});
        return QtPromise::resolve(wordsPass);
    }
    QtPromise::QPromise<QList<stUploadInfo>> createUploadChannel(int type, const QStringList& files) override
    {
        record("createUploadChannel", QStringList{number(type)} + files);
        return QtPromise::resolve(QList<stUploadInfo>());
    }
    QtPromise::QPromise<QString> uploadImage(const QList<stUploadInfo>&, const QList<QByteArray>& files) override
    {
        record("uploadImage", {number(files.size())});
        return QtPromise::resolve(QString());
    }
    // The answers of the shared members.
    QString anchorId;
    bool wordsPass = true;

    // ---- gift, chat and shop ----

    // ---- im ----
    void openAnchorHealthPage(const QString& url) override { record("openAnchorHealthPage", {url}); }
    void openNobleIntroduce(int level, bool pay) override { record("openNobleIntroduce", {number(level), flag(pay)}); }
    void closeMicAll() override { record("closeMicAll"); }
    QString tempValue(const QString& group, const QString& key, const QString& defaultValue) override
    {
        record("tempValue", {group, key, defaultValue});
        return defaultValue;
    }
    void setTempValue(const QString& group, const QString& key, const QString& value) override
    {
        record("setTempValue", {group, key, value});
    }
    vUserListModel* contactListModel(int groupType) override
    {
        record("contactListModel", {number(groupType)});
        return nullptr;
    }
    void onUserInfoDataChanged(const QString& userId, E_DataUpdateType type) override
    {
        record("onUserInfoDataChanged", {userId, number(type)});
    }
    QStringList blackFriendIds() override
    {
        record("blackFriendIds");
        return {};
    }
    void reloadFriendLists() override { record("reloadFriendLists"); }
    QtPromise::QPromise<void> delFriend(const QString& friendId) override
    {
        record("delFriend", {friendId});
        return QtPromise::resolve();
    }
    QtPromise::QPromise<void> setFriendRemark(const QString& userId, const QString& friendRemark) override
    {
        record("setFriendRemark", {userId, friendRemark});
        return QtPromise::resolve();
    }
    void updataFriList(const QString& userId, const QString& remark) override
    {
        record("updataFriList", {userId, remark});
    }
    void sendFriText(const QString& userId) override { record("sendFriText", {userId}); }
    VFollowAnchorInfoModel* followModel(int listType) override
    {
        record("followModel", {number(listType)});
        return nullptr;
    }
    QtPromise::QPromise<void> getMyFollowListInfo(const QString& userId, const QString& lastId, int type,
                                                  int pageSize) override
    {
        record("getMyFollowListInfo", {userId, lastId, number(type), number(pageSize)});
        return QtPromise::resolve();
    }
    VSearchUserInfoModel* getSearchUserInfoModel() override
    {
        record("getSearchUserInfoModel");
        return nullptr;
    }
    QtPromise::QPromise<void> getRecommendUserInfoList(const QString& overLookUserId, const QString& keyword, int start,
                                                       int end, bool emitNoStyle) override
    {
        record("getRecommendUserInfoList", {overLookUserId, keyword, number(start), number(end), flag(emitNoStyle)});
        return QtPromise::resolve();
    }
    QtPromise::QPromise<void> sendFriendImMsg(QSharedPointer<VImMsg>) override
    {
        record("sendFriendImMsg");
        return QtPromise::resolve();
    }
    QtPromise::QPromise<bool> addStrangerMsg(const QString& strangerId) override
    {
        record("addStrangerMsg", {strangerId});
        return QtPromise::resolve(false);
    }
    void removeGroupListUser(const QString& groupId) override { record("removeGroupListUser", {groupId}); }
    void requestBroGroupBaseData() override { record("requestBroGroupBaseData"); }
    QtPromise::QPromise<MessageInfo> getLastNewMsg(const QVector<int>& tabTypes, int origin) override
    {
        QStringList args;
        for (int tab : tabTypes)
            args << number(tab);
        record("getLastNewMsg", {args.join(' '), number(origin)});
        return QtPromise::resolve(MessageInfo());
    }
    QtPromise::QPromise<void> getMsgList(const QString& lastId, int msgNum, int tabType, int origin) override
    {
        record("getMsgList", {lastId, number(msgNum), number(tabType), number(origin)});
        return QtPromise::resolve();
    }
    VMessageModel* messageModel(int tabType) override
    {
        record("messageModel", {number(tabType)});
        return nullptr;
    }
    QtPromise::QPromise<void> confirmAddFriend(const QString& friendId, bool passed) override
    {
        record("confirmAddFriend", {friendId, flag(passed)});
        return QtPromise::resolve();
    }
    QtPromise::QPromise<void> opMsg(const QString& id, const QString& msgId, const QString& receiveId,
                                    const QString& senderId, const QString& thirdpartyId, int status) override
    {
        record("opMsg", {id, msgId, receiveId, senderId, thirdpartyId, number(status)});
        return QtPromise::resolve();
    }
    QtPromise::QPromise<void> auditJoinBroGroup(const QString& broGroupId, const QString& claimerUserId,
                                                int auditStatus, int auditType) override
    {
        record("auditJoinBroGroup", {broGroupId, claimerUserId, number(auditStatus), number(auditType)});
        return QtPromise::resolve();
    }

    // ---- mic ----

    // ---- pk ----

    // ---- activity ----

    // ---- user, account, fans and the online lists ----

    // ---- room parts ----

    // ---- between feature areas ----

protected:
    void record(const char* name, const QStringList& args = {})
    {
        calls << (args.isEmpty() ? QString::fromLatin1(name) : QString::fromLatin1(name) + ' ' + args.join(", "));
    }
    static QString flag(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
    static QString number(qint64 value) { return QString::number(value); }

private:
    VLiveSession::Ports m_before;
};
