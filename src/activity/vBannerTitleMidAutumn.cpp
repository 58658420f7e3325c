/*
 * Draws a stage's holder and remaining seconds, and requests closing once the stage has been over
 * long enough. setInfo stores the record and its arrival time, then picks which timer runs; each
 * tick of the countdown derives the seconds again from the clock and refreshes the labels. When
 * the time is used up, the tick hands over to the single-shot close timer, whose timeout is the
 * close request. Clicks go through an event filter the widget installs on itself.
 */
#include "vBannerTitleMidAutumn.h"

#include "VLiveSession.h"
#include "VPagePort.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QTime>

#include <algorithm>

namespace {
// The badge is hidden at 30 s, shown from 29 s down to 1 s, and hidden again at 0.
constexpr int kSeckillLastSecond = 29;

qint64 monotonicMs()
{
    // One clock shared by all titles, started by the first reading. Its values mean something only
    // as differences, not as times of day.
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

QLabel* countdownLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& text,
                       const QString& style)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setStyleSheet(style);
    return label;
}
} // namespace

vBannerTitleMidAutumn::vBannerTitleMidAutumn(QWidget* parent)
    : vBannerTitleBase(parent)
    , m_skin { QStringLiteral(":/Activity/Activity/midAutumn/midAutumn_bg.png"),
               QStringLiteral(":/Activity/Activity/midAutumn/midAutumn_xwyd.png"),
               QStringLiteral("#ffe395"),
               QStringLiteral("1"),
               QStringLiteral("#FFF5AE"),
               QStringLiteral("rgba(207,0,0,1)"),
               QStringLiteral("#FFF5AE") }
    , m_clock(&monotonicMs)
{
    setObjectName(QStringLiteral("vBannerTitleMidAutumn"));
    resize(114, 43);
    auto* layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_widget = new QWidget(this);
    m_widget->setObjectName(QStringLiteral("widget_midAutumn"));
    m_widget->setAttribute(Qt::WA_StyledBackground);
    layout->addWidget(m_widget);
    m_logo = VLiveSession::pages().makeAvatarLabel(m_widget);
    m_logo->setObjectName(QStringLiteral("label_MA_logo"));
    m_logo->setGeometry(5, 5, 32, 32);
    m_logo->setScaledContents(true);
    m_logo->setPixmap(QPixmap(m_skin.logoImage));
    m_logo->setStyleSheet(QStringLiteral("border-radius:16px;\nborder:1px solid #ffe395;"));
    m_seckill
        = countdownLabel(m_widget, "label_MA_seckill", QRect(85, 26, 26, 14), QStringLiteral("秒杀"),
                         QStringLiteral("border-radius:5px;background-color:rgba(207,0,0,1);"
                                        "border:1px solid #FFF5AE;font-weight:400;font-size:10px;color:#FFF5AE;"));
    m_seckill->hide();
    m_timeValue = countdownLabel(m_widget, "label_MA_timeValue", QRect(44, 16, 50, 17), QStringLiteral("180s"),
                                 QStringLiteral("font-size:14px;font-weight:400;color:#FFFFFF;"));
    m_countdown.setInterval(1000);
    m_closeTimer.setSingleShot(true);
    m_closeTimer.setInterval(0);
    installEventFilter(this);
    connect(&m_countdown, &QTimer::timeout, this, &vBannerTitleMidAutumn::sltTimeout);
    connect(&m_closeTimer, &QTimer::timeout, this, &vBannerTitleBase::sigRequestClose);
}

vBannerTitleMidAutumn::~vBannerTitleMidAutumn() = default;

void vBannerTitleMidAutumn::setClock(Clock clock)
{
    // An empty function restores the default clock; calling an empty std::function in now() would
    // throw std::bad_function_call.
    m_clock = clock ? std::move(clock) : Clock(&monotonicMs);
}

qint64 vBannerTitleMidAutumn::now() const
{
    return m_clock();
}

bool vBannerTitleMidAutumn::isShowable() const
{
    return m_info.targetNum != 2;
}

void vBannerTitleMidAutumn::setInfo(const QString& key, const vBannerTitleInfo& info)
{
    // The base call comes first because the lines below read m_info.
    vBannerTitleBase::setInfo(key, info);
    // leftTime counts from the arrival of the record, so this moment is the zero point for every
    // later tick.
    m_stageStart = now();
    m_secondsLeft = qint32(m_info.leftTime);
    // A finished stage with no holder and no time left has nothing to show and goes to the close
    // timer. A holder starts the countdown even when the stage is over, because sltTimeout also
    // works out the remaining wait before closing.
    if (m_info.targetNum == 2 && m_info.userId.isEmpty() && m_secondsLeft <= 0) {
        m_closeTimer.start();
        m_countdown.stop();
    } else if (!m_info.userId.isEmpty()) {
        m_closeTimer.stop();
        m_countdown.start();
    }
}

void vBannerTitleMidAutumn::sltTimeout()
{
    const qint64 at = now();
    // Computed from the start instead of decremented, so late or skipped ticks add no error: with
    // leftTime 30 and 2500 ms elapsed, integer division gives 30 - 2 = 28.
    m_secondsLeft = int(qint32(m_info.leftTime) - (at - m_stageStart) / 1000);
    if (m_secondsLeft < 0) {
        m_countdown.stop();
        // The end is set to now while the record does not say the stage is over, or when no end is
        // known yet. For a finished stage a known end is kept, so a new record does not restart
        // the wait: an end 60000 ms ago leaves 600000 - 60000 = 540000 ms. Once the wait is used
        // up, the lower bound of 0 closes at the next chance.
        if (m_info.targetNum != 2 || m_stageEnd < 0)
            m_stageEnd = at;
        const qint64 since = at - m_stageEnd;
        const int interval = int(std::max<qint64>(0, kCloseAfterEndMs - since));
        m_closeTimer.start(interval);
        qInfo().noquote() << QStringLiteral("vBannerTitleMidAutumn close countdown %1 endTime:%2 ")
                                 .arg(interval)
                                 .arg(QTime::currentTime().addMSecs(int(-since)).toString());
    }
    updateTimeLabel();
    updateSeckill();
}

void vBannerTitleMidAutumn::updateTimeLabel()
{
    int size = 10;
    // A missing holder takes precedence over an elapsed time, so an unheld stage never reads as a
    // finished round.
    if (m_info.userId.isEmpty()) {
        m_timeValue->setText(QStringLiteral("未有用户"));
    } else if (m_secondsLeft <= 0) {
        m_timeValue->setText(QStringLiteral("本轮结束"));
    } else {
        m_timeValue->setText(QStringLiteral("%1s").arg(m_secondsLeft));
        size = 14;
    }
    m_timeValue->setStyleSheet(QStringLiteral("font-size:%1px;font-weight:400;color:#FFFFFF;").arg(size));
}

void vBannerTitleMidAutumn::updateSeckill()
{
    m_seckill->setVisible(m_secondsLeft >= 1 && m_secondsLeft <= kSeckillLastSecond && !m_info.userId.isEmpty());
}

void vBannerTitleMidAutumn::updateView()
{
    // Without a holder the skin's logo goes back on the same label, replacing the avatar of an
    // earlier holder.
    if (m_info.userId.isEmpty())
        m_logo->setPixmap(QPixmap(m_skin.logoImage));
    else
        VLiveSession::pages().setAvatarLabelUrl(m_logo, m_info.userIcon, m_info.userId);
    updateTimeLabel();
    updateSeckill();
}

void vBannerTitleMidAutumn::closeTitle()
{
    // Both timers must stop here: a later timeout would send a close request, and the manager
    // answers one by closing whichever title is current by then.
    m_countdown.stop();
    m_closeTimer.stop();
    close();
}

void vBannerTitleMidAutumn::setSkin(const vBannerTitleSkin& skin)
{
    m_skin = skin;
    // Empty border values become 0 and transparent, which keeps the style sheet valid for a skin
    // without a border, such as the one for A179.
    const QString width = skin.logoBorderWidth.isEmpty() ? QStringLiteral("0") : skin.logoBorderWidth;
    const QString colour = skin.logoBorderColor.isEmpty() ? QStringLiteral("transparent") : skin.logoBorderColor;
    m_logo->setStyleSheet(QStringLiteral("border-radius:16px;border:%1px solid %2;").arg(width, colour));
    m_logo->setPixmap(QPixmap(skin.logoImage));
    m_seckill->setStyleSheet(QStringLiteral("border-radius: 5px 5px 5px 5px;background-color: %1;border:1px solid %2;"
                                            "font-weight: 400;font-size: 10px;color: %3;")
                                 .arg(skin.badgeBgColor, skin.badgeBorderColor, skin.badgeTextColor));
    // The id selector confines the picture to this widget; a bare rule would be inherited by the
    // labels inside it.
    m_widget->setStyleSheet(QStringLiteral("#widget_midAutumn{border-image: url(%1);}").arg(skin.bgImage));
}

bool vBannerTitleMidAutumn::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // Deferred to the event loop so that opening the page does not run inside the delivery of
        // this mouse event. Returning true ends the release here, before it can travel on to the
        // manager.
        QTimer::singleShot(0, this, &vBannerTitleMidAutumn::onClicked);
        return true;
    }
    return vBannerTitleBase::eventFilter(watched, event);
}

void vBannerTitleMidAutumn::onClicked()
{
    // Tested here so that a badge without an address ignores the click silently, where openJumpUrl
    // would log an error.
    if (!m_info.jumpUrl.isEmpty())
        openJumpUrl(true);
}
