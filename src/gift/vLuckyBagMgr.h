#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

class vLuckyBagBase;

// The registry of the gift panel's popups that belong to gifts: which one
// serves a gift (the first registered that says so, remembered for good),
// which one is shown, and their losing activation. The popups are not owned.
class vLuckyBagMgr : public QObject
{
    Q_OBJECT
public:
    explicit vLuckyBagMgr(QObject* parent = nullptr);

    // Registers a popup once (null ignored) and relays its sigWindowDeactive.
    void addLuckyBag(vLuckyBagBase* w);
    // Closes every registered popup; the shown one is forgotten.
    void closeAll();
    // The registered popup that is itself the active window, or null.
    vLuckyBagBase* activeLuckyBag() const;
    QList<vLuckyBagBase*> luckyBagList() const;
    bool hasLuckyBag(const QString& giftId);
    // Shows the popup serving the gift, closing another one shown before;
    // null (and the shown one closed) when none serves it.
    vLuckyBagBase* showLuckyBag(const QString& giftId);
    void requestAll();
    void reloadAll();

signals:
    void sigWindowDeactive(vLuckyBagBase* w);

private:
    vLuckyBagBase* findLuckyBag(const QString& giftId);

    QList<vLuckyBagBase*> luckyBags;
    QMap<QString, vLuckyBagBase*> giftCache;
    QPointer<vLuckyBagBase> currentBag;
};
