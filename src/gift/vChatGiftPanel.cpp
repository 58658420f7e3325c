/*
 * Offers the chat gifts in a grid and sends the checked one to a single receiver. showForReceiver
 * stores the conversation and its type, rebuilds the grid and then either shows the partner or
 * fills the combo with the group's members; sltSend later branches on the stored type. Combo items
 * hold user ids, while two labels laid over the combo show the picture and name that setReceiver
 * finds for an id.
 */
#include "vChatGiftPanel.h"
#include "ui_vChatGiftPanel.h"

#include "BroGroupInfo.h"
#include "E_LoadImageType.h"
#include "kxUtility.h"
#include "VGiftInfo.h"
#include "vGiftItem.h"
#include "VGiftListMgr.h"
#include "vGiftManager.h"
#include "VGlobalConfig.h"
#include "VGroupMgr.h"
#include "VKitStyleFile.h"
#include "VLiveSession.h"
#include "VMoneyPort.h"
#include "vSendGiftDelegate.h"
#include "VToast.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QSharedPointer>
#include <QStringList>
#include <QTimer>

namespace {

constexpr int kChatGiftPrivateChat = 1;
constexpr int kChatGiftGroupChat = 2;
constexpr int kChatGiftColumns = 4;
constexpr int kChatGiftShowTab = 3;
constexpr int kChatGiftToastMs = 2000;
const QSize kChatGiftAvatarSize(20, 20);

// Ordinary, prank and special gifts of the chat tab, on sale at the server time.
bool chatGiftListed(const VGiftInfo& info, qint64 serverSeconds)
{
    // The manager is asked about the sale time only for a gift that has passed the plain field
    // checks.
    const bool kindListed = info.giftKind == 0 || info.giftKind == 1 || info.giftKind == 3;
    return info.isShow && kindListed && info.showTab == kChatGiftShowTab
        && VGiftListMgr::getInstance()->checkGiftValid(info.giftId, serverSeconds, false);
}

} // namespace

vChatGiftPanel::vChatGiftPanel(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::vChatGiftPanel>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    ui->snowWidget->hide();
    ui->gridLayoutGift->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    connect(ui->pushButton_send, &QPushButton::clicked, this, &vChatGiftPanel::sltSend);
    connect(vUserInfoManager::getInstance(), &vUserInfoManager::sigDiamondCountUpdate, this,
            &vChatGiftPanel::refreshDiamondCount);
    // Fetches the balance once by hand, since the signal reports just later changes.
    refreshDiamondCount();
    connect(ui->pushButton_charge, &QPushButton::clicked, this, [] { VLiveSession::money().showPayment(2); });
    setupReceiverCombo();
    // Queued, so the -1 of clear() and the 0 of addItems() in fillGroupMembers are handled after
    // the list is complete, and itemText() then reads the new entries.
    connect(
        ui->comboBox_user, qOverload<int>(&QComboBox::currentIndexChanged), ui->comboBox_user,
        [this](int index) { receiverIndexChanged(index); }, Qt::QueuedConnection);
}

// Defined here, where the Ui class is complete; unique_ptr could not delete it with the header's
// forward declaration alone.
vChatGiftPanel::~vChatGiftPanel() = default;

void vChatGiftPanel::setupReceiverCombo()
{
    QComboBox* combo = ui->comboBox_user;
    combo->setItemDelegate(new vSendGiftDelegate(combo));
    QAbstractItemView* list = combo->view();
    list->setFixedWidth(147);
    // The view sits in a popup window of its own, which needs separate flags to lose its frame and
    // shadow.
    if (QWidget* popup = list->parentWidget()) {
        popup->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
        popup->setAttribute(Qt::WA_TranslucentBackground);
    }
    const QString listStyle = VKitStyleFile::read(QStringLiteral("whiteScrollbar.qss"));
    if (!listStyle.isEmpty())
        list->setStyleSheet(listStyle);

    m_avatar = new QLabel(combo);
    m_avatar->setGeometry(4, 2, 20, 20);
    m_avatar->setStyleSheet(QStringLiteral("QLabel { border-radius:10px; }"));
    m_avatar->setScaledContents(true);
    m_avatar->hide();
    m_name = new QLabel(combo);
    m_name->setGeometry(30, 0, 55, combo->height());
    m_name->setStyleSheet(QStringLiteral("QLabel { font:11px Microsoft YaHei UI; color:white;}"));
    m_name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_name->setTextFormat(Qt::PlainText);
    m_name->hide();
}

void vChatGiftPanel::showForReceiver(const QString& conversationId, const int& chatType)
{
    m_conversationId = conversationId;
    m_chatType = chatType;
    if (isHidden())
        show();
    raise();

    // The grid is rebuilt on each call, with one server time for all gifts, so gifts no longer on
    // sale drop out when the panel is opened again.
    clearGifts();
    const qint64 serverSeconds = VLiveSession::getInstance()->getServerTime();
    const QList<VGiftInfo> gifts = VGiftListMgr::getInstance()->getGiftList();
    for (const VGiftInfo& info : gifts) {
        if (chatGiftListed(info, serverSeconds))
            addGift(info.giftId, 0, info.giftKind);
    }

    if (chatType == kChatGiftGroupChat) {
        fillGroupMembers(conversationId);
        return;
    }
    // A private chat needs no combo entries: sltSend takes the partner from m_conversationId.
    ui->comboBox_user->clear();
    setReceiver(conversationId, QString());
}

void vChatGiftPanel::clearGifts()
{
    // The cleanup handler deletes the cells. A deleted button leaves its group and layout by
    // itself, so an earlier choice does not outlive the refill.
    m_giftCells.clear();
    m_cellCount = 0;
}

// Puts one cell at the next free place, row by row: with four columns the sixth cell, m_cellCount
// 5, lands in row 1, column 1. The properties keep the gift's data on the button, and sltSend
// reads giftId back from there. A negative maxGroup is left unset.
void vChatGiftPanel::addGift(const QString& giftId, int sendType, int giftType)
{
    auto* cell = new vGiftItem();
    m_giftCells.add(cell);
    cell->setGift(giftId, sendType);
    const VGiftInfo info = VGiftListMgr::getInstance()->getGiftInfoById(giftId);
    cell->setProperty("giftId", giftId);
    cell->setProperty("giftName", info.giftName);
    cell->setProperty("sendType", sendType);
    cell->setProperty("giftType", giftType);
    if (info.maxGroup >= 0)
        cell->setProperty("maxGroup", info.maxGroup);
    if (info.sendInterval > 0)
        cell->setProperty("sendTimeInterval", false);
    m_cellGroup.addButton(cell);
    ui->gridLayoutGift->addWidget(cell, m_cellCount / kChatGiftColumns, m_cellCount % kChatGiftColumns);
    ++m_cellCount;
}

// Asks for a gift first, then for a receiver. In a private chat the stored conversation id is the
// receiver; otherwise it is the group, and the receiver is the combo's current text, a user id.
void vChatGiftPanel::sltSend()
{
    QAbstractButton* cell = m_cellGroup.checkedButton();
    if (!cell) {
        VToast::getInstance()->showToast(QStringLiteral("请选择礼物"), kChatGiftToastMs);
        return;
    }
    const QString giftId = cell->property("giftId").toString();
    m_currentReceiver = m_conversationId;
    vGiftManager* gifts = vGiftManager::getInstance();
    if (m_chatType == kChatGiftPrivateChat) {
        // The manager reports the outcome itself.
        gifts->sendGiftChat(m_currentReceiver, giftId, 1, 1);
        return;
    }
    if (ui->comboBox_user->count() == 0) {
        VToast::getInstance()->showToast(QStringLiteral("请选择送礼对象"), kChatGiftToastMs);
        return;
    }
    m_currentReceiver = ui->comboBox_user->currentText();
    gifts->sendGiftRoomChat(m_conversationId, m_currentReceiver, giftId, 1, 1);
}

// Lists the members whose status is 1, leaving out the user's own id. When the group lookup fails
// the combo stays empty, and sltSend then asks for a receiver.
void vChatGiftPanel::fillGroupMembers(const QString& groupId)
{
    QComboBox* combo = ui->comboBox_user;
    combo->clear();
    m_avatar->setPixmap(QPixmap());
    m_name->setText(QString());
    BroGroupInfo group;
    group.roomId = groupId;
    if (!VGroupMgr::getInstance()->getBroGroupInfo(group))
        return;
    const QString ownId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    QStringList members;
    for (const BroGroupMember& member : qAsConst(group.memberMap)) {
        if (member.memberStatus == 1 && member.userId != ownId)
            members.append(member.userId);
    }
    combo->addItems(members);
}

void vChatGiftPanel::receiverIndexChanged(int index)
{
    // Clearing the combo can queue a -1. In a private chat that arrives after setReceiver has
    // shown the partner, so the labels are not cleared for it.
    if (index < 0 && m_chatType != kChatGiftPrivateChat) {
        m_avatar->clear();
        m_name->clear();
        return;
    }
    const QString userId = ui->comboBox_user->itemText(index);
    setReceiver(userId, userId);
}

void vChatGiftPanel::setReceiver(const QString& userId, const QString& name)
{
    m_currentReceiver = userId;
    m_avatar->show();
    m_name->show();
    const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(userId);
    // Without user info a passed name is shown as it is; for a group member that is the user id.
    if (!user) {
        if (!name.isEmpty())
            m_name->setText(name);
        return;
    }
    QPixmap picture;
    QString text;
    // A cloaked user appears under a fixed picture and text, so neither the avatar nor the
    // nickname is read.
    if (user->isWarriorCloak()) {
        picture = QPixmap(QStringLiteral(":/Activity/Activity/annual_logo.png"));
        text = QStringLiteral("身披勇士斗篷的用户");
    } else {
        const QString avatarPath = vUserImageInfoManager::getInstance()->getImagePath(userId, E_LoadImage_Avatar);
        picture = kxUtility::checkImageSize(avatarPath, kChatGiftAvatarSize, false);
        text = user->getNickName();
    }
    m_avatar->setPixmap(kxUtility::generatePixmap(picture, kChatGiftAvatarSize, 20));
    m_name->setText(m_name->fontMetrics().elidedText(text, Qt::ElideRight, m_name->width()));
}

void vChatGiftPanel::refreshDiamondCount()
{
    ui->label_diamond->setText(QString::number(vUserInfoManager::getInstance()->getDiamondCount()));
}

bool vChatGiftPanel::event(QEvent* event)
{
    if (event->type() == QEvent::WindowDeactivate) {
        // Closing waits for the event loop, so the window does not close in the middle of its own
        // deactivation. With the panel as context, the call is dropped if the panel is gone by
        // then.
        QTimer::singleShot(0, this, [this] { close(); });
        return true;
    }
    return QWidget::event(event);
}

void vChatGiftPanel::mousePressEvent(QMouseEvent* event)
{
    if (rect().contains(event->pos()))
        m_drag.press(this, event);
    QWidget::mousePressEvent(event);
}

void vChatGiftPanel::mouseReleaseEvent(QMouseEvent* event)
{
    m_drag.release();
    QWidget::mouseReleaseEvent(event);
}

void vChatGiftPanel::mouseMoveEvent(QMouseEvent* event)
{
    m_drag.move(this, event);
    QWidget::mouseMoveEvent(event);
}
