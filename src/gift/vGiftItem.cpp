#include "vGiftItem.h"

#include "CountDownLabel.h"
#include "VCooldownGift.h"
#include "VGiftLabelMgr.h"
#include "VGiftListMgr.h"
#include "VGiftLiveHooks.h"
#include "VLiveSession.h"
#include "VPublicConfigMgr.h"
#include "VPushRules.h"
#include "vGiftCellProperties.h"
#include "vGiftManager.h"
#include "vPKGuardGiftTips.h"

#include <QDebug>
#include <QFile>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {
const QString kGiftItemTagStart = QStringLiteral("#5998FF");
const QString kGiftItemTagEnd = QStringLiteral("#7366FF");
const QString kGiftItemHelperImage = QStringLiteral(":/2022Annual/2022Annual/luckyBagHelperOff.png");
const QString kGiftItemTipsGoods = QStringLiteral("A191G11");

enum GiftItemGoodsType
{
    GiftItemEffectCard = 13,
    GiftItemTipsGoods = 15,
    GiftItemHeatCard = 33,
    GiftItemTipsCardA = 34,
    GiftItemTipsCardB = 35,
    GiftItemLuckyBagHelper = 36,
};

QLabel* giftItemLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& style)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setStyleSheet(style);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Remaining seconds of a package entry; a timed gift carries its end as epoch seconds.
qint64 giftItemRemaining(const VBagGoodsInfo& goods)
{
    if (goods.isTimedGift)
        return goods.remainTime - VLiveSession::getInstance()->getServerTime();
    return goods.remainTime;
}

struct GiftItemTag
{
    QString text;
    QString start = kGiftItemTagStart;
    QString end = kGiftItemTagEnd;
};

// The table label of a gift when it applies now; false otherwise.
bool giftItemTableLabel(const QString& giftId, GiftItemTag& tag)
{
    const VGiftInfo info = VGiftListMgr::getInstance()->getGiftInfoById(giftId);
    const QMap<int, VGiftLabelInfo> labels = VGiftLabelMgr::getInstance()->getGiftLabelMap();
    if (!labels.contains(info.labelId) || (info.giftKind != 0 && info.giftKind != 1 && info.giftKind != 3))
        return false;
    if (info.labelStartTime > 0) {
        const qint64 now = VLiveSession::getInstance()->getServerTime();
        if (now < info.labelStartTime || now > info.labelEndTime)
            return false;
    }
    const VGiftLabelInfo label = labels.value(info.labelId);
    tag.text = label.labelText;
    if (!label.startColor.isEmpty())
        tag.start = checkedColour(label.startColor, tag.start);
    if (!label.endColor.isEmpty())
        tag.end = checkedColour(label.endColor, tag.end);
    return true;
}

bool giftItemTagFor(const QString& giftId, GiftItemTag& tag)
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
    return giftItemTableLabel(giftId, tag);
}
} // namespace

vGiftItem::vGiftItem(QWidget* parent) : QRadioButton(parent)
{
    qRegisterMetaType<E_GiftSendtype>("E_GiftSendtype");
    buildForm();
    label_num->hide();
    label_range->hide();
}

vGiftItem::~vGiftItem() = default;

void vGiftItem::buildForm()
{
    setObjectName(QStringLiteral("vGiftItem"));
    setWindowTitle(QStringLiteral("vGiftItem"));
    setFixedSize(86, 91);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("QRadioButton#vGiftItem { border-radius: 6px; }"
                                 "QRadioButton#vGiftItem:checked { border: 1px solid #01EEC3; }"
                                 "QRadioButton#vGiftItem::indicator { width: 0px; height: 0px; }"));
    label_name = giftItemLabel(this, "label_name", QRect(0, 58, 86, 10),
                               QStringLiteral("font-family: \"微软雅黑\"; font-size: 11px; color: #FFFFFF;"));
    label_name->setAlignment(Qt::AlignCenter);
    label_price = giftItemLabel(this, "label_price", QRect(0, 73, 86, 10),
                                QStringLiteral("font-size: 10px; color: rgba(255, 255, 255, 0.6);"));
    label_price->setAlignment(Qt::AlignCenter);
    label_image = giftItemLabel(this, "label_image", QRect(20, 8, 46, 46), QString());
    label_image->setScaledContents(true);
    label_num = giftItemLabel(this, "label_num", QRect(4, 4, 54, 12),
                              QStringLiteral("color: #00DCBD; border: 1px solid #00DCBD; border-radius: 6px;"
                                             " padding-left: 2px; padding-right: 2px; padding-top: -1px;"
                                             " font: 8px \"Microsoft YaHei\";"));
    label_num->setFixedHeight(12);
    label_range = giftItemLabel(this, "label_range", QRect(25, 20, 36, 25),
                                QStringLiteral("font-family: \"Microsoft YaHei\"; border: 2px solid #89DDFF;"
                                               " border-radius: 12px; color: white;"
                                               " background: rgba(0, 189, 255, 125);"));
    label_range->setFixedSize(36, 25);
    label_range->setAlignment(Qt::AlignCenter);
    label_range->setText(QStringLiteral("3~8"));
}

QString vGiftItem::priceText(qint64 price)
{
    if (price <= 0)
        return QStringLiteral("免费");
    QString digits = QString::number(price);
    for (int at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return digits + QStringLiteral(" 钻石");
}

void vGiftItem::setPrice(qint64 price)
{
    label_price->setText(priceText(price));
}

void vGiftItem::setBagPrice(qint64 price)
{
    if (price > 0)
        setPrice(price);
}

QString vGiftItem::imagePath(const QString& giftId, bool package) const
{
    const VGiftListMgr* table = VGiftListMgr::getInstance();
    const QString path = table->getGiftImagePathById(giftId);
    if (QFile::exists(path))
        return path;
    const QString url = table->getGiftImageUrlById(giftId);
    if (package)
        qInfo() << "包裹礼物图片不存在" << table->getGiftInfoById(giftId).giftName << path << giftId << url;
    else
        qInfo() << "礼物图片不存在" << giftId << path << url;
    return path;
}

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
    const QString path = imagePath(giftId, false);
    label_name->setText(info.giftName);
    if (info.sendInterval <= 0) {
        label_image->setPixmap(QPixmap(path));
    } else {
        addCooldown(CooldownIntervalGift, path, info.sendInterval);
        m_cooldown->resumeCooldown();
    }
    setPrice(info.price);
    updateTag(giftId);
}

void vGiftItem::setFreeGift()
{
    VPublicConfigMgr* config = VPublicConfigMgr::getInstance();
    const QString giftId = config->getInfoByDefine(PUBLIC_FREE_GIFT_ID).value.trimmed();
    if (giftId.isEmpty())
        return;
    m_giftId = giftId;
    const VGiftInfo info = VGiftListMgr::getInstance()->getGiftInfoById(giftId);
    label_name->setText(info.giftName);
    setPrice(info.price);
    addCooldown(CooldownFreeGift, imagePath(giftId, false),
                config->getInfoByDefine(PUBLIC_FREE_GIFT_COOLDOWN).intValue());
}

void vGiftItem::setBagGoods(const VBagGoodsInfo& goods)
{
    if (goods.goodsId.isEmpty())
        return;
    m_giftId = goods.goodsId;
    connect(vGiftManager::getInstance(), &vGiftManager::sigPackageItemUpdate, this, &vGiftItem::sltPackageUpdate,
            Qt::UniqueConnection);
    const VGiftInfo info = VGiftListMgr::getInstance()->getGiftInfoById(goods.goodsId);
    label_name->setText(info.giftName);
    label_image->setPixmap(QPixmap(imagePath(goods.goodsId, true)));
    const qint64 remaining = giftItemRemaining(goods);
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
    setLocked(goods.giftCanUse == -1);
}

void vGiftItem::showCount(const VBagGoodsInfo& goods)
{
    if (goods.num >= 1) {
        label_num->setText(QStringLiteral("x%1").arg(goods.num));
        label_num->adjustSize();
        label_num->show();
    }
    if (goods.goodsType == GiftItemEffectCard && goods.status == 1) {
        QLabel* active = giftItemLabel(this, "label_active", QRect(), 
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
    more->setCursor(Qt::PointingHandCursor);
    more->setStyleSheet(QStringLiteral("QPushButton { border-image: url(:/gift/gift/more_icon.png); }"
                                       "QPushButton:hover { border-image: url(:/gift/gift/more_icon_bright.png); }"));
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
        connect(this, &QAbstractButton::toggled, tips, [tips, more](bool checked) {
            tips->setVisible(!checked);
            more->setVisible(checked);
        });
        connect(more, &QPushButton::clicked, this, &vGiftItem::sltShowGiftTips);
    } else if (type == GiftItemHeatCard || type == GiftItemTipsCardA || type == GiftItemTipsCardB) {
        QPushButton* more = addMoreButton();
        connect(this, &QAbstractButton::toggled, more, [this, more](bool checked) {
            sltSetLabelHidden(checked);
            more->setVisible(checked);
        });
        if (type == GiftItemHeatCard)
            connect(more, &QPushButton::clicked, this, &vGiftItem::sltShowHotCardToast);
        else
            connect(more, &QPushButton::clicked, this, &vGiftItem::sltShowGiftTips);
    } else if (goods.goodsId == kGiftItemTipsGoods) {
        enablePressTips();
    }
}

void vGiftItem::addCountDown(const VBagGoodsInfo& goods)
{
    auto* countDown = new CountDownLabel(giftItemRemaining(goods), goods.status, this);
    countDown->setFixedHeight(12);
    countDown->adjustSize();
    countDown->move((width() - countDown->width()) / 2, 42);
}

void vGiftItem::updateTag(const QString& giftId)
{
    if (giftId.isEmpty())
        return;
    GiftItemTag tag;
    if (!giftItemTagFor(giftId, tag))
        return;
    delete m_tag;
    m_tag = new QLabel(this);
    m_tag->setObjectName(QStringLiteral("label_tag"));
    m_tag->setTextFormat(Qt::PlainText);
    m_tag->setAlignment(Qt::AlignCenter);
    m_tag->setStyleSheet(QStringLiteral("color: white; font: 8px \"Microsoft YaHei\"; padding-left: 5px;"
                                        " padding-right: 5px; padding-bottom: 3px; border-radius: 3px;"
                                        " border-bottom-right-radius: 9px;"
                                        " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %1, stop:1 %2);")
                             .arg(tag.start, tag.end));
    m_tag->setText(tag.text);
    m_tag->setFixedHeight(14);
    m_tag->adjustSize();
    m_tag->move(width() - m_tag->width() - 4, 4);
}

void vGiftItem::setLocked(bool locked)
{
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
    m_lock->raise();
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
    connect(this, &QAbstractButton::pressed, this, &vGiftItem::sltShowGiftTips, Qt::UniqueConnection);
}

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
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    m_tips->move(origin.x() - 12 - m_tips->width(), origin.y());
    m_tips->showTips(m_giftId);
}

void vGiftItem::sltShowHotCardToast()
{
    const QString value = VPublicConfigMgr::getInstance()->getInfoByDefine(PUBLIC_HEAT_CARD).value;
    const int colon = value.indexOf(QLatin1Char(':'));
    const int comma = value.indexOf(QLatin1Char(','));
    const QString hours = colon >= 0 && comma > colon ? value.mid(colon + 1, comma - colon - 1) : QString();
    const QString text = QStringLiteral("使用热度卡后将增加房间热度，并获得直播间推荐加成%1小时").arg(hours);
    VGiftLiveHooks* hooks = VGiftLiveHooks::getInstance();
    if (VGiftLiveHooks::isSet(bool(hooks->showGiftToast), "showGiftToast"))
        hooks->showGiftToast(text, mapToGlobal(pos()));
}

void vGiftItem::sltSetLabelHidden(bool isHide)
{
    if (m_tag)
        m_tag->setHidden(isHide);
}

VCooldownGift* vGiftItem::cooldown() const
{
    return m_cooldown.data();
}
