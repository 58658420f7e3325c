/*
 * Lays out level-gated gifts in a four-column grid and sends the checked one, or leads to its
 * unlocking. reload() builds the cells and writes the send properties on them; a click or
 * selectIndex() then ends in sltGiftSelected(), which swaps the send and use controls and refills
 * the count combo. sltSendGift() reads the properties back and passes to a single or a group send,
 * both finishing in settleSend(). A reload leaves nothing checked, so a selection has to follow it
 * before a send can go through.
 */
#include "vAdvancedGiftScroll.h"

#include "ui_vAdvancedGiftScroll.h"

#include "AuthorityGiftInfo.h"
#include "vAdvancedGiftItem.h"
#include "VEverCharge.h"
#include "vGiftGroupCounts.h"
#include "VGiftListMgr.h"
#include "vGiftManager.h"
#include "vGiftPanel.h"
#include "VGlobalConfig.h"
#include "VKitStyleFile.h"
#include "VLiveSession.h"
#include "VMoneyPort.h"
#include "VNobilityListMgr.h"
#include "VPagePort.h"
#include "VPublicConfigMgr.h"
#include "vRechargeLevelBadge.h"
#include "VRoomPort.h"
#include "vUserInfoManager.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>

namespace {

constexpr int kAdvancedTipY = 215;
constexpr int kAdvancedTipRightGap = 9;

// A gift is listed when its sale period holds at the given server time and its displayState is 0
// or 2; one condition alone is not enough.
bool advancedGiftOnSale(const QString& giftId, qint64 serverSeconds)
{
    const VGiftListMgr* gifts = VGiftListMgr::getInstance();
    const int state = gifts->getGiftInfoById(giftId).displayState;
    return gifts->checkGiftTimeValid(giftId, serverSeconds) && (state == 0 || state == 2);
}

} // namespace

vAdvancedGiftScroll::vAdvancedGiftScroll(vGiftPanel* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::vAdvancedGiftScroll>())
    , m_giftPanel(parent)
    , m_buttons(new QButtonGroup(this))
    , m_tip(new QLabel(this))
{
    // m_tip was created in the initialiser list, before the form's own children, so it lies
    // beneath them until showTip() raises it.
    ui->setupUi(this);
    ui->pushButton_use->hide();
    ui->stackedWidget->setCurrentWidget(ui->page_pannel);
    ui->gridLayoutGift->setAlignment(Qt::AlignTop);
    // At most one cell can be checked, which is what checkedCell() relies on; selectIndex() lifts
    // this briefly.
    m_buttons->setExclusive(true);

    m_tip->setFixedHeight(20);
    m_tip->setAlignment(Qt::AlignCenter);
    // Gift and noble names go into this label, so markup characters in them must appear as typed.
    m_tip->setTextFormat(Qt::PlainText);
    m_tip->setStyleSheet(QStringLiteral("font-size: 10px; font-family: \"Microsoft YaHei\"; color: #00DCBD;"
                                        "background-color: #123241; padding-left: 10px; padding-right: 10px;"
                                        "padding-top: 2px; border-radius: 10px;"));
    m_tip->hide();

    // The signals report later changes only, so the balance and the recharge badge are also filled
    // once by hand.
    connectControls();
    updateDiamond();
    sltEverChargeChange();
    setupCountCombo();
}

// Defined here because the unique_ptr needs the complete Ui class, which the header only
// forward-declares.
vAdvancedGiftScroll::~vAdvancedGiftScroll() = default;

void vAdvancedGiftScroll::connectControls()
{
    // The group reports user clicks here, not setChecked() calls, so code that checks a cell must
    // call the slot itself.
    connect(m_buttons, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &vAdvancedGiftScroll::sltGiftSelected);
    connect(ui->pushButton_send, &QPushButton::clicked, this, &vAdvancedGiftScroll::sltSendGift);
    connect(ui->pushButton_use, &QPushButton::clicked, this, &vAdvancedGiftScroll::sltUseGift);
    connect(vUserInfoManager::getInstance(), &vUserInfoManager::sigDiamondCountUpdate, this,
            &vAdvancedGiftScroll::updateDiamond);
    connect(ui->pushButton_charge, &QPushButton::clicked, this, [] { VLiveSession::money().showPayment(2); });
    connect(VEverCharge::getInstance(), &VEverCharge::sigEverChargeChange, this,
            &vAdvancedGiftScroll::sltEverChargeChange);
    connect(ui->pushButton_everCharge, &QPushButton::clicked, this, &vAdvancedGiftScroll::openEverChargePage);
}

void vAdvancedGiftScroll::setupCountCombo()
{
    auto* list = new QListView(ui->comboBoxNum);
    list->setFixedWidth(136);
    ui->comboBoxNum->setView(list);
    // Must come after setView(): by then the list sits in the combo's popup container, so window()
    // returns that popup. Earlier it would return the window holding this page, and the flags
    // below would hit that instead.
    QWidget* popup = list->window();
    popup->setWindowFlags(popup->windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    popup->setAttribute(Qt::WA_TranslucentBackground);
    const QString barStyle = VKitStyleFile::read(QStringLiteral("whiteScrollbar.qss"));
    if (!barStyle.isEmpty()) {
        list->setStyleSheet(barStyle);
        ui->scrollArea->verticalScrollBar()->setStyleSheet(barStyle);
    }

    // The combo's own text is transparent; this label shows the chosen count.
    m_countLabel = new QLabel(ui->comboBoxNum);
    // A disabled widget leaves mouse presses to its parent, so a click on the label still opens
    // the combo.
    m_countLabel->setEnabled(false);
    m_countLabel->setGeometry(0, 0, ui->comboBoxNum->width() - 20, ui->comboBoxNum->height());
    m_countLabel->setAlignment(Qt::AlignCenter);
    m_countLabel->setStyleSheet(QStringLiteral("font-size: 12px; font-family: \"Microsoft YaHei UI\"; color: white;"
                                               "padding-left: 5px;"));
    // Queued, so the label is updated after a refill in fillCountCombo() has returned, not in the
    // middle of it. Clearing the combo reports index -1, which is skipped, and the old number
    // stays until a new item becomes current.
    connect(
        ui->comboBoxNum, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        [this](int index) {
            if (index >= 0)
                m_countLabel->setText(QString::number(ui->comboBoxNum->itemData(index).toInt()));
        },
        Qt::QueuedConnection);
}

// Unlocked gifts come first and each group keeps the manager's order. With 5 unlocked and 2 locked
// gifts, the locked ones get indexes 5 and 6, the second and third cells of the second row.
int vAdvancedGiftScroll::reload()
{
    m_cellCount = 0;
    // Deletes the old cells; a deleted widget leaves its layout and button group by itself, so
    // neither needs emptying.
    m_cells.clear();
    // Read once, so the whole list is judged against the same moment.
    const qint64 now = VLiveSession::getInstance()->getServerTime();
    QList<AuthorityGiftInfo> unlocked;
    QList<AuthorityGiftInfo> locked;
    for (const AuthorityGiftInfo& record : vGiftManager::getInstance()->getAuthorityGiftList()) {
        if (!advancedGiftOnSale(record.giftId, now))
            continue;
        (record.isLock ? locked : unlocked).append(record);
    }
    for (const AuthorityGiftInfo& record : unlocked + locked)
        addCell(record, 0);
    return m_cellCount;
}

// The cell carries what a later send needs as dynamic properties, and an absent property has a
// meaning too. Without maxGroup the value reads as 0 and the combo falls back to a largest count
// of 1. The presence of sendTimeInterval marks a gift with a send interval, while its value tells
// whether sending is blocked right now.
void vAdvancedGiftScroll::addCell(const AuthorityGiftInfo& record, int sendType)
{
    auto* cell = new vAdvancedGiftItem;
    m_cells.add(cell);
    cell->setData(record);
    const VGiftInfo gift = VGiftListMgr::getInstance()->getGiftInfoById(record.giftId);
    cell->setProperty("giftId", record.giftId);
    cell->setProperty("giftName", gift.giftName);
    cell->setProperty("sendType", sendType);
    if (gift.maxGroup >= 0)
        cell->setProperty("maxGroup", gift.maxGroup);
    if (gift.sendInterval > 0)
        cell->setProperty("sendTimeInterval", false);
    // Index 6 lands in row 1, column 2. selectIndex() uses the same division by 4, so both must
    // change together.
    ui->gridLayoutGift->addWidget(cell, m_cellCount / 4, m_cellCount % 4);
    m_buttons->addButton(cell);
    ++m_cellCount;
}

void vAdvancedGiftScroll::selectIndex(int index)
{
    // Unchecking needs a non-exclusive group for a moment.
    m_buttons->setExclusive(false);
    for (QAbstractButton* button : m_buttons->buttons())
        button->setChecked(false);
    m_buttons->setExclusive(true);
    // The range check runs before the grid lookup, so a bad index leaves no cell checked instead
    // of reaching for a missing place.
    QLayoutItem* item
        = index >= 0 && index < m_cellCount ? ui->gridLayoutGift->itemAtPosition(index / 4, index % 4) : nullptr;
    if (auto* cell = item ? qobject_cast<vAdvancedGiftItem*>(item->widget()) : nullptr) {
        cell->setChecked(true);
        // setChecked() does not raise buttonClicked, so the bar is brought up to date by a direct
        // call.
        sltGiftSelected(cell);
    }
    ui->scrollArea->verticalScrollBar()->setValue(0);
}

void vAdvancedGiftScroll::sltGiftSelected(QAbstractButton* button)
{
    auto* cell = qobject_cast<vAdvancedGiftItem*>(button);
    if (!cell)
        return;
    ui->pushButton_send->setEnabled(true);
    ui->pushButton_use->setEnabled(true);
    // Hidden before the level type is handled, because only type 1 shows a tip and an old one
    // would otherwise stay.
    m_tip->hide();
    const QString giftId = cell->property("giftId").toString();
    const QString giftName = cell->property("giftName").toString();
    qInfo() << "select advanced gift<<<" << giftId << giftName;
    if (giftId.isEmpty())
        return;
    emit sigGiftClicked(giftId);
    const AuthorityGiftInfo record = cell->data();
    // The lock decides which control is offered: a locked gift gets the use button, an unlocked
    // one the send frame, never both.
    ui->pushButton_use->setVisible(record.isLock);
    ui->frame_send->setVisible(!record.isLock);
    fillCountCombo(giftId, cell->property("maxGroup").toInt());
    applyLevelType(record, giftName);
}

// Sets the use button's text, the tip and whether sending to everyone is offered. Types 1 and 2
// allow it, types 3 to 5 do not, and other types emit nothing. The button text is written for
// locked gifts alone, since the button is hidden for unlocked ones.
void vAdvancedGiftScroll::applyLevelType(const AuthorityGiftInfo& record, const QString& giftName)
{
    switch (record.levelType) {
    case 1:
        if (record.isLock) {
            ui->pushButton_use->setText(QStringLiteral("财富等级LV%1解锁").arg(record.levelLimit));
            QString noble
                = VNobilityListMgr::getInstance()->getNobleConsumeInfoById(record.releaseLockNobleId).nobleName;
            // The tip needs some name even if the noble list has none for this id, so the general
            // word for nobility stands in.
            if (noble.isEmpty())
                noble = QStringLiteral("贵族");
            showTip(QStringLiteral("开通%1获得等级加持").arg(noble));
        } else {
            // Format 'g' drops trailing zeros: 1.5 shows as 1.5 and 2.0 as 2. Both arguments go in
            // with one arg() call, so a "%2" inside a gift name is not replaced.
            showTip(QStringLiteral("赠送%1可获得%2倍财富值").arg(giftName, QString::number(record.giftRadio, 'g', 6)));
        }
        emit sigCanSendAll(true);
        break;
    case 2:
        if (record.isLock)
            ui->pushButton_use->setText(QStringLiteral("开通贵族"));
        emit sigCanSendAll(true);
        break;
    case 3:
        if (record.isLock)
            ui->pushButton_use->setText(QStringLiteral("加入TA的守护团"));
        emit sigCanSendAll(false);
        break;
    case 4:
    case 5:
        if (record.isLock)
            ui->pushButton_use->setText(QStringLiteral("未达到赠送条件"));
        emit sigCanSendAll(false);
        break;
    default:
        break;
    }
}

void vAdvancedGiftScroll::showTip(const QString& text)
{
    m_tip->setText(text);
    // Has to precede move(), which needs the width for the new text. In a page 380 wide, a tip 150
    // wide goes to x = 380 - 9 - 150 = 221, so its right edge stays put whatever the text.
    m_tip->adjustSize();
    m_tip->move(width() - kAdvancedTipRightGap - m_tip->width(), kAdvancedTipY);
    m_tip->show();
    m_tip->raise();
}

void vAdvancedGiftScroll::fillCountCombo(const QString& giftId, int maxGroup)
{
    if (giftId.isEmpty())
        return;
    // A gift without a usable group limit can still be sent one at a time.
    const int largest = qMax(1, maxGroup);
    QComboBox* combo = ui->comboBoxNum;
    combo->clear();
    combo->setEnabled(true);
    vGiftGroupCounts::appendDefaults(combo, largest);
}

// Null when nothing is checked; both callers test for that.
vAdvancedGiftItem* vAdvancedGiftScroll::checkedCell() const
{
    return qobject_cast<vAdvancedGiftItem*>(m_buttons->checkedButton());
}

// Runs its checks in order, from the cell, gift id and receiver to the count, cooldown and send
// type, and the first that fails ends the call before anything is requested. A receiver must be
// chosen even for a send to everyone, as that mode is read later.
void vAdvancedGiftScroll::sltSendGift()
{
    vAdvancedGiftItem* cell = checkedCell();
    if (!cell) {
        emit VLiveSession::getInstance()->sigShowToast(QStringLiteral("请选择礼物"));
        return;
    }
    const QString giftId = cell->property("giftId").toString();
    const QString giftName = cell->property("giftName").toString();
    const QString receiver = m_giftPanel ? m_giftPanel->getSelectedUserId() : QString();
    qInfo() << "send gift<<<" << giftId << giftName << receiver;
    if (giftId.isEmpty()) {
        emit VLiveSession::getInstance()->sigShowToast(QStringLiteral("请选择礼物"));
        return;
    }
    if (receiver.isEmpty()) {
        emit VLiveSession::getInstance()->sigPopupNotify(QStringLiteral("未选择送礼对象"));
        return;
    }
    // An empty combo has no current data, which reads as 0 and stops the send.
    const int count = ui->comboBoxNum->currentData().toInt();
    if (count <= 0)
        return;
    // Three states: no property means no interval, false means an interval gift that may be sent,
    // true means it is still cooling down.
    const QVariant interval = cell->property("sendTimeInterval");
    if (interval.isValid()) {
        qInfo() << "sendGift cooldown" << interval.toBool() << giftId << giftName;
        if (interval.toBool())
            return;
    }
    const bool sendAll = m_giftPanel && m_giftPanel->isSendAll();
    if (cell->property("sendType").toInt() != 0)
        return;
    if (sendAll)
        sendToAnchors(giftId, count, interval.isValid());
    else
        sendToReceiver(giftId, count, interval.isValid());
}

void vAdvancedGiftScroll::sendToReceiver(const QString& giftId, int count, bool hasInterval)
{
    const QString receiver = m_giftPanel ? m_giftPanel->getSelectedUserId() : QString();
    const QString roomId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    // Disabled before the request starts, so a second click cannot send the same gift again while
    // it runs; settleSend() enables it again.
    ui->pushButton_send->setEnabled(false);
    settleSend(vGiftManager::getInstance()->sendGift(receiver, giftId, 1, roomId, count, QString()), giftId,
               hasInterval);
}

void vAdvancedGiftScroll::sendToAnchors(const QString& giftId, int count, bool hasInterval)
{
    const QString roomId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    const QString own = VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    QStringList ids = VLiveSession::room().getCurrentAnchorIds();
    // The user may be one of the room's anchors and must not be among the receivers: a, own, b
    // becomes a, b.
    ids.removeAll(own);
    ui->pushButton_send->setEnabled(false);
    settleSend(vGiftManager::getInstance()->sendGifts(ids, giftId, 1, roomId, count), giftId, hasInterval);
}

void vAdvancedGiftScroll::settleSend(const QtPromise::QPromise<void>& send, const QString& giftId, bool hasInterval)
{
    // Rejections were reported by the gift manager; the button comes back either way.
    send.then(
        this,
        [this, giftId, hasInterval] {
            // Reported for a fulfilled send only, so a rejected one announces no cooldown.
            noticeCooldown(giftId, hasInterval);
            ui->pushButton_send->setEnabled(true);
        },
        [this] { ui->pushButton_send->setEnabled(true); });
}

// The free gift is tested first, so it is reported as such, with an empty id, even if it also has
// an interval. A gift that is neither emits nothing.
void vAdvancedGiftScroll::noticeCooldown(const QString& giftId, bool hasInterval)
{
    vGiftManager* gifts = vGiftManager::getInstance();
    if (giftId == VPublicConfigMgr::getInstance()->getInfoByDefine(PUBLIC_FREE_GIFT_ID).value)
        emit gifts->sigUpdateCooldownGiftData(CooldownFreeGift, QString(), false);
    else if (hasInterval)
        emit gifts->sigUpdateCooldownGiftData(CooldownIntervalGift, giftId, false);
}

void vAdvancedGiftScroll::sltUseGift()
{
    vAdvancedGiftItem* cell = checkedCell();
    if (!cell)
        return;
    const QString giftId = cell->property("giftId").toString();
    qInfo() << "use advanced gift<<<" << giftId << cell->property("giftName").toString();
    if (giftId.isEmpty())
        return;
    const AuthorityGiftInfo record = cell->data();
    // The noble window opens on a different field per type: type 1 names the noble that lifts the
    // lock, while type 2 passes its level limit. Other types open no page, and the panel is hidden
    // in any case.
    if (record.levelType == 1)
        VLiveSession::pages().openNobleWindow(record.releaseLockNobleId, false);
    else if (record.levelType == 2)
        VLiveSession::pages().openNobleWindow(record.levelLimit, false);
    vGiftManager::getInstance()->hideGiftPanel();
}

void vAdvancedGiftScroll::sltEverChargeChange()
{
    vRechargeLevelBadge::apply(ui->pushButton_everCharge);
}

void vAdvancedGiftScroll::openEverChargePage()
{
    vRechargeLevelBadge::openPage("vAdvancedGiftScroll:");
}

// Asks the user manager for the balance instead of taking it from the signal, so the constructor
// can call it too.
void vAdvancedGiftScroll::updateDiamond()
{
    ui->label_diamond->setText(QString::number(vUserInfoManager::getInstance()->getDiamondCount()));
}
