#pragma once

#include "AuthorityGiftInfo.h"
#include "CooldownGiftType.h"
#include "GiftBoxInfo.h"
#include "GiftComboInfo.h"
#include "stCooldownGiftData.h"
#include "VBagGoodsInfo.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QtPromise>
#include <QVector>

class VInstanceOwner;
class QWidget;
class vChatGiftPanel;
class vGiftPanel;
struct KxServerResponse;

// Where the gift features meet: sends gifts, stamps and props, keeps the
// package, titles, gift boxes and the running combo, owns the two gift panels
// and publishes every change through its signals.
class vGiftManager : public QObject
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static vGiftManager* getInstance();
    // An explicit instance (tests); the program uses only getInstance.
    explicit vGiftManager(QObject* parent = nullptr);
    ~vGiftManager() override;

    // ---- panels and the anonymous flag ----
    // openMode 0 does nothing; 1 package, 2 gift tab, 3 stamps, 7 annual, 1001 the default tab.
    void showGiftPanel(int openMode, const QString& userId = QString(), const QString& giftId = QString());
    // Opens the panel on its default tab when it does not exist yet, then selects the receiver.
    void showGiftPanelFor(const QString& userId);
    void hideGiftPanel();
    QSharedPointer<vGiftPanel> getGiftPanel() const { return m_giftPanel; }
    // Creates the chat gift panel on first use and shows it for the conversation.
    void showChatGiftPanel(const QString& receiverId, const int& chatType);
    QSharedPointer<vChatGiftPanel> getChatGiftPanel() const { return m_chatGiftPanel; }
    // Stores the server's answer and emits sigAnonymousSend, also when unchanged.
    void setAnonymousSend(bool anonymous);
    bool isAnonymousSend() const { return m_anonymousSend; }
    // A cloaked noble 4-6 asks the server to send anonymously; always true at once.
    bool updateAnonymous(int ignored);

    // ---- sending ----
    QtPromise::QPromise<void> sendGift(const QString& receiverId, const QString& giftId, int giftNum,
                                       const QString& roomId, int groupNum, QString prankId = QString());
    // sendGift without the real-name hold (the check dialog resumes with it).
    QtPromise::QPromise<void> sendGift_(const QString& receiverId, const QString& giftId, int giftNum,
                                        const QString& roomId, int groupNum, QString prankId = QString());
    QtPromise::QPromise<void> sendGifts(QStringList receiverIds, const QString& giftId, int giftNum,
                                        const QString& roomId, int groupNum);
    QtPromise::QPromise<void> sendGifts_(QStringList receiverIds, const QString& giftId, int giftNum,
                                         const QString& roomId, int groupNum);
    QtPromise::QPromise<void> sendBagGift(const QString& receiverId, const QString& giftId, int groupNum,
                                          const QString& roomId);
    QtPromise::QPromise<void> sendBagGifts(QStringList receiverIds, const QString& giftId, int groupNum,
                                           const QString& roomId);
    QtPromise::QPromise<void> sendGiftChat(const QString& receiverId, const QString& giftId, const int& giftNum,
                                           const int& sendType);
    QtPromise::QPromise<void> sendGiftRoomChat(const QString& roomId, const QString& receiverId, const QString& giftId,
                                               const int& giftNum, const int& sendType);
    // The own gift played at once while the session is a playback of the own live.
    void showSendGiftBroadCast(QString toUserId, QString roomId, QString giftId, int giftNum, int groupNum);

    // ---- combo ----
    void sendGiftCombo(GiftComboInfo info);
    bool isSameCombo(GiftComboInfo info) const;
    GiftComboInfo pendingCombo() const { return m_combo; }
    // 5000 ms unless a test shortens it.
    void setComboInterval(int ms) { m_comboTimer.setInterval(ms); }

    // ---- stamps ----
    void sendStamp(const QString& userId, const QString& stampId, int stampActionType, const QString& roomId);
    void sendStamp_(const QString& userId, const QString& stampId, int stampActionType, const QString& roomId);
    void sendFunStamp(const QString& stampId, const QString& userId);

    // ---- package goods and cool-downs ----
    // Reloads the package; giftId comes back in sigBagGoodsInfoUpdate.
    void updateBagGoodsInfo(const QString& giftId);
    const QVector<VBagGoodsInfo>& getBagGoodsInfo() const { return m_bagGoods; }
    void minusPackage(const QString& goodsId, int count);
    // "BagCmd.getFreeGiftData"; the answer comes as sigUpdateCooldownGiftInfo.
    void updateFreeGiftInfo();

    // ---- gift boxes, titles and gift lists ----
    // "MyCmd.getGiftBoxTabInfo"; emits sigGiftBoxInfoUpdate once it settled either way.
    void updateGiftBoxs();
    // The gift boxes of the last load that answered, in reply order.
    const QVector<GiftBoxInfo>& getGiftBoxInfos() const { return m_giftBoxes; }
    // The first box of that id, or a default box.
    GiftBoxInfo getGiftBoxInfo(const QString& giftId) const;
    // True when the boxes were never loaded or were loaded longer ago than the maximum age.
    bool isGiftBoxInfoStale() const;
    void setGiftBoxMaxAge(int ms) { m_giftBoxMaxAgeMs = ms; }
    // Whether the gift-box tab is shown ("showTab" of the last box load).
    bool isPanelFlag() const { return m_giftBoxTab; }
    // "BagCmd.getWeekStarGiftList" into the week-star map (gift id, title flag).
    QtPromise::QPromise<void> updateWeekStarTag();
    void updateTrumpTag();
    bool isWeekStarGift(const QString& giftId) const;
    bool isWeekStarTitle(const QString& giftId) const;
    bool isTrumpGift(const QString& giftId) const;
    bool isTrumpTitle(const QString& giftId) const;
    // The week-star and trump maps (gift id, titled), settable for tests.
    void setWeekStarGifts(const QHash<QString, bool>& gifts) { m_weekStar = gifts; }
    void setTrumpGifts(const QHash<QString, bool>& gifts) { m_trump = gifts; }
    // One load at a time: a call while one runs resolves at once.
    QtPromise::QPromise<void> loadAuthorityGiftList();
    // The level-locked gift list in reply order; empty before the first load.
    QList<AuthorityGiftInfo> getAuthorityGiftList() const { return m_authorityGifts; }
    // Replaces the level-locked list (tests).
    void setAuthorityGiftList(const QList<AuthorityGiftInfo>& gifts) { m_authorityGifts = gifts; }
    // "MyCmd.getGiftListByType"; the ids shown come as sigGiftUpdateByType.
    void loadGiftListByType(int type);

    // ---- use of package goods and cards ----
    QtPromise::QPromise<void> openBox();
    QtPromise::QPromise<void> useExpCard(QString cardId);
    QtPromise::QPromise<void> useNobleVipCard(QString cardId);
    QtPromise::QPromise<void> useCuteNumberCard();
    // Asks before replacing a running noble trial, then uses the card.
    void checkNobleTrialCard(const QString& cardId);
    void useNobleTrialCard(const QString& cardId, const QString& cardName);
    void useLuckyBagHelper();

    // ---- room props, horns and the cloak prompt ----
    QtPromise::QPromise<void> usePkProp(QString userId, QString propId);
    QtPromise::QPromise<void> useVideoPkProp(QString propId);
    QtPromise::QPromise<void> usePrankCard();
    QtPromise::QPromise<void> useHeatCard(QString roomId);
    // "ActivityCmd.getHornDefaultContent"; the reply's texts come as sigHornContentUpdate.
    QtPromise::QPromise<void> getHornDefaultContent(QString giftId);
    // "ActivityCmd.useHornGift" in the current room; without a room nothing is sent and it rejects.
    QtPromise::QPromise<void> useHornGift(const QString& giftId, const QString& content);
    // True when the action may go on: no cloak, or the user agreed to take it off.
    bool confirmWarriorCloakOff(QWidget* parent);

signals:
    void sigUpdateCooldownGiftData(CooldownGiftType type, QString giftId, bool bEnterRoom);
    void sigStopUpdateCooldownGiftData(CooldownGiftType type, QString giftId);
    void sigUpdateCooldownGiftInfo(stCooldownGiftData cooldownGiftData);
    void sigGiftUpdateByType(QStringList giftIdList, int giftType);
    void sigPackageItemUpdate(VBagGoodsInfo info);
    void sigBagGoodsInfoUpdate(QString giftId);
    void sigUpdateWeekStarTag();
    void sigUpdateTrumpTag();
    void sigHornContentUpdate(QString giftId, QStringList data);
    void sigSelectedSendUser(QString userId);
    void sigSelectedSendAll(bool status, QString userId);
    void sigAnonymousSend(bool status);
    void sigGiftBoxInfoUpdate();
    void sigSendLuckyBag(QString id);
    void sigUseLuckyBagHelper(int tabIdx, QString giftId);

private slots:
    void sltDoSendCombo();

private:
    void takeWeekStarReply(const KxServerResponse& reply);
    void takeGiftBoxReply(const KxServerResponse& reply);

    // ---- package state ----
    QVector<VBagGoodsInfo> m_bagGoods;
    // Counts the fills of the list; a reload adds its timed gifts only to its own fill.
    quint64 m_bagGeneration = 0;

    // ---- titles, boxes and lists ----
    QHash<QString, bool> m_weekStar;
    QHash<QString, bool> m_trump;
    QList<AuthorityGiftInfo> m_authorityGifts;
    bool m_authorityLoading = false;
    QVector<GiftBoxInfo> m_giftBoxes;
    QElapsedTimer m_giftBoxLoaded;
    int m_giftBoxMaxAgeMs = 60000;
    bool m_giftBoxTab = false;

    // ---- panels and the anonymous flag ----
    QSharedPointer<vGiftPanel> m_giftPanel;
    QSharedPointer<vChatGiftPanel> m_chatGiftPanel;
    bool m_anonymousSend = false;

    // ---- combo ----
    GiftComboInfo m_combo;
    QTimer m_comboTimer;
};
