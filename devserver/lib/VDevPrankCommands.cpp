/*
 * Serves a fixed prank menu for each anchor and checks gift orders that name a prank against the
 * same menu. prankList and orderRefusal both build it through menuOf, so what the client was shown
 * and what an order is held to agree. The only state is a flag that makes the list command refuse;
 * it does not affect orders.
 */
#include "VDevPrankCommands.h"

#include "VDevDataTables.h"
#include "VDevPhoneCommands.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"

#include <QObject>
#include <QUrl>
#include <QVariantList>
#include <QVector>

#include <algorithm>

namespace {
struct PrankRow
{
    QString id;
    QString content;
    QString giftId;
    int giftNum;
};

// Three views of one anchor's pranks. Orders are checked against list alone; popular and recommend
// are only shown.
struct PrankMenu
{
    QVector<PrankRow> list;
    QVector<PrankRow> popular;
    QVector<PrankRow> recommend;
};

class PrankState : public QObject
{
public:
    using QObject::QObject;
    bool listRefused = false;
};

PrankState* prankStateOf(VDevServer& server)
{
    return &serverState<PrankState>(server, QStringLiteral("VDevPrankState"));
}

// The prank gifts of the gift table: G28, G35, G29 and G36.
PrankMenu menuOf(const QString& anchorId)
{
    // This anchor has an empty menu, so an order from another user naming a prank here ends in
    // kNoSuchPrank.
    if (anchorId == QLatin1String("10006"))
        return {};
    // Anchors without a menu of their own share three rows, and an unknown or empty id gets them
    // too.
    if (anchorId != QLatin1String("10002")) {
        const QVector<PrankRow> rows { { "p21", QStringLiteral("唱一首歌"), "G28", 1 },
                                       { "p22", QStringLiteral("学猫叫"), "G35", 3 },
                                       { "p23", QStringLiteral("做鬼脸"), "G29", 2 } };
        return { rows, { rows.at(1) }, { rows.at(2) } };
    }
    const QVector<PrankRow> rows {
        { "p01", QStringLiteral("唱一首歌"), "G28", 1 }, { "p02", QStringLiteral("学猫叫"), "G35", 3 },
        { "p03", QStringLiteral("做鬼脸"), "G29", 2 },   { "p04", QStringLiteral("跳一段舞"), "G36", 1 },
        { "p05", QStringLiteral("讲个笑话"), "G28", 5 }, { "p06", QStringLiteral("模仿明星"), "G35", 2 },
        { "p07", QStringLiteral("绕口令"), "G29", 1 },   { "p08", QStringLiteral("深情朗诵"), "G36", 2 }
    };
    // The fourth popular prank is no longer on the menu.
    const PrankRow retired { "p90", QStringLiteral("倒立一分钟"), "G36", 3 };
    // popular is p02, p04, p01 and then p90. As p90 is missing from the first list, ordering it is
    // refused with kNoSuchPrank, which lets a client be tried with an outdated entry.
    return { rows, { rows.at(1), rows.at(3), rows.at(0), retired }, { rows.at(4), rows.at(6) } };
}

// The text is sent percent-encoded, which leaves only ASCII, so reading the bytes as Latin-1 loses
// nothing. No rows give an empty list.
QVariantList wireRows(const QVector<PrankRow>& rows)
{
    QVariantList out;
    for (const PrankRow& row : rows) {
        out << QVariantMap { { QStringLiteral("id"), row.id },
                             { QStringLiteral("prankContent"),
                               QString::fromLatin1(QUrl::toPercentEncoding(row.content)) },
                             { QStringLiteral("giftId"), row.giftId },
                             { QStringLiteral("giftNum"), row.giftNum } };
    }
    return out;
}

VDevReply prankList(PrankState* state, const VDevRequest& request)
{
    if (state->listRefused)
        return refusalOf(VDevPrankCommands::kListRefused, QStringLiteral("获取整蛊菜单失败"));
    const PrankMenu menu = menuOf(requestText(request, "userId"));
    return replyOf(request,
                   { { QStringLiteral("list"), wireRows(menu.list) },
                     { QStringLiteral("popularList"), wireRows(menu.popular) },
                     { QStringLiteral("recommendList"), wireRows(menu.recommend) } });
}
} // namespace

void VDevPrankCommands::setListRefused(VDevServer& server, bool refused)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setListRefused(server, refused); });
    prankStateOf(server)->listRefused = refused;
}

// A default reply means there is nothing to object to, which includes an order without a prank.
// The checks run from the anchor to the menu row, the gift and last the phone, and the first that
// fails decides the code.
VDevReply VDevPrankCommands::orderRefusal(VDevServer& server, const VDevRequest& request)
{
    // Only the single send carries a prank.
    const QString prankId = requestOptionalText(request, "prankId");
    if (prankId.isEmpty())
        return VDevReply();
    const QString anchorId = requestText(request, "userId");
    if (anchorId == request.userId)
        return refusalOf(kOwnPrank, QStringLiteral("不可以整蛊自己哦!"));
    const PrankMenu menu = menuOf(anchorId);
    const auto found = std::find_if(menu.list.cbegin(), menu.list.cend(),
                                    [&prankId](const PrankRow& row) { return row.id == prankId; });
    if (found == menu.list.cend())
        return refusalOf(kNoSuchPrank, QStringLiteral("整蛊项目不存在"));
    // The count in the menu is matched by "groupNum", while "giftNum" has to be 1. For p02 of
    // anchor 10002 the order must say G35, giftNum 1 and groupNum 3; giftNum 3 with groupNum 1 is
    // a mismatch.
    if (requestText(request, "giftId") != found->giftId || requestInt(request, "giftNum") != 1
        || requestInt(request, "groupNum") != found->giftNum)
        return refusalOf(kPrankMismatch, QStringLiteral("整蛊项目已变更，请重新选择"));
    // Comes last, so the user is asked for a phone only when the order is otherwise in order.
    if (VDevPhoneCommands::needsPhone(server, request.userId, VDevPhoneCommands::kPrankDefine))
        return refusalOf(kPhoneRequired, QStringLiteral("请先绑定手机号"));
    return VDevReply();
}

VDevModuleRows VDevPrankCommands::rows(VDevServer& server)
{
    VDevModuleRows rows;
    // Fetched once and kept by the handler as a pointer, so a later setListRefused shows in the
    // next reply; the state has to live as long as the command.
    PrankState* state = prankStateOf(server);
    rows.command(QStringLiteral("PrankCmd.getPrankList"),
                 [state](const VDevRequest& r) { return prankList(state, r); });
    return rows;
}
