#pragma once

#include "EnterEffectInfo.h"

#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>

class QWidget;
class VDynamicCarWidget;
class VDynamicEnterWidget;
class VProtoBufMessage;
class VRoomHost;
using VProtoMsgPtr = QSharedPointer<VProtoBufMessage>;

// The room window's entrance part: the entry and leave pushes of users (the
// award and wealth-level banners, the entry and source lines, the headline
// entry, the summoned brother) and the two entrance lanes over the video with
// their queue. The window keeps its members of these names as forwards; the
// part reaches the window through VRoomHost only.
class VRoomEntrance : public QObject
{
    Q_OBJECT
public:
    // Makes the mount lane and the entrance lane in showArea and registers
    // them with the live manager.
    VRoomEntrance(VRoomHost& host, QWidget* showArea);
    ~VRoomEntrance() override;

    // Handlers of "RoomResult.EnterRoomBroadcast" and "RoomResult.LeaveRoomBroadcast".
    void onEnterRoomBroadcast(VProtoMsgPtr pbMsg);
    void onLeaveRoomBroadcast(VProtoMsgPtr pbMsg);

    // The banners and lines of an entering user.
    void showEnterAwardEffect(VProtoMsgPtr msg);
    void showEnterFunLevelEffect(VProtoMsgPtr msg);
    void insertEnterRoomLine(VProtoMsgPtr msg);

    // The entrance record of a push and its routing to the mount lane and the entrance lane.
    void showEnterEffect(VProtoMsgPtr msg);
    void showEnterCar(const QString& carId, EnterEffectInfo info);
    VDynamicCarWidget* carLane() const;
    VDynamicEnterWidget* enterLane() const;
    // Both lanes' waiting records go (the room is left).
    void clearEntranceLanes();
    // How long an entrance with its own animation waits for its picture (ms).
    void setStreamIconTimeoutMs(int ms);

private:
    static void fillEntranceBadge(EnterEffectInfo& info);
    void queueEntrance(const EnterEffectInfo& info, int generation);
    void queueEntranceAfterImages(const EnterEffectInfo& info, bool withMount);
    void queueEntranceAfterStreamIcon(EnterEffectInfo info);

    VRoomHost& m_host;
    QPointer<VDynamicCarWidget> m_carLane;
    QPointer<VDynamicEnterWidget> m_enterLane;
    int m_streamIconTimeoutMs = 1000;
};
