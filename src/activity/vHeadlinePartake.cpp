/*
 * Fetches a room's gift offer, shows it in a popup with a countdown and sends the user's entry
 * when the button is released. requestParticipateData records the room and asks;
 * applyParticipateReply then drops the reply, closes the popup, or fills m_participateData, starts
 * the countdown and shows the window. partakeButton sends the entry for the recorded room, so a
 * request must come first. Refused replies are thrown as KxPromiseError and end in a toast.
 */
#include "vHeadlinePartake.h"

#include "HeadLineCmd.h"
#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "kxUtility.h"
#include "promiseErrorMessage.h"
#include "vActivityFormLabel.h"
#include "VGlobalConfig.h"
#include "VLiveSession.h"
#include "VProtoBufMessage.h"
#include "vSignalsMgr.h"
#include "vUserImageInfoManager.h"
#include "vUserInfoManager.h"

#include <QDebug>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Ticks of one second, counted apart from the result countdown; the popup closes at the tick after
// this count reaches 0.
constexpr int kPartakeCloseTicks = 30;

// Server texts: shown as they are, never as markup.
QLabel* partakeLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& style)
{
    QLabel* label = activityFormLabel(parent, name, geometry, style);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QPushButton* partakeButtonAt(QWidget* parent, const char* name, const QRect& geometry, const QString& image)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("border-image: url(%1);").arg(image));
    return button;
}

QString partakeTimeText(int seconds)
{
    return QStringLiteral("%1s后公布结果").arg(seconds);
}

// A refused reply becomes the failure the toast tells.
void throwUnlessSuccess(const KxServerResponse& reply)
{
    // The throw skips the rest of the calling handler, so code after this helper runs for accepted
    // replies.
    if (reply.code != KxResultCode::Success)
        throw KxPromiseError(promiseErrorMessage(reply), reply.code);
}

void showPartakeFailure(const KxPromiseError& error)
{
    emit VLiveSession::getInstance()->sigShowToast(error.message());
}
} // namespace

vHeadlinePartake::vHeadlinePartake(QWidget* parent)
    : QWidget(parent)
    , m_participateData(QSharedPointer<HeadlineParticipateData>::create())
{
    buildForm();
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    move(492, 332);
    // The caption lies over the participate button, at 224,114 within the 113 by 49 px that start
    // at 189,97, and would otherwise take clicks meant for it.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_closeButton, &QPushButton::released, this, &QWidget::close);
    connect(m_partakeButton, &QPushButton::released, this, &vHeadlinePartake::partakeButton);
    connect(&m_countdownTimer, &QTimer::timeout, this, &vHeadlinePartake::sltTimeOut);
    m_countdownTimer.setInterval(1000);
}

vHeadlinePartake::~vHeadlinePartake() = default;

void vHeadlinePartake::buildForm()
{
    setObjectName(QStringLiteral("vHeadlinePartake"));
    setWindowTitle(QStringLiteral("活动详情"));
    resize(312, 159);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_main = new QWidget(this);
    m_main->setObjectName(QStringLiteral("widget_main"));
    m_main->setStyleSheet(
        QStringLiteral("#widget_main\n{\nborder-image: url(:/Activity/Activity/headlinePartake.png);\n}"));
    layout->addWidget(m_main);
    // Created bottom to top, as they stack.
    m_closeButton = partakeButtonAt(m_main, "closeButton", QRect(281, 6, 15, 15),
                                    QStringLiteral(":/Activity/Activity/headlinePartakeClose.png"));
    // Radius 35 is half of the 70 px side, which makes the border a circle.
    m_labelPic = activityFormLabel(m_main, "labelPic", QRect(16, 17, 70, 70),
                                   QStringLiteral("\n\tborder-radius: 35px;\n\tborder: 2px solid #FFFFFF;"));
    m_labelName = partakeLabel(
        m_main, "labelName", QRect(99, 25, 178, 20),
        QStringLiteral("font-size: 14px;\nfont-family: weiruanyahei;\ncolor: #203272;\nfont-weight:600"));
    m_labelName->setText(QStringLiteral("那些让你感到温暖的瞬间～"));
    m_labelText = partakeLabel(m_main, "labelText", QRect(100, 51, 170, 32),
                               QStringLiteral("font-size: 11px;\nfont-family: weiruanyahei;\ncolor: #203272;"));
    m_labelText->setWordWrap(true);
    m_labelText->setText(QStringLiteral("关注直播间有几率获得【xxx礼物】*1，（每天限获0/3次）"));
    // Not made through partakeLabel, as the sample text below is HTML, which a plain-text label
    // would show as raw markup.
    m_labelTime
        = activityFormLabel(m_main, "labelTime", QRect(19, 121, 80, 13),
                            QStringLiteral("font-size: 10px;\nfont-family: weiruanyahei;\ncolor: #203272;\nbold:75"));
    m_labelTime->setText(
        QStringLiteral("<html><head/><body><p><span style=\" font-weight:600;\">120s后公布结果</span></p>"
                       "</body></html>"));
    m_partakeButton = partakeButtonAt(m_main, "partakeButton", QRect(189, 97, 113, 49),
                                      QStringLiteral(":/Activity/Activity/headlinePartakeIn.png"));
    m_label = partakeLabel(
        m_main, "label", QRect(224, 114, 48, 17),
        QStringLiteral("font-size: 11px;\nfont-family: weiruanyahei;\ncolor: #FFFFFF;\nfont-weight:600"));
    m_label->setText(QStringLiteral("马上参与"));
}

void vHeadlinePartake::requestParticipateData(const QString& roomId)
{
    if (!m_participateData)
        m_participateData = QSharedPointer<HeadlineParticipateData>::create();
    // Kept before sending, as partakeButton enters the user for this room.
    m_participateData->roomId = roomId;
    HeadLineCmd_getUserParticipateData(roomId)
        .then(this,
              [this](const KxServerResponse& reply) {
                  throwUnlessSuccess(reply);
                  applyParticipateReply(reply);
              })
        .fail(this, &showPartakeFailure);
}

void vHeadlinePartake::applyParticipateReply(const KxServerResponse& reply)
{
    if (!reply.pbMsg)
        return;
    const VProtoBufMessage& msg = *reply.pbMsg;
    HeadlineParticipateData& data = *m_participateData;
    // Milliseconds to whole seconds: 5400 gives 5, while 999 gives 0 and counts as finished.
    data.leftTime = int(msg.intValue(QStringLiteral("leftTime")) / 1000);
    // A finished round leaves the other fields, the labels and the window as they were.
    if (data.leftTime <= 0) {
        qInfo().nospace().noquote() << "HeadLineCmd_getUserParticipateData: leftTime " << data.leftTime;
        return;
    }
    data.totalTime = int(msg.intValue(QStringLiteral("totalTime")));
    data.participateTime = int(msg.intValue(QStringLiteral("participateTime")));
    // A message without the field counts as followed, so the button reads "马上参与".
    data.followed = msg.boolValue(QStringLiteral("followed"), true);
    data.memberName = msg.stringValue(QStringLiteral("memberName"));
    data.memberIcon = msg.stringValue(QStringLiteral("memberIcon"));
    data.giftName = msg.stringValue(QStringLiteral("giftName"));
    data.giftNum = int(msg.intValue(QStringLiteral("giftNum")));
    // No entry left: 3 of 3 used closes the popup, and so does 0 of 0. The check comes before the
    // countdown starts and the window is shown.
    if (data.participateTime >= data.totalTime) {
        close();
        emit vSignalsMgr::getInstance()->sigLiveToast(QStringLiteral("参与次数超过3次"));
        return;
    }
    // Just the caption differs; partakeButton sends the same request in both cases.
    m_label->setText(data.followed ? QStringLiteral("马上参与") : QStringLiteral("关注参与"));
    // A reply that gets this far gives the popup its full time again, even when it is already
    // open.
    m_closeCount = kPartakeCloseTicks;
    startCountdown(data.leftTime);
    updateView();
}

void vHeadlinePartake::startCountdown(int seconds)
{
    m_leftTime = seconds;
    // A running timer is not restarted, so after a new reply the next tick may come in under a
    // second.
    if (!m_countdownTimer.isActive())
        m_countdownTimer.start();
    m_labelTime->setText(partakeTimeText(seconds));
}

void vHeadlinePartake::updateView()
{
    HeadlineParticipateData& data = *m_participateData;
    m_labelTime->setText(partakeTimeText(data.leftTime));
    m_labelName->setText(data.memberName);
    // All four values go in by one arg call: a gift name that contains "%2" is shown as it is,
    // where chained calls would replace it.
    m_labelText->setText(QStringLiteral("关注主播有几率获得【%1礼物】*%2，（每天限获%3/%4次）")
                             .arg(data.giftName, QString::number(data.giftNum), QString::number(data.participateTime),
                                  QString::number(data.totalTime)));
    // A bare file name gets the configured logo address in front. The result is written back, as
    // requestMemberPicture reads it from the record.
    if (!data.memberIcon.startsWith(QLatin1String("http")))
        data.memberIcon = VGlobalConfig::getInstance()->getConfig(QStringLiteral("res/logo/")) + data.memberIcon;
    requestMemberPicture();
    // The window appears without waiting for the picture, which is set when its download ends.
    show();
    raise();
}

void vHeadlinePartake::requestMemberPicture()
{
    // A download that fails, or a picture that does not read, leaves the label as it was.
    vUserImageInfoManager::getInstance()
        ->requestTempImage(m_participateData->memberIcon)
        .then(this,
              [this](const QString& path) {
                  if (kxUtility::checkImageSize(path, QSize(255, 255), true).isNull())
                      return;
                  // 66 px is the 70 px label less its 2 px border on both sides, and radius 33
                  // rounds the picture to a circle.
                  m_labelPic->setPixmap(kxUtility::generatePixmap(QPixmap(path), QSize(66, 66), 33));
              })
        .fail([] {});
}

void vHeadlinePartake::sltTimeOut()
{
    // Two counters can end the popup, whichever runs out first. With 5 seconds left the ticks show
    // 4 down to 0 and the sixth closes it. With 120 left the close count goes from 30 to 0 and the
    // thirty-first tick closes it, the label then at 89.
    if (m_leftTime > 0) {
        --m_leftTime;
        m_labelTime->setText(partakeTimeText(m_leftTime));
    } else {
        m_countdownTimer.stop();
        close();
    }
    if (m_closeCount > 0) {
        --m_closeCount;
    } else {
        m_countdownTimer.stop();
        close();
    }
}

void vHeadlinePartake::partakeButton()
{
    // The room is the one of the last requestParticipateData, while the user info below is asked
    // for the session's current room.
    HeadLineCmd_participate(m_participateData->roomId)
        .then(this,
              [this](const KxServerResponse& reply) {
                  if (reply.code != KxResultCode::Success)
                      qInfo() << "vHeadlinePartake：关注参与 failed！";
                  // A refusal leaves the handler here: the toast tells the reason and the popup
                  // stays open for another try.
                  throwUnlessSuccess(reply);
                  // The follow state of the room comes again.
                  vUserInfoManager::getInstance()->requestUserInfo(VLiveSession::getInstance()->getCurrentRoomId(),
                                                                   true, false, true);
                  emit vSignalsMgr::getInstance()->sigLiveToast(QStringLiteral("参与成功，等待公布"));
                  close();
              })
        .fail(this, &showPartakeFailure);
}

QString vHeadlinePartake::nameText() const
{
    return m_labelName->text();
}

QString vHeadlinePartake::giftText() const
{
    // The whole sentence with gift, number and use count, not the gift name alone.
    return m_labelText->text();
}

QString vHeadlinePartake::timeText() const
{
    // Before the first countdown this is the HTML sample, markup included.
    return m_labelTime->text();
}

QString vHeadlinePartake::buttonText() const
{
    return m_label->text();
}
