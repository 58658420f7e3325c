/*
 * Turns headline data, fetched by request or pushed, into the text, width and colours of a small
 * pill. Both sources end in applyHeadLineInfo, which stores the record and picks one of two
 * timers: the buffer timer counts highlight seconds down, the switch timer alternates rank and
 * gap. When the highlight runs out, the same method is called again and takes the rank branch. The
 * timer slots work on m_info and m_displayMode, so these must match the timer that runs.
 */
#include "vHeadLineBanner.h"

#include "HeadLineCmd.h"
#include "KxPromiseError.h"
#include "promiseErrorMessage.h"
#include "VGlobalConfig.h"
#include "VProtoBufMessage.h"
#include "vTextMarquee.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QTimer>

namespace {

constexpr int kHeadLineMaxRank = 20;
constexpr int kHeadLineTickMs = 1000;
constexpr int kHeadLineRankTicks = 10; // the gap shows after more ticks than this
constexpr int kHeadLineGapTicks = 3;
constexpr int kPillWide = 79;
constexpr int kPillRanked = 71;
constexpr int kPillUnranked = 63;
constexpr float kHeadLineSpeed = 1.0f;
constexpr int kHeadLineGap = 20;

QString pillStyle(const char* from, const char* to, const char* radius = "border-radius: 10px;")
{
    return QStringLiteral("%1background-color: qlineargradient(spread:pad, x1:0, "
                          "y1:0, x2:1, y2:0, stop:0 %2, stop:1 %3);")
        .arg(QLatin1String(radius), QLatin1String(from), QLatin1String(to));
}

bool isRanked(int rank)
{
    // Places 1 to 20 count as ranked; 0 and 21 upwards share the unranked text, width and colours.
    return rank >= 1 && rank <= kHeadLineMaxRank;
}

// The rank state's style sheet; place 1 back from the gap state has its own
// spelling.
QString rankStyle(int rank, bool backFromGap)
{
    if (rank == 1)
        return pillStyle("#FFB83A", "#FF4691", backFromGap ? "border-radius: 10px; " : "border-radius: 10px;");
    if (rank == 2 || rank == 3)
        return pillStyle("#F1BA39", "#F69000");
    if (isRanked(rank))
        return pillStyle("#11C9EA", "#0076DE");
    return pillStyle("#1DD3BE ", "#008B72");
}

QString rankText(int rank)
{
    return isRanked(rank) ? QStringLiteral("头条榜第%1名").arg(rank) : QStringLiteral("头条榜20+");
}

QString gapText(qint64 gap)
{
    // 9999 stays "9999", 10000 becomes "1.0W" and 12345 becomes "1.2W".
    if (gap < 10000)
        return QString::number(gap);
    return QStringLiteral("%1W").arg(double(gap) / 10000.0, 0, 'f', 1);
}

QString highlightText(int seconds)
{
    return QStringLiteral("高光时刻:%1s").arg(seconds);
}

stHeadLineInfo headLineInfoOf(const VProtoBufMessage& msg)
{
    stHeadLineInfo info;
    info.rank = int(msg.intValue(QStringLiteral("rank")));
    info.prevScoreGap = msg.intValue(QStringLiteral("prevScoreGap"));
    // A message without this field counts as highlight time, though a positive leftTime is still
    // needed to show it.
    info.bufferTime = msg.boolValue(QStringLiteral("bufferTime"), true);
    // Milliseconds to whole seconds, the rest cut off: 1500 gives 1, and 999 gives 0, which leads
    // to the rank state.
    info.leftTime = int(msg.intValue(QStringLiteral("leftTime")) / 1000);
    info.openUrl = msg.stringValue(QStringLiteral("openUrl"));
    return info;
}

QString configuredRoomId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
}

} // namespace

vHeadLineBanner::vHeadLineBanner(QWidget* parent)
    : QWidget(parent)
{
    m_switchTimer = new QTimer(this);
    m_switchTimer->setObjectName(QStringLiteral("switchTimer"));
    m_bufferTimer = new QTimer(this);
    m_bufferTimer->setObjectName(QStringLiteral("bufferTimer"));
    setupForm();
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    requestCurrentRoomComponent();
    connect(m_switchTimer, &QTimer::timeout, this, &vHeadLineBanner::sltSwitchHeadLineStatus);
    connect(m_bufferTimer, &QTimer::timeout, this, &vHeadLineBanner::sltBufferTimerOut);
    // Stays hidden until a record with a rank of 0 or more is applied.
    hide();
}

vHeadLineBanner::~vHeadLineBanner() = default;

void vHeadLineBanner::setupForm()
{
    setObjectName(QStringLiteral("vHeadLineBanner"));
    setWindowTitle(QStringLiteral("vHeadLineBanner"));
    resize(94, 20);
    setMaximumSize(94, 20);
    QFont formFont(QStringLiteral("微软雅黑"));
    formFont.setPointSize(10);
    setFont(formFont);
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frame"));
    m_frame->setGeometry(0, 0, kPillWide, 20);
    m_frame->setMaximumSize(kPillWide, 20);
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setFrameShadow(QFrame::Raised);
    // The radius is already in front, so pillStyle gets an empty one.
    m_frame->setStyleSheet(QStringLiteral("border-radius: 10px; \n") + pillStyle("#FFB83A", "#FF4691", ""));
    auto* layout = new QHBoxLayout(m_frame);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(7, 5, 6, 5);
    m_text = new vTextMarquee(m_frame);
    m_text->setObjectName(QStringLiteral("banner_text"));
    layout->addWidget(m_text);
}

void vHeadLineBanner::requestCurrentRoomComponent()
{
    const QString roomId = configuredRoomId();
    if (!roomId.isEmpty())
        sendComponentRequest(roomId, false);
}

int vHeadLineBanner::requestRoomComponent(const QString& roomId)
{
    if (roomId.isEmpty())
        return -3;
    sendComponentRequest(roomId, true);
    return 0;
}

void vHeadLineBanner::sendComponentRequest(const QString& roomId, bool logged)
{
    HeadLineCmd_getRoomComponent(roomId)
        .then(this,
              [this, logged](const KxServerResponse& reply) {
                  // Throwing skips storeReply and moves a refused reply to the fail handlers,
                  // which log it; the pill keeps its last state.
                  if (reply.code != KxResultCode::Success)
                      throw KxPromiseError(promiseErrorMessage(reply), reply.code);
                  storeReply(reply, logged);
              })
        .fail(this,
              [](const KxPromiseError& error) { qInfo() << "更新头条组件失败" << error.message() << error.code(); })
        .fail(this, [] { qInfo() << "更新头条组件失败"; });
}

void vHeadLineBanner::storeReply(const KxServerResponse& reply, bool logged)
{
    if (!reply.pbMsg)
        return;
    // Stored before it is applied, so a negative rank from a reply stays in m_info; a pushed one
    // hides the pill and leaves the former record.
    m_info = headLineInfoOf(*reply.pbMsg);
    if (logged)
        qInfo() << "updateHeadLineBanner room: " << configuredRoomId() << " rank : " << m_info.rank
                << "prep: " << m_info.prevScoreGap << "bufftime : " << m_info.bufferTime
                << "left time: " << m_info.leftTime << " url : " << m_info.openUrl;
    applyHeadLineInfo(m_info);
}

int vHeadLineBanner::updateHeadLineInfo(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return -1;
    const stHeadLineInfo info = headLineInfoOf(*pbMsg);
    qInfo() << "updateHeadLineInfo pbMsg room: " << configuredRoomId() << " rank : " << m_info.rank
            << "prep: " << m_info.prevScoreGap << "bufftime : " << m_info.bufferTime << "left time: " << m_info.leftTime
            << " url : " << m_info.openUrl;
    applyHeadLineInfo(info);
    return 0;
}

void vHeadLineBanner::setPill(int width, const QString& text, bool scroll)
{
    m_frame->setFixedWidth(width);
    // The marquee measures itself against the new width at once.
    m_frame->layout()->activate();
    m_text->setText(text, scroll, kHeadLineSpeed, kHeadLineGap);
}

void vHeadLineBanner::showRankState(bool backFromGap)
{
    const int rank = m_info.rank;
    m_frame->setStyleSheet(rankStyle(rank, backFromGap));
    setPill(isRanked(rank) ? kPillRanked : kPillUnranked, rankText(rank), true);
}

int vHeadLineBanner::applyHeadLineInfo(stHeadLineInfo info)
{
    if (info.rank < 0) {
        hide();
        return -1;
    }
    m_info = info;
    // Highlight needs both the flag and time left; with the flag set and leftTime 0 the rank state
    // follows.
    if (m_info.bufferTime && m_info.leftTime > 0) {
        m_frame->setStyleSheet(pillStyle("#F14FFF", "#4071FF"));
        setPill(kPillWide, highlightText(m_info.leftTime), false);
        m_displayMode = HighlightMode;
        // Each branch starts its own timer and stops the other; with both running, their slots
        // would overwrite each other's text.
        m_bufferTimer->start(kHeadLineTickMs);
        m_switchTimer->stop();
    } else {
        showRankState(false);
        m_switchTimer->start(kHeadLineTickMs);
        m_bufferTimer->stop();
        m_displayMode = RankMode;
    }
    show();
    return 0;
}

void vHeadLineBanner::sltBufferTimerOut()
{
    // m_info itself holds the countdown. From leftTime 3 the pill shows 2, then 1, and the third
    // tick applies the record with 0, which stops this timer and starts the switch timer.
    --m_info.leftTime;
    if (m_info.leftTime > 0) {
        m_text->setText(highlightText(m_info.leftTime), true, kHeadLineSpeed, kHeadLineGap);
        return;
    }
    applyHeadLineInfo(m_info);
    m_displayMode = RankMode;
}

void vHeadLineBanner::sltSwitchHeadLineStatus()
{
    ++m_tickCount;
    const int rank = m_info.rank;
    // The counter has just been raised, so from a count of 0 the gap appears on the eleventh tick,
    // and the rank returns on the fourth tick after that.
    if (m_tickCount > kHeadLineRankTicks && m_displayMode == RankMode) {
        const QString gap = gapText(m_info.prevScoreGap);
        m_tickCount = 0;
        // The leader's gap is the lead over second place, the others' the distance to the place
        // above. The colours of the rank state stay, as setPill leaves the style sheet alone.
        if (rank == 1)
            setPill(kPillRanked, QStringLiteral("比第二名高") + gap, true);
        else if (isRanked(rank))
            setPill(kPillRanked, QStringLiteral("距上名差") + gap, true);
        else
            setPill(kPillUnranked, rankText(rank), true);
        // Unranked rooms enter this mode too, still with the rank text, so the wording of their
        // pill does not change.
        m_displayMode = GapMode;
    } else if (m_tickCount > kHeadLineGapTicks && m_displayMode == GapMode) {
        // Rank 0 kept its rank text through the gap phase, so nothing needs redrawing.
        if (rank != 0)
            showRankState(true);
        m_tickCount = 0;
        m_displayMode = RankMode;
    }
}

void vHeadLineBanner::mouseReleaseEvent(QMouseEvent* event)
{
    // The address goes out even when it is empty; accepting the event keeps it from the parent
    // widget.
    emit clicked(m_info.openUrl);
    event->accept();
}

QString vHeadLineBanner::bannerText() const
{
    return m_text->text();
}
