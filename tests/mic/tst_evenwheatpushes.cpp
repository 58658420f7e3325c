// The joined-connection invitation pushes through the multi-mic part into
// the bars, wired as the room window wires them (the live manager's signals
// the part raises back into the part, the bars' session signals, the live
// manager a double): the waiting and
// matching texts with the push's seconds (15 without them), names escaped,
// the answers, the cancel, and the action bar of both sides.
#include "CvFakeRoomHost.h"
#include "CvLiveDouble.h"
#include "CvTestMain.h"
#include "FakeEvenWheatLive.h"
#include "vEvenWheatActionBar.h"
#include "vEvenWheatRandomMatching.h"
#include "vEvenWheatWaitResponseWidget.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "VProtoBufMessage.h"
#include "VRoomMultiMic.h"

#include <QPushButton>
#include <QTest>

#include <memory>

namespace {
// Serves both as the watched room's id and as its anchor's user id: init() puts it in liveRoomId,
// and the anchor row of the action bar test logs in with it as userId.
const QString kAnchor = QStringLiteral("10002");
const QString kPeer = QStringLiteral("10006");
const QString kPush = QStringLiteral("LiveResult.InviteConnectMicBroadcast");
const QString kYellow = QStringLiteral("<font color=#ffff00>%1</font>");
// The escaped form of the peer's name that invitePush() sends, so the two must change together.
// The expected texts wrap it in kYellow, whose own font tag stays real markup.
const QString kPeerShown = QStringLiteral("&lt;b&gt;乙&lt;/b&gt;");

// One push apart from its two parties. The rows use type 0 for an invitation, 1 for its cancel, 2
// for agreed, 3 for refused and 5 for started.
struct PushRow
{
    int type;
    bool isRandom;
    int wait; // 0: the push carries none
};

// Builds the push with the fields set by name. Each display name follows from its id: kAnchor gets
// the plain name and any other id the peer's marked-up one, so a third party would need its own
// case here.
VProtoMsgPtr invitePush(const QString& inviter, const QString& invitee, const PushRow& row)
{
    const VProtoMsgPtr push = VProtoBufMessage::createByTypeName(kPush);
    push->setString(QStringLiteral("inviterId"), inviter);
    push->setString(QStringLiteral("inviteeId"), invitee);
    // The peer's name carries markup: it is shown as text.
    push->setString(QStringLiteral("inviterName"),
                    inviter == kAnchor ? QStringLiteral("甲") : QStringLiteral("<b>乙</b>"));
    push->setString(QStringLiteral("inviteeName"),
                    invitee == kAnchor ? QStringLiteral("甲") : QStringLiteral("<b>乙</b>"));
    push->setInt32(QStringLiteral("type"), row.type);
    push->setInt32(QStringLiteral("duration"), 300);
    push->setBool(QStringLiteral("isRandom"), row.isRandom);
    // A wait of 0 leaves the field unset instead of sending zero, which is how the rows reach the
    // 15 second default; a wait of 8 is sent and shows as 8.
    if (row.wait > 0)
        push->setInt32(QStringLiteral("waitFightDuration"), row.wait);
    return push;
}

// The live manager as the part sees it: the signals the part raises come
// back into the part as the room window's connections bring them.
class EvenWheatLive : public FakeEvenWheatLive
{
public:
    void evenWheatShowRandomMatchingWidgetForAudience(int wait, bool failWait, bool other) override
    {
        // With no room open the signal is dropped; EvenWheatRoom sets and clears the pointer.
        if (part)
            part->showRandomMatching(wait, failWait, other);
    }
    void evenWheatShowRandomMatchingResponseForAudience(bool fail, bool other) override
    {
        if (part)
            part->showRandomMatchingResponse(fail, other);
    }
    void evenWheatShowWaitResponseWidgetForAudience(int wait, int flag, const VFightInvite& invite, bool other) override
    {
        if (part)
            part->showWaitResponse(wait, flag, invite, other);
    }
    void evenWheatChangeWaitResponseWidgetForAudience(int type, const VFightInvite& invite, bool other) override
    {
        FakeEvenWheatLive::evenWheatChangeWaitResponseWidgetForAudience(type, invite, other);
    }
    void closeEvenWheatAllWidget() override
    {
        if (part)
            part->closeEvenWheatAllWidget();
    }

    // The part of the room on screen, null between rooms.
    VRoomMultiMic* part = nullptr;
};

// The room window of the part's tests.
class EvenWheatRoom
{
public:
    // Takes the live double by reference, so the double has to outlive the room. Each test keeps
    // the room as a local, which is gone before cleanup() resets m_live.
    explicit EvenWheatRoom(EvenWheatLive& live)
        : part(host)
        , m_live(live)
    {
        // A child widget reports isVisible() only when its ancestors are shown too, so without
        // this the visibility checks on the bars would fail whatever the part did.
        host.window.show();
        // Owned by the host window through the Qt parent, hence the raw pointer without a delete.
        chat = new QWidget(&host.window);
        part.initEvenWheat(chat, nullptr);
        // Hooked up only after initEvenWheat(), so the double cannot call into a part that is
        // still being set up.
        m_live.part = &part;
    }
    // The destructor body runs before the members are destroyed, so the double has already let go
    // of the part when the part is torn down.
    ~EvenWheatRoom() { m_live.part = nullptr; }

    // Must stay declared above part: members are built in declaration order and part's constructor
    // takes the host. On the way out the part goes first, then the host.
    CvFakeRoomHost host;
    QWidget* chat = nullptr;
    VRoomMultiMic part;

private:
    EvenWheatLive& m_live;
};
} // namespace

// Lets PushRow travel through QVariant, which addColumn and QFETCH rely on. It has to stand
// outside the unnamed namespace and ahead of the first test that uses the type.
Q_DECLARE_METATYPE(PushRow)

class TstEvenWheatPushes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void waitingViews_data();
    void waitingViews();
    void answers_data();
    void answers();
    void cancelHidesTheWaitingBar();
    void recordingDropsTheInvitation_data();
    void recordingDropsTheInvitation();
    void actionBarOfBothSides_data();
    void actionBarOfBothSides();

private:
    std::unique_ptr<EvenWheatLive> m_live;
};

void TstEvenWheatPushes::initTestCase()
{
    qRegisterMetaType<VFightInvite>("VFightInvite");
}

// Runs before every data row, so a row that changes the role or the user id does not leak into the
// next one.
void TstEvenWheatPushes::init()
{
    m_live = std::make_unique<EvenWheatLive>();
    // A viewer of the anchor's room.
    VLiveSession* session = VLiveSession::getInstance();
    session->inRoom = true;
    session->liveRoomId = kAnchor;
    // Neither kAnchor nor kPeer, which makes the user a mere viewer of the connection.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QStringLiteral("10001"));
}

void TstEvenWheatPushes::cleanup()
{
    // The order matters: the double goes first, then the widgets waiting in deleteLater() are
    // really deleted, as no event loop is sure to do it between tests, and only then are the
    // shared instances reset.
    m_live.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    VInstanceOwner::resetAll();
}

void TstEvenWheatPushes::waitingViews_data()
{
    QTest::addColumn<QString>("inviter");
    QTest::addColumn<PushRow>("push");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("time"); // empty: the matching bar
    QTest::newRow("this room invites, no seconds in the push, the name escaped")
        << kAnchor << PushRow { 0, false, 0 } << "主播对 " + kYellow.arg(kPeerShown) + " 连麦，正在等待对方主播同意"
        << "对方还有15秒响应";
    QTest::newRow("this room is invited, 8 s")
        << kPeer << PushRow { 0, false, 8 } << "接收到 " + kYellow.arg(kPeerShown) + " 连麦，正在等待主播同意"
        << "对方还有8秒响应";
    // The 12 seconds are not compared: an empty time only selects the matching bar, of which the
    // test checks the name and that it counts.
    QTest::newRow("random, this room invites")
        << kAnchor << PushRow { 0, true, 12 } << "主播对 " + kYellow.arg("神秘人") + " 连麦，正在等待对方主播同意"
        << "";
    QTest::newRow("random, this room is invited")
        << kPeer << PushRow { 0, true, 0 } << "接收到 " + kYellow.arg("神秘人") + " 连麦，正在等待主播同意"
        << "";
}

void TstEvenWheatPushes::waitingViews()
{
    QFETCH(QString, inviter);
    QFETCH(PushRow, push);
    QFETCH(QString, name);
    QFETCH(QString, time);
    EvenWheatRoom room(*m_live);
    // The other side of the pair: with inviter 10006 the invitee is 10002, so this room is always
    // one of the two parties.
    const QString invitee = inviter == kAnchor ? kPeer : kAnchor;
    room.part.handleInviteConnectMicBroadcast(invitePush(inviter, invitee, push));
    vEvenWheatWaitResponseWidget* wait = room.part.evenWheatWaitResponse();
    vEvenWheatRandomMatching* matching = room.part.evenWheatRandomMatching();
    // Exactly one of the two bars may show, so each row also proves that the other one stayed
    // away.
    QCOMPARE(wait->isVisible(), !time.isEmpty());
    QCOMPARE(matching->isVisible(), time.isEmpty());
    QCOMPARE(time.isEmpty() ? matching->nameText() : wait->nameText(), name);
    if (!time.isEmpty())
        QCOMPARE(wait->timeText(), time);
    QVERIFY(time.isEmpty() ? matching->isCounting() : wait->isCounting());
}

void TstEvenWheatPushes::answers_data()
{
    QTest::addColumn<QString>("inviter");
    QTest::addColumn<PushRow>("answer");
    QTest::addColumn<QString>("name");
    // Shared by the two random rows in which this room invited; the trailing space belongs to the
    // expected text.
    const QString other = "对方主播 " + kYellow.arg("神秘人") + " ";
    QTest::newRow("agreed, this room invited")
        << kAnchor << PushRow { 2, false, 0 } << "对方主播 " + kYellow.arg(kPeerShown) + " 同意了连麦，开启连麦";
    QTest::newRow("refused, this room invited")
        << kAnchor << PushRow { 3, false, 0 } << "对方主播 " + kYellow.arg(kPeerShown) + " 拒绝了连麦";
    QTest::newRow("agreed, this room was invited")
        << kPeer << PushRow { 2, false, 0 } << "我方主播同意了 " + kYellow.arg(kPeerShown) + " 的连麦，开启连麦";
    QTest::newRow("random agreed") << kAnchor << PushRow { 2, true, 0 } << other + "同意了连麦，开启连麦";
    QTest::newRow("random refused, this room invited") << kAnchor << PushRow { 3, true, 0 } << other + "拒绝了连麦";
    QTest::newRow("random refused, this room was invited")
        << kPeer << PushRow { 3, true, 0 } << "我方主播拒绝了 " + kYellow.arg("神秘人") + " 的连麦";
}

// The answer replaces the waiting text and stays until its hide countdown.
void TstEvenWheatPushes::answers()
{
    QFETCH(QString, inviter);
    QFETCH(PushRow, answer);
    QFETCH(QString, name);
    EvenWheatRoom room(*m_live);
    const QString invitee = inviter == kAnchor ? kPeer : kAnchor;
    // The invitation comes first, with the same isRandom as the answer, so that the answer meets a
    // waiting bar of its own kind.
    room.part.handleInviteConnectMicBroadcast(invitePush(inviter, invitee, { 0, answer.isRandom, 0 }));
    room.part.handleInviteConnectMicBroadcast(invitePush(inviter, invitee, answer));
    // A random answer lands in the matching bar, so the countdown checks further down apply to the
    // named kind only.
    if (answer.isRandom) {
        vEvenWheatRandomMatching* matching = room.part.evenWheatRandomMatching();
        QCOMPARE(matching->nameText(), name);
        QVERIFY(matching->isVisible() && matching->isResultShown());
        return;
    }
    vEvenWheatWaitResponseWidget* wait = room.part.evenWheatWaitResponse();
    QCOMPARE(wait->nameText(), name);
    QVERIFY(wait->isVisible());
    // The bar has swapped countdowns: the one for the response has stopped and the one that hides
    // the bar is running.
    QVERIFY(!wait->isCounting());
    QVERIFY(wait->isHiding());
    // The push's seconds (15 by default) less the one already counted.
    QCOMPARE(wait->hideSeconds(), 14);
}

void TstEvenWheatPushes::cancelHidesTheWaitingBar()
{
    EvenWheatRoom room(*m_live);
    room.part.handleInviteConnectMicBroadcast(invitePush(kAnchor, kPeer, { 0, false, 0 }));
    QVERIFY(room.part.evenWheatWaitResponse()->isCounting());
    room.part.handleInviteConnectMicBroadcast(invitePush(kAnchor, kPeer, { 1, false, 0 }));
    // isHidden() is about the widget's own state, so this proves the bar itself was hidden and not
    // just covered by a hidden parent.
    QVERIFY(room.part.evenWheatWaitResponse()->isHidden());
    QVERIFY(!room.part.evenWheatWaitResponse()->isCounting());
    // The second half repeats it in the same room with the direction reversed and a random
    // invitation, which goes through the other bar.
    room.part.handleInviteConnectMicBroadcast(invitePush(kPeer, kAnchor, { 0, true, 0 }));
    QVERIFY(room.part.evenWheatRandomMatching()->isVisible());
    room.part.handleInviteConnectMicBroadcast(invitePush(kPeer, kAnchor, { 1, true, 0 }));
    QVERIFY(room.part.evenWheatRandomMatching()->isHidden());
}

void TstEvenWheatPushes::actionBarOfBothSides_data()
{
    QTest::addColumn<bool>("viewer");
    QTest::addColumn<QString>("inviter");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("peerName");
    // The name is expected raw here, unlike in the waiting texts: peerAnchorName() hands back the
    // name as the push carried it.
    QTest::newRow("viewer, this room invited, agreed") << true << kAnchor << 2 << "<b>乙</b>";
    QTest::newRow("viewer, this room was invited, agreed") << true << kPeer << 2 << "<b>乙</b>";
    QTest::newRow("viewer, started") << true << kAnchor << 5 << "";
    QTest::newRow("anchor, agreed") << false << kAnchor << 2 << "<b>乙</b>";
}

// Agreed: the bar names the peer's live group, the peer and its name, with
// the role's button at once; started: it shows again.
void TstEvenWheatPushes::actionBarOfBothSides()
{
    QFETCH(bool, viewer);
    QFETCH(QString, inviter);
    QFETCH(int, type);
    QFETCH(QString, peerName);
    VLiveSession::getInstance()->inRoom = viewer;
    // With the user id equal to liveRoomId the user is the room's own anchor. Both settings are
    // made before the room is built.
    if (!viewer)
        VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kAnchor);
    EvenWheatRoom room(*m_live);
    const QString invitee = inviter == kAnchor ? kPeer : kAnchor;
    // No invitation goes before it: the agreed or started push alone has to bring up the bar.
    room.part.handleInviteConnectMicBroadcast(invitePush(inviter, invitee, { type, false, 0 }));
    vEvenWheatActionBar* bar = room.part.evenWheatActionBar();
    QVERIFY(bar->isVisible());
    // The buttons are found by object name. After a rename findChild() returns null and the test
    // crashes here instead of failing a comparison.
    QCOMPARE(bar->findChild<QPushButton*>(QStringLiteral("pushButton_chafang"))->isVisible(), viewer);
    QCOMPARE(bar->findChild<QPushButton*>(QStringLiteral("pushButton_taopao"))->isVisible(), !viewer);
    QCOMPARE(room.part.evenWheatActive(), true);
    // The started row stops here, so its empty peerName is never compared.
    if (type != 2)
        return;
    // Own and peer are seen from this room, not from the inviter: the row in which 10006 invites
    // expects the same LP10002 here.
    QCOMPARE(bar->ownLiveGroupId(), QStringLiteral("LP10002"));
    QCOMPARE(bar->peerLiveGroupId(), QStringLiteral("LP10006"));
    QCOMPARE(bar->peerAnchorId(), kPeer);
    QCOMPARE(bar->peerAnchorName(), peerName);
}

void TstEvenWheatPushes::recordingDropsTheInvitation_data()
{
    QTest::addColumn<bool>("playback");
    QTest::newRow("live room") << false;
    QTest::newRow("recording") << true;
}

// The push handler drops an invitation while a recording plays; the body it
// guards shows the waiting bar.
void TstEvenWheatPushes::recordingDropsTheInvitation()
{
    QFETCH(bool, playback);
    VLiveSession::getInstance()->playback = playback;
    EvenWheatRoom room(*m_live);
    // Goes in through the guarded handler, while the other tests call the body directly.
    room.part.onInviteConnectMicBroadcast(invitePush(kAnchor, kPeer, { 0, false, 0 }));
    QCOMPARE(room.part.evenWheatWaitResponse()->isVisible(), !playback);
    // Cleared so that the direct call runs as in a live room. In the recording row it brings up
    // the bar for the first time, which shows that the earlier push was dropped and not merely
    // late.
    VLiveSession::getInstance()->playback = false;
    room.part.handleInviteConnectMicBroadcast(invitePush(kAnchor, kPeer, { 0, false, 0 }));
    QVERIFY(room.part.evenWheatWaitResponse()->isVisible());
}

CV_TEST_MAIN(TstEvenWheatPushes)
#include "tst_evenwheatpushes.moc"
