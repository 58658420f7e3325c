#pragma once

#include <QMetaType>
#include <QSharedPointer>
#include <QString>
#include <QVector>

class VProtoBufMessage;
using VProtoMsgPtr = QSharedPointer<VProtoBufMessage>;

// One treasure box of a joined connection.
struct stConnectMicBoxItem
{
    int boxId = 0;
    // The diamond total at which the box is reached.
    int boxDiamond = 0;
    int boxStatus = 0;
};

// One snapshot of the treasure box: both sides, the bar's countdown and the
// connection's time left (milliseconds), the boxes in server order.
struct stConnectMicBoxInfo
{
    QString inviterId;
    QString inviterHeadUrl;
    int inviterDiamond = 0;
    QString inviteeId;
    QString inviteeHeadUrl;
    int inviteeDiamond = 0;
    int leftTime = 0;
    QVector<stConnectMicBoxItem> boxList;
    int connectMicLeftTime = 0;
    bool showBoxProcess = true;
};

// A "getConnectMicBoxInfoReply" or "ConnectMicBoxInfo" push; absent fields
// read as empty, 0 or (showBoxProcess) true.
stConnectMicBoxInfo readConnectMicBoxInfo(const VProtoMsgPtr& message);

Q_DECLARE_METATYPE(stConnectMicBoxItem)
Q_DECLARE_METATYPE(stConnectMicBoxInfo)
