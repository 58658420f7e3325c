/*
 * Shows one wish and sends its gift, one piece per click. setWishInfo fills the labels and keeps
 * the info that the later sends read, so it and the anchor id have to be set before a click can do
 * anything useful. Both buttons end in sendOneGift, which checks and then returns the promise of
 * the send. The send button waits for success and then enters combo mode; the combo button sends
 * at once and runs its own countdown. When that runs out, sltWidgetBtnHideHandle restores the
 * normal layout.
 */
#include "vWishPoolItem.h"

#include "vActivityFormLabel.h"
#include "VGiftListMgr.h"
#include "VGlobalConfig.h"
#include "VLiveSession.h"
#include "VMoneyPort.h"
#include "VPublicConfigMgr.h"
#include "vUserImageInfoManager.h"
#include "vWishPoolCountdownBtn.h"
#include "vWishPoolManager.h"

#include <QDebug>
#include <QFileInfo>
#include <QFrame>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

namespace {
const QString kItemFont = QStringLiteral("font-family: '微软雅黑'; ");
constexpr int kLogoSide = 53;
} // namespace

vWishPoolItem::vWishPoolItem(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vWishPoolItem"));
    resize(108, 191);
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frame"));
    m_frame->setGeometry(0, 0, 108, 191);
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setFrameShadow(QFrame::Raised);
    setFrameStyleSheet(QStringLiteral("QFrame#frame { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                      "stop:0 rgba(19, 70, 101, 0), "
                                      "stop:1 rgba(19, 70, 101, 0.8)); border-radius: 12px; }"));
    m_labelLogo = activityFormLabel(m_frame, "label_logo", QRect(21, 10, 66, 66), QString());
    m_labelName = activityFormLabel(m_frame, "label_name", QRect(0, 87, 108, 13),
                                    QStringLiteral("font-size: 13px; color: rgba(255, 255, 255, 1); ") + kItemFont);
    m_labelName->setAlignment(Qt::AlignCenter);
    // Plain text shows a gift name with markup characters literally instead of rendering it.
    m_labelName->setTextFormat(Qt::PlainText);
    m_labelName->setText(QStringLiteral("未许愿礼物"));
    m_labelPrice = activityFormLabel(m_frame, "label_price", QRect(0, 104, 108, 11),
                                     QStringLiteral("font-size: 11px; color: rgba(255,255,255,0.8); ") + kItemFont);
    m_labelPrice->setAlignment(Qt::AlignCenter);
    m_labelPrice->setText(QStringLiteral("0钻石"));
    m_progressBar = new QProgressBar(m_frame);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setGeometry(23, 119, 62, 4);
    m_progressBar->setTextVisible(false);
    m_progressBar->setValue(0);
    m_progressBar->setStyleSheet(QStringLiteral(
        "QProgressBar#progressBar { border-radius: 2px; background: rgba(255, 255, 255, 0.11); border: none; }\n"
        "QProgressBar::chunk { background-color: rgba(0, 220, 189, 1); border-radius: 2px; }"));
    m_labelProgress = activityFormLabel(m_frame, "label_progress", QRect(0, 130, 108, 14),
                                        QStringLiteral("font-size: 12px; color: rgba(255, 255, 255, 1); ") + kItemFont);
    m_labelProgress->setAlignment(Qt::AlignCenter);
    m_labelProgress->setText(QStringLiteral("<font color=#FF10FFDD >0</font>/0"));
    m_sendButton = new QPushButton(m_frame);
    m_sendButton->setObjectName(QStringLiteral("pushButton_send"));
    m_sendButton->setGeometry(22, 151, 60, 30);
    m_sendButton->setStyleSheet(
        QStringLiteral(
            "QPushButton#pushButton_send { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
            "stop:0 rgba(44, 233, 208, 1), stop:1 rgba(21, 174, 216, 1)); border-radius: 15px; font-size: 12px; "
            "color: #000000; ")
        + kItemFont + QStringLiteral("}"));
    m_sendButton->setText(QStringLiteral("赠送"));
    m_comboButton = new vWishPoolCountdownBtn(m_frame);
    m_comboButton->setObjectName(QStringLiteral("widget_btn"));
    m_comboButton->setGeometry(22, 120, 64, 64);
    m_comboButton->hide();
    connect(m_sendButton, &QPushButton::clicked, this, &vWishPoolItem::sltBtnSwitch);
    connect(m_comboButton, &vWishPoolCountdownBtn::sigBtnHide, this, &vWishPoolItem::sltWidgetBtnHideHandle);
    // Combo clicks go to the plain send, not to sltBtnSwitch: the button has its own restart of
    // the count, so combo mode need not be entered again.
    connect(m_comboButton, &vWishPoolCountdownBtn::sigBtnClick, this, &vWishPoolItem::sltSendGift);
}

void vWishPoolItem::setFrameStyleSheet(const QString& sheet)
{
    m_frame->setStyleSheet(sheet);
}

bool vWishPoolItem::isComboMode() const
{
    // isHidden reads the button's own hide state, so the answer stays right while the item or the
    // panel around it is not on screen; isVisible would be false then.
    return !m_comboButton->isHidden();
}

void vWishPoolItem::setLogo(const QString& path)
{
    const QPixmap picture(path);
    // A file that cannot be loaded as a picture leaves the current logo in place.
    if (!picture.isNull())
        m_labelLogo->setPixmap(picture.scaled(kLogoSide, kLogoSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void vWishPoolItem::setWishInfo(const VWishPoolItemInfo& info)
{
    // A null gift id keeps the previous wish, both on screen and in m_info.
    if (info.giftId.isNull())
        return;
    m_info = info;
    VGiftListMgr* gifts = VGiftListMgr::getInstance();
    const QString path = gifts->getGiftImagePathById(info.giftId);
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        setLogo(path);
    } else {
        // Without a local picture the logo comes later, when the download resolves; name, price
        // and progress below do not wait for it. A failed download leaves the logo as it is.
        const QString url = gifts->getGiftImageUrlById(info.giftId);
        qInfo() << "礼物图片不存在" << info.giftId << path << url;
        vUserImageInfoManager::getInstance()->requestTempImage(url).then(
            this, [this](const QString& local) { setLogo(local); }, [] {});
    }
    m_labelName->setText(info.giftName);
    m_labelPrice->setText(QStringLiteral("%1钻石").arg(info.price));
    m_progressBar->setRange(0, info.completeNum);
    // QProgressBar ignores a value above its maximum, so an overfilled wish is capped: 12 of 10
    // sets the bar to 10 while the label still reads 12/10. The range is set first because the
    // value is checked against it.
    m_progressBar->setValue(std::min(info.currentNum, info.completeNum));
    m_labelProgress->setText(
        QStringLiteral("<font color=#FF10FFDD>%1</font>/%2").arg(info.currentNum).arg(info.completeNum));
}

std::optional<QtPromise::QPromise<void>> vWishPoolItem::sendOneGift()
{
    const QString userId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    // Without a wish the refusal is silent; the two refusals below tell the user by a toast. All
    // of them come before any request is made.
    if (m_info.giftId.isNull())
        return std::nullopt;
    VLiveSession* session = VLiveSession::getInstance();
    if (userId == m_anchorId) {
        emit session->sigShowToast(QStringLiteral("不能给自己送礼"));
        return std::nullopt;
    }
    if (m_info.putGreyStatus >= 1) {
        emit session->sigShowToast(QStringLiteral("礼物已失效"));
        return std::nullopt;
    }
    vWishPoolManager::getInstance()->ensureCloakAnonymity();
    const QString freeGift = VPublicConfigMgr::getInstance()->getInfoByDefine(PUBLIC_FREE_GIFT_ID).value;
    VMoneyPort& gifts = VLiveSession::money();
    // The gift id configured as the free gift is sent from the bag; every other id takes the
    // ordinary send. Both send exactly one piece to the held anchor in the current room.
    if (m_info.giftId == freeGift)
        return gifts.sendBagGift(m_anchorId, m_info.giftId, 1, session->currentRoomId);
    return gifts.sendGift(m_anchorId, m_info.giftId, 1, session->currentRoomId, 1, QString());
}

void vWishPoolItem::sendWishGift()
{
    // An empty result means a check has refused and nothing was sent. The empty fail handler ends
    // the chain, so a failed send changes nothing in the item.
    if (const auto sent = sendOneGift())
        sent->fail([] {});
}

void vWishPoolItem::sltSendGift()
{
    sendWishGift();
}

void vWishPoolItem::sltBtnSwitch()
{
    // Combo mode starts only once the send has succeeded; after a refusal or a failure the send
    // button simply stays.
    if (const auto sent = sendOneGift())
        sent->then(this, [this] { enterComboMode(); }).fail([] {});
}

void vWishPoolItem::enterComboMode()
{
    // The 64-pixel combo button starts at y 120, over the normal place of the progress. Hiding
    // name and price lets bar and label move up by 29 pixels (119 to 90, 130 to 101), so the label
    // ends at 115, above the button.
    m_sendButton->hide();
    m_labelName->hide();
    m_labelPrice->hide();
    m_progressBar->move(23, 90);
    m_labelProgress->move(0, 101);
    m_comboButton->startCountdown();
    m_comboButton->show();
}

void vWishPoolItem::sltWidgetBtnHideHandle()
{
    // Undoes enterComboMode; the positions must match those set in the constructor. The panel also
    // calls this before it fills a slot again, so it has to work when combo mode was never
    // entered.
    m_sendButton->show();
    m_labelName->show();
    m_labelPrice->show();
    m_progressBar->move(23, 119);
    m_labelProgress->move(0, 130);
    m_comboButton->hide();
}
