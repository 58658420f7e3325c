#include "vMultiAnchorMgr.h"

#include "LiveRoomCmd.h"
#include "VGlobalConfig.h"
#include "KxServerResponse.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "SeatPendantInfo.h"
#include "VProtoBufMessage.h"
#include "VideoRender.h"
#include "readMultiConnectMicData.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QDebug>
#include <QJsonObject>
#include <QPointer>
#include <QWidget>

namespace {

// A span of the multi-anchor lines: white or yellow.
QString multiAnchorSpan(const QString& text, bool yellow)
{
    return QStringLiteral("<span style=\" font-size:14px; color:%1;\">%2</span>")
        .arg(yellow ? QStringLiteral("#ffe952") : QStringLiteral("#ffffff"), text);
}

// Segments in turn white and yellow, the first white.
QString multiAnchorLine(const QStringList& segments)
{
    QString line;
    for (int i = 0; i < segments.size(); ++i)
        line += multiAnchorSpan(segments.at(i), i % 2 == 1);
    return line;
}

// The seat table of a room: the home anchor on seat 0, the others closed up
// around it by their seat numbers.
QVector<MultiMicSeatInfo> multiAnchorSeatTable(const MultiMicRoomInfo& room, const QString& homeId)
{
    QVector<MultiMicSeatInfo> table(qMax(0, room.joinCount));
    int home = -999;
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
        if (home != 1 && home != -999) {
            if (m == home)
                continue;
            index = m < home ? m : m - 1;
        }
        if (index >= 0 && index < table.size())
            table[index] = seat;
    }
    return table;
}

} // namespace

vMultiAnchorMgr* vMultiAnchorMgr::instance()
{
    return VInstanceOwner::instance<vMultiAnchorMgr>();
}

vMultiAnchorMgr::vMultiAnchorMgr()
{
    qRegisterMetaType<stBoomInfo>("stBoomInfo");
    qRegisterMetaType<MultiMicGameInfo>("MultiMicGameInfo");
}

vMultiAnchorMgr::~vMultiAnchorMgr() = default;

void vMultiAnchorMgr::setState(int state)
{
    m_state = state;
    if (state == 4) {
        for (bool& flag : m_lineFlags)
            flag = true;
        m_needBoomInfo = true;
    }
}

// The bomb is shown only in a multi-anchor room with time left.
void vMultiAnchorMgr::setBoomState(const stBoomInfo& info)
{
    m_boom = info;
    if (m_state == 3 && info.leftTime > 2)
        emit sigBoomState(info);
}

void vMultiAnchorMgr::requestMultiConnectMicData(const QString& roomId, bool flag)
{
    Q_UNUSED(flag)
    const QString room = roomId.isEmpty() ? VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId")) : roomId;
    if (room.isEmpty())
        return;
    const int generation = generationNow();
    LiveRoomCmd_getMultiConnectMicDataInfo(room)
        .then(this,
              [this, generation](const KxServerResponse& reply) {
                  if (generation != generationNow())
                      return;
                  if (reply.code == KxResultCode::Success && reply.pbMsg)
                      updateSeats(readMultiMicRoom(reply.pbMsg), false);
                  readMultiConnectMicData(reply);
              })
        .fail(this, [this, generation] {
            if (generation == generationNow())
                forgetMultiConnectMicData();
        });
}

bool vMultiAnchorMgr::isDrumFlowerGame() const
{
    return m_roomInfo.gameId == QLatin1String("drumFlower");
}

void vMultiAnchorMgr::refreshMultiConnectMicData()
{
    const QString room = VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    const int generation = generationNow();
    // The refresh was allowed by the one-shot flag, which its caller clears.
    const bool allowed = m_needBoomInfo;
    LiveRoomCmd_getMultiConnectMicDataInfo(room)
        .then(this,
              [this, generation, allowed](const KxServerResponse& reply) {
                  if (generation != generationNow() || reply.code != KxResultCode::Success || !reply.pbMsg
                      || !reply.pbMsg->hasField(QStringLiteral("boomInfo")))
                      return;
                  const VProtoMsgPtr boom = reply.pbMsg->getMutableMessage(QStringLiteral("boomInfo"));
                  stBoomInfo info;
                  info.userId = boom->stringValue(QStringLiteral("userId"));
                  info.boom = int(boom->intValue(QStringLiteral("boom")));
                  info.leftTime = int(boom->intValue(QStringLiteral("leftTime")));
                  m_boom = info;
                  if (allowed && info.leftTime > 2)
                      emit sigMultiMicBoom();
              })
        .fail(this, [] { qInfo() << "vMultiAnchorMgr::refreshMultiConnectMicData fail"; });
}

void vMultiAnchorMgr::updateSeats(const MultiMicRoomInfo& room, bool onlyWhenActive)
{
    if (onlyWhenActive && isIdle())
        return;
    m_roomInfo = room;
    m_micInfos = room.micInfos;
    const VLiveSession* session = VLiveSession::getInstance();
    const QString ownId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    const QString homeId = session->inRoom ? session->liveRoomId : ownId;
    const QVector<MultiMicSeatInfo> table = multiAnchorSeatTable(room, homeId);
    const QList<QWidget*> views = videoRenders();
    for (int i = 0; i < table.size() && i < views.size(); ++i) {
        auto* view = qobject_cast<VideoRender*>(views.at(i));
        if (!view)
            continue;
        const MultiMicSeatInfo& seat = table.at(i);
        if (view->userId() != seat.userId) {
            view->clearRender();
            view->startRender(seat.userId);
        }
        SeatPendantInfo pendant;
        pendant.isSelf = !session->inRoom && seat.userId == ownId;
        pendant.isDrumFlower = isDrumFlowerGame();
        pendant.title = seat.userName.isEmpty() ? QStringLiteral("等待连麦中") : seat.userName;
        pendant.value = QString::number(seat.score);
        pendant.bombValue = QString::number(seat.boomScore);
        pendant.seatNo = seat.micSeq >= 1 ? seat.micSeq : i + 1;
        pendant.userId = seat.userId;
        view->setSeatInfo(pendant);
        if (seat.boomState != -1)
            view->setFlowerResult(seat.boomState);
        if (!view->userId().isEmpty())
            view->setSeatWaiting(2);
        else if (seat.micSeq < 0)
            view->setSeatWaiting(room.state == 1 ? 0 : 1);
        qInfo() << "[MultiMic]" << " index:" << i << " id:" << view->userId() << " micSeq:" << seat.micSeq;
    }
}

void vMultiAnchorMgr::applyScoreChange(const MultiMicScoreChange& change)
{
    if (change.type != 1 && change.type != 2)
        return;
    const QString score = QString::number(change.score);
    for (QWidget* widget : videoRenders()) {
        auto* view = qobject_cast<VideoRender*>(widget);
        if (!view || view->userId().isEmpty() || view->userId() != change.userId)
            continue;
        if (change.type == 1)
            view->setSeatTexts(score, QString());
        else
            view->setSeatTexts(QString(), score);
    }
}

QString vMultiAnchorMgr::pubChatText(int kind, const QString& name) const
{
    const MultiMicGameInfo& room = m_roomInfo;
    const QString game = (room.gameTitle.isEmpty() ? room.gameName : room.gameName + QLatin1Char('-') + room.gameTitle)
                             .toHtmlEscaped();
    const QString minutes = QString::number(room.duration / 60);
    const QString count = QString::number(room.joinCount);
    const QString inviter = room.inviterName.toHtmlEscaped();
    switch (kind) {
    case 0:
        return multiAnchorLine({QStringLiteral("主播"), (name.isEmpty() ? room.inviterName : name).toHtmlEscaped(),
                                QStringLiteral("发起了"), count + QStringLiteral("人连麦"),
                                QStringLiteral("邀请，连麦时间 ："), minutes + QStringLiteral("分钟"),
                                QStringLiteral(" 连麦玩法 ："), game,
                                QStringLiteral(" 正在等待其他主播接受邀请哦～")});
    case 1: {
        QString accepter = name;
        if (accepter.isEmpty()) {
            const QSharedPointer<vUserInfo> me = vUserInfoManager::getInstance()->getMyUserInfo();
            accepter = me ? me->getNickName() : QString();
        }
        return multiAnchorLine({QStringLiteral("主播"), accepter.toHtmlEscaped(), QStringLiteral("接受主播"), inviter,
                                QStringLiteral("发起了"), count + QStringLiteral("人连麦"),
                                QStringLiteral("邀请，连麦时间 ："), minutes + QStringLiteral("分钟"),
                                QStringLiteral(" 连麦玩法 ："), game,
                                QStringLiteral(" 正在等待其他主播接受邀请哦～")});
    }
    case 2: return multiAnchorSpan(QStringLiteral("多人连麦现在开启"), false);
    case 3: return multiAnchorSpan(QStringLiteral("因人数未满，本次多人连麦自动取消"), false);
    default: return QString();
    }
}

void vMultiAnchorMgr::sendMsgToPubChat(int kind, const QString& name)
{
    if (kind < 0 || kind > 3 || !m_lineFlags[kind])
        return;
    const QString text = pubChatText(kind, name);
    if (text.isEmpty())
        return;
    QJsonObject line;
    line.insert(QStringLiteral("type"), 1);
    line.insert(QStringLiteral("text"), text);
    line.insert(QStringLiteral("bubbleUrl"), VGlobalConfig::getInstance()->getConfig(QStringLiteral("KxResServer"))
                                                 + QStringLiteral("app/images/nineImage/pc_multi_mic_bg@3x.png"));
    m_lineFlags[kind] = false;
    emit sigMsgToPubChat(line);
}

void vMultiAnchorMgr::setLivePanel(QWidget* panel)
{
    m_livePanel = panel;
}

void vMultiAnchorMgr::setVideoRenders(const QList<QWidget*>& renders)
{
    m_videoRenders.clear();
    for (QWidget* render : renders)
        m_videoRenders.append(render);
}

QList<QWidget*> vMultiAnchorMgr::videoRenders() const
{
    QList<QWidget*> renders;
    for (const QPointer<QWidget>& render : m_videoRenders) {
        if (render)
            renders.append(render);
    }
    return renders;
}
