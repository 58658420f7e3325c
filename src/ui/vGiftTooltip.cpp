/*
 * Fills a fixed-height gift tooltip from the gift list and sets its width to fit the price line,
 * or the name when the gift is free.
 */
#include "vGiftTooltip.h"
#include "ui_vGiftTooltip.h"

#include "VGiftListMgr.h"

#include <QFontMetrics>

namespace {
const int kWidthExtra = 95;
}

vGiftTooltip::vGiftTooltip(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::vGiftTooltip>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedHeight(83);
}

vGiftTooltip::~vGiftTooltip() = default;

// A yuan is 100 diamonds: 1200 gives "12", 1250 gives "12.5" and 1255 gives "12.55". Six
// significant digits mean that whole amounts from 1000000 yuan turn into exponent form.
QString vGiftTooltip::yuanText(int diamonds)
{
    const double yuan = diamonds / 100.0;
    if (diamonds % 100 == 0)
        return QString::number(yuan, 'g', 6);
    if (diamonds % 10 == 0)
        return QString::number(yuan, 'f', 1);
    return QString::number(yuan, 'f', 2);
}

void vGiftTooltip::setGiftId(const QString& giftId)
{
    if (giftId.isEmpty())
        return;
    VGiftListMgr* gifts = VGiftListMgr::getInstance();
    const VGiftInfo info = gifts->getGiftInfoById(giftId);
    ui->label_image->setPixmap(QPixmap(gifts->getGiftImagePathById(giftId)));
    ui->label_name->setText(info.giftName);

    const QString yuan = yuanText(info.price);
    ui->label_price->setText(QStringLiteral("%1元/<font color = #0EF2D1>%2</font>钻石").arg(yuan).arg(info.price));
    // With no price line the name sits lower, at 25 and not 16, and alone decides the width.
    if (info.price == 0) {
        ui->label_price->hide();
        ui->label_name->move(74, 25);
        setFixedWidth(ui->label_name->fontMetrics().horizontalAdvance(info.giftName) + kWidthExtra);
        return;
    }
    ui->label_name->move(74, 16);
    ui->label_price->show();
    // The same line without markup, as measuring the rich text would count the font tags as
    // visible characters.
    const QString plain = QStringLiteral("%1元/%2钻石").arg(yuan).arg(info.price);
    setFixedWidth(ui->label_price->fontMetrics().horizontalAdvance(plain) + kWidthExtra);
}
