#pragma once

#include "AuthorityGiftInfo.h"
#include "CooldownGiftType.h"
#include "GiftBoxInfo.h"
#include "VBagGoodsInfo.h"
#include "stCooldownGiftData.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtPromise>

class VInstanceOwner;
class vChatGiftPanel;
class vGiftPanel;
struct KxServerResponse;

// The gift manager: sends gifts and keeps the week-star titles.
class vGiftManager : public QObject
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static vGiftManager* getInstance();

    // "BagCmd.getWeekStarGiftList" into the week-star map (gift id, title flag).
    QtPromise::QPromise<void> updateWeekStarTag();
    bool isWeekStarGift(const QString& giftId) const;
    bool isWeekStarTitle(const QString& giftId) const;

    // True when the gift boxes were never loaded or were loaded longer ago than the maximum age.
    bool isGiftBoxInfoStale() const;
    // "MyCmd.getGiftBoxTabInfo"; emits sigGiftBoxInfoUpdate once it settled either way.
    void updateGiftBoxs();
    void setGiftBoxMaxAge(int ms) { m_giftBoxMaxAgeMs = ms; }
    // The gift boxes of the last load that answered, in reply order.
    const QVector<GiftBoxInfo>& getGiftBoxInfos() const { return m_giftBoxes; }

    // Gift panel and sending, not built yet: each logs its call.
    // mode 1 package tab, 2 gift tab, 1001 the default tab.
    void showGiftPanel(int mode, const QString& receiverName = QString(), const QString& giftId = QString());
    // Stores whether gifts go out anonymously; true once stored.
    bool updateAnonymous(bool anonymous);
    QtPromise::QPromise<void> sendGift(const QString& anchorId, const QString& giftId, int num, const QString& roomId,
                                       int groupCount, const QString& prankId);
    bool anonymous() const { return m_anonymous; }

    // Panels, package, cool-downs and trump titles, not built yet: the room gift
    // panel stays null, the requests only log, the sends reject.
    QSharedPointer<vGiftPanel> getGiftPanel() const { return m_giftPanel; }
    void hideGiftPanel();
    // Creates the chat gift panel on first use and shows it for the conversation.
    void showChatGiftPanel(const QString& receiverId, int chatType);
    QSharedPointer<vChatGiftPanel> getChatGiftPanel() const { return m_chatGiftPanel; }
    QtPromise::QPromise<void> sendGifts(const QStringList& userIds, const QString& giftId, int giftNum,
                                        const QString& roomId, int groupNum);
    // A send to the user himself rejects with "不可以送给自己".
    QtPromise::QPromise<void> sendGiftChat(const QString& receiverId, const QString& giftId, int giftNum, int sendType);
    QtPromise::QPromise<void> sendGiftRoomChat(const QString& roomId, const QString& receiverId, const QString& giftId,
                                               int giftNum, int sendType);
    // The advanced-gift list in reply order; empty before the first load.
    QList<AuthorityGiftInfo> getAuthorityGiftList() const { return m_authorityGifts; }
    // Replaces the advanced-gift list (the list's load, and tests).
    void setAuthorityGiftList(const QList<AuthorityGiftInfo>& gifts) { m_authorityGifts = gifts; }
    void updateBagGoodsInfo(const QString& giftId);
    void updateFreeGiftInfo();
    bool isTrumpGift(const QString& giftId) const;
    bool isTrumpTitle(const QString& giftId) const;

    // Gift cells: the week-star and trump maps (gift id, titled), settable for tests.
    void setWeekStarGifts(const QHash<QString, bool>& gifts) { m_weekStar = gifts; }
    void setTrumpGifts(const QHash<QString, bool>& gifts) { m_trump = gifts; }

    // ---- horn props ----
    // "ActivityCmd.getHornDefaultContent"; the reply's texts come as sigHornContentUpdate.
    QtPromise::QPromise<void> getHornDefaultContent(const QString& giftId);
    // "ActivityCmd.useHornGift" in the current room ("roomId" of the global
    // configuration); without a room nothing is sent and it rejects.
    QtPromise::QPromise<void> useHornGift(const QString& giftId, const QString& content);
signals:
    // The default texts of a horn prop, as the server answered.
    void sigHornContentUpdate(QString giftId, QStringList data);
    // ---- end of horn props ----

signals:
    void sigUpdateWeekStarTag();
    void sigGiftBoxInfoUpdate();
    // A gift of this kind was just sent: the cool-downs refresh.
    void sigUpdateCooldownGiftData(CooldownGiftType type, const QString& giftId, bool bEnterRoom);
    // Stops the cool-downs of a kind.
    void sigStopUpdateCooldownGiftData(CooldownGiftType type, const QString& giftId);
    void sigUpdateCooldownGiftInfo(const stCooldownGiftData& data);
    void sigPackageItemUpdate(const VBagGoodsInfo& info);
    void sigBagGoodsInfoUpdate(const QString& giftId);

private:
    vGiftManager();
    ~vGiftManager() override;

    void takeWeekStarReply(const KxServerResponse& reply);
    void takeGiftBoxReply(const KxServerResponse& reply);

    QHash<QString, bool> m_weekStar;
    QElapsedTimer m_giftBoxLoaded;
    QVector<GiftBoxInfo> m_giftBoxes;
    int m_giftBoxMaxAgeMs = 60000;
    bool m_anonymous = false;
    QSharedPointer<vGiftPanel> m_giftPanel;
    QSharedPointer<vChatGiftPanel> m_chatGiftPanel;
    QList<AuthorityGiftInfo> m_authorityGifts;
    QHash<QString, bool> m_trump;
};
