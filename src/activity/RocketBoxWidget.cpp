#include "RocketBoxWidget.h"

#include "MyMessageBox.h"
#include "vActivityFormLabel.h"
#include "vCloakPopup.h"
#include "VLiveSession.h"
#include "VRoomPort.h"
#include "vUserInfoManager.h"
#include "WidgetFlash.h"

#include <QDebug>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>

namespace {

constexpr unsigned kRocketMaxSeconds = 60;
constexpr unsigned kRocketSpreadAbove = 30;
constexpr float kRocketFlashScale = 0.3f;
const char* const kRocketFlash = "dwbaoxiang2";

} // namespace

RocketBoxWidget::RocketBoxWidget(QWidget* parent)
    : QWidget(parent)
{
    buildForm();
    setFixedSize(50, 50);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint);
    m_success.close();
    m_failed.close();
    m_countdown.setInterval(kTickMs);
    m_click.setSingleShot(true);
    m_click.setInterval(kClickMs);
    connect(&m_success, &RocketBoxSuccessWidget::sigMoveToPackage, this, &RocketBoxWidget::sigMoveToPackage);
    connect(&m_countdown, &QTimer::timeout, this, &RocketBoxWidget::sltUpdateTime);
    connect(&m_click, &QTimer::timeout, this, &RocketBoxWidget::sltRequest);
    VLiveSession* session = VLiveSession::getInstance();
    connect(session, &VLiveSession::sigRocketBoxInfoUpdate, this, &RocketBoxWidget::sltUpdateInfo);
    connect(session, &VLiveSession::sigOpenRocketBox, this, &RocketBoxWidget::sltOpenBox);
    playIdle();
}

RocketBoxWidget::~RocketBoxWidget()
{
    resetBox();
    closePopups();
}

void RocketBoxWidget::closePopups()
{
    m_success.close();
    m_failed.close();
}

void RocketBoxWidget::buildForm()
{
    setObjectName(QStringLiteral("RocketBox"));
    setWindowTitle(QStringLiteral("穿云箭"));
    setStyleSheet(QStringLiteral("font-family: 微软雅黑;"));
    webEngineView = new WidgetFlash(this);
    webEngineView->setObjectName(QStringLiteral("webEngineView"));
    webEngineView->setGeometry(-3, -5, 50, 50);
    labelImage = activityFormLabel(this, "labelImage", QRect(0, 0, 42, 42), QString());
    labelImage->setScaledContents(true);
    labelImage->setPixmap(QPixmap(QStringLiteral(":/Activity/Annual/ic_baoxiang_ydk.png")));
    labelImage->hide();
    labelNum = activityFormLabel(this, "labelNum", QRect(32, 0, 16, 16),
                                 QStringLiteral("color: #FFFFFF;\nfont-size: 9px;\n"
                                                "background-color: rgba(255,52,52,100%);\nborder-radius: 7px;"));
    labelNum->setAlignment(Qt::AlignCenter);
    labelNum->setText(QStringLiteral("0"));
    // 70 % opacity carried by the colours: an opacity effect would render
    // the label again for every frame of the animation beneath it.
    labelTime = activityFormLabel(this, "labelTime", QRect(6, 30, 30, 16),
                                  QStringLiteral("color: rgba(255,255,255,179);\nfont-size: 10px;\n"
                                                 "background:rgba(0,0,0,105);\nborder-radius: 8px;"));
    labelTime->setAlignment(Qt::AlignCenter);
}

void RocketBoxWidget::playIdle()
{
    webEngineView->playConfigFlash(QLatin1String(kRocketFlash), kRocketFlashScale);
}

void RocketBoxWidget::sltUpdateInfo(const ActivityInfo& info)
{
    qInfo() << "显示宝箱信息" << info.overTime << info.boxNum << info.isOpen << info.boxId;
    // Only the first state after a reset names the box and its opened flag.
    if (m_boxId.isEmpty()) {
        setOpened(info.isOpen);
        m_boxId = info.boxId;
    }
    setBoxNum(unsigned(qMax(0, info.boxNum)));
    setOverTime(unsigned(qMax(0, info.overTime)));
}

void RocketBoxWidget::setOpened(bool opened)
{
    m_opened = opened;
    if (!opened)
        playIdle();
    webEngineView->setVisible(!opened);
    labelImage->setVisible(opened);
}

void RocketBoxWidget::setBoxNum(unsigned num)
{
    m_boxNum = num;
    labelNum->setVisible(num >= 2);
    labelNum->setText(num > 99 ? QStringLiteral("99+") : QString::number(num));
    if (num == 0) {
        m_countdown.stop();
        hide();
        return;
    }
    m_countdown.start();
    show();
}

void RocketBoxWidget::setOverTime(unsigned seconds)
{
    if (m_refreshPending && seconds > kRocketSpreadAbove) {
        // The usual number of steps, spread over the real time left.
        if (m_remaining == 0)
            m_remaining = kRocketMaxSeconds;
        m_countdown.setInterval(int(seconds * 1000 / m_remaining + 20));
        m_refreshPending = false;
        showRemaining();
    } else if (seconds > kRocketMaxSeconds) {
        m_remaining = kRocketMaxSeconds;
        showRemaining();
    } else {
        m_remaining = seconds;
        if (seconds != 0)
            showRemaining();
    }
}

void RocketBoxWidget::showRemaining()
{
    labelTime->setText(QStringLiteral("%1S").arg(m_remaining));
}

void RocketBoxWidget::sltUpdateTime()
{
    if (m_remaining > kRocketMaxSeconds)
        m_remaining = kRocketMaxSeconds - 1;
    else if (m_remaining > 0)
        --m_remaining;
    showRemaining();
    if (m_remaining == 0) {
        resetBox();
        m_refreshPending = true;
        VLiveSession::room().updateRocketBoxInfo();
    }
}

void RocketBoxWidget::resetBox()
{
    m_countdown.setInterval(kTickMs);
    m_countdown.stop();
    m_click.stop();
    labelTime->clear();
    m_remaining = 0;
    setBoxNum(0);
    m_opened = false;
    playIdle();
    webEngineView->show();
    labelImage->hide();
    hide();
    m_boxId.clear();
    m_refreshPending = false;
}

void RocketBoxWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_click.start();
}

bool RocketBoxWidget::takeOffCloak()
{
    vUserInfoManager* users = vUserInfoManager::getInstance();
    if (!users->isMyWarriorCloak())
        return true;
    vCloakPopup question;
    const int answer = question.showTip(
        QStringLiteral("您当前为身披勇士斗篷的“隐身状态”，领取宝箱将自动关闭勇士斗篷，是否继续领取宝箱？"),
        QStringLiteral("领取宝箱"), QString());
    if (answer == QMessageBox::Cancel)
        return false;
    users->updateWarriorCloak(false);
    return true;
}

void RocketBoxWidget::sltRequest()
{
    if (m_opened) {
        qInfo() << "已经打开宝箱" << m_boxId;
        MyMessageBox::information(this, QString(), QStringLiteral("你已打开过咯"), false);
        return;
    }
    QPointer<RocketBoxWidget> self(this);
    const bool go = takeOffCloak();
    // The question runs its own loop: the box may be gone or reset meanwhile.
    if (!self || !go || m_boxId.isEmpty())
        return;
    qInfo() << "请求打开宝箱" << m_boxId;
    VLiveSession::room().shareAnnualCeremonyRocketBox(m_boxId);
}

void RocketBoxWidget::sltOpenBox(bool success, const RocketBoxOpenInfo& info)
{
    m_opened = true;
    webEngineView->hide();
    labelImage->show();
    if (success) {
        m_failed.hide();
        m_success.setGift(info);
        m_success.raise();
        m_success.show();
    } else {
        m_success.hide();
        m_failed.raise();
        m_failed.show();
    }
}
