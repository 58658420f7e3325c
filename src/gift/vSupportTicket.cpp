/*
 * Shows how far a gift's chosen receiver has come: two progress bars, two level badges and a timed
 * buff. showForGift resets the display and sends a request; replies and pushed broadcasts both end
 * in sltWishAngelInfoBroadcast, which passes the fields on to the update methods. While a buff
 * runs, a one-second timer counts down and asks again at zero. The remembered giftId and the
 * parent gift panel's selected user decide what the timer and a receiver change ask for.
 */
#include "vSupportTicket.h"
#include "ui_vSupportTicket.h"

#include "ActivityCmd.h"
#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "vGiftPanel.h"
#include "VGlobalConfig.h"
#include "VLiveSession.h"
#include "VPagePort.h"
#include "VReplySettle.h"
#include "vSignalsMgr.h"
#include "vUserImageInfo.h"
#include "vUserImageInfoManager.h"
#include "VWebOrigin.h"

#include <QDebug>
#include <QPixmap>
#include <QTimer>
#include <QUrl>

namespace {

const char* const kSupportTicketHelpPage = "h5/2022/starEnergyPlan/index.html?tabs=1&tabP=1";
const char* const kSupportTicketRequestName = "vSupportTicket::requestGetWishAngelInfo";

// A bar from start to stop colour up to fraction, the rest dark purple.
QString supportTicketBarStyle(const char* start, const char* stop, double fraction)
{
    // The two colours go in first as %1 and %2, then the numbers fill %3 and %4. The two middle
    // stops lie 0.001 apart, which makes a hard edge instead of a blend: a fraction of 0.5 changes
    // colour between 0.5 and 0.501.
    return QStringLiteral("background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 %1, "
                          "stop:%3 %2, stop:%4 #4F1CAD, stop:1 #4F1CAD); color: white; font: 8px; "
                          "font: \"微软雅黑\"; border-radius: 5px; border: 1px solid rgba(255,255,255,0.3);")
        .arg(QLatin1String(start), QLatin1String(stop))
        .arg(fraction)
        .arg(fraction + 0.001);
}

// A full bar stops just short of its end; beyond it the fraction stays.
double supportTicketFraction(int current, int complete)
{
    // The cast avoids integer division, which would turn 3 of 10 into 0 instead of 0.3. The caller
    // must pass a non-zero total. For a full bar, 0.998 keeps the following stop at 0.999, still
    // below the final stop at 1.
    const double fraction = double(current) / complete;
    return fraction == 1 ? 0.998 : fraction;
}

QString supportTicketBuffBadge(bool up)
{
    return up ? QStringLiteral("image: url(:/2022Annual/2022Annual/sBuffUpUp.png); ")
              : QStringLiteral("image: url(:/2022Annual/2022Annual/sBuffUp.png); ");
}

QString supportTicketGreyTag()
{
    return QStringLiteral("font-size: 5px; font-family: 微软雅黑; color: white; border-radius: 5px; "
                          "background-color: rgba(35, 35, 35, 125);");
}

} // namespace

vSupportTicket::vSupportTicket(QWidget* parent)
    : vLuckyBagBase(parent)
    , ui(std::make_unique<Ui::vSupportTicket>())
{
    ui->setupUi(this);
    // A frameless top-level sub-window type (0x13), not the panel's dialog type.
    setWindowFlags(Qt::NoDropShadowWindowHint | Qt::FramelessWindowHint | Qt::SubWindow | Qt::Window);
    setAttribute(Qt::WA_TranslucentBackground);
    ui->label_supportTicket->setAlignment(Qt::AlignCenter);
    ui->label_haveNoOpen->setAlignment(Qt::AlignCenter);
    ui->label_annual->setAlignment(Qt::AlignCenter);
    // The timer is a child of this panel and is destroyed with it. It stays idle until
    // updateBuffState starts it.
    timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("supportTicketCountdown"));
    connect(timer, &QTimer::timeout, this, &vSupportTicket::on_timeout);
    connect(vSignalsMgr::getInstance(), &vSignalsMgr::sigRecvIdChanged, this, &vSupportTicket::sltRecvUserChanged);
    connect(vSignalsMgr::getInstance(), &vSignalsMgr::sigWishAngelInfoBroadcast, this,
            &vSupportTicket::sltWishAngelInfoBroadcast);
    // Put together once here, so a later change of the configured server does not reach an
    // existing panel.
    helpUrl = VGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer"))
        + QLatin1String(kSupportTicketHelpPage);
}

vSupportTicket::~vSupportTicket() = default;

// The two annual gifts (and those the base's test hook names).
bool vSupportTicket::containsGift(const QString& id)
{
    return id == QLatin1String("A184G002") || id == QLatin1String("A184G001") || vLuckyBagBase::containsGift(id);
}

void vSupportTicket::showForGift(const QString& id)
{
    // Remembered for the timer and for receiver changes; while it is empty, sltRecvUserChanged
    // sends no request.
    giftId = id;
    ui->label_icon1->setStyleSheet(
        QStringLiteral("image: url(:/2022Annual/2022Annual/sNoUserSelect.png);border-radius:15px;"));
    ui->label_icon1->clear();
    // The old figures are cleared before the request goes out, so the previous gift's standing is
    // not on view while the reply is awaited. Without a gift panel as parent the panel stays at
    // these zeros.
    updateLevel(0, 0);
    updateProgress(0, 0, 0, 0, true);
    updateBuffState(0);
    show();
    if (vGiftPanel* panel = giftPanel()) {
        const QString receiver = panel->getSelectedUserId();
        updateAvatar(receiver);
        requestGetWishAngelInfo(giftId, receiver);
    }
}

void vSupportTicket::requestGetWishAngelInfo(QString gift, QString anchorId)
{
    // Both ids are needed; with no receiver selected nothing is sent and the display stays as it
    // is.
    if (anchorId.isEmpty() || gift.isEmpty())
        return;
    // Captured by value below, because the handlers can run after this method has returned.
    const QString name = QLatin1String(kSupportTicketRequestName);
    ActivityCmd_getWishAngelInfo(gift, anchorId)
        .then(this,
              [this](const KxServerResponse& reply) {
                  // The reply's code is checked before its message is used.
                  vCheckCode(reply);
                  sltWishAngelInfoBroadcast(reply.pbMsg);
              })
        .fail(this,
              [name](const KxPromiseError& error) {
                  // This handler takes KxPromiseError and shows its own message; other errors fall
                  // to the next handler, which shows a general text.
                  emit VLiveSession::getInstance()->sigPopupNotify(error.message());
                  qInfo().noquote() << error.message() << name;
              })
        .fail(this, [name] {
            emit VLiveSession::getInstance()->sigPopupNotify(QStringLiteral("未知错误"));
            qInfo().noquote() << QStringLiteral("未知错误") << name;
        });
}

// Replies and pushes alike, with no check of the gift or anchor they concern.
void vSupportTicket::sltWishAngelInfoBroadcast(VProtoMsgPtr pbMsg)
{
    // A null message reads as zero in each field, which gives empty bars, level 0 and a buff that
    // is not open.
    const auto field = [&pbMsg](const char* name) { return pbMsg ? pbMsg->intValue(QLatin1String(name)) : qint64(0); };
    // Set before updateBuffState, which prints it. updateProgress must also come before
    // updateBuffState, because a status of 1 or 2 replaces the bar texts it has just written.
    countdown = int(field("countdownTime"));
    updateProgress(int(field("ticketCurrentNum")), int(field("ticketCompleteNum")), int(field("annualCurrentNum")),
                   int(field("annualCompleteNum")), false);
    updateLevel(int(field("currentLevel")), int(field("nextLevel")));
    updateBuffState(int(field("status")));
}

void vSupportTicket::updateProgress(int ticketCurrent, int ticketComplete, int annualCurrent, int annualComplete,
                                    bool zero)
{
    // A total of zero becomes 1, so the division is defined and 0 of 0 draws an empty bar. The
    // text uses the replaced total too, so a reply of zeros reads 0/1 for the tickets. The zero
    // flag is for the reset, which shows a plain 0 instead.
    const int ticketTotal = ticketComplete == 0 ? 1 : ticketComplete;
    const int annualTotal = annualComplete == 0 ? 1 : annualComplete;
    ui->label_supportTicket->setStyleSheet(
        supportTicketBarStyle("#F735D7", "#FFC90C", supportTicketFraction(ticketCurrent, ticketTotal)));
    ui->label_annual->setStyleSheet(
        supportTicketBarStyle("#3083FF", "#07FFE7", supportTicketFraction(annualCurrent, annualTotal)));
    QString tickets
        = zero ? QStringLiteral("应援票：0") : QStringLiteral("应援票：%1/%2").arg(ticketCurrent).arg(ticketTotal);
    // MAX needs an exact match, such as 50 of 50. The reset compares 0 with 1 and keeps its 0.
    if (ticketCurrent == ticketTotal)
        tickets = QStringLiteral("应援票：MAX");
    ui->label_supportTicket->setText(tickets);
    QString glow = zero
        ? QStringLiteral("闪耀值：0")
        : QStringLiteral("闪耀值：%1/%2").arg(formatGlowValue(annualCurrent), formatGlowValue(annualTotal));
    if (annualCurrent == annualTotal)
        glow = QStringLiteral("闪耀值：MAX");
    ui->label_annual->setText(glow);
}

QString vSupportTicket::formatGlowValue(int value)
{
    // Whole multiples, zero included, are written without decimals.
    if (value % 10000 == 0)
        return QString::number(value / 10000) + QLatin1Char('w');
    // Two decimals are made and the last is cut off, so the first is mostly truncated: 19900 gives
    // 1.99 and then 1.9w. Rounding to two places happens before the cut, so 19960 becomes 2.00 and
    // then 2.0w.
    QString text = QString::number(value / 10000.0, 'f', 2);
    text.chop(1);
    return text + QLatin1Char('w');
}

void vSupportTicket::updateLevel(int currentLevel, int nextLevel)
{
    // Numbers outside the accepted range leave both badges and both texts as they were.
    if (currentLevel < 0 || currentLevel > 4 || nextLevel < 0)
        return;
    const QString badge = QStringLiteral("image: url(:/2022Annual/2022Annual/sLv%1.png);");
    ui->label_lvIcon1->setStyleSheet(badge.arg(currentLevel));
    ui->label_lvIcon2->setStyleSheet(badge.arg(nextLevel));
    ui->label_lv1text->setText(QStringLiteral("Lv%1").arg(currentLevel));
    ui->label_lv2text->setText(QStringLiteral("Lv%1").arg(nextLevel));
}

// 0 not opened, 1 a running buff with its countdown, 2 today's limit; other values change nothing.
void vSupportTicket::updateBuffState(int status)
{
    if (status < 0 || status > 2)
        return;
    // Status 0 gets the plain badge; a running buff and a reached limit share the other one.
    ui->label_wishBuff->setStyleSheet(supportTicketBuffBadge(status != 0));
    if (status == 1) {
        ui->label_haveNoOpen->setStyleSheet(
            QStringLiteral("font-size: 5px; font-family: 微软雅黑; color: black; border-radius: 5px; "
                           "image: url(:/2022Annual/2022Annual/btnKeepSupport.png);"));
        ui->label_haveNoOpen->setText(QStringLiteral("%1s").arg(countdown));
        // Starting a timer that already runs restarts its interval, so a fresh reply gets a full
        // second before the next tick.
        timer->start(1000);
    } else {
        ui->label_haveNoOpen->setStyleSheet(supportTicketGreyTag());
        ui->label_haveNoOpen->setText(status == 0 ? QStringLiteral("未开启") : QStringLiteral("今日上限"));
    }
    // Replaces the counts written by updateProgress; the fill of the bars stays as drawn there.
    if (status != 0) {
        ui->label_supportTicket->setText(QStringLiteral("应援票：MAX"));
        ui->label_annual->setText(QStringLiteral("闪耀值：MAX"));
    }
}

// The cached avatar of the user; without an address the no-user picture stays.
void vSupportTicket::updateAvatar(QString userId)
{
    // An empty id leaves the current picture alone, whereas an id without an address clears it
    // below.
    if (userId.isEmpty())
        return;
    const QSharedPointer<vUserImageInfo> info = vUserImageInfoManager::getInstance()->getUserImageInfo(userId);
    const QString url = info ? info->getUrl(E_LoadImage_Avatar) : QString();
    if (url.isEmpty()) {
        ui->label_icon1->clear();
        return;
    }
    ui->label_icon1->setImageUrl(url, userId);
}

// A countdown that runs out asks for the new standing, shown or hidden.
void vSupportTicket::on_timeout()
{
    // A countdown of 3 shows 2, then 1, then 0, and at 0 the timer stops and a request goes out.
    // If the reply carries status 1, updateBuffState starts the timer again.
    --countdown;
    if (countdown < 1) {
        timer->stop();
        // A server countdown of 0 would be -1 after the first tick; this keeps the label at 0s.
        countdown = 0;
        if (vGiftPanel* panel = giftPanel())
            requestGetWishAngelInfo(giftId, panel->getSelectedUserId());
    }
    ui->label_haveNoOpen->setText(QStringLiteral("%1s").arg(countdown));
}

// One remembered receiver for every panel; a panel once shown refreshes, shown or hidden.
void vSupportTicket::sltRecvUserChanged(QString userId)
{
    static QString lastReceiverId;
    if (userId == lastReceiverId)
        return;
    // Stored before the checks below, so a change is remembered even when this panel has not been
    // shown yet.
    lastReceiverId = userId;
    vGiftPanel* panel = giftPanel();
    if (giftId.isEmpty() || !panel)
        return;
    // The signal's id serves to detect a change; the request takes the id from the gift panel's
    // current selection.
    const QString receiver = panel->getSelectedUserId();
    updateAvatar(receiver);
    requestGetWishAngelInfo(giftId, receiver);
}

// Refreshes a visible panel when the gift went to the receiver selected now; the sender is
// ignored. The request names the gift just sent, and giftId keeps the value set by showForGift.
void vSupportTicket::sltSendGiftDetail(QString, QString recvId, QString sentGiftId)
{
    vGiftPanel* panel = giftPanel();
    if (!isVisible() || !panel)
        return;
    const QString receiver = panel->getSelectedUserId();
    if (receiver != recvId)
        return;
    updateAvatar(receiver);
    requestGetWishAngelInfo(sentGiftId, receiver);
}

// Bound by name when setupUi connects the form's slots, so renaming this method or the button
// breaks the link without a compile error.
void vSupportTicket::on_pushButton_tip_clicked()
{
    if (helpUrl.isEmpty())
        return;
    VLiveSession::pages().openBrowser(helpUrl, false, false);
}

vGiftPanel* vSupportTicket::giftPanel() const
{
    // Gives null when there is no parent or it is not a gift panel, so callers must test the
    // result. The window flags set in the constructor do not change the parent.
    return dynamic_cast<vGiftPanel*>(parent());
}
