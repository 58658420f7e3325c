/*
 * Draws one cell of the prank tab from the gift table. setGift stores the id, looks up name,
 * picture and price, and ends with updateStyle, which turns the gift's kind into a gradient and a
 * tag. Price and style can also be set alone later; neither changes the stored id.
 */
#include "vGiftPrankItem.h"

#include "ui_vGiftPrankItem.h"

#include "vGiftCellLook.h"
#include "VGiftListMgr.h"

#include <QDebug>
#include <QFileInfo>
#include <QPixmap>

namespace {

constexpr int kPrankItemTagY = 10;

struct PrankItemLook
{
    QString top;
    QString bottom;
    QString tag;
};

// Kinds other than 1 and 2 give three empty strings, so such a cell shows no tag text.
PrankItemLook prankItemLookOf(int kind)
{
    if (kind == 1)
        return { QStringLiteral("#6FB0F4"), QStringLiteral("#2B60D2"), QStringLiteral("整蛊") };
    if (kind == 2)
        return { QStringLiteral("#D14AE0"), QStringLiteral("#6817BC"), QStringLiteral("拯救") };
    return {};
}

} // namespace

vGiftPrankItem::vGiftPrankItem(QWidget* parent)
    : QRadioButton(parent)
    , ui(std::make_unique<Ui::vGiftPrankItem>())
{
    ui->setupUi(this);
}

// Defined here because unique_ptr needs the complete Ui type to delete it, and the header only
// declares that type.
vGiftPrankItem::~vGiftPrankItem() = default;

bool vGiftPrankItem::hitButton(const QPoint& pos) const
{
    return rect().contains(pos);
}

void vGiftPrankItem::setGift(const QString& giftId)
{
    if (giftId.isEmpty())
        return;
    m_giftId = giftId;
    const VGiftListMgr* gifts = VGiftListMgr::getInstance();
    const VGiftInfo gift = gifts->getGiftInfoById(giftId);
    const QString path = gifts->getGiftImagePathById(giftId);
    const bool hasPicture = QFileInfo::exists(path);
    if (!hasPicture)
        qInfo() << "礼物图片不存在" << giftId << path << gifts->getGiftImageUrlById(giftId);
    ui->label_name->setText(gift.giftName);
    // Without a picture file an empty pixmap is set, so that a reused button doesn't keep the
    // previous gift's picture.
    ui->label_image->setPixmap(hasPicture ? QPixmap(path) : QPixmap());
    setPrice(qint64(gift.price));
    updateStyle(giftId);
}

void vGiftPrankItem::setPrice(qint64 price)
{
    ui->label_price->setText(vGiftCellLook::priceText(price));
}

void vGiftPrankItem::updateStyle(const QString& giftId)
{
    const PrankItemLook look = prankItemLookOf(VGiftListMgr::getInstance()->getGiftInfoById(giftId).giftKind);
    setStyleSheet(QStringLiteral("QRadioButton::indicator { border-color:none; }QRadioButton { background-color: "
                                 "qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2); "
                                 "border-radius: 4px; } QRadioButton::checked { border: 2px solid #F5CC46; } "
                                 "QRadioButton::hover { border: 2px solid #F5CC46; } ")
                      .arg(look.top, look.bottom));
    ui->label_tag->setText(look.tag);
    // The label must take its text's size first, as the next line centres it by that width: a tag
    // 30 wide on a button 80 wide goes to x 25.
    ui->label_tag->adjustSize();
    ui->label_tag->move((width() - ui->label_tag->width()) / 2, kPrankItemTagY);
}
