/*
 * Shows the gift receiver's task score on a progress bar and keeps it current through server
 * requests. Hub signals show, hide and refresh the strip, and the gift manager's receiver signal,
 * connected in the constructor, changes the stored user. Every request passes through
 * requestTaskDetail, and a successful reply ends in applyTaskReply. m_active records that the
 * strip was asked for, which is not the same as being visible on screen.
 */
#include "vSnowProgress.h"

#include "HongBaoRainCmd.h"
#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "promiseErrorMessage.h"
#include "vActivityFormLabel.h"
#include "vGiftManager.h"
#include "VLiveSession.h"
#include "VProtoBufMessage.h"
#include "vSignalsMgr.h"

#include <QDebug>
#include <QProgressBar>

vSnowProgress::vSnowProgress(QWidget* parent)
    : QWidget(parent)
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    buildForm();
    m_progressBar->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    vSignalsMgr* hub = vSignalsMgr::getInstance();
    connect(hub, &vSignalsMgr::sigHideSnowProgress, this, [this] { hideProgress(); });
    connect(hub, &vSignalsMgr::sigShowSnowProgress, this, [this] { requestTaskDetail(); });
    connect(hub, &vSignalsMgr::sigUpdateSnowProgress, this, [this] { refreshIfVisible(); });
    connect(vGiftManager::getInstance(), &vGiftManager::sigSelectedSendUser, this, &vSnowProgress::setUserId);
    hide();
}

vSnowProgress::~vSnowProgress() = default;

void vSnowProgress::buildForm()
{
    setObjectName(QStringLiteral("vSnowProgress"));
    setWindowTitle(QStringLiteral("Form"));
    resize(369, 46);
    m_boardLab = activityFormLabel(this, "boardLab", QRect(0, 0, 369, 46),
                                   QStringLiteral("border-image: url(:/snowRain/snowRain/jdd_bxll.png);"));
    m_textLab = activityFormLabel(
        this, "textLab", QRect(16, 15, 228, 18),
        QStringLiteral("font-size: 12px;\nfont-family: weiruanyahei;\n\ncolor: #FFFFFF;\nline-height: 16px;"));
    m_textLab->setLayoutDirection(Qt::RightToLeft);
    m_textLab->setText(QStringLiteral("主播收集活动礼物即可累计【下雪啦】进度"));
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setGeometry(275, 17, 84, 12);
    m_progressBar->setStyleSheet(QStringLiteral(
        "QProgressBar{border-radius:5px;background:rgb(9,114,195);} "
        "QProgressBar::chunk{border-radius:5px;background:rgb(239,133,194)};\nfont-size: 10px;\nfont-weight: 400;\n"));
    m_progressBar->setOrientation(Qt::Horizontal);
    m_progressBar->setTextVisible(true);
    // Value over maximum, so the starting numbers read "50000/80000" until a reply with data
    // replaces them.
    m_progressBar->setFormat(QStringLiteral("%v/%m"));
    m_progressBar->setMaximum(80000);
    m_progressBar->setValue(50000);
    // Created after the bar and so drawn over it: the picture spans x 260 to 286 and covers the
    // bar's first 11 pixels.
    m_icePicLab = activityFormLabel(this, "icePicLab", QRect(260, 10, 26, 26),
                                    QStringLiteral("border-image: url(:/snowRain/snowRain/ic_bx.png);"));
}

void vSnowProgress::hideProgress()
{
    m_active = false;
    hide();
}

void vSnowProgress::refreshIfVisible()
{
    // isVisible is also false while a parent is hidden, so an update then costs no request, even
    // with m_active set.
    if (isVisible())
        requestTaskDetail();
}

void vSnowProgress::setUserId(const QString& userId)
{
    // Stored even while inactive, so that the next showing asks for the right receiver.
    m_userId = userId;
    if (m_active)
        requestTaskDetail();
}

void vSnowProgress::requestTaskDetail()
{
    // The copy travels with the request, letting the reply be compared with the receiver chosen by
    // then.
    const QString userId = m_userId;
    // Bound to the strip: a reply after its panel has gone is dropped.
    HongBaoRainCmd_getUserHongbaoTaskDetail(userId)
        .then(this,
              [this, userId](const KxServerResponse& reply) {
                  if (reply.code != KxResultCode::Success)
                      throw KxPromiseError(promiseErrorMessage(reply), reply.code);
                  applyTaskReply(reply, userId);
              })
        .fail(this,
              [](const KxPromiseError& error) { emit VLiveSession::getInstance()->sigShowToast(error.message()); });
    // Set without waiting for the reply: the strip appears at once with the bar's previous
    // numbers, and keeps them if the request fails. A reply that arrives after hideProgress can
    // update the bar but does not show the strip again.
    m_active = true;
    show();
}

void vSnowProgress::applyTaskReply(const KxServerResponse& reply, const QString& userId)
{
    // A slow reply for an earlier receiver would show someone else's task.
    if (userId != m_userId)
        return;
    if (!reply.pbMsg) {
        qInfo() << "vSnowProgress: the task reply carried no data" << userId;
        return;
    }
    const VProtoBufMessage& msg = *reply.pbMsg;
    // The maximum first: a value above the old maximum would be refused.
    m_progressBar->setMaximum(int(msg.intValue(QStringLiteral("nextLimit"))));
    // A maximum lowered below the current value resets the bar, so the value must follow: going
    // from 50000/80000 to 3000/20000, setMaximum(20000) resets it and this line sets 3000.
    m_progressBar->setValue(int(msg.intValue(QStringLiteral("score"))));
}
