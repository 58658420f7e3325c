/*
 * Answers the show room lookup of the messages column and serves the anchor health page. The
 * configId of a request picks the outcome, so a client can reach each refusal by asking for a
 * particular show; no state is kept.
 */
#include "VDevMessagePanelCommands.h"

#include "VDevHttpReply.h"
#include "VDevHttpRequest.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevServerThread.h"

#include <QVariantMap>

// rows() registers this exact text as the GET path, doubled part included.
const char VDevMessagePanelCommands::kAnchorHealthPage[] = "/h5//h5/anchorHealth/index.html";

namespace {
// The special ids are handled first; of the rest, 0 and -1 are refused, while 5 gets room 880001.
VDevReply answerShowRoom(VDevServer&, const VDevRequest& request)
{
    const int configId = requestInt(request, "configId");
    switch (configId) {
    case VDevMessagePanelCommands::kNotOnAir:
        return refusalOf(4176, QStringLiteral("节目还未开播，先看看节目预告吧"));
    case VDevMessagePanelCommands::kOver:
        return refusalOf(4177, QStringLiteral("节目已结束"));
    case VDevMessagePanelCommands::kRefused:
        return refusalOf(1302, QStringLiteral("节目暂不可观看"));
    case VDevMessagePanelCommands::kNoRoom:
        return replyOf(request, {});
    default:
        break;
    }
    if (configId <= 0)
        return refusalOf(1301, QStringLiteral("节目不存在"));
    return replyOf(request, { { QStringLiteral("data"), QStringLiteral("880001") } });
}
} // namespace

VDevModuleRows VDevMessagePanelCommands::rows(VDevServer&)
{
    VDevModuleRows rows;
    // Needs no server state, so the plain function is registered without a capture.
    rows.add({ { QStringLiteral("ActivityCmd.getShowConfigOpenLiveRoomId"), &answerShowRoom } });
    rows.http(QStringLiteral("GET"), QLatin1String(kAnchorHealthPage),
              [](const VDevHttpRequest&) { return htmlResourceReply(QStringLiteral(":/devpages/anchorhealth.html")); });
    return rows;
}
