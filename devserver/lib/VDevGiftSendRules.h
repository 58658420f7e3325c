#pragma once

#include "VDevReply.h"
#include "VDevRequest.h"

#include <QString>
#include <QStringList>

class VDevServer;
struct VDevModuleRows;

// The rules every gift and stamp send of the local server passes first, and
// the answers tests force on a send command. A forced code answers with its
// text (2006 "钻石不足" and 2904 "仅限视频区直播间赠送" by default) instead of the
// rules; a silent command is recorded and never answered. A sender held for
// the real-name check (VDevEconomy::realNameHeld) is refused with
// kRealNameHeld. Also the anonymous-sending commands ("UserCmd.updateAnonymous":
// true only for nobles 4-6, false never while cloaked; "UserCmd.getAnonymousStatus",
// which takes the faults of VDevBagCommands::setFault)
// and "BagCmd.handleGiftComboEnd" (recorded, answered 1).
class VDevGiftSendRules
{
public:
    static constexpr int kLowBalance = 2006;
    static constexpr int kVideoOnly = 2904;
    static constexpr int kSelfSend = 3801;
    static constexpr int kRealNameHeld = 3802;
    static constexpr int kNotAnchor = 3803;
    static constexpr int kNotEnoughGoods = 3804;
    static constexpr int kUnknownReceiver = 1104;
    static constexpr int kAnonymousRefused = 3805;

    static VDevModuleRows rows(VDevServer& server);

    // Any thread. Code 1 gives the command its rules back.
    static void setAnswer(VDevServer& server, const QString& command, int code, const QString& text = QString());
    static void setSilent(VDevServer& server, const QString& command, bool silent);

    // Server thread: the forced answer or the hold's refusal; code 1 when the send goes on.
    static VDevReply precheck(VDevServer& server, const VDevRequest& request);
    // Server thread: only the forced answer of the command; code 1 when none is set.
    static VDevReply forcedAnswer(VDevServer& server, const VDevRequest& request);
    // Server thread: kSelfSend when the session's user is among the receivers.
    static VDevReply checkNotSelf(const VDevRequest& request, const QStringList& receivers);
    // Server thread: kNotAnchor unless every receiver is an anchor of the room
    // (its anchor, its live user, or a signed anchor counted in it).
    static VDevReply checkAnchors(VDevServer& server, const QString& roomId, const QStringList& receivers);
};
