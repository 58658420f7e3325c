// The 赠送 button: the checked cell's guards, then the gift manager's send.
#include "vGiftScroll.h"
#include "VRoomPort.h"

#include "ui_vGiftScroll.h"

#include "CooldownGiftType.h"
#include "vGiftCellProperties.h"
#include "vGiftManager.h"
#include "vGiftPanel.h"
#include "VGlobalConfig.h"
#include "VLiveSession.h"
#include "VPublicConfigMgr.h"
#include "vSignalsMgr.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDebug>
#include <QPushButton>

namespace {

// Turns the checked cell and the chosen group count into one send through the gift manager.
// sltSendGift runs its guards in order, most of them with a message to the user, then picks one of
// four send methods by the cell's send type and by whether the panel is set to the whole mic. Each
// method hands its manager call as a lambda to settleSend, which disables the button, starts the
// send and frees the button once it settles. A successful send also passes through onGiftSent,
// which emits the cooldown update. User and room ids are read from the global configuration when
// the send starts.
QString giftSendConfig(const char* key)
{
    return VGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}

// False when the free-gift count stops the send (-1: the day's gifts are used up).
bool giftSendFreeCountPasses(const QVariant& freeGiftNum)
{
    // A cell without the property is not limited by a free count and passes.
    if (!freeGiftNum.isValid())
        return true;
    bool number = false;
    const int left = freeGiftNum.toString().toInt(&number, 10);
    // Text that is not a whole decimal number stops the send without a message.
    if (!number)
        return false;
    if (left == -1)
        emit VLiveSession::getInstance()->sigPopupNotify(
            QStringLiteral("今天的小星星已经全部获得完毕了哦~\n送点别的看看吧"));
    // 0 and above pass; a negative count other than -1 stops the send silently.
    return left >= 0;
}

} // namespace

void vGiftScroll::sltSendGift()
{
    QAbstractButton* cell = checkedCell();
    VLiveSession* live = VLiveSession::getInstance();
    if (!cell) {
        emit live->sigShowToast(QStringLiteral("请选择礼物"));
        return;
    }
    const QString giftId = cell->property(vGiftCellProperty::giftId).toString();
    const QString giftName = cell->property(vGiftCellProperty::giftName).toString();
    const QString receiver = selectedReceiver();
    qInfo() << "send gift<<<" << giftId << giftName << receiver;
    if (giftId.isEmpty()) {
        emit live->sigShowToast(QStringLiteral("请选择礼物"));
        return;
    }
    if (!giftSendFreeCountPasses(cell->property(vGiftCellProperty::freeGiftNum)))
        return;
    // Checked for a whole-mic send too, so a receiver must be selected in both modes.
    if (receiver.isEmpty()) {
        emit live->sigPopupNotify(QStringLiteral("未选择送礼对象"));
        return;
    }
    // An empty combo has no current data, which reads as 0 and ends the send at the next test.
    const int count = ui->comboBoxNum->currentData(Qt::UserRole).toInt();
    if (count <= 0)
        return;
    bool hasInterval = false;
    // The property's presence marks a gift with a send interval, and its value tells whether the
    // gift is cooling down now. True stops the send; false lets it go on with hasInterval set, so
    // onGiftSent can report the cooldown.
    const QVariant cooling = cell->property(vGiftCellProperty::sendTimeInterval);
    if (cooling.isValid()) {
        qInfo() << "sendGift cooldown" << cooling.toBool() << giftId << giftName;
        if (cooling.toBool())
            return;
        hasInterval = true;
    }
    // Cupid gifts stop here whatever their send type, with a toast pointing to the voice area.
    if (cell->property(vGiftCellProperty::bagGiftType).toInt() == E_BagCupidGift) {
        emit vSignalsMgr::getInstance()->sigLiveToast(QStringLiteral("该道具要在语音区才能使用哦~"));
        return;
    }
    const QVariant canUse = cell->property(vGiftCellProperty::giftCanUse);
    // Only an explicit -1 blocks; a cell without the property may be sent.
    if (canUse.isValid() && canUse.toInt() == -1) {
        emit vSignalsMgr::getInstance()->sigLiveToast(QStringLiteral("未满足使用条件"));
        return;
    }
    // Without a panel this is false, though the empty receiver has already ended the send by then.
    const bool wholeMic = m_panel && m_panel->isSendAll();
    switch (cell->property(vGiftCellProperty::sendType).toInt()) {
    case E_GiftSendOrdinary:
        wholeMic ? sendGiftToMic(giftId, count, hasInterval) : sendGiftToUser(giftId, count, hasInterval);
        break;
    case E_GiftSendPackage:
        wholeMic ? sendBagGiftToMic(giftId, count, hasInterval) : sendBagGiftToUser(giftId, count, hasInterval);
        break;
    // Any other send type sends nothing.
    default:
        break;
    }
}

QString vGiftScroll::selectedReceiver() const
{
    return m_panel ? m_panel->getSelectedUserId() : QString();
}

// The room's anchors without the user.
QStringList vGiftScroll::micReceivers() const
{
    QStringList ids = VLiveSession::room().getCurrentAnchorIds();
    // Keeps the user from being among the receivers of their own whole-mic gift; an id not in the
    // list leaves it unchanged.
    ids.removeAll(giftSendConfig("userId"));
    return ids;
}

void vGiftScroll::sendGiftToUser(const QString& giftId, int count, bool hasInterval)
{
    if (giftId.isEmpty())
        return;
    // Capturing by reference works because settleSend calls the lambda before it returns. This is
    // the one send that passes luckyBag as true, so sigSendLuckyBag follows it.
    settleSend(
        [&] {
            return vGiftManager::getInstance()->sendGift(selectedReceiver(), giftId, 1, giftSendConfig("roomId"), count,
                                                         QString());
        },
        giftId, hasInterval, true);
}

void vGiftScroll::sendGiftToMic(const QString& giftId, int count, bool hasInterval)
{
    if (giftId.isEmpty())
        return;
    settleSend(
        [&] {
            return vGiftManager::getInstance()->sendGifts(micReceivers(), giftId, 1, giftSendConfig("roomId"), count);
        },
        giftId, hasInterval, false);
}

void vGiftScroll::sendBagGiftToUser(const QString& giftId, int count, bool hasInterval)
{
    if (giftId.isEmpty())
        return;
    // Package gifts go through the manager's bag calls, which take no counterpart of the literal 1
    // passed for ordinary gifts.
    settleSend(
        [&] {
            return vGiftManager::getInstance()->sendBagGift(selectedReceiver(), giftId, count,
                                                            giftSendConfig("roomId"));
        },
        giftId, hasInterval, false);
}

void vGiftScroll::sendBagGiftToMic(const QString& giftId, int count, bool hasInterval)
{
    if (giftId.isEmpty())
        return;
    settleSend(
        [&] {
            return vGiftManager::getInstance()->sendBagGifts(micReceivers(), giftId, count, giftSendConfig("roomId"));
        },
        giftId, hasInterval, false);
}

// The button waits for the send; failures were reported by the gift manager.
void vGiftScroll::settleSend(const std::function<QtPromise::QPromise<void>()>& startSend, const QString& giftId,
                             bool hasInterval, bool luckyBag)
{
    // Disabled before the send starts, so a second click cannot start another while this one is
    // pending.
    ui->pushButton_send->setEnabled(false);
    const QtPromise::QPromise<void> send = startSend();
    // The gift id is copied because the caller's reference may be gone when the promise settles.
    const auto settled = [this, giftId, luckyBag] {
        ui->pushButton_send->setEnabled(true);
        if (luckyBag)
            emit vGiftManager::getInstance()->sigSendLuckyBag(giftId);
    };
    // A failed send skips onGiftSent and falls through to the second then. Passing settled for
    // both outcomes is what frees the button after a failure as well.
    send.then(this, [this, giftId, hasInterval] { onGiftSent(giftId, hasInterval); }).then(this, settled, settled);
}

void vGiftScroll::onGiftSent(QString giftId, bool hasInterval)
{
    vGiftManager* gifts = vGiftManager::getInstance();
    // The free gift is tested first, so it reports CooldownFreeGift with an empty id even if it
    // has an interval. Another gift reports its own id, and only when hasInterval is set; without
    // one nothing is emitted.
    if (giftId == VPublicConfigMgr::getInstance()->getInfoById(QStringLiteral("191")).value)
        emit gifts->sigUpdateCooldownGiftData(CooldownFreeGift, QString(), false);
    else if (hasInterval)
        emit gifts->sigUpdateCooldownGiftData(CooldownIntervalGift, giftId, false);
}
