#include "LiveTestSupport.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VWsComm.h"
#include "KxServerComm.h"
#include "vDailyComsumptionLimitWidget.h"
#include "vSignalsMgr.h"

#include <QApplication>
#include <QDateTime>
#include <QMetaObject>
#include <QSignalSpy>
#include <QTest>

class TestLiveMgr : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void oneInstance();
    void signalsExist_data();
    void signalsExist();
    void slotsExist_data();
    void slotsExist();
    void initialRoomState();
    void serverClock_data();
    void serverClock();
    void consumeTipsType2_data();
    void consumeTipsType2();
    void consumeTipsType1ShowsTheNotice();
    void toSdkRoomId_data();
    void toSdkRoomId();
    void currentRoomId_data();
    void currentRoomId();
    void enterPcType_data();
    void enterPcType();
    void roomIdToUserId_data();
    void roomIdToUserId();
    void hubToastReachesTheRoomToast();
};

void TestLiveMgr::init()
{
    loadLivePushKeys();
}

void TestLiveMgr::cleanup()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<vDailyComsumptionLimitWidget*>(widget))
            delete widget;
    VInstanceOwner::resetAll();
}

void TestLiveMgr::oneInstance()
{
    QCOMPARE(VLiveMgr::getInstance(), VLiveMgr::getInstance());
}

void TestLiveMgr::signalsExist_data()
{
    QTest::addColumn<QString>("signature");
    const char* const signatures[] = {
        "sigErrorMessage(QString,bool)", "sigRecvLiveRoomMsg(QSharedPointer<VImMsg>)",
        "sigRecvPrivateMsg(QString,QString,bool)", "sigRecvFriendMsg(QSharedPointer<VImMsg>)", "sigOpenLive()",
        "sigSendGiftBroadCast(SendGiftBroadCast)", "sigGiftBroadCast(SendGiftBroadCast)",
        "sigSendStampBroadCast(SendStampBroadCast)", "sigUpdateIncome(QString,QString)", "sigForceOffLine(QString)",
        "sigForceStopRoom(QString)", "sigSystemNotify(QString)", "sigPopupNotify(QString)", "sigRoomDisconnect()",
        "sigTitlePopupNotify(QString)", "sigMallListInfoUpdate()", "sigRocketBoxInfoUpdate(ActivityInfo)",
        "sigOpenRocketBox(bool,RocketBoxOpenInfo)", "sigMicListUpdated()", "sigLiveListUpdated()",
        "sigAudienceUpMicSuccess(QString)", "sigAudienceDownMicSuccess(QString)", "sigHosterUpMicSuccess(QString)",
        "sigHosterDownMicSuccess(QString)", "sigMyselfUpLiveSuccess()", "sigMyselfDownLiveSuccess()",
        "sigAudienceOpenMicSuccess(QString)", "sigAudienceCloseMicSuccess(QString)", "sigCloseMicAll()",
        "sigApplyUpLive()", "sigUpLiveFlag()", "sigUpdataFriList(QString,QString)",
        "sigSendOrRecvPrankMenu(QJsonObject)", "sigSelectedPrankItem(QJsonObject,QString)",
        "sigPrankPanelPushButton()", "sigPrankPeer(QString,bool)", "sigLiveRoomControlMic(bool)",
        "sigBeginPrivateChat(QString,bool)", "sigLiveUserInfoUpdated()",
        "sigSelectRoomLiveItem(int32_t,QString,QString,QString)", "sigShowPrivateChatTab(bool)",
        "sigUpdateFansIcon()", "sigOnlineMemberSort(QString)", "sigOnlineMemberSort()", "sigFriendListSort()",
        "sigCloseFriendListSort()", "sigStrangerListSort()", "sigShowGuardsPay(int)", "sigShowGuardsPay()",
        "sigUpdateGuardsNum(int)", "sigExistGuards()", "sigUpdateSearchNoStyle()",
        "sigShowRandomMatchingWidgetForAudience(int,bool,bool)", "sigShowRandomMatchingResponseForAudience(bool,bool)",
        "sigShowWaitResponseWidgetForAudience(int,int,VFightInvite,bool)",
        "sigChangeWaitResponseWidgetForAudience(int,VFightInvite,bool)", "sigStartPKVideo()", "sigEndPKVideo()",
        "sigUpdatePeerVoice(QString,int)", "sigControlBanditButton(bool)", "sigRestoreTyrantData()",
        "sigClearTyrantData(int)", "sigClosepkAllWidget()", "sigSetPanelStatusInClosePk()",
        "sigShowRandomNoRespondingWidget()", "sigCloseRandomNoRespondingWidget()", "sigActivatePKSomeWidget()",
        "sigClosePKSomeWidget()", "sigUpdateUnionGrade(int,bool,int,int)", "sigCloseLiveRoom(bool)",
        "sigUpdateAtChat()", "sigInsertAtChat(QString,QString,QString)", "sigStartTalentTime(QString,int)",
        "sigShowNobilityStyle(bool)", "sigAddFollow(QString,bool)",
        "sigConfirmEnterRoom(QString,QString,QString,QString)", "sigEnterRoom(stEnterRoom)",
        "sigRequestConnectMic(int)", "sigConfirmRequestConnectMic(int,QString,bool)", "sigGotoMicListTab()",
        "sigConnectMicButton()", "sigConnectMic()", "sigNotConnectMic()",
        "sigConnectMicSwitchCamera(QString,int,QString)", "sigConnectMicPushStream(QString)",
        "sigConnectMicStopStream()", "sigCloseConnectMicBroadCast()", "sigCloseConnectMicBroadCastFull()",
        "sigAskDisconnectMic()", "sigAskMsgToConnetMic(QString)", "sigAskMsgToVideoConnetMic()",
        "sigUpdateAnchorMicListItem(QString,QString,QString)", "sigShowUserInfoEx(QString,bool)",
        "sigUpdateFansGroupData()", "sigShowInfoUI_UpLive()", "sigHideInfoUI_DownLive()",
        "sigShowLabelNoAnchor(bool)", "sigHideLabelNoAnchor()", "sigClearSearchAnchorList()",
        "sigEnterRoomByPanel(stEnterRoom)", "sigEnterRoomByPanelExt(QString,bool,E_IntoRoomType)",
        "sigEnterRoomByPanelExt(QString,bool)", "sigStartPlayback(stEnterRoom)", "sigStopPlayback()",
        "sigEnterRoomResult(stEnterRoom)", "sigShowConnectMicVideo()", "sigHideConnectMicVideo()",
        "sigStartOfficialBroadcast(QString,int)", "sigShowAudiencePanel()", "sigHideAudiencePanel()",
        "sigShowAnchorPanel()", "sigHideAnchorPanel()", "sigCloseAnchorPanel()", "sigHideSearchResult()",
        "sigClearSearchText()", "sigShowRecoHot(QList<stRecoHot>)", "sigResetRoomSearch()",
        "sigToChangeFriMessagePonit(QString)", "sigToSendFriText(QString)", "sigFinishGetCloseFirList()",
        "sigFinishGetFirList()", "sigChangePkLevelInfo(PKLevelInfo)", "sigOpenBrowser(QString,bool,bool)",
        "sigOpenBrowser(QString,bool)", "sigOpenBrowser(QString)", "sigOpenBrowserSetWidth(QString,int,bool,bool)",
        "sigOpenBrowserSetWidth(QString,int,bool)", "sigOpenBrowserSetWidth(QString,int)", "sigFFPlayVideo(QString)",
        "sigSysMessageRedPoint(QString,QStringList)", "sigGetOriginUnionFinished()",
        "sigOpenNobleIntroduce(int,bool)", "sigOpenNobleIntroduce(int)", "sigOpenNobleIntroduce()",
        "sigShowToast(QString)", "sigSendToastToJs(QString)", "sigTranRecvBroadCast(int,VProtoMsgPtr)",
        "sigExistPKGuard(bool)", "sigShowHeadlinePartake()", "sigShowBannerPublic(QString,QString)",
        "sigDangerUserList(bool,QStringList)", "sigLivePkBonusResult(int,VProtoMsgPtr)",
        "sigPkStartInviteActionBroadcast(int,VProtoMsgPtr)", "sigCloseEvenWheatSomeWidget()",
        "sigEvenWheatInitializeWaitResponseWidget(QString,QString,int)", "sigEvenWheatChangeWaitResponseWidget(int)",
        "sigEvenWheatShowWaitResponseWidget(int)", "sigActivateEvenWheatSomeWidget()",
        "sigShowEvenWheatRandomNoRespondingWidget()", "sigShowEvenWheatRandomMatchingWidget(int,bool)",
        "sigCloseEvenWheatRandomNoRespondingWidget()", "sigSetPanelStatusInCloseEvenWheat()",
        "sigCloseEvenWheatAllWidget()", "sigSetPanelStatusInStartEvenWheat()", "sigStartEvenWheatVideo()",
        "sigEndEvenWheatVideo()", "sigEvenWheatShowRandomMatchingWidgetForAudience(int,bool,bool)",
        "sigEvenWheatShowRandomMatchingResponseForAudience(bool,bool)",
        "sigEvenWheatShowWaitResponseWidgetForAudience(int,int,VFightInvite,bool)",
        "sigEvenWheatChangeWaitResponseWidgetForAudience(int,VFightInvite,bool)", "sigChecking(sendGiftData,int)",
        "sigBroGroupMain(QString,QString)", "sigBroGroupClose()", "sigBroGroupAskFriend(QString,QString,int,int)",
        "sigBroGroupYaoqing(int)", "sigUseSummonCard(QString)", "sigOpenGodBrowser()", "sigOpenPeakPkMenu(QString)",
        "sigChangeAnchorRole()", "sigShowGiftToast(QString,QPoint)", "sigCapture(bool)",
    };
    for (const char* signature : signatures)
        QTest::newRow(signature) << QString::fromLatin1(signature);
}

void TestLiveMgr::signalsExist()
{
    QFETCH(QString, signature);
    const QByteArray normalized = QMetaObject::normalizedSignature(signature.toLatin1().constData());
    const int index = VLiveMgr::staticMetaObject.indexOfSignal(normalized.constData());
    QVERIFY2(index >= 0, normalized.constData());
}

void TestLiveMgr::slotsExist_data()
{
    QTest::addColumn<QString>("signature");
    for (const char* signature :
         {"stopLive_Exit()", "sltRecvBroadCast(int,VProtoMsgPtr)", "OnMessage(QSharedPointer<VImMsg>)",
          "sltParseError()", "sltReStart()", "sltHeartBeatStatus(int,qlonglong)", "sltInputRoomPassword(QString)",
          "sltUsePrankCardEnterRoom(QString)"})
        QTest::newRow(signature) << QString::fromLatin1(signature);
}

void TestLiveMgr::slotsExist()
{
    QFETCH(QString, signature);
    const QByteArray normalized = QMetaObject::normalizedSignature(signature.toLatin1().constData());
    QVERIFY2(VLiveMgr::staticMetaObject.indexOfSlot(normalized.constData()) >= 0, normalized.constData());
}

void TestLiveMgr::initialRoomState()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    QCOMPARE(live->roomType, 0);
    QCOMPARE(live->roomState, 0);
    QCOMPARE(live->roomMode, -1);
    QVERIFY(!live->inRoom);
    QVERIFY(!live->playback);
    QVERIFY(live->friendsLoaded && live->closeFriendsLoaded && live->strangersLoaded && live->groupsLoaded);
    QVERIFY(live->getFriendListModel() != live->getCloseFriendListModel());
    QVERIFY(live->getMessageModelTab2() != live->getMessageModelOther());
}

void TestLiveMgr::serverClock_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<qlonglong>("offsetMs"); // server minus local, 0: no time sent
    QTest::addColumn<bool>("applied");
    QTest::newRow("good heartbeat") << 1 << 3600000LL << true;
    QTest::newRow("server behind") << 1 << -50000LL << true;
    QTest::newRow("status 0") << 0 << 3600000LL << false;
    QTest::newRow("no server time") << 1 << 0LL << false;
}

void TestLiveMgr::serverClock()
{
    QFETCH(int, status);
    QFETCH(qlonglong, offsetMs);
    QFETCH(bool, applied);
    VLiveMgr* live = VLiveMgr::getInstance();
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    QVERIFY(qAbs(live->getServerTimeMs() - before) < 1000);
    const qint64 serverTime = offsetMs == 0 ? 0 : before + offsetMs;
    emit KxServerComm::getInstance()->sigHeartBeatStatus(status, serverTime);
    const qint64 expectedOffset = applied ? offsetMs : 0;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    QVERIFY(qAbs(live->getServerTimeMs() - (now + expectedOffset)) < 1000);
    QCOMPARE(live->getServerTime(), live->getServerTimeMs() / 1000);
}

void TestLiveMgr::consumeTipsType2_data()
{
    QTest::addColumn<bool>("hasStatus");
    QTest::addColumn<bool>("status");
    QTest::addColumn<bool>("required");
    QTest::newRow("status true") << true << true << true;
    QTest::newRow("status false") << true << false << false;
    QTest::newRow("status absent") << false << false << true;
}

void TestLiveMgr::consumeTipsType2()
{
    QFETCH(bool, hasStatus);
    QFETCH(bool, status);
    QFETCH(bool, required);
    VLiveMgr* live = VLiveMgr::getInstance();
    QSignalSpy checking(live, &VLiveMgr::sigChecking);
    VProtoMsgPtr push = makeLivePush();
    push->setInt32(QStringLiteral("type"), 2);
    if (hasStatus)
        push->setBool(QStringLiteral("status"), status);
    emit VWsComm::getInstance()->sigRecvBroadCast(livePushKey(QStringLiteral("BroadcastResult.consumeTipsBroadCast")),
                                                  push);
    QTRY_COMPARE(live->isRealNameCheckRequired(), required);
    QCOMPARE(live->interceptForRealNameCheck(sendGiftData(), 1), required);
    QCOMPARE(checking.count(), required ? 1 : 0);
}

void TestLiveMgr::consumeTipsType1ShowsTheNotice()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    VProtoMsgPtr push = makeLivePush();
    push->setInt32(QStringLiteral("type"), 1);
    emit VWsComm::getInstance()->sigRecvBroadCast(livePushKey(QStringLiteral("BroadcastResult.consumeTipsBroadCast")),
                                                  push);
    const auto notices = [] {
        int count = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            count += qobject_cast<vDailyComsumptionLimitWidget*>(widget) && widget->isVisible() ? 1 : 0;
        return count;
    };
    QTRY_COMPARE(notices(), 1);
    QVERIFY(!live->isRealNameCheckRequired());
}

void TestLiveMgr::toSdkRoomId_data()
{
    QTest::addColumn<QString>("serverType");
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<int>("expected");
    QTest::newRow("LP 1000") << "1000" << "LP123" << 0x2000007B;
    QTest::newRow("LP 1002") << "1002" << "LP123" << 0x1000007B;
    QTest::newRow("LP other") << "" << "LP123" << 0x3000007B;
    QTest::newRow("U 1000") << "1000" << "UN9" << 0x50000009;
    QTest::newRow("U 1002") << "1002" << "UN9" << 0x40000009;
    QTest::newRow("U5 prefix only") << "" << "U5" << 0x60000000;
    QTest::newRow("L not a number") << "1000" << "LPabc" << 0x20000000;
    QTest::newRow("plain number") << "1000" << "12345" << 12345;
    QTest::newRow("empty") << "" << "" << 0;
}

void TestLiveMgr::toSdkRoomId()
{
    QFETCH(QString, serverType);
    QFETCH(QString, roomId);
    QFETCH(int, expected);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("ServerType"), serverType);
    QCOMPARE(VLiveMgr::toSdkRoomId(roomId), expected);
}

void TestLiveMgr::currentRoomId_data()
{
    QTest::addColumn<int>("roomType");
    QTest::addColumn<bool>("inRoom");
    QTest::addColumn<QString>("expected");
    QTest::newRow("own live room") << 1 << false << "me";
    QTest::newRow("other live room") << 1 << true << "LP42";
    QTest::newRow("channel") << 2 << false << "U7";
    QTest::newRow("channel in room") << 2 << true << "U7";
    QTest::newRow("none") << 0 << true << "";
}

void TestLiveMgr::currentRoomId()
{
    QFETCH(int, roomType);
    QFETCH(bool, inRoom);
    QFETCH(QString, expected);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QStringLiteral("me"));
    VLiveMgr* live = VLiveMgr::getInstance();
    live->roomType = roomType;
    live->inRoom = inRoom;
    live->liveRoomId = QStringLiteral("LP42");
    live->liveUserId = QStringLiteral("U7");
    QCOMPARE(live->getCurrentRoomId(), expected);
}

void TestLiveMgr::enterPcType_data()
{
    QTest::addColumn<int>("roleType");
    QTest::addColumn<bool>("inRoom");
    QTest::addColumn<bool>("forceAudience");
    QTest::addColumn<bool>("reEnter");
    QTest::addColumn<int>("expected");
    QTest::newRow("anchor re-enter outside") << 2 << false << false << true << 1;
    QTest::newRow("anchor re-enter inside") << 2 << true << false << true << 3;
    QTest::newRow("host") << 1 << false << false << false << 2;
    QTest::newRow("forced audience") << 2 << false << true << false << 3;
    QTest::newRow("viewer") << 0 << false << false << false << 3;
}

void TestLiveMgr::enterPcType()
{
    QFETCH(int, roleType);
    QFETCH(bool, inRoom);
    QFETCH(bool, forceAudience);
    QFETCH(bool, reEnter);
    QFETCH(int, expected);
    VLiveMgr* live = VLiveMgr::getInstance();
    live->roleType = roleType;
    live->inRoom = inRoom;
    QCOMPARE(live->getEnterPcType(forceAudience, reEnter), expected);
}

void TestLiveMgr::roomIdToUserId_data()
{
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<QString>("expected");
    QTest::newRow("LP") << "LP100" << "100";
    QTest::newRow("LD") << "LD7" << "7";
    QTest::newRow("LR") << "LR8" << "8";
    QTest::newRow("lower case") << "lp100" << "";
    QTest::newRow("union") << "UN1" << "";
}

void TestLiveMgr::roomIdToUserId()
{
    QFETCH(QString, roomId);
    QFETCH(QString, expected);
    QCOMPARE(VLiveMgr::roomIdToUserId(roomId), expected);
}

void TestLiveMgr::hubToastReachesTheRoomToast()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    QSignalSpy toast(live, &VLiveMgr::sigShowToast);
    emit vSignalsMgr::getInstance()->sigLiveToast(QStringLiteral("您已在房间中"));
    QCOMPARE(toast.count(), 1);
    QCOMPARE(toast.first().first().toString(), QStringLiteral("您已在房间中"));
}

QTEST_MAIN(TestLiveMgr)
#include "tst_livemgr.moc"
