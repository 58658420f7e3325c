// The room's vote: the running subject, the finished ones, and casting votes.
#include "VLiveMgr.h"

#include "stVotingInfo.h"
#include "VLiveReplyText.h"
#include "VLiveRequest.h"
#include "VoteRecordData.h"
#include "VoteRecordDataModel.h"
#include "vVoteKinds.h"

#include <QDebug>

namespace {
using QtPromise::QPromise;

// Reply code that getRoomVoteSubjectInfo takes as the normal answer "no vote" rather than as a
// failure.
constexpr int kVoteNotExist = 3246;

// The voting type has a meaning only together with the subject type: 3 is a gift vote under
// subject 1 but a single choice under subject 2. An unknown pair gives an empty name, which
// votingInfoOf takes to mean that there is no vote to show.
QString voteTypeName(int subjectType, int votingType)
{
    if (subjectType == 1) {
        switch (votingType) {
        case 1:
            return vVoteKind::subjectSingle();
        case 2:
            return vVoteKind::subjectMultiple();
        case 3:
            return vVoteKind::subjectGift();
        default:
            return QString();
        }
    }
    if (subjectType == 2) {
        switch (votingType) {
        case 3:
            return vVoteKind::anchorSingle();
        case 4:
            return vVoteKind::anchorMultiple();
        case 5:
            return vVoteKind::anchorDiamond();
        default:
            return QString();
        }
    }
    return QString();
}

// Returns null for an absent part, so callers can skip the whole block and leave their struct as
// it was constructed.
VProtoMsgPtr nestedMessage(VProtoBufMessage& msg, const char* name)
{
    return msg.hasField(QLatin1String(name)) ? msg.getMutableMessage(QLatin1String(name)) : VProtoMsgPtr();
}

// Copies the settings into info. The gift tickets are appended, not replaced, so info has to be a
// fresh one, as votingInfoOf passes; reusing a filled one would double them.
void readVoteConfig(VProtoBufMessage& config, stVotingInfo& info)
{
    config.getString(QStringLiteral("voteId"), &info.voteId);
    config.getString(QStringLiteral("roomId"), &info.roomId);
    config.getInt32(QStringLiteral("subjectType"), &info.subjectType);
    config.getString(QStringLiteral("title"), &info.title);
    config.getInt32(QStringLiteral("votingType"), &info.votingType);
    config.getInt32(QStringLiteral("mulipleLimit"), &info.mulipleLimit);
    for (const VProtoMsgPtr& gift : config.getMutableRepeatedPtrField(QStringLiteral("giftTickets"))) {
        stVoteGiftTicket ticket;
        gift->getString(QStringLiteral("giftId"), &ticket.giftId);
        gift->getInt32(QStringLiteral("ticket"), &ticket.ticket);
        info.giftTickets.append(ticket);
    }
    config.getInt64(QStringLiteral("diamondThreshold"), &info.diamondThreshold);
    config.getInt64(QStringLiteral("diamondTicket"), &info.diamondTicket);
    config.getInt32(QStringLiteral("freeTicket"), &info.freeTicket);
    config.getInt32(QStringLiteral("autoOverDuration"), &info.autoOverDuration);
    config.getInt32(QStringLiteral("status"), &info.status);
    config.getInt64(QStringLiteral("createTime"), &info.createTime);
    config.getInt64(QStringLiteral("planOverTime"), &info.planOverTime);
    config.getInt64(QStringLiteral("realOverTime"), &info.realOverTime);
}

stVoteOption voteOptionOf(VProtoBufMessage& entry)
{
    stVoteOption option;
    // The id and text of an option sit in a nested message, while its counts and rank sit in the
    // entry itself. Without the nested part the option is still returned, with its counts.
    if (const VProtoMsgPtr inner = nestedMessage(entry, "option")) {
        inner->getString(QStringLiteral("optionId"), &option.optionId);
        inner->getString(QStringLiteral("content"), &option.content);
    }
    entry.getInt64(QStringLiteral("optionTicket"), &option.optionTicket);
    entry.getInt64(QStringLiteral("userJoinTicket"), &option.userJoinTicket);
    entry.getString(QStringLiteral("headUrl"), &option.headUrl);
    entry.getInt32(QStringLiteral("rank"), &option.rank);
    return option;
}

// The highest and the second-highest distinct ticket counts, both at least 0.
void rankTickets(stVotingInfo& info)
{
    // Counts 5, 9, 9, 7 run like this: 5 becomes the highest, 9 replaces it and pushes 5 to
    // second, the other 9 is skipped, and 7 replaces 5, giving 9 and 7. A single count of 4 gives
    // 4 and 0, and no options give 0 and 0.
    qint64 highest = 0;
    qint64 second = 0;
    for (const stVoteOption& option : info.options) {
        const qint64 count = option.optionTicket;
        // A tie with the leader must not become the second place, as the two results are distinct
        // counts.
        if (count == highest)
            continue;
        qint64 candidate = count;
        if (count > highest) {
            // The displaced leader becomes the candidate for second place; it has to be saved
            // before highest is overwritten.
            candidate = highest;
            highest = count;
        }
        if (candidate > second)
            second = candidate;
    }
    info.topTicket = highest;
    info.secondTicket = second;
}

// Turns a reply body into a complete vote. The order matters: the type name needs the two types
// read from the config, and the ranking needs the options to be in place.
stVotingInfo votingInfoOf(VProtoBufMessage& body)
{
    stVotingInfo info;
    if (const VProtoMsgPtr config = nestedMessage(body, "config"))
        readVoteConfig(*config, info);
    for (const VProtoMsgPtr& entry : body.getMutableRepeatedPtrField(QStringLiteral("options")))
        info.options.append(voteOptionOf(*entry));
    body.getInt32(QStringLiteral("voteMore"), &info.voteMore);
    body.getInt32(QStringLiteral("lessFreeTicket"), &info.lessFreeTicket);
    body.getInt64(QStringLiteral("totalTicket"), &info.totalTicket);
    info.typeName = voteTypeName(info.subjectType, info.votingType);
    // A body without a config, or with a pair of types voteTypeName does not know, therefore
    // counts as no running vote, even if options were sent.
    info.bHasVoting = !info.typeName.isEmpty();
    rankTickets(info);
    return info;
}

// Builds the shorter record kept for finished votes: title, end time, totals and options. Unlike
// votingInfoOf it works out neither a type name nor a ranking, and an option keeps its text but
// not its id.
VoteRecordData voteRecordOf(VProtoBufMessage& vote)
{
    VoteRecordData record;
    if (const VProtoMsgPtr config = nestedMessage(vote, "config")) {
        config->getString(QStringLiteral("voteId"), &record.voteId);
        config->getInt32(QStringLiteral("subjectType"), &record.subjectType);
        config->getString(QStringLiteral("title"), &record.title);
        config->getInt64(QStringLiteral("realOverTime"), &record.realOverTime);
    }
    vote.getInt32(QStringLiteral("voteMore"), &record.voteMore);
    vote.getInt64(QStringLiteral("totalTicket"), &record.totalTicket);
    for (const VProtoMsgPtr& entry : vote.getMutableRepeatedPtrField(QStringLiteral("options"))) {
        VoteOptionData option;
        if (const VProtoMsgPtr inner = nestedMessage(*entry, "option"))
            inner->getString(QStringLiteral("content"), &option.content);
        entry->getInt64(QStringLiteral("optionTicket"), &option.optionTicket);
        entry->getInt32(QStringLiteral("rank"), &option.rank);
        record.options.append(option);
    }
    return record;
}

// The failures of a vote request: "<name> fail2" for a refusal, "<name> fail3" for a text.
VLiveFailures voteFailures(const QString& name, const QString& arguments)
{
    return { name + QStringLiteral(" fail2"), name + QStringLiteral(" fail3 "), VLiveFailures::Text::AsKx, arguments };
}

// Shared by the two ways of voting: fill writes the command's fields, while name and arguments
// serve only the log and failure texts. A code other than success is logged and thrown with the
// server's message and code, so the caller can show why the vote was refused.
QPromise<void> castVote(const QString& command, const QString& name, const VLiveFill& fill, const QString& arguments)
{
    const auto read = [name, arguments](const KxServerResponse& reply) {
        if (reply.code != KxResultCode::Success) {
            const QString text = promiseErrorMessage(reply);
            qInfo().noquote() << name + QStringLiteral(" fail") << text << reply.code << arguments;
            throw KxPromiseError(text, reply.code);
        }
        qInfo().noquote() << name + QStringLiteral(" success") << arguments;
    };
    // No manager is passed as context, since the reader holds only copies of its texts and touches
    // no member. The running vote is not updated here; new counts come from
    // getRoomVoteSubjectInfo.
    return liveSettleByKind<void>(liveSend(command, fill), nullptr, read, voteFailures(name, arguments));
}
} // namespace

// Loads the room's running vote into votingInfo. The promise carries no value: callers read the
// member once it resolves, and check bHasVoting, because a room without a vote resolves too.
QPromise<void> VLiveMgr::getRoomVoteSubjectInfo(const QString& roomId)
{
    auto request = liveSend(QStringLiteral("RoomCmd.getRoomVoteSubjectInfo"),
                            [roomId](VProtoBufMessage& msg) { msg.setString(QStringLiteral("roomId"), roomId); });
    const auto read = [this, roomId](const KxServerResponse& reply) {
        // Tested before the general failure handling, which would otherwise report a room without
        // a vote as an error.
        if (reply.code == kVoteNotExist) {
            qInfo() << "getRoomVoteSubjectInfo RoomVoteNotExist" << promiseErrorMessage(reply) << reply.code << roomId;
            // Only the flag is reset; the other fields keep the values of the last vote, so they
            // mean nothing while it is false.
            votingInfo.bHasVoting = false;
            return;
        }
        // These branches only write the log; control goes on to liveVettedOrText in both cases.
        if (reply.code != KxResultCode::Success)
            qInfo() << "getRoomVoteSubjectInfo fail" << promiseErrorMessage(reply) << reply.code << roomId;
        else if (!reply.pbMsg)
            qInfo() << "getRoomVoteSubjectInfo fail null" << roomId;
        VProtoBufMessage& body = liveVettedOrText(reply);
        qInfo() << "getRoomVoteSubjectInfo success" << roomId;
        // Replaced as a whole after the body has been read, so no option or gift ticket of an
        // earlier vote remains.
        votingInfo = votingInfoOf(body);
    };
    return liveSettleByKind<void>(request, this, read, voteFailures(QStringLiteral("getRoomVoteSubjectInfo"), roomId));
}

// Adds a batch of finished votes to the record model. lastId and num go to the server as given,
// and the model is not cleared first, so repeated calls build up one list. A caller switching
// rooms has to empty the model beforehand.
QPromise<void> VLiveMgr::getRoomVoteSubjectInfosHistory(const QString& roomId, const QString& lastId, int num)
{
    auto request = liveSend(QStringLiteral("RoomCmd.getRoomVoteSubjectInfosHistory"), [=](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("roomId"), roomId);
        msg.setString(QStringLiteral("lastId"), lastId);
        msg.setInt32(QStringLiteral("num"), num);
    });
    return liveSettleByKind<void>(
        request, this,
        [this](const KxServerResponse& reply) {
            for (const VProtoMsgPtr& vote :
                 liveVettedOrText(reply).getMutableRepeatedPtrField(QStringLiteral("votes"))) {
                const VoteRecordData record = voteRecordOf(*vote);
                // A vote already in the model is skipped by its id, so overlapping batches do not
                // list it twice; the earlier record stays and is not refreshed.
                if (!voteRecordModel->containsId(record.voteId))
                    voteRecordModel->appendData(record);
            }
        },
        { QStringLiteral("getRoomVoteSubjectInfosHistory fail"), QStringLiteral("获取投票记录列表失败: ") });
}

QPromise<void> VLiveMgr::subjectVote(const QString& roomId, const QString& optionId)
{
    const VLiveFill fill = [roomId, optionId](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("roomId"), roomId);
        msg.setString(QStringLiteral("optionId"), optionId);
    };
    // The joined ids are only for the log and failure texts; the command gets its fields from
    // fill.
    return castVote(QStringLiteral("RoomCmd.subjectVote"), QStringLiteral("subjectVote"), fill,
                    QStringList { roomId, optionId }.join(QLatin1Char(' ')));
}

QPromise<void> VLiveMgr::subjectGiftVote(const QString& roomId, const QString& receiverId, const QString& giftId,
                                         int giftNum, const QString& optionId)
{
    const VLiveFill fill = [=](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("roomId"), roomId);
        msg.setString(QStringLiteral("receiverId"), receiverId);
        msg.setString(QStringLiteral("giftId"), giftId);
        msg.setInt32(QStringLiteral("giftNum"), giftNum);
        msg.setString(QStringLiteral("optionId"), optionId);
    };
    // The order of the joined values matches the parameters, which makes a log line readable
    // against the call. The gift count becomes text only here and is sent as a number.
    return castVote(
        QStringLiteral("RoomCmd.subjectGiftVote"), QStringLiteral("subjectGiftVote"), fill,
        QStringList { roomId, receiverId, giftId, QString::number(giftNum), optionId }.join(QLatin1Char(' ')));
}
