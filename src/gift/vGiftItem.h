#pragma once

#include "VBagGoodsInfo.h"

#include <QPointer>
#include <QRadioButton>
#include <QString>

#include <memory>

class QGraphicsOpacityEffect;
class QLabel;
class QPushButton;
class VCooldownGift;
class vPKGuardGiftTips;

// The selectable square of one gift in a gift grid: an ordinary gift, the
// daily free gift or one package goods item. The page that fills it sets the
// send properties (vGiftCellProperties.h) and reads them back; the cell
// itself sends nothing.
class vGiftItem : public QRadioButton
{
    Q_OBJECT
public:
    explicit vGiftItem(QWidget* parent = nullptr);
    ~vGiftItem() override;

    void setGift(const QString& giftId, int sendType);
    // The daily free gift of public configuration 191.
    void setFreeGift();
    void setBagGoods(const VBagGoodsInfo& goods);
    void setPrice(qint64 price);
    void setLocked(bool locked);
    // Pressing the cell opens the tips popup.
    void enablePressTips();

    QString giftId() const { return m_giftId; }
    // "免费" for 0 and below, else the diamonds with thousands separators and " 钻石".
    static QString priceText(qint64 price);
    // The popup exists only once the tips were asked for.
    vPKGuardGiftTips* tipsPopup() const { return m_tips.get(); }
    VCooldownGift* cooldown() const;

public slots:
    void sltPackageUpdate(const VBagGoodsInfo& info);
    void sltShowGiftTips();
    void sltShowHotCardToast();
    void sltSetLabelHidden(bool isHide);

protected:
    // The whole square answers the mouse, not only the (hidden) indicator.
    bool hitButton(const QPoint& pos) const override;

private:
    void buildForm();
    void addCooldown(int kind, const QString& imagePath, int total);
    void setBagPrice(qint64 price);
    void showCount(const VBagGoodsInfo& goods);
    void addGoodsDecorations(const VBagGoodsInfo& goods);
    QPushButton* addMoreButton();
    void addCountDown(const VBagGoodsInfo& goods);
    void updateTag(const QString& giftId);

    QLabel* label_name = nullptr;
    QLabel* label_price = nullptr;
    QLabel* label_image = nullptr;
    QLabel* label_num = nullptr;
    QLabel* label_range = nullptr;

    QString m_giftId;
    // Made on the first ask: a top-level window that filters every event.
    std::unique_ptr<vPKGuardGiftTips> m_tips;
    QLabel* m_tag = nullptr;
    // Lock icon and dimming, made on the first lock; the cell owns both.
    QLabel* m_lock = nullptr;
    QGraphicsOpacityEffect* m_dimming = nullptr;
    QPointer<VCooldownGift> m_cooldown;
};
