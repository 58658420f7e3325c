/*
 * Runs the votes of rooms: starts and ends them, counts choices, free tickets and gifts, and
 * answers the room commands and the admin route about them. A request first finds its room's
 * running vote and the option it names, then its handler checks the kind of vote and what the user
 * may still give, and roomVoteCount writes the database, changes memory and tells the room, in
 * that order. The state per server maps a room to one running vote and to its finished ones,
 * oldest first, with one counter for vote and option ids. of() must bind that state to its server
 * and database before it is used. Calls such as startVote and endVote do their work on the server
 * thread, as the state has no lock of its own here.
 */
#include "VDevRoomVotes.h"

#include "VDevAccounts.h"
#include "VDevAdminPush.h"
#include "VDevDatabase.h"
#include "VDevDataTables.h"
#include "VDevGiftCommands.h"
#include "VDevGiftSendRules.h"
#include "VDevHttpReply.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevRoomActionCommands.h"
#include "VDevRoomDataCommands.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"
#include "VDevUserDataCommands.h"
#include "VDevWallet.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QVariantList>

#include <algorithm>
#include <functional>
#include <limits>

namespace {
using Vote = VDevRoomVotes::Vote;
using Spec = VDevRoomVotes::Spec;
using Option = VDevRoomVotes::Option;
using Ballot = VDevRoomVotes::Ballot;

const QString kRoomVoteTag = QStringLiteral("devserver: vote:");
// Shared by the command's row and its reply delay (setInfoSlow), which must use the same text for
// the delay to reach this command.
const QString kVoteInfoCommand = QStringLiteral("RoomCmd.getRoomVoteSubjectInfo");
const QString kFreeVoteCommand = QStringLiteral("RoomCmd.freeTicketVote");
// Upper limit of "num" in a history request: a client asking for 200 votes gets at most 50.
constexpr int kRoomVoteMaxPage = 50;

// True for a subject vote where a user picks options without a gift: votingType 1 takes one cast
// per user, 2 takes up to mulipleLimit options. An anchor vote (subjectType 2) fails here whatever
// its votingType.
bool roomVoteIsChoice(const Spec& spec)
{
    return spec.subjectType == 1 && (spec.votingType == 1 || spec.votingType == 2);
}

// Looks at votingType alone, so subject and anchor votes can both take free tickets. A subject
// vote of type 3 takes free tickets here and gifts through roomVoteSubjectGift.
bool roomVoteTakesFree(const Spec& spec)
{
    return spec.votingType >= 3 && spec.votingType <= 5;
}

// The sum includes the tickets an option started with in its spec, so it can be higher than what
// the ballots add up to.
qint64 roomVoteTotal(const Vote& vote)
{
    qint64 total = 0;
    for (const Option& option : vote.options)
        total += option.tickets;
    return total;
}

// Places by count, equal counts sharing one (1, 1, 3).
QHash<QString, int> roomVoteRanks(const Vote& vote)
{
    QList<qint64> counts;
    for (const Option& option : vote.options)
        counts.append(option.tickets);
    // Largest first, so the first index of a count is the number of options ahead of it. Counts 5,
    // 9, 5 sort to 9, 5, 5 and give the places 2, 1, 2.
    std::sort(counts.begin(), counts.end(), std::greater<qint64>());
    QHash<QString, int> ranks;
    for (const Option& option : vote.options)
        ranks.insert(option.optionId, int(counts.indexOf(option.tickets)) + 1);
    return ranks;
}

// The options as one user sees them: counts and places are the same for everybody,
// "userJoinTicket" comes from this user's ballot.
QVariantList roomVoteOptionFields(const Vote& vote, const QString& userId)
{
    const QHash<QString, int> ranks = roomVoteRanks(vote);
    // value() gives an empty ballot for a user who has not voted, so their tickets read 0 and no
    // ballot is added to the vote.
    const Ballot ballot = vote.ballots.value(userId);
    QVariantList options;
    for (const Option& option : vote.options) {
        options << QVariantMap { { QStringLiteral("option"),
                                   QVariantMap { { QStringLiteral("optionId"), option.optionId },
                                                 { QStringLiteral("content"), option.content } } },
                                 { QStringLiteral("optionTicket"), option.tickets },
                                 { QStringLiteral("userJoinTicket"), ballot.tickets.value(option.optionId) },
                                 { QStringLiteral("headUrl"), option.headUrl },
                                 { QStringLiteral("rank"), ranks.value(option.optionId) } };
    }
    return options;
}

// Shared by the info and history answers, so a vote looks the same while it runs and after its
// end. "autoOverDuration" is in seconds, the three times are in milliseconds. "status" turns to 2
// only when realOverTime is set, not when planOverTime passes, and a planOverTime of 0 means no
// planned end.
QVariantMap roomVoteConfigFields(const Vote& vote)
{
    const Spec& spec = vote.spec;
    QVariantList gifts;
    for (const VDevRoomVotes::GiftTicket& gift : spec.giftTickets)
        gifts << QVariantMap { { QStringLiteral("giftId"), gift.giftId }, { QStringLiteral("ticket"), gift.ticket } };
    QVariantMap fields { { QStringLiteral("voteId"), vote.voteId },
                         { QStringLiteral("roomId"), vote.roomId },
                         { QStringLiteral("subjectType"), spec.subjectType },
                         { QStringLiteral("votingType"), spec.votingType },
                         { QStringLiteral("mulipleLimit"), spec.mulipleLimit },
                         { QStringLiteral("giftTickets"), gifts },
                         { QStringLiteral("diamondThreshold"), spec.diamondThreshold },
                         { QStringLiteral("diamondTicket"), spec.diamondTicket },
                         { QStringLiteral("freeTicket"), spec.freeTicket },
                         { QStringLiteral("autoOverDuration"), spec.autoOverSeconds },
                         { QStringLiteral("status"), vote.realOverTime ? 2 : 1 },
                         { QStringLiteral("createTime"), vote.createTime },
                         { QStringLiteral("planOverTime"), vote.planOverTime },
                         { QStringLiteral("realOverTime"), vote.realOverTime } };
    // An anchor vote has no title of its own.
    if (!spec.title.isEmpty())
        fields.insert(QStringLiteral("title"), spec.title);
    return fields;
}

// Free tickets are counted per user and per vote: with a freeTicket of 5 and 3 used, 2 are left.
// The lower bound of 0 keeps a ballot that used more than the spec allows from showing a negative
// rest.
int roomVoteFreeLeft(const Vote& vote, const QString& userId)
{
    if (!roomVoteTakesFree(vote.spec))
        return 0;
    return qMax(0, vote.spec.freeTicket - vote.ballots.value(userId).freeUsed);
}

// The pushes have no cloak flag: a cloaked user goes by the cloak's name.
QString roomVoteNickname(VDevServer& server, const QString& userId)
{
    // A user without an account gets an empty name instead of an error, so the push that asked for
    // the name can still go out.
    const VDevAccounts::User* user = server.accounts().findAccount(userId);
    return user ? VDevUserDataCommands::shownName(server, userId, user->nickname) : QString();
}

// Votes are filed under the id that recordRoomId gives, not under the text a client sent. Lookups
// in running and finished must use that same id or they miss the room's vote.
QString roomVoteRoomOf(VDevRoomVotes& state, const VDevRequest& request)
{
    return VDevRoomDataCommands::recordRoomId(*state.server, requestText(request, "roomId"));
}

// To the users counted in the room and in its anchor's live room.
void roomVoteRoomPush(VDevServer& server, const QString& roomId, const QString& name, const QVariantMap& fields)
{
    server.sendRoomPush(roomId, name, fields);
    // The live room is read from the record at each push, so a change of it counts from the next
    // push on. When it is the room itself the second push is left out, or its users would hear the
    // same thing twice.
    const QString live
        = VDevRoomDataCommands::dataRecord(server, roomId).value(QStringLiteral("liveRoomId")).toString();
    if (!live.isEmpty() && live != roomId)
        server.sendRoomPush(live, name, fields);
}

// ---- answers ----

VDevReply roomVoteInfo(VDevRoomVotes& state, const VDevRequest& request)
{
    // The test modes come before the lookup, so they answer alike for any room, with or without a
    // running vote.
    if (state.infoMode == VDevRoomVotes::InfoRefused)
        return refusalOf(VDevRoomVotes::kInfoRefused, QStringLiteral("投票信息获取失败"));
    if (state.infoMode == VDevRoomVotes::InfoWithoutMessage) {
        VDevReply bare;
        bare.withoutMessage = true;
        return bare;
    }
    const auto found = state.running.constFind(roomVoteRoomOf(state, request));
    // Only presence in running counts here, so a vote that has ended is answered as missing and is
    // found in the history instead. Unlike roomVoteTarget, this does not look at planOverTime.
    if (found == state.running.constEnd())
        return refusalOf(VDevRoomVotes::kNoVote, QStringLiteral("投票不存在"));
    const Vote& vote = *found;
    return replyOf(request,
                   { { QStringLiteral("config"), roomVoteConfigFields(vote) },
                     { QStringLiteral("options"), roomVoteOptionFields(vote, request.userId) },
                     { QStringLiteral("voteMore"), vote.ballots.value(request.userId).casts },
                     { QStringLiteral("lessFreeTicket"), roomVoteFreeLeft(vote, request.userId) },
                     { QStringLiteral("totalTicket"), roomVoteTotal(vote) } });
}

// Pages through the room's finished votes, newest first. The client passes the last vote id it has
// as lastId to get the next page, and an empty lastId starts at the newest vote.
VDevReply roomVoteHistory(VDevRoomVotes& state, const VDevRequest& request)
{
    const QList<Vote> votes = state.historyEmpty ? QList<Vote>() : state.finished.value(roomVoteRoomOf(state, request));
    const QString lastId = requestText(request, "lastId");
    const int asked = requestInt(request, "num");
    // A num of 0 or less gives a page of 10, and 80 is cut to 50.
    const int num = asked > 0 ? qMin(asked, kRoomVoteMaxPage) : 10;
    bool started = lastId.isEmpty();
    QVariantList page;
    // finished is kept oldest first, so walking it from the end gives the newest vote first
    // without sorting. The page limit stops the walk early.
    for (int i = votes.size() - 1; i >= 0 && page.size() < num; --i) {
        const Vote& vote = votes.at(i);
        // Skips down to the vote named by lastId and leaves that one out too. With V1, V2, V3 and
        // a lastId of V3 the page begins at V2. A lastId that is not in this room's history leaves
        // the page empty.
        if (!started) {
            started = vote.voteId == lastId;
            continue;
        }
        page << QVariantMap { { QStringLiteral("config"), roomVoteConfigFields(vote) },
                              { QStringLiteral("voteMore"), vote.ballots.value(request.userId).casts },
                              { QStringLiteral("totalTicket"), roomVoteTotal(vote) },
                              { QStringLiteral("options"), roomVoteOptionFields(vote, request.userId) } };
    }
    return replyOf(request, { { QStringLiteral("votes"), page } });
}

// The room hears every accepted vote.
void roomVoteTicketPush(VDevServer& server, const Vote& vote, const Option& option, const QString& userId, qint64 count,
                        bool free)
{
    roomVoteRoomPush(server, vote.roomId, QStringLiteral("RoomResult.JoinVoteTicketBroadcast"),
                     { { QStringLiteral("voteId"), vote.voteId },
                       { QStringLiteral("roomId"), vote.roomId },
                       { QStringLiteral("userId"), userId },
                       { QStringLiteral("nickName"), roomVoteNickname(server, userId) },
                       { QStringLiteral("content"), option.content },
                       { QStringLiteral("subjectType"), vote.spec.subjectType },
                       { QStringLiteral("ticketNum"), count },
                       { QStringLiteral("isFreeTicket"), free } });
}

// Type 1 tells of a start. An end passes its caller's type, which is 2 when the planned time came
// or a new vote replaced this one. The user named is the room's anchor, whoever caused the start
// or end.
void roomVoteStatePush(VDevServer& server, const Vote& vote, int type)
{
    const QString anchor = VDevRoomActionCommands::anchorOf(server, vote.roomId);
    roomVoteRoomPush(server, vote.roomId, QStringLiteral("RoomResult.RoomVoteBroadcast"),
                     { { QStringLiteral("voteId"), vote.voteId },
                       { QStringLiteral("roomId"), vote.roomId },
                       { QStringLiteral("userId"), anchor },
                       { QStringLiteral("nickName"), roomVoteNickname(server, anchor) },
                       { QStringLiteral("title"), vote.spec.title },
                       { QStringLiteral("type"), type } });
}

// ---- the database ----
// "votes" one row per vote (its spec as JSON, real_over 0 while it runs),
// "vote_options" its options and counts, "vote_tickets" what each user gave
// each option, "vote_voters" each user's votes cast and free tickets used.
// The members running and finished mirror them, changed only after a commit.

const QString kRoomVoteNextIdKey = QStringLiteral("room votes next id");

// The form of the spec column. roomVoteLoad reads it back through roomVoteSpecOf, so both must use
// the same keys: one renamed on a single side would load as the default of Spec without an error.
QJsonObject roomVoteSpecJson(const Spec& spec)
{
    QJsonArray gifts;
    for (const VDevRoomVotes::GiftTicket& gift : spec.giftTickets)
        gifts.append(
            QJsonObject { { QStringLiteral("giftId"), gift.giftId }, { QStringLiteral("ticket"), gift.ticket } });
    QJsonArray options;
    // These tickets are the ones an option starts with. The counts that grow during the vote are
    // kept in vote_options, and the spec text is not rewritten.
    for (const VDevRoomVotes::OptionSpec& option : spec.options)
        options.append(QJsonObject { { QStringLiteral("content"), option.content },
                                     { QStringLiteral("anchorId"), option.anchorId },
                                     { QStringLiteral("tickets"), double(option.tickets) } });
    return { { QStringLiteral("title"), spec.title },
             { QStringLiteral("subjectType"), spec.subjectType },
             { QStringLiteral("votingType"), spec.votingType },
             { QStringLiteral("mulipleLimit"), spec.mulipleLimit },
             { QStringLiteral("freeTicket"), spec.freeTicket },
             { QStringLiteral("autoOverSeconds"), spec.autoOverSeconds },
             { QStringLiteral("diamondThreshold"), double(spec.diamondThreshold) },
             { QStringLiteral("diamondTicket"), double(spec.diamondTicket) },
             { QStringLiteral("giftTickets"), gifts },
             { QStringLiteral("options"), options } };
}

// Adds count tickets of the user to the option (a cast when cast, freeUsed
// of its free tickets), inside the caller's transaction.
bool roomVoteWriteCount(VDevDatabase& db, const QString& voteId, const QString& optionId, const QString& userId,
                        qint64 count, int casts, int freeUsed)
{
    // An UPDATE that matches no row is no SQL error, so changedRows() must be 1 to show that the
    // option exists. The two inserts add to a row already there: 3 tickets kept and 2 given make
    // 5. The first step that fails ends the chain, and false tells the caller's transaction to
    // fail.
    return db.exec(QStringLiteral("UPDATE vote_options SET tickets = tickets + ? WHERE vote = ? AND id = ?"),
                   { count, voteId, optionId })
        && db.changedRows() == 1
        && db.exec(QStringLiteral("INSERT INTO vote_tickets(vote, user, option, tickets) VALUES (?, ?, ?, ?) "
                                  "ON CONFLICT(vote, user, option) DO UPDATE SET tickets = tickets + excluded.tickets"),
                   { voteId, userId, optionId, count })
        && db.exec(QStringLiteral("INSERT INTO vote_voters(vote, user, casts, free_used) VALUES (?, ?, ?, ?) "
                                  "ON CONFLICT(vote, user) DO UPDATE SET casts = casts + excluded.casts, "
                                  "free_used = free_used + excluded.free_used"),
                   { voteId, userId, casts, freeUsed });
}

// The whole vote with its options and ballots, inside the caller's transaction.
bool roomVoteWriteVote(VDevRoomVotes& state, const Vote& vote)
{
    VDevDatabase& db = *state.db;
    // The votes row goes first because the vote column of the other three tables refers to it.
    if (!db.exec(QStringLiteral(
                     "INSERT INTO votes(id, room, spec, created, plan_over, real_over) VALUES (?, ?, ?, ?, ?, ?)"),
                 { vote.voteId, vote.roomId,
                   QString::fromUtf8(QJsonDocument(roomVoteSpecJson(vote.spec)).toJson(QJsonDocument::Compact)),
                   vote.createTime, vote.planOverTime, vote.realOverTime }))
        return false;
    // The index is stored as the position, which is what roomVoteLoad sorts by to bring the
    // options back in the order of the spec.
    for (int i = 0; i < vote.options.size(); ++i) {
        const Option& option = vote.options.at(i);
        if (!db.exec(QStringLiteral("INSERT INTO vote_options(vote, position, id, content, head, tickets) "
                                    "VALUES (?, ?, ?, ?, ?, ?)"),
                     { vote.voteId, i, option.optionId, option.content, option.headUrl, option.tickets }))
            return false;
    }
    // A vote that is just starting has no ballots, so this writes nothing for it. It matters for
    // finished votes that are added whole with their voters.
    for (auto ballot = vote.ballots.constBegin(); ballot != vote.ballots.constEnd(); ++ballot) {
        for (auto given = ballot->tickets.constBegin(); given != ballot->tickets.constEnd(); ++given) {
            if (!db.exec(QStringLiteral("INSERT INTO vote_tickets(vote, user, option, tickets) VALUES (?, ?, ?, ?)"),
                         { vote.voteId, ballot.key(), given.key(), given.value() }))
                return false;
        }
        if (!db.exec(QStringLiteral("INSERT INTO vote_voters(vote, user, casts, free_used) VALUES (?, ?, ?, ?)"),
                     { vote.voteId, ballot.key(), ballot->casts, ballot->freeUsed }))
            return false;
    }
    // The counter has already moved past the ids of this vote and its options. Storing it in the
    // same transaction keeps a later load from giving out an id that a kept vote already has.
    return db.setMeta(kRoomVoteNextIdKey, QString::number(state.nextId));
}

// Counts the tickets for the user (freeUsed of them free tickets) together
// with the step also (a payment), in one transaction, and tells the room;
// false, nothing counted, when a write or also fails.
bool roomVoteCount(VDevRoomVotes& state, Vote& vote, Option& option, const QString& userId, qint64 count, bool free,
                   int freeUsed = 0, const std::function<bool()>& also = {})
{
    // One call is one cast, however many tickets it brings. The step also runs last, so a payment
    // is not tried when the count could not be written, and a failed payment makes the count fail
    // as well.
    const bool counted = state.db->transaction([&] {
        return roomVoteWriteCount(*state.db, vote.voteId, option.optionId, userId, count, 1, freeUsed)
            && (!also || also());
    });
    if (!counted)
        return false;
    // Memory changes only from here on, after the commit, so a failed write leaves both sides as
    // they were. vote and option must be references into state.running: with copies the database
    // would count the tickets and the running vote would not.
    option.tickets += count;
    // operator[] creates the ballot at a user's first vote, and the option's entry below starts at
    // 0 in the same way.
    Ballot& ballot = vote.ballots[userId];
    ballot.tickets[option.optionId] += count;
    ++ballot.casts;
    ballot.freeUsed += freeUsed;
    qInfo().noquote() << kRoomVoteTag << "user" << userId << "gave" << count << "to" << option.optionId << "of"
                      << vote.voteId;
    roomVoteTicketPush(*state.server, vote, option, userId, count, free);
    return true;
}

// The running vote of the request's room and the option it names; a refusal when either is missing.
struct RoomVoteTarget
{
    // Both pointers lead into state.running, so they must be used before a vote starts or ends
    // there. They are both set when refusal has code 1, which callers test first; with another
    // code they must not be followed.
    Vote* vote = nullptr;
    Option* option = nullptr;
    VDevReply refusal;
};

RoomVoteTarget roomVoteTarget(VDevRoomVotes& state, const VDevRequest& request)
{
    RoomVoteTarget target;
    auto found = state.running.find(roomVoteRoomOf(state, request));
    // The timer that ends a vote may fire a little late, so the time is checked here as well. With
    // a planOverTime of 10000 a request at 9999 still counts and one at 10000 is refused. A
    // planOverTime of 0 never refuses.
    if (found == state.running.end()
        || (found->planOverTime > 0 && state.server->serverTimeMs() >= found->planOverTime)) {
        target.refusal = refusalOf(VDevRoomVotes::kNoVote, QStringLiteral("投票已结束"));
        return target;
    }
    target.vote = &*found;
    const QString optionId = requestText(request, "optionId");
    // Taken by reference, because the address returned must be that of the option inside the
    // running vote, not of a loop copy.
    for (Option& candidate : found->options) {
        if (candidate.optionId == optionId) {
            target.option = &candidate;
            return target;
        }
    }
    target.refusal = refusalOf(VDevRoomVotes::kNoSuchOption, QStringLiteral("选项不存在"));
    return target;
}

// Gives an option some of the user's free tickets, each worth one ticket. Nothing is paid, so the
// checks on kind, count and rest are what limits it.
VDevReply roomVoteFree(VDevRoomVotes& state, const VDevRequest& request)
{
    const RoomVoteTarget target = roomVoteTarget(state, request);
    if (target.refusal.code != 1)
        return target.refusal;
    Vote* vote = target.vote;
    Option* option = target.option;
    if (!roomVoteTakesFree(vote->spec))
        return refusalOf(VDevRoomVotes::kWrongKind, QStringLiteral("该投票不能使用免费票"));
    const int count = requestInt(request, "ticketNum");
    // A negative count would pass the comparison with the tickets left and then lower both the
    // option's count and the user's freeUsed, so it is refused first.
    if (count <= 0)
        return refusalOf(VDevRoomVotes::kBadCount, QStringLiteral("票数错误"));
    const int left = roomVoteFreeLeft(*vote, request.userId);
    if (count > left)
        return refusalOf(VDevRoomVotes::kNoFreeTicket, QStringLiteral("免费票不足，还剩%1张").arg(left));
    // The count goes in twice, as tickets for the option and as free tickets used. This is what
    // lowers the result of roomVoteFreeLeft for the next request.
    if (!roomVoteCount(state, *vote, *option, request.userId, count, true, count))
        return refusalOf(VDevRoomVotes::kNotCounted, QStringLiteral("投票失败"));
    return replyOf(request, {});
}

// A pick without a gift, always worth one ticket. What the user may still pick follows from the
// ballot: its casts for votingType 1, its options for votingType 2.
VDevReply roomVoteChoice(VDevRoomVotes& state, const VDevRequest& request)
{
    const RoomVoteTarget target = roomVoteTarget(state, request);
    if (target.refusal.code != 1)
        return target.refusal;
    Vote* vote = target.vote;
    Option* option = target.option;
    if (!roomVoteIsChoice(vote->spec))
        return refusalOf(VDevRoomVotes::kWrongKind, QStringLiteral("该投票需要赠送礼物"));
    const Ballot ballot = vote->ballots.value(request.userId);
    // With votingType 1 a single cast uses up the vote, even if the second request names another
    // option.
    if (vote->spec.votingType == 1 && ballot.casts > 0)
        return refusalOf(VDevRoomVotes::kAlreadyVoted, QStringLiteral("已投过票"));
    // Reached mainly with votingType 2: the same option cannot be picked twice, even when the
    // limit still leaves room.
    if (ballot.tickets.contains(option->optionId))
        return refusalOf(VDevRoomVotes::kAlreadyVoted, QStringLiteral("该选项已投票"));
    // The ballot holds one entry per option picked. With a mulipleLimit of 2 the second pick finds
    // one entry and passes, the third finds two and is refused.
    if (vote->spec.votingType == 2 && ballot.tickets.size() >= vote->spec.mulipleLimit)
        return refusalOf(VDevRoomVotes::kVoteFull, QStringLiteral("最多可投%1项").arg(vote->spec.mulipleLimit));
    // The push marks the pick as free, as it cost nothing, but freeUsed stays 0 because picks do
    // not draw on the vote's free tickets.
    if (!roomVoteCount(state, *vote, *option, request.userId, 1, true))
        return refusalOf(VDevRoomVotes::kNotCounted, QStringLiteral("投票失败"));
    return replyOf(request, {});
}

// A subject gift vote: the vote's own gift, to the room's anchor or host.
VDevReply roomVoteSubjectGift(VDevRoomVotes& state, const VDevRequest& request)
{
    VDevServer& server = *state.server;
    const RoomVoteTarget target = roomVoteTarget(state, request);
    if (target.refusal.code != 1)
        return target.refusal;
    Vote* vote = target.vote;
    Option* option = target.option;
    const Spec& spec = vote->spec;
    if (spec.subjectType != 1 || spec.votingType != 3 || spec.giftTickets.isEmpty())
        return refusalOf(VDevRoomVotes::kWrongKind, QStringLiteral("该投票不能赠送礼物"));
    // Only the first entry of giftTickets counts for a subject vote; the others are not looked at
    // here. An empty list was refused above, so first() has something to return.
    const VDevRoomVotes::GiftTicket gift = spec.giftTickets.first();
    if (requestText(request, "giftId") != gift.giftId)
        return refusalOf(VDevRoomVotes::kBadGift, QStringLiteral("礼物无效"));
    const QString receiver = requestText(request, "receiverId");
    // Comes before the check of the receiver, so an anchor or host who names themselves hears the
    // reason for self sends and not that the receiver is wrong.
    if (receiver == request.userId)
        return refusalOf(VDevGiftSendRules::kSelfSend, QStringLiteral("不可以送给自己"));
    // An empty receiver is refused on its own, or it would match an anchor or host id that is
    // empty too.
    if (receiver.isEmpty()
        || (receiver != VDevRoomActionCommands::anchorOf(server, vote->roomId)
            && receiver != VDevRoomActionCommands::hostOf(server, vote->roomId)))
        return refusalOf(VDevRoomVotes::kBadReceiver, QStringLiteral("只能送给房间的主播或主持人"));
    const QJsonObject row = server.dataTables().row(QStringLiteral("GiftList.json"), gift.giftId);
    // The ordinary rules on which gifts are on offer apply here too. A code of 1 means the gift
    // may be sent, another code is handed to the client as it is.
    const VDevReply offered = VDevGiftCommands::offerRefusal(server, row);
    if (offered.code != 1)
        return offered;
    const int count = requestInt(request, "giftNum");
    // A missing maxGroup reads as -1, and values below 1 fall back to the general limit
    // kMostGifts. With a maxGroup of 10, a count of 10 passes and 11 is refused.
    const int maxGroup = row.value(QStringLiteral("maxGroup")).toInt(-1);
    const int largest = maxGroup >= 1 ? maxGroup : VDevGiftCommands::kMostGifts;
    if (count < 1 || count > largest)
        return refusalOf(VDevRoomVotes::kBadCount, QStringLiteral("礼物数量错误"));
    const qint64 price = qint64(row.value(QStringLiteral("price")).toDouble());
    // The tickets and their price, together or not at all.
    VDevWallet::Outcome paid = VDevWallet::Outcome::Done;
    // Runs inside the transaction of roomVoteCount, after the tickets are written. It leaves the
    // wallet's outcome in paid, because roomVoteCount itself only says true or false. A negative
    // price counts as too little money, since taking it off would add diamonds.
    const auto pay = [&] {
        paid = price < 0
            ? VDevWallet::Outcome::Short
            : VDevWallet::apply(server, request.userId, 0, -double(price * count), { request.command, receiver });
        return paid == VDevWallet::Outcome::Done;
    };
    // Three gifts worth 10 tickets each count 30 tickets and cost three times the price. If this
    // fails while paid is still Done, the wallet did not refuse, so the answer is that the vote
    // was not counted. Otherwise the answer follows the wallet's outcome.
    if (!roomVoteCount(state, *vote, *option, request.userId, qint64(count) * gift.ticket, false, 0, pay))
        return paid == VDevWallet::Outcome::Done
            ? refusalOf(VDevRoomVotes::kNotCounted, QStringLiteral("投票失败"))
            : VDevWallet::answerOf(paid, refusalOf(VDevGiftSendRules::kLowBalance, QStringLiteral("钻石不足")));
    return replyOf(request, {});
}

// A gift sent the ordinary way to an option's anchor counts in an anchor vote.
void roomVoteFollowSend(VDevRoomVotes& state, const VDevRequest& request, bool package)
{
    auto found = state.running.find(roomVoteRoomOf(state, request));
    // Only anchor votes follow ordinary sends. A subject vote takes its gift through its own
    // command, so a send in its room changes nothing here.
    if (found == state.running.end() || found->spec.subjectType != 2)
        return;
    const QString receiver = requestText(request, "userId");
    const QString giftId = requestText(request, "giftId");
    // The two send commands name the count differently, "num" for a package gift and "giftNum" for
    // the other. Factors below 1 count as 1: a giftNum of 5 with a groupNum of 2 makes 10 gifts,
    // with a groupNum of 0 it makes 5.
    const qint64 count
        = qint64(qMax(1, requestInt(request, package ? "num" : "giftNum"))) * qMax(1, requestInt(request, "groupNum"));
    qint64 tickets = 0;
    // votingType 5 counts the diamonds a gift is worth, whichever gift it is. The other types
    // count only the gifts listed in the vote.
    if (found->spec.votingType == 5) {
        const qint64 diamonds = qint64(state.server->dataTables()
                                           .row(QStringLiteral("GiftList.json"), giftId)
                                           .value(QStringLiteral("price"))
                                           .toDouble())
            * count;
        // Multiplying before dividing keeps part steps: with a threshold of 100 and a
        // diamondTicket of 2, 150 diamonds give 150 * 2 / 100 = 3 tickets. The remainder is
        // dropped with each send and not carried to the next one. Without a threshold each diamond
        // is one ticket.
        tickets = found->spec.diamondThreshold > 0 ? diamonds * found->spec.diamondTicket / found->spec.diamondThreshold
                                                   : diamonds;
    } else {
        for (const VDevRoomVotes::GiftTicket& gift : found->spec.giftTickets) {
            if (gift.giftId == giftId) {
                tickets = count * gift.ticket;
                break;
            }
        }
    }
    // A gift the vote does not list, or one worth too little for a single ticket, leaves no cast
    // and sends no push.
    if (tickets <= 0)
        return;
    for (Option& option : found->options) {
        // The option ids of an anchor vote are the anchors' user ids, so the receiver can be
        // compared directly. A gift to somebody who is no option goes uncounted.
        if (option.optionId == receiver) {
            // No payment step is passed, so following a send charges nothing here, unlike
            // roomVoteSubjectGift.
            roomVoteCount(state, *found, option, request.userId, tickets, false);
            return;
        }
    }
}

// ---- starting and ending ----

QList<Option> roomVoteOptions(VDevRoomVotes& state, const Spec& spec)
{
    QList<Option> options;
    for (const VDevRoomVotes::OptionSpec& entry : spec.options) {
        Option option;
        option.tickets = entry.tickets;
        // The anchor's user id serves as the option id because roomVoteFollowSend looks for the
        // receiver of a gift under it.
        if (spec.subjectType == 2) {
            option.optionId = entry.anchorId;
            // The name is settled when the vote is made and stored with the option, so a later
            // change of the nickname does not alter this vote.
            option.content = entry.content.isEmpty() ? roomVoteNickname(*state.server, entry.anchorId) : entry.content;
            option.headUrl = VDevUserDataCommands::userEntry(*state.server, entry.anchorId)
                                 .value(QStringLiteral("thirdIconurl"))
                                 .toString();
        } else {
            // Options draw on the same counter as votes, so their numbers have gaps: a vote V7
            // with two options takes O8 and O9, and the next vote is V10.
            option.optionId = QStringLiteral("O%1").arg(state.nextId++);
            option.content = entry.content;
        }
        options.append(option);
    }
    return options;
}

// Ends the room's running vote into the history; false when there is none
// or it could not be written.
bool roomVoteEndHere(VDevRoomVotes& state, const QString& asked, int type)
{
    const QString roomId = VDevRoomDataCommands::recordRoomId(*state.server, asked);
    if (!state.running.contains(roomId))
        return false;
    // Works on a copy, so the running vote keeps a realOverTime of 0 and goes on if the write
    // fails.
    Vote vote = state.running.value(roomId);
    vote.realOverTime = state.server->serverTimeMs();
    const bool ended = state.db->transaction([&] {
        // The condition real_over = 0 lets a vote end only once in the database: a second end
        // changes no row, fails the check below and leaves the first end time in place.
        return state.db->exec(QStringLiteral("UPDATE votes SET real_over = ? WHERE id = ? AND real_over = 0"),
                              { vote.realOverTime, vote.voteId })
            && state.db->changedRows() == 1;
    });
    if (!ended)
        return false;
    // The vote changes lists only after the commit. It ends now, so appending it keeps the history
    // oldest first, which roomVoteHistory relies on.
    state.running.remove(roomId);
    state.finished[roomId].append(vote);
    qInfo().noquote() << kRoomVoteTag << "vote" << vote.voteId << "of" << roomId << "ended" << type;
    roomVoteStatePush(*state.server, vote, type);
    return true;
}

// The vote ends at its planned time, in afterMs, if it still runs then.
void roomVoteEndLater(VDevRoomVotes& state, const QString& roomId, const QString& voteId, qint64 afterMs)
{
    // A planned time already past gives a negative delay, which becomes 0, so the vote ends on the
    // next turn of the event loop. The upper bound keeps the value within the int that singleShot
    // takes. With state as the context object, the timer is dropped when the state is destroyed.
    QTimer::singleShot(int(qBound<qint64>(0, afterMs, std::numeric_limits<int>::max())), &state,
                       [&state, roomId, voteId] {
                           // The vote may have ended early and another may run in the room by now:
                           // the timer of V5 must not end V8. A room without a running vote gives
                           // an empty id, which does not match either.
                           if (state.running.value(roomId).voteId == voteId)
                               roomVoteEndHere(state, roomId, 2);
                       });
}

// Starts a vote and returns its id, or an empty text when nothing was started. The caller must be
// on the server thread.
QString roomVoteStartHere(VDevRoomVotes& state, const QString& asked, const Spec& spec)
{
    const QString roomId = VDevRoomDataCommands::recordRoomId(*state.server, asked);
    // running holds one vote per room, so the old one is ended into the history first. If that end
    // cannot be written, no new vote starts, or the old one would be lost from memory while the
    // database still had it running.
    if (state.running.contains(roomId) && !roomVoteEndHere(state, roomId, 2))
        return QString();
    Vote vote;
    vote.voteId = QStringLiteral("V%1").arg(state.nextId++);
    vote.roomId = roomId;
    vote.spec = spec;
    vote.createTime = state.server->serverTimeMs();
    // 60 seconds from a createTime of 1000000 give 1060000. The factor is widened to 64 bits
    // first, as a long duration in milliseconds would overflow an int.
    vote.planOverTime = spec.autoOverSeconds > 0 ? vote.createTime + qint64(spec.autoOverSeconds) * 1000 : 0;
    vote.options = roomVoteOptions(state, spec);
    // Nothing enters running unless the whole vote was written. The ids drawn for a failed vote
    // are not given back, which only leaves a gap in the numbers.
    if (!state.db->transaction([&] { return roomVoteWriteVote(state, vote); }))
        return QString();
    state.running.insert(roomId, vote);
    // The timer gets the ids and not the vote, since the entry in running may be gone or replaced
    // when it fires.
    if (spec.autoOverSeconds > 0)
        roomVoteEndLater(state, roomId, vote.voteId, qint64(spec.autoOverSeconds) * 1000);
    qInfo().noquote() << kRoomVoteTag << "vote" << vote.voteId << "started in" << roomId;
    roomVoteStatePush(*state.server, vote, 1);
    return vote.voteId;
}

// ---- the demo data ----

Spec roomVoteSpecOf(const QJsonObject& entry, const Spec& base = Spec())
{
    Spec spec = base;
    // The fallback is used when the key is missing and also when its value is no whole number, so
    // a wrong type in the JSON leaves the base's value in place.
    const auto number
        = [&entry](const char* key, int fallback) { return entry.value(QLatin1String(key)).toInt(fallback); };
    spec.title = entry.value(QStringLiteral("title")).toString(spec.title);
    spec.subjectType = number("subjectType", spec.subjectType);
    spec.votingType = number("votingType", spec.votingType);
    spec.mulipleLimit = number("mulipleLimit", spec.mulipleLimit);
    spec.freeTicket = number("freeTicket", spec.freeTicket);
    spec.autoOverSeconds = number("autoOverSeconds", spec.autoOverSeconds);
    spec.diamondThreshold = number("diamondThreshold", int(spec.diamondThreshold));
    spec.diamondTicket = number("diamondTicket", int(spec.diamondTicket));
    // Lists are replaced as a whole, not merged: an entry with one gift drops all gifts of the
    // base, and an empty array leaves none. Without the key the base's list stays.
    if (entry.contains(QStringLiteral("giftTickets"))) {
        spec.giftTickets.clear();
        for (const QJsonValue& gift : entry.value(QStringLiteral("giftTickets")).toArray())
            spec.giftTickets.append({ gift.toObject().value(QStringLiteral("giftId")).toString(),
                                      gift.toObject().value(QStringLiteral("ticket")).toInt() });
    }
    if (entry.contains(QStringLiteral("options"))) {
        spec.options.clear();
        for (const QJsonValue& value : entry.value(QStringLiteral("options")).toArray()) {
            const QJsonObject option = value.toObject();
            spec.options.append({ option.value(QStringLiteral("content")).toString(),
                                  option.value(QStringLiteral("anchorId")).toString(),
                                  qint64(option.value(QStringLiteral("tickets")).toDouble()) });
        }
    }
    return spec;
}

// "voters": {"<userId>": {"<option index>": tickets}}.
QHash<QString, QHash<int, qint64>> roomVoteVotersOf(const QJsonObject& entry)
{
    // The inner keys are option indexes as text: {"0": 3, "2": 1} gives three tickets to the first
    // option and one to the third. A user with an empty object gets no entry, and so no ballot.
    QHash<QString, QHash<int, qint64>> voters;
    const QJsonObject all = entry.value(QStringLiteral("voters")).toObject();
    for (auto user = all.constBegin(); user != all.constEnd(); ++user) {
        const QJsonObject given = user.value().toObject();
        for (auto option = given.constBegin(); option != given.constEnd(); ++option)
            voters[user.key()].insert(option.key().toInt(), qint64(option.value().toDouble()));
    }
    return voters;
}

// Adds a vote that is already over, ended endedMs milliseconds ago, with its ballots. It starts no
// timer and tells no room. Returns the new id, or an empty text when the vote could not be
// written.
QString roomVoteAddFinishedHere(VDevRoomVotes& state, const QString& asked, const Spec& spec, qint64 endedMs,
                                const QHash<QString, QHash<int, qint64>>& voters)
{
    const QString roomId = VDevRoomDataCommands::recordRoomId(*state.server, asked);
    Vote vote;
    vote.voteId = QStringLiteral("V%1").arg(state.nextId++);
    vote.roomId = roomId;
    vote.spec = spec;
    vote.realOverTime = state.server->serverTimeMs() - endedMs;
    // The start is worked back from the end by the planned duration, at least one second, so
    // createTime is before realOverTime even for a vote without a planned end.
    vote.createTime = vote.realOverTime - qMax(1, spec.autoOverSeconds) * 1000LL;
    vote.planOverTime = spec.autoOverSeconds > 0 ? vote.realOverTime : 0;
    vote.options = roomVoteOptions(state, spec);
    for (auto user = voters.constBegin(); user != voters.constEnd(); ++user) {
        Ballot& ballot = vote.ballots[user.key()];
        for (auto given = user->constBegin(); given != user->constEnd(); ++given) {
            // The voters name options by index, and an index outside the vote's options is skipped
            // instead of reading past the list.
            if (given.key() < 0 || given.key() >= vote.options.size())
                continue;
            Option& option = vote.options[given.key()];
            // Voters' tickets come on top of those the option starts with: 10 in the spec and 3
            // given make 13. Each option a voter gave to counts as one cast, whatever the number
            // of tickets.
            option.tickets += given.value();
            ballot.tickets[option.optionId] += given.value();
            ++ballot.casts;
        }
    }
    if (!state.db->transaction([&] { return roomVoteWriteVote(state, vote); }))
        return QString();
    QList<Vote>& history = state.finished[roomId];
    // Oldest first: a vote that ended earlier goes before the later ones.
    int at = history.size();
    // Ends at 100, 200 and 300 and a new one at 200 give the place just before 300, because votes
    // with an equal end stay ahead of the new one.
    while (at > 0 && history.at(at - 1).realOverTime > vote.realOverTime)
        --at;
    history.insert(at, vote);
    return vote.voteId;
}

// ---- the kept votes ----

// The votes of the database into running and finished; the running ones end
// at their planned time (at once when it passed meanwhile).
void roomVoteLoad(VDevRoomVotes& state)
{
    VDevDatabase& db = *state.db;
    // Cleared first because this also runs again after a failed demo load, when both lists may
    // hold votes the database did not keep.
    state.running.clear();
    state.finished.clear();
    // A database without a stored counter gives 0 here, so the ids begin at 1.
    state.nextId = qMax(1, db.meta(kRoomVoteNextIdKey).toInt());
    // Sorting by real_over lets the loop simply append each finished vote and still have the
    // history oldest first. Equal ends keep the order in which they were inserted.
    const QList<QVariantList> votes = db.rows(
        QStringLiteral("SELECT id, room, spec, created, plan_over, real_over FROM votes ORDER BY real_over, rowid"));
    for (const QVariantList& row : votes) {
        Vote vote;
        vote.voteId = row.at(0).toString();
        vote.roomId = row.at(1).toString();
        vote.spec = roomVoteSpecOf(QJsonDocument::fromJson(row.at(2).toString().toUtf8()).object());
        vote.createTime = row.at(3).toLongLong();
        vote.planOverTime = row.at(4).toLongLong();
        vote.realOverTime = row.at(5).toLongLong();
        for (const QVariantList& option : db.rows(
                 QStringLiteral("SELECT id, content, head, tickets FROM vote_options WHERE vote = ? ORDER BY position"),
                 { vote.voteId }))
            vote.options.append({ option.at(0).toString(), option.at(1).toString(), option.at(2).toString(),
                                  option.at(3).toLongLong() });
        // A ballot is put together from two tables, its tickets from this one and its casts and
        // free tickets from the next. operator[] creates it at whichever comes first.
        for (const QVariantList& given :
             db.rows(QStringLiteral("SELECT user, option, tickets FROM vote_tickets WHERE vote = ?"), { vote.voteId }))
            vote.ballots[given.at(0).toString()].tickets.insert(given.at(1).toString(), given.at(2).toLongLong());
        for (const QVariantList& voter : db.rows(
                 QStringLiteral("SELECT user, casts, free_used FROM vote_voters WHERE vote = ?"), { vote.voteId })) {
            Ballot& ballot = vote.ballots[voter.at(0).toString()];
            ballot.casts = voter.at(1).toInt();
            ballot.freeUsed = voter.at(2).toInt();
        }
        // A realOverTime of 0 marks a vote that still runs, so an ended one must never be stored
        // with 0.
        if (vote.realOverTime != 0) {
            state.finished[vote.roomId].append(vote);
            continue;
        }
        state.running.insert(vote.roomId, vote);
        // The delay is measured from now and not from createTime, so time spent while the server
        // was down counts as well. When a reload sets a second timer for the same vote, the id
        // check in roomVoteEndLater makes the later one do nothing.
        if (vote.planOverTime > 0)
            roomVoteEndLater(state, vote.roomId, vote.voteId, vote.planOverTime - state.server->serverTimeMs());
    }
}

void roomVoteOpen(VDevRoomVotes& state, VDevDatabase& db)
{
    // Set before the load below, which reads through state.db.
    state.db = &db;
    // The keys over (vote, user, option) and (vote, user) are the conflict targets of the inserts
    // in roomVoteWriteCount, which would fail without them. UNIQUE(vote, id) lets an UPDATE by
    // option id touch at most one row.
    db.ensureSchema(
        { QStringLiteral(
              "CREATE TABLE IF NOT EXISTS votes(id TEXT PRIMARY KEY, room TEXT NOT NULL, spec TEXT NOT NULL, "
              "created INTEGER NOT NULL, plan_over INTEGER NOT NULL, real_over INTEGER NOT NULL)"),
          QStringLiteral("CREATE INDEX IF NOT EXISTS votes_room ON votes(room, real_over)"),
          QStringLiteral("CREATE TABLE IF NOT EXISTS vote_options(vote TEXT NOT NULL REFERENCES votes(id), "
                         "position INTEGER NOT NULL, id TEXT NOT NULL, content TEXT, head TEXT, "
                         "tickets INTEGER NOT NULL, PRIMARY KEY(vote, position), UNIQUE(vote, id))"),
          QStringLiteral("CREATE TABLE IF NOT EXISTS vote_tickets(vote TEXT NOT NULL REFERENCES votes(id), "
                         "user TEXT NOT NULL, option TEXT NOT NULL, tickets INTEGER NOT NULL, "
                         "PRIMARY KEY(vote, user, option))"),
          QStringLiteral("CREATE TABLE IF NOT EXISTS vote_voters(vote TEXT NOT NULL REFERENCES votes(id), "
                         "user TEXT NOT NULL, casts INTEGER NOT NULL, free_used INTEGER NOT NULL, "
                         "PRIMARY KEY(vote, user))") });
    roomVoteLoad(state);
}

// ---- the admin route ----

VDevHttpReply roomVoteAdmin(VDevServer& server, const VDevHttpRequest& request)
{
    // The token is checked before the body is parsed or the vote state is touched, so a caller
    // without it learns nothing about rooms or kinds.
    if (!VDevAdminPush::sameToken(request.header(VDevAdminPush::kTokenHeader), server.adminToken().toUtf8()))
        return jsonHttpReply(403, { { QStringLiteral("error"), QStringLiteral("admin token missing or wrong") } });
    const QJsonDocument doc = QJsonDocument::fromJson(request.body);
    const QJsonObject body = doc.object();
    // Going through QVariant accepts the room id as a JSON number or as text, 1234 as well as
    // "1234".
    const QString roomId
        = VDevRoomDataCommands::recordRoomId(server, body.value(QStringLiteral("roomId")).toVariant().toString());
    const QString action = body.value(QStringLiteral("action")).toString();
    // A body that is not valid JSON gives an empty document, which is no object, so it ends here
    // too.
    if (!doc.isObject() || roomId.isEmpty())
        return jsonHttpReply(400, { { QStringLiteral("error"), QStringLiteral("\"roomId\" missing") } });
    VDevRoomVotes& state = VDevRoomVotes::of(server);
    if (action == QLatin1String("end")) {
        // Asked separately because roomVoteEndHere returns false both for a missing vote and for a
        // failed write, and the route answers these with 404 and 500.
        if (!state.running.contains(roomId))
            return jsonHttpReply(404, { { QStringLiteral("error"), QStringLiteral("no running vote") } });
        // Read before the end, which takes the vote out of running.
        const QString voteId = state.running.value(roomId).voteId;
        if (!roomVoteEndHere(state, roomId, body.value(QStringLiteral("type")).toInt(2)))
            return jsonHttpReply(500, { { QStringLiteral("error"), QStringLiteral("the end could not be kept") } });
        return jsonHttpReply(200, { { QStringLiteral("ended"), voteId } });
    }
    if (action == QLatin1String("start")) {
        const QString kind = body.value(QStringLiteral("kind")).toString();
        // The refusal lists the known kinds in the order of the demo file, so a caller can choose
        // one from the answer.
        if (!state.demoSpecs.contains(kind))
            return jsonHttpReply(400,
                                 { { QStringLiteral("error"), QStringLiteral("unknown kind") },
                                   { QStringLiteral("kinds"), QJsonArray::fromStringList(state.demoOrder) } });
        return jsonHttpReply(
            200, { { QStringLiteral("started"), roomVoteStartHere(state, roomId, state.demoSpecs.value(kind)) } });
    }
    return jsonHttpReply(400, { { QStringLiteral("error"), QStringLiteral("\"action\" is \"start\" or \"end\"") } });
}
} // namespace

VDevRoomVotes::VDevRoomVotes(QObject* parent)
    : QObject(parent)
{
}

VDevRoomVotes& VDevRoomVotes::of(VDevServer& server)
{
    VDevRoomVotes& state = serverState<VDevRoomVotes>(server, QStringLiteral("VDevRoomVotes"));
    // True only at the first use for a server. server must be set before roomVoteOpen, because
    // loading running votes asks it for the time to set their timers.
    if (!state.server) {
        state.server = &server;
        roomVoteOpen(state, server.database());
    }
    return state;
}

QString VDevRoomVotes::startVote(VDevServer& server, const QString& roomId, const Spec& spec)
{
    // run gives back what the lambda returns, here the new vote's id or an empty text on failure.
    // The handlers use the same state without a lock, so the work has to happen on their thread.
    return server.serverThread().run([&] { return roomVoteStartHere(of(server), roomId, spec); });
}

bool VDevRoomVotes::endVote(VDevServer& server, const QString& roomId, int type)
{
    // False means that no vote ran in the room or that its end could not be written; in the second
    // case it is still running.
    return server.serverThread().run([&] { return roomVoteEndHere(of(server), roomId, type); });
}

// endedMs is how long ago the vote ended, not a point in time. The keys of the inner hash are
// indexes into the options of the spec.
QString VDevRoomVotes::addFinishedVote(VDevServer& server, const QString& roomId, const Spec& spec, qint64 endedMs,
                                       const QHash<QString, QHash<int, qint64>>& voters)
{
    return server.serverThread().run(
        [&] { return roomVoteAddFinishedHere(of(server), roomId, spec, endedMs, voters); });
}

QString VDevRoomVotes::runningVoteId(VDevServer& server, const QString& roomId)
{
    // Without a running vote, value() gives a default Vote, so the result is an empty text.
    return server.serverThread().run(
        [&] { return of(server).running.value(VDevRoomDataCommands::recordRoomId(server, roomId)).voteId; });
}

QStringList VDevRoomVotes::optionIds(VDevServer& server, const QString& roomId)
{
    // The ids come in the order of the spec, so the second entry belongs to the second option. The
    // list is empty when no vote runs.
    return server.serverThread().run([&] {
        QStringList ids;
        for (const Option& option :
             of(server).running.value(VDevRoomDataCommands::recordRoomId(server, roomId)).options)
            ids << option.optionId;
        return ids;
    });
}

qint64 VDevRoomVotes::optionTickets(VDevServer& server, const QString& roomId, const QString& optionId)
{
    return server.serverThread().run([&] {
        for (const Option& option :
             of(server).running.value(VDevRoomDataCommands::recordRoomId(server, roomId)).options) {
            if (option.optionId == optionId)
                return option.tickets;
        }
        // -1 means no running vote or no such option, while 0 is an option without tickets. The
        // cast gives both returns of the lambda the same type.
        return qint64(-1);
    });
}

int VDevRoomVotes::freeTicketsLeft(VDevServer& server, const QString& roomId, const QString& userId)
{
    return server.serverThread().run([&] {
        // The same calculation as "lessFreeTicket" in the info answer, so both agree for a running
        // vote.
        return roomVoteFreeLeft(of(server).running.value(VDevRoomDataCommands::recordRoomId(server, roomId)), userId);
    });
}

int VDevRoomVotes::historySize(VDevServer& server, const QString& roomId)
{
    // Counts what finished holds, even while setHistoryEmpty makes the history answers empty.
    return server.serverThread().run(
        [&] { return int(of(server).finished.value(VDevRoomDataCommands::recordRoomId(server, roomId)).size()); });
}

void VDevRoomVotes::setInfoMode(VDevServer& server, InfoMode mode)
{
    // Holds for all rooms of the server until it is set again.
    server.serverThread().run([&] { of(server).infoMode = mode; });
}

void VDevRoomVotes::setInfoSlow(VDevServer& server, bool slow)
{
    // Only the server's reply delay changes, not the vote state, and a delay of 0 turns it off
    // again.
    server.setReplyDelay(kVoteInfoCommand, slow ? kSlowMs : 0);
}

void VDevRoomVotes::setFreeVoteSlow(VDevServer& server, bool slow)
{
    server.setReplyDelay(kFreeVoteCommand, slow ? kSlowMs : 0);
}

void VDevRoomVotes::setHistoryEmpty(VDevServer& server, bool empty)
{
    // Only the answers become empty; the finished votes stay in memory and in the database and
    // show again once this is switched off.
    server.serverThread().run([&] { of(server).historyEmpty = empty; });
}

QStringList VDevRoomVotes::demoKinds(VDevServer& server)
{
    return server.serverThread().run([&] { return of(server).demoOrder; });
}

QString VDevRoomVotes::startDemoVote(VDevServer& server, const QString& roomId, const QString& kind)
{
    return server.serverThread().run([&] {
        VDevRoomVotes& state = of(server);
        // An unknown kind gives an empty text, just like a start that failed.
        return state.demoSpecs.contains(kind) ? roomVoteStartHere(state, roomId, state.demoSpecs.value(kind))
                                              : QString();
    });
}

// Takes the kinds of votes from votes.json on each call, but its history and running vote only
// once per database. False means an unreadable file or a seed that failed.
bool VDevRoomVotes::loadDemo(VDevServer& server, const QString& folder)
{
    QFile file(QDir(folder).filePath(QStringLiteral("votes.json")));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QJsonParseError error;
    const QJsonObject demo = QJsonDocument::fromJson(file.readAll(), &error).object();
    // The file is read and parsed before the state is touched, so a bad one changes nothing.
    if (error.error != QJsonParseError::NoError)
        return false;
    return server.serverThread().run([&] {
        VDevRoomVotes& state = of(server);
        const QString roomId = demo.value(QStringLiteral("room")).toString();
        for (const QJsonValue& value : demo.value(QStringLiteral("kinds")).toArray()) {
            const QJsonObject entry = value.toObject();
            const QString kind = entry.value(QStringLiteral("kind")).toString();
            state.demoSpecs.insert(kind, roomVoteSpecOf(entry));
            // demoOrder keeps the order of the file, which demoKinds and the admin route show.
            state.demoOrder.append(kind);
        }
        // The history and the running vote once per database.
        const bool seeded = state.db->transaction([&] {
            // A database that already took this seed counts as success: the kinds above are
            // loaded, and its votes came back through roomVoteLoad.
            if (!state.db->takeSeed(QStringLiteral("votes")))
                return true;
            for (const QJsonValue& value : demo.value(QStringLiteral("history")).toArray()) {
                const QJsonObject entry = value.toObject();
                // A history entry starts from the spec of its kind and overrides only the keys it
                // has itself. A kind that is not known starts from a default Spec.
                const Spec spec
                    = roomVoteSpecOf(entry, state.demoSpecs.value(entry.value(QStringLiteral("kind")).toString()));
                // The file gives minutes: an endedMinutesAgo of 90 becomes 5400000 ms. One entry
                // that cannot be written fails the whole seed.
                if (roomVoteAddFinishedHere(state, roomId, spec,
                                            qint64(entry.value(QStringLiteral("endedMinutesAgo")).toDouble()) * 60000,
                                            roomVoteVotersOf(entry))
                        .isEmpty())
                    return false;
            }
            const QString start = demo.value(QStringLiteral("start")).toString();
            // A "start" that names no known kind starts nothing and is still a success; a known
            // kind that fails to start fails the seed.
            return !state.demoSpecs.contains(start)
                || !roomVoteStartHere(state, roomId, state.demoSpecs.value(start)).isEmpty();
        });
        // Memory follows what the database kept.
        if (!seeded)
            roomVoteLoad(state);
        return seeded;
    });
}

VDevModuleRows VDevRoomVotes::rows(VDevServer& server)
{
    VDevModuleRows rows;
    // The handlers are called after this function has returned, so they keep a pointer to the
    // state, which must live as long as these rows do. Calling of() here also opens the database
    // and loads the kept votes before the first request.
    VDevRoomVotes* state = &of(server);
    rows.command(kVoteInfoCommand, [state](const VDevRequest& r) { return roomVoteInfo(*state, r); });
    rows.command(QStringLiteral("RoomCmd.getRoomVoteSubjectInfosHistory"),
                 [state](const VDevRequest& r) { return roomVoteHistory(*state, r); });
    rows.command(kFreeVoteCommand, [state](const VDevRequest& r) { return roomVoteFree(*state, r); });
    rows.command(QStringLiteral("RoomCmd.subjectVote"),
                 [state](const VDevRequest& r) { return roomVoteChoice(*state, r); });
    rows.command(QStringLiteral("RoomCmd.subjectGiftVote"),
                 [state](const VDevRequest& r) { return roomVoteSubjectGift(*state, r); });
    VDevServer* self = &server;
    rows.http(QStringLiteral("POST"), QLatin1String(kAdminPath),
              [self](const VDevHttpRequest& request) { return roomVoteAdmin(*self, request); });
    return rows;
}

VDevHook VDevRoomVotes::sendHook(VDevServer& server)
{
    // The step below runs for both send commands and is given the reply too. It passes on whether
    // the command was the package one, since the two name their gift count differently.
    VDevRoomVotes* state = &of(server);
    const QString package = QStringLiteral("BagCmd.sendPackageGift");
    return { QStringLiteral("room votes"),
             { QStringLiteral("BagCmd.sendGiftNew"), package },
             nullptr,
             [state, package](const VDevRequest& request, const VDevReply&, const QVariant&) {
                 roomVoteFollowSend(*state, request, request.command == package);
             } };
}
