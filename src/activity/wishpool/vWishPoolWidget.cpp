/*
 * Lays out the wish-pool panel with a fixed set of item and avatar slots that are reused for every
 * pool. showWishPool sets the id the items send to, fills the slots, centres the panel and shows
 * it; refreshWishPool only fills. In fill the slots are reset first, then taken in order by
 * addWishItem, and the avatars are requested one by one. Those arrive asynchronously through
 * setSupporterIcon, which sltUpdateUserIcon runs again when a user's picture has been downloaded.
 */
#include "vWishPoolWidget.h"

#include "kxUtility.h"
#include "PixmapUtils.h"
#include "vActivityFormLabel.h"
#include "VGlobalConfig.h"
#include "VLiveSession.h"
#include "vUserImageInfoManager.h"
#include "vWishPoolItem.h"
#include "vWishPoolManager.h"

#include <QFrame>
#include <QPointer>
#include <QPushButton>

namespace {
const QString kDefaultAvatarSheet
    = QStringLiteral("border-image: url(:/wishPool/WishPool/wish_user_default_icon.png);");
constexpr int kAvatarSide = 32;

// One background per item slot, indexed like m_items. A larger kItems needs more entries here,
// since the remaining ones would be null pointers.
const char* const kItemBackgrounds[vWishPoolWidget::kItems] = {
    "qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, stop:0 rgba(19, 70, 101, 0), stop:1 rgba(19, 70, 101, 0.8))",
    "qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, stop:0 rgba(53, 61, 123, 0), stop:1 rgba(53, 61, 123, 1))",
    "qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, stop:0 rgba(65, 34, 97, 0), stop:1 rgba(65, 34, 97, 1))",
};
} // namespace

vWishPoolWidget::vWishPoolWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vWishPoolWidget"));
    setWindowTitle(QStringLiteral("vWishPoolWidget"));
    resize(391, 342);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    // Lets the area that the background picture leaves transparent show what lies behind the
    // panel.
    setAttribute(Qt::WA_TranslucentBackground);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setGeometry(0, 0, 391, 342);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setStyleSheet(QStringLiteral("QFrame#frame { border-image: url(:/wishPool/WishPool/WishPoolBg.png); }"));
    auto* close = new QPushButton(frame);
    close->setObjectName(QStringLiteral("pushButton_close"));
    close->setGeometry(363, 10, 18, 18);
    close->setStyleSheet(QStringLiteral("border-image: url(:/wishPool/WishPool/wish_close.png);"));
    const QString font = QStringLiteral("font-family: '微软雅黑'; ");
    QLabel* title = activityFormLabel(frame, "label_title", QRect(124, 25, 144, 16),
                                      QStringLiteral("font-size: 18px; color: rgba(255, 255, 255, 1); ") + font);
    title->setAlignment(Qt::AlignCenter);
    title->setText(QStringLiteral("主播许下的心愿池"));
    m_labelDec = activityFormLabel(frame, "label_dec", QRect(0, 51, 391, 14),
                                   QStringLiteral("font-size: 12px; color: rgba(255,255,255, 0.8); ") + font);
    m_labelDec->setAlignment(Qt::AlignCenter);
    for (int i = 0; i < kItems; ++i) {
        const QByteArray name = "label_avatar_" + QByteArray::number(i + 1);
        // Avatars stand 40 pixels apart, at x 140, 180 and 220, which leaves 8 pixels between
        // them. The items below step by 118, at 24, 142 and 260, with gaps of 10. More slots would
        // need a new layout.
        m_avatars[i] = activityFormLabel(frame, name.constData(), QRect(140 + 40 * i, 83, 32, 32), QString());
        m_avatars[i]->setPixmap(QPixmap(QStringLiteral(":/wishPool/WishPool/wish_user_default_icon.png")));
        m_items[i] = new vWishPoolItem(frame);
        m_items[i]->setObjectName(QStringLiteral("widget_poolItem_%1").arg(i + 1));
        m_items[i]->setGeometry(24 + 118 * i, 131, 108, 191);
        m_items[i]->setFrameStyleSheet(
            QStringLiteral("QFrame#frame { border-image: none; background: %1; border-radius: 12px; }")
                .arg(QLatin1String(kItemBackgrounds[i])));
    }
    m_labelDec->setText(QStringLiteral("心愿将在每日凌晨24点失效，目前有<font color=#FF10FFDD >888</font>人助力"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(vUserImageInfoManager::getInstance(), &vUserImageInfoManager::sigDownLoadImageFinsh, this,
            &vWishPoolWidget::sltUpdateUserIcon);
}

void vWishPoolWidget::showWishPool(const QMap<int, VWishPoolItemInfo>& wishes, const Supporters& supporters,
                                   int supporterCount)
{
    const QString roomId = VLiveSession::getInstance()->getCurrentRoomId();
    // The items send to this id, so it is set before the panel is shown. A refresh does not touch
    // it.
    for (vWishPoolItem* item : m_items)
        item->setAnchorId(roomId);
    fill(wishes, supporters, supporterCount);
    const PCInfo& screen = VGlobalConfig::getInstance()->getPCInfo();
    // Centres on the configured screen area: 1920 wide from x 0 gives (1920 - 391) / 2 = 764. That
    // is a screen position, while move on a child widget expects the parent's coordinates, hence
    // the mapping.
    const int x = (screen.width - width()) / 2 + screen.x;
    const int y = (screen.height - height()) / 2 + screen.y;
    move(vWishPoolManager::getInstance()->mapToHost(x, y));
    show();
    raise();
}

void vWishPoolWidget::refreshWishPool(const QMap<int, VWishPoolItemInfo>& wishes, const Supporters& supporters,
                                      int supporterCount)
{
    fill(wishes, supporters, supporterCount);
}

void vWishPoolWidget::fill(const QMap<int, VWishPoolItemInfo>& wishes, const Supporters& supporters, int supporterCount)
{
    // All slots are hidden first, and addWishItem shows the ones it fills; with two wishes the
    // third stays hidden. The count has to be back at 0 before the loop, as it selects the next
    // slot.
    for (vWishPoolItem* item : m_items)
        item->hide();
    m_supporters = supporters;
    m_itemCount = 0;
    for (const VWishPoolItemInfo& wish : wishes)
        addWishItem(wish);
    for (QLabel* avatar : m_avatars) {
        // The default picture comes from the style sheet and the old pixmap is cleared, so a slot
        // without a supporter, or one whose avatar fails to load, does not keep an earlier face.
        avatar->setStyleSheet(kDefaultAvatarSheet);
        avatar->setPixmap(QPixmap());
    }
    // Positions are counted from 1. Supporters beyond the last slot are requested too, but
    // setSupporterIcon drops their pictures.
    for (int p = 0; p < m_supporters.size(); ++p)
        setSupporterIcon(m_supporters.at(p).first, m_supporters.at(p).second, p + 1);
    setSupporterCount(supporterCount);
}

void vWishPoolWidget::addWishItem(const VWishPoolItemInfo& info)
{
    // Wishes beyond the slots are ignored; as the map is sorted, those with the lowest indexes are
    // shown.
    if (m_itemCount >= kItems)
        return;
    vWishPoolItem* item = m_items.at(m_itemCount);
    // The slot may still be in combo mode from its previous wish, so the normal layout is restored
    // before the new info goes in. A refresh therefore also ends a visible combo.
    item->sltWidgetBtnHideHandle();
    item->setWishInfo(info);
    item->show();
    ++m_itemCount;
}

void vWishPoolWidget::setSupporterCount(int count)
{
    m_labelDec->setText(
        QStringLiteral(" 心愿将在每日凌晨24点失效，目前有 < font color = #FF10FFDD >%1 < / font > 人助力").arg(count));
}

QString vWishPoolWidget::supporterText() const
{
    return m_labelDec->text();
}

void vWishPoolWidget::setSupporterIcon(const QString& userId, const QString& avatar, int position)
{
    vUserImageInfoManager::getInstance()
        ->requestLogoByUrl(userId, avatar, true)
        .then(this,
              [this, position](const QString& path) {
                  // The range test has to come before the slot access below, which uses position -
                  // 1. A picture that fails the size check leaves the default avatar visible.
                  if (position < 1 || position > kItems || !kxUtility::checkImageSize(path, QSize(32, 32)))
                      return;
                  const QPixmap round = generatePixmap(QPixmap(path), QRect(0, 0, kAvatarSide, kAvatarSide),
                                                       kAvatarSide, false, 0, Qt::white);
                  m_avatars.at(position - 1)->setPixmap(round);
              })
        .fail([] {});
}

void vWishPoolWidget::sltUpdateUserIcon(const QString& userId, const QString&, E_LoadImageType)
{
    // The loop does not stop at the first match, so a user listed twice gets both slots updated.
    // Users who are not in the list cause no request.
    for (int p = 0; p < m_supporters.size(); ++p) {
        if (m_supporters.at(p).first == userId)
            setSupporterIcon(m_supporters.at(p).first, m_supporters.at(p).second, p + 1);
    }
}
