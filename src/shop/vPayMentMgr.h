#pragma once

#include <QHash>
#include <QObject>
#include <QSharedPointer>
#include <QVector>
#include <QtPromise>

class VInstanceOwner;
class VProtoBufMessage;

// The payment manager: recharge gears per recharge type.
class vPayMentMgr : public QObject
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static vPayMentMgr* getInstance();

    // "RechargeCmd.getRechargeData" for every stored recharge type.
    QtPromise::QPromise<void> requestRechargeData();
    void setRechargeTypes(const QVector<int>& types);
    QVector<int> rechargeTypes() const { return m_types; }
    // Decoded replies of the last request, by recharge type.
    QSharedPointer<VProtoBufMessage> rechargeData(int type) const;

signals:
    void sigRechargeDataUpdated();

private:
    vPayMentMgr();
    ~vPayMentMgr() override;

    QVector<int> m_types;
    QHash<int, QSharedPointer<VProtoBufMessage>> m_data;
};
