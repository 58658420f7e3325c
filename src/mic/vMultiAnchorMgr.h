#pragma once

#include "stBoomInfo.h"

#include <QObject>
#include <QString>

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

signals:
    void sigBoomState(const stBoomInfo& info);

private:
    vMultiAnchorMgr();
    ~vMultiAnchorMgr() override;

    int m_state = 0;
    stBoomInfo m_boom;
};
