/*
 * Builds and runs one page of gift cells in a grid of four columns. The add methods create a cell,
 * store what is known of the gift in the cell's dynamic properties and pass it to addGiftWidget,
 * which enters it in the grid, in m_cells and in the exclusive button group. Later steps find a
 * gift by reading those properties back, so the page needs no table of its own. Clicks and
 * selections made by code both end in sltGiftSelected. clearGifts has to come before a page is
 * filled again.
 */
#include "vGiftScroll.h"

#include "ui_vGiftScroll.h"

#include "vBroConsumePopup.h"
#include "vChargeBoxTips.h"
#include "vCupidGiftTipsWidget.h"
#include "VEverCharge.h"
#include "vGiftCellProperties.h"
#include "vGiftItem.h"
#include "VGiftListMgr.h"
#include "vGiftManager.h"
#include "vGiftPanel.h"
#include "vGiftPrankItem.h"
#include "VKitStyleFile.h"
#include "VLiveSession.h"
#include "VMoneyPort.h"
#include "VPublicConfigMgr.h"
#include "vUserInfoManager.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace {

constexpr int kGiftScrollColumns = 4;
constexpr int kGiftScrollSelectScrollMs = 20;
constexpr int kGiftScrollComboViewWidth = 136;

} // namespace

vGiftScroll::vGiftScroll(vGiftPanel* panel)
    : QWidget(panel)
    , ui(std::make_unique<Ui::vGiftScroll>())
    , m_panel(panel)
    , m_group(std::make_unique<QButtonGroup>())
    , m_boxTips(std::make_unique<vChargeBoxTips>())
{
    // Registers the type under this name, so that it can travel through queued connections.
    qRegisterMetaType<E_BagGoodType>("E_BagGoodType");
    ui->setupUi(this);
    m_boxTips->hide();
    ui->pushButton_use->hide();
    ui->stackedWidget->setCurrentWidget(ui->page_pannel);
    m_group->setExclusive(true);

    groupTipLabel = new QLabel(this);
    groupTipLabel->setFixedHeight(20);
    groupTipLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    groupTipLabel->setTextFormat(Qt::PlainText);
    groupTipLabel->setStyleSheet(
        QStringLiteral("QLabel {color: #00DCBD;font: 10px Microsoft YaHei;padding-left:10px;padding-right:10px;"
                       "padding-top:2px;border-radius: 10px;background-color: #123241;}"));
    // The tip lies over the page, so mouse events are let through to the cells beneath it.
    groupTipLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    groupTipLabel->hide();
    ui->gridLayoutGift->setAlignment(Qt::AlignTop);

    connectControls();
    // The signals connected above report only changes, so the diamond count and the charge button
    // are filled once by hand.
    updateDiamondText();
    sltEverChargeChange();
    setupCountCombo();

    m_summonPopup = QSharedPointer<vBroConsumePopup>::create();
    connect(m_summonPopup.data(), &vBroConsumePopup::sigUserCommonCard, this, &vGiftScroll::sltUseBroSummonCard);
}

// Cells are cleared here, while the grid and the button group still exist; the members are
// destroyed only after this body.
vGiftScroll::~vGiftScroll()
{
    if (m_summonPopup)
        m_summonPopup->close();
    clearGifts();
}

void vGiftScroll::connectControls()
{
    // buttonClicked comes from the user's clicks, not from setChecked(), which is why selectGift
    // calls the slot itself.
    connect(m_group.get(), QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &vGiftScroll::sltGiftSelected);
    connect(ui->pushButton_send, &QPushButton::clicked, this, &vGiftScroll::sltSendGift);
    connect(ui->pushButton_use, &QPushButton::clicked, this, &vGiftScroll::sltUseGift);
    connect(vUserInfoManager::getInstance(), &vUserInfoManager::sigDiamondCountUpdate, this,
            &vGiftScroll::updateDiamondText);
    connect(ui->pushButton_charge, &QPushButton::clicked, this, [] { VLiveSession::money().showPayment(2); });
    connect(VEverCharge::getInstance(), &VEverCharge::sigEverChargeChange, this, &vGiftScroll::sltEverChargeChange);
    connect(ui->pushButton_everCharge, &QPushButton::clicked, this, &vGiftScroll::openEverChargePage);
}

void vGiftScroll::setupCountCombo()
{
    auto* view = new QListView(this);
    view->setFixedWidth(kGiftScrollComboViewWidth);
    ui->comboBoxNum->setView(view);
    // Has to follow setView(): the combo box then moves the view into its popup container, which
    // becomes the view's parent. Before that, the parent is this page, and the window flags would
    // hit the wrong widget.
    if (QWidget* container = view->parentWidget()) {
        container->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
        container->setAttribute(Qt::WA_TranslucentBackground);
    }
    const QString barStyle = VKitStyleFile::read(QStringLiteral("whiteScrollbar.qss"));
    // If the style file gives no text, the view and the scroll area keep their default scroll
    // bars.
    if (!barStyle.isEmpty()) {
        view->setStyleSheet(barStyle);
        ui->scrollArea->verticalScrollBar()->setStyleSheet(barStyle);
    }

    // The combo's own text is transparent: this label shows the chosen count.
    countLabel = new QLabel(ui->comboBoxNum);
    countLabel->setGeometry(0, 0, ui->comboBoxNum->width() - 20, ui->comboBoxNum->height());
    countLabel->setStyleSheet(
        QStringLiteral("QLabel { font:12px Microsoft YaHei UI; color:white; padding-left: 5px;}"));
    countLabel->setEnabled(false);
    countLabel->setAlignment(Qt::AlignCenter);
    countLabel->show();
    // The count is taken from the item's user data, not from its displayed text. Being queued, it
    // is read after the code that changed the index has finished. An emptied combo reports -1,
    // which leaves the last text in place.
    connect(
        ui->comboBoxNum, QOverload<int>::of(&QComboBox::currentIndexChanged), countLabel,
        [this](int index) {
            if (index >= 0)
                countLabel->setText(QString::number(ui->comboBoxNum->itemData(index, Qt::UserRole).toInt()));
        },
        Qt::QueuedConnection);
}

void vGiftScroll::updateDiamondText()
{
    ui->label_diamond->setText(QString::number(vUserInfoManager::getInstance()->getDiamondCount()));
}

// Level 0 hides the button. Otherwise the setting decides the picture: with the value 1 it is the
// special pack whatever the level, else the one for the level, so level 3 shows everChargeLv3.png.
void vGiftScroll::sltEverChargeChange()
{
    const int level = VEverCharge::getInstance()->everChargeLevel();
    if (level == 0) {
        ui->pushButton_everCharge->hide();
        return;
    }
    if (VPublicConfigMgr::getInstance()->getInfoByDefine(PUBLIC_RECHARGE_LEVEL_PACK).intValue() == 1)
        ui->pushButton_everCharge->setStyleSheet(
            QStringLiteral("border-image: url(:/gift/gift/special_gift_pack_icon.png);"));
    else
        ui->pushButton_everCharge->setStyleSheet(
            QStringLiteral("border-image: url(:/gift/gift/everChargeLv%1.png);").arg(level));
    ui->pushButton_everCharge->show();
}

// Tests the same setting as sltEverChargeChange, so that the page opened agrees with the picture
// on the button.
void vGiftScroll::openEverChargePage()
{
    const int define
        = VPublicConfigMgr::getInstance()->getInfoByDefine(PUBLIC_RECHARGE_LEVEL_PACK).intValue() == 1 ? 54 : 26;
    openBagPage(define, false);
}

// ---- placing ----

void vGiftScroll::addGiftWidget(QAbstractButton* cell)
{
    if (!cell)
        return;
    ui->gridLayoutGift->addWidget(cell, m_placed / kGiftScrollColumns, m_placed % kGiftScrollColumns);
    m_cells.append(cell);
    m_group->addButton(cell, -1);
    ++m_placed;
}

// Writes what later steps read back from the cell. Properties that don't apply are left unset, so
// reading them gives an invalid value: maxGroup is missing when the gift's value is negative, and
// sendTimeInterval exists only if the gift has an interval and the caller wants it.
void vGiftScroll::setGiftProperties(QAbstractButton* cell, const QString& giftId, int sendType, bool withInterval)
{
    const VGiftInfo gift = VGiftListMgr::getInstance()->getGiftInfoById(giftId);
    cell->setProperty(vGiftCellProperty::giftId, giftId);
    cell->setProperty(vGiftCellProperty::giftName, gift.giftName);
    cell->setProperty(vGiftCellProperty::sendType, sendType);
    if (gift.maxGroup >= 0)
        cell->setProperty(vGiftCellProperty::maxGroup, gift.maxGroup);
    if (withInterval && gift.sendInterval > 0)
        cell->setProperty(vGiftCellProperty::sendTimeInterval, false);
}

void vGiftScroll::addGift(const QString& giftId, int sendType)
{
    auto* cell = new vGiftItem;
    m_cleanup.add(cell);
    cell->setGift(giftId, sendType);
    setGiftProperties(cell, giftId, sendType, true);
    if (VPublicConfigMgr::getInstance()->getInfoByDefine(PUBLIC_TIPS_GIFTS).value.contains(giftId))
        cell->enablePressTips();
    addGiftWidget(cell);
}

// Adds nothing if no free gift is configured, and the gifts added after it then move up by one
// place. The cell is sent as a package gift although it stands on the gift tab.
void vGiftScroll::addFreeGift()
{
    const QString giftId = VPublicConfigMgr::getInstance()->getInfoById(QStringLiteral("191")).value;
    if (giftId.isEmpty())
        return;
    auto* cell = new vGiftItem;
    m_cleanup.add(cell);
    cell->setFreeGift();
    setGiftProperties(cell, giftId, E_GiftSendPackage, false);
    cell->setProperty(vGiftCellProperty::freeGiftNum, QString());
    addGiftWidget(cell);
}

// Adds one record of the bag, unless the gift is outside its time window or nothing is left of it.
void vGiftScroll::addBagGoods(const VBagGoodsInfo& goods)
{
    const qint64 now = VLiveSession::getInstance()->getServerTime();
    if (!VGiftListMgr::getInstance()->checkGiftTimeValid(goods.goodsId, now)) {
        qInfo() << "包裹礼物过期" << goods.goodsId;
        return;
    }
    // A count of 0 still passes with status 1 or for a timed gift; with status 0 and no time limit
    // it is logged and dropped.
    if (goods.num <= 0 && goods.status != 1 && !goods.isTimedGift) {
        qInfo() << "包裹数量为空" << goods.goodsId;
        return;
    }
    // Leaves the empty page that refreshPackageTab shows first, and does so only once a record has
    // passed both tests.
    ui->stackedWidget->setCurrentWidget(ui->page_pannel);
    auto* cell = new vGiftItem;
    m_cleanup.add(cell);
    cell->setBagGoods(goods);
    setGiftProperties(cell, goods.goodsId, E_GiftSendPackage, false);
    cell->setProperty(vGiftCellProperty::bagGiftType, goods.goodsType);
    cell->setProperty(vGiftCellProperty::bagGiftStatus, goods.status);
    cell->setProperty(vGiftCellProperty::giftCanUse, goods.giftCanUse);
    addGiftWidget(cell);
}

void vGiftScroll::addPrankGift(const QString& giftId, int sendType)
{
    ui->gridLayoutGift->setHorizontalSpacing(5);
    auto* cell = new vGiftPrankItem;
    m_cleanup.add(cell);
    cell->setGift(giftId);
    setGiftProperties(cell, giftId, sendType, true);
    addGiftWidget(cell);
}

// m_cells is emptied before m_cleanup, so the list never holds pointers to cells already released.
// With m_placed at 0 the next cell goes to the top left.
void vGiftScroll::clearGifts()
{
    m_placed = 0;
    m_cells.clear();
    m_cleanup.clear();
}

// Takes out the cells whose time window has ended and closes the gaps, without building the page
// anew. Cells without a gift id are kept.
void vGiftScroll::removeExpiredGifts()
{
    const VGiftListMgr* gifts = VGiftListMgr::getInstance();
    bool removed = false;
    // Walks over a copy, because the loop removes entries from m_cells.
    for (QAbstractButton* cell : QList<QAbstractButton*>(m_cells)) {
        const QString giftId = cell->property(vGiftCellProperty::giftId).toString();
        if (giftId.isEmpty())
            continue;
        // Both bounds are inside the window; the table's 0 leaves a bound open.
        if (gifts->checkGiftTimeValid(giftId, VLiveSession::getInstance()->getServerTime()))
            continue;
        ui->gridLayoutGift->removeWidget(cell);
        m_cells.removeOne(cell);
        // Deleted later rather than at once, since this can run inside a button's signal. Until
        // then the cell still belongs to m_group and counts in its indexes.
        cell->deleteLater();
        removed = true;
    }
    if (removed)
        relayoutCells();
}

// Takes the remaining cells out of the grid and places them again in their order. If the second of
// six cells is gone, the fifth moves from row 1, column 0 to row 0, column 3.
void vGiftScroll::relayoutCells()
{
    for (QAbstractButton* cell : m_cells)
        ui->gridLayoutGift->removeWidget(cell);
    m_placed = 0;
    for (QAbstractButton* cell : m_cells) {
        ui->gridLayoutGift->addWidget(cell, m_placed / kGiftScrollColumns, m_placed % kGiftScrollColumns);
        ++m_placed;
    }
}

void vGiftScroll::showEmptyPage()
{
    ui->stackedWidget->setCurrentWidget(ui->page_default);
}

void vGiftScroll::updateGiftBoxPrices()
{
    for (QAbstractButton* cell : m_cells) {
        const QString giftId = cell->property(vGiftCellProperty::giftId).toString();
        if (giftId.isEmpty())
            continue;
        const GiftBoxInfo box = vGiftManager::getInstance()->getGiftBoxInfo(giftId);
        auto* item = qobject_cast<vGiftItem*>(cell);
        // Only cells of the ordinary kind with a known box get the box's price; others keep the
        // price they have.
        if (!box.giftName.isEmpty() && item)
            item->setPrice(qint64(box.price));
    }
}

// ---- selection and setters ----

int vGiftScroll::indexOfGift(const QString& giftId) const
{
    const QList<QAbstractButton*> buttons = m_group->buttons();
    for (int i = 0; i < buttons.size(); ++i) {
        if (buttons.at(i)->property(vGiftCellProperty::giftId).toString() == giftId)
            return i;
    }
    return -1;
}

// The value -1 locks the cell and any other unlocks it. An id without a cell on this page, or a
// cell of another type, is ignored.
void vGiftScroll::setGiftCanUse(const QString& giftId, int canUse)
{
    const int index = indexOfGift(giftId);
    auto* cell = index >= 0 ? qobject_cast<vGiftItem*>(m_group->buttons().at(index)) : nullptr;
    if (!cell)
        return;
    cell->setProperty(vGiftCellProperty::giftCanUse, canUse);
    cell->setLocked(canUse == -1);
}

// Clears the old selection first, so a negative index or one past the end leaves nothing selected.
// A negative index also scrolls to the top.
void vGiftScroll::selectGift(int index)
{
    if (QAbstractButton* checked = m_group->checkedButton()) {
        // An exclusive group refuses to uncheck its checked button, so the rule is lifted for this
        // one step and restored before the next selection.
        m_group->setExclusive(false);
        checked->setChecked(false);
        m_group->setExclusive(true);
    }
    if (index < 0) {
        ui->scrollArea->verticalScrollBar()->setValue(ui->scrollArea->verticalScrollBar()->minimum());
        return;
    }
    const QList<QAbstractButton*> buttons = m_group->buttons();
    if (index >= buttons.size())
        return;
    // Held by QPointer because the page may be rebuilt before the timer fires; the pointer is then
    // null and the scrolling is skipped.
    QPointer<QAbstractButton> cell = buttons.at(index);
    cell->setChecked(true);
    sltGiftSelected(cell);
    // The delay gives the layout time to place newly added cells, whose position the scrolling
    // depends on.
    QTimer::singleShot(kGiftScrollSelectScrollMs, this, [this, cell] {
        if (cell)
            ui->scrollArea->ensureWidgetVisible(cell, 50, 50);
    });
}

// An unknown id gives index -1 and thus clears the selection and scrolls to the top.
void vGiftScroll::selectGiftById(const QString& giftId)
{
    selectGift(indexOfGift(giftId));
}

// Stored by gift id and untouched by clearGifts, so it may be set before or after the cells are
// added. A second call for the same gift replaces the first.
void vGiftScroll::setCustomGroupCount(const QString& giftId, int count, const QString& text)
{
    m_customCounts.insert(giftId, CustomGroupCount { count, text });
}

void vGiftScroll::setGiftTip(const QString& giftId, const QString& text)
{
    m_tips.insert(giftId, text);
}

QAbstractButton* vGiftScroll::checkedCell() const
{
    return m_group->checkedButton();
}

// Empty when nothing is checked, so callers need no separate test for a missing cell.
QString vGiftScroll::checkedGiftId() const
{
    const QAbstractButton* checked = checkedCell();
    return checked ? checked->property(vGiftCellProperty::giftId).toString() : QString();
}
