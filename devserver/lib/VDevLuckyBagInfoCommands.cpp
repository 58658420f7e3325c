/*
 * Answers which gifts a lucky bag may open into, from a table kept in one state object per server.
 * The constructor fills the table with demo bags, and the setters change it or the refusal through
 * the server thread. Slowness is not part of that state: it is a reply delay set on the server
 * under the command's name.
 */
#include "VDevLuckyBagInfoCommands.h"

#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"

#include <QVariantList>
#include <QVariantMap>

namespace {

// Used both for the row and for the reply delay; the two must match for setSlow to act on this
// command.
const QString kLuckyBagInfoCommand = QStringLiteral("MyCmd.getLuckyBagInfo");

// The family-7 gifts of the demo gift table and what each may open into.
QHash<QString, QVector<VDevLuckyBagInfoCommands::Gift>> luckyBagInfoDemoBags()
{
    const auto gift = [](const char* id, const char* name) {
        return VDevLuckyBagInfoCommands::Gift { QString::fromUtf8(id), QString::fromUtf8(name) };
    };
    return {
        { QStringLiteral("A125G07"), { gift("G01", "棒棒糖"), gift("G02", "玫瑰"), gift("G09", "跑车") } },
        { QStringLiteral("A125G09"), { gift("G05", "荧光棒"), gift("G09", "跑车"), gift("G10", "游艇") } },
        { QStringLiteral("A125G10"), { gift("G10", "游艇"), gift("G11", "城堡"), gift("G12", "火箭") } },
        { QStringLiteral("A163G07"), { gift("G03", "么么哒"), gift("G07", "比心") } },
        { QStringLiteral("A163G08"), { gift("G07", "比心"), gift("G08", "钻戒"), gift("G09", "跑车") } },
        { QStringLiteral("A163G09"), { gift("G08", "钻戒"), gift("G11", "城堡"), gift("G12", "火箭") } },
    };
}

// The refusal is checked before the bag id is read, so it covers known and unknown bags alike.
VDevReply answerLuckyBagInfo(VDevServer& server, const VDevRequest& request)
{
    VDevLuckyBagInfoCommands& state = VDevLuckyBagInfoCommands::of(server);
    if (state.refused)
        return refusalOf(state.refusedCode, QStringLiteral("福袋信息暂不可用"));
    QVariantList infos;
    for (const VDevLuckyBagInfoCommands::Gift& gift : state.bags.value(requestText(request, "luckyBagId")))
        infos.append(
            QVariantMap { { QStringLiteral("giftId"), gift.first }, { QStringLiteral("giftName"), gift.second } });
    return replyOf(request, { { QStringLiteral("luckyBagGiftInfos"), infos } });
}

} // namespace

VDevLuckyBagInfoCommands::VDevLuckyBagInfoCommands(QObject* parent)
    : QObject(parent)
    , bags(luckyBagInfoDemoBags())
{
}

VDevLuckyBagInfoCommands& VDevLuckyBagInfoCommands::of(VDevServer& server)
{
    return serverState<VDevLuckyBagInfoCommands>(server, QStringLiteral("VDevLuckyBagInfoCommands"));
}

// Replaces the bag's whole list, or adds the bag if the table doesn't have it yet.
void VDevLuckyBagInfoCommands::setContents(VDevServer& server, const QString& bagId, const QVector<Gift>& gifts)
{
    server.serverThread().run([&] { of(server).bags[bagId] = gifts; });
}

void VDevLuckyBagInfoCommands::setRefused(VDevServer& server, bool refused, int code)
{
    // The flag and its code change in one run, so work on the server thread doesn't see one
    // without the other.
    server.serverThread().run([&] {
        of(server).refused = refused;
        of(server).refusedCode = code;
    });
}

void VDevLuckyBagInfoCommands::setSlow(VDevServer& server, bool slow)
{
    // A delay of 0 ends the slowness.
    server.setReplyDelay(kLuckyBagInfoCommand, slow ? kSlowMs : 0);
}

VDevModuleRows VDevLuckyBagInfoCommands::rows(VDevServer&)
{
    VDevModuleRows rows;
    rows.add({ { kLuckyBagInfoCommand, &answerLuckyBagInfo } });
    return rows;
}
