#include "vBannerTitleAngelArrive.h"

#include "VGlobalConfig.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>

namespace {
constexpr int kAngelGoalReached = 2;
}

vBannerTitleAngelArrive::vBannerTitleAngelArrive(QWidget* parent)
    : vBannerTitleBase(parent)
{
    setObjectName(QStringLiteral("vBannerTitleAngelArrive"));
    resize(114, 87);
    auto* layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::NoFrame);
    frame->setFrameShadow(QFrame::Raised);
    layout->addWidget(frame);
    m_tips = new QLabel(frame);
    m_tips->setObjectName(QStringLiteral("label_tips"));
    m_tips->setGeometry(12, 0, 90, 38);
    m_tips->setFixedSize(90, 38);
    m_tips->setAlignment(Qt::AlignCenter);
    m_tips->setStyleSheet(QStringLiteral("background:rgba(0,0,0,0.8);border-radius:12px;"));
    m_tips->setTextFormat(Qt::RichText);
    m_tips->setText(QStringLiteral("<p style=\"color:#FFFFFF;font-size:10px;font-weight:500;line-height:14px;\">"
                                   "点击查看<br/>玩法和奖励详情</p>"));
    m_tips->hide();
    m_frameBg = new QFrame(frame);
    m_frameBg->setObjectName(QStringLiteral("frame_bg"));
    m_frameBg->setGeometry(0, 44, 114, 43);
    m_frameBg->setFixedSize(114, 43);
    m_frameBg->setFrameShape(QFrame::NoFrame);
    m_frameBg->setFrameShadow(QFrame::Raised);
    m_progress = new QProgressBar(m_frameBg);
    m_progress->setObjectName(QStringLiteral("progressBar"));
    m_progress->setGeometry(38, 23, 46, 10);
    m_progress->setValue(70);
    m_progress->setAlignment(Qt::AlignCenter);
    m_progress->setFormat(QStringLiteral("%v/%m"));
    m_progress->setStyleSheet(QStringLiteral(
        "QProgressBar{font-size:8px;font-weight:bold;color:#FFFFFF;background:#3D2402;"
        "border:1px solid #3D2402;border-radius:5px;}"
        "QProgressBar::chunk{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #FFB100,stop:1 #FE7000);"
        "border-radius:4px;}"));
    m_closeTimer.setSingleShot(true);
    m_closeTimer.setInterval(kCloseAfterGoalMs);
    installEventFilter(this);
    connect(&m_closeTimer, &QTimer::timeout, this, &vBannerTitleBase::sigRequestClose);
}

vBannerTitleAngelArrive::~vBannerTitleAngelArrive() = default;

bool vBannerTitleAngelArrive::isShowable() const
{
    return m_status != 0;
}

int vBannerTitleAngelArrive::offsetY() const
{
    return -m_frameBg->y();
}

void vBannerTitleAngelArrive::setInfo(const QString& key, const vBannerTitleInfo& info)
{
    vBannerTitleBase::setInfo(key, info);
    const QJsonObject& extra = m_info.extra;
    m_roomId = extra.value(QStringLiteral("roomId")).toString();
    m_currentNum = qint64(extra.value(QStringLiteral("currentNum")).toDouble());
    m_completeNum = qint64(extra.value(QStringLiteral("completeNum")).toDouble());
    m_status = extra.value(QStringLiteral("status")).toInt();
    if (extra.contains(QStringLiteral("startNum")))
        m_showTips = extra.value(QStringLiteral("startNum")).toInt() == 1;
}

void vBannerTitleAngelArrive::updateView()
{
    const bool reached = m_status == kAngelGoalReached;
    m_frameBg->setStyleSheet(QStringLiteral("#frame_bg{\tborder-image: url(%1);}")
                                 .arg(reached
                                          ? QStringLiteral(":/2022Annual/2022Annual/angelArrive/tsjl_kj_succeed.png")
                                          : QStringLiteral(":/2022Annual/2022Annual/angelArrive/tsjl_kj.png")));
    m_progress->setVisible(!reached);
    m_progress->setMaximum(int(m_completeNum));
    m_progress->setValue(int(m_currentNum));
    if (m_showTips) {
        m_tips->show();
        QTimer::singleShot(kTipsMs, m_tips, &QLabel::hide);
        m_showTips = false;
    }
    if (reached && !m_closeTimer.isActive())
        m_closeTimer.start();
}

void vBannerTitleAngelArrive::closeTitle()
{
    close();
}

bool vBannerTitleAngelArrive::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        QTimer::singleShot(0, this, &vBannerTitleAngelArrive::onClicked);
        return true;
    }
    return vBannerTitleBase::eventFilter(watched, event);
}

// The fixed path follows the server address as it is written.
void vBannerTitleAngelArrive::onClicked()
{
    m_info.jumpUrl
        = VGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer")) + QLatin1String(kStarEnergyPage);
    openJumpUrl(false);
}
