#pragma once

#include "AuthorityGiftInfo.h"

#include <QPointer>
#include <QRadioButton>

class QFrame;
class QGraphicsOpacityEffect;
class QLabel;
class VCooldownGift;

// The cell of the advanced-gift tab: a gift unlocked by a level (wealth,
// nobility, guard, paid level or VIP subscription) with its advanced record.
// The tab sets the send properties (vGiftCellProperties.h) and reads them back.
class vAdvancedGiftItem : public QRadioButton
{
    Q_OBJECT
public:
    explicit vAdvancedGiftItem(QWidget* parent = nullptr);

    // Stores the record and fills the cell.
    void setData(const AuthorityGiftInfo& record);
    AuthorityGiftInfo data() const { return m_record; }

    void setPrice(qint64 price);
    VCooldownGift* cooldown() const;

protected:
    // The whole square answers the mouse, not only the (hidden) indicator.
    bool hitButton(const QPoint& pos) const override;

private:
    void buildForm();
    void showImage(const QString& path, int sendInterval);
    void updateTag();
    void showNobleTag();
    void showTextTag(const QString& text, const QString& sheet);
    void showPaidLevelTag();
    void showVipTag();
    void setAdvImage(const QString& image, const QString& textColour, const QRect& geometry);

    // The form, bottom to top.
    QFrame* frame_main = nullptr;
    QLabel* label_price = nullptr;
    QLabel* label_name = nullptr;
    QLabel* label_image = nullptr;
    QLabel* label_lock = nullptr;
    QFrame* frame_tag = nullptr;
    QLabel* label_tag = nullptr;
    QLabel* label_advImage = nullptr;

    AuthorityGiftInfo m_record;
    // Laid over frame_main while the gift is locked.
    QGraphicsOpacityEffect* m_dimming = nullptr;
    QPointer<VCooldownGift> m_cooldown;
};
