#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class VDevDatabase;
class VDevServer;
struct VDevHook;
struct VDevModuleRows;

// The room votes of the local server: one running vote per room and its
// finished votes, and per user of each vote the tickets given to each
// option, the votes cast and the free tickets used. Ranks follow the counts.
//
// "RoomCmd.getRoomVoteSubjectInfo" answers the running vote as the asking
// user sees it (3246 without one); "RoomCmd.getRoomVoteSubjectInfosHistory"
// pages the finished votes from newest to oldest after "lastId". The server
// decides every vote, whatever the client counted: "RoomCmd.freeTicketVote"
// takes at most the user's free tickets left, only in the gift and anchor
// kinds; "RoomCmd.subjectVote" once per user in a single-choice vote, once
// per option and at most "mulipleLimit" options in a multiple-choice vote;
// "RoomCmd.subjectGiftVote" only the vote's gift, 1 to its largest group
// (VDevGiftCommands::kMostGifts when not set; else kBadCount), to the room's
// anchor or host and never to oneself, paid from the wallet in 64 bits (2006
// when it is short). In an anchor vote a gift sent the ordinary way
// ("BagCmd.sendGiftNew", "BagCmd.sendPackageGift") to an option's anchor
// counts once the send is accepted (its counts bounded there): one of the
// vote's gifts by its tickets, in a diamond vote any gift by its diamonds. Every accepted vote is pushed to the room
// ("RoomResult.JoinVoteTicketBroadcast"); a start and an end too
// ("RoomResult.RoomVoteBroadcast" 1, and 2 at "planOverTime", when a new
// vote replaces it or as a test asks). Votes, counts, each user's tickets
// and free tickets used are kept in the server's database; a count and its
// payment are one transaction. "POST /admin/vote" (the admin token of "POST /admin/push")
// starts a vote of a demo kind or ends the room's vote.
class VDevRoomVotes : public QObject
{
    Q_OBJECT
public:
    static constexpr int kNoVote = 3246;
    static constexpr int kNoSuchOption = 3247;
    static constexpr int kAlreadyVoted = 3248;
    static constexpr int kVoteFull = 3252;
    static constexpr int kNoFreeTicket = 3253;
    static constexpr int kWrongKind = 3254;
    static constexpr int kBadGift = 3255;
    static constexpr int kBadCount = 3256;
    static constexpr int kBadReceiver = 3257;
    static constexpr int kInfoRefused = 3258;
    // The vote could not be kept: nothing was counted or paid.
    static constexpr int kNotCounted = 3259;
    static constexpr int kSlowMs = 1500;
    static constexpr const char* kAdminPath = "/admin/vote";

    struct GiftTicket
    {
        QString giftId;
        int ticket = 0;
    };
    // One option: a subject's text, or an anchor's user id (with its nickname
    // and avatar as the server knows them), and the tickets it starts with.
    struct OptionSpec
    {
        QString content;
        QString anchorId;
        qint64 tickets = 0;
    };
    struct Spec
    {
        QString title;
        int subjectType = 1;
        int votingType = 1;
        int mulipleLimit = 0;
        int freeTicket = 0;
        int autoOverSeconds = 0; // 0: no end of its own
        qint64 diamondThreshold = 0;
        qint64 diamondTicket = 0;
        QList<GiftTicket> giftTickets;
        QList<OptionSpec> options;
    };
    enum InfoMode
    {
        InfoNormal,
        InfoWithoutMessage, // code 1 and no reply message
        InfoRefused, // kInfoRefused
    };

    explicit VDevRoomVotes(QObject* parent = nullptr);
    static VDevRoomVotes& of(VDevServer& server);
    static VDevModuleRows rows(VDevServer& server);
    // An accepted send may count in an anchor vote.
    static VDevHook sendHook(VDevServer& server);

    // All of these run on any thread.
    // A new running vote of the room (one that runs is ended first, type 2); its id.
    static QString startVote(VDevServer& server, const QString& roomId, const Spec& spec);
    // Ends the room's vote into its history with the room push of the type
    // (2 ended, 3 by a user, 4 stopped); false without one.
    static bool endVote(VDevServer& server, const QString& roomId, int type = 2);
    // A finished vote straight into the history, ended endedMs ago; its id.
    // Each pair of voters gives a user and the tickets per option index.
    static QString addFinishedVote(VDevServer& server, const QString& roomId, const Spec& spec, qint64 endedMs,
                                   const QHash<QString, QHash<int, qint64>>& voters = {});
    static QString runningVoteId(VDevServer& server, const QString& roomId);
    static QStringList optionIds(VDevServer& server, const QString& roomId);
    static qint64 optionTickets(VDevServer& server, const QString& roomId, const QString& optionId);
    static int freeTicketsLeft(VDevServer& server, const QString& roomId, const QString& userId);
    static int historySize(VDevServer& server, const QString& roomId);
    // Answer modes for tests.
    static void setInfoMode(VDevServer& server, InfoMode mode);
    static void setInfoSlow(VDevServer& server, bool slow);
    static void setFreeVoteSlow(VDevServer& server, bool slow);
    static void setHistoryEmpty(VDevServer& server, bool empty);

    // The demo data (votes.json of the folder): its kinds by name, and once
    // per database its history in its room and the vote its "start" names,
    // running from then on.
    static bool loadDemo(VDevServer& server, const QString& folder);
    static QStringList demoKinds(VDevServer& server);
    // A vote of a demo kind in the room; empty for an unknown kind.
    static QString startDemoVote(VDevServer& server, const QString& roomId, const QString& kind);

    struct Option
    {
        QString optionId;
        QString content;
        QString headUrl;
        qint64 tickets = 0;
    };
    // One user's part in a vote.
    struct Ballot
    {
        QHash<QString, qint64> tickets; // by option
        int casts = 0;
        int freeUsed = 0;
    };
    struct Vote
    {
        QString voteId;
        QString roomId;
        Spec spec;
        qint64 createTime = 0;
        qint64 planOverTime = 0;
        qint64 realOverTime = 0;
        QList<Option> options;
        QHash<QString, Ballot> ballots;
    };

    VDevServer* server = nullptr;
    VDevDatabase* db = nullptr;
    // The votes of the database, changed after each commit.
    QHash<QString, Vote> running; // by room
    QHash<QString, QList<Vote>> finished; // by room, oldest first
    QHash<QString, Spec> demoSpecs; // by kind name
    QStringList demoOrder;
    InfoMode infoMode = InfoNormal;
    bool historyEmpty = false;
    int nextId = 1;
};
