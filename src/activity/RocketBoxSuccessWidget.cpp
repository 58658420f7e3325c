#include "RocketBoxSuccessWidget.h"

#include "RocketBoxPopupForm.h"
#include "vActivityFormLabel.h"
#include "VGiftListMgr.h"

#include <QPixmap>

RocketBoxSuccessWidget::RocketBoxSuccessWidget(QWidget* parent)
    : QWidget(parent)
{
    frame = rocketBoxPopupFrame(this, "RocketBoxSuccess", QStringLiteral(":/Activity/Annual/dc_bg_zj.png"));
    labelImage = activityFormLabel(this, "labelImage", QRect(100, 82, 148, 148), QString());
    labelImage->setScaledContents(true);
    labelGift = activityFormLabel(this, "labelGift", QRect(0, 240, 348, 20),
                                  QStringLiteral("font-weight: 800;\nfont-size: 16px;\ncolor: rgba(251,227,149,1);"));
    labelGift->setAlignment(Qt::AlignCenter);
    // Gift names come from the table: shown as text.
    labelGift->setTextFormat(Qt::PlainText);
    labelGift->setText(QStringLiteral("XXX（X个）"));
    labelLink = activityFormLabel(this, "labelLink", QRect(0, 266, 348, 21),
                                  QStringLiteral("font-size: 12px;\ncolor: #FFFFFF;"));
    labelLink->setAlignment(Qt::AlignCenter);
    labelLink->setTextFormat(Qt::RichText);
    labelLink->setText(QStringLiteral("<p>请前往<a href=\"1\"><span style=\"text-decoration: underline; "
                                      "color:#0000ff;\">【包裹】</span></a>中查看</p>"));
    pushButton = rocketBoxPopupButton(this, QStringLiteral("好 的"));
    connect(pushButton, &QPushButton::clicked, this, &RocketBoxSuccessWidget::sltButtonClose);
    connect(labelLink, &QLabel::linkActivated, this, &RocketBoxSuccessWidget::sltHyperLinkClicked);
}

RocketBoxSuccessWidget::~RocketBoxSuccessWidget() = default;

void RocketBoxSuccessWidget::setGift(const RocketBoxOpenInfo& info)
{
    labelImage->clear();
    labelGift->setText(QStringLiteral("XXX（X个）"));
    const VGiftListMgr* gifts = VGiftListMgr::getInstance();
    labelGift->setText(QStringLiteral("%1（%2个）").arg(gifts->getGiftNameById(info.giftId)).arg(info.count));
    const QString path = gifts->getGiftImagePathById(info.giftId);
    if (!path.isEmpty())
        labelImage->setPixmap(QPixmap(path));
}

void RocketBoxSuccessWidget::sltButtonClose()
{
    close();
}

void RocketBoxSuccessWidget::sltHyperLinkClicked(const QString& link)
{
    Q_UNUSED(link)
    close();
    emit sigMoveToPackage();
}
