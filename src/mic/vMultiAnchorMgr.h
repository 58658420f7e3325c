#pragma once

#include "MultiMicGameInfo.h"
#include "stBoomInfo.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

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
    bool isDrumFlowerGame() const;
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
    ~vMultiAnchorMgr() override;

    int m_state = 0;
    stBoomInfo m_boom;
    MultiMicGameInfo m_roomInfo;
    QPointer<QWidget> m_livePanel;
    QList<QPointer<QWidget>> m_videoRenders;
};
