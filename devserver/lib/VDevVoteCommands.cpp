/*
 * Answers the vote, fight info, prank menu and rain rank commands from memory. A vote sits in
 * running under its room until endVote() moves it to finished, and the other static setters fill
 * the maps that the remaining handlers read. castVote() is the one handler that changes state.
 * Public methods called from another thread run themselves again on the server thread, so the
 * state needs no lock of its own there.
 */
#include "VDevVoteCommands.h"

#include "VDevAccounts.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QUrl>
#include <QVariantList>

namespace {
struct Option
{
    QString optionId;
    QString content;
    // Starts at 0 and grows only in castVote().
    qint64 tickets = 0;
};

struct Vote
{
    QString voteId;
    QString roomId;
    QString title;
    int subjectType = 1;
    int votingType = 1;
    qint64 createTime = 0;
    // Milliseconds since the epoch, like createTime. It stays 0 while the vote runs, and
    // configFields() derives the status from that.
    qint64 realOverTime = 0;
    QList<Option> options;
    // Holds users who cast a free vote; gift votes leave no trace here.
    QSet<QString> voters;
};

// One line of a rain's ranking. Rows are answered in the order they were added; nothing here sorts
// them by gotNum.
struct RainRow
{
    QString userId;
    QString nickName;
    QString headUrl;
    int gotNum = 0;
};

// The server-side state, a child of the server thread's context so that it lives as long.
class VoteState : public QObject
{
public:
    using QObject::QObject;

    // Keyed by room, so a room has at most one running vote.
    QHash<QString, Vote> running;          // by room
    QHash<QString, QList<Vote>> finished;  // by room, oldest first
    QHash<QString, QVariantMap> fightStats;
    QHash<QString, QList<RainRow>> rainRanks;
    // Shared by votes and options. A first vote with two options takes V1, O2 and O3, and the next
    // vote becomes V4, so ids have gaps but no number is given twice.
    int nextId = 1;
};

VoteState* stateOf(VDevServer& server)
{
    return &serverState<VoteState>(server, QStringLiteral("VDevVoteState"));
}

// The total is summed afresh from the options, so there is no second counter to keep in step with
// castVote().
qint64 totalOf(const Vote& vote)
{
    qint64 total = 0;
    for (const Option& option : vote.options)
        total += option.tickets;
    return total;
}

QVariantList optionFields(const Vote& vote)
{
    QVariantList options;
    // Numbers the options from 1 in their stored order; ticket counts play no part.
    int rank = 0;
    for (const Option& option : vote.options) {
        options << QVariantMap{
            {QStringLiteral("option"),
             QVariantMap{{QStringLiteral("optionId"), option.optionId}, {QStringLiteral("content"), option.content}}},
            {QStringLiteral("optionTicket"), option.tickets},
            {QStringLiteral("rank"), ++rank}};
    }
    return options;
}

QVariantMap configFields(const Vote& vote)
{
    // Shared by the live answer and the history. A realOverTime of 0 gives status 1, any other
    // value status 2.
    return {{QStringLiteral("voteId"), vote.voteId},       {QStringLiteral("roomId"), vote.roomId},
            {QStringLiteral("subjectType"), vote.subjectType}, {QStringLiteral("title"), vote.title},
            {QStringLiteral("votingType"), vote.votingType},   {QStringLiteral("status"), vote.realOverTime ? 2 : 1},
            {QStringLiteral("createTime"), vote.createTime},   {QStringLiteral("realOverTime"), vote.realOverTime}};
}

VDevReply runningVote(VoteState* state, const VDevRequest& request)
{
    const auto found = state->running.constFind(requestText(request, "roomId"));
    if (found == state->running.constEnd())
        return refusalOf(VDevVoteCommands::kNoVote, QStringLiteral("投票不存在"));
    // Refers into the hash without copying; this holds because nothing changes the hash before the
    // reply is built.
    const Vote& vote = *found;
    // lessFreeTicket is the caller's remaining free vote: 1 until the user is in voters, then 0.
    // Gift votes do not lower it.
    return replyOf(request, {{QStringLiteral("config"), configFields(vote)},
                             {QStringLiteral("options"), optionFields(vote)},
                             {QStringLiteral("voteMore"), 0},
                             {QStringLiteral("lessFreeTicket"), vote.voters.contains(request.userId) ? 0 : 1},
                             {QStringLiteral("totalTicket"), totalOf(vote)}});
}

// Pages backwards through the stored list. With V1, V4 and V7 finished and num 2, an empty lastId
// gives V7 and V4, and lastId V4 then gives V1.
VDevReply voteHistory(VoteState* state, const VDevRequest& request)
{
    // A room without finished votes yields an empty list, and so an empty page instead of a
    // refusal.
    const QList<Vote> votes = state->finished.value(requestText(request, "roomId"));
    const QString lastId = requestText(request, "lastId");
    // Zero or a negative num falls back to pages of 10.
    const int num = requestInt(request, "num") > 0 ? requestInt(request, "num") : 10;
    bool started = lastId.isEmpty();
    QVariantList page;
    // The limit looks at the page, not at the steps taken, so votes skipped while searching for
    // lastId do not shorten it.
    for (int i = votes.size() - 1; i >= 0 && page.size() < num; --i) {
        if (!started) {
            // The matching vote only opens the page and is itself skipped, since the caller
            // already has it. If lastId matches nothing, the page stays empty.
            started = votes.at(i).voteId == lastId;
            continue;
        }
        page << QVariantMap{{QStringLiteral("config"), configFields(votes.at(i))},
                            {QStringLiteral("voteMore"), 0},
                            {QStringLiteral("totalTicket"), totalOf(votes.at(i))},
                            {QStringLiteral("options"), optionFields(votes.at(i))}};
    }
    return replyOf(request, {{QStringLiteral("votes"), page}});
}

// The room hears every cast ticket.
void voteTicketPush(VDevServer& server, const Vote& vote, const Option& option, const VDevRequest& request, int count,
                    bool gift)
{
    // May be null for a user without an account; the push then carries an empty nickname.
    const VDevAccounts::User* user = server.accounts().findAccount(request.userId);
    server.sendRoomPush(vote.roomId, QStringLiteral("RoomResult.JoinVoteTicketBroadcast"),
                        {{QStringLiteral("voteId"), vote.voteId},
                         {QStringLiteral("roomId"), vote.roomId},
                         {QStringLiteral("userId"), request.userId},
                         {QStringLiteral("nickName"), user ? user->nickname : QString()},
                         {QStringLiteral("content"), option.content},
                         {QStringLiteral("subjectType"), vote.subjectType},
                         {QStringLiteral("ticketNum"), count},
                         {QStringLiteral("isFreeTicket"), !gift}});
}

// One vote of the caller: free votes once per user, gift votes by the gift count.
VDevReply castVote(VDevServer& server, VoteState* state, const VDevRequest& request, bool gift)
{
    // A mutable find(), because tickets and voters are changed in place on the stored vote.
    auto found = state->running.find(requestText(request, "roomId"));
    if (found == state->running.end())
        return refusalOf(VDevVoteCommands::kNoVote, QStringLiteral("投票不存在"));
    const QString optionId = requestText(request, "optionId");
    for (Option& option : found->options) {
        if (option.optionId != optionId)
            continue;
        // Tested after the option has matched, so a user who has voted and names an unknown option
        // hears kNoSuchOption, not kAlreadyVoted.
        if (!gift && found->voters.contains(request.userId))
            return refusalOf(VDevVoteCommands::kAlreadyVoted, QStringLiteral("已投过票"));
        const int count = gift ? requestInt(request, "giftNum") : 1;
        // Must come before the tickets are added, as a negative giftNum would take tickets away. A
        // bad count shares the code of an unknown option and differs only in its text.
        if (count <= 0)
            return refusalOf(VDevVoteCommands::kNoSuchOption, QStringLiteral("礼物数量错误"));
        option.tickets += count;
        // Gift voters are not entered, so a user can send gifts repeatedly and still has the free
        // vote.
        if (!gift)
            found->voters.insert(request.userId);
        // Sent after the counts are updated, so a client that asks for the vote on hearing the
        // push sees the new total.
        voteTicketPush(server, *found, option, request, count, gift);
        return replyOf(request, {});
    }
    return refusalOf(VDevVoteCommands::kNoSuchOption, QStringLiteral("选项不存在"));
}

VDevReply fightInfo(VoteState* state, const VDevRequest& request)
{
    const QString anchorId = requestText(request, "anchorId");
    QVariantMap fields = state->fightStats.value(anchorId);
    // Goes into the copy that value() returned; the stored statistics stay without it.
    fields.insert(QStringLiteral("anchorId"), anchorId);
    return replyOf(request, fields);
}

QVariantMap prankFields(const QString& id, const QString& content, const QString& giftId, int giftNum)
{
    // The content is percent-encoded UTF-8, so 唱 travels as %E5%94%B1 and the client must decode
    // it. The encoded form is plain ASCII, which is why fromLatin1() loses nothing.
    return {{QStringLiteral("id"), id},
            {QStringLiteral("prankContent"), QString::fromLatin1(QUrl::toPercentEncoding(content))},
            {QStringLiteral("giftId"), giftId},
            {QStringLiteral("giftNum"), giftNum}};
}

// A fixed menu that needs no state. Item 2 stands in both list and popularList, so its two copies
// have to be changed together.
VDevReply prankList(const VDevRequest& request)
{
    return replyOf(request,
                   {{QStringLiteral("list"), QVariantList{prankFields("1", QStringLiteral("唱一首歌"), "101", 1),
                                                          prankFields("2", QStringLiteral("学猫叫"), "102", 3)}},
                    {QStringLiteral("popularList"), QVariantList{prankFields("2", QStringLiteral("学猫叫"), "102", 3)}},
                    {QStringLiteral("recommendList"),
                     QVariantList{prankFields("3", QStringLiteral("做鬼脸"), "103", 5)}}});
}

VDevReply rainRank(VoteState* state, const VDevRequest& request)
{
    // A rain exists once addRainRank() has added a row for it, so a found rain has at least one
    // row.
    const auto found = state->rainRanks.constFind(requestText(request, "hongbaoId"));
    if (found == state->rainRanks.constEnd())
        return refusalOf(VDevVoteCommands::kNoSuchRain, QStringLiteral("红包雨不存在"));
    QVariantList rows;
    for (const RainRow& row : *found) {
        rows << QVariantMap{{QStringLiteral("userId"), row.userId}, {QStringLiteral("nickName"), row.nickName},
                            {QStringLiteral("headUrl"), row.headUrl}, {QStringLiteral("gotNum"), row.gotNum}};
    }
    return replyOf(request, {{QStringLiteral("rankList"), rows}});
}
} // namespace

QString VDevVoteCommands::startVote(VDevServer& server, const QString& roomId, const QString& title, int subjectType,
                                    int votingType, const QStringList& contents)
{
    // Off the server thread, the call repeats itself there and hands back the result; on the
    // second entry isCurrent() holds and the body runs. The lambda borrows the arguments by
    // reference, so run() has to finish before this returns. The other public methods follow the
    // same pattern.
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return startVote(server, roomId, title, subjectType, votingType, contents); });
    VoteState* state = stateOf(server);
    Vote vote;
    vote.voteId = QStringLiteral("V%1").arg(state->nextId++);
    vote.roomId = roomId;
    vote.title = title;
    vote.subjectType = subjectType;
    vote.votingType = votingType;
    vote.createTime = QDateTime::currentMSecsSinceEpoch();
    for (const QString& content : contents)
        vote.options.append(Option{QStringLiteral("O%1").arg(state->nextId++), content, 0});
    // insert() replaces the entry of the same room: a vote still running there is dropped and does
    // not reach the history. Call endVote() first to keep it.
    state->running.insert(roomId, vote);
    return vote.voteId;
}

void VDevVoteCommands::endVote(VDevServer& server, const QString& roomId)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { endVote(server, roomId); });
    VoteState* state = stateOf(server);
    // Without this test take() would return a default Vote for a room with none, and an empty vote
    // would land in the history.
    if (!state->running.contains(roomId))
        return;
    Vote vote = state->running.take(roomId);
    // Set before the vote is stored, because this stamp is what makes the history report it as
    // over.
    vote.realOverTime = QDateTime::currentMSecsSinceEpoch();
    // Appending keeps the list oldest first, which voteHistory() relies on when it walks from the
    // end.
    state->finished[roomId].append(vote);
}

QStringList VDevVoteCommands::optionIds(VDevServer& server, const QString& roomId)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return optionIds(server, roomId); });
    QStringList ids;
    // value() returns a temporary Vote. The loop binds directly to its member, which keeps the
    // whole temporary alive until the loop ends; without a running vote the list is empty.
    for (const Option& option : stateOf(server)->running.value(roomId).options)
        ids << option.optionId;
    return ids;
}

qint64 VDevVoteCommands::optionTickets(VDevServer& server, const QString& roomId, const QString& optionId)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return optionTickets(server, roomId, optionId); });
    for (const Option& option : stateOf(server)->running.value(roomId).options) {
        if (option.optionId == optionId)
            return option.tickets;
    }
    // Means no running vote or no such option, and so stays distinct from an option with 0
    // tickets.
    return -1;
}

void VDevVoteCommands::setFightStats(VDevServer& server, const QString& anchorId, int monthLevel, int dayCount)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setFightStats(server, anchorId, monthLevel, dayCount); });
    // Replaces both figures of the anchor at once; nothing is added up.
    stateOf(server)->fightStats.insert(anchorId, {{QStringLiteral("fightMonthLevel"), monthLevel},
                                                  {QStringLiteral("dayCount"), dayCount}});
}

void VDevVoteCommands::addRainRank(VDevServer& server, const QString& hongbaoId, const QString& userId,
                                   const QString& nickName, const QString& headUrl, int gotNum)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { addRainRank(server, hongbaoId, userId, nickName, headUrl, gotNum); });
    // operator[] creates the rain's list on its first row, and from then on rainRank() finds it.
    stateOf(server)->rainRanks[hongbaoId].append(RainRow{userId, nickName, headUrl, gotNum});
}

void VDevVoteCommands::install(VDevServer& server)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { install(server); });
    // Looked up once and captured by the handlers below, so the state has to live as long as they
    // can be called.
    VoteState* state = stateOf(server);
    VDevServer* self = &server;
    server.setHandler(QStringLiteral("RoomCmd.getRoomVoteSubjectInfo"),
                      [state](const VDevRequest& r) { return runningVote(state, r); });
    server.setHandler(QStringLiteral("RoomCmd.getRoomVoteSubjectInfosHistory"),
                      [state](const VDevRequest& r) { return voteHistory(state, r); });
    server.setHandler(QStringLiteral("RoomCmd.subjectVote"),
                      [self, state](const VDevRequest& r) { return castVote(*self, state, r, false); });
    // Same function as the free vote; only the last argument makes it count giftNum and skip the
    // voters check.
    server.setHandler(QStringLiteral("RoomCmd.subjectGiftVote"),
                      [self, state](const VDevRequest& r) { return castVote(*self, state, r, true); });
    server.setHandler(QStringLiteral("LiveRoomCmd.getAnchorFightInfo"),
                      [state](const VDevRequest& r) { return fightInfo(state, r); });
    server.setHandler(QStringLiteral("PrankCmd.getPrankList"), &prankList);
    server.setHandler(QStringLiteral("HongBaoRainCmd.getHongBaoRainRank"),
                      [state](const VDevRequest& r) { return rainRank(state, r); });
}
