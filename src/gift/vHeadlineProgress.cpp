/*
 * Shows a score against its goal together with a seconds countdown, driven by signals from the hub
 * and the gift manager. A show signal, or a refresh or receiver change while the bar is visible,
 * sends a request; a successful reply with a body sets the numbers, resets the countdown and shows
 * the widget. Between replies the countdown runs locally, one step a second. Hiding clears the
 * active flag but leaves the countdown running.
 */
#include "vHeadlineProgress.h"

#include "HeadLineCmd.h"
#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "promiseErrorMessage.h"
#include "QMyButton.h"
#include "vActivityFormLabel.h"
#include "vGiftManager.h"
#include "VGlobalConfig.h"
#include "vHeadlineToast.h"
#include "VLiveSession.h"
#include "VProtoBufMessage.h"
#include "vSignalsMgr.h"

#include <QProgressBar>

namespace {
// The rule toast's place on the screen, wherever the room window is.
const QPoint kHeadlineToastPos(1400, 447);
} // namespace

vHeadlineProgress::vHeadlineProgress(QWidget* parent)
    : QWidget(parent)
{
    // Has to come first: the alignment and the hover connections below use children that buildForm
    // creates.
    buildForm();
    // No window type is among these flags, so with a parent the bar stays a child widget inside it
    // instead of becoming a window.
    setWindowFlags(Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    m_progressBar->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    vSignalsMgr* hub = vSignalsMgr::getInstance();
    connect(hub, &vSignalsMgr::sigHideHeadlineProgress, this, &vHeadlineProgress::hideProgress);
    connect(hub, &vSignalsMgr::sigShowHeadlineProgress, this, &vHeadlineProgress::requestBufferProcess);
    connect(hub, &vSignalsMgr::sigUpdateHeadlineProgress, this, &vHeadlineProgress::refreshIfVisible);
    connect(hub, &vSignalsMgr::sigHeadlineGiftChange, this, &vHeadlineProgress::setGiftId);
    connect(vGiftManager::getInstance(), &vGiftManager::sigSelectedSendUser, this,
            &vHeadlineProgress::onSendUserChanged);
    m_countdownTimer.setInterval(1000);
    connect(&m_countdownTimer, &QTimer::timeout, this, &vHeadlineProgress::onCountdownTick);
    connect(m_pushButtonMsg, &QMyButton::WidgetShow, this, &vHeadlineProgress::showToast);
    connect(m_pushButtonMsg, &QMyButton::WidgetHide, this, &vHeadlineProgress::hideToast);
    // An explicit hide keeps the bar from appearing along with its parent; applyBufferReply shows
    // it once there are numbers.
    hide();
}

vHeadlineProgress::~vHeadlineProgress() = default;

void vHeadlineProgress::buildForm()
{
    setObjectName(QStringLiteral("vHeadlineProgress"));
    setWindowTitle(QStringLiteral("Form"));
    resize(369, 46);
    m_boardLab = activityFormLabel(this, "boardLab", QRect(0, 0, 369, 46),
                                   QStringLiteral("border-image: url(:/Activity/Activity/headlineProgress.png);"));
    m_textLab = activityFormLabel(
        this, "textLab", QRect(16, 15, 195, 18),
        QStringLiteral("font-size: 12px;\nfont-family: weiruanyahei;\n\ncolor: #203272;\nline-height: 16px;"));
    m_textLab->setLayoutDirection(Qt::RightToLeft);
    m_textLab->setText(QStringLiteral("最先满足头条值可开启【高光时刻】"));
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setGeometry(256, 18, 84, 12);
    m_progressBar->setStyleSheet(QStringLiteral(
        "QProgressBar{border-radius:6px;background:rgba(6, 18, 59, 40%);color: #FFFFFF;font-size: 10px;font-weight: "
        "400;}\nQProgressBar::chunk{border-radius:6px;background:qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, "
        "stop:0 #FF76CE, stop:1 #C932FF);};\nborder-radius: 6px;\n\n\n"));
    m_progressBar->setOrientation(Qt::Horizontal);
    m_progressBar->setTextVisible(true);
    // Prints value and maximum instead of a percentage, for example "71910/131400".
    m_progressBar->setFormat(QStringLiteral("%v/%m"));
    // A new QProgressBar ranges from 0 to 100 and ignores values outside its range, so 71910 is
    // accepted only after the maximum is raised.
    m_progressBar->setMaximum(131400);
    m_progressBar->setValue(71910);
    m_pushButtonMsg = new QMyButton(this);
    m_pushButtonMsg->setObjectName(QStringLiteral("pushButtonMsg"));
    m_pushButtonMsg->setGeometry(344, 17, 14, 14);
    m_pushButtonMsg->setCursor(Qt::PointingHandCursor);
    m_pushButtonMsg->setStyleSheet(QStringLiteral("border-image: url(:/Activity/Activity/headlineProgress_.png);"));
    m_labelTime = activityFormLabel(
        this, "labelTime", QRect(216, 17, 36, 14),
        QStringLiteral("background-color: #FFFFFF;\n\tborder-radius: 6px;\n\tborder: 2px solid transparent;"));
    m_labelTime->setText(QStringLiteral("300s"));
}

void vHeadlineProgress::setGiftId(const QString& giftId)
{
    // Nothing is requested here; the new gift takes effect with the next requestBufferProcess.
    m_giftId = giftId;
}

void vHeadlineProgress::hideProgress()
{
    m_progressActive = false;
    hide();
}

void vHeadlineProgress::refreshIfVisible()
{
    // isVisible is also false while an ancestor is hidden, so a closed panel causes no traffic.
    if (isVisible())
        requestBufferProcess();
}

void vHeadlineProgress::onSendUserChanged(const QString& /*userId*/)
{
    // The flag is set only by a reply with a body, so a change of receiver refreshes a bar that
    // already has server numbers and never opens one.
    if (isVisible() && m_progressActive)
        requestBufferProcess();
}

void vHeadlineProgress::requestBufferProcess()
{
    const QString roomId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    // A failure keeps the bar, its numbers and its countdown as they were.
    HeadLineCmd_getBufferProcess(roomId, m_giftId)
        .then(this,
              [this](const KxServerResponse& reply) {
                  // Throwing rejects the promise, so a refused request ends in the same fail
                  // handler as one that failed with a KxPromiseError, and applyBufferReply is
                  // skipped.
                  if (reply.code != KxResultCode::Success)
                      throw KxPromiseError(promiseErrorMessage(reply), reply.code);
                  applyBufferReply(reply);
              })
        .fail(this,
              [](const KxPromiseError& error) { emit VLiveSession::getInstance()->sigShowToast(error.message()); });
}

void vHeadlineProgress::applyBufferReply(const KxServerResponse& reply)
{
    // Success without a body means there is nothing to show, so the bar is hidden instead of
    // keeping old numbers.
    if (!reply.pbMsg) {
        hideProgress();
        return;
    }
    const VProtoBufMessage& msg = *reply.pbMsg;
    const int current = int(msg.intValue(QStringLiteral("currentScore")));
    const int complete = int(msg.intValue(QStringLiteral("completeScore")));
    // leftTime is divided from milliseconds to whole seconds, rounding down: 12999 gives 12 and
    // 999 gives 0.
    startCountdown(int(msg.intValue(QStringLiteral("leftTime"))) / 1000);
    // The maximum first: a value above the old maximum would be refused.
    m_progressBar->setMaximum(complete);
    m_progressBar->setValue(current);
    show();
    m_progressActive = true;
}

void vHeadlineProgress::startCountdown(int seconds)
{
    m_leftTime = seconds;
    // A running timer is not restarted, so its rhythm is kept and the first step after a reply may
    // come in less than a second.
    if (!m_countdownTimer.isActive())
        m_countdownTimer.start();
    m_labelTime->setText(QStringLiteral("%1s").arg(seconds));
}

void vHeadlineProgress::onCountdownTick()
{
    // The test comes before the decrement, so the count never goes below 0. From 2 the ticks show
    // "1s", then "0s", and the third stops the timer and shows "0".
    if (m_leftTime < 1) {
        m_countdownTimer.stop();
        m_labelTime->setText(QStringLiteral("0"));
        return;
    }
    --m_leftTime;
    m_labelTime->setText(QStringLiteral("%1s").arg(m_leftTime));
}

void vHeadlineProgress::showToast()
{
    // Created on the first hover and then reused. The toast has no parent widget, so this shared
    // pointer is what keeps it alive and deletes it.
    if (!m_ruleToast)
        m_ruleToast = QSharedPointer<vHeadlineToast>::create();
    m_ruleToast->move(kHeadlineToastPos);
    m_ruleToast->show();
}

void vHeadlineProgress::hideToast()
{
    // A hide can come before any toast was created, for instance if the button is hidden without
    // having been hovered.
    if (m_ruleToast)
        m_ruleToast->hide();
}
