/*
 * Runs command builders against a local VDevServer and checks the requests that arrive there. The
 * table from buildersA() drives two tests: one sends its cases through checkBuilder, the other
 * looks for commands without a route. A second set of rows pairs a call with fixed arguments with
 * the fields it should send, and compares the serialized request with a message built by
 * expectedRequest. The tests share one server, created in initTestCase, so a test that counts
 * requests first clears those recorded by earlier ones. The client channel is shut down before
 * that server is destroyed.
 */
#include "ActivityCmd.h"
#include "ActivityRainCmd.h"
#include "BagCmd.h"
#include "BroGroupCmd.h"
#include "BuilderCheck.h"
#include "CenterCmd.h"
#include "ChannelCmd.h"
#include "ConfirmWindowsCmd.h"
#include "ContactCmd.h"
#include "CvTestMain.h"
#include "FansClubCmd.h"
#include "FriendCmd.h"
#include "GroupCmd.h"
#include "HeadLineCmd.h"
#include "HeadStampCmd.h"
#include "HongBaoRainCmd.h"
#include "InteractiveCmd.h"
#include "KxServerComm.h"
#include "PromiseOutcome.h"
#include "VCommandSend.h"
#include "VDevServer.h"
#include "VProtoBufMessage.h"

#include <QTest>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace {

// The command text is not a unique key in this list: GroupCmd.getUnionLiveingList appears twice,
// once for the builder with arguments and once for the one without. A new builder needs its own
// entry here to be covered by both the schema check and the route check, and its command text must
// match the name the builder sends, as checkBuilder reports a request under another name.
QList<BuilderCase> buildersA()
{
    // Sample arguments come from the parameter types of the function whose address is given, so no
    // values are listed. For ChannelCmd_modifyChannel they are "s1", "s2" and the list a, b, c
    // twice. The types can be deduced only from a name that stands for a single function, which is
    // why the two getUnionLiveingList builders need different names. In getFriendList,
    // notSentAsGiven(1) exempts the second argument, "s2", from the search for samples in the
    // request.
    return {
        // ActivityCmd
        messageOnlyCase(QStringLiteral("ActivityCmd.clickStarMoonLoveGift"), &ActivityCmd_clickStarMoonLoveGift),
        builderCase(QStringLiteral("ActivityCmd.getActivityAwardResultInfo"), &ActivityCmd_getActivityAwardResultInfo),
        builderCase(QStringLiteral("ActivityCmd.getActivityBannerTip"), &ActivityCmd_getActivityBannerTip),
        builderCase(QStringLiteral("ActivityCmd.getActivityPopupBox"), &ActivityCmd_getActivityPopupBox),
        builderCase(QStringLiteral("ActivityCmd.getActivityPopupBoxDirect"), &ActivityCmd_getActivityPopupBoxDirect),
        builderCase(QStringLiteral("ActivityCmd.getAnnualPKInfos"), &ActivityCmd_getAnnualPKInfos),
        builderCase(QStringLiteral("ActivityCmd.getBannerTipsByType"), &ActivityCmd_getBannerTipsByType),
        builderCase(QStringLiteral("ActivityCmd.getCelebrationBurn"), &ActivityCmd_getCelebrationBurn),
        builderCase(QStringLiteral("ActivityCmd.getConnectMicBoxInfo"), &ActivityCmd_getConnectMicBoxInfo),
        messageOnlyCase(QStringLiteral("ActivityCmd.getCupidByUserId"), &ActivityCmd_getCupidByUserId),
        messageOnlyCase(QStringLiteral("ActivityCmd.getLockGiftIdList"), &ActivityCmd_getLockGiftIdList),
        builderCase(QStringLiteral("ActivityCmd.getRecreations"), &ActivityCmd_getRecreations),
        messageOnlyCase(QStringLiteral("ActivityCmd.getRoomAngelInfo"), &ActivityCmd_getRoomAngelInfo),
        builderCase(QStringLiteral("ActivityCmd.getRoomBuoyInfo"), &ActivityCmd_getRoomBuoyInfo),
        builderCase(QStringLiteral("ActivityCmd.getRoomRankDecoration"), &ActivityCmd_getRoomRankDecoration),
        builderCase(QStringLiteral("ActivityCmd.getShowConfigOpenLiveRoomId"),
                    &ActivityCmd_getShowConfigOpenLiveRoomId),
        builderCase(QStringLiteral("ActivityCmd.getSupserStarValue"), &ActivityCmd_getSupserStarValue),
        builderCase(QStringLiteral("ActivityCmd.getTaskRemindInfo"), &ActivityCmd_getTaskRemindInfo),
        messageOnlyCase(QStringLiteral("ActivityCmd.getWishAngelInfo"), &ActivityCmd_getWishAngelInfo),
        builderCase(QStringLiteral("ActivityCmd.ignoreTaskRemind"), &ActivityCmd_ignoreTaskRemind),
        builderCase(QStringLiteral("ActivityCmd.initGodNobleInfo"), &ActivityCmd_initGodNobleInfo),
        messageOnlyCase(QStringLiteral("ActivityCmd.openCelebrationBox"), &ActivityCmd_openCelebrationBox),
        messageOnlyCase(QStringLiteral("ActivityCmd.openCelebrationRed"), &ActivityCmd_openCelebrationRed),
        builderCase(QStringLiteral("ActivityCmd.openConnectMicBox"), &ActivityCmd_openConnectMicBox),
        // ActivityRainCmd
        builderCase(QStringLiteral("ActivityRainCmd.getRainAwardDetail"), &ActivityRainCmd_getRainAwardDetail),
        builderCase(QStringLiteral("ActivityRainCmd.getRoomRainInfo"), &ActivityRainCmd_getRoomRainInfo),
        // BagCmd
        builderCase(QStringLiteral("BagCmd.confirmGiftByChat"), &BagCmd_confirmGiftByChat),
        builderCase(QStringLiteral("BagCmd.getBoxTaskNum"), &BagCmd_getBoxTaskNum),
        messageOnlyCase(QStringLiteral("BagCmd.getComboByGiftId"), &BagCmd_getComboByGiftId),
        messageOnlyCase(QStringLiteral("BagCmd.getComboGiftList"), &BagCmd_getComboGiftList),
        builderCase(QStringLiteral("BagCmd.getFreeGiftData"), &BagCmd_getFreeGiftData),
        builderCase(QStringLiteral("BagCmd.getTrumpByGiftId"), &BagCmd_getTrumpByGiftId),
        builderCase(QStringLiteral("BagCmd.getTrumpGiftList"), &BagCmd_getTrumpGiftList),
        builderCase(QStringLiteral("BagCmd.getWallet"), &BagCmd_getWallet),
        builderCase(QStringLiteral("BagCmd.getWeekStarByGiftId"), &BagCmd_getWeekStarByGiftId),
        builderCase(QStringLiteral("BagCmd.getWeekStarGiftList"), &BagCmd_getWeekStarGiftList),
        builderCase(QStringLiteral("BagCmd.handleGiftComboEnd"), &BagCmd_handleGiftComboEnd),
        builderCase(QStringLiteral("BagCmd.listProp"), &BagCmd_listProp),
        builderCase(QStringLiteral("BagCmd.openBox"), &BagCmd_openBox),
        builderCase(QStringLiteral("BagCmd.sendGiftByChat"), &BagCmd_sendGiftByChat),
        builderCase(QStringLiteral("BagCmd.sendGiftByRoomChat"), &BagCmd_sendGiftByRoomChat),
        builderCase(QStringLiteral("BagCmd.sendGiftNew"), &BagCmd_sendGiftNew),
        builderCase(QStringLiteral("BagCmd.sendGifts"), &BagCmd_sendGifts),
        builderCase(QStringLiteral("BagCmd.sendPackageGift"), &BagCmd_sendPackageGift),
        builderCase(QStringLiteral("BagCmd.sendPackageGifts"), &BagCmd_sendPackageGifts),
        builderCase(QStringLiteral("BagCmd.useExpCard"), &BagCmd_useExpCard),
        builderCase(QStringLiteral("BagCmd.useLuckBagHelpBox"), &BagCmd_useLuckBagHelpBox),
        builderCase(QStringLiteral("BagCmd.useNobleTrialCard"), &BagCmd_useNobleTrialCard),
        builderCase(QStringLiteral("BagCmd.useNobleVipCard"), &BagCmd_useNobleVipCard),
        // BroGroupCmd
        builderCase(QStringLiteral("BroGroupCmd.agreeJoinBroGroup"), &BroGroupCmd_agreeJoinBroGroup),
        builderCase(QStringLiteral("BroGroupCmd.getBroGroupBaseData"), &BroGroupCmd_getBroGroupBaseData),
        builderCase(QStringLiteral("BroGroupCmd.getBroGroupChatMemberList"), &BroGroupCmd_getBroGroupChatMemberList),
        builderCase(QStringLiteral("BroGroupCmd.getBroGroupChatPage"), &BroGroupCmd_getBroGroupChatPage),
        builderCase(QStringLiteral("BroGroupCmd.getBroGroupContributingList"),
                    &BroGroupCmd_getBroGroupContributingList),
        builderCase(QStringLiteral("BroGroupCmd.getBroGroupInvitation"), &BroGroupCmd_getBroGroupInvitation),
        builderCase(QStringLiteral("BroGroupCmd.getBroGroupMemberList"), &BroGroupCmd_getBroGroupMemberList),
        builderCase(QStringLiteral("BroGroupCmd.getBroGroupRedPacketText"), &BroGroupCmd_getBroGroupRedPacketText),
        builderCase(QStringLiteral("BroGroupCmd.getEnvelopeSendLog"), &BroGroupCmd_getEnvelopeSendLog),
        builderCase(QStringLiteral("BroGroupCmd.getFriendList"), &BroGroupCmd_getFriendList).notSentAsGiven(1),
        builderCase(QStringLiteral("BroGroupCmd.getInRoomMemberList"), &BroGroupCmd_getInRoomMemberList),
        builderCase(QStringLiteral("BroGroupCmd.getMyBroGroupInfo"), &BroGroupCmd_getMyBroGroupInfo),
        builderCase(QStringLiteral("BroGroupCmd.getOnlineBroGroupList"), &BroGroupCmd_getOnlineBroGroupList),
        builderCase(QStringLiteral("BroGroupCmd.getOnlineMemberList"), &BroGroupCmd_getOnlineMemberList),
        builderCase(QStringLiteral("BroGroupCmd.getRedEnvelopeDetail"), &BroGroupCmd_getRedEnvelopeDetail),
        builderCase(QStringLiteral("BroGroupCmd.getRedEnvelopeInfo"), &BroGroupCmd_getRedEnvelopeInfo),
        builderCase(QStringLiteral("BroGroupCmd.getRedEnvelopeReceiveLog"), &BroGroupCmd_getRedEnvelopeReceiveLog),
        builderCase(QStringLiteral("BroGroupCmd.getRedEnvelopeStatus"), &BroGroupCmd_getRedEnvelopeStatus),
        builderCase(QStringLiteral("BroGroupCmd.getRedEnvelopeTypeList"), &BroGroupCmd_getRedEnvelopeTypeList),
        builderCase(QStringLiteral("BroGroupCmd.getUsedRedEnvelopeType"), &BroGroupCmd_getUsedRedEnvelopeType),
        builderCase(QStringLiteral("BroGroupCmd.inviteFriendJoinGroup"), &BroGroupCmd_inviteFriendJoinGroup),
        builderCase(QStringLiteral("BroGroupCmd.openRedEnvelope"), &BroGroupCmd_openRedEnvelope),
        builderCase(QStringLiteral("BroGroupCmd.sendBroGroupGreeting"), &BroGroupCmd_sendBroGroupGreeting),
        builderCase(QStringLiteral("BroGroupCmd.sendRedEnvelope"), &BroGroupCmd_sendRedEnvelope),
        builderCase(QStringLiteral("BroGroupCmd.summonBro"), &BroGroupCmd_summonBro),
        // CenterCmd
        builderCase(QStringLiteral("CenterCmd.getLiveRoomList"), &CenterCmd_getLiveRoomList),
        // ChannelCmd
        builderCase(QStringLiteral("ChannelCmd.getChannelDetail"), &ChannelCmd_getChannelDetail),
        builderCase(QStringLiteral("ChannelCmd.getFunUnionChannelList"), &ChannelCmd_getFunUnionChannelList),
        builderCase(QStringLiteral("ChannelCmd.modifyChannel"), &ChannelCmd_modifyChannel),
        // ConfirmWindowsCmd
        builderCase(QStringLiteral("ConfirmWindowsCmd.clickCancel"), &ConfirmWindowsCmd_clickCancel),
        builderCase(QStringLiteral("ConfirmWindowsCmd.clickOk"), &ConfirmWindowsCmd_clickOk),
        // ContactCmd
        builderCase(QStringLiteral("ContactCmd.getMyGroupInfoForContact"), &ContactCmd_getMyGroupInfoForContact),
        // FansClubCmd
        builderCase(QStringLiteral("FansClubCmd.getFanIconInfo"), &FansClubCmd_getFanIconInfo),
        builderCase(QStringLiteral("FansClubCmd.getFansTopList"), &FansClubCmd_getFansTopList),
        // FriendCmd
        builderCase(QStringLiteral("FriendCmd.getCloseFriendPageList"), &FriendCmd_getCloseFriendPageList),
        builderCase(QStringLiteral("FriendCmd.getFriendPageList"), &FriendCmd_getFriendPageList),
        // GroupCmd
        builderCase(QStringLiteral("GroupCmd.getGroupInfo"), &GroupCmd_getGroupInfo),
        builderCase(QStringLiteral("GroupCmd.getGroupPage"), &GroupCmd_getGroupPage),
        builderCase(QStringLiteral("GroupCmd.getMyGroupList"), &GroupCmd_getMyGroupList),
        builderCase(QStringLiteral("GroupCmd.getUnionLiveingList"), &GroupCmd_getUnionLiveingList),
        builderCase(QStringLiteral("GroupCmd.getUnionLiveingList"), &GroupCmd_getUnionLiveingListNoArgs),
        // HeadLineCmd
        builderCase(QStringLiteral("HeadLineCmd.getBufferProcess"), &HeadLineCmd_getBufferProcess),
        builderCase(QStringLiteral("HeadLineCmd.getParticipateResultInfo"), &HeadLineCmd_getParticipateResultInfo),
        builderCase(QStringLiteral("HeadLineCmd.getRoomComponent"), &HeadLineCmd_getRoomComponent),
        builderCase(QStringLiteral("HeadLineCmd.getUserParticipateData"), &HeadLineCmd_getUserParticipateData),
        builderCase(QStringLiteral("HeadLineCmd.participate"), &HeadLineCmd_participate),
        // HeadStampCmd
        builderCase(QStringLiteral("HeadStampCmd.sendHeadStamp"), &HeadStampCmd_sendHeadStamp),
        // HongBaoRainCmd
        builderCase(QStringLiteral("HongBaoRainCmd.getHongBaoRainResultInfo"),
                    &HongBaoRainCmd_getHongBaoRainResultInfo),
        builderCase(QStringLiteral("HongBaoRainCmd.getRoomHongBaoList"), &HongBaoRainCmd_getRoomHongBaoList),
        builderCase(QStringLiteral("HongBaoRainCmd.getUserHongbaoTaskDetail"),
                    &HongBaoRainCmd_getUserHongbaoTaskDetail),
        // InteractiveCmd
        builderCase(QStringLiteral("InteractiveCmd.getIntimateNumber"), &InteractiveCmd_getIntimateNumber),
        builderCase(QStringLiteral("InteractiveCmd.interactiveHeartBeat"), &InteractiveCmd_interactiveHeartBeat),
        builderCase(QStringLiteral("InteractiveCmd.sendIntimate"), &InteractiveCmd_sendIntimate),
        builderCase(QStringLiteral("InteractiveCmd.sendIntimateNoticBroadcast"),
                    &InteractiveCmd_sendIntimateNoticBroadcast)
    };
}

// A call with fixed arguments and the exact request it must produce.
struct EdgeCall
{
    // Holds just the call; the fields it should send travel in a separate column of the row.
    // Keeping the call as a function delays it until the test function runs, when the server has
    // its answer ready and the old requests are cleared. Called while the rows are being built, it
    // would send too early.
    std::function<CommandPromise()> call;
};

// The request the fields describe: QString, int, qint64 and bool values are
// singular fields, a non-empty QStringList fills a repeated field in list
// order. Null when a field does not take its value.
VProtoMsgPtr expectedRequest(const QString& command, const QVariantMap& fields)
{
    // The schema file is derived from the command, and the command itself is the type name of the
    // request message. A null result is passed on to the caller, where QVERIFY(expected) turns it
    // into a failed row instead of a null dereference.
    VProtoMsgPtr message = VProtoBufMessage::create(commandProtoFile(command), command);
    if (!message)
        return {};
    // A QVariantMap iterates in key order, so the order in which a row lists its fields has no
    // effect. The gift fields, for instance, are set as giftId, giftNum, groupNum, roomId, userId.
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it) {
        const QVariant& value = it.value();
        // The C++ type of the value in the row picks the setter, not the schema. A literal 3 is an
        // int and goes to setInt32, so a 64-bit field needs a qint64 value in its row. QString()
        // still has the type QString although it is null, so it sets the field to empty text
        // instead of skipping it.
        switch (value.userType()) {
        case QMetaType::QString:
            message->setString(it.key(), value.toString());
            break;
        case QMetaType::Int:
            message->setInt32(it.key(), value.toInt());
            break;
        case QMetaType::LongLong:
            message->setInt64(it.key(), value.toLongLong());
            break;
        case QMetaType::Bool:
            message->setBool(it.key(), value.toBool());
            break;
        case QMetaType::QStringList:
            // The elements are appended in list order. An empty list would add nothing to the
            // message, so rows that expect an empty repeated field leave its key out of the map,
            // as "whole list empty" does.
            message->addString(it.key(), value.toStringList());
            break;
        default:
            // A value of another type, such as a double, gives null for the whole message.
            // Skipping it would compare the request with an incomplete expectation.
            return {};
        }
        // Results of the setters are not looked at; presence of the field afterwards tells whether
        // the value was taken. This depends on hasField counting a field set to 0, false or empty
        // text as present. The "plain zero" row, with index 0, would otherwise end here with null.
        if (!message->hasField(it.key()))
            return {}; // not a field of the schema, or not of this kind
    }
    return message;
}

// Builds string lists for both the calls and the expected fields, keeping the order of the items.
// The explicit QStringList return type matters in the field maps: it makes the QVariant report
// QMetaType::QStringList, which expectedRequest needs to fill a repeated field. Items are read as
// Latin-1, so other characters would come out wrong.
QStringList list(std::initializer_list<const char*> items)
{
    QStringList result;
    for (const char* item : items)
        result << QString::fromLatin1(item);
    return result;
}

} // namespace

// QTest columns store their values as meta types, so EdgeCall has to be declared before addColumn
// and QFETCH use it. The macro specialises a Qt template and must stand at global scope, which is
// why it comes after the unnamed namespace is closed.
Q_DECLARE_METATYPE(EdgeCall)

class TstBuildersA : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these two slots by name and runs this one before the first test function and
    // cleanupTestCase after the last.
    void initTestCase();
    void cleanupTestCase();

    // A slot ending in _data supplies the rows for the slot with the same name without that
    // ending; Qt Test pairs them by name. Renaming one without the other would leave the test
    // without its rows.
    void builderMatchesSchema_data();
    void builderMatchesSchema();
    void everyCommandHasSchemas_data();
    void everyCommandHasSchemas();
    void requestCarriesExactly_data();
    void requestCarriesExactly();
    void twoCallsAreIndependent();
    void localServerRoutesSentCommands();

private:
    // Lives from initTestCase to cleanupTestCase. No test function takes back the handlers or
    // session settings it makes here, so a new test should set the answers it needs and clear the
    // requests, and not count on a fresh server.
    std::unique_ptr<VDevServer> m_server;
};

// A failed QVERIFY in this function makes Qt Test skip the test functions, so they can use
// m_server without checking that the setup worked.
void TstBuildersA::initTestCase()
{
    m_server = std::make_unique<VDevServer>();
    QVERIFY(useBuilderServer(*m_server));
}

void TstBuildersA::cleanupTestCase()
{
    // The client goes first, because its channel was pointed at this server during setup.
    // Destroying the server first would pull the endpoint away from a client that is still
    // running.
    KxServerComm::getInstance()->shutdown();
    m_server.reset();
}

void TstBuildersA::builderMatchesSchema_data()
{
    // With one row per case, a fault in one builder fails its own row and the remaining builders
    // are still checked.
    addBuilderRows(buildersA());
}

void TstBuildersA::builderMatchesSchema()
{
    // The name and type must match the column that addBuilderRows creates, since QFETCH looks the
    // value up by the name "builder" at run time.
    QFETCH(BuilderCase, builder);
    // checkBuilder gathers its findings in one string, so a failing row shows them together and
    // not just the first. Empty text is the sign of success.
    const QString faults = checkBuilder(*m_server, builder);
    QVERIFY2(faults.isEmpty(), qPrintable(faults));
}

// Request and reply messages of every command of the families, also of the
// commands that no builder sends.
void TstBuildersA::everyCommandHasSchemas_data()
{
    // Method names are written as one text and split at single spaces. A literal that continues on
    // the next line must end with a space: without it "getActivityBannerTip" and
    // "getActivityPopupBox" would fuse into one unknown name. A doubled space would add an empty
    // name, because split keeps empty parts, and the test would look for a type called
    // "ActivityCmd.".
    QTest::addColumn<QString>("family");
    QTest::addColumn<QStringList>("methods");
    QTest::newRow("ActivityCmd") << QStringLiteral("ActivityCmd")
                                 << QStringLiteral(
                                        "clickStarMoonLoveGift getActivityAwardResultInfo getActivityBannerTip "
                                        "getActivityPopupBox getActivityPopupBoxDirect getAnnualPKInfos "
                                        "getBannerTipsByType getCelebrationBurn getConnectMicBoxInfo getCupidByUserId "
                                        "getHornDefaultContent getLockGiftIdList getRecreations getRoomACRocketBoxInfo "
                                        "getRoomAngelInfo getRoomBuoyInfo getRoomRankDecoration "
                                        "getShowConfigOpenLiveRoomId getSupserStarValue getTaskRemindInfo "
                                        "getWishAngelInfo ignoreTaskRemind initGodNobleInfo openCelebrationBox "
                                        "openCelebrationRed openConnectMicBox shareAnnualCeremonyRocketBox useHornGift")
                                        .split(QLatin1Char(' '));
    QTest::newRow("ActivityRainCmd") << QStringLiteral("ActivityRainCmd")
                                     << QStringLiteral("getRainAwardDetail getRoomRainInfo").split(QLatin1Char(' '));
    // This row is wider than the builder table: getCarList and sendInquire have no entry in
    // buildersA(), so their schemas are checked here alone.
    QTest::newRow("BagCmd") << QStringLiteral("BagCmd")
                            << QStringLiteral(
                                   "confirmGiftByChat getBoxTaskNum getCarList getComboByGiftId getComboGiftList "
                                   "getFreeGiftData getTrumpByGiftId getTrumpGiftList getWallet getWeekStarByGiftId "
                                   "getWeekStarGiftList handleGiftComboEnd listProp openBox sendGiftByChat "
                                   "sendGiftByRoomChat sendGiftNew sendGifts sendInquire sendPackageGift "
                                   "sendPackageGifts useExpCard useLuckBagHelpBox useNobleTrialCard useNobleVipCard")
                                   .split(QLatin1Char(' '));
    QTest::newRow("BroGroupCmd")
        << QStringLiteral("BroGroupCmd")
        << QStringLiteral("agreeJoinBroGroup audit4JoinGroup getBroGroupBaseData getBroGroupChatMemberList "
                          "getBroGroupChatPage getBroGroupContributingList getBroGroupInvitation "
                          "getBroGroupMemberList getBroGroupRedPacketText getEnvelopeSendLog getFriendList "
                          "getInRoomMemberList getMyBroGroupInfo getOnlineBroGroupList getOnlineMemberList "
                          "getRedEnvelopeDetail getRedEnvelopeInfo getRedEnvelopeReceiveLog "
                          "getRedEnvelopeStatus getRedEnvelopeTypeList getUsedRedEnvelopeType "
                          "inviteFriendJoinGroup openRedEnvelope sendBroGroupGreeting sendRedEnvelope "
                          "summonBro")
               .split(QLatin1Char(' '));
    QTest::newRow("CenterCmd") << QStringLiteral("CenterCmd")
                               << QStringLiteral(
                                      "getHotSearch getLiveRoomList getLiveRoomRankList getRecommendUserInfoList "
                                      "searchAnchorList")
                                      .split(QLatin1Char(' '));
    QTest::newRow("ChannelCmd") << QStringLiteral("ChannelCmd")
                                << QStringLiteral(
                                       "getChannelDetail getChannelList getFunUnionChannelList modifyChannel")
                                       .split(QLatin1Char(' '));
    QTest::newRow("ConfirmWindowsCmd") << QStringLiteral("ConfirmWindowsCmd")
                                       << QStringLiteral("clickCancel clickOk").split(QLatin1Char(' '));
    QTest::newRow("ContactCmd") << QStringLiteral("ContactCmd")
                                << QStringLiteral("getMyGroupInfoForContact").split(QLatin1Char(' '));
    QTest::newRow("FansClubCmd") << QStringLiteral("FansClubCmd")
                                 << QStringLiteral("getFanIconInfo getFansTopList").split(QLatin1Char(' '));
    QTest::newRow("FriendCmd") << QStringLiteral("FriendCmd")
                               << QStringLiteral("getCloseFriendPageList getFriendPageList").split(QLatin1Char(' '));
    // getUnionLiveingList stands here once although it has two builders, because the schemas
    // belong to the command and not to the function that sends it.
    QTest::newRow("GroupCmd")
        << QStringLiteral("GroupCmd")
        << QStringLiteral("getGroupInfo getGroupPage getMyGroupList getUnionLiveingList").split(QLatin1Char(' '));
    QTest::newRow("HeadLineCmd") << QStringLiteral("HeadLineCmd")
                                 << QStringLiteral("getBufferProcess getParticipateResultInfo getRoomComponent "
                                                   "getUserParticipateData participate")
                                        .split(QLatin1Char(' '));
    QTest::newRow("HeadStampCmd") << QStringLiteral("HeadStampCmd")
                                  << QStringLiteral("sendHeadStamp").split(QLatin1Char(' '));
    // getRoomRainInfo is also a method of ActivityRainCmd. The two do not clash, since the family
    // is part of both the type name and the file name: HongBaoRainCmd.getRoomRainInfo is looked up
    // in HongBaoRainCmd.proto.
    QTest::newRow("HongBaoRainCmd")
        << QStringLiteral("HongBaoRainCmd")
        << QStringLiteral("getHongBaoRainRank getHongBaoRainResultInfo getRoomHongBaoList getRoomRainInfo "
                          "getUserHongbaoTaskDetail")
               .split(QLatin1Char(' '));
    QTest::newRow("InteractiveCmd")
        << QStringLiteral("InteractiveCmd")
        << QStringLiteral("getIntimateNumber interactiveHeartBeat sendIntimate sendIntimateNoticBroadcast")
               .split(QLatin1Char(' '));
}

void TstBuildersA::everyCommandHasSchemas()
{
    QFETCH(QString, family);
    QFETCH(QStringList, methods);
    // The family names the schema file and prefixes the types in it. For BagCmd and getWallet the
    // test looks in BagCmd.proto for BagCmd.getWallet and BagCmd.getWalletReply.
    const QString file = family + QStringLiteral(".proto");
    // Missing types are collected and reported after the loop, so one run names the gaps of the
    // whole family. A QVERIFY inside the loop would stop at the first.
    QStringList missing;
    for (const QString& method : methods) {
        const QString request = family + QLatin1Char('.') + method;
        for (const QString& type : { request, request + QStringLiteral("Reply") }) {
            const VProtoMsgPtr message = VProtoBufMessage::create(file, type);
            // The null test must come first, as typeName() is called on the message. Comparing the
            // name as well catches a message that was created but is of a different type from the
            // one asked for.
            if (!message || message->typeName() != type)
                missing << type;
        }
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1String(", "))));
}

void TstBuildersA::requestCarriesExactly_data()
{
    // The columns are filled by position, so this order of command, edge and fields must be the
    // order in which the row helper below streams its values. The names and types must also agree
    // with the QFETCH lines in requestCarriesExactly.
    QTest::addColumn<QString>("command");
    QTest::addColumn<EdgeCall>("edge");
    QTest::addColumn<QVariantMap>("fields");

    // The call is taken by value and moved into the EdgeCall, so the row owns its function. The
    // lambdas passed in capture nothing, so they can safely run long after this function has
    // returned.
    const auto row
        = [](const char* name, const char* command, std::function<CommandPromise()> call, const QVariantMap& fields) {
              QTest::newRow(name) << QString::fromLatin1(command) << EdgeCall { std::move(call) } << fields;
          };

    // Builders without fields send an empty message of their type.
    row("no fields", "BagCmd.getWallet", [] { return BagCmd_getWallet(); }, {});
    // The empty field map is a real expectation: the request has to equal an empty message of its
    // type, so a field set by the builder would make the comparison fail.
    row("no fields, message-only", "ActivityCmd.getLockGiftIdList", [] { return ActivityCmd_getLockGiftIdList(); }, {});
    row("second builder without fields", "GroupCmd.getUnionLiveingList",
        [] { return GroupCmd_getUnionLiveingListNoArgs(); }, {});
    // This builder shares its command with the row above but fills unionId with "u1" and index
    // with 3. Together the two rows show that each function sends its own form of the request.
    row("first builder of the same command", "GroupCmd.getUnionLiveingList",
        [] { return GroupCmd_getUnionLiveingList(QStringLiteral("u1"), 3); },
        { { "unionId", QStringLiteral("u1") }, { "index", 3 } });

    // A conditional string is left out when empty.
    const QVariantMap gift { { "userId", QStringLiteral("u1") },
                             { "giftId", QStringLiteral("g1") },
                             { "giftNum", 3 },
                             { "roomId", QStringLiteral("r1") },
                             { "groupNum", 2 } };
    // The last argument is an empty string, and gift has no prankId entry, so the field must be
    // absent and not merely empty.
    row(
        "conditional string empty", "BagCmd.sendGiftNew",
        [] { return BagCmd_sendGiftNew(QStringLiteral("u1"), QStringLiteral("g1"), 3, QStringLiteral("r1"), 2, {}); },
        gift);
    // Copying gift and adding one entry keeps prankId as the sole difference between the two rows.
    // A change to the shared fields is made once, in gift.
    QVariantMap pranked = gift;
    pranked.insert(QStringLiteral("prankId"), QStringLiteral("p1"));
    row(
        "conditional string set", "BagCmd.sendGiftNew",
        [] {
            return BagCmd_sendGiftNew(QStringLiteral("u1"), QStringLiteral("g1"), 3, QStringLiteral("r1"), 2,
                                      QStringLiteral("p1"));
        },
        pranked);

    // Plain fields are sent whatever their value: empty text, 0, false.
    row("plain empty string and true", "ActivityCmd.getRecreations",
        [] { return ActivityCmd_getRecreations(QStringLiteral("R002"), {}, QStringLiteral("u1"), true); },
        { { "id", QStringLiteral("R002") },
          { "roomId", QString() },
          { "toUserId", QStringLiteral("u1") },
          { "imMsg", true } });
    // The expected message has awarded set to false explicitly. The row therefore asks for a field
    // that is present with the value false, unlike the conditional prankId above, which has to be
    // missing.
    row("plain false", "HeadLineCmd.getParticipateResultInfo",
        [] { return HeadLineCmd_getParticipateResultInfo(QStringLiteral("t1"), false); },
        { { "targetId", QStringLiteral("t1") }, { "awarded", false } });
    row("plain zero", "FriendCmd.getFriendPageList", [] { return FriendCmd_getFriendPageList(0, 20); },
        { { "index", 0 }, { "size", 20 } });

    // Repeated fields filled one call per element.
    row("per element, both lists empty", "ChannelCmd.modifyChannel",
        [] { return ChannelCmd_modifyChannel(QStringLiteral("n1"), QStringLiteral("r1"), {}, {}); },
        { { "unionId", QStringLiteral("n1") }, { "roomId", QStringLiteral("r1") } });
    // Both lists are unsorted and ordered differently, so a builder that sorted the elements,
    // reversed them or swapped keys and values would not match.
    row("per element, three each in order", "ChannelCmd.modifyChannel",
        [] {
            return ChannelCmd_modifyChannel(QStringLiteral("n1"), QStringLiteral("r1"), list({ "k3", "k1", "k2" }),
                                            list({ "v2", "v3", "v1" }));
        },
        { { "unionId", QStringLiteral("n1") },
          { "roomId", QStringLiteral("r1") },
          { "keys", list({ "k3", "k1", "k2" }) },
          { "values", list({ "v2", "v3", "v1" }) } });
    // One key against three values: each list is sent at its own full length. A loop over pairs
    // would either cut the values down to "v1" or read past the end of the keys.
    row("per element, lengths differ", "ChannelCmd.modifyChannel",
        [] {
            return ChannelCmd_modifyChannel(QStringLiteral("n1"), QStringLiteral("r1"), list({ "k1" }),
                                            list({ "v1", "v2", "v3" }));
        },
        { { "unionId", QStringLiteral("n1") },
          { "roomId", QStringLiteral("r1") },
          { "keys", list({ "k1" }) },
          { "values", list({ "v1", "v2", "v3" }) } });

    // Whole lists and the one-element form.
    row("whole list empty", "BagCmd.sendGifts",
        [] { return BagCmd_sendGifts({}, QStringLiteral("g1"), 1, QStringLiteral("r1"), 1); },
        { { "giftId", QStringLiteral("g1") },
          { "giftNum", 1 },
          { "roomId", QStringLiteral("r1") },
          { "groupNum", 1 } });
    row("whole list in order", "BroGroupCmd.getBroGroupChatMemberList",
        [] {
            return BroGroupCmd_getBroGroupChatMemberList(QStringLiteral("b1"), list({ "u3", "u1", "u2" }));
        },
        { { "broGroupId", QStringLiteral("b1") }, { "userIdList", list({ "u3", "u1", "u2" }) } });
    // The builder takes a single string but the field is repeated, so the expected value is a list
    // of one. A plain string in the map would go through setString, the setter for singular
    // fields, instead of addString.
    row("one element", "BroGroupCmd.getRedEnvelopeStatus",
        [] { return BroGroupCmd_getRedEnvelopeStatus(QStringLiteral("e1")); }, { { "redEnvelopeId", list({ "e1" }) } });

    // Constant fields carry their constant; the integer argument goes to "groupNum".
    row("constant num, one receiver", "BagCmd.sendPackageGift",
        [] { return BagCmd_sendPackageGift(QStringLiteral("u1"), QStringLiteral("g1"), 5, QStringLiteral("r1")); },
        { { "userId", QStringLiteral("u1") },
          { "giftId", QStringLiteral("g1") },
          { "num", 1 },
          { "groupNum", 5 },
          { "roomId", QStringLiteral("r1") } });
    // The argument 9 differs from the constant 1, so the row can tell num and groupNum apart if
    // they are mixed up. The empty receiver list adds no field, hence no entry for it in the map.
    row("constant num, receivers empty", "BagCmd.sendPackageGifts",
        [] { return BagCmd_sendPackageGifts({}, QStringLiteral("g1"), 9, QStringLiteral("r1")); },
        { { "giftId", QStringLiteral("g1") }, { "num", 1 }, { "groupNum", 9 }, { "roomId", QStringLiteral("r1") } });

    // An argument that feeds no field.
    row("user id not sent", "BroGroupCmd.getFriendList",
        [] { return BroGroupCmd_getFriendList(QStringLiteral("b1"), QStringLiteral("me")); },
        { { "broGroupId", QStringLiteral("b1") } });

    // The message-only overload sends the same command name.
    row("message-only", "ActivityCmd.getWishAngelInfo",
        [] { return ActivityCmd_getWishAngelInfo(QStringLiteral("g1"), QStringLiteral("a1")); },
        { { "giftId", QStringLiteral("g1") }, { "anchorId", QStringLiteral("a1") } });
    row("message-only, bag", "BagCmd.getComboByGiftId", [] { return BagCmd_getComboByGiftId(QStringLiteral("g1")); },
        { { "giftId", QStringLiteral("g1") } });
}

void TstBuildersA::requestCarriesExactly()
{
    QFETCH(QString, command);
    QFETCH(EdgeCall, edge);
    QFETCH(QVariantMap, fields);

    // The command needs an answer before the call is made, because the promise settles through the
    // reply. The answer holds whatever the session, so no login is needed for this row.
    answerCommand(*m_server, command);
    // Clearing belongs between the setup and the call. Earlier rows leave their requests on the
    // shared server and would break the count of one, while clearing after the call could drop the
    // request under test.
    m_server->clearRequests();
    const auto outcome = trackPromise(edge.call());
    // The reply arrives through the event loop, which QTRY_VERIFY keeps running while it waits. A
    // plain QVERIFY would look before anything could have been received.
    QTRY_VERIFY(outcome->settled);
    // Rejection is ruled out before the value is read, so a failed send shows its error text and
    // not just an unexpected code.
    QVERIFY2(!outcome->rejected, qPrintable(outcome->errorText));
    QCOMPARE(outcome->value.code, 1);

    // The list is taken without a command filter, so an extra request under another name also
    // breaks the count of one.
    const QList<VDevRequest> requests = m_server->requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().command, command);
    QVERIFY(!requests.first().flag1 && !requests.first().flag2);
    const VProtoMsgPtr sent = requests.first().message;
    // The message must be checked before serialize() is called on it: it is null when the request
    // could not be decoded.
    QVERIFY(sent);
    const VProtoMsgPtr expected = expectedRequest(command, fields);
    QVERIFY(expected);
    // Comparing the bytes covers a missing field, an extra one and a wrong value in a single test.
    // The JSON forms are there to make a mismatch readable. Passing both to one arg call fills the
    // places in a single pass, so a "%2" inside the first text is not replaced.
    QVERIFY2(sent->serialize() == expected->serialize(),
             qPrintable(QStringLiteral("sent %1, expected %2").arg(sent->ToJsonString(), expected->ToJsonString())));
}

// Two calls with the same arguments: two requests, each promise settled by
// its own reply.
void TstBuildersA::twoCallsAreIndependent()
{
    const QString command = QStringLiteral("HeadLineCmd.participate");
    // The fixture opens no session for this client, so the command is freed from needing one
    // before the calls are made.
    m_server->setSessionRequired(command, false);
    // The reply text repeats the sequence number of its request, which lets the test see which
    // request a promise was settled by. If the two requests had the numbers 4 and 5, the replies
    // would read "4" and "5".
    m_server->setHandler(command, [](const VDevRequest& request) {
        VDevReply reply;
        reply.text = QString::number(request.seq);
        return reply;
    });
    m_server->clearRequests();

    const auto first = trackPromise(HeadLineCmd_participate(QStringLiteral("r1")));
    // The second call starts before the event loop has run for the first, so both are waiting for
    // replies at once. With equal arguments the sequence number is what tells them apart, and a
    // client that matched replies by command alone could mix them up.
    const auto second = trackPromise(HeadLineCmd_participate(QStringLiteral("r1")));
    QTRY_VERIFY(first->settled && second->settled);

    // Here the list is filtered by command, so the size of two refers to these calls alone.
    const QList<VDevRequest> requests = m_server->requests(command);
    QCOMPARE(requests.size(), 2);
    QVERIFY(requests.at(0).seq != requests.at(1).seq);
    QCOMPARE(requests.at(0).message->stringValue(QStringLiteral("roomId")), QStringLiteral("r1"));
    QCOMPARE(requests.at(1).message->stringValue(QStringLiteral("roomId")), QStringLiteral("r1"));
    // The requests are expected in call order: the first promise must hold the number of the first
    // request. Crossed replies would fail on both lines, and one reply settling both promises
    // would fail on one of them.
    QCOMPARE(first->value.text, QString::number(requests.at(0).seq));
    QCOMPARE(second->value.text, QString::number(requests.at(1).seq));
}

// Every command a feature sends gets the local server's own answer.
void TstBuildersA::localServerRoutesSentCommands()
{
    // Commands listed here have a builder in buildersA() but are sent by no feature, so a missing
    // route for them is accepted. When a feature starts to use one, its name has to leave this
    // list, or a missing route would go unnoticed.
    const QStringList unsent
        = QStringLiteral("ActivityCmd.getCelebrationBurn ActivityCmd.getRoomBuoyInfo ActivityCmd.openCelebrationBox "
                         "ActivityCmd.openCelebrationRed BroGroupCmd.getEnvelopeSendLog "
                         "BroGroupCmd.getOnlineMemberList BroGroupCmd.getRedEnvelopeReceiveLog "
                         "ChannelCmd.getChannelDetail ChannelCmd.modifyChannel GroupCmd.getMyGroupList")
              .split(QLatin1Char(' '));
    // No server is passed in: routes are looked up on a local server as it starts, not on
    // m_server. Handlers that other tests installed there therefore cannot hide a command without
    // a route.
    const QStringList unrouted = unroutedCommands(buildersA(), unsent);
    QVERIFY2(unrouted.isEmpty(), qPrintable(unrouted.join(QLatin1String(", "))));
}

// The class uses Q_OBJECT inside a .cpp file, so the code moc generates for it has to be included
// in this same file, after the class. Without that include its meta-object would be undefined at
// link time.
CV_TEST_GUILESS_MAIN(TstBuildersA)
#include "tst_buildersA.moc"
