// The program-wide signal hub: its signal contract (names, argument types,
// order), one instance, and delivery to listeners of every connection form
// the client uses.
#include "ActivityInfo.h"
#include "CvTestMain.h"
#include "E_ChatGroupType.h"
#include "KxPromiseError.h"
#include "stHeadStampBroadcast.h"
#include "stVotingInfo.h"
#include "VInstanceOwner.h"
#include "VProtoBufMessage.h"
#include "vSignalsMgr.h"

#include <QMetaMethod>
#include <QPoint>
#include <QSignalSpy>
#include <QTest>

namespace {

// Listener with the slots that the client's windows name by signature.
class Listener : public QObject
{
    Q_OBJECT
public:
    // Counts deliveries instead of just keeping the last value, so a test can tell "not delivered
    // yet" (0) from "delivered once" (1).
    int pixmapCalls = 0;
    QString pixmapId;
    stVotingInfo voting;
    ActivityInfo activity;
    KxPromiseError error;
    E_ChatGroupType group = E_Stranger;
    // Null until sltWishAngelInfoBroadcast runs, which lets recordsTravelQueued use it as the sign
    // that delivery is complete.
    VProtoMsgPtr message;
    QList<bool> pkWarn;

signals:
    // Has no slot behind it: signatureConnectionsForward connects a hub signal straight to it, so
    // the listener emits it again.
    void WidgetShow();

public slots:
    // Qt normalises const QString& to QString in signatures, so SLOT(...) written with plain
    // QString still finds this slot.
    void sltRoomSearchResultItemSetPixmap(int, const QString& id, const QString&)
    {
        ++pixmapCalls;
        pixmapId = id;
    }
    void sltShowVotingInfo(stVotingInfo info) { voting = info; }
    void sltActivityRainInfoUpdate(ActivityInfo info) { activity = info; }
    void sltLoginErrorSignals(KxPromiseError e) { error = e; }
    void sltIMToolBoxClicked(E_ChatGroupType type) { group = type; }
    void sltWishAngelInfoBroadcast(QSharedPointer<VProtoBufMessage> pb) { message = pb; }
    // Keeps both flags in argument order, so swapped arguments show up in a comparison.
    void sltSetPkWarn(bool bStop, bool bMainOrSub) { pkWarn = { bStop, bMainOrSub }; }
};

} // namespace

// Qt Test runs the private slots as tests, except that cleanup() is a hook and
// signalContract_data() supplies the rows for signalContract().
class TestSignalsMgr : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void oneHubWithoutParent();
    void declaresOnlyItsSignals();
    void signalContract_data();
    void signalContract();
    void destroyedListenerNoLongerReached();
    void queuedPixmapArrivesAfterCurrentEvent();
    void signatureConnectionsForward();
    void recordsTravelQueued();
};

void TestSignalsMgr::cleanup()
{
    // Qt Test calls this after each test function and, for signalContract, after each data row.
    // The tests therefore fetch the hub again through getInstance() and never carry its pointer
    // over from one test to the next.
    VInstanceOwner::resetAll();
}

void TestSignalsMgr::oneHubWithoutParent()
{
    vSignalsMgr* hub = vSignalsMgr::getInstance();
    QVERIFY(hub);
    QCOMPARE(vSignalsMgr::getInstance(), hub);
    // Without a parent, no QObject tree deletes the hub as one of its children.
    QVERIFY(!hub->parent());
    QCOMPARE(hub->metaObject()->className(), "vSignalsMgr");
    // A signal nobody listens to is a no-op.
    emit hub->sigQMenuVisible(true);
}

void TestSignalsMgr::declaresOnlyItsSignals()
{
    const QMetaObject* meta = vSignalsMgr::getInstance()->metaObject();
    // methodOffset() leaves out what is inherited from QObject. The count has to match the list in
    // signalContract_data: a signal added to the hub needs a new row there and a new number here.
    // A default argument on a signal would also raise the count, because moc adds a cloned entry
    // for the shorter form.
    QCOMPARE(meta->methodCount() - meta->methodOffset(), 60);
    // Equal values mean that the hub adds no property to the inherited ones.
    QCOMPARE(meta->propertyCount(), meta->propertyOffset());
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
        QVERIFY2(meta->method(i).methodType() == QMetaMethod::Signal, meta->method(i).methodSignature().constData());
}

void TestSignalsMgr::signalContract_data()
{
    // Signatures are in Qt's normalised form, without spaces, const or references, because
    // indexOfSignal() compares them as text. The order of the list is part of the contract too: a
    // row's position is the expected position of the signal.
    QTest::addColumn<QByteArray>("signature");
    const char* const signatures[] = {
        "sigRequestLiveFollowAnchorInfoFinsh(int)",
        "sigRequestUnLiveFollowAnchorInfoFinsh(int)",
        "sigRequestUserInfoFinsh(QString)",
        "sigRequestLastNewUserInfoFinsh(QString,int)",
        "sigFirToChangeWidget(QString,bool)",
        "sigRequestConcernFinsh(QString)",
        "sigQMenuVisible(bool)",
        "sigRequestBindMobileModFinsh()",
        "sigStartGetCaptchaTimer()",
        "sigRoomSearchResultItemSetPixmap(int,QString,QString)",
        "sigGuardsWidgetShow()",
        "sigToSetFriendWidgetValue(int)",
        "sigToSetGroupWidgetValue(int)",
        "sigToSetUnionWidgetValue(int)",
        "sigToSetBrogroupWidgetValue(int)",
        "sigToSetUserSafeWidgetValue(int)",
        "sigToSetSysWidgetValue(int)",
        "sigFinallyTenS()",
        "sigStopCar(QString)",
        "sigReStart()",
        "sigSliderHide()",
        "sigLoginErrorSignals(KxPromiseError)",
        "sigCloseAnnualEventWidget()",
        "sigUpdateMyLevelInfo()",
        "sigIMToolBoxClicked(E_ChatGroupType)",
        "sigIMToolBoxMoveEvent()",
        "sigBackVoteMenuWidget(QPoint)",
        "sigShowVotingInfo(stVotingInfo)",
        "sigRequestVoteHistoryFinsh(int)",
        "sigRequestHongBaoRainResultRankFinsh(int)",
        "sigRequestHongBaoRainInfoUpdate(ActivityInfo)",
        "sigRequestLoveInfoUpdate(ActivityInfo)",
        "sigRequestCommonCountDownTipsUpdate(ActivityInfo)",
        "sigActivityAnimationStart(QString)",
        "sigGodActivityAnimationStart(QString)",
        "sigSetPkWarn(bool,bool)",
        "sigLiveToast(QString)",
        "sigAudiencePanelShowToast(QString)",
        "sigMessageShowToast(QString)",
        "sigTellPanelOpenSendGiftWidget()",
        "sigOpenSendGiftWidget(QString)",
        "sigHeadStampPublic(stHeadStampBroadcast)",
        "sigTitleMessageBox(QString)",
        "sigPrankMenuOpen(QString)",
        "sigSendBonusWidget()",
        "sigHideSnowProgress()",
        "sigShowSnowProgress()",
        "sigUpdateSnowProgress()",
        "sigHideHeadlineProgress()",
        "sigShowHeadlineProgress()",
        "sigUpdateHeadlineProgress()",
        "sigHeadlineGiftChange(QString)",
        "sigShowRoomTopFlash()",
        "sigCloseRoomTopFlash()",
        "sigSetLabelLocation(QString)",
        "sigRequestActivityRainInfoUpdate(ActivityInfo)",
        "sigSendGiftDetail(QString,QString,QString)",
        "sigRecvIdChanged(QString)",
        "sigWishAngelInfoBroadcast(QSharedPointer<VProtoBufMessage>)",
        "sigSafeChatMode()",
    };
    // The two-digit prefix carries the position into the row's name, where signalContract reads it
    // back. It holds for rows 00 to 99; a third digit would be cut off there.
    int index = 0;
    for (const char* signature : signatures)
        QTest::addRow("%02d %s", index++, signature) << QByteArray(signature);
}

// Each signal sits at its place in declaration order with its exact signature.
void TestSignalsMgr::signalContract()
{
    QFETCH(QByteArray, signature);
    const QMetaObject* meta = vSignalsMgr::getInstance()->metaObject();
    // For the row "18 sigStopCar(QString)" this gives 18.
    const int row = QString::fromLatin1(QTest::currentDataTag()).left(2).toInt();
    const int index = meta->indexOfSignal(signature.constData());
    QVERIFY2(index >= 0, "signal missing");
    // indexOfSignal() counts inherited methods as well, so the offset is taken off before
    // comparing. With only signals declared in the hub, the remainder is the place in declaration
    // order.
    QCOMPARE(index - meta->methodOffset(), row);
}

void TestSignalsMgr::destroyedListenerNoLongerReached()
{
    vSignalsMgr* hub = vSignalsMgr::getInstance();
    int first = 0;
    int second = 0;
    // On the heap so that it can be destroyed between the two emissions, while the other listener
    // lives to the end of the test.
    auto* gone = new QObject;
    QObject stays;
    // The listener is the context object of the lambda, and its destruction ends the connection.
    // The first counter thus stops at 1 while the second reaches 2.
    connect(hub, &vSignalsMgr::sigStopCar, gone, [&first] { ++first; });
    connect(hub, &vSignalsMgr::sigStopCar, &stays, [&second] { ++second; });
    emit hub->sigStopCar(QStringLiteral("u1"));
    delete gone;
    emit hub->sigStopCar(QStringLiteral("u2"));
    QCOMPARE(first, 1);
    QCOMPARE(second, 2);
}

void TestSignalsMgr::queuedPixmapArrivesAfterCurrentEvent()
{
    vSignalsMgr* hub = vSignalsMgr::getInstance();
    Listener row;
    // Connections by signature are matched at run time, so a misspelt one still compiles and only
    // the returned connection tells.
    QVERIFY(connect(hub, SIGNAL(sigRoomSearchResultItemSetPixmap(int, QString, QString)), &row,
                    SLOT(sltRoomSearchResultItemSetPixmap(int, QString, QString)), Qt::QueuedConnection));
    emit hub->sigRoomSearchResultItemSetPixmap(1, QStringLiteral("1001"), QStringLiteral("/tmp/a.png"));
    // A queued emission only posts an event; the slot runs once QTRY_COMPARE spins the event loop.
    QCOMPARE(row.pixmapCalls, 0);
    QTRY_COMPARE(row.pixmapCalls, 1);
    QCOMPARE(row.pixmapId, QStringLiteral("1001"));
}

// Listeners that name slots or signals by signature, with and without spaces,
// and the signal-to-signal forwarding of the guard button.
void TestSignalsMgr::signatureConnectionsForward()
{
    vSignalsMgr* hub = vSignalsMgr::getInstance();
    Listener listener;
    // The leading "2" and "1" are the codes that SIGNAL() and SLOT() put before a signature. A "2"
    // on the receiving side makes this a signal-to-signal connection.
    QVERIFY(connect(hub, "2sigGuardsWidgetShow()", &listener, "2WidgetShow()"));
    QVERIFY(connect(hub, SIGNAL(sigSetPkWarn(bool, bool)), &listener, "1sltSetPkWarn(bool, bool)"));
    QSignalSpy shown(&listener, SIGNAL(WidgetShow()));
    emit hub->sigGuardsWidgetShow();
    emit hub->sigSetPkWarn(false, true);
    QCOMPARE(shown.count(), 1);
    // The extra parentheses keep the comma of the initialiser list from splitting the macro's
    // arguments.
    QCOMPARE(listener.pkWarn, (QList<bool> { false, true }));
}

// Records cross queued connections intact (they are registered meta types).
void TestSignalsMgr::recordsTravelQueued()
{
    vSignalsMgr* hub = vSignalsMgr::getInstance();
    Listener listener;
    const auto queued = Qt::QueuedConnection;
    // An explicitly queued connection by signature fails right here if Qt cannot find the
    // argument's meta type.
    QVERIFY(connect(hub, SIGNAL(sigShowVotingInfo(stVotingInfo)), &listener, SLOT(sltShowVotingInfo(stVotingInfo)),
                    queued));
    QVERIFY(connect(hub, SIGNAL(sigRequestActivityRainInfoUpdate(ActivityInfo)), &listener,
                    SLOT(sltActivityRainInfoUpdate(ActivityInfo)), queued));
    QVERIFY(connect(hub, SIGNAL(sigLoginErrorSignals(KxPromiseError)), &listener,
                    SLOT(sltLoginErrorSignals(KxPromiseError)), queued));
    QVERIFY(connect(hub, SIGNAL(sigIMToolBoxClicked(E_ChatGroupType)), &listener,
                    SLOT(sltIMToolBoxClicked(E_ChatGroupType)), queued));
    QVERIFY(
        connect(hub, &vSignalsMgr::sigWishAngelInfoBroadcast, &listener, &Listener::sltWishAngelInfoBroadcast, queued));

    stVotingInfo vote;
    vote.voteId = QStringLiteral("v9");
    vote.options.append(stVoteOption { QStringLiteral("o1"), QStringLiteral("主题"), 12, 3, QString(), 1 });
    ActivityInfo rain;
    rain.boxNum = 3;
    // Beyond 32 bits on purpose of the check below: cut to 32 bits it would arrive as 705032704.
    rain.leftTime = 5000000000LL;
    rain.currentRainH5Url = QStringLiteral("rain/index.html");
    const VProtoMsgPtr push(new VProtoBufMessage);

    emit hub->sigShowVotingInfo(vote);
    emit hub->sigRequestActivityRainInfoUpdate(rain);
    emit hub->sigLoginErrorSignals(KxPromiseError(QStringLiteral("密码错误"), 1003));
    emit hub->sigIMToolBoxClicked(E_CloseFriend);
    // Emitted last, since the wait below looks at this record alone. Events posted to one receiver
    // at equal priority arrive in order, so the other four records are in place once the message
    // is set.
    emit hub->sigWishAngelInfoBroadcast(push);

    QTRY_VERIFY(listener.message);
    // Compares the pointers, so the listener must hold the very same message object and not a
    // copy.
    QCOMPARE(listener.message, push);
    QCOMPARE(listener.voting.voteId, QStringLiteral("v9"));
    QCOMPARE(listener.voting.options.size(), 1);
    QCOMPARE(listener.voting.options.first().optionTicket, 12);
    QCOMPARE(listener.activity.leftTime, 5000000000LL);
    QCOMPARE(listener.activity.currentRainH5Url, QStringLiteral("rain/index.html"));
    QCOMPARE(listener.error.code(), 1003);
    QCOMPARE(listener.group, E_CloseFriend);
}

CV_TEST_MAIN(TestSignalsMgr)
#include "tst_signalsmgr.moc"
