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

    // ---- mic ----

    // ---- pk ----

    // ---- activity ----

    // ---- user, account, fans and the online lists ----
    QWidget* makeRoomButton(QWidget* parent) override
    {
        record("makeRoomButton");
        return new QWidget(parent);
    }
    void setRoomButtonUser(QWidget*, const QString& userId) override { record("setRoomButtonUser", {userId}); }
    QWidget* makeGuardBadge(QWidget* parent) override
    {
        record("makeGuardBadge");
        return new QWidget(parent);
    }
    void setGuardBadge(QWidget*, const QString& name, int days) override
    {
        record("setGuardBadge", {name, number(days)});
    }
    QString nobleImageUrl(int, int) override { return QString(); }
    void openBrowserSetWidth(const QString& url, int width, bool half, bool toastVisible) override
    {
        record("openBrowserSetWidth", {url, number(width), flag(half), flag(toastVisible)});
    }
    void paintFunLevel(QPainter*, int&, int, int funLevel) override { record("paintFunLevel", {number(funLevel)}); }
    void paintAchievement(QPainter*, int&, int, int level) override { record("paintAchievement", {number(level)}); }
    QString waistcoatImage(int, int) override { return QString(); }
    void hideSearchResult() override { record("hideSearchResult"); }
    void openReport(const QString& userId, int entrance) override { record("openReport", {userId, number(entrance)}); }
    QString roomFansGroupName() override { return roomGroupName; }
    QString ownFansGroupName() override { return ownGroupName; }
    QStringList usersOnMic() override { return micUsers; }
    void muteRoomUser(const QString& userId, const QString& roomId, bool mute) override
    {
        record("muteRoomUser", {userId, roomId, flag(mute)});
    }
    void kickOutOfRoom(const QString& targetId, int minutes) override
    {
        record("kickOutOfRoom", {targetId, number(minutes)});
    }
    void inviteToMic(const QString& targetId, int micType) override { record("inviteToMic", {targetId, number(micType)}); }
    void setRoomMember(const QString& targetId, const QString& roomId, bool set) override
    {
        record("setRoomMember", {targetId, roomId, flag(set)});
    }
    void addCloseFriend(const QString& userId) override { record("addCloseFriend", {userId}); }
    void beginPrivateChat(const QString& userId, bool onlyAddModel) override
    {
        record("beginPrivateChat", {userId, flag(onlyAddModel)});
    }
    QString buildSenderJson(bool) override { return QString(); }
    vUserListModel* getGroupListModel() override { return groupListModel; }
    QtPromise::QPromise<void> bindMobile(const QString& mobile, const QString& msgCode) override
    {
        record("bindMobile", {mobile, msgCode});
        return QtPromise::resolve();
    }
    QtPromise::QPromise<void> sendGetMsgCode(const QString& phoneNumber, int msgType) override
    {
        record("sendGetMsgCode", {phoneNumber, number(msgType)});
        return QtPromise::resolve();
    }
    QtPromise::QPromise<void> reportUser(const QString& illegalId, int entrance, int reason, qint64 reportTime,
                                         const QString& content, bool isBlock, const QString& chatContent,
                                         const QStringList& imgsUrl) override
    {
        record("reportUser", {illegalId, number(entrance), number(reason), number(reportTime), content, flag(isBlock),
                              chatContent, imgsUrl.join(' ')});
        return QtPromise::resolve();
    }
    // The answers: the guard-group names, the users on the mic, the group conversations' model.
    QString roomGroupName;
    QString ownGroupName;
    QStringList micUsers;
    vUserListModel* groupListModel = nullptr;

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
