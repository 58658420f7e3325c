/*
 * Keeps the bar of two joined rooms in step with the server's snapshots. updateBoxInfo moves the
 * current snapshot to the previous one, and updateLayout draws from the pair: the strip's scale
 * and values, then the arrows placed from that scale, then the boxes. Between snapshots a
 * one-second countdown lowers the times and refreshes the strip, until the box time runs out
 * outside the open phase and requestBoxInfo fetches a new snapshot. The bar starts hidden and a
 * snapshot does not show it; that is left to the owner.
 */
#include "vJointVideoWidget.h"

#include "ActivityCmd.h"
#include "KxServerResponse.h"
#include "stJointVideoProgress.h"
#include "VGlobalConfig.h"
#include "vJointVideoBoxWidget.h"
#include "vJointVideoProgressBar.h"
#include "WidgetFlash.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QSet>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace {

QString jointBarRoomId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
}

// A box's position fraction by its 0-based place; places beyond the third
// share the third's.
double jointBoxFraction(int index)
{
    return vJointVideoWidget::kBoxPositions[std::min(index, 2)];
}

// A second off a countdown in milliseconds, held within int.
int jointSecondLess(int ms)
{
    // Subtracting from a value within 1000 of the smallest int would overflow, so such a value
    // stays as it is. An ordinary 30000 becomes 29000, and zero goes on to -1000.
    return ms < std::numeric_limits<int>::min() + 1000 ? ms : ms - 1000;
}

} // namespace

vJointVideoWidget::vJointVideoWidget(QWidget* parent)
    : QWidget(parent)
    , m_arrowFirstTimer(this)
    , m_arrowSecondTimer(this)
    , m_countdown(this)
{
    // Creates m_schedule, so it has to run before the box positions are set and the strip's signal
    // is connected.
    buildForm();
    m_schedule->setBoxPositions(kBoxPositions[0], kBoxPositions[1], kBoxPositions[2]);
    m_arrowFirst = new WidgetFlash(this);
    m_arrowFirst->setObjectName(QStringLiteral("jointVideoArrowFirst"));
    m_arrowFirst->setFixedSize(18, 36);
    m_arrowFirst->hide();
    m_arrowSecond = new WidgetFlash(this);
    m_arrowSecond->setObjectName(QStringLiteral("jointVideoArrowSecond"));
    m_arrowSecond->setFixedSize(18, 36);
    m_arrowSecond->hide();
    m_arrowFirstTimer.setInterval(1000);
    m_arrowSecondTimer.setInterval(1000);
    m_countdown.setInterval(1000);
    connect(&m_countdown, &QTimer::timeout, this, &vJointVideoWidget::sltTimeout);
    connect(&m_arrowFirstTimer, &QTimer::timeout, this, &vJointVideoWidget::sltFlashTimeoutFirst);
    connect(&m_arrowSecondTimer, &QTimer::timeout, this, &vJointVideoWidget::sltFlashTimeoutSecond);
    // Connected once both arrows exist, because updateLayout, which the slot calls, dereferences
    // them.
    connect(m_schedule, &vJointVideoProgressBar::sigSizeChanged, this,
            &vJointVideoWidget::sltScheduleWidgetSizeChanged);
    hide();
}

vJointVideoWidget::~vJointVideoWidget() = default;

void vJointVideoWidget::buildForm()
{
    setObjectName(QStringLiteral("vJointVideoWidget"));
    setWindowTitle(QStringLiteral("vJointVideoWidget"));
    resize(400, 67);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_horizontalLayout = new QHBoxLayout(this);
    m_horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_horizontalLayout->setContentsMargins(0, 0, 0, 0);
    m_horizontalLayout->setSpacing(0);
    m_verticalLayout = new QVBoxLayout;
    m_verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_verticalLayout->setSpacing(0);
    m_verticalSpacer = new QSpacerItem(20, 13, QSizePolicy::Minimum, QSizePolicy::Expanding);
    m_verticalLayout->addItem(m_verticalSpacer);
    m_schedule = new vJointVideoProgressBar(this);
    m_verticalLayout->addWidget(m_schedule);
    m_horizontalLayout->addLayout(m_verticalLayout);
}

void vJointVideoWidget::updateBoxInfo(const VProtoMsgPtr& pbMsg, bool fromBroadcast)
{
    if (!pbMsg)
        return;
    stConnectMicBoxInfo info = readConnectMicBoxInfo(pbMsg);
    if (fromBroadcast) {
        // A push does not know what this user opened: the statuses shown stay.
        for (stConnectMicBoxItem& box : info.boxList) {
            for (const stConnectMicBoxItem& shown : qAsConst(m_current.boxList)) {
                if (shown.boxId == box.boxId)
                    box.boxStatus = shown.boxStatus;
            }
        }
    }
    m_fromBroadcast = fromBroadcast;
    // The loop above has already read the shown statuses from m_current, so it may be replaced
    // now. Saving it first gives updateLayout the older diamonds; in the other order no growth
    // would be seen.
    m_previous = m_current;
    m_current = info;
    m_countdown.start();
    // Limits how long the arrow shows: the timer's slot stops the flash after a second, and
    // another change meanwhile starts that second over.
    if (m_current.inviterDiamond != m_previous.inviterDiamond)
        m_arrowFirstTimer.start();
    if (m_current.inviteeDiamond != m_previous.inviteeDiamond)
        m_arrowSecondTimer.start();
    updateLayout();
}

void vJointVideoWidget::updateLayout()
{
    // A hidden bar hears of no resize: its strip follows its width here.
    if (m_schedule->width() != width())
        m_horizontalLayout->setGeometry(rect());
    // Goes first: the avatar positions read below depend on the thresholds and diamonds it hands
    // to the strip.
    updateProgress();
    const int scheduleX = m_schedule->x();
    if (m_current.inviterDiamond != 0 && m_previous.inviterDiamond < m_current.inviterDiamond)
        playArrowFlash(m_arrowFirst, QStringLiteral("arrow_bxdzz_app_blue01"),
                       scheduleX + m_schedule->inviterAvatarX());
    else
        m_arrowFirst->stopFlash();
    if (m_current.inviteeDiamond != 0 && m_previous.inviteeDiamond < m_current.inviteeDiamond)
        playArrowFlash(m_arrowSecond, QStringLiteral("arrow_bxdzz_app_red01"),
                       scheduleX + m_schedule->inviteeAvatarX());
    else
        m_arrowSecond->stopFlash();
    layoutBoxes();
}

void vJointVideoWidget::playArrowFlash(WidgetFlash* arrow, const QString& name, int x)
{
    arrow->move(x - arrow->width() / 2, 0);
    arrow->playFlash(name, QStringLiteral("%1flash/jointVideo/%2").arg(QStringLiteral("ui/"), name), 0.5f, 0);
    arrow->raise();
    arrow->show();
}

void vJointVideoWidget::updateProgress()
{
    QList<int> diamonds;
    int maximum = 0;
    for (const stConnectMicBoxItem& box : qAsConst(m_current.boxList)) {
        diamonds.append(box.boxDiamond);
        maximum = std::max(maximum, box.boxDiamond);
    }
    const int seconds = m_current.leftTime / 1000;
    const QString text
        = isBoxOpenPhase() ? QStringLiteral("开箱 %1s").arg(seconds) : QStringLiteral("剩余 %1s").arg(seconds);
    m_schedule->setBoxDiamonds(diamonds);
    stJointVideoProgress progress;
    progress.maximum = maximum;
    progress.inviterId = m_current.inviterId;
    progress.inviterHeadUrl = m_current.inviterHeadUrl;
    progress.inviterDiamond = m_current.inviterDiamond;
    progress.inviteeId = m_current.inviteeId;
    progress.inviteeHeadUrl = m_current.inviteeHeadUrl;
    progress.inviteeDiamond = m_current.inviteeDiamond;
    progress.text = text;
    m_schedule->setProgressInfo(progress);
}

void vJointVideoWidget::layoutBoxes()
{
    // Summed in 64 bits because two int diamond counts can exceed the int range together.
    const qint64 total = qint64(m_current.inviterDiamond) + m_current.inviteeDiamond;
    int reached = 0;
    for (const stConnectMicBoxItem& box : qAsConst(m_current.boxList)) {
        // Stops at the first box above the total, so the count relies on a list in ascending
        // order. With boxes at 100, 500 and 1000 and sides of 300 and 250, the total 550 gives 2,
        // and only box number 2 matches it below; a count of 0 matches no box.
        if (box.boxDiamond > total)
            break;
        ++reached;
    }
    const bool openPhase = isBoxOpenPhase();
    for (int i = 0; i < m_current.boxList.size(); ++i) {
        const stConnectMicBoxItem& box = m_current.boxList.at(i);
        // One widget per box id, reused by later snapshots, so its signal is connected just once.
        // The QPointer reads null if the widget was destroyed, and a new one then takes its place.
        vJointVideoBoxWidget* widget = m_boxes.value(box.boxId);
        if (!widget) {
            widget = new vJointVideoBoxWidget(this);
            connect(widget, &vJointVideoBoxWidget::sigBoxOpened, this, &vJointVideoWidget::sltBoxOpened);
            m_boxes.insert(box.boxId, widget);
        }
        // Centres the box on its fraction. With bar and strip 400 px wide the third centre is
        // 384.04; a 40 px box would run from 364 to 404, past the edge, and so moves back to 360.
        int x = int(m_schedule->width() * jointBoxFraction(i) - widget->width() / 2.0);
        if (x + widget->width() > width())
            x = width() - widget->width();
        widget->move(x, 0);
        const int number = i + 1;
        widget->setBoxInfo(box, number, number == reached, openPhase);
        widget->show();
    }
}

void vJointVideoWidget::requestBoxInfo()
{
    const QString roomId = jointBarRoomId();
    ActivityCmd_getConnectMicBoxInfo(roomId)
        .then(this,
              [this, roomId](const KxServerResponse& reply) {
                  // The room changed meanwhile: the reply is not this room's.
                  if (roomId != jointBarRoomId())
                      return;
                  // Another reply leaves the shown snapshot alone. If the box time has run out
                  // outside the open phase, the next tick asks again.
                  if (reply.code == KxResultCode::Success && reply.pbMsg)
                      updateBoxInfo(reply.pbMsg, false);
              })
        .fail([] {});
}

vJointVideoBoxWidget* vJointVideoWidget::boxWidget(int boxId) const
{
    return m_boxes.value(boxId).data();
}

void vJointVideoWidget::closeBar()
{
    hide();
    // Once stopped, no tick sends requests for a hidden bar; the next updateBoxInfo starts it
    // again.
    m_countdown.stop();
}

void vJointVideoWidget::sltScheduleWidgetSizeChanged()
{
    updateLayout();
}

void vJointVideoWidget::sltTimeout()
{
    // Both times lose the same second, so isBoxOpenPhase keeps its answer between snapshots: 90000
    // and 30000 stay 60000 apart, while equal times stay equal.
    m_current.leftTime = jointSecondLess(m_current.leftTime);
    m_current.connectMicLeftTime = jointSecondLess(m_current.connectMicLeftTime);
    emit sigConnectMicLeftChanged(m_current.connectMicLeftTime);
    if (isBoxOpenPhase() || m_current.leftTime > 0)
        updateProgress();
    else
        requestBoxInfo();
}

void vJointVideoWidget::sltBoxOpened()
{
    requestBoxInfo();
}

void vJointVideoWidget::sltFlashTimeoutFirst()
{
    // The timer repeats by default; stopping it here makes it fire once per start.
    m_arrowFirstTimer.stop();
    m_arrowFirst->stopFlash();
}

void vJointVideoWidget::sltFlashTimeoutSecond()
{
    m_arrowSecondTimer.stop();
    m_arrowSecond->stopFlash();
}
