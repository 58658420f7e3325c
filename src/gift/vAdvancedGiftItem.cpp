/*
 * Draws one gift cell as a radio button: name, price, picture, lock and a tag telling who may send
 * the gift. The constructor builds the form by hand with the lock and both tag parts hidden;
 * setData then stores the record, fills the main frame from the gift list and lets updateTag
 * reveal the part that fits. The helpers read m_record, so it has to be stored before they run.
 * Lock and tags are children of the cell rather than of the main frame, so dimming a locked gift
 * leaves them at full strength.
 */
#include "vAdvancedGiftItem.h"

#include "CooldownGiftType.h"
#include "VCooldownGift.h"
#include "vGiftCellLook.h"
#include "VGiftListMgr.h"

#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QSpacerItem>

namespace {
// Values of the record's levelType. The type also decides what levelLimit means: a level for the
// first three, a number of days for the VIP one.
enum AdvancedGiftLevelType
{
    AdvancedGiftNoble = 2,
    AdvancedGiftGuard = 3,
    AdvancedGiftPaidLevel = 4,
    AdvancedGiftVip = 5,
};

const int kAdvancedGiftAnnualGuard = 3;
const int kAdvancedGiftHalfYearDays = 180;
// Put in front of each sheet of label_advImage, because setting a sheet replaces the old one and
// would otherwise lose the font.
const QString kAdvancedGiftAdvFont = QStringLiteral("font: 9px \"微软雅黑\";");

// The subscription's name for its days; other day counts read empty.
QString advancedGiftVipText(int days)
{
    switch (days) {
    case 30:
        return QStringLiteral("月度VIP");
    case 90:
        return QStringLiteral("季度VIP");
    case 180:
        return QStringLiteral("半年度VIP");
    case 360:
        return QStringLiteral("年度VIP");
    default:
        return QString();
    }
}
} // namespace

vAdvancedGiftItem::vAdvancedGiftItem(QWidget* parent)
    : QRadioButton(parent)
{
    buildForm();
    // The tag helpers only show their part, so this hidden start is what leaves a gift without a
    // tag bare.
    frame_tag->hide();
    label_lock->hide();
    label_advImage->hide();
    m_dimming = new QGraphicsOpacityEffect(this);
    // A locked gift's main frame is drawn at 30 percent. The effect is made here but installed by
    // the first setData that has a gift id.
    m_dimming->setOpacity(0.3);
}

void vAdvancedGiftItem::buildForm()
{
    setObjectName(QStringLiteral("vAdvancedGiftItem"));
    setFixedSize(86, 91);
    setCursor(Qt::PointingHandCursor);
    // The main frame's panel line would cover the checked border.
    setStyleSheet(vGiftCellLook::cellSheet(objectName())
                  + QStringLiteral("QFrame#frame_main { border: none; background: transparent; }"));

    // Created before the lock and the tag parts, which are therefore stacked above it.
    frame_main = new QFrame(this);
    frame_main->setObjectName(QStringLiteral("frame_main"));
    frame_main->setGeometry(0, 0, 86, 91);
    frame_main->setFrameShape(QFrame::StyledPanel);
    frame_main->setFrameShadow(QFrame::Raised);
    const vGiftCellLook::MainLabels labels = vGiftCellLook::addMainLabels(frame_main);
    label_price = labels.price;
    label_name = labels.name;
    label_image = labels.image;

    label_lock = vGiftCellLook::addLabel(this, "label_lock", QRect(4, 4, 14, 14), QString());
    label_lock->setScaledContents(true);
    label_lock->setPixmap(QPixmap(QStringLiteral(":/gift/gift/gift_lock_ico.png")));

    frame_tag = new QFrame(this);
    frame_tag->setObjectName(QStringLiteral("frame_tag"));
    frame_tag->setGeometry(0, 4, 86, 14);
    frame_tag->setFrameShape(QFrame::NoFrame);
    auto* tagLayout = new QHBoxLayout(frame_tag);
    tagLayout->setSpacing(0);
    tagLayout->setContentsMargins(0, 0, 4, 0);
    // The expanding spacer takes the free width and pushes the tag to the right, where the
    // layout's margin keeps it 4 pixels from the edge.
    tagLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    label_tag = vGiftCellLook::addLabel(frame_tag, "label_tag", QRect(), QString());
    // The fixed height is also what showNobleTag scales its picture to.
    label_tag->setFixedHeight(14);
    label_tag->setAlignment(Qt::AlignCenter);
    tagLayout->addWidget(label_tag);

    label_advImage = vGiftCellLook::addLabel(
        this, "label_advImage", QRect(40, 4, 41, 16),
        kAdvancedGiftAdvFont + QStringLiteral(" color: #FFE793; border-image: url(:/gift/gift/ic_kbq.png);"));
    label_advImage->setAlignment(Qt::AlignCenter);
}

void vAdvancedGiftItem::setData(const AuthorityGiftInfo& record)
{
    m_record = record;
    // A record without a gift id is kept, but the cell's display stays unchanged.
    if (record.giftId.isEmpty())
        return;
    const VGiftInfo info = VGiftListMgr::getInstance()->getGiftInfoById(record.giftId);
    const QString path = vGiftCellLook::imagePath(record.giftId, false);
    label_name->setText(info.giftName);
    showImage(path, info.sendInterval);
    setPrice(info.price);
    updateTag();
    label_lock->setVisible(record.isLock);
    // The effect stays installed; a locked gift only switches it on.
    if (!frame_main->graphicsEffect())
        frame_main->setGraphicsEffect(m_dimming);
    m_dimming->setEnabled(record.isLock);
}

void vAdvancedGiftItem::showImage(const QString& path, int sendInterval)
{
    // A gift without a send interval gets a plain picture; otherwise the overlay shows the picture
    // and the cooling, and label_image is not set.
    if (sendInterval <= 0) {
        label_image->setPixmap(QPixmap(path));
        return;
    }
    // The overlay writes its cool-down flag on this cell, the nearest button above it.
    m_cooldown = new VCooldownGift(CooldownIntervalGift, frame_main);
    m_cooldown->setCooldownGift(m_record.giftId, sendInterval);
    m_cooldown->setGiftImage(path, 52, 52, 17, 5);
    m_cooldown->show();
    // Called once the overlay knows its gift, interval and picture, so cooling that is still
    // running shows on a newly built cell.
    m_cooldown->resumeCooldown();
}

void vAdvancedGiftItem::setPrice(qint64 price)
{
    label_price->setText(vGiftCellLook::priceText(price));
}

void vAdvancedGiftItem::updateTag()
{
    if (m_record.giftId.isEmpty())
        return;
    switch (m_record.levelType) {
    case AdvancedGiftNoble:
        showNobleTag();
        break;
    case AdvancedGiftGuard:
        // Of the guard gifts, only level 3 is tagged. Another guard level shows nothing, since the
        // gift table's label is looked up in the default case alone.
        if (m_record.levelLimit == kAdvancedGiftAnnualGuard) {
            vGiftCellLook::Tag tag;
            tag.start = QStringLiteral("#EA2A5C");
            tag.end = QStringLiteral("#F65E87");
            showTextTag(QStringLiteral("年守"), vGiftCellLook::tagSheet(tag, 9, 7, 7));
        }
        break;
    case AdvancedGiftPaidLevel:
        showPaidLevelTag();
        break;
    case AdvancedGiftVip:
        showVipTag();
        break;
    default: {
        vGiftCellLook::Tag tag;
        if (vGiftCellLook::tableLabel(m_record.giftId, tag))
            showTextTag(tag.text, vGiftCellLook::tagSheet(tag));
        break;
    }
    }
}

void vAdvancedGiftItem::showNobleTag()
{
    // Only levels 2 and 3 get a picture; other levels leave the tag hidden.
    if (m_record.levelLimit != 2 && m_record.levelLimit != 3)
        return;
    const QPixmap image(QStringLiteral(":/gift/gift/gift_tag_%1.png").arg(m_record.levelLimit));
    // The width follows the picture's proportions: one of 60 by 28 becomes 30 by 14.
    label_tag->setPixmap(image.scaledToHeight(label_tag->height(), Qt::SmoothTransformation));
    frame_tag->show();
}

void vAdvancedGiftItem::showTextTag(const QString& text, const QString& sheet)
{
    label_tag->setStyleSheet(sheet);
    label_tag->setText(text);
    frame_tag->show();
}

// The callers' rectangles share a right edge: 40 + 41, 22 + 59, 24 + 57 and 33 + 48 all give 81,
// so a wider image grows to the left. Keep that sum when changing one.
void vAdvancedGiftItem::setAdvImage(const QString& image, const QString& textColour, const QRect& geometry)
{
    label_advImage->setStyleSheet(kAdvancedGiftAdvFont
                                  + QStringLiteral(" color: %1; border-image: url(%2);").arg(textColour, image));
    label_advImage->move(geometry.topLeft());
    label_advImage->setFixedSize(geometry.size());
    label_advImage->show();
}

void vAdvancedGiftItem::showPaidLevelTag()
{
    const QString colour = QStringLiteral("#FFE793");
    // A blank tag name, spaces included, falls back to the level: a limit of 12 reads "氪Lv12".
    if (m_record.tagName.trimmed().isEmpty()) {
        setAdvImage(QStringLiteral(":/gift/gift/ic_kbq.png"), colour, QRect(40, 4, 41, 16));
        label_advImage->setText(QStringLiteral("氪Lv%1").arg(m_record.levelLimit));
        return;
    }
    setAdvImage(QStringLiteral(":/gift/gift/ic_broGift.png"), colour, QRect(22, 4, 59, 16));
    // Applies the new sheet's font now; without it the metrics below could measure with the
    // previous font and cut the name at the wrong place.
    label_advImage->ensurePolished();
    label_advImage->setText(
        label_advImage->fontMetrics().elidedText(m_record.tagName, Qt::ElideRight, label_advImage->width() + 4));
}

// levelLimit holds days here: 180 takes the wider half-year image, and a count without a name,
// such as 60, shows the common image with no text.
void vAdvancedGiftItem::showVipTag()
{
    const bool halfYear = m_record.levelLimit == kAdvancedGiftHalfYearDays;
    const QString image
        = QStringLiteral(":/gift/gift/%1")
              .arg(halfYear ? QStringLiteral("advGiftHalfVipLabel.png") : QStringLiteral("advGiftVipLabel.png"));
    setAdvImage(image, QStringLiteral("rgba(255, 220, 95, 1)"), halfYear ? QRect(24, 4, 57, 16) : QRect(33, 4, 48, 16));
    label_advImage->setText(advancedGiftVipText(m_record.levelLimit));
}

// A radio button normally reacts just on its indicator and text; this makes the whole 86 by 91
// cell clickable.
bool vAdvancedGiftItem::hitButton(const QPoint& pos) const
{
    return rect().contains(pos);
}

// Null until a gift with a send interval has been shown, so callers must check it.
VCooldownGift* vAdvancedGiftItem::cooldown() const
{
    return m_cooldown.data();
}
