/*
 * Keeps the running PKs of a server in a list and moves them second by second from fight to
 * punishment to removal. startHere checks a setup, pushes the opening messages, appends the fight
 * and starts the shared clock; pkTick then advances the fights through tickFight and endFight.
 * Room gifts arrive through an observer and change a side's score while the fight phase lasts. The
 * public methods other than rows() reach this state through run() of the server thread. rows() has
 * to come first, because it sets the timer's interval and connects it.
 */
#include "VDevPkFights.h"

#include "VDevAccounts.h"
#include "VDevAdminPush.h"
#include "VDevFightState.h"
#include "VDevGiftCommands.h"
#include "VDevHttpReply.h"
#include "VDevHttpRequest.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"

#include <QDebug>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>

#include <algorithm>
#include <array>
#include <limits>

namespace {
const char* const kPkTag = "devserver pk:";
const QString kInvitePush = QStringLiteral("LiveResult.InviteActionBroadcast");
const QString kHeartBeatPush = QStringLiteral("LiveResult.FightHeartBeatBroadcast");
const QString kRankPush = QStringLiteral("LiveResult.FightRankInfo");
const QString kWinPush = QStringLiteral("LiveResult.FightWinInfoBroadcast");
constexpr int kInviteAccepted = 2;
constexpr int kFighting = 5;
constexpr int kPunishment = 6;
constexpr int kOver = 7;
// Values of "killMomentStatus": killStatus derives the first two from the time left, endFight
// fixes one of the last two.
constexpr int kKillAhead = 0;
constexpr int kKillRunning = 1;
constexpr int kKilled = 2;
constexpr int kKillOver = 3;
constexpr int kTopContributors = 3;

struct Contribution
{
    QString userId;
    qint64 score = 0;
};

struct FightSide
{
    VDevPkFights::Side side;
    QList<Contribution> contributions; // highest first
};

// One PK with its own copy of the setup. sides holds the inviter at 0 and the invitee at 1, so the
// peer of a side is at 1 - index. fightLeft counts down first; punishLeft and finalKillStatus get
// their real values in endFight, which also sets punishing.
struct Fight
{
    VDevPkFights::Setup spec;
    std::array<FightSide, 2> sides;
    int fightLeft = 0;
    int punishLeft = 0;
    bool punishing = false;
    int finalKillStatus = kKillOver;
};

// The timer is a child of the state so that it follows the state to another thread. As a member it
// is destroyed before the QObject base, which therefore does not delete it a second time.
class PkFightState : public QObject
{
public:
    explicit PkFightState(QObject* parent)
        : QObject(parent)
        , clock(this)
    {
    }
    QList<Fight> fights;
    // While set, startHere leaves the clock stopped and fights advance through step().
    bool manual = false;
    QTimer clock;
};

PkFightState& pkStateOf(VDevServer& server)
{
    return serverState<PkFightState>(server, QStringLiteral("VDevPkFightState"));
}

// The room is derived from the id alone, "10002" giving "LP10002", so an anchor in one fight at
// most also means a room in one fight at most.
QString liveRoomOf(const QString& anchorId)
{
    return QStringLiteral("LP") + anchorId;
}

// Scores are summed in 64 bits but sent as int: 3000000000 goes out as 2147483647 and a negative
// value as 0.
int wireValue(qint64 value)
{
    return int(std::clamp<qint64>(value, 0, std::numeric_limits<qint32>::max()));
}

QString nicknameOf(VDevServer& server, const QString& userId)
{
    const VDevAccounts::User* user = server.accounts().findAccount(userId);
    return user ? user->nickname : QString();
}

// Pushed to both rooms and kept as each room's fight.
void pkPush(VDevServer& server, const Fight& fight, const QString& name, const QVariantMap& fields)
{
    for (const FightSide& side : fight.sides) {
        server.sendRoomPush(side.side.roomId, name, fields);
        VDevFightState::notePush(server, side.side.roomId, name, fields);
    }
}

// With 300 seconds and killSeconds 60 the status is 0 from 300 down to 61 seconds left and 1 from
// 60 down to 1. After that the stored outcome counts, so endFight has to set it before it pushes
// ranks. With killSeconds 0 the status goes from 0 straight to the outcome.
int killStatus(const Fight& fight)
{
    if (fight.punishing || fight.fightLeft <= 0)
        return fight.finalKillStatus;
    return fight.fightLeft > fight.spec.killSeconds ? kKillAhead : kKillRunning;
}

QVariantList contributorFields(VDevServer& server, const FightSide& side)
{
    QVariantList users;
    // Relies on the order kept by addContribution; a side with fewer than three contributors sends
    // just those it has.
    for (const Contribution& entry : side.contributions.mid(0, kTopContributors)) {
        users << QVariantMap { { QStringLiteral("userId"), entry.userId },
                               { QStringLiteral("userName"), nicknameOf(server, entry.userId) },
                               { QStringLiteral("funLevel"), 1 },
                               { QStringLiteral("score"), wireValue(entry.score) } };
    }
    return users;
}

// One side's rank: its own score as "total", the other's as "targetPkValue".
QVariantMap rankFields(VDevServer& server, const Fight& fight, int index, bool changed)
{
    const FightSide& own = fight.sides.at(index);
    const FightSide& other = fight.sides.at(1 - index);
    const int status = killStatus(fight);
    QVariantMap fields { { QStringLiteral("roomId"), own.side.roomId },
                         { QStringLiteral("total"), wireValue(own.side.score) },
                         { QStringLiteral("isChange"), changed },
                         { QStringLiteral("killMomentStatus"), status },
                         { QStringLiteral("pkLeadValue"), fight.spec.killLead },
                         { QStringLiteral("targetPkValue"), wireValue(other.side.score) },
                         { QStringLiteral("userInfos"), contributorFields(server, own) } };
    // The two countdowns exclude each other, and after the fight neither is sent. At 300 seconds
    // left with killSeconds 60 the client is told 240 seconds to the kill moment; at 45 left it is
    // told 45 to the kill.
    if (status == kKillAhead)
        fields.insert(QStringLiteral("remainSecondToEnterKillMoment"), fight.fightLeft - fight.spec.killSeconds);
    else if (status == kKillRunning)
        fields.insert(QStringLiteral("remainSecondToSuccessKill"), fight.fightLeft);
    return fields;
}

// Both rooms receive both ranks, told apart by "roomId". changedSide marks the side a gift has
// just moved; -1 marks neither, for pushes caused by the clock or the start.
void pushRanks(VDevServer& server, const Fight& fight, int changedSide)
{
    for (int i = 0; i < 2; ++i)
        pkPush(server, fight, kRankPush, rankFields(server, fight, i, i == changedSide));
}

// Each room's own result: its score first.
void pushResults(VDevServer& server, const Fight& fight, int type)
{
    for (int i = 0; i < 2; ++i) {
        const FightSide& own = fight.sides.at(i);
        const FightSide& other = fight.sides.at(1 - i);
        const QVariantMap fields { { QStringLiteral("userId"), own.side.anchorId },
                                   { QStringLiteral("total"), wireValue(own.side.score) },
                                   { QStringLiteral("fightId"), other.side.anchorId },
                                   { QStringLiteral("fightTotal"), wireValue(other.side.score) },
                                   { QStringLiteral("type"), type },
                                   { QStringLiteral("countDown"), type == kPunishment ? fight.punishLeft : 0 },
                                   { QStringLiteral("pkKillMomentEnd"), fight.finalKillStatus == kKilled ? 1 : 0 },
                                   { QStringLiteral("userInfos"), contributorFields(server, own) } };
        // Does not go through pkPush, which would send the same fields to both rooms, while here
        // each room needs the result seen from its own anchor.
        server.sendRoomPush(own.side.roomId, kWinPush, fields);
        VDevFightState::notePush(server, own.side.roomId, kWinPush, fields);
    }
}

void pushHeartBeat(VDevServer& server, const Fight& fight)
{
    pkPush(server, fight, kHeartBeatPush,
           { { QStringLiteral("type"), fight.punishing ? kPunishment : kFighting },
             { QStringLiteral("duration"), fight.punishing ? fight.punishLeft : fight.fightLeft } });
}

// Switches the fight to its punishment phase. The outcome and punishLeft are set before the pushes
// because killStatus, "countDown" and "pkKillMomentEnd" read them.
void endFight(VDevServer& server, Fight& fight)
{
    const qint64 lead = fight.sides.at(0).side.score - fight.sides.at(1).side.score;
    // A lead equal to killLead already kills: 5000 against 0 does with the default, 4999 against 0
    // does not. The test for 0 keeps a draw from counting as a kill when killLead is 0.
    fight.finalKillStatus = qAbs(lead) >= fight.spec.killLead && lead != 0 ? kKilled : kKillOver;
    fight.punishing = true;
    fight.punishLeft = fight.spec.punishSeconds;
    pushRanks(server, fight, -1);
    pushResults(server, fight, kPunishment);
    qInfo().noquote() << kPkTag << fight.sides.at(0).side.anchorId << fight.sides.at(0).side.score << ":"
                      << fight.sides.at(1).side.anchorId << fight.sides.at(1).side.score
                      << (fight.finalKillStatus == kKilled ? "by a kill" : "");
}

// One second of the fight; false once the PK is over.
bool tickFight(VDevServer& server, Fight& fight)
{
    if (fight.punishing) {
        // A punishment of 60 seconds gives heartbeats from 59 down to 1. The 60th tick sends the
        // closing result in place of a heartbeat with 0.
        if (--fight.punishLeft > 0) {
            pushHeartBeat(server, fight);
            return true;
        }
        pushResults(server, fight, kOver);
        return false;
    }
    if (--fight.fightLeft <= 0) {
        endFight(server, fight);
        // With punishSeconds 0 there is no later tick to wait for, so the second call takes the
        // punishing branch at once. Both results, type 6 and type 7, then go out in the same
        // second and the fight is removed.
        return fight.punishLeft > 0 || tickFight(server, fight);
    }
    pushHeartBeat(server, fight);
    // The second in which the kill moment begins: the ranks are pushed again so that clients see
    // the status change from 0 to 1 without waiting for a gift.
    if (fight.fightLeft == fight.spec.killSeconds)
        pushRanks(server, fight, -1);
    return true;
}

void pkTick(VDevServer& server)
{
    PkFightState& state = pkStateOf(server);
    // Runs from the back so that removing a finished fight does not shift the ones still to be
    // ticked.
    for (int i = state.fights.size() - 1; i >= 0; --i) {
        if (!tickFight(server, state.fights[i]))
            state.fights.removeAt(i);
    }
    // An idle server has no running clock; the next startHere starts it again unless it is manual.
    if (state.fights.isEmpty())
        state.clock.stop();
}

// Gives a pointer into the list, valid only until a fight is added or removed. The first match is
// the only one, since startRefusal turns down an anchor who is already fighting.
Fight* fightOfAnchor(PkFightState& state, const QString& anchorId)
{
    for (Fight& fight : state.fights) {
        for (const FightSide& side : fight.sides) {
            if (side.side.anchorId == anchorId)
                return &fight;
        }
    }
    return nullptr;
}

QString startRefusal(VDevServer& server, const VDevPkFights::Setup& spec)
{
    for (const QString& anchorId : { spec.inviterId, spec.inviteeId }) {
        const VDevAccounts::User* anchor = anchorId.isEmpty() ? nullptr : server.accounts().findAccount(anchorId);
        // The account found must carry exactly this id, because the room name and the later search
        // by receiver are built on the text given here.
        if (!anchor || anchor->userId != anchorId || !anchor->isSignAnchor)
            return QStringLiteral("not a signed anchor: ") + anchorId;
        if (fightOfAnchor(pkStateOf(server), anchorId))
            return QStringLiteral("already in a PK: ") + anchorId;
    }
    if (spec.inviterId == spec.inviteeId)
        return QStringLiteral("the same anchor twice");
    if (spec.seconds < 1 || spec.punishSeconds < 0 || spec.killSeconds < 0 || spec.killLead < 0)
        return QStringLiteral("no fight time, or a negative time or lead");
    return QString();
}

// Does the work behind both start() and the admin request; a refusal returns before anything is
// pushed or stored.
QString startHere(VDevServer& server, const VDevPkFights::Setup& spec)
{
    const QString refusal = startRefusal(server, spec);
    if (!refusal.isEmpty())
        return refusal;
    Fight fight;
    fight.spec = spec;
    // Set before the first ranks are pushed, as killStatus would take a fight with 0 seconds left
    // for a finished one.
    fight.fightLeft = spec.seconds;
    fight.sides.at(0).side = { spec.inviterId, liveRoomOf(spec.inviterId), 0 };
    fight.sides.at(1).side = { spec.inviteeId, liveRoomOf(spec.inviteeId), 0 };
    pkPush(server, fight, kInvitePush,
           { { QStringLiteral("inviterId"), spec.inviterId },
             { QStringLiteral("inviterName"), nicknameOf(server, spec.inviterId) },
             { QStringLiteral("inviteeId"), spec.inviteeId },
             { QStringLiteral("inviteeName"), nicknameOf(server, spec.inviteeId) },
             { QStringLiteral("type"), kInviteAccepted },
             { QStringLiteral("duration"), spec.seconds },
             { QStringLiteral("title"), QStringLiteral("PK挑战") },
             { QStringLiteral("content"), QStringLiteral("来一场PK吧") } });
    pushRanks(server, fight, -1);
    pushHeartBeat(server, fight);
    PkFightState& state = pkStateOf(server);
    state.fights.append(fight);
    // One clock serves the whole list. Starting an active QTimer restarts its interval, which
    // would stretch the current second of fights already running.
    if (!state.manual && !state.clock.isActive())
        state.clock.start();
    qInfo().noquote() << kPkTag << spec.inviterId << "against" << spec.inviteeId << "for" << spec.seconds << "s";
    return QString();
}

void addContribution(FightSide& side, const QString& userId, qint64 worth)
{
    side.side.score += worth;
    auto found = std::find_if(side.contributions.begin(), side.contributions.end(),
                              [&userId](const Contribution& entry) { return entry.userId == userId; });
    if (found == side.contributions.end())
        side.contributions.append({ userId, worth });
    else
        found->score += worth;
    // The stable sort leaves equal scores in their former order: with A at 300 and B at 200, a
    // gift of 100 from B makes both 300 and A stays first.
    std::stable_sort(side.contributions.begin(), side.contributions.end(),
                     [](const Contribution& a, const Contribution& b) { return a.score > b.score; });
}

// A room gift to an anchor of a fight in its fight phase moves that side.
void pkNoteSend(VDevServer& server, const QString& userId, const QString& giftId, const QStringList& receivers,
                int each)
{
    // The worth counts in full for each receiver, not split among them: 3 gifts worth 10 add 30 to
    // every receiving anchor in a fight phase. Gifts worth nothing cause no push.
    const qint64 worth = VDevGiftCommands::giftWorth(server, giftId) * each;
    if (worth <= 0)
        return;
    PkFightState& state = pkStateOf(server);
    for (const QString& receiver : receivers) {
        Fight* fight = fightOfAnchor(state, receiver);
        // Scores are frozen once the punishment starts, so the closing result repeats the score
        // that decided the fight.
        if (!fight || fight->punishing)
            continue;
        const int index = fight->sides.at(0).side.anchorId == receiver ? 0 : 1;
        addContribution(fight->sides.at(index), userId, worth);
        pushRanks(server, *fight, index);
    }
}

// A missing key or a value that is not a number, such as "300" in quotes, gives the fallback. A
// number with a fraction gives 0 from toInt(), so 1.5 for "seconds" is refused later on.
int specValue(const QJsonObject& body, const char* key, int fallback)
{
    const QJsonValue value = body.value(QLatin1String(key));
    return value.isDouble() ? value.toInt() : fallback;
}

VDevHttpReply pkAdmin(VDevServer& server, const VDevHttpRequest& request)
{
    if (!VDevAdminPush::sameToken(request.header(VDevAdminPush::kTokenHeader), server.adminToken().toUtf8()))
        return jsonHttpReply(403, { { QStringLiteral("error"), QStringLiteral("admin token missing or wrong") } });
    // A body that is no JSON object becomes an empty one; its empty ids then end in the 400 reply.
    // Going through QVariant lets ids be given as numbers as well as strings.
    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    VDevPkFights::Setup spec;
    spec.inviterId = body.value(QStringLiteral("inviterId")).toVariant().toString();
    spec.inviteeId = body.value(QStringLiteral("inviteeId")).toVariant().toString();
    spec.seconds = specValue(body, "seconds", spec.seconds);
    spec.punishSeconds = specValue(body, "punishSeconds", spec.punishSeconds);
    // Needs "seconds" to be read first. A short fight gets a shorter kill moment by default: 90
    // seconds give 30, while 300 give the usual 60.
    spec.killSeconds = specValue(body, "killSeconds", qMin(spec.killSeconds, spec.seconds / 3));
    spec.killLead = specValue(body, "killLead", spec.killLead);
    const QString refusal = startHere(server, spec);
    if (!refusal.isEmpty())
        return jsonHttpReply(400, { { QStringLiteral("error"), refusal } });
    return jsonHttpReply(200,
                         { { QStringLiteral("started"), liveRoomOf(spec.inviterId) },
                           { QStringLiteral("against"), liveRoomOf(spec.inviteeId) } });
}
} // namespace

// To be called once per server, as another call would connect the clock again and make each
// timeout count two seconds. The handlers keep a pointer to the server, which has to outlive them.
VDevModuleRows VDevPkFights::rows(VDevServer& server)
{
    VDevModuleRows rows;
    VDevServer* self = &server;
    PkFightState& state = pkStateOf(server);
    // startHere calls start() without an interval, and a QTimer left at its default of 0 would
    // fire without pause.
    state.clock.setInterval(kClockMs);
    QObject::connect(&state.clock, &QTimer::timeout, &state, [self] { pkTick(*self); });
    VDevGiftCommands::observeRoomSends(server,
                                       [self](const QString& userId, const QString& giftId,
                                              const QStringList& receivers, const QString&,
                                              int each) { pkNoteSend(*self, userId, giftId, receivers, each); });
    rows.http(QStringLiteral("POST"), QLatin1String(kAdminPath),
              [self](const VDevHttpRequest& request) { return pkAdmin(*self, request); });
    return rows;
}

QString VDevPkFights::start(VDevServer& server, const Setup& spec)
{
    return server.serverThread().run([&] { return startHere(server, spec); });
}

QList<VDevPkFights::Side> VDevPkFights::sides(VDevServer& server, const QString& roomId)
{
    // The sides are copied out on the server's thread, so the caller holds a snapshot that later
    // ticks and gifts do not change.
    return server.serverThread().run([&] {
        QList<Side> found;
        for (const Fight& fight : pkStateOf(server).fights) {
            if (fight.sides.at(0).side.roomId == roomId || fight.sides.at(1).side.roomId == roomId)
                found = { fight.sides.at(0).side, fight.sides.at(1).side };
        }
        return found;
    });
}

void VDevPkFights::setManualClock(VDevServer& server, bool manual)
{
    server.serverThread().run([&] {
        PkFightState& state = pkStateOf(server);
        state.manual = manual;
        // Going back to the automatic clock starts it only when there is a fight to advance.
        if (manual)
            state.clock.stop();
        else if (!state.fights.isEmpty())
            state.clock.start();
    });
}

// Runs the same tick as the timer, so pushes and removals happen second by second as in real time.
// A count of 0 or less does nothing, and seconds left after the last fight has ended have no
// effect.
void VDevPkFights::step(VDevServer& server, int seconds)
{
    server.serverThread().run([&] {
        for (int i = 0; i < seconds; ++i)
            pkTick(server);
    });
}
