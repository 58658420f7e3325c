/*
 * Reads a connect-mic box message into a plain record: first the two sides through one shared
 * helper, then the times and the list of boxes. Callers get a complete record even for a null
 * message, with its defaults in place.
 */
#include "stConnectMicBoxInfo.h"

#include "VProtoBufMessage.h"

namespace {

// One side's id, head and diamonds; an absent side stays empty.
void readJointBoxSide(const VProtoMsgPtr& message, const QString& name, QString& userId, QString& headUrl,
                      int& diamonds)
{
    // Leaves the caller's variables untouched, so they keep the defaults of the record.
    if (!message->hasField(name))
        return;
    const VProtoMsgPtr side = message->getMutableMessage(name);
    userId = side->stringValue(QStringLiteral("userId"));
    headUrl = side->stringValue(QStringLiteral("headUrl"));
    diamonds = int(side->intValue(QStringLiteral("userDiamond")));
}

} // namespace

stConnectMicBoxInfo readConnectMicBoxInfo(const VProtoMsgPtr& message)
{
    stConnectMicBoxInfo info;
    if (!message)
        return info;
    readJointBoxSide(message, QStringLiteral("inviter"), info.inviterId, info.inviterHeadUrl, info.inviterDiamond);
    readJointBoxSide(message, QStringLiteral("invitee"), info.inviteeId, info.inviteeHeadUrl, info.inviteeDiamond);
    info.leftTime = int(message->intValue(QStringLiteral("leftTime")));
    const QList<VProtoMsgPtr> boxes = message->getMutableRepeatedPtrField(QStringLiteral("boxList"));
    // Boxes are appended in message order; an empty list gives an empty boxList.
    for (const VProtoMsgPtr& box : boxes) {
        stConnectMicBoxItem item;
        item.boxId = int(box->intValue(QStringLiteral("boxId")));
        item.boxDiamond = int(box->intValue(QStringLiteral("boxDiamond")));
        item.boxStatus = int(box->intValue(QStringLiteral("boxStatus")));
        info.boxList.append(item);
    }
    info.connectMicLeftTime = int(message->intValue(QStringLiteral("connectMicLeftTime")));
    // Unlike the other fields this one falls back to true, so a message without it still shows the
    // progress.
    info.showBoxProcess = message->boolValue(QStringLiteral("showBoxProcess"), true);
    return info;
}
