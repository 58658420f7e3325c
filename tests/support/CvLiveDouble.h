#pragma once

#include "SendGiftBroadCast.h"
#include "VCheckPort.h"
#include "VImPort.h"
#include "VLiveSession.h"
#include "VMoneyPort.h"
#include "VPagePort.h"
#include "VRoomPort.h"
#include "sendGiftData.h"
#include "stEnterRoom.h"

#include <QMap>
#include <QPoint>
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
    void showGiftToast(const QString& text, const QPoint& pos) override
    {
        record("showGiftToast", {text, number(pos.x()), number(pos.y())});
    }
    void openPrankPanel() override { record("openPrankPanel"); }
    void showTitlePopup(const QString& text) override { record("showTitlePopup", {text}); }
    void showUsePrankCardPopup(const QString& roomId) override { record("showUsePrankCardPopup", {roomId}); }
    void showGuardsPay(int index) override { record("showGuardsPay", {number(index)}); }
    void hideGiftPanel() override { record("hideGiftPanel"); }
    QWidget* makeBrowserWindow() override
    {
        record("makeBrowserWindow");
        return nullptr;
    }
    void loadBrowserUrl(QWidget*, const QString& url, bool hideTitleButtons) override
    {
        record("loadBrowserUrl", {url, flag(hideTitleButtons)});
    }
    QStringList getCurrentAnchorIds() const override { return anchorIds; }
    QString getSetting(const QString& group, const QString& key, const QString& defaultValue) override
    {
        return settings.value(group + '/' + key, defaultValue);
    }
    void setSetting(const QString& group, const QString& key, const QString& value) override
    {
        record("setSetting", {group, key, value});
        settings.insert(group + '/' + key, value);
    }
    FansGroupData guardData() override { return guard; }
    void storeGroupName(const QString& name) override { record("storeGroupName", {name}); }
    QtPromise::QPromise<void> getFansGroupList(const QString& liveUserId, int start, int end) override
    {
        record("getFansGroupList", {liveUserId, number(start), number(end)});
        return QtPromise::resolve();
    }
    QtPromise::QPromise<void> setFansGroupName(const QString& name) override
    {
        record("setFansGroupName", {name});
        return QtPromise::resolve();
    }
    void updateFansGroupData() override { record("updateFansGroupData"); }
    QtPromise::QPromise<KxServerResponse> buyFansGroup(const QString& id, const QString& anchorId) override
    {
        record("buyFansGroup", {id, anchorId});
        return QtPromise::resolve(KxServerResponse());
    }
    void echoSentGift(const SendGiftBroadCast& gift) override
    {
        record("echoSentGift", {gift.giftId, number(gift.giftNum), gift.toUserId});
    }
    void sendImCustomText(const QString& receiverId, const QString& text) override
    {
        record("sendImCustomText", {receiverId, text});
    }
    void openServiceChat(QWidget*, bool inRoom) override { record("openServiceChat", {flag(inRoom)}); }
    void openServiceConversation() override { record("openServiceConversation"); }
    bool interceptForRealNameCheck(const sendGiftData&, int flag) override
    {
        record("interceptForRealNameCheck", {number(flag)});
        return realNameHold;
    }
    QtPromise::QPromise<QString> sensitiveWordFilter(const QString& checkContent, const QString&, const QString&,
                                                     int, int) override
    {
        record("sensitiveWordFilter", {checkContent});
        return QtPromise::resolve(checkContent);
    }
    // The answers of this section: the room's anchors, the settings by
    // "group/key", the guard data and the real-name hold.
    QStringList anchorIds;
    QMap<QString, QString> settings;
    FansGroupData guard;
    bool realNameHold = false;


    // ---- im ----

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
