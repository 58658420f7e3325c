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
    // Declared by the im part as well; this copy goes at the merge.
    QString tempValue(const QString& group, const QString& key, const QString& defaultValue) override
    {
        record("tempValue", {group, key, defaultValue});
        return QString();
    }
    void setTempValue(const QString& group, const QString& key, const QString& value) override
    {
        record("setTempValue", {group, key, value});
    }
    QtPromise::QPromise<KxServerResponse> sendInquire(const QString& roomId) override
    {
        record("sendInquire", {roomId});
        return QtPromise::resolve(KxServerResponse());
    }
    QtPromise::QPromise<KxServerResponse> checkFightRoom(const QString& roomId) override
    {
        record("checkFightRoom", {roomId});
        return QtPromise::resolve(KxServerResponse());
    }
    QtPromise::QPromise<KxServerResponse> getAllFightRoomList() override
    {
        record("getAllFightRoomList");
        return QtPromise::resolve(KxServerResponse());
    }
    QtPromise::QPromise<void> getAnchorFightInfo(const QString& anchorId) override
    {
        record("getAnchorFightInfo", {anchorId});
        return QtPromise::resolve();
    }
    vNewPrankModel* getPrankModel() override { return prankModel; }
    void sendPrankMsg(const QString& content) override { record("sendPrankMsg", {content}); }
    void prankPeer(const QString& peerId, bool isPeak) override { record("prankPeer", {peerId, flag(isPeak)}); }
    // The prank model the double hands out (null by default).
    vNewPrankModel* prankModel = nullptr;
    // The arguments of each recorded call of name, in order ("a, b").
    QStringList argsOf(const QString& name) const
    {
        QStringList args;
        const QString prefix = name + QLatin1Char(' ');
        for (const QString& call : calls) {
            if (call.startsWith(prefix))
                args << call.mid(prefix.size());
        }
        return args;
    }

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
