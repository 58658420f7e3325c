/*
 * Answers the two horn commands and backs the test setters around them. One HornState per server
 * holds the counts, the word list and a forced refusal; rows() fetches it, loads the words and
 * hands a pointer to the use command. A use runs through the checks of hornUse, and only after the
 * last of them is a horn taken and the broadcast handed to the server. The count getter and the
 * setters move to the server thread first, so they touch the state only there.
 */
#include "VDevHornCommands.h"

#include "VDevAccounts.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevSensitiveWords.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"
#include "VDevUserDataCommands.h"

#include <QDebug>
#include <QDir>
#include <QHash>
#include <QObject>
#include <QPair>
#include <QUrl>

namespace {
const char* const kHornTag = "devserver horn:";

// Horns each user holds, by user and gift id; users not listed hold kStartCount.
class HornState : public QObject
{
public:
    using QObject::QObject;

    QHash<QPair<QString, QString>, int> counts;
    VDevSensitiveWords words;
    // A refusal mode (code 0: none).
    int refusalCode = 0;
    QString refusalText;

    // Reads without inserting, so a user who never used a horn has no entry and counts as 3, while
    // a stored 0 stays 0.
    int count(const QString& userId, const QString& giftId) const
    {
        return counts.value({ userId, giftId }, VDevHornCommands::kStartCount);
    }
};

HornState& hornStateOf(VDevServer& server)
{
    return serverState<HornState>(server, QStringLiteral("VDevHornState"));
}

VDevReply hornDefaults(const VDevRequest& request)
{
    const QStringList texts = VDevHornCommands::defaultTexts(requestText(request, "giftId"));
    if (texts.isEmpty())
        return refusalOf(VDevHornCommands::kUnknownHorn, QStringLiteral("道具不存在"));
    return replyOf(request, { { QStringLiteral("datas"), texts } });
}

// The checks run from the request itself to the forced refusal, the words and the count, and the
// first that fails decides the code. A refusal changes nothing: the count is lowered only after
// the last check.
VDevReply hornUse(VDevServer& server, HornState& state, const VDevRequest& request)
{
    const QString giftId = requestText(request, "giftId");
    const QString roomId = requestText(request, "roomId");
    const QString content = requestText(request, "content");
    if (VDevHornCommands::defaultTexts(giftId).isEmpty())
        return refusalOf(VDevHornCommands::kUnknownHorn, QStringLiteral("道具不存在"));
    if (roomId.isEmpty() || server.accounts().roomOfUser(request.userId) != roomId)
        return refusalOf(VDevHornCommands::kNotInRoom, QStringLiteral("不在该房间"));
    if (content.trimmed().isEmpty())
        return refusalOf(VDevHornCommands::kEmptyContent, QStringLiteral("喊话内容不能为空"));
    // Stands after the checks of gift, room and text, so a faulty request keeps its own code even
    // while the mode is on.
    if (state.refusalCode != 0)
        return refusalOf(state.refusalCode, state.refusalText);
    // The text comes percent-encoded; a clean one travels on as it came.
    const QString plain = QUrl::fromPercentEncoding(content.toUtf8());
    // The words are compared with the decoded text, since a percent-encoded one would match none
    // of them.
    if (state.words.isRefused(plain))
        return refusalOf(VDevHornCommands::kRefusedWord, QStringLiteral("喊话内容包含敏感词"));
    const QString masked = state.words.masked(plain);
    const QString heard = masked == plain ? content : QString::fromLatin1(QUrl::toPercentEncoding(masked));
    const int left = state.count(request.userId, giftId);
    if (left <= 0)
        return refusalOf(VDevHornCommands::kNoHornLeft, QStringLiteral("千里传音数量不足"));
    // The first use stores 2, the third stores 0 and the fourth is refused above. A negative count
    // set by a test is refused there too.
    state.counts.insert({ request.userId, giftId }, left - 1);
    const VDevAccounts::User* user = server.accounts().findAccount(request.userId);
    qInfo().noquote() << kHornTag << "user" << request.userId << "used" << giftId << "in room" << roomId;
    server.sendPush(
        QString(), QStringLiteral("ActivityResult.HornBroadcast"),
        QVariantMap { { QStringLiteral("userId"), request.userId },
                      { QStringLiteral("nickName"),
                        user ? VDevUserDataCommands::shownName(server, request.userId, user->nickname) : QString() },
                      { QStringLiteral("content"), heard },
                      { QStringLiteral("roomId"), roomId },
                      { QStringLiteral("giftId"), giftId } });
    return replyOf(request, {});
}
} // namespace

// Also the test for a known horn: both commands refuse a gift id whose list is empty, so a new
// horn needs at least one text here.
QStringList VDevHornCommands::defaultTexts(const QString& giftId)
{
    if (giftId == QLatin1String(kCheerHorn))
        return { QStringLiteral("主播今天状态超棒，大家一起来捧场！"), QStringLiteral("欢迎新朋友，点点关注不迷路~"),
                 QStringLiteral("为主播打call，冲鸭！"), QStringLiteral("这首歌太好听了，再来一首！"),
                 QStringLiteral("今晚的直播间最热闹，快来围观！") };
    if (giftId == QLatin1String(kConfessionHorn))
        return { QStringLiteral("遇见你，是我最美的意外"), QStringLiteral("想把世界最好的都给你"),
                 QStringLiteral("今晚的月色真美"), QStringLiteral("余生请多指教"),
                 QStringLiteral("你是我每天上线的理由") };
    return {};
}

int VDevHornCommands::hornCount(VDevServer& server, const QString& userId, const QString& giftId)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return hornCount(server, userId, giftId); });
    return hornStateOf(server).count(userId, giftId);
}

// The count is stored as given and replaces the start count, so 0 makes the next use fail with
// kNoHornLeft.
void VDevHornCommands::setHornCount(VDevServer& server, const QString& userId, const QString& giftId, int count)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setHornCount(server, userId, giftId, count); });
    hornStateOf(server).counts.insert({ userId, giftId }, count);
}

void VDevHornCommands::setRefusal(VDevServer& server, int code, const QString& text)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setRefusal(server, code, text); });
    // Codes 0 and 1 both end the mode, because hornUse takes any other stored code as a refusal.
    hornStateOf(server).refusalCode = code == 1 ? 0 : code;
    hornStateOf(server).refusalText = text;
}

VDevModuleRows VDevHornCommands::rows(VDevServer& server)
{
    VDevModuleRows rows;
    // The use command keeps this pointer, so the state has to live as long as the rows are served.
    HornState* state = &hornStateOf(server);
    state->words.load(QDir(VDevServer::defaultDataFolder()).filePath(QStringLiteral("sensitivewords.json")));
    VDevServer* self = &server;
    rows.command(QStringLiteral("ActivityCmd.getHornDefaultContent"), &hornDefaults);
    rows.command(QStringLiteral("ActivityCmd.useHornGift"),
                 [self, state](const VDevRequest& r) { return hornUse(*self, *state, r); });
    return rows;
}
