/*
 * Keeps the multi-anchor state of the current room and passes it on to the seat views, the public
 * chat and the video links. Room data from a server reply or another caller goes through
 * updateSeats(), which stores it in m_room, orders the seats around the home anchor and brings
 * each view into line. The chat lines are built from the same m_room, so it has to be filled
 * before a line is sent. Replies are checked against the configured room id, because the user may
 * have changed rooms meanwhile. Failed links to other rooms are collected and retried together by
 * a timer.
 */
#include "vMultiAnchorMgr.h"

#include "KxServerResponse.h"
#include "kxTRTCController.h"
#include "LiveRoomCmd.h"
#include "readMultiConnectMicData.h"
#include "SeatPendantInfo.h"
#include "VGlobalConfig.h"
#include "VideoRender.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "VProtoBufMessage.h"
#include "VRoomPort.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QDebug>
#include <QJsonObject>
#include <QStringList>

#include <utility>

namespace {

constexpr int kRetryMs = 3000;
// Marks that the home anchor has no seat. It can't clash with a real one, as home seats are taken
// from numbers of 1 and up.
constexpr int kNoSeat = -999;

QString multiAnchorConfig(const char* key)
{
    return VGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}

// A span of the multi-anchor lines: white or yellow.
QString multiAnchorSpan(const QString& text, bool yellow)
{
    // Both values go into one arg() call, which replaces the markers in a single pass, so a "%1"
    // inside the text stays as it is. The text is inserted as HTML and has to be escaped by then.
    return QStringLiteral("<span style=\" font-size:14px; color:%1;\">%2</span>")
        .arg(yellow ? QStringLiteral("#ffe952") : QStringLiteral("#ffffff"), text);
}

// Segments in turn white and yellow, the first white; each already escaped.
QString multiAnchorLine(const QStringList& segments)
{
    QString line;
    // The colour depends on position alone: segments 0, 2 and 4 are white, 1, 3 and 5 yellow. An
    // empty name still takes its turn, so the colours after it don't shift.
    for (int i = 0; i < segments.size(); ++i)
        line += multiAnchorSpan(segments.at(i), i % 2 == 1);
    return line;
}

// The seat table of a room: the home anchor on seat 0, the others closed up
// around the home anchor's seat number.
QVector<MultiMicSeatInfo> multiAnchorSeatTable(const MultiMicRoomInfo& room, const QString& homeId)
{
    // Starts with one default entry per expected participant, so seats nobody has taken still have
    // a place. A negative count gives an empty table.
    QVector<MultiMicSeatInfo> table(qMax(0, room.joinCount));
    int home = kNoSeat;
    // The home seat has to be found first, since the places of the others depend on its number.
    for (const MultiMicSeatInfo& seat : room.micInfos) {
        if (seat.micSeq >= 1 && seat.userId == homeId) {
            if (!table.isEmpty())
                table[0] = seat;
            home = seat.micSeq;
            break;
        }
    }
    for (const MultiMicSeatInfo& seat : room.micInfos) {
        const int m = seat.micSeq;
        if (m < 1 || seat.userId == homeId)
            continue;
        int index = m - 1;
        // With home on seat 3 of 4, seats 1 and 2 go to index 1 and 2, and seat 4 to index 3,
        // which closes the gap that home left. With home on seat 1 or not seated, seat m simply
        // goes to index m - 1.
        if (home != 1 && home != kNoSeat) {
            if (m == home)
                continue;
            index = m < home ? m : m - 1;
        }
        // Drops a seat number beyond the expected number of participants instead of writing past
        // the table.
        if (index >= 0 && index < table.size())
            table[index] = seat;
    }
    return table;
}

// Turns a seat into what its view shows. The index is needed just for a seat without a number of
// its own: at index 2 it gets number 3. A numbered seat keeps its number wherever the table put
// it, so a home anchor from seat 3 has number 3 at index 0.
SeatPendantInfo multiAnchorPendant(const MultiMicSeatInfo& seat, int index, bool drumFlower)
{
    const VLiveSession* session = VLiveSession::getInstance();
    SeatPendantInfo pendant;
    pendant.isSelf = !session->inRoom && seat.userId == multiAnchorConfig("userId");
    pendant.isDrumFlower = drumFlower;
    pendant.title = seat.userName.isEmpty() ? QStringLiteral("等待连麦中") : seat.userName;
    pendant.value = QString::number(seat.score);
    pendant.bombValue = QString::number(seat.boomScore);
    pendant.seatNo = seat.micSeq >= 1 ? seat.micSeq : index + 1;
    pendant.userId = seat.userId;
    return pendant;
}

} // namespace

vMultiAnchorMgr* vMultiAnchorMgr::instance()
{
    return VInstanceOwner::instance<vMultiAnchorMgr>();
}

vMultiAnchorMgr::vMultiAnchorMgr()
{
    // Registered by name so that signals carrying these types can also be delivered through queued
    // connections.
    qRegisterMetaType<MultiMicGameInfo>("MultiMicGameInfo");
    qRegisterMetaType<MultiMicSeatInfo>("MultiMicSeatInfo");
    qRegisterMetaType<MultiMicRoomInfo>("MultiMicRoomInfo");
    qRegisterMetaType<MultiMicBoomInfo>("MultiMicBoomInfo");
    qRegisterMetaType<MultiMicScoreChange>("MultiMicScoreChange");
    m_retryTimer.setSingleShot(true);
    m_retryTimer.setInterval(kRetryMs);
    connect(&m_retryTimer, &QTimer::timeout, this, &vMultiAnchorMgr::retryLinks);
    connect(kxTRTCController::getInstance(), &kxTRTCController::sigConnectOtherRoom, this,
            &vMultiAnchorMgr::sltConnectOtherRoom);
}

vMultiAnchorMgr::~vMultiAnchorMgr() = default;

// State 2 announces the new connection first and then sends the invitation line, which reads
// m_room, so the game details have to be there already. State 4 makes the chat lines available
// again for the next round. Other states are just stored.
void vMultiAnchorMgr::setState(int state)
{
    m_state = state;
    if (state == 2) {
        emit sigCreateMultiConnectMic();
        sendMsgToPubChat(0, QString());
    } else if (state == 4) {
        resetPubChatFlags();
    }
}

void vMultiAnchorMgr::setGameInfo(const MultiMicGameInfo& info)
{
    // Assigns the base part of m_room alone; whatever MultiMicRoomInfo adds to it keeps its value.
    static_cast<MultiMicGameInfo&>(m_room) = info;
}

bool vMultiAnchorMgr::isDrumFlowerGame() const
{
    return m_room.gameId == QLatin1String("drumFlower");
}

int vMultiAnchorMgr::seatedCount() const
{
    int count = 0;
    for (const MultiMicSeatInfo& seat : m_room.micInfos)
        count += seat.micSeq >= 0 ? 1 : 0;
    return count;
}

// A view deleted elsewhere comes back as null and keeps its place, so index i still means seat i.
// Callers have to check each entry.
QVector<VideoRender*> vMultiAnchorMgr::seatViews() const
{
    QVector<VideoRender*> views;
    views.reserve(m_seatViews.size());
    for (const QPointer<VideoRender>& view : m_seatViews)
        views.append(view.data());
    return views;
}

// The order given here is the seat order used by updateSeats(), with the home anchor's view first.
// The views are held weakly, so their ownership stays with the caller.
void vMultiAnchorMgr::setSeatViews(const QVector<VideoRender*>& views)
{
    m_seatViews.clear();
    for (VideoRender* view : views)
        m_seatViews.append(view);
}

// The info is stored in any case. The signal goes out just while it is wanted and more than 2
// seconds are left: 3 signals, 2 doesn't.
void vMultiAnchorMgr::setBoomState(const MultiMicBoomInfo& info)
{
    m_boom = info;
    if (m_needBoomInfo && info.leftTime > 2)
        emit sigMultiMicBoom();
}

// An empty room id stands for the configured room. The id is fixed before the request, so that
// both handlers can compare it with the room that is current when the answer comes. A refused or
// failed request for the current room sets state 0.
QtPromise::QPromise<void> vMultiAnchorMgr::requestMultiConnectMicData(const QString& roomId, bool announce)
{
    const QString room = roomId.isEmpty() ? multiAnchorConfig("roomId") : roomId;
    return LiveRoomCmd_getMultiConnectMicDataInfo(room)
        .then(this,
              [this, room, announce](const KxServerResponse& reply) {
                  // A reply for a room left since would seat its anchors here.
                  if (room != multiAnchorConfig("roomId"))
                      return;
                  if (reply.code != KxResultCode::Success) {
                      setState(0);
                      return;
                  }
                  // Passing false lets the seats in even while the manager is idle, as it may be
                  // on entering a room. It has to run before the check below, which reads the room
                  // state it has just stored.
                  updateSeats(readMultiMicRoom(reply.pbMsg, MultiMicSeatSource::Reply), false);
                  if (m_room.state < 1 || m_room.state > 4)
                      return;
                  setState(3);
                  // Sent last, so that receivers find seats and state already updated.
                  if (announce)
                      emit sigEnterMultiMicRoom();
              })
        .fail(this, [this, room] {
            qInfo() << "[MultiMic]"
                    << "requestMultiConnectMicData fail" << room;
            if (room == multiAnchorConfig("roomId"))
                setState(0);
        });
}

// The caller clears needBoomInfo as soon as it asks, so the reply goes by the
// flag as it was when asked.
void vMultiAnchorMgr::refreshMultiConnectMicData()
{
    const QString room = multiAnchorConfig("roomId");
    const bool allowed = m_needBoomInfo;
    LiveRoomCmd_getMultiConnectMicDataInfo(room)
        .then(this,
              [this, room, allowed](const KxServerResponse& reply) {
                  const QString field = QStringLiteral("boomInfo");
                  // The order counts: the message is tested for null before it is asked for the
                  // field.
                  if (room != multiAnchorConfig("roomId") || reply.code != KxResultCode::Success || !reply.pbMsg
                      || !reply.pbMsg->hasField(field))
                      return;
                  const MultiMicBoomInfo read = readMultiMicBoom(*reply.pbMsg->getMutableMessage(field));
                  // Only the holder, the level and the seconds come from here.
                  MultiMicBoomInfo info;
                  info.userId = read.userId;
                  info.boom = read.boom;
                  info.leftTime = read.leftTime;
                  m_boom = info;
                  if (allowed && info.leftTime > 2)
                      emit sigMultiMicBoom();
              })
        .fail(this, [] {
            qInfo() << "[MultiMic]"
                    << "refreshMultiConnectMicData fail";
        });
}

// With onlyWhenActive set, an update that arrives while idle is dropped whole and m_room stays as
// it was.
void vMultiAnchorMgr::updateSeats(const MultiMicRoomInfo& room, bool onlyWhenActive)
{
    if (onlyWhenActive && isIdle())
        return;
    m_room = room;
    const VLiveSession* session = VLiveSession::getInstance();
    // A viewer's home anchor is the owner of the room being watched; otherwise it is the user of
    // this client.
    const QString homeId = session->inRoom ? session->liveRoomId : multiAnchorConfig("userId");
    const QVector<MultiMicSeatInfo> table = multiAnchorSeatTable(room, homeId);
    const QVector<VideoRender*> views = seatViews();
    // Ends at the shorter of the two lists, so a seat without a view or a view without a seat does
    // no harm to the indexing.
    for (int i = 0; i < table.size() && i < views.size(); ++i) {
        VideoRender* view = views.at(i);
        if (!view)
            continue;
        const MultiMicSeatInfo& seat = table.at(i);
        // The video is restarted just when the seat's user has changed, so score updates for the
        // same anchor don't interrupt the picture.
        if (view->userId() != seat.userId) {
            view->clearRender();
            view->startRender(seat.userId);
        }
        view->setSeatInfo(multiAnchorPendant(seat, i, isDrumFlowerGame()));
        // A state of -1 carries no result, and the view is then left as it is.
        if (seat.boomState != -1)
            view->setFlowerResult(seat.boomState);
        // Asked of the view after the possible restart above. A view without a user whose seat has
        // no number gets 0 while the room is in state 1, and 1 in later states.
        if (!view->userId().isEmpty())
            view->setSeatWaiting(2);
        else if (seat.micSeq < 0)
            view->setSeatWaiting(room.state == 1 ? 0 : 1);
        qInfo() << "[MultiMic]"
                << " index:" << i << " id:" << view->userId() << " micSeq:" << seat.micSeq;
    }
    // Goes through all seats of the room and not just those with a view. Users who already have a
    // remote view are skipped, so repeated updates don't open their cameras again.
    kxTRTCController* trtc = kxTRTCController::getInstance();
    const QSet<QString> open = trtc->remoteViewUsers();
    for (const MultiMicSeatInfo& seat : m_room.micInfos) {
        if (seat.micSeq >= 1 && !seat.userId.isEmpty() && !open.contains(seat.userId))
            trtc->openRemoteCamera(seat.userId, m_renderCallback, true);
    }
}

// Updates the matching view directly, without a new seat table. Type 1 passes the score as the
// first text and type 2 as the second, with the other left empty; further types are ignored.
// m_room keeps its earlier scores.
void vMultiAnchorMgr::applyScoreChange(const MultiMicScoreChange& change)
{
    if (change.type != 1 && change.type != 2)
        return;
    const QString score = QString::number(change.score);
    for (VideoRender* view : seatViews()) {
        if (!view || view->userId() != change.userId)
            continue;
        if (change.type == 1)
            view->setSeatTexts(score, QString());
        else
            view->setSeatTexts(QString(), score);
    }
}

// Builds the line as HTML, so names and game titles are escaped. The segment order also sets the
// colours: names, head count, minutes and game sit at odd positions and come out yellow. Minutes
// are whole ones, so 890 seconds give 14. An unknown kind gives an empty string.
QString vMultiAnchorMgr::pubChatText(int kind, const QString& name) const
{
    const MultiMicGameInfo& room = m_room;
    const QString game = room.gameTitle.isEmpty() ? room.gameName : room.gameName + QLatin1Char('-') + room.gameTitle;
    const QString minutes = QString::number(room.duration / 60) + QStringLiteral("分钟");
    const QString count = QString::number(room.joinCount);
    const QString invite = QStringLiteral("邀请，连麦时间 ：");
    const QString play = QStringLiteral(" 连麦玩法 ：");
    const QString waiting = QStringLiteral(" 正在等待其他主播接受邀请哦～");
    switch (kind) {
    case 0: {
        const QString inviter = name.isEmpty() ? room.inviterName : name;
        return multiAnchorLine({ QStringLiteral("主播"), inviter.toHtmlEscaped(), QStringLiteral("发起了"),
                                 count + QStringLiteral("人连麦"), invite, minutes, play, game.toHtmlEscaped(),
                                 waiting });
    }
    case 1: {
        QString accepter = name;
        if (accepter.isEmpty()) {
            const QSharedPointer<vUserInfo> me = vUserInfoManager::getInstance()->getMyUserInfo();
            // The own user info may be null; the name is then empty and the line is still built.
            accepter = me ? me->getNickName() : QString();
        }
        return multiAnchorLine({ QStringLiteral("主播"), accepter.toHtmlEscaped(), QStringLiteral("接受主播"),
                                 room.inviterName.toHtmlEscaped(), QStringLiteral("发起了"),
                                 count + QStringLiteral("人连麦"), invite, minutes, play, game.toHtmlEscaped(),
                                 waiting });
    }
    case 2:
        return multiAnchorSpan(QStringLiteral("多人连麦现在开启"), false);
    case 3:
        return multiAnchorSpan(QStringLiteral("因人数未满，本次多人连麦自动取消"), false);
    default:
        return QString();
    }
}

void vMultiAnchorMgr::sendMsgToPubChat(int kind, const QString& name)
{
    // The range is tested first because kind indexes the flag array. A cleared flag means that
    // this kind was already sent since the last reset.
    if (kind < 0 || kind > 3 || !m_lineFlags[kind])
        return;
    const QString text = pubChatText(kind, name);
    if (text.isEmpty())
        return;
    QJsonObject line;
    line.insert(QStringLiteral("type"), 1);
    line.insert(QStringLiteral("text"), text);
    line.insert(QStringLiteral("bubbleUrl"),
                multiAnchorConfig("KxResServer") + QStringLiteral("app/images/nineImage/pc_multi_mic_bg@3x.png"));
    // Cleared before the signal, so a receiver that calls back at once can't send the same kind
    // twice. An empty text returns earlier and leaves the flag set.
    m_lineFlags[kind] = false;
    emit sigMsgToPubChat(line);
}

// Besides making the four chat lines available again, this also lets the bomb signal through once
// more.
void vMultiAnchorMgr::resetPubChatFlags()
{
    for (bool& flag : m_lineFlags)
        flag = true;
    m_needBoomInfo = true;
}

void vMultiAnchorMgr::clearOtherSeatVideos()
{
    const QVector<VideoRender*> views = seatViews();
    // Starts at 1 to leave the home anchor's picture on seat 0 running.
    for (int i = 1; i < views.size(); ++i) {
        if (views.at(i))
            views.at(i)->clearRender();
    }
}

// Each failed link is tried once on the next expiry, however often it failed.
void vMultiAnchorMgr::sltConnectOtherRoom(const QString& userId, int errCode, const QString& errMsg)
{
    Q_UNUSED(errMsg)
    if (errCode == 0)
        return;
    // The set holds a user once, so three failures in a row lead to one retry. Starting the timer
    // again resets it, so the retry comes 3 seconds after the latest failure of any link.
    m_retryUsers.insert(userId);
    m_retryTimer.start();
}

void vMultiAnchorMgr::retryLinks()
{
    // Emptied before anything else, so users collected for a connection that has since gone idle
    // aren't retried later. A link that fails again during the loop goes into the fresh set and
    // not into the one being walked.
    const QSet<QString> users = std::exchange(m_retryUsers, {});
    if (isIdle())
        return;
    for (const QString& userId : users)
        VLiveSession::room().connectAnchorRoom(userId);
}
