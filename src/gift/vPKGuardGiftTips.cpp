/*
 * Shows a small card on top of other windows with a gift's name, a text about it and its picture.
 * showTips empties the card, fills in name and text, asks for the picture and shows the card
 * without waiting for it, so the picture may appear later. A filter on the whole application hides
 * the card at the next mouse press.
 */
#include "vPKGuardGiftTips.h"

#include "ui_vPKGuardGiftTips.h"

#include "VGiftListMgr.h"
#include "VPublicConfigMgr.h"
#include "VSystemConfigMgr.h"
#include "vUserImageInfoManager.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QPointer>

namespace {
// System configuration: the pretty-number card fragments per card.
constexpr int kGiftTipsFragmentsDefine = 156;
} // namespace

vPKGuardGiftTips::vPKGuardGiftTips(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , ui(std::make_unique<Ui::vPKGuardGiftTips>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_TranslucentBackground);
    // The filter sees the events of every object in the main thread, so eventFilter has to stay
    // cheap. Qt removes it when the card is destroyed.
    qApp->installEventFilter(this);
}

vPKGuardGiftTips::~vPKGuardGiftTips() = default;

// Any press anywhere hides the card; the press goes on as usual.
bool vPKGuardGiftTips::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress)
        hide();
    return QWidget::eventFilter(watched, event);
}

void vPKGuardGiftTips::clearTips()
{
    ui->label_image->clear();
    ui->label_name->clear();
    ui->label_text->clear();
}

void vPKGuardGiftTips::showTips(const QString& giftId)
{
    if (giftId.isEmpty())
        return;
    // Without this the previous gift's picture would stay beside the new name until the new one is
    // loaded.
    clearTips();
    const VGiftInfo info = VGiftListMgr::getInstance()->getGiftInfoById(giftId);
    ui->label_name->setText(info.giftName);
    // Both ids are passed because the first rule tests the id in the gift record, while the others
    // test the id that was asked for.
    ui->label_text->setText(tipsText(giftId, info.giftId, info.description));
    ui->label->setPixmap(QPixmap(QStringLiteral(":/gift/gift/gift_tips.png")));
    requestPicture(giftId);
    show();
}

// First match wins; the two event rules also hide the tips icon.
QString vPKGuardGiftTips::tipsText(const QString& giftId, const QString& recordId, const QString& description)
{
    if (recordId == QLatin1String("lhspk")) {
        // The configured value goes into the text as it is: "10" gives "需要10个靓号卡碎片合成靓号卡".
        const QString fragments = VSystemConfigMgr::getInstance()->getInfoByDefine(kGiftTipsFragmentsDefine).value;
        return QStringLiteral("需要%1个靓号卡碎片合成靓号卡").arg(fragments);
    }
    if (giftId == QLatin1String("fdzlx"))
        return QStringLiteral("使用助力箱后将可获得一个年度福袋区间，48小时后可再次使用");
    if (giftId == QLatin1String("A191G11")) {
        ui->label->hide();
        return QStringLiteral("活动期间送出可得今日福袋幸运数字提示");
    }
    // The configured gifts come after the fixed ids, so a gift with a text of its own above keeps
    // it even when the configuration names it too.
    if (VPublicConfigMgr::getInstance()->getInfoByDefine(PUBLIC_TIPS_GIFTS).value.contains(giftId, Qt::CaseSensitive)) {
        ui->label->hide();
        return QStringLiteral("礼物tip：送出可为主播真爱定格");
    }
    return description;
}

// The cached gift picture, fetched first when missing; a failure leaves it empty.
void vPKGuardGiftTips::requestPicture(const QString& giftId)
{
    const VGiftListMgr* gifts = VGiftListMgr::getInstance();
    // Turns null when the card is destroyed, so a picture arriving late does not touch a deleted
    // form.
    const QPointer<vPKGuardGiftTips> self(this);
    vUserImageInfoManager::getInstance()
        ->requestImage(gifts->getGiftImagePathById(giftId), gifts->getGiftImageUrlById(giftId), true)
        .then(this, [self](const QString& path) {
            if (self && !path.isEmpty())
                self->ui->label_image->setPixmap(QPixmap(path));
        });
}
