/*
 * Tests the functions that each build and send one server command, against a local server object
 * that records what arrives. A list of builder cases drives the schema check and the routing
 * check, while a table of bound calls and expected messages drives the byte-for-byte check of
 * request fields. Fixed counts per family and in total guard the lists themselves, so adding or
 * removing a builder or command means changing its list and its counts together. One server is
 * shared by the test slots, so tests that look at recorded requests depend on earlier ones having
 * been cleared. Promises settle through the event loop, so tests that await a reply wait with
 * QTRY_VERIFY.
 */
#include "BuilderCheck.h"
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "KxServerComm.h"
#include "PromiseOutcome.h"
#include "VDevServer.h"
#include "VProtoBufMessage.h"

#include "LiveRoomCmd.h"
#include "MessageCmd.h"
#include "MyCmd.h"
#include "NobleCmd.h"
#include "PropCardCmd.h"
#include "RechargeCmd.h"
#include "RedPacketCmd.h"
#include "RedPacketRainCmd.h"
#include "ResourceCmd.h"
#include "RoomCmd.h"
#include "SensitiveWordCmd.h"
#include "ServiceCmd.h"
#include "SpecialLuckyBagCmd.h"
#include "UnionCmd.h"
#include "UserCertificationCmd.h"
#include "UserCmd.h"
#include "UserDetailCmd.h"
#include "UserItemsCmd.h"
#include "VoiceRoomPkCmd.h"
#include "WishPoolCmd.h"

#include <QHash>
#include <QSet>
#include <QTest>

#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>

// Builder name = command with the point replaced by an underscore.
#define BUILDER(family, method) builderCase(QStringLiteral(#family "." #method), &family##_##method)
// Like BUILDER, this makes the command text and the function address from the same two tokens, so
// they cannot drift apart: (UserCmd, unlockChatSafeMode) gives "UserCmd.unlockChatSafeMode" and
// &UserCmd_unlockChatSafeMode. The only difference is the helper that makes the case.
#define MESSAGE_ONLY(family, method) messageOnlyCase(QStringLiteral(#family "." #method), &family##_##method)

namespace {

// Every builder of the live room, message, personal, noble, prop card,
// recharge, red packet, resource, room, word filter, service, lucky bag,
// union, user, voice-room PK and wish pool families.
QList<BuilderCase> allBuilders()
{
    // A new entry here also needs its family's number in builderCounts() and the total in
    // builderListCoversFamilies() raised. The sendStamp entry carries a mark for argument 1
    // because its stamp id comes in as text and goes out as an int32, so it cannot be compared as
    // given.
    return {
        BUILDER(LiveRoomCmd, UseVideoPkProp),
        BUILDER(LiveRoomCmd, agreeConnectMic),
        BUILDER(LiveRoomCmd, canOpenLive),
        BUILDER(LiveRoomCmd, canOpenVideoPk),
        BUILDER(LiveRoomCmd, cancelConnectMic),
        BUILDER(LiveRoomCmd, checkConnectMicRoom),
        BUILDER(LiveRoomCmd, choosePeakedPkPrank),
        BUILDER(LiveRoomCmd, exitConnectMic),
        BUILDER(LiveRoomCmd, getAnchorPkYouthModeInfo),
        BUILDER(LiveRoomCmd, getApplyUnionLiveAnchorList),
        BUILDER(LiveRoomCmd, getCompereUnionRoomInfos),
        BUILDER(LiveRoomCmd, getCurrentAnchorLevel),
        BUILDER(LiveRoomCmd, getFansGroupData),
        BUILDER(LiveRoomCmd, getHeatCardValue),
        BUILDER(LiveRoomCmd, getLiveMicTime),
        BUILDER(LiveRoomCmd, getLivePkBox),
        BUILDER(LiveRoomCmd, getLiveRoomData),
        BUILDER(LiveRoomCmd, getLiveRoomLiveList),
        BUILDER(LiveRoomCmd, getLiveUserInfo),
        BUILDER(LiveRoomCmd, getMultiConnectMicDataInfo),
        BUILDER(LiveRoomCmd, getMyFansGroupData),
        BUILDER(LiveRoomCmd, getNameAndLogo),
        BUILDER(LiveRoomCmd, getPeakedPkInfo),
        BUILDER(LiveRoomCmd, getPeakedPkPrankInfo),
        BUILDER(LiveRoomCmd, getPrankCardSwitch),
        BUILDER(LiveRoomCmd, getSelectedConnectMicFriendList),
        BUILDER(LiveRoomCmd, getSinglePushUrl),
        BUILDER(LiveRoomCmd, getUnionChannelInfos),
        BUILDER(LiveRoomCmd, getUnionVideoRoomDetail),
        BUILDER(LiveRoomCmd, inviteConnectMic),
        BUILDER(LiveRoomCmd, isInFansGroup),
        BUILDER(LiveRoomCmd, openLivePkBox),
        BUILDER(LiveRoomCmd, openLiveRoom),
        BUILDER(LiveRoomCmd, randomInviteConnectMic),
        BUILDER(LiveRoomCmd, refuseConnectMic),
        BUILDER(LiveRoomCmd, reparedConnectMic),
        BUILDER(LiveRoomCmd, setPrankCardSwitch),
        BUILDER(LiveRoomCmd, useHeatCard),
        BUILDER(LiveRoomCmd, usePrankCard),
        BUILDER(MessageCmd, getBreakIceEmoticons),
        BUILDER(MessageCmd, getImMessageStatus),
        BUILDER(MessageCmd, getMsgConfirmStatus),
        BUILDER(MessageCmd, listTriggerEffectText),
        BUILDER(MessageCmd, sendImMessageReward),
        BUILDER(MessageCmd, sendRandomPrivateMsg),
        BUILDER(MyCmd, canSendMsg),
        BUILDER(MyCmd, changePwd),
        BUILDER(MyCmd, checkIsCanDisturb),
        BUILDER(MyCmd, checkSimplePwd),
        BUILDER(MyCmd, getClientParam),
        BUILDER(MyCmd, getFirstCustomerService),
        BUILDER(MyCmd, getGiftBoxTabInfo),
        BUILDER(MyCmd, getGiftListByType),
        BUILDER(MyCmd, getIsCustomerServiceVip),
        BUILDER(MyCmd, getLuckyBagInfo),
        BUILDER(MyCmd, getTipsData),
        BUILDER(MyCmd, getUserDetail),
        BUILDER(MyCmd, getUserOptList),
        BUILDER(MyCmd, openNewTips),
        BUILDER(MyCmd, sendStamp).notSentAsGiven(1),
        BUILDER(MyCmd, setClientParam),
        BUILDER(NobleCmd, buyNoble),
        BUILDER(NobleCmd, getCurrExpNobleInfo),
        BUILDER(NobleCmd, getNobleInfo),
        BUILDER(NobleCmd, setAutoRenew),
        BUILDER(PropCardCmd, useInvisibleCard),
        BUILDER(RechargeCmd, exchangeDiamond),
        BUILDER(RechargeCmd, getRechargeData),
        BUILDER(RedPacketCmd, getRedPacketConfig),
        BUILDER(RedPacketCmd, getRedPacketDetail),
        BUILDER(RedPacketCmd, getRoomRedPacketInfo),
        BUILDER(RedPacketCmd, openRedPacket),
        BUILDER(RedPacketCmd, sendRedPacket),
        BUILDER(RedPacketRainCmd, getRoomRedPacketRainInfo),
        BUILDER(RedPacketRainCmd, getRoomRedPacketRainInfoList),
        BUILDER(RedPacketRainCmd, getRoomRedPacketRainResult),
        BUILDER(ResourceCmd, createLogoUploadInfo),
        BUILDER(ResourceCmd, getAuthorityGiftList),
        BUILDER(ResourceCmd, reportNewRoomLogoUrl),
        BUILDER(RoomCmd, enter),
        BUILDER(RoomCmd, freeTicketVote),
        BUILDER(RoomCmd, getBanStatus),
        BUILDER(RoomCmd, getOnlineMembers),
        BUILDER(RoomCmd, getOnlines),
        BUILDER(RoomCmd, setRoomMember),
        BUILDER(SensitiveWordCmd, checkSensitiveWord),
        BUILDER(SensitiveWordCmd, sensitiveWordFilter),
        BUILDER(ServiceCmd, checkMatchSms),
        BUILDER(SpecialLuckyBagCmd, getProgressByLuckyBagId),
        BUILDER(SpecialLuckyBagCmd, listGiftByLuckBagId),
        BUILDER(SpecialLuckyBagCmd, listGiftDescByLuckyBagId),
        BUILDER(SpecialLuckyBagCmd, listSpeciaLuckBagId),
        BUILDER(SpecialLuckyBagCmd, luckBagSunWaterConfig),
        BUILDER(UnionCmd, getGroupSessionInfoList),
        BUILDER(UnionCmd, getUnionCuteInfo),
        BUILDER(UserCertificationCmd, getUserCertification),
        BUILDER(UserCertificationCmd, postUserCertification),
        BUILDER(UserCmd, checkCustomUser),
        BUILDER(UserCmd, getAnonymousStatus),
        BUILDER(UserCmd, getWarriorCloak),
        BUILDER(UserCmd, isMutualBrush),
        MESSAGE_ONLY(UserCmd, sendUnlockChatSafeModeSms),
        BUILDER(UserCmd, sendUnlockSafeModeSms),
        BUILDER(UserCmd, todayNotTipsConsumeLimit),
        MESSAGE_ONLY(UserCmd, unlockChatSafeMode),
        MESSAGE_ONLY(UserCmd, unlockChatSafeModeByIdCard),
        MESSAGE_ONLY(UserCmd, unlockChatSafeModeByOrderTime),
        BUILDER(UserCmd, unlockSafeMode),
        BUILDER(UserCmd, updateAnonymous),
        BUILDER(UserCmd, updateWarriorCloak),
        BUILDER(UserCmd, useCuteNumberCard),
        BUILDER(UserDetailCmd, getChatUserInfoList),
        BUILDER(UserDetailCmd, getMuteMsg),
        BUILDER(UserDetailCmd, getUserChatInfo),
        BUILDER(UserDetailCmd, getUserMatchCarteInfo),
        BUILDER(UserItemsCmd, getIsExistRewardSettings),
        BUILDER(UserItemsCmd, getNobleVipMedalShowTips),
        BUILDER(UserItemsCmd, getRewardSettings),
        MESSAGE_ONLY(UserItemsCmd, useCarExchangeCard),
        BUILDER(VoiceRoomPkCmd, getVoicePkBox),
        BUILDER(VoiceRoomPkCmd, openPkBox),
        BUILDER(VoiceRoomPkCmd, usePkProp),
        BUILDER(WishPoolCmd, getAnchorWishPoolByAnchorId),
        BUILDER(WishPoolCmd, getLuckyBagGiftIds),
        BUILDER(WishPoolCmd, getWishPool),
        BUILDER(WishPoolCmd, getWishedGiftIds),
        BUILDER(WishPoolCmd, makeWish),
        BUILDER(WishPoolCmd, openWishPool),
    };
}

// One row of the command table, which schemasDefineEveryCommand() splits into method names and
// checks against the schemas. The count is kept apart from the names so that a slip in the long
// string is noticed.
struct FamilyCommands
{
    // Serves twice: as the part of the command before the point, and as the schema file name once
    // ".proto" is added.
    const char* family;
    // Must equal the number of names in methods. If the space at the end of one string piece is
    // lost, two names join into one, the split gives one name fewer, and the comparison with this
    // number fails.
    int count;
    // Long lists are written as adjacent literals that the compiler joins, so each piece but the
    // last has to end in a space. A double space would add an empty method name.
    const char* methods; // separated by single spaces
};

// Every command of those families, with or without a builder, and of the
// close friend, prank and shop families.
const FamilyCommands kCommands[] = {
    { "CloseFriendCmd", 3, "AddCloseFriend AddCloseFriendRemark DelCloseFriend" },
    { "LiveRoomCmd", 51,
      "addFollow agreeConnectMic cancelConnectMic canOpenLive canOpenVideoPk checkConnectMicRoom "
      "checkFightRoom choosePeakedPkPrank exitConnectMic getAllFightRoomList getAnchorFightInfo "
      "getAnchorPkYouthModeInfo getAnchorsLevel getApplyUnionLiveAnchorList "
      "getCompereUnionRoomInfos getCurrentAnchorLevel getFansGroupData getFansGroupList "
      "getHeatCardValue getLiveMicTime getLivePkBox getLiveRoomData getLiveRoomFightData "
      "getLiveRoomIsOpenMic getLiveRoomLiveList getLiveRoomMicList getLiveRoomStatusInfo "
      "getLiveUserInfo getMultiConnectMicDataInfo getMyFansGroupData getMyFollowListInfo "
      "getNameAndLogo getPeakedPkInfo getPeakedPkPrankInfo getPrankCardSwitch "
      "getSelectedConnectMicFriendList getSinglePushUrl getUnionChannelInfos "
      "getUnionVideoRoomDetail inviteConnectMic isInFansGroup openLivePkBox openLiveRoom "
      "randomInviteConnectMic refuseConnectMic reparedConnectMic setFansGroupName "
      "setPrankCardSwitch useHeatCard usePrankCard UseVideoPkProp" },
    { "MessageCmd", 9,
      "getBreakIceEmoticons getImMessageStatus getLastNewMsg getMsgConfirmStatus getMsgList "
      "listTriggerEffectText opMsg sendImMessageReward sendRandomPrivateMsg" },
    { "MyCmd", 29,
      "addFriend addStrangerMsg bindMobile canSendMsg changePwd checkIsCanDisturb checkSimplePwd "
      "confirmAddFriend delFriend getBlackFriendList getClientParam getFirstCustomerService "
      "getGiftBoxTabInfo getGiftListByType getIsCustomerServiceVip getLuckyBagInfo "
      "getMyBubbleInfo getMyLevelInfo getTipsData getUserDetail getUserInfo getUserOptList "
      "openNewTips reportUserWarn sendPrivateMsg sendStamp setClientParam setFriendRemark "
      "setUseBubble" },
    { "NobleCmd", 4, "buyNoble getCurrExpNobleInfo getNobleInfo setAutoRenew" },
    { "PrankCmd", 1, "getPrankList" },
    { "PropCardCmd", 1, "useInvisibleCard" },
    { "RechargeCmd", 3, "exchangeDiamond getPlatVIPInfo getRechargeData" },
    { "RedPacketCmd", 5, "getRedPacketConfig getRedPacketDetail getRoomRedPacketInfo openRedPacket sendRedPacket" },
    { "RedPacketRainCmd", 3, "getRoomRedPacketRainInfo getRoomRedPacketRainInfoList getRoomRedPacketRainResult" },
    { "ResourceCmd", 4, "createLogoUploadInfo createUploadChannel getAuthorityGiftList reportNewRoomLogoUrl" },
    { "RoomCmd", 17,
      "action checkPwd enter freeTicketVote getBanStatus getLiveRoomSpeakSpend getNobleList "
      "getOnlineMembers getOnlines getRoomBase getRoomState getRoomVoteSubjectInfo "
      "getRoomVoteSubjectInfosHistory leave setRoomMember subjectGiftVote subjectVote" },
    { "SensitiveWordCmd", 2, "checkSensitiveWord sensitiveWordFilter" },
    { "ServiceCmd", 2, "checkMatchSms sendGetMsgCode" },
    { "ShopCmd", 1, "buyFansGroup" },
    { "SpecialLuckyBagCmd", 5,
      "getProgressByLuckyBagId listGiftByLuckBagId listGiftDescByLuckyBagId listSpeciaLuckBagId "
      "luckBagSunWaterConfig" },
    { "UnionCmd", 5, "confirm getBlackboard getGroupSessionInfoList getUnionCuteInfo getUnionInfo" },
    { "UserCertificationCmd", 2, "getUserCertification postUserCertification" },
    { "UserCmd", 17,
      "checkCustomUser getAnonymousStatus getWarriorCloak isMutualBrush login logon offline "
      "sendUnlockChatSafeModeSms sendUnlockSafeModeSms todayNotTipsConsumeLimit "
      "unlockChatSafeMode unlockChatSafeModeByIdCard unlockChatSafeModeByOrderTime "
      "unlockSafeMode updateAnonymous updateWarriorCloak useCuteNumberCard" },
    { "UserDetailCmd", 4, "getChatUserInfoList getMuteMsg getUserChatInfo getUserMatchCarteInfo" },
    { "UserItemsCmd", 4, "getIsExistRewardSettings getNobleVipMedalShowTips getRewardSettings useCarExchangeCard" },
    { "VoiceRoomPkCmd", 3, "getVoicePkBox openPkBox usePkProp" },
    { "WishPoolCmd", 6,
      "getAnchorWishPoolByAnchorId getLuckyBagGiftIds getWishedGiftIds getWishPool makeWish "
      "openWishPool" },
};

// Number of builders per family.
const QHash<QString, int>& builderCounts()
{
    // Holds only families that have builders, so CloseFriendCmd, PrankCmd and ShopCmd from
    // kCommands are absent. The numbers can be lower than those in kCommands: LiveRoomCmd has 51
    // commands but 39 builders. Together they add up to 128.
    static const QHash<QString, int> counts { { QStringLiteral("LiveRoomCmd"), 39 },
                                              { QStringLiteral("MessageCmd"), 6 },
                                              { QStringLiteral("MyCmd"), 16 },
                                              { QStringLiteral("NobleCmd"), 4 },
                                              { QStringLiteral("PropCardCmd"), 1 },
                                              { QStringLiteral("RechargeCmd"), 2 },
                                              { QStringLiteral("RedPacketCmd"), 5 },
                                              { QStringLiteral("RedPacketRainCmd"), 3 },
                                              { QStringLiteral("ResourceCmd"), 3 },
                                              { QStringLiteral("RoomCmd"), 6 },
                                              { QStringLiteral("SensitiveWordCmd"), 2 },
                                              { QStringLiteral("ServiceCmd"), 1 },
                                              { QStringLiteral("SpecialLuckyBagCmd"), 5 },
                                              { QStringLiteral("UnionCmd"), 2 },
                                              { QStringLiteral("UserCertificationCmd"), 2 },
                                              { QStringLiteral("UserCmd"), 14 },
                                              { QStringLiteral("UserDetailCmd"), 4 },
                                              { QStringLiteral("UserItemsCmd"), 4 },
                                              { QStringLiteral("VoiceRoomPkCmd"), 3 },
                                              { QStringLiteral("WishPoolCmd"), 6 } };
    // The hash is a function-local static, so it is built on the first call and the returned
    // reference stays valid afterwards.
    return counts;
}

// The request a builder must send, made with the message's own setters.
class Expected
{
public:
    // Like the other setters here, it only records a step; no message is touched until fill(). The
    // name is kept as a bare pointer, so it must outlive this object, as a string literal does.
    // The value is copied into the step.
    Expected& text(const char* name, const QString& value)
    {
        // Capturing by value matters: the step runs in a later test slot, long after the arguments
        // of this call are gone.
        return step([=](VProtoBufMessage& m) { m.setString(QLatin1String(name), value); });
    }
    // For 32-bit fields. A zero given here is still set on the expected message; to say that a
    // builder leaves a field out, leave out the call.
    Expected& int32(const char* name, int value)
    {
        return step([=](VProtoBufMessage& m) { m.setInt32(QLatin1String(name), value); });
    }
    // Kept apart from int32() because the message has a setter for each width, and a 64-bit value
    // would lose its upper half in an int parameter.
    Expected& int64(const char* name, qint64 value)
    {
        return step([=](VProtoBufMessage& m) { m.setInt64(QLatin1String(name), value); });
    }
    // A false value is recorded like any other, so a row can demand that a flag is sent as false.
    Expected& flag(const char* name, bool value)
    {
        return step([=](VProtoBufMessage& m) { m.setBool(QLatin1String(name), value); });
    }
    // Fills a repeated string field from a whole list in one step. The order of the elements
    // counts, since the serialized bytes are compared later.
    Expected& texts(const char* name, const QStringList& values)
    {
        return step([=](VProtoBufMessage& m) { m.addString(QLatin1String(name), values); });
    }

    // Replays the recorded steps on an empty message of the command's type. It is const and
    // changes nothing here, so the same expectation can fill more than one message.
    void fill(VProtoBufMessage& msg) const
    {
        // The steps run in the order of the chained calls. That order need not follow the schema
        // for single fields, because the message is serialized in field order.
        for (const auto& apply : m_steps)
            apply(msg);
    }

private:
    // The shared end of the setters: it stores the action and hands back the object so that calls
    // can be chained. On a temporary, the reference is good only until the end of the full
    // expression, which is why row() copies the object.
    Expected& step(std::function<void(VProtoBufMessage&)> apply)
    {
        m_steps.append(std::move(apply));
        return *this;
    }

    // Empty for a request without fields; fill() then leaves the message as it was created.
    QList<std::function<void(VProtoBufMessage&)>> m_steps;
};

using Call = std::function<CommandPromise()>;

// The builder with its arguments, converted to its parameter types.
template <class... A, class... V> Call bound(CommandPromise (*builder)(A...), const V&... values)
{
    // The tuple takes the builder's own parameter types without references, so a literal such as
    // "R" becomes a QString here and is owned by the call. Storing the raw arguments would keep
    // references to values that end with the statement. The number of values must match the
    // parameters, or this does not compile.
    const std::tuple<std::decay_t<A>...> args(values...);
    // Nothing is sent yet. The lambda carries its own copy of the arguments and calls the builder
    // when the test slot runs it, so building the data table causes no traffic.
    return [builder, args] { return std::apply(builder, args); };
}

// Travels through the Qt Test data table as one value, pairing the delayed call with the request
// it must produce. Both members own their data, so rows do not depend on the function that made
// them.
struct RequestCase
{
    // Runs the builder once per invocation; each invocation is a new request.
    Call send;
    // Names every field that must be present. A field missing here but sent by the builder fails
    // the row just as a wrong value does.
    Expected expected;
};

// Three different values in a known order, so a list that is cut short, reordered or sent as one
// element shows up in the bytes.
const QStringList kThree { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") };
// Cut to 32 bits it would become 705032704 (5000000000 - 4294967296), so a builder that narrows
// its parameter on the way cannot match the expected bytes.
constexpr qint64 kWide = 5000000000LL; // does not fit in 32 bits

} // namespace

// Lets QTest::addColumn and QFETCH carry the type in a QVariant. The macro specializes a Qt
// template, so it has to stand outside the unnamed namespace and after the full type.
Q_DECLARE_METATYPE(RequestCase)

class TstBuildersB : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before the other slots and cleanupTestCase() after them. The slots between
    // run in the order of declaration, and a slot ending in _data supplies the rows for the slot
    // of the same name.
    void initTestCase();
    void cleanupTestCase();

    void builderListCoversFamilies();
    void schemasDefineEveryCommand();
    void buildersMatchTheirSchemas_data();
    void buildersMatchTheirSchemas();
    void requestsCarryExactFields_data();
    void requestsCarryExactFields();
    void everyCallSendsItsOwnRequest();
    void localServerRoutesSentCommands();

private:
    // Created in initTestCase() and shared by the slots, so handlers and recorded requests stay on
    // it from one test to the next until something replaces or clears them.
    std::unique_ptr<VDevServer> m_server;
};

// Starts the local server object and points the builders at it. If this check fails, Qt Test does
// not go on to the test slots, which would have no server to talk to.
void TstBuildersB::initTestCase()
{
    m_server = std::make_unique<VDevServer>();
    QVERIFY(useBuilderServer(*m_server));
}

// The client connection is shut down first, while the server object still exists; only then is the
// server destroyed.
void TstBuildersB::cleanupTestCase()
{
    KxServerComm::getInstance()->shutdown();
    m_server.reset();
}

// Checks the list against fixed numbers, so that an entry dropped by accident does not quietly
// shrink the other tests.
void TstBuildersB::builderListCoversFamilies()
{
    QHash<QString, int> counts;
    QSet<QString> commands;
    for (const BuilderCase& builder : allBuilders()) {
        // The section before the first point is the family: "RoomCmd.enter" counts for "RoomCmd".
        // The first hit on a family starts from a zero that the hash inserts.
        ++counts[builder.command.section(QLatin1Char('.'), 0, 0)];
        commands.insert(builder.command);
    }
    // Compares keys as well as numbers, so a family present on one side only also fails.
    QCOMPARE(counts, builderCounts());
    // The set catches what the counts cannot: if one entry is replaced by a second copy of another
    // in the same family, the family count still fits, but the set has 127 commands instead of
    // 128.
    QCOMPARE(commands.size(), 128);
}

// A command without a request or reply type cannot be sent or answered.
void TstBuildersB::schemasDefineEveryCommand()
{
    // Collects the failing types instead of stopping at the first, so one run reports the complete
    // list.
    QStringList missing;
    int total = 0;
    for (const FamilyCommands& family : kCommands) {
        const QString name = QString::fromLatin1(family.family);
        const QStringList methods = QString::fromLatin1(family.methods).split(QLatin1Char(' '));
        // Checked before the names are used, and reported with the family name, because a badly
        // split string would otherwise show up as a puzzling missing type.
        QVERIFY2(methods.size() == family.count, family.family);
        for (const QString& method : methods) {
            const QString command = name + QLatin1Char('.') + method;
            // The request type is named like the command and the answer adds "Reply", so
            // "RoomCmd.enter" needs both RoomCmd.enter and RoomCmd.enterReply in RoomCmd.proto.
            for (const QString& type : { command, command + QStringLiteral("Reply") }) {
                const VProtoMsgPtr msg = VProtoBufMessage::create(name + QStringLiteral(".proto"), type);
                // Creation can fail in two ways, a null pointer or a message that is not valid,
                // and both count as missing.
                if (!msg || !msg->isValid())
                    missing.append(type);
            }
            ++total;
        }
    }
    // Guards against losing a whole family row, which the count inside each row cannot notice. It
    // counts commands, not types, so 181 commands mean 362 types looked up.
    QCOMPARE(total, 181);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1String(", "))));
}

void TstBuildersB::buildersMatchTheirSchemas_data()
{
    // Each builder becomes a row of its own, so a failing builder does not keep the remaining ones
    // from being tested.
    addBuilderRows(allBuilders());
}

void TstBuildersB::buildersMatchTheirSchemas()
{
    QFETCH(BuilderCase, builder);
    // The helper returns its findings as text, with an empty string meaning that none were found.
    // The request it caused is still recorded on the server and is examined below.
    const QString faults = checkBuilder(*m_server, builder);
    QVERIFY2(faults.isEmpty(), qPrintable(faults));
    const QList<VDevRequest> sent = m_server->requests();
    // Must come before first(), which needs a list that is not empty. It also catches a builder
    // that sends its command twice.
    QCOMPARE(sent.size(), 1);
    QVERIFY2(!sent.first().flag1 && !sent.first().flag2, "both request flags must be false");
}

void TstBuildersB::requestsCarryExactFields_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<RequestCase>("request");
    // Copies the call and the expectation into the row, since both arrive as temporaries. The two
    // values must be streamed in the order in which the columns were added.
    const auto row = [](const char* tag, const char* command, const Call& send, const Expected& expected) {
        QTest::newRow(tag) << QString::fromLatin1(command) << RequestCase { send, expected };
    };

    // Room entry: own argument order, two conditional int32 fields.
    row("enter: password dialog", "RoomCmd.enter", bound(&RoomCmd_enter, "R", 2, "P", 0, 0),
        Expected().text("roomId", "R").text("password", "P").int32("pcType", 2));
    // The builder takes room, pcType, password, into-room type and source, in that order. Here the
    // type 3 is sent and the source 0 is left out.
    row("enter: into-room type 3", "RoomCmd.enter", bound(&RoomCmd_enter, "R", 2, "P", 3, 0),
        Expected().text("roomId", "R").text("password", "P").int32("pcType", 2).int32("intoRoomType", 3));
    // A negative into-room type is still sent, so this field is left out for zero only. A test for
    // values above zero in the builder would break this row.
    row("enter: into-room type -1", "RoomCmd.enter", bound(&RoomCmd_enter, "R", 2, "P", -1, 0),
        Expected().text("roomId", "R").text("password", "P").int32("pcType", 2).int32("intoRoomType", -1));
    // The password is not conditional: empty, it still goes out. Both optional numbers are present
    // here.
    row("enter: source 98, empty password", "RoomCmd.enter", bound(&RoomCmd_enter, "R", 3, "", 3, 98),
        Expected()
            .text("roomId", "R")
            .text("password", "")
            .int32("pcType", 3)
            .int32("intoRoomType", 3)
            .int32("source", 98));
    // The source follows a different rule from the into-room type: -4 is left out just like 0, so
    // only values above zero are sent.
    row("enter: negative source", "RoomCmd.enter", bound(&RoomCmd_enter, "R", 3, "P", 0, -4),
        Expected().text("roomId", "R").text("password", "P").int32("pcType", 3));

    // Word filter: conditional strings and int32 (> 0), constant flag.
    row("filter: bare", "SensitiveWordCmd.sensitiveWordFilter",
        bound(&SensitiveWordCmd_sensitiveWordFilter, "hi", "", "", 0, 0),
        Expected().text("checkContent", "hi").flag("fakerChat", true));
    // With -2 and -1 the expected request is the same as in the bare row, which sets "> 0" apart
    // from "not zero" for both type fields.
    row("filter: negative types", "SensitiveWordCmd.sensitiveWordFilter",
        bound(&SensitiveWordCmd_sensitiveWordFilter, "hi", "", "", -2, -1),
        Expected().text("checkContent", "hi").flag("fakerChat", true));
    row("filter: all six", "SensitiveWordCmd.sensitiveWordFilter",
        bound(&SensitiveWordCmd_sensitiveWordFilter, "hi", "u1", "u2", 2, 1001),
        Expected()
            .text("checkContent", "hi")
            .text("senderId", "u1")
            .text("receiverId", "u2")
            .int32("sensitiveType", 2)
            .int32("sourceType", 1001)
            .flag("fakerChat", true));
    // The source type is conditional here too, while the fakerChat flag is sent as true without
    // being an argument.
    row("check: source type 0", "SensitiveWordCmd.checkSensitiveWord",
        bound(&SensitiveWordCmd_checkSensitiveWord, "hi", 0),
        Expected().text("checkContent", "hi").flag("fakerChat", true));
    // The text to be checked is a plain field and goes out even when empty, unlike the sender and
    // receiver ids of the filter command.
    row("check: source type 5, empty text", "SensitiveWordCmd.checkSensitiveWord",
        bound(&SensitiveWordCmd_checkSensitiveWord, "", 5),
        Expected().text("checkContent", "").int32("sourceType", 5).flag("fakerChat", true));

    // Constant and converted values.
    row("exchange: amount 0", "RechargeCmd.exchangeDiamond", bound(&RechargeCmd_exchangeDiamond, 0),
        Expected().int32("diamond", 0).text("rechargeId", "0"));
    // The recharge id stays "0" whatever the amount, which shows that it is a constant and not
    // derived from the argument.
    row("exchange: amount 500", "RechargeCmd.exchangeDiamond", bound(&RechargeCmd_exchangeDiamond, 500),
        Expected().int32("diamond", 500).text("rechargeId", "0"));
    row("stamp: decimal id", "MyCmd.sendStamp", bound(&MyCmd_sendStamp, "u", "12", 4, "r"),
        Expected().text("userId", "u").int32("stampId", 12).int32("stampActionType", 4).text("roomId", "r"));
    // The conversion takes the whole text or nothing: "12a" gives 0, not 12, and the request is
    // sent all the same.
    row("stamp: id that is no number", "MyCmd.sendStamp", bound(&MyCmd_sendStamp, "u", "12a", 4, "r"),
        Expected().text("userId", "u").int32("stampId", 0).int32("stampActionType", 4).text("roomId", "r"));
    row("stamp: empty texts", "MyCmd.sendStamp", bound(&MyCmd_sendStamp, "", "", 0, ""),
        Expected().text("userId", "").int32("stampId", 0).int32("stampActionType", 0).text("roomId", ""));
    // The index is an int argument but a string field, so 7 must arrive as the text "7".
    row("customer service: index 7", "MyCmd.getFirstCustomerService", bound(&MyCmd_getFirstCustomerService, 7),
        Expected().text("index", "7"));
    row("customer service: negative index", "MyCmd.getFirstCustomerService", bound(&MyCmd_getFirstCustomerService, -12),
        Expected().text("index", "-12"));
    row("tips: 64-bit type", "MyCmd.getTipsData", bound(&MyCmd_getTipsData, kWide), Expected().int64("type", kWide));
    row("new tips: 64-bit type", "MyCmd.openNewTips", bound(&MyCmd_openNewTips, kWide),
        Expected().int64("type", kWide));

    // Repeated strings: one element, whole lists, one call per element.
    row("onlines: one element", "RoomCmd.getOnlines", bound(&RoomCmd_getOnlines, "R1", 2),
        Expected().texts("roomIds", { "R1" }).int32("type", 2));
    // A single room id is wrapped into a list of one. An empty id still gives one empty element,
    // which is not the same as an empty list.
    row("onlines: empty room id", "RoomCmd.getOnlines", bound(&RoomCmd_getOnlines, "", 0),
        Expected().texts("roomIds", { "" }).int32("type", 0));
    // The two lists are sent independently, three ids beside one date, without being matched up by
    // length.
    row("confirm status: per element", "MessageCmd.getMsgConfirmStatus",
        bound(&MessageCmd_getMsgConfirmStatus, kThree, QStringList { "d1" }),
        Expected().texts("msgIdList", kThree).texts("msgDateList", { "d1" }));
    // Adding no elements leaves the repeated fields absent, so the expected message has nothing
    // set.
    row("confirm status: empty lists", "MessageCmd.getMsgConfirmStatus",
        bound(&MessageCmd_getMsgConfirmStatus, QStringList(), QStringList()), Expected());
    row("opt list: per element, 64-bit type", "MyCmd.getUserOptList", bound(&MyCmd_getUserOptList, kThree, kWide),
        Expected().texts("userIds", kThree).int64("type", kWide));
    // Two keys and one value go out as they are; the shorter list is neither padded nor the longer
    // one cut.
    row("client params: lengths differ", "MyCmd.setClientParam",
        bound(&MyCmd_setClientParam, QStringList { "k1", "k2" }, QStringList { "v1" }),
        Expected().texts("keys", { "k1", "k2" }).texts("values", { "v1" }));
    row("message status: whole list", "MessageCmd.getImMessageStatus", bound(&MessageCmd_getImMessageStatus, kThree),
        Expected().texts("msgId", kThree));
    // The times are deliberately out of order here, so sorting them on the way would fail the row.
    row("order times: per element", "UserCmd.unlockChatSafeModeByOrderTime",
        bound(&UserCmd_unlockChatSafeModeByOrderTime, QStringList { "t3", "t1", "t2" }),
        Expected().texts("createTime", { "t3", "t1", "t2" }));
    row("order times: empty list", "UserCmd.unlockChatSafeModeByOrderTime",
        bound(&UserCmd_unlockChatSafeModeByOrderTime, QStringList()), Expected());
    row("chat info: per element", "UserDetailCmd.getUserChatInfo", bound(&UserDetailCmd_getUserChatInfo, kThree),
        Expected().texts("userIds", kThree));
    row("chat user list: whole list", "UserDetailCmd.getChatUserInfoList",
        bound(&UserDetailCmd_getChatUserInfoList, kThree), Expected().texts("userIds", kThree));
    row("custom user: per element", "UserCmd.checkCustomUser", bound(&UserCmd_checkCustomUser, kThree),
        Expected().texts("userIds", kThree));
    row("custom user: empty list", "UserCmd.checkCustomUser", bound(&UserCmd_checkCustomUser, QStringList()),
        Expected());
    row("mutual brush: whole list", "UserCmd.isMutualBrush", bound(&UserCmd_isMutualBrush, kThree),
        Expected().texts("receiveId", kThree));
    row("group sessions: two whole lists", "UnionCmd.getGroupSessionInfoList",
        bound(&UnionCmd_getGroupSessionInfoList, QStringList { "g1" }, kThree),
        Expected().texts("groupIds", { "g1" }).texts("userIds", kThree));

    // Plain fields go out whatever their value; names are sent as spelt.
    row("video prop: capital method, empty room", "LiveRoomCmd.UseVideoPkProp",
        bound(&LiveRoomCmd_UseVideoPkProp, "", "p1"), Expected().text("roomId", "").text("propId", "p1"));
    row("live data: empty room id", "LiveRoomCmd.getLiveRoomData", bound(&LiveRoomCmd_getLiveRoomData, ""),
        Expected().text("roomId", ""));
    // These zeros belong in the request, in contrast to the conditional numbers of room entry and
    // word filter.
    row("open live: zero numbers", "LiveRoomCmd.openLiveRoom", bound(&LiveRoomCmd_openLiveRoom, "t", 0, 0),
        Expected().text("name", "t").int32("aspectRatioType", 0).int32("pcType", 0));
    row("buy noble: flag false", "NobleCmd.buyNoble", bound(&NobleCmd_buyNoble, 3, "a", false, "r"),
        Expected().int32("nobleId", 3).text("anchorId", "a").flag("auto", false).text("roomId", "r"));
    // Fields are set by name, so the key has to be spelt exactly as in the schema, here luckBagId.
    row("lucky bag: bag spelt luckBagId", "SpecialLuckyBagCmd.luckBagSunWaterConfig",
        bound(&SpecialLuckyBagCmd_luckBagSunWaterConfig, "b1", 1, 2),
        Expected().text("luckBagId", "b1").int32("sunValue", 1).int32("waterValue", 2));
    // Covers a builder without parameters: bound() then holds an empty tuple, and the request has
    // no fields.
    row("no fields", "LiveRoomCmd.exitConnectMic", bound(&LiveRoomCmd_exitConnectMic), Expected());
    row("message-only overload", "UserCmd.unlockChatSafeMode", bound(&UserCmd_unlockChatSafeMode, "138", "0000"),
        Expected().text("phoneNumber", "138").text("msgCode", "0000"));
    row("message-only, empty gift id", "UserItemsCmd.useCarExchangeCard", bound(&UserItemsCmd_useCarExchangeCard, ""),
        Expected().text("giftId", ""));
}

void TstBuildersB::requestsCarryExactFields()
{
    QFETCH(QString, command);
    QFETCH(RequestCase, request);

    // The command doubles as the type name of its request message, so the row's command text is
    // enough to create it.
    const VProtoMsgPtr expected = VProtoBufMessage::createByTypeName(command);
    QVERIFY(expected);
    {
        // Watches the log while the expected message is filled. Any entry fails the row at once,
        // so a problem in the row's own expectation is not blamed on the builder. The block ends
        // the capture before the request is sent.
        CvLogCapture capture;
        request.expected.fill(*expected);
        QVERIFY2(capture.count() == 0, qPrintable(capture.joined()));
    }

    // The answer has to be in place before the call, or the promise might not get the reply
    // awaited below. Clearing the record afterwards drops requests of earlier rows, which the size
    // check would otherwise count.
    answerCommand(*m_server, command);
    m_server->clearRequests();
    const auto outcome = trackPromise(request.send());
    // Runs the event loop until the promise settles or the wait times out. Reading the outcome or
    // the recorded requests before this point would be too early.
    QTRY_VERIFY(outcome->settled);
    QCOMPARE(outcome->value.code, 1);

    const QList<VDevRequest> sent = m_server->requests();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().command, command);
    QVERIFY(sent.first().message);
    // Equal bytes: the same fields present, with the same values, in field order.
    const QByteArray got = sent.first().message->serialize();
    // On failure the two messages are shown as JSON, because the raw bytes would be hard to read.
    QVERIFY2(
        got == expected->serialize(),
        qPrintable(
            QStringLiteral("got %1, expected %2").arg(sent.first().message->ToJsonString(), expected->ToJsonString())));
}

void TstBuildersB::everyCallSendsItsOwnRequest()
{
    const QString command = QStringLiteral("RoomCmd.getBanStatus");
    m_server->setSessionRequired(command, false);
    // Echoes the sequence number of each request as the reply text, so a caller can tell which
    // request its answer belongs to. The handler stays on the shared server after this test.
    m_server->setHandler(command, [](const VDevRequest& request) {
        VDevReply reply;
        reply.text = QString::number(request.seq);
        return reply;
    });
    m_server->clearRequests();

    // Both calls are made with equal arguments before either is awaited, so a builder that merged
    // or cached equal requests would be caught by the size check below.
    const auto first = trackPromise(RoomCmd_getBanStatus(QStringLiteral("R")));
    const auto second = trackPromise(RoomCmd_getBanStatus(QStringLiteral("R")));
    QTRY_VERIFY(first->settled && second->settled);

    const QList<VDevRequest> sent = m_server->requests(command);
    QCOMPARE(sent.size(), 2);
    QVERIFY(sent.at(0).seq != sent.at(1).seq);
    // Sets are compared because the two promises may settle in either order. With sequence numbers
    // 7 and 8, the texts must be "7" and "8"; one answer given to both callers would leave a
    // single element.
    QSet<QString> seqs { QString::number(sent.at(0).seq), QString::number(sent.at(1).seq) };
    QSet<QString> texts { first->value.text, second->value.text };
    QCOMPARE(texts, seqs);
}

// Every command a feature sends gets the local server's own answer.
void TstBuildersB::localServerRoutesSentCommands()
{
    // Each of these commands has an entry in allBuilders() but is handed over separately as not
    // sent by a feature. As in kCommands, the pieces are joined by the compiler, so the space at
    // the end of each piece separates two commands.
    const QStringList unsent
        = QStringLiteral(
              "LiveRoomCmd.canOpenVideoPk LiveRoomCmd.getAnchorPkYouthModeInfo LiveRoomCmd.getLiveMicTime "
              "LiveRoomCmd.getPeakedPkInfo LiveRoomCmd.getPrankCardSwitch LiveRoomCmd.getSelectedConnectMicFriendList "
              "LiveRoomCmd.getUnionVideoRoomDetail LiveRoomCmd.inviteConnectMic LiveRoomCmd.refuseConnectMic "
              "LiveRoomCmd.reparedConnectMic LiveRoomCmd.setPrankCardSwitch MessageCmd.getBreakIceEmoticons "
              "MyCmd.getClientParam MyCmd.getFirstCustomerService MyCmd.getGiftListByType "
              "UnionCmd.getGroupSessionInfoList UserCmd.checkCustomUser UserCmd.isMutualBrush "
              "UserDetailCmd.getChatUserInfoList UserItemsCmd.useCarExchangeCard VoiceRoomPkCmd.getVoicePkBox "
              "VoiceRoomPkCmd.openPkBox VoiceRoomPkCmd.usePkProp WishPoolCmd.getWishPool WishPoolCmd.getWishedGiftIds "
              "WishPoolCmd.makeWish WishPoolCmd.openWishPool")
              .split(QLatin1Char(' '));
    // Returns the commands without a route, so an empty list is success and a failure names the
    // commands concerned.
    const QStringList unrouted = unroutedCommands(allBuilders(), unsent);
    QVERIFY2(unrouted.isEmpty(), qPrintable(unrouted.join(QLatin1String(", "))));
}

// Provides main() for a test without a GUI. The .moc include after it is needed because the
// Q_OBJECT class is declared in a .cpp file.
CV_TEST_GUILESS_MAIN(TstBuildersB)
#include "tst_buildersB.moc"
