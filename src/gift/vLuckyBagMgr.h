#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class vLuckyBagBase;

// The registry of the gift panel's popups that belong to gifts: which one
// claims a gift, which one is shown, and their losing activation.
class vLuckyBagMgr : public QObject
{
    Q_OBJECT
public:
    explicit vLuckyBagMgr(QObject* parent = nullptr);

    // Registers a popup once and relays its sigWindowDeactive.
    void addLuckyBag(vLuckyBagBase* w);
    // A registered popup claims the gift (the first in registration order).
    bool hasLuckyBag(const QString& giftId);
    // Shows the claiming popup for the gift, closing another one that is
    // shown; null when none claims it.
    vLuckyBagBase* showLuckyBag(const QString& giftId);
    // The registered popup that is the active window, or null.
    vLuckyBagBase* activeLuckyBag() const;
    void closeAll();
    QList<vLuckyBagBase*> luckyBagList() const;
    void requestAll();
    void reloadAll();

signals:
    void sigWindowDeactive(vLuckyBagBase* w);

private:
    vLuckyBagBase* claimer(const QString& giftId);

    QList<QPointer<vLuckyBagBase>> m_bags;
    QHash<QString, QPointer<vLuckyBagBase>> m_claims;
    QPointer<vLuckyBagBase> m_shown;
};
