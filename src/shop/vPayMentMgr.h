#pragma once

#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QtPromise>
#include <QVector>

class VInstanceOwner;
class VProtoBufMessage;
struct KxServerResponse;

// One recharge gear as the server offers it.
struct stRechargeGear
{
    QString id;
    QString productId;
    double blackBean = 0;
    double addBlackBean = 0;
    int price = 0;
    QString showTips;
};

// The gears of one recharge type; never changed once stored.
struct stRechargeData
{
    // Diamonds per unit of gear price.
    double exchangeDiamond = 0;
    // Every gear with an id, in reply order (equal ids all stay).
    QVector<QSharedPointer<stRechargeGear>> gearList;
    // The same by id; of equal ids the later gear wins.
    QMap<QString, QSharedPointer<stRechargeGear>> gearMap;
};

// The recharge options: the latest gear set of each recharge type (1 晶豆,
// 2 diamonds), fetched from the server.
class vPayMentMgr : public QObject
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static constexpr int kBeanType = 1;
    static constexpr int kDiamondType = 2;

    static vPayMentMgr* getInstance();

    // The set stored for the type; null when none is (any type but 1 and 2).
    QSharedPointer<stRechargeData> getRechargeList(int type) const;
    // Drops every stored set and fetches types 1 and 2, also while an earlier
    // fetch runs (every reply that arrives is stored).
    QtPromise::QPromise<void> requestRechargeData();
    // Fetches and stores one type.
    QtPromise::QPromise<void> requestRechargeType(int type);
    bool isRequestPending() const { return m_pending > 0; }

signals:
    // Every requestRechargeData call, before its replies.
    void sigPayMentUpdate();
    // A set of the type was stored.
    void sigRechargeListUpdated(int type);

private:
    vPayMentMgr();
    ~vPayMentMgr() override;

    void storeRechargeReply(int type, const KxServerResponse& reply);

    QMap<int, QSharedPointer<stRechargeData>> m_rechargeData;
    int m_pending = 0;
};
