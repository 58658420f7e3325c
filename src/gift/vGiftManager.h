#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QtPromise>

class VInstanceOwner;
struct KxServerResponse;

// One gift box of the gift-box tab: its name, gift id, price and the gifts it
// holds (name, gift id) in list order.
struct GiftBoxEntry
{
    QString name;
    QString giftId;
    int price = 0;
    QList<QPair<QString, QString>> contents;
};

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
    // The gift boxes of the last load that answered.
    QList<GiftBoxEntry> giftBoxes() const { return m_giftBoxes; }

    // Gift panel and sending, not built yet: each logs its call.
    // mode 1 package tab, 2 gift tab, 1001 the default tab.
    void showGiftPanel(int mode, const QString& receiverName = QString(), const QString& giftId = QString());
    // Stores whether gifts go out anonymously; true once stored.
    bool updateAnonymous(bool anonymous);
    QtPromise::QPromise<void> sendGift(const QString& anchorId, const QString& giftId, int num, const QString& roomId,
                                       int groupCount, const QString& prankId);
    bool anonymous() const { return m_anonymous; }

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
    // Stops refreshing a cool-down gift (type 0: the daily free gift).
    void sigStopUpdateCooldownGiftData(int type, const QString& giftId);

private:
    vGiftManager();
    ~vGiftManager() override;

    void takeWeekStarReply(const KxServerResponse& reply);
    void takeGiftBoxReply(const KxServerResponse& reply);

    QHash<QString, bool> m_weekStar;
    QElapsedTimer m_giftBoxLoaded;
    QList<GiftBoxEntry> m_giftBoxes;
    int m_giftBoxMaxAgeMs = 60000;
    bool m_anonymous = false;
};
