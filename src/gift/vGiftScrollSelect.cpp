// Selecting a cell: the bar's use button or send frame, the group counts and the tips.
#include "vGiftScroll.h"

#include "ui_vGiftScroll.h"

#include "vChargeBoxTips.h"
#include "vCupidGiftTipsWidget.h"
#include "vGiftCellProperties.h"
#include "vGiftGroupCounts.h"
#include "VPublicConfigMgr.h"
#include "vSignalsMgr.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

namespace {

// Switches the bar between the use button and the send frame when a cell is checked.
// sltGiftSelected reads the cell's gift id and goods type, then showUseButton sets the bar; a true
// result ends the selection there, while false goes on to refill the group counts and show the
// gift's tip from m_tips. The combo filled here is where sltSendGift later reads its count. Public
// configuration decides which gift is the free one and which gifts show the snow or headline
// progress. The per-gift tips and the cupid tip share groupTipLabel, so the text set last is the
// one seen.
constexpr int kGiftScrollTipY = 215;
constexpr int kGiftScrollTipRightGap = 9;
constexpr int kGiftScrollBoxTipsGap = 12;
constexpr int kGiftScrollCupidTipsGap = 13;

const QStringList& giftScrollPkProps()
{
    // Built on the first call and shared afterwards, so returning a reference is fine.
    static const QStringList props { QStringLiteral("pkProp_blood_60_10"), QStringLiteral("pkProp_blood_60_20"),
                                     QStringLiteral("pkProp_guard_0_0") };
    return props;
}

QString giftScrollFreeGiftId()
{
    // Callers compare this with a gift id they have already found non-empty, so an empty value
    // matches no gift.
    return VPublicConfigMgr::getInstance()->getInfoById(QStringLiteral("191")).value;
}

bool giftScrollIdChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// The gift id occurs in the value (case-sensitive), whatever separates the
// ids there, and not only inside a longer id: "G01" is not in "A172G01".
bool giftScrollConfigLists(int define, const QString& giftId)
{
    const QString value = VPublicConfigMgr::getInstance()->getInfoByDefine(define).value;
    // With the value "A172G01,G01" and the id "G01", the first hit at 4 follows the character '2'
    // and is rejected. The search resumes at 5, finds 8, sees a comma before it and the end of the
    // value at 11, and returns true. The isEmpty test matters because an empty id would be found
    // at every position.
    for (int at = value.indexOf(giftId); !giftId.isEmpty() && at >= 0; at = value.indexOf(giftId, at + 1)) {
        const int end = at + giftId.size();
        if ((at == 0 || !giftScrollIdChar(value.at(at - 1)))
            && (end == value.size() || !giftScrollIdChar(value.at(end))))
            return true;
    }
    return false;
}

// An absent or unreadable property counts as 0.
E_BagGoodType giftScrollBagType(const QAbstractButton* cell)
{
    return E_BagGoodType(cell->property(vGiftCellProperty::bagGiftType).toInt());
}

} // namespace

void vGiftScroll::sltGiftSelected(QAbstractButton* cell)
{
    if (!cell)
        return;
    // A button disabled for the previous cell's send or use must not stay disabled for the new
    // one.
    ui->pushButton_send->setEnabled(true);
    ui->pushButton_use->setEnabled(true);
    // Hidden before the empty-id return, so the previous gift's tip also goes away when the new
    // cell has no gift.
    groupTipLabel->hide();
    const QString giftId = cell->property(vGiftCellProperty::giftId).toString();
    const QString giftName = cell->property(vGiftCellProperty::giftName).toString();
    qInfo() << "select gift<<<" << giftId << giftName;
    if (giftId.isEmpty())
        return;
    emit sigGiftClicked(giftId);
    const E_BagGoodType type = giftScrollBagType(cell);
    if (showUseButton(cell, giftId, type))
        return;
    emit sigCanSendAll(giftId != giftScrollFreeGiftId());
    updateGroupCombo(giftId, cell->property(vGiftCellProperty::maxGroup).toInt());
    // Runs after showUseButton, so an entry here replaces the cupid text in the shared label.
    const auto tip = m_tips.constFind(giftId);
    if (tip != m_tips.constEnd())
        showGroupTip(*tip);
}

// Goods used rather than sent get the use button; true when the selection stops there.
bool vGiftScroll::showUseButton(QAbstractButton* cell, const QString& giftId, E_BagGoodType type)
{
    // Shows the use button with this text in place of the send frame and reports that the gift
    // cannot go to the whole mic.
    const auto useWith = [this](const QString& text) {
        ui->pushButton_use->setText(text);
        ui->pushButton_use->show();
        ui->frame_send->hide();
        emit sigCanSendAll(false);
    };
    switch (type) {
    case E_BagGenderCard:
    case E_BagH5Goods24:
    case E_BagH5Goods16:
    case E_BagHornCard:
    case E_BagExpCard:
    case E_BagNobleTrialCard:
    case E_BagPkProp:
    case E_BagH5Goods43:
    case E_BagProfileCard:
    case E_BagSuperNovaCard:
    case E_BagServiceGoods:
    case E_BagCarCard:
    case E_BagInvisibleCard:
    case E_BagH5Goods52:
    case E_BagCuteNumberCard:
        // E_BagCuteNumberCard reads 使用 whatever its id; the other types of this group do so only
        // with a listed id, such as pkProp_guard_0_0.
        useWith(giftScrollPkProps().contains(giftId) || type == E_BagCuteNumberCard ? QStringLiteral("使用")
                                                                                    : QStringLiteral("赠送"));
        // True skips updateGroupCombo: the combo keeps the earlier gift's entries, hidden with the
        // send frame, and no progress signals go out.
        return true;
    case E_BagGiftBox:
        ui->pushButton_use->setText(QStringLiteral("打开"));
        ui->pushButton_use->show();
        ui->frame_send->hide();
        // Places the tips left of the cell, level with its top. A cell at screen x 800 and tips
        // 200 wide give 800 - 200 - 12 = 588.
        m_boxTips->move(cell->mapToGlobal(QPoint(0, 0)).x() - m_boxTips->width() - kGiftScrollBoxTipsGap,
                        cell->mapToGlobal(QPoint(0, 0)).y());
        m_boxTips->openTips(giftId);
        emit sigCanSendAll(false);
        return true;
    case E_BagTreasureMap:
        useWith(QStringLiteral("打开"));
        return true;
    case E_BagPlainUsable:
    case E_BagHeatCard:
    case E_BagPrankCard:
        useWith(QStringLiteral("使用"));
        return true;
    case E_BagLuckyBagHelper:
        useWith(QStringLiteral("使用"));
        return false;
    case E_BagCupidGift:
        ui->pushButton_use->hide();
        ui->frame_send->show();
        emit sigCanSendAll(false);
        showCupidTips(cell);
        showGroupTip(QStringLiteral("按组送出解锁新玩法"));
        return false;
    default:
        ui->pushButton_use->hide();
        ui->frame_send->show();
        return false;
    }
}

void vGiftScroll::updateGroupCombo(const QString& giftId, int maxGroup)
{
    if (giftId.isEmpty())
        return;
    // A missing maxGroup property reads as 0 and becomes 1, so the defaults get a limit of at
    // least 1; a maxGroup of 99 stays 99.
    const int limit = maxGroup > 1 ? maxGroup : 1;
    QComboBox* combo = ui->comboBoxNum;
    combo->clear();
    // Undoes the disabling that the free gift leaves behind.
    combo->setEnabled(true);
    vSignalsMgr* hub = vSignalsMgr::getInstance();
    // The hide signals matter as much as the show ones: they clear a progress left by the
    // previously selected gift.
    if (giftScrollConfigLists(PUBLIC_SNOW_GIFTS, giftId))
        emit hub->sigShowSnowProgress();
    else
        emit hub->sigHideSnowProgress();
    if (giftScrollConfigLists(PUBLIC_HEADLINE_GIFTS, giftId)) {
        // The gift change goes out before the show signal, so listeners know the gift when the
        // progress appears.
        emit hub->sigHeadlineGiftChange(giftId);
        emit hub->sigShowHeadlineProgress();
    } else {
        emit hub->sigHideHeadlineProgress();
    }
    // The free gift goes out singly: one entry with count 1, locked, and neither defaults nor a
    // custom count are added.
    if (giftId == giftScrollFreeGiftId()) {
        combo->addItem(QStringLiteral("一心一意 1"), 1);
        combo->setEnabled(false);
        return;
    }
    vGiftGroupCounts::appendDefaults(combo, limit);
    const auto custom = m_customCounts.constFind(giftId);
    if (custom == m_customCounts.constEnd() || custom->count < 0)
        return;
    int position = combo->count();
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemData(i, Qt::UserRole).toInt() > custom->count) {
            position = qMax(0, i - 1);
            break;
        }
    }
    combo->insertItem(position, custom->text, custom->count);
    combo->setItemData(position, Qt::AlignCenter, Qt::TextAlignmentRole);
}

void vGiftScroll::showGroupTip(const QString& text)
{
    groupTipLabel->setText(text);
    // The label must take the size of its new text first, because its right alignment uses the
    // width. On a page 400 wide, a label of 120 lands at 400 - 120 - 9 = 271.
    groupTipLabel->adjustSize();
    groupTipLabel->move(width() - groupTipLabel->width() - kGiftScrollTipRightGap, kGiftScrollTipY);
    groupTipLabel->show();
    // Keeps sibling widgets from covering the label.
    groupTipLabel->raise();
}

void vGiftScroll::showCupidTips(QWidget* cell)
{
    // Only -1, the value sltSendGift refuses as not meeting the conditions, brings up the tips. A
    // missing property reads as 0 and shows nothing.
    if (cell->property(vGiftCellProperty::giftCanUse).toInt() != -1)
        return;
    // Created on first need and then reused for later cells.
    if (!m_cupidTips)
        m_cupidTips = QSharedPointer<vCupidGiftTipsWidget>::create();
    const QPoint at = cell->mapToGlobal(QPoint(0, 0));
    m_cupidTips->move(at.x() - m_cupidTips->width() - kGiftScrollCupidTipsGap, at.y());
    m_cupidTips->show();
}
