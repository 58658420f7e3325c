#include "vRedEnveLopeBox.h"

#include "ActivityInfo.h"
#include "vActivityWebResultManager.h"
#include "VGlobalConfig.h"
#include "VLiveSession.h"
#include "VRoomPort.h"
#include "vSignalsMgr.h"
#include "vUserImageInfoManager.h"
#include "VWebOrigin.h"
#include "WidgetFlash.h"

#include <QDebug>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

namespace {

const QString kRainBoxDefaultFlash = QStringLiteral("bxll_fjjb");
constexpr float kRainBoxFlashScale = 0.3f;
constexpr int kRainBoxMaxSeconds = 60;
constexpr int kRainBoxAskEvery = 10;

QLabel* rainBoxLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& style)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setStyleSheet(style);
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

vRedEnveLopeBox::vRedEnveLopeBox(QWidget* parent)
    : QWidget(parent)
{
    buildForm();
    webEngineView->installEventFilter(this);
    label_Icon->installEventFilter(this);
    setFixedSize(60, 60);
    resetBox();
    setBoxVisible(false);
    connect(&m_countdown, &QTimer::timeout, this, &vRedEnveLopeBox::sltUpdateTime);
    vSignalsMgr* hub = vSignalsMgr::getInstance();
    connect(hub, &vSignalsMgr::sigRequestHongBaoRainInfoUpdate, this,
            &vRedEnveLopeBox::sltRequestHongBaoRainInfoUpdate);
    connect(hub, &vSignalsMgr::sigRequestActivityRainInfoUpdate, this, &vRedEnveLopeBox::sltActivityRainInfoUpdate);
    connect(this, &vRedEnveLopeBox::sigIconMouseClicked, this, &vRedEnveLopeBox::sltIconMouseClicked);
}

vRedEnveLopeBox::~vRedEnveLopeBox() = default;

void vRedEnveLopeBox::buildForm()
{
    setObjectName(QStringLiteral("redEnvelopeBox"));
    setWindowTitle(QStringLiteral("Form"));
    resize(92, 60);
    setStyleSheet(QStringLiteral("font-family: 微软雅黑;"));
    webEngineView = new WidgetFlash(this);
    webEngineView->setObjectName(QStringLiteral("webEngineView"));
    webEngineView->setGeometry(0, 0, 54, 58);
    webEngineView->setCursor(Qt::PointingHandCursor);
    label_timerNum
        = rainBoxLabel(this, "label_timerNum", QRect(11, 41, 30, 16),
                       QStringLiteral("font-size:10px;\ncolor:rgb(255,255,255);\nbackground:rgba(0,0,0,150);\n"
                                      "border-radius:8px;\nopacity:0.7;"));
    label_Icon = rainBoxLabel(this, "label_Icon", QRect(5, 2, 42, 42), QString());
    label_redEnvelopeNum = rainBoxLabel(this, "label_redEnvelopeNum", QRect(37, 0, 16, 16),
                                        QStringLiteral("color: rgb(255, 255, 255);\nfont-size:9px;\n"
                                                       "background-color: rgba(255,52,52,100%);\nborder-radius: 7px;"));
    label_redEnvelopeNum->setText(QStringLiteral("0"));
}

void vRedEnveLopeBox::setTickMs(int ms)
{
    m_tickMs = qMax(1, ms);
    m_countdown.setInterval(m_tickMs);
}

void vRedEnveLopeBox::resetBox()
{
    m_countdown.setInterval(m_tickMs);
    m_countdown.stop();
    m_rainsLeft = 0;
    m_secondsLeft = 0;
    label_timerNum->setText(QStringLiteral("%1S").arg(0));
    label_redEnvelopeNum->clear();
}

void vRedEnveLopeBox::setRedEnvelopeNum(int count)
{
    if (count < 2) {
        label_redEnvelopeNum->hide();
        return;
    }
    label_redEnvelopeNum->setText(QString::number(count));
    label_redEnvelopeNum->show();
}

void vRedEnveLopeBox::setLeftTime(int seconds)
{
    m_secondsLeft = seconds;
    label_timerNum->setText(QStringLiteral("%1S").arg(seconds));
}

void vRedEnveLopeBox::updateBox(int count, int milliseconds)
{
    setLeftTime(milliseconds / 1000);
    m_rainsLeft = count;
    setRedEnvelopeNum(count);
    if (!m_countdown.isActive())
        m_countdown.start();
    if (!isVisible())
        setBoxVisible(true);
}

void vRedEnveLopeBox::playDefaultAnimation()
{
    if (!kRainBoxDefaultFlash.isEmpty())
        webEngineView->playConfigFlash(kRainBoxDefaultFlash, kRainBoxFlashScale);
}

void vRedEnveLopeBox::setBoxVisible(bool visible)
{
    webEngineView->setVisible(visible);
    setVisible(visible);
}

bool vRedEnveLopeBox::takeRecord(const ActivityInfo& info)
{
    m_pageUrl = info.currentRainH5Url;
    if (info.boxNum < 1) {
        resetBox();
        setBoxVisible(false);
        return false;
    }
    // Only the low 32 bits of the milliseconds are used.
    updateBox(info.boxNum, static_cast<int>(info.leftTime));
    return true;
}

void vRedEnveLopeBox::sltRequestHongBaoRainInfoUpdate(ActivityInfo info)
{
    if (takeRecord(info))
        playDefaultAnimation();
}

void vRedEnveLopeBox::sltActivityRainInfoUpdate(ActivityInfo info)
{
    if (!takeRecord(info) || info.pcRainIcon.isEmpty())
        return;
    loadIcon(info.pcRainIcon);
    webEngineView->playConfigFlash(info.animation, kRainBoxFlashScale);
}

void vRedEnveLopeBox::loadIcon(const QString& name)
{
    const QString address = VGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer"))
        + QStringLiteral("pc/activityRainSkin/") + name;
    vUserImageInfoManager::getInstance()->requestTempImage(address).then(this, [this](const QString& path) {
        const QPixmap icon(path);
        if (!icon.isNull())
            label_Icon->setPixmap(icon.scaled(label_Icon->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    });
}

void vRedEnveLopeBox::sltUpdateTime()
{
    m_secondsLeft = qMin(m_secondsLeft, kRainBoxMaxSeconds);
    if (m_secondsLeft > 0)
        --m_secondsLeft;
    label_timerNum->setText(QStringLiteral("%1S").arg(m_secondsLeft));
    if (m_secondsLeft == 0) {
        --m_rainsLeft;
        m_secondsLeft = kRainBoxMaxSeconds;
        if (m_rainsLeft <= 0) {
            resetBox();
            close();
        } else {
            setRedEnvelopeNum(m_rainsLeft);
        }
    }
    if (m_secondsLeft % kRainBoxAskEvery == 0)
        VLiveSession::room().updateActivityRainInfo();
}

bool vRedEnveLopeBox::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == label_Icon) {
            emit sigIconMouseClicked();
            return true;
        }
        if (watched == webEngineView) {
            // Outside the icon: the user asks what the rain is.
            emit sigMouseClicked();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void vRedEnveLopeBox::mousePressEvent(QMouseEvent* event)
{
    emit sigMouseClicked();
    event->accept();
}

void vRedEnveLopeBox::sltIconMouseClicked()
{
    if (m_pageUrl.isEmpty())
        return;
    const QUrl server(VGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer")));
    const QUrl page = h5ServerPage(m_pageUrl, server);
    if (page.isEmpty()) {
        qInfo() << "vRedEnveLopeBox rain page refused, not a page of the H5 server:" << m_pageUrl
                << QUrl(m_pageUrl).host();
        return;
    }
    vActivityWebResultManager::openActivityWeb(page.toString(QUrl::FullyEncoded), true, true);
}

void vRedEnveLopeBox::closeBox()
{
    resetBox();
    setBoxVisible(false);
}
