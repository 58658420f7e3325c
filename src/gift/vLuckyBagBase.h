#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QEvent;

// A popup of the gift panel that belongs to some gifts (lucky bags, gift bars,
// detail tips). Subclasses say which gifts they serve and how they show for
// one; the base reports losing activation a moment later, when the window
// that took it is known.
class vLuckyBagBase : public QWidget
{
    Q_OBJECT
public:
    explicit vLuckyBagBase(QWidget* parent = nullptr);

    // Whether this popup serves the gift.
    virtual bool containsGift(const QString& giftId);
    // Prepares the popup for the gift and shows it.
    virtual void showForGift(const QString& giftId);
    // Asks the server for the popup's own data.
    virtual void requestData();
    // Refreshes the popup each time the gift panel is shown.
    virtual void reloadData();
    // The gifts the popup serves, where it has a fixed list.
    virtual QStringList giftIdList();

    // Test hook: lets a popup that keeps the base's answers serve these gifts.
    void setGiftIdList(const QStringList& giftIds) { m_testGiftIds = giftIds; }

signals:
    void sigWindowDeactive(vLuckyBagBase* popup);

protected:
    bool event(QEvent* e) override;

private:
    QStringList m_testGiftIds;
};
