#pragma once

#include "MultiMicGameInfo.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QtPromise>
#include <QVector>

class QJsonObject;
class VInstanceOwner;
class VideoRender;
namespace liteav {
class ITRTCVideoRenderCallback;
}

// The multi-anchor connection of the current room: its game record and
// seats, which seat goes to which video view, the flower bomb, the public
// chat lines and the retry of a failed cross-room video link.
class vMultiAnchorMgr : public QObject
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static vMultiAnchorMgr* instance();

    // 0 none, 2 created, 3 active, 4 ended.
    int state() const { return m_state; }
    void setState(int state);
    bool isIdle() const { return m_state == 0 || m_state == 4; }

    // The game fields of the stored record; setGameInfo leaves the seats alone.
    MultiMicGameInfo roomInfo() const { return m_room; }
    void setGameInfo(const MultiMicGameInfo& info);
    QVector<MultiMicSeatInfo> micInfos() const { return m_room.micInfos; }
    QString gameId() const { return m_room.gameId; }
    bool isDrumFlowerGame() const;
    bool isGameInProgress() const { return m_room.state == 3; }
    // Stored seats whose micSeq is 0 or more.
    int seatedCount() const;

    // The room window's video views in seat order (seat 0 is the main video);
    // a view deleted since reads as null.
    QVector<VideoRender*> seatViews() const;
    void setSeatViews(const QVector<VideoRender*>& views);
    void setRenderCallback(liteav::ITRTCVideoRenderCallback* callback) { m_renderCallback = callback; }

    MultiMicBoomInfo boomState() const { return m_boom; }
    // Stores the bomb; sigMultiMicBoom while needBoomInfo and more than two
    // seconds are left.
    void setBoomState(const MultiMicBoomInfo& info);
    bool needBoomInfo() const { return m_needBoomInfo; }
    void setNeedBoomInfo(bool need) { m_needBoomInfo = need; }

    // "LiveRoomCmd.getMultiConnectMicDataInfo" for the room (the configured
    // "roomId" when empty): seats the reply and, with a game, state 3; a
    // reply that comes after the room was left is dropped. Settles once the
    // reply is applied.
    QtPromise::QPromise<void> requestMultiConnectMicData(const QString& roomId, bool announce);
    // The same command for the bomb of the configured room.
    void refreshMultiConnectMicData();

    // Stores the record and puts its seats on the seat views, the home
    // anchor on seat 0; with onlyWhenActive nothing happens while idle.
    void updateSeats(const MultiMicRoomInfo& room, bool onlyWhenActive);
    // The view of the change's user shows the new score (type 1) or bomb score (2).
    void applyScoreChange(const MultiMicScoreChange& change);
    // The public-chat line of kind 0 (invite), 1 (accept), 2 (open) or 3
    // (cancelled), each at most once until state 4; outside texts escaped.
    void sendMsgToPubChat(int kind, const QString& name);
    void resetPubChatFlags();
    void clearOtherSeatVideos();

    // The wait before a failed cross-room link is tried again (3000 ms).
    void setRetryIntervalMs(int ms) { m_retryTimer.setInterval(ms); }
    QSet<QString> pendingRetries() const { return m_retryUsers; }

signals:
    void sigCreateMultiConnectMic();
    void sigMsgToPubChat(const QJsonObject& message);
    void sigMultiMicBoom();
    void sigEnterMultiMicRoom();

public slots:
    void sltConnectOtherRoom(const QString& userId, int errCode, const QString& errMsg);

private:
    vMultiAnchorMgr();
    ~vMultiAnchorMgr() override;

    QString pubChatText(int kind, const QString& name) const;
    void retryLinks();

    QVector<QPointer<VideoRender>> m_seatViews;
    int m_state = 0;
    MultiMicRoomInfo m_room;
    QTimer m_retryTimer;
    QSet<QString> m_retryUsers;
    bool m_lineFlags[4] = { true, true, true, true };
    bool m_needBoomInfo = true;
    MultiMicBoomInfo m_boom;
    liteav::ITRTCVideoRenderCallback* m_renderCallback = nullptr;
};
