#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QtPromise>

class VInstanceOwner;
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

signals:
    void sigUpdateWeekStarTag();

private:
    vGiftManager();
    ~vGiftManager() override;

    void takeWeekStarReply(const KxServerResponse& reply);

    QHash<QString, bool> m_weekStar;
};
