/*
 * Turns the keyed messages of the red-envelope replies into plain structs. readResult takes a
 * whole reply and passes the entries of its "detail" list through readGrab; applyGrab copies one
 * grab that has been read into the record of an opening. Nothing here keeps state between calls.
 */
#include "vRedEnvelopeReplies.h"

namespace vRedEnvelopeReplies {

// A null entry returns before the reads, so its values are the struct's own member defaults and
// not the fallbacks passed below.
stBroRedEnvelopeDetail readGrab(const VProtoMsgPtr& entry)
{
    stBroRedEnvelopeDetail grab;
    if (!entry)
        return grab;
    entry->getString(QStringLiteral("userHead"), grab.userHead, QString());
    entry->getString(QStringLiteral("userId"), grab.userId, QString());
    entry->getInt32(QStringLiteral("amount"), grab.amount, 0);
    entry->getInt64(QStringLiteral("logTime"), grab.logTime, 0);
    entry->getBool(QStringLiteral("isOptimum"), grab.isOptimum, true);
    entry->getInt32(QStringLiteral("type"), grab.type, 0);
    entry->getString(QStringLiteral("giftCover"), grab.giftCover, QString());
    entry->getString(QStringLiteral("nickName"), grab.nickName, QString());
    entry->getString(QStringLiteral("giftName"), grab.giftName, QString());
    return grab;
}

// Overwrites without looking at the values: a grab that holds just defaults blanks the nine fields
// as well. The record's other fields keep what they had.
void applyGrab(stBroRedEnvelopeInfo& info, const stBroRedEnvelopeDetail& grab)
{
    info.userId = grab.userId;
    info.headUrl = grab.userHead;
    info.amount = grab.amount;
    info.logTime = grab.logTime;
    info.isOptimum = grab.isOptimum;
    info.type = grab.type;
    info.giftCover = grab.giftCover;
    info.nickName = grab.nickName;
    info.giftName = grab.giftName;
}

stBroRedEnvelopeResult readResult(const VProtoMsgPtr& reply)
{
    stBroRedEnvelopeResult result;
    if (!reply)
        return result;
    reply->getInt32(QStringLiteral("state"), result.state, 0);
    // "userHead", "nickName" and "type" are read from "info" here and describe the envelope; the
    // same keys in a "detail" entry belong to that grab.
    const VProtoMsgPtr info = reply->getMutableMessage(QStringLiteral("info"));
    info->getInt32(QStringLiteral("grabTime"), result.grabTime, 0);
    info->getString(QStringLiteral("senderId"), result.senderId, QString());
    info->getString(QStringLiteral("userHead"), result.userHead, QString());
    info->getDouble(QStringLiteral("totalAmount"), result.totalAmount, 0);
    info->getInt32(QStringLiteral("diamondAmount"), result.diamondAmount, 0);
    info->getInt32(QStringLiteral("redEnvelopeCount"), result.redEnvelopeCount, 0);
    info->getInt32(QStringLiteral("giftCount"), result.giftCount, 0);
    info->getInt32(QStringLiteral("unReceiveCount"), result.unReceiveCount, 0);
    info->getInt32(QStringLiteral("totalCount"), result.totalCount, 0);
    info->getInt32(QStringLiteral("receiveAmount"), result.receiveAmount, 0);
    info->getString(QStringLiteral("nickName"), result.nickName, QString());
    info->getInt32(QStringLiteral("type"), result.type, 0);
    info->getString(QStringLiteral("moral"), result.moral, QString());
    // Entries keep the reply's order, which is also the order of the rows in the detail dialog.
    for (const VProtoMsgPtr& entry : reply->getMutableRepeatedPtrField(QStringLiteral("detail")))
        result.detail.append(readGrab(entry));
    return result;
}

} // namespace vRedEnvelopeReplies
