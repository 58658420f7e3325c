#pragma once

#include <QSharedPointer>
#include <QtPlugin>

class QWidget;
class VProtoBufMessage;
using VProtoMsgPtr = QSharedPointer<VProtoBufMessage>;

// What the live manager asks of the room window it holds as roomPanel.
class VRoomWindowApi
{
public:
    virtual ~VRoomWindowApi() = default;

    // Centres a widget on the middle column, yOffset pixels lower.
    virtual void moveToCenter(QWidget* widget, int yOffset) = 0;
    // A brothers group arrived in the room.
    virtual void onBroGroupArrival(int protoId, VProtoMsgPtr pbMsg) = 0;
    virtual void onActivityHoldingTimeNotify(VProtoMsgPtr pbMsg) = 0;
    virtual void onRoomBuoyInfo(VProtoMsgPtr pbMsg) = 0;
    virtual void refreshBannerTips() = 0;
};

Q_DECLARE_INTERFACE(VRoomWindowApi, "cv.live.VRoomWindowApi/1")
