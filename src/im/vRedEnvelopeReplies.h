#pragma once

#include "stBroRedEnvelopeInfo.h"
#include "stBroRedEnvelopeResult.h"
#include "VProtoBufMessage.h"

// Readers of the red-envelope replies; absent fields give the empty string,
// 0, and true for "isOptimum".
namespace vRedEnvelopeReplies {

// One grab entry ("userHead", "userId", "amount", "logTime", "isOptimum",
// "type", "giftCover", "nickName", "giftName"); defaults for a null entry.
stBroRedEnvelopeDetail readGrab(const VProtoMsgPtr& entry);
// The grab's nine fields into the record (its "userHead" as headUrl).
void applyGrab(stBroRedEnvelopeInfo& info, const stBroRedEnvelopeDetail& grab);
// A "BroGroupCmd.getRedEnvelopeInfo" reply: "state", "info" and "detail".
stBroRedEnvelopeResult readResult(const VProtoMsgPtr& reply);

} // namespace vRedEnvelopeReplies
