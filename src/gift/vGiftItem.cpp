/*
 * Draws one gift cell and fills it from the gift list, the public configuration or a package
 * entry. The constructor builds the fixed labels; setGift, setFreeGift or setBagGoods then stores
 * the gift id and fills them, adding extras such as a cool-down, countdown, tag or lock as child
 * widgets. Package cells also listen to the gift manager, which announces new counts, and pick out
 * their own by the stored id. The tips popup, the lock and the dimming are made when first needed
 * and then reused.
 */
#include "vGiftItem.h"

#include "CountDownLabel.h"
#include "VCooldownGift.h"
#include "vGiftCellLook.h"
#include "vGiftCellProperties.h"
#include "VGiftListMgr.h"
#include "vGiftManager.h"
#include "VLiveSession.h"
#include "VPagePort.h"
#include "vPKGuardGiftTips.h"
#include "VPublicConfigMgr.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {
const QString kGiftItemHelperImage = QStringLiteral(":/2022Annual/2022Annual/luckyBagHelperOff.png");
const QString kGiftItemTipsGoods = QStringLiteral("A191G11");

// Goods types that change the cell: 13 shows an active mark while its status is 1; 15, 34, 35 and
// 36 get a button for the tips popup, 33 one for a toast; 36 also shows its range while time
// remains.
enum GiftItemGoodsType
{
    GiftItemEffectCard = 13,
    GiftItemTipsGoods = 15,
    GiftItemHeatCard = 33,
    GiftItemTipsCardA = 34,
    GiftItemTipsCardB = 35,
    GiftItemLuckyBagHelper = 36,
};

// Remaining seconds of a package entry; a timed gift carries its end as epoch seconds.
qint64 giftItemRemaining(const VBagGoodsInfo& goods)
{
    // With an end of 1000 and a server time of 940 this gives 60. A past end gives zero or less,
    // which setBagGoods takes as no time left.
    if (goods.isTimedGift)
        return goods.remainTime - VLiveSession::getInstance()->getServerTime();
    return goods.remainTime;
}

// Tries week star, then trump, then the label table, so a gift in both maps shows the week-star
// tag. False means that no tag applies. Only the trump branch sets its own colours here; the
// week-star branch keeps those the Tag starts with.
bool giftItemTagFor(const QString& giftId, vGiftCellLook::Tag& tag)
{
    vGiftManager* gifts = vGiftManager::getInstance();
    if (gifts->isWeekStarGift(giftId)) {
        tag.text = gifts->isWeekStarTitle(giftId) ? QStringLiteral("周星冠名") : QStringLiteral("周星");
        return true;
    }
    if (gifts->isTrumpGift(giftId)) {
        tag.text = gifts->isTrumpTitle(giftId) ? QStringLiteral("王牌冠名") : QStringLiteral("王牌");
        tag.start = QStringLiteral("#43B1FF");
        tag.end = QStringLiteral("#953EFF");
        return true;
    }
    return vGiftCellLook::tableLabel(giftId, tag);
}
} // namespace

vGiftItem::vGiftItem(QWidget* parent)
    : QRadioButton(parent)
{
    qRegisterMetaType<E_GiftSendtype>("E_GiftSendtype");
    buildForm();
    // Both stay hidden until setBagGoods finds a count or a running helper to show.
    label_num->hide();
    label_range->hide();
}

// Defined here because unique_ptr needs the complete vPKGuardGiftTips to delete it, and the header
// only forward declares that class.
vGiftItem::~vGiftItem() = default;

void vGiftItem::buildForm()
{
    setObjectName(QStringLiteral("vGiftItem"));
    setWindowTitle(QStringLiteral("vGiftItem"));
    // Later placements count on this fixed width, such as the right-aligned tag and the centred
    // countdown.
    setFixedSize(86, 91);
    setCursor(Qt::PointingHandCursor);
    // The sheet is built from the object name, so the name has to be set before this.
    setStyleSheet(vGiftCellLook::cellSheet(objectName()));
    const vGiftCellLook::MainLabels labels = vGiftCellLook::addMainLabels(this);
    label_name = labels.name;
    label_price = labels.price;
    label_image = labels.image;
    label_num = vGiftCellLook::addLabel(this, "label_num", QRect(4, 4, 54, 12),
                                        QStringLiteral("color: #00DCBD; border: 1px solid #00DCBD; border-radius: 6px;"
                                                       " padding-left: 2px; padding-right: 2px; padding-top: -1px;"
                                                       " font: 8px \"Microsoft YaHei\";"));
    label_num->setFixedHeight(12);
    label_range = vGiftCellLook::addLabel(this, "label_range", QRect(25, 20, 36, 25),
                                          QStringLiteral("font-family: \"Microsoft YaHei\"; border: 2px solid #89DDFF;"
                                                         " border-radius: 12px; color: white;"
                                                         " background: rgba(0, 189, 255, 125);"));
    label_range->setFixedSize(36, 25);
    label_range->setAlignment(Qt::AlignCenter);
    label_range->setText(QStringLiteral("3~8"));
}

QString vGiftItem::priceText(qint64 price)
{
    return vGiftCellLook::priceText(price);
}

void vGiftItem::setPrice(qint64 price)
{
    label_price->setText(priceText(price));
}

// A price of zero or less leaves the label untouched, where setPrice would show "免费".
void vGiftItem::setBagPrice(qint64 price)
{
    if (price > 0)
        setPrice(price);
}

// Callers store m_giftId first, because the overlay is given that id here. The total is the gift's
// send interval or the configured cool-down of the free gift.
void vGiftItem::addCooldown(int kind, const QString& path, int total)
{
    m_cooldown = new VCooldownGift(static_cast<CooldownGiftType>(kind), this);
    m_cooldown->setCooldownGift(m_giftId, total);
    m_cooldown->setGiftImage(path, 52, 52, 17, 5);
    m_cooldown->show();
}

void vGiftItem::setGift(const QString& giftId, int sendType)
{
    Q_UNUSED(sendType)
    if (giftId.isEmpty())
        return;
    m_giftId = giftId;
    const VGiftInfo info = VGiftListMgr::getInstance()->getGiftInfoById(giftId);
    const QString path = vGiftCellLook::imagePath(giftId, false);
    label_name->setText(info.giftName);
    // Without a send interval the image goes to label_image; with one, the cool-down overlay gets
    // it instead.
    if (info.sendInterval <= 0) {
        label_image->setPixmap(QPixmap(path));
    } else {
        addCooldown(CooldownIntervalGift, path, info.sendInterval);
        m_cooldown->resumeCooldown();
    }
    setPrice(info.price);
    updateTag(giftId);
}

// The gift id comes from the public configuration; while that is empty the cell stays as it was.
// The image goes to the overlay, as for an interval gift, but the cool-down is not resumed here.
void vGiftItem::setFreeGift()
{
    VPublicConfigMgr* config = VPublicConfigMgr::getInstance();
    const QString giftId = config->getInfoByDefine(PUBLIC_FREE_GIFT_ID).value;
    if (giftId.isEmpty())
        return;
    m_giftId = giftId;
    const VGiftInfo info = VGiftListMgr::getInstance()->getGiftInfoById(giftId);
    label_name->setText(info.giftName);
    setPrice(info.price);
    addCooldown(CooldownFreeGift, vGiftCellLook::imagePath(giftId, false),
                config->getInfoByDefine(PUBLIC_FREE_GIFT_COOLDOWN).intValue());
}

void vGiftItem::setBagGoods(const VBagGoodsInfo& goods)
{
    if (goods.goodsId.isEmpty())
        return;
    m_giftId = goods.goodsId;
    // The unique connection keeps a second fill of the same cell from running the slot twice for
    // each update.
    connect(vGiftManager::getInstance(), &vGiftManager::sigPackageItemUpdate, this, &vGiftItem::sltPackageUpdate,
            Qt::UniqueConnection);
    const VGiftInfo info = VGiftListMgr::getInstance()->getGiftInfoById(goods.goodsId);
    label_name->setText(info.giftName);
    label_image->setPixmap(QPixmap(vGiftCellLook::imagePath(goods.goodsId, true)));
    const qint64 remaining = giftItemRemaining(goods);
    // While its time runs, the helper shows its own picture and its scope text. It gets no
    // countdown below, even with time remaining.
    if (goods.goodsType == GiftItemLuckyBagHelper && remaining > 0) {
        label_image->setPixmap(QPixmap(kGiftItemHelperImage));
        label_range->setText(goods.luckyBagScope);
        label_range->show();
    }
    setBagPrice(info.price);
    showCount(goods);
    updateTag(goods.goodsId);
    addGoodsDecorations(goods);
    if (remaining > 0 && goods.goodsType != GiftItemLuckyBagHelper)
        addCountDown(goods);
    // Only -1 locks the cell; another value also lifts a lock left by an earlier fill.
    setLocked(goods.giftCanUse == -1);
}

void vGiftItem::showCount(const VBagGoodsInfo& goods)
{
    // A count of 3 shows "x3"; a count below 1 leaves the label as it is, which is hidden on a new
    // cell.
    if (goods.num >= 1) {
        label_num->setText(QStringLiteral("x%1").arg(goods.num));
        label_num->adjustSize();
        label_num->show();
    }
    if (goods.goodsType == GiftItemEffectCard && goods.status == 1) {
        QLabel* active = vGiftCellLook::addLabel(this, "label_active", QRect(),
                                                 QStringLiteral("color: #00DCBD; font: 8px Microsoft YaHei;"));
        active->setText(QStringLiteral("生效中"));
        active->adjustSize();
        active->move(4, 4);
    }
}

QPushButton* vGiftItem::addMoreButton()
{
    auto* more = new QPushButton(this);
    more->setObjectName(QStringLiteral("pushButton_more"));
    more->setGeometry(65, 4, 16, 16);
    more->setStyleSheet(QStringLiteral("QPushButton { border-image: url(:/gift/gift/more_icon.png); }"
                                       "QPushButton:hover { border-image: url(:/gift/gift/more_icon_bright.png); }"));
    // Starts hidden; the toggled handlers in addGoodsDecorations show it while the cell is
    // checked.
    more->hide();
    return more;
}

void vGiftItem::addGoodsDecorations(const VBagGoodsInfo& goods)
{
    const int type = goods.goodsType;
    if (type == GiftItemTipsGoods || type == GiftItemLuckyBagHelper) {
        auto* tips = new QLabel(this);
        tips->setObjectName(QStringLiteral("label_tips"));
        tips->setFixedSize(26, 14);
        tips->setScaledContents(true);
        tips->setPixmap(QPixmap(QStringLiteral(":/gift/gift/gift_tips.png")));
        tips->move(width() - 26 - 4, 4);
        QPushButton* more = addMoreButton();
        // The mark and the button share the top right corner, so exactly one of them shows after a
        // toggle. With tips as the context object, the connection ends when that label is
        // destroyed.
        connect(this, &QAbstractButton::toggled, tips, [tips, more](bool checked) {
            tips->setVisible(!checked);
            more->setVisible(checked);
        });
        connect(more, &QPushButton::clicked, this, &vGiftItem::sltShowGiftTips);
    } else if (type == GiftItemHeatCard || type == GiftItemTipsCardA || type == GiftItemTipsCardB) {
        QPushButton* more = addMoreButton();
        connect(this, &QAbstractButton::toggled, more, [this, more](bool checked) {
            // The tag lies in the corner the button needs. The slot reads m_tag at each toggle, so
            // it also works on a tag that was replaced after this connection was made.
            sltSetLabelHidden(checked);
            more->setVisible(checked);
        });
        if (type == GiftItemHeatCard)
            connect(more, &QPushButton::clicked, this, &vGiftItem::sltShowHotCardToast);
        else
            connect(more, &QPushButton::clicked, this, &vGiftItem::sltShowGiftTips);
    } else if (goods.goodsId == kGiftItemTipsGoods) {
        // This goods id gets no button; a press anywhere on the cell opens the tips.
        enablePressTips();
    }
}

void vGiftItem::addCountDown(const VBagGoodsInfo& goods)
{
    auto* countDown = new CountDownLabel(giftItemRemaining(goods), goods.status, this);
    countDown->setFixedHeight(12);
    // The size must be settled before the move, which centres by width: a label 40 wide goes to x
    // = 23.
    countDown->adjustSize();
    countDown->move((width() - countDown->width()) / 2, 42);
}

void vGiftItem::updateTag(const QString& giftId)
{
    if (giftId.isEmpty())
        return;
    vGiftCellLook::Tag tag;
    if (!giftItemTagFor(giftId, tag))
        return;
    // The old label goes first, so a refill does not stack two tags in the corner.
    delete m_tag;
    m_tag = new QLabel(this);
    m_tag->setObjectName(QStringLiteral("label_tag"));
    // Keeps Qt from reading markup in the tag text.
    m_tag->setTextFormat(Qt::PlainText);
    m_tag->setAlignment(Qt::AlignCenter);
    m_tag->setStyleSheet(vGiftCellLook::tagSheet(tag));
    m_tag->setText(tag.text);
    m_tag->setFixedHeight(14);
    m_tag->adjustSize();
    // Right-aligned with a margin of 4, so a tag 30 wide starts at x = 52.
    m_tag->move(width() - m_tag->width() - 4, 4);
}

void vGiftItem::setLocked(bool locked)
{
    // A cell that was never locked needs neither the icon nor the effect.
    if (!locked && !m_lock)
        return;
    if (!m_lock) {
        m_lock = new QLabel(this);
        m_lock->setObjectName(QStringLiteral("label_lock"));
        m_lock->setGeometry(3, 4, 14, 14);
        m_lock->setScaledContents(true);
        m_lock->setPixmap(QPixmap(QStringLiteral(":/gift/gift/ic_suo.png")));
    }
    m_lock->setVisible(locked);
    // The widget owns the effect once it is installed. It is switched on and off rather than
    // removed, because setGraphicsEffect(nullptr) would delete it and leave m_dimming dangling.
    if (!m_dimming) {
        m_dimming = new QGraphicsOpacityEffect(this);
        m_dimming->setOpacity(0.5);
        setGraphicsEffect(m_dimming);
    }
    m_dimming->setEnabled(locked);
}

bool vGiftItem::hitButton(const QPoint& pos) const
{
    return rect().contains(pos);
}

void vGiftItem::enablePressTips()
{
    // Repeated calls add no second connection, so one press still runs the slot once.
    connect(this, &QAbstractButton::pressed, this, &vGiftItem::sltShowGiftTips, Qt::UniqueConnection);
}

// The signal reaches every connected cell, so each one takes only the entry with its own id. Text
// and size change here; whether the label shows stays as showCount left it.
void vGiftItem::sltPackageUpdate(const VBagGoodsInfo& info)
{
    if (info.goodsId.isEmpty() || info.goodsId != m_giftId)
        return;
    label_num->setText(QStringLiteral("x%1").arg(info.num));
    label_num->adjustSize();
}

void vGiftItem::sltShowGiftTips()
{
    if (!m_tips)
        m_tips = std::make_unique<vPKGuardGiftTips>();
    // Puts the popup 12 pixels left of the cell with the top edges level: a cell at x = 500 and a
    // popup 200 wide give x = 288.
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    m_tips->move(origin.x() - 12 - m_tips->width(), origin.y());
    m_tips->showTips(m_giftId);
}

void vGiftItem::sltShowHotCardToast()
{
    const QString value = VPublicConfigMgr::getInstance()->getInfoByDefine(PUBLIC_HEAT_CARD).value;
    // Takes the text between the first colon and the first comma, so "1:24,5" gives "24". If
    // either is absent, or the comma comes first, hours stays empty and the toast shows no number.
    const int colon = value.indexOf(QLatin1Char(':'));
    const int comma = value.indexOf(QLatin1Char(','));
    const QString hours = colon >= 0 && comma > colon ? value.mid(colon + 1, comma - colon - 1) : QString();
    const QString text = QStringLiteral("使用热度卡后将增加房间热度，并获得直播间推荐加成%1小时").arg(hours);
    VLiveSession::pages().showGiftToast(text, mapToGlobal(pos()));
}

void vGiftItem::sltSetLabelHidden(bool isHide)
{
    if (m_tag)
        m_tag->setHidden(isHide);
}

// Null for a cell without an overlay, and also after the overlay is destroyed, since QPointer
// clears itself.
VCooldownGift* vGiftItem::cooldown() const
{
    return m_cooldown.data();
}
