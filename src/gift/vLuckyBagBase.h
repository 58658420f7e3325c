#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QEvent;

// A popup of the gift panel that belongs to some gifts (lucky bags and gift
// bars). This base claims the gifts of its id list (empty until the popup's
// data arrives), shows itself for one and reports losing activation a moment
// later, so the panel can see which window became active.
class vLuckyBagBase : public QWidget
{
    Q_OBJECT
public:
    explicit vLuckyBagBase(QWidget* parent = nullptr);

    virtual bool containsGift(const QString& giftId);
    virtual void showForGift(const QString& giftId);
    virtual void requestData();
    virtual void reloadData();
    virtual QStringList giftIdList();

    // The gifts the popup belongs to.
    void setGiftIdList(const QStringList& giftIds) { m_giftIds = giftIds; }
    QString shownGiftId() const { return m_shownGiftId; }

signals:
    void sigWindowDeactive();

protected:
    bool event(QEvent* e) override;

private:
    QStringList m_giftIds;
    QString m_shownGiftId;
};
