#pragma once

#include "MultiMicGameInfo.h"
#include "stBoomInfo.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QJsonObject;
class VInstanceOwner;

// The multi-anchor room state and its flower bomb.
class vMultiAnchorMgr : public QObject
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static vMultiAnchorMgr* instance();

    // 3 when the room has multi-anchor data, 0 otherwise.
    void setState(int state);
    int state() const { return m_state; }
    void setBoomState(const stBoomInfo& info);
    stBoomInfo boomState() const { return m_boom; }
    // "LiveRoomCmd.getMultiConnectMicDataInfo" for the room (the configured
    // "roomId" when empty); the reply sets the state and the bomb.
    void requestMultiConnectMicData(const QString& roomId, bool flag);

    // Room window side: idle in states 0 and 4.
    bool isIdle() const { return m_state == 0 || m_state == 4; }
    MultiMicGameInfo roomInfo() const { return m_roomInfo; }
    void setRoomInfo(const MultiMicGameInfo& info) { m_roomInfo = info; }
    // The game fields only; the seats stay.
    void setGameInfo(const MultiMicGameInfo& info) { m_roomInfo = info; }
    QVector<MultiMicSeatInfo> micInfos() const { return m_micInfos; }
    // True when the game is "drumFlower".
    bool isDrumFlowerGame() const;
    // Stores the record and puts its seats on the seat videos, the home
    // anchor first; with onlyWhenActive nothing happens while idle.
    void updateSeats(const MultiMicRoomInfo& room, bool onlyWhenActive);
    // The bomb of the configured room; its reply may start the bomb display.
    void refreshMultiConnectMicData();
    // The seat video of the user shows the new score or bomb score.
    void applyScoreChange(const MultiMicScoreChange& change);
    // The public-chat line of kind 0 (invite), 1 (accept), 2 (open) or 3
    // (cancelled), each at most once until state 4; names shown as text.
    void sendMsgToPubChat(int kind, const QString& name);
    // One-shot: the bomb request of a drum-and-flower game is still to come.
    bool needBoomInfo() const { return m_needBoomInfo; }
    void setNeedBoomInfo(bool need) { m_needBoomInfo = need; }
    // The room window's generation: a reply asked for in another room is dropped.
    std::function<int()> roomGeneration;
    void setLivePanel(QWidget* panel);
    QWidget* livePanel() const { return m_livePanel; }
    // The seat video widgets, in seat order; gone widgets are dropped.
    void setVideoRenders(const QList<QWidget*>& renders);
    QList<QWidget*> videoRenders() const;

signals:
    void sigBoomState(const stBoomInfo& info);
    void sigMsgToPubChat(const QJsonObject& message);
    void sigMultiMicBoom();
    void sigEnterMultiMicRoom();

private:
    vMultiAnchorMgr();
    int generationNow() const { return roomGeneration ? roomGeneration() : 0; }
    QString pubChatText(int kind, const QString& name) const;
    ~vMultiAnchorMgr() override;

    int m_state = 0;
    stBoomInfo m_boom;
    MultiMicGameInfo m_roomInfo;
    QVector<MultiMicSeatInfo> m_micInfos;
    bool m_lineFlags[4] = {true, true, true, true};
    bool m_needBoomInfo = true;
    QPointer<QWidget> m_livePanel;
    QList<QPointer<QWidget>> m_videoRenders;
};
