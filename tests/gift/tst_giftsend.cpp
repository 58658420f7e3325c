// The gift manager's sends, combo and stamps against the in-process server:
// what reaches the server, what the live manager is asked to show, how each
// promise settles, and what the server keeps (wallet, package, pushes).
#include "BagCmd.h"
#include "BuilderCheck.h"
#include "CvLiveDouble.h"
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "DevPushLink.h"
#include "PromiseOutcome.h"
#include "sendGiftData.h"
#include "UserCmd.h"
#include "VDevAccounts.h"
#include "VDevBagCommands.h"
#include "VDevEconomy.h"
#include "VDevGiftCommands.h"
#include "VDevGiftSendRules.h"
#include "VDevServer.h"
#include "VDevServerThread.h"
#include "vGiftManager.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "VToast.h"
#include "vUserInfoManager.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// An upper limit for the waits and not a delay: the QTRY macros go on as soon as their condition
// holds, so a passing run does not spend this time.
constexpr int kWaitMs = 30000;
const QString kOwn = QStringLiteral("10001");
const QString kAnchor = QStringLiteral("10002");
const QString kSecondAnchor = QStringLiteral("10006");
const QString kViewer = QStringLiteral("10010");
const QString kRoom = QStringLiteral("880001");
const QString kGift = QStringLiteral("G01"); // 10 diamonds
const QString kBagGift = QStringLiteral("G02"); // 20 in 10001's package
// The title popup shows both lines, while the rejected promise for the same code 2904 carries just
// the first sentence as its text.
const QString kTitleText = QStringLiteral("仅限视频区直播间赠送\n使用app体验更多功能");

using GiftSender = std::function<QtPromise::QPromise<void>(vGiftManager*, const QStringList&)>;

// One of the eight send operations.
struct SendOp
{
    QString name;
    QString command;
    GiftSender send;
    // The number is handed to the live manager's hook with the held data: 1 for sendGift, 2 for
    // sendGifts. The stamp rows further down expect 3.
    int holdFlag = 0; // 0: no real-name interception
    // Such an operation takes the whole receiver list and drops the own id from it; the others use
    // the first entry of the list alone.
    bool several = false;
    // Paid with goods from the package, so a success is expected without a wallet refresh, and
    // code 2006 without a recharge window.
    bool package = false;
    bool chat = false;
    // After a success with playback on, the operation hands the sent gift to the live manager at
    // once.
    bool echo = false;
};

// What a row expects.
struct SendRow
{
    // What the test passes in, as against sentTo, which is what the server should see. They differ
    // where the own id or an empty id is dropped.
    QStringList receivers;
    QStringList sentTo; // empty: nothing reaches the server
    // The defaults describe a quiet refusal: rejected, no text, code 0, nothing sent and nothing
    // shown. A row names just what differs from that.
    bool resolved = false;
    QString text;
    // Stays 0 when the client refuses by itself; a refusal from the server brings the server's
    // code.
    int code = 0;
    QString popup;
    int titlePopups = 0;
    int recharges = 0;
    int echoes = 0;
    bool walletRefresh = false;
    bool held = false;
    bool silent = false;
    // 1 leaves the server to answer by its own rules; another value is set as the answer before
    // the send.
    int forcedCode = 1;
    QString forcedText;
};

QList<SendOp> giftSendOps()
{
    QList<SendOp> ops;
    // value(0) gives an empty string for an empty list, where first() would not be allowed.
    ops.append({ QStringLiteral("sendGift"), QStringLiteral("BagCmd.sendGiftNew"),
                 [](vGiftManager* m, const QStringList& r) { return m->sendGift(r.value(0), kGift, 1, kRoom, 1); },
                 1 });
    // The forms with a trailing underscore leave holdFlag at 0: they skip the real-name hook, so a
    // held user gets as far as the server's refusal.
    ops.append({ QStringLiteral("sendGift_"), QStringLiteral("BagCmd.sendGiftNew"),
                 [](vGiftManager* m, const QStringList& r) { return m->sendGift_(r.value(0), kGift, 1, kRoom, 1); } });
    ops.append({ QStringLiteral("sendGifts"), QStringLiteral("BagCmd.sendGifts"),
                 [](vGiftManager* m, const QStringList& r) { return m->sendGifts(r, kGift, 1, kRoom, 1); }, 2, true });
    ops.append({ QStringLiteral("sendGifts_"), QStringLiteral("BagCmd.sendGifts"),
                 [](vGiftManager* m, const QStringList& r) { return m->sendGifts_(r, kGift, 1, kRoom, 1); }, 0, true });
    ops.append({ QStringLiteral("sendBagGift"), QStringLiteral("BagCmd.sendPackageGift"),
                 [](vGiftManager* m, const QStringList& r) { return m->sendBagGift(r.value(0), kBagGift, 1, kRoom); },
                 0, false, true });
    ops.append({ QStringLiteral("sendBagGifts"), QStringLiteral("BagCmd.sendPackageGifts"),
                 [](vGiftManager* m, const QStringList& r) { return m->sendBagGifts(r, kBagGift, 1, kRoom); }, 0, true,
                 true });
    ops.append({ QStringLiteral("sendGiftChat"), QStringLiteral("BagCmd.sendGiftByChat"),
                 [](vGiftManager* m, const QStringList& r) { return m->sendGiftChat(r.value(0), kGift, 1, 0); }, 0,
                 false, false, true });
    ops.append({ QStringLiteral("sendGiftRoomChat"), QStringLiteral("BagCmd.sendGiftByRoomChat"),
                 [](vGiftManager* m, const QStringList& r) {
                     return m->sendGiftRoomChat(QStringLiteral("B77"), r.value(0), kGift, 1, 1);
                 },
                 0, false, false, true });
    // The indexes mean sendGift_ and sendBagGift. An operation inserted ahead of them would move
    // the echo flag to a wrong entry.
    ops[1].echo = true;
    ops[4].echo = true;
    return ops;
}

// The request's receivers as the command carries them.
QStringList giftSendReceivers(const VDevRequest& request)
{
    const VProtoBufMessage& m = *request.message;
    // The receiver field is named differently from command to command: a repeated userId here, a
    // repeated userIds for the package, a single receiverId for the chats.
    if (request.command == QLatin1String("BagCmd.sendGifts"))
        return m.getRepeatedString(QStringLiteral("userId"));
    if (request.command == QLatin1String("BagCmd.sendPackageGifts"))
        return m.getRepeatedString(QStringLiteral("userIds"));
    // The prefix covers sendGiftByChat and sendGiftByRoomChat but not sendGiftNew, which falls
    // through to the single userId below.
    if (request.command.startsWith(QLatin1String("BagCmd.sendGiftBy")))
        return { m.stringValue(QStringLiteral("receiverId")) };
    // A list of one even when the id is empty, which is what the "no receiver left" row of a
    // single send expects.
    return { m.stringValue(QStringLiteral("userId")) };
}

// The other fields of a send, as one line.
QString giftSendFields(const VDevRequest& request)
{
    const VProtoBufMessage& m = *request.message;
    // The send commands differ in their fields.
    const QString room = m.definesField(QStringLiteral("roomId")) ? m.stringValue(QStringLiteral("roomId")) : QString();
    // The room part stays in place when the command has no such field, so a chat send reads
    // "G01||giftNum=1|sendType=0".
    QStringList fields { m.stringValue(QStringLiteral("giftId")), room };
    // The names are tried in a fixed order and just the fields the client really set are added, so
    // a field set by mistake changes the line as much as a missing one.
    for (const char* name : { "giftNum", "groupNum", "num", "sendType" }) {
        if (m.definesField(QLatin1String(name)) && m.hasField(QLatin1String(name)))
            fields.append(QStringLiteral("%1=%2").arg(QLatin1String(name)).arg(m.intValue(QLatin1String(name))));
    }
    // Added by name without its value: none of the expected lines has it, so a send that sets a
    // prank id at all fails the comparison.
    if (m.definesField(QStringLiteral("prankId")) && m.hasField(QStringLiteral("prankId")))
        fields.append(QStringLiteral("prankId"));
    return fields.join(QLatin1Char('|'));
}

QString giftSendExpectedFields(const SendOp& op)
{
    // The package operations use kBagGift, and their count is in num and not giftNum, giving
    // "G02|880001|groupNum=1|num=1".
    if (op.package)
        return QStringLiteral("%1|%2|groupNum=1|num=1").arg(kBagGift, kRoom);
    if (op.command == QLatin1String("BagCmd.sendGiftByChat"))
        return QStringLiteral("%1||giftNum=1|sendType=0").arg(kGift);
    // B77 is the chat room passed by this operation in giftSendOps(); the live room kRoom plays no
    // part in it.
    if (op.command == QLatin1String("BagCmd.sendGiftByRoomChat"))
        return QStringLiteral("%1|B77|giftNum=1|sendType=1").arg(kGift);
    return QStringLiteral("%1|%2|giftNum=1|groupNum=1").arg(kGift, kRoom);
}

} // namespace

// The macro has to stand at global scope, though the types live in the unnamed namespace above,
// and before the first addColumn() that uses them.
Q_DECLARE_METATYPE(SendOp)
Q_DECLARE_METATYPE(SendRow)

class TstGiftSend : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sends_data();
    void sends();
    void selfWithoutOwnId_data();
    void selfWithoutOwnId();
    void echoOnlyWhilePlayback_data();
    void echoOnlyWhilePlayback();
    void replyAfterManagerGone();
    void walletFollowsSends();
    void packageCountFollowsSends();
    void serverKeepsFreeAndIntervalRules();
    void roomPushCarriesSender();
    void comboOfThree();
    void comboOtherGiftEndsAtOnce();
    void comboGroupCountMakesTwoRuns();
    void comboWholeMic();
    void comboIgnoresZeroCounts();
    void stamps_data();
    void stamps();
    void anonymousRules();

private:
    // Asked for on each use and not kept in a member, because cleanup() resets the instances and a
    // kept pointer would not outlast the row.
    vGiftManager* gifts() const { return vGiftManager::getInstance(); }
    // Waits until a reply sent now came back: every earlier reply has been handled.
    void settleReplies();
    void holdForRealName(bool on);
    QList<VDevRequest> comboEnds() const { return m_server->requests(QStringLiteral("BagCmd.handleGiftComboEnd")); }

    std::unique_ptr<VDevServer> m_server;
    std::unique_ptr<PushLink> m_ownPushes;
    // The live manager's double: the real-name holds (while held is set),
    // the recharge windows, the title popups and the own-gift echoes.
    struct SendLiveDouble : CvLiveDouble
    {
        bool held = false;
        // The data together with the flag of the operation, recorded just while held is set, so an
        // empty list also shows that nothing was stopped.
        QList<QPair<sendGiftData, int>> holds;
        QStringList titles;
        int recharges = 0;
        QList<SendGiftBroadCast> echoes;

        // The base class sees the call too, but its answer is dropped: held alone decides. True
        // tells the manager that the send was taken over, after which the test expects no request
        // on the server.
        bool interceptForRealNameCheck(const sendGiftData& data, int flag) override
        {
            CvLiveDouble::interceptForRealNameCheck(data, flag);
            if (held)
                holds.append({ data, flag });
            return held;
        }
        void openRechargeOnLowBalance() override { ++recharges; }
        void showTitlePopup(const QString& text) override { titles.append(text); }
        void echoSentGift(const SendGiftBroadCast& gift) override { echoes.append(gift); }
    };
    // Lives as long as the test object and so carries its records from row to row; init() empties
    // them.
    SendLiveDouble m_live;
};

void TstGiftSend::init()
{
    m_server = std::make_unique<VDevServer>();
    QVERIFY(useBuilderServer(*m_server));
    // Long enough that a silent command stays pending while a test looks.
    VGlobalConfig* config = VGlobalConfig::getInstance();
    config->setConfig(QStringLiteral("RequestTimeoutMs"), QStringLiteral("120000"));
    const VDevAccounts::Session* session = m_server->accounts().openSession(kOwn);
    QVERIFY(session);
    // The server recognises the sender by the session, while the manager compares receivers with
    // the user id. Both have to belong to the same account for the self rows to work.
    config->setConfig(QStringLiteral("sessionId"), session->id);
    config->setConfig(QStringLiteral("userId"), kOwn);
    m_server->accounts().setUserRoom(kOwn, kRoom);
    m_server->accounts().setUserRoom(kSecondAnchor, kRoom);
    m_ownPushes = std::make_unique<PushLink>();
    // The count is read before open() adds this link, so the index is the number of push
    // connections made ahead of it. roomPushCarriesSender() does the same for its second link.
    m_ownPushes->setIndex(m_server->pushConnectionCount());
    QVERIFY(m_ownPushes->open(*m_server, session->id));

    m_live.held = false;
    m_live.holds.clear();
    m_live.titles.clear();
    m_live.recharges = 0;
    m_live.echoes.clear();
    // Needed for the two operations that echo the own gift; echoOnlyWhilePlayback() turns it off
    // again for its rows.
    VLiveSession::getInstance()->playback = true;
    // Makes the manager now, so that whatever it asks for at its start is answered by
    // settleReplies() and then removed from the list, and the tests count just their own requests.
    gifts();
    settleReplies();
    m_server->clearRequests();
}

void TstGiftSend::cleanup()
{
    VLiveSession::getInstance()->playback = false;
    // The push link closes before the server it is connected to. The silent rows have already
    // dropped both, and resetting an empty pointer does nothing.
    m_ownPushes.reset();
    m_server.reset();
    VInstanceOwner::resetAll();
}

void TstGiftSend::settleReplies()
{
    // Sends a harmless query and waits for its answer. If this times out, the macro leaves this
    // function alone: the calling test runs on with the failure recorded.
    const auto probe = trackPromise(BagCmd_getWeekStarGiftList());
    QTRY_VERIFY_WITH_TIMEOUT(probe->settled, kWaitMs);
    // Handling a reply may have posted further events; they are delivered before the caller looks
    // at popups or requests.
    QCoreApplication::processEvents();
}

// The server's hold reaches the user as its push; the hook answers as the live manager does.
void TstGiftSend::holdForRealName(bool on)
{
    // The link may hold earlier pushes, so a growing count, not a non-empty list, shows that the
    // new one has come.
    const int before = m_ownPushes->pushes().size();
    VDevEconomy::setRealNameHeldOf(*m_server, kOwn, on);
    QTRY_VERIFY_WITH_TIMEOUT(m_ownPushes->pushes().size() > before, kWaitMs);
    const VCommFrame push = m_ownPushes->pushes().last();
    QCOMPARE(push.name, QStringLiteral("BroadcastResult.consumeTipsBroadCast"));
    const VProtoMsgPtr body = PushLink::parsed(push);
    QVERIFY(body);
    QCOMPARE(int(body->intValue(QStringLiteral("type"))), 2);
    // The double takes the state from the push and not from the parameter, so the comparison below
    // proves what the server really sent.
    m_live.held = body->boolValue(QStringLiteral("status"));
    QCOMPARE(m_live.held, on);
}

void TstGiftSend::sends_data()
{
    QTest::addColumn<SendOp>("op");
    QTest::addColumn<SendRow>("row");
    const QString unknownUser = QStringLiteral("缺少目标用户");
    // Crosses the eight operations with the common cases: eight rows for each of the five
    // single-receiver operations and ten for each of the three with several, 70 in all.
    for (const SendOp& op : giftSendOps()) {
        const QStringList anchors = op.several ? QStringList { kAnchor, kSecondAnchor } : QStringList { kAnchor };
        // The row is taken by value and copied into the table, so a case can be changed afterwards
        // and reused as the start of the next one.
        const auto row = [&](const char* name, SendRow r) {
            QTest::newRow(qPrintable(op.name + QLatin1Char(' ') + QLatin1String(name))) << op << r;
        };
        SendRow ok;
        ok.receivers = anchors;
        ok.sentTo = anchors;
        ok.resolved = true;
        // A gift bought with diamonds changes the balance, so a wallet request must follow; a
        // package gift does not touch it.
        ok.walletRefresh = !op.package;
        ok.echoes = op.echo ? 1 : 0;
        row("code 1", ok);

        SendRow low;
        low.receivers = anchors;
        low.sentTo = anchors;
        low.forcedCode = 2006;
        low.text = QStringLiteral("钻石不足");
        low.code = 2006;
        // For code 2006 sendGift expects the recharge window and the popup, sendGifts the window
        // alone, and sendBagGifts the popup alone, as goods are not bought with diamonds.
        low.recharges = op.package ? 0 : 1;
        // Several receivers: the recharge window only, then a quiet rejection.
        low.popup = op.several && !op.package ? QString() : low.text;
        row("2006", low);

        // Starts as a copy of the row above, so whatever must not carry over, here the recharge
        // window and the popup, has to be cleared by hand.
        SendRow video = low;
        video.forcedCode = 2904;
        video.text = QStringLiteral("仅限视频区直播间赠送");
        video.code = 2904;
        video.recharges = 0;
        video.popup.clear();
        video.titlePopups = 1;
        row("2904", video);

        // A code without a treatment of its own: the server's text goes unchanged into the popup
        // and into the promise.
        SendRow other = video;
        other.forcedCode = 1500;
        other.forcedText = QStringLiteral("礼物已下架");
        other.text = other.forcedText;
        other.code = 1500;
        other.titlePopups = 0;
        other.popup = other.text;
        row("other code", other);

        // The server gets the request and never answers. The promise settles when sends() takes
        // the server down, with code -200 and the network text.
        SendRow silent;
        silent.receivers = anchors;
        silent.sentTo = anchors;
        silent.silent = true;
        silent.text = QStringLiteral("网络错误，请稍后再试");
        silent.code = -200;
        silent.popup = silent.text;
        row("silent", silent);

        SendRow self;
        if (op.several) {
            // The own id is left out; the others still get it.
            self = ok;
            // The own id stands in the list twice and both must go: 10001, 10002, 10001, 10006
            // becomes 10002, 10006. The rest of the row is an ordinary success.
            self.receivers = QStringList { kOwn, kAnchor, kOwn, kSecondAnchor };
        } else {
            // Refused by the client itself, hence code 0, no request and no popup.
            self.receivers = QStringList { kOwn };
            self.text = QStringLiteral("不可以送给自己");
        }
        row("self", self);

        SendRow held;
        held.receivers = anchors;
        // An operation that asks the hook keeps the defaults: it is rejected with an empty text
        // and code 0, and nothing reaches the server, because the live manager has taken the data
        // over.
        held.held = true;
        if (op.holdFlag == 0) {
            // Not intercepted: the server refuses it.
            held.sentTo = anchors;
            held.text = QStringLiteral("请先完成实名认证");
            held.code = VDevGiftSendRules::kRealNameHeld;
            held.popup = held.text;
        }
        row("held", held);

        SendRow none;
        if (op.several) {
            // With the own id dropped the list is empty, so the client rejects by itself, without
            // a popup.
            none.receivers = QStringList { kOwn };
            none.text = QStringLiteral("当前没有人在麦位上");
        } else {
            none.receivers = QStringList { QString() };
            // A single empty id is not caught by the client as long as the own id is known. It
            // reaches the server, which refuses it with 1099.
            none.sentTo = QStringList { QString() };
            none.text = unknownUser;
            none.code = 1099;
            none.popup = unknownUser;
        }
        row("no receiver left", none);

        if (op.several) {
            SendRow empty = ok;
            // The empty id and the own id are left out and the order of the others is kept, so the
            // result is the same as for a plain send to both anchors.
            empty.receivers = QStringList { QString(), kAnchor, kOwn, kSecondAnchor };
            row("empty id among the anchors", empty);

            SendRow viewer;
            viewer.receivers = QStringList { kAnchor, kViewer };
            // The client does not check who is an anchor: both ids go out, and one viewer among
            // them makes the server refuse the whole send.
            viewer.sentTo = viewer.receivers;
            viewer.text = QStringLiteral("只能送给麦上主播");
            viewer.code = VDevGiftSendRules::kNotAnchor;
            viewer.popup = viewer.text;
            row("not an anchor", viewer);
        }
    }
}

// Each send: the request the server saw, the live manager's signals and how the promise settled.
void TstGiftSend::sends()
{
    QFETCH(SendOp, op);
    QFETCH(SendRow, row);
    if (row.forcedCode != 1)
        VDevGiftSendRules::setAnswer(*m_server, op.command, row.forcedCode, row.forcedText);
    // Like the forced answer, this has to be in place before the send, as the server may handle
    // the request at once.
    if (row.silent)
        VDevGiftSendRules::setSilent(*m_server, op.command, true);
    if (row.held)
        holdForRealName(true);
    // Connected before the send, since a refusal by the client can show its popup while the call
    // is still running.
    QSignalSpy popups(VLiveSession::getInstance(), &VLiveSession::sigPopupNotify);
    // The toast is one shared window; hidden first, it can be visible below just because of this
    // send.
    VToast::getInstance()->hide();
    CvLogCapture log;
    const auto outcome = trackVoid(op.send(gifts(), row.receivers));

    if (row.silent) {
        QTRY_VERIFY_WITH_TIMEOUT(!m_server->requests(op.command).isEmpty(), kWaitMs);
        // A later request has come back by now, so the promise is open because its own answer is
        // missing and not because the server is slow. The long request timeout set in init() keeps
        // it open meanwhile.
        settleReplies();
        QVERIFY(!outcome->settled);
        QCOMPARE(popups.size(), 0);
        // Taking the server away breaks the connection, which is what settles the pending promise.
        m_ownPushes.reset();
        m_server.reset();
    }
    // The check for silent also keeps the macro off m_server, which is null by now in those rows.
    if (!row.sentTo.isEmpty() && !row.silent)
        QTRY_VERIFY_WITH_TIMEOUT(!m_server->requests(op.command).isEmpty(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(outcome->settled, kWaitMs);
    QCoreApplication::processEvents();
    QCOMPARE(outcome->rejected, !row.resolved);
    if (!row.resolved) {
        QVERIFY(outcome->kxError);
        QCOMPARE(outcome->text, row.text);
        // Text and code are compared just for a rejected promise, as a resolved one carries
        // neither.
        QCOMPARE(outcome->code, row.code);
    }
    QStringList shown;
    for (const QList<QVariant>& args : popups)
        shown.append(args.at(0).toString());
    // The whole list is compared, so a popup shown twice fails as well as a missing one.
    QCOMPARE(shown, row.popup.isEmpty() ? QStringList() : QStringList { row.popup });
    QCOMPARE(m_live.titles, row.titlePopups ? QStringList { kTitleText } : QStringList());
    QCOMPARE(m_live.recharges, row.recharges);
    QCOMPARE(m_live.echoes.size(), row.echoes);
    if (row.echoes) {
        QCOMPARE(m_live.echoes.first().type, 1);
        QCOMPARE(m_live.echoes.first().fromUserId, kOwn);
        QCOMPARE(m_live.echoes.first().toUserId, kAnchor);
        QCOMPARE(m_live.echoes.first().roomId, kRoom);
        // Both echo operations have one receiver, so kAnchor is fixed above; the gift depends on
        // whether it came from the package.
        QCOMPARE(m_live.echoes.first().giftId, op.package ? kBagGift : kGift);
    }
    VToast* toast = VToast::getInstance();
    const bool toastShown = toast->isVisible() && toast->label()->text() == QStringLiteral("不可以送给自己")
        && toast->hideTimer().interval() == 2000;
    // Just the direct chat to oneself shows the toast. The room chat's command ends in
    // "ByRoomChat" and so does not match, though it refuses with the same text.
    QCOMPARE(toastShown,
             op.chat && op.command.endsWith(QLatin1String("ByChat")) && row.receivers == QStringList { kOwn });

    if (row.held && op.holdFlag) {
        QCOMPARE(m_live.holds.size(), 1);
        QCOMPARE(m_live.holds.first().second, op.holdFlag);
        const sendGiftData& data = m_live.holds.first().first;
        // The held data must be enough to repeat the send later: one receiver goes into userId,
        // several into userIds, and the field not used stays empty.
        QCOMPARE(data.userId, op.several ? QString() : kAnchor);
        QCOMPARE(data.userIds, op.several ? row.receivers : QStringList());
        QCOMPARE(data.giftId, kGift);
        QCOMPARE(data.giftNum, 1);
        QCOMPARE(data.roomId, kRoom);
        QCOMPARE(data.groupNum, 1);
        QVERIFY(data.stampId.isEmpty());
    } else {
        QVERIFY(m_live.holds.isEmpty());
    }
    // The silent rows end here; the checks below ask the server, which they have already taken
    // down.
    if (!m_server)
        return;
    // Lets a repeated send or a wallet request still on its way arrive, so that the exact counts
    // below mean something.
    settleReplies();
    const QList<VDevRequest> sent = m_server->requests(op.command);
    QCOMPARE(sent.size(), row.sentTo.isEmpty() ? 0 : 1);
    if (!sent.isEmpty()) {
        QCOMPARE(giftSendReceivers(sent.first()), row.sentTo);
        QCOMPARE(giftSendFields(sent.first()), giftSendExpectedFields(op));
    }
    QCOMPARE(!m_server->requests(QStringLiteral("BagCmd.getWallet")).isEmpty(), row.walletRefresh);
    // Sends and refusals write no line of their own (only an unknown failure does);
    // lowering the package count writes its own.
    const QStringList lines
        = log.takeLines().filter(QRegularExpression(QStringLiteral("^vGiftManager::(?!minusPackage)")));
    QVERIFY2(lines.isEmpty(), qPrintable(lines.join(QLatin1Char('\n'))));
}

void TstGiftSend::selfWithoutOwnId_data()
{
    QTest::addColumn<SendOp>("op");
    for (const SendOp& op : giftSendOps()) {
        // Operations with several receivers are left out, because they drop an empty id from their
        // list and do not take it for the user.
        if (!op.several)
            QTest::newRow(qPrintable(op.name)) << op;
    }
}

// Before the own id is known, an empty receiver is the user too: nothing is sent.
void TstGiftSend::selfWithoutOwnId()
{
    QFETCH(SendOp, op);
    // With the own id empty, the empty receiver is equal to it and the self check applies. In the
    // "no receiver left" row the own id is known, so the same empty receiver goes to the server.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QString());
    QSignalSpy popups(VLiveSession::getInstance(), &VLiveSession::sigPopupNotify);
    const auto outcome = trackVoid(op.send(gifts(), QStringList { QString() }));
    QTRY_VERIFY_WITH_TIMEOUT(outcome->settled, kWaitMs);
    QVERIFY(outcome->rejected);
    QVERIFY(outcome->kxError);
    QCOMPARE(outcome->text, QStringLiteral("不可以送给自己"));
    QCOMPARE(outcome->code, 0);
    settleReplies();
    QCOMPARE(m_server->requests(op.command).size(), 0);
    QCOMPARE(popups.size(), 0);
}

void TstGiftSend::echoOnlyWhilePlayback_data()
{
    QTest::addColumn<SendOp>("op");
    for (const SendOp& op : giftSendOps()) {
        if (op.echo)
            QTest::newRow(qPrintable(op.name)) << op;
    }
}

// Without playback the own gift is left to the room's push.
void TstGiftSend::echoOnlyWhilePlayback()
{
    QFETCH(SendOp, op);
    VLiveSession::getInstance()->playback = false;
    const auto outcome = trackVoid(op.send(gifts(), { kAnchor }));
    QTRY_VERIFY_WITH_TIMEOUT(outcome->settled, kWaitMs);
    QVERIFY(!outcome->rejected);
    // The send itself still succeeds: playback decides about the echo and not about the request.
    QVERIFY(m_live.echoes.isEmpty());
}

// A reply that finds its manager gone resolves the send and shows nothing.
void TstGiftSend::replyAfterManagerGone()
{
    // A refusal is forced on purpose: if the reply were still handled after the manager has gone,
    // it would show a popup and reject the promise.
    VDevGiftSendRules::setAnswer(*m_server, QStringLiteral("BagCmd.sendGiftNew"), 1500, QStringLiteral("礼物已下架"));
    // The delay of one second leaves time to destroy the manager after the request has arrived and
    // before its answer goes out.
    m_server->setReplyDelay(QStringLiteral("BagCmd.sendGiftNew"), 1000);
    QSignalSpy popups(VLiveSession::getInstance(), &VLiveSession::sigPopupNotify);
    // A manager of the test's own, so that it can be destroyed in mid-send without touching the
    // shared instance.
    auto manager = std::make_unique<vGiftManager>();
    const auto outcome = trackVoid(manager->sendGift_(kAnchor, kGift, 1, kRoom, 1));
    QTRY_VERIFY_WITH_TIMEOUT(!m_server->requests(QStringLiteral("BagCmd.sendGiftNew")).isEmpty(), kWaitMs);
    manager.reset();
    QTRY_VERIFY_WITH_TIMEOUT(outcome->settled, kWaitMs);
    QVERIFY(!outcome->rejected);
    QCOMPARE(popups.size(), 0);
    QVERIFY(m_live.echoes.isEmpty());
}

// A send lowers the wallet the server answers, and the refreshed balance shows it.
void TstGiftSend::walletFollowsSends()
{
    VDevEconomy::setDiamondOf(*m_server, kOwn, 1000);
    QSignalSpy diamonds(vUserInfoManager::getInstance(), &vUserInfoManager::sigDiamondCountUpdate);
    auto outcome = trackVoid(gifts()->sendGifts({ kAnchor, kSecondAnchor }, kGift, 2, kRoom, 3));
    QTRY_VERIFY_WITH_TIMEOUT(outcome->settled, kWaitMs);
    QVERIFY(!outcome->rejected);
    // Price 10, two gifts, three groups and two receivers make 120, so 1000 becomes 880. Leaving
    // out any one factor would give another balance.
    QCOMPARE(VDevEconomy::diamondOf(*m_server, kOwn), 1000.0 - 10 * 2 * 3 * 2);
    // The new balance comes from a wallet request that follows the send, so it may arrive after
    // the promise has settled.
    QTRY_VERIFY_WITH_TIMEOUT(!diamonds.isEmpty(), kWaitMs);
    QCOMPARE(diamonds.last().at(0).toLongLong(), qint64(880));
    // Short of diamonds: refused, nothing taken.
    outcome = trackVoid(gifts()->sendGift(kAnchor, QStringLiteral("G10"), 1, kRoom, 1));
    QTRY_VERIFY_WITH_TIMEOUT(outcome->settled, kWaitMs);
    // The gift costs more than the 880 left. The one recharge window counted below belongs to this
    // refusal, as the first send opened none.
    QCOMPARE(outcome->code, 2006);
    QCOMPARE(m_live.recharges, 1);
    QCOMPARE(VDevEconomy::diamondOf(*m_server, kOwn), 880.0);
}

// Package sends take the goods on the server; more than owned is refused.
void TstGiftSend::packageCountFollowsSends()
{
    const int before = VDevEconomy::goodsNumOf(*m_server, kOwn, kBagGift);
    auto outcome = trackVoid(gifts()->sendBagGifts({ kAnchor, kSecondAnchor }, kBagGift, 3, kRoom));
    QTRY_VERIFY_WITH_TIMEOUT(outcome->settled, kWaitMs);
    QVERIFY(!outcome->rejected);
    // Three for each of two receivers take six. From the 20 at the start 14 are left, so the next
    // send, which asks for 20, is refused and leaves the 14 alone.
    QCOMPARE(VDevEconomy::goodsNumOf(*m_server, kOwn, kBagGift), before - 6);
    outcome = trackVoid(gifts()->sendBagGift(kAnchor, kBagGift, before, kRoom));
    QTRY_VERIFY_WITH_TIMEOUT(outcome->settled, kWaitMs);
    QCOMPARE(outcome->code, VDevGiftSendRules::kNotEnoughGoods);
    QCOMPARE(VDevEconomy::goodsNumOf(*m_server, kOwn, kBagGift), before - 6);
}

// The server, not the page, keeps the day's free sends and the send intervals.
void TstGiftSend::serverKeepsFreeAndIntervalRules()
{
    const QString freeGift = VDevBagCommands::freeGiftId(*m_server);
    // One free send is left for today, so the first is accepted and brings the count to 0, and the
    // second has to be refused.
    VDevBagCommands::setFreeGiftLeft(*m_server, kOwn, 1);
    const auto send = [this](const QString& giftId) {
        const auto outcome = trackVoid(gifts()->sendGift(kAnchor, giftId, 1, kRoom, 1));
        // qWaitFor() and not a QTRY macro: on failure the macro returns without a value, which a
        // lambda that returns the outcome cannot do.
        QTest::qWaitFor([&outcome] { return outcome->settled; }, kWaitMs);
        return outcome;
    };
    const auto accepted = [&send](const QString& giftId) {
        const auto outcome = send(giftId);
        // After a timeout the outcome is neither settled nor rejected, so both are asked; the
        // second alone would pass a send that got no answer.
        return outcome->settled && !outcome->rejected;
    };
    QVERIFY(accepted(freeGift));
    QCOMPARE(VDevBagCommands::freeGiftLeft(*m_server, kOwn), 0);
    auto refused = send(freeGift);
    QCOMPARE(refused->code, VDevGiftCommands::kFreeGiftUsedUp);
    QCOMPARE(refused->text, QStringLiteral("今日免费礼物已送完"));
    // G28 may be sent once every 10 s.
    const double before = VDevEconomy::diamondOf(*m_server, kOwn);
    QVERIFY(accepted(QStringLiteral("G28")));
    refused = send(QStringLiteral("G28"));
    QCOMPARE(refused->code, VDevGiftCommands::kTooSoon);
    // The price of 100 is gone once although G28 was sent twice: the refused send costs nothing.
    // This is read before the next send takes its own price.
    QCOMPARE(VDevEconomy::diamondOf(*m_server, kOwn), before - 100);
    // Another gift goes through in the meantime, so the interval is kept per gift and does not
    // block the sender as a whole.
    QVERIFY(accepted(QStringLiteral("G01")));
    // Forgets the send times, which stands in for waiting out the ten seconds.
    VDevGiftCommands::clearSendTimes(*m_server);
    QVERIFY(accepted(QStringLiteral("G28")));
}

// A gift sent in the room reaches the room's gift push with the session's user as sender.
void TstGiftSend::roomPushCarriesSender()
{
    const VDevAccounts::Session* viewer = m_server->accounts().openSession(kViewer);
    QVERIFY(viewer);
    m_server->accounts().setUserRoom(kViewer, kRoom);
    PushLink room;
    room.setIndex(m_server->pushConnectionCount());
    QVERIFY(room.open(*m_server, viewer->id));
    // Set directly in the economy on the server's own thread, since the command would refuse this
    // user, as anonymousRules() shows.
    m_server->serverThread().run([this] { VDevEconomy::of(*m_server).setAnonymous(kOwn, true); });
    const auto outcome = trackVoid(gifts()->sendGift(kAnchor, kGift, 2, kRoom, 10));
    QTRY_VERIFY_WITH_TIMEOUT(outcome->settled, kWaitMs);
    QVERIFY(!outcome->rejected);
    const QString name = QStringLiteral("LiveResult.LiveRoomSendGiftsBroadcast");
    QTRY_VERIFY_WITH_TIMEOUT(room.pushNames().contains(name), kWaitMs);
    // The names and the pushes are two lists in the same order, so the position of the name picks
    // its push.
    const VProtoMsgPtr push = PushLink::parsed(room.pushes().at(room.pushNames().indexOf(name)));
    QVERIFY(push);
    QCOMPARE(push->stringValue(QStringLiteral("fromUserId")), kOwn);
    QCOMPARE(push->stringValue(QStringLiteral("giftId")), kGift);
    QCOMPARE(int(push->intValue(QStringLiteral("giftNum"))), 2);
    QCOMPARE(int(push->intValue(QStringLiteral("groupNum"))), 10);
    // Price 10 times two gifts times ten groups. The sender's real id is in the push even though
    // the anonymous flag is set.
    QCOMPARE(int(push->intValue(QStringLiteral("totalGiftDiamond"))), 200);
    QVERIFY(push->boolValue(QStringLiteral("isAnonymous")));
}

// Three sends of one run end in one command, a full interval after the third.
void TstGiftSend::comboOfThree()
{
    // The fixed interval, so that a slow round trip cannot end the run early.
    constexpr int intervalMs = 5000;
    QElapsedTimer sinceThird;
    CvLogCapture log;
    for (int i = 0; i < 3; ++i) {
        // The timer starts with the reply, so the end comes at least an interval after the send.
        sinceThird.start();
        const auto outcome = trackVoid(gifts()->sendGift(kAnchor, kGift, 1, kRoom, 10));
        QTRY_VERIFY_WITH_TIMEOUT(outcome->settled, kWaitMs);
        QVERIFY(!outcome->rejected);
        // The run grows by one with each reply, and the group count of 10 is not multiplied in.
        QCOMPARE(gifts()->pendingCombo().giftNum, i + 1);
        QVERIFY(comboEnds().isEmpty());
    }
    QTRY_COMPARE_WITH_TIMEOUT(comboEnds().size(), 1, kWaitMs);
    // A coarse timer may fire up to 5 % early.
    QVERIFY2(sinceThird.elapsed() >= intervalMs * 95 / 100, qPrintable(QString::number(sinceThird.elapsed())));
    const VProtoBufMessage& end = *comboEnds().first().message;
    QCOMPARE(end.stringValue(QStringLiteral("roomId")), kRoom);
    QCOMPARE(end.stringValue(QStringLiteral("userId")), kAnchor);
    QCOMPARE(end.stringValue(QStringLiteral("giftId")), kGift);
    // The end command carries the sum of the three sends in giftNum, while groupNum stays the 10
    // of a single send.
    QCOMPARE(int(end.intValue(QStringLiteral("giftNum"))), 3);
    QCOMPARE(int(end.intValue(QStringLiteral("groupNum"))), 10);
    QCOMPARE(gifts()->pendingCombo().giftNum, 0);
    // Gives a second end command the time to show up; the count must still be one.
    settleReplies();
    QCOMPARE(comboEnds().size(), 1);
    // Counting and ending the run write no line.
    QVERIFY2(!log.joined().contains(QStringLiteral("vGiftManager::")), qPrintable(log.joined()));
}

// Gift B after gift A ends A's run at once; B's ends after its interval.
void TstGiftSend::comboOtherGiftEndsAtOnce()
{
    // Ten minutes, far beyond the waits of this test, so the first run cannot be ended by its
    // timer but just by the other gift.
    gifts()->setComboInterval(600000);
    auto outcome = trackVoid(gifts()->sendGift(kAnchor, kGift, 1, kRoom, 1));
    QTRY_VERIFY_WITH_TIMEOUT(outcome->settled, kWaitMs);
    outcome = trackVoid(gifts()->sendGift(kAnchor, QStringLiteral("G03"), 2, kRoom, 1));
    QTRY_VERIFY_WITH_TIMEOUT(outcome->settled, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(comboEnds().size(), 1, kWaitMs);
    QCOMPARE(comboEnds().first().message->stringValue(QStringLiteral("giftId")), kGift);
    QCOMPARE(int(comboEnds().first().message->intValue(QStringLiteral("giftNum"))), 1);
    QCOMPARE(gifts()->pendingCombo().giftId, QStringLiteral("G03"));
    QCOMPARE(gifts()->pendingCombo().giftNum, 2);
    gifts()->setComboInterval(10);
    // Adds to the run without sending a gift. The two G03 already counted become three, and the
    // timer starts again with the short interval, which ends the run.
    gifts()->sendGiftCombo({ kRoom, kAnchor, QStringLiteral("G03"), 1, 1 });
    QTRY_COMPARE_WITH_TIMEOUT(comboEnds().size(), 2, kWaitMs);
    QCOMPARE(int(comboEnds().last().message->intValue(QStringLiteral("giftNum"))), 3);
}

// The same gift in another group count is another run.
void TstGiftSend::comboGroupCountMakesTwoRuns()
{
    gifts()->setComboInterval(600000);
    gifts()->sendGiftCombo({ kRoom, kAnchor, kGift, 1, 10 });
    // The gift count, 7 against 1, does not matter for the comparison; room, receiver, gift and
    // group count agree.
    QVERIFY(gifts()->isSameCombo({ kRoom, kAnchor, kGift, 7, 10 }));
    QVERIFY(!gifts()->isSameCombo({ kRoom, kAnchor, kGift, 1, 1 }));
    gifts()->sendGiftCombo({ kRoom, kAnchor, kGift, 1, 1 });
    QTRY_COMPARE_WITH_TIMEOUT(comboEnds().size(), 1, kWaitMs);
    // The command belongs to the run that was ended, so it has group count 10, while the pending
    // run already has 1.
    QCOMPARE(int(comboEnds().first().message->intValue(QStringLiteral("groupNum"))), 10);
    QCOMPARE(gifts()->pendingCombo().groupNum, 1);
}

// Two whole-mic sends to two anchors count 2 x 2 x giftNum in one run without a receiver.
void TstGiftSend::comboWholeMic()
{
    gifts()->setComboInterval(600000);
    for (int i = 0; i < 2; ++i) {
        // The own id is dropped, so a send counts two receivers times three gifts, and two sends
        // make the 12 expected below.
        const auto outcome = trackVoid(gifts()->sendGifts({ kOwn, kAnchor, kSecondAnchor }, kGift, 3, kRoom, 1));
        QTRY_VERIFY_WITH_TIMEOUT(outcome->settled, kWaitMs);
        QVERIFY(!outcome->rejected);
    }
    // The empty receiver marks a run to several people. Both sends have it, which is why they
    // count as one run and no end is sent.
    QCOMPARE(gifts()->pendingCombo().userId, QString());
    QCOMPARE(gifts()->pendingCombo().giftNum, 12);
    QVERIFY(comboEnds().isEmpty());
}

// A count of 0 only logs; the running run and its timer go on.
void TstGiftSend::comboIgnoresZeroCounts()
{
    gifts()->setComboInterval(2000);
    gifts()->sendGiftCombo({ kRoom, kAnchor, kGift, 2, 1 });
    CvLogCapture log;
    gifts()->sendGiftCombo({ kRoom, kAnchor, kGift, 0, 1 });
    // Group count 0 differs from that of the running run. Were it not ignored, this call would end
    // that run and start another.
    gifts()->sendGiftCombo({ kRoom, kAnchor, kGift, 1, 0 });
    QCOMPARE(log.joined().count(QStringLiteral("vGiftManager::sendGiftCombo ignore by number")), 2);
    QCOMPARE(gifts()->pendingCombo().giftNum, 2);
    QTRY_COMPARE_WITH_TIMEOUT(comboEnds().size(), 1, kWaitMs);
    QCOMPARE(int(comboEnds().first().message->intValue(QStringLiteral("giftNum"))), 2);
}

using StampSend = std::function<void(vGiftManager*)>;
// A stamp send returns nothing, so stamps() has no promise to wait for and goes by the server's
// requests and the replies that follow.
Q_DECLARE_METATYPE(StampSend)

void TstGiftSend::stamps_data()
{
    QTest::addColumn<StampSend>("send");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("held");
    QTest::addColumn<int>("forcedCode");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QString>("popup");
    QTest::addColumn<int>("recharges");
    QTest::addColumn<bool>("walletRefresh");
    QTest::addColumn<QString>("stampIdSent");
    const QString room = QStringLiteral("MyCmd.sendStamp");
    const QString fun = QStringLiteral("HeadStampCmd.sendHeadStamp");
    // sendStamp() asks the real-name hook first and sendStamp_() does not. That is the whole
    // difference between the rows "room held" and "resumed while held".
    const StampSend stamp = [](vGiftManager* m) { m->sendStamp(kViewer, QStringLiteral("1"), 1, kRoom); };
    const StampSend resumed = [](vGiftManager* m) { m->sendStamp_(kViewer, QStringLiteral("1"), 1, kRoom); };
    const StampSend funStamp = [](vGiftManager* m) { m->sendFunStamp(QStringLiteral("fs1"), kViewer); };
    const QString refused = QStringLiteral("印章已下架");
    QTest::newRow("room ok") << stamp << room << false << 1 << true << QString() << 0 << true << "1";
    // Unlike the fun stamp, a room stamp on oneself is dropped without any popup.
    QTest::newRow("room on oneself") << StampSend(
        [](vGiftManager* m) { m->sendStamp(kOwn, QStringLiteral("1"), 1, kRoom); })
                                     << room << false << 1 << false << QString() << 0 << false << QString();
    QTest::newRow("room held") << stamp << room << true << 1 << false << QString() << 0 << false << QString();
    QTest::newRow("resumed while held") << resumed << room << true << 1 << true << QStringLiteral("请先完成实名认证")
                                        << 0 << false << "1";
    QTest::newRow("room 2006") << stamp << room << false << 2006 << true << QString() << 1 << false << "1";
    QTest::newRow("room refused") << stamp << room << false << 1500 << true << refused << 0 << false << "1";
    QTest::newRow("room stamp 12") << StampSend(
        [](vGiftManager* m) { m->sendStamp(kViewer, QStringLiteral("12"), 1, kRoom); })
                                   << room << false << 1 << true << QStringLiteral("印章不存在") << 0 << false << "12";
    // A fun stamp costs diamonds too, but no wallet request is expected after it; the balance on
    // the server is compared in stamps().
    QTest::newRow("fun ok") << funStamp << fun << false << 1 << true << QString() << 0 << false << "fs1";
    QTest::newRow("fun on oneself") << StampSend([](vGiftManager* m) { m->sendFunStamp(QStringLiteral("fs1"), kOwn); })
                                    << fun << false << 1 << false << QStringLiteral("不能送给自己") << 0 << false
                                    << QString();
    // The fun stamp does not ask the hook, so a held user's request goes out and the refusal comes
    // from the server.
    QTest::newRow("fun while held") << funStamp << fun << true << 1 << true << QStringLiteral("请先完成实名认证") << 0
                                    << false << "fs1";
    QTest::newRow("fun 2006") << funStamp << fun << false << 2006 << true << QString() << 1 << false << "fs1";
    QTest::newRow("fun refused") << funStamp << fun << false << 1500 << true << refused << 0 << false << "fs1";
}

// The stamp table of failures: what is sent, shown and refreshed.
void TstGiftSend::stamps()
{
    QFETCH(StampSend, send);
    QFETCH(QString, command);
    QFETCH(bool, held);
    QFETCH(int, forcedCode);
    QFETCH(bool, sent);
    QFETCH(QString, popup);
    QFETCH(int, recharges);
    QFETCH(bool, walletRefresh);
    QFETCH(QString, stampIdSent);
    if (held)
        holdForRealName(true);
    if (forcedCode != 1)
        VDevGiftSendRules::setAnswer(*m_server, command, forcedCode,
                                     forcedCode == 1500 ? QStringLiteral("印章已下架") : QString());
    const double before = VDevEconomy::diamondOf(*m_server, kOwn);
    QSignalSpy popups(VLiveSession::getInstance(), &VLiveSession::sigPopupNotify);
    CvLogCapture log;
    send(gifts());
    if (sent)
        QTRY_VERIFY_WITH_TIMEOUT(!m_server->requests(command).isEmpty(), kWaitMs);
    settleReplies();
    // The first wait lets the stamp's reply be handled, which may send a wallet request; the
    // second lets that request arrive as well.
    settleReplies();
    const QList<VDevRequest> requests = m_server->requests(command);
    QCOMPARE(requests.size(), sent ? 1 : 0);
    if (sent && command == QLatin1String("MyCmd.sendStamp")) {
        // The room command carries the stamp id as a number and the fun command as text, so the
        // number is turned into text to share one column.
        QCOMPARE(QString::number(requests.first().message->intValue(QStringLiteral("stampId"))), stampIdSent);
        QCOMPARE(requests.first().message->stringValue(QStringLiteral("userId")), kViewer);
        QCOMPARE(int(requests.first().message->intValue(QStringLiteral("stampActionType"))), 1);
        QCOMPARE(requests.first().message->stringValue(QStringLiteral("roomId")), kRoom);
    } else if (sent) {
        QCOMPARE(requests.first().message->stringValue(QStringLiteral("stampId")), stampIdSent);
        QCOMPARE(requests.first().message->stringValue(QStringLiteral("beStampUserId")), kViewer);
    }
    QStringList shown;
    for (const QList<QVariant>& args : popups)
        shown.append(args.at(0).toString());
    QCOMPARE(shown, popup.isEmpty() ? QStringList() : QStringList { popup });
    QCOMPARE(m_live.recharges, recharges);
    QCOMPARE(!m_server->requests(QStringLiteral("BagCmd.getWallet")).isEmpty(), walletRefresh);
    // A forced answer or a popup means that the stamp was refused, and then the balance must not
    // change. Just that it falls is checked, not by how much.
    const bool paid = sent && forcedCode == 1 && popup.isEmpty();
    QCOMPARE(VDevEconomy::diamondOf(*m_server, kOwn) < before, paid);
    // Sends and refusals write no line of their own (only an unknown failure does).
    QVERIFY2(!log.joined().contains(QStringLiteral("vGiftManager::sendStamp"))
                 && !log.joined().contains(QStringLiteral("vGiftManager::sendFunStamp")),
             qPrintable(log.joined()));
    // The resumed send is held as well but has been sent, so it belongs to the other branch, where
    // the hook must not have been called with held data.
    if (held && command == QLatin1String("MyCmd.sendStamp") && !sent) {
        QCOMPARE(m_live.holds.size(), 1);
        QCOMPARE(m_live.holds.first().second, 3);
        const sendGiftData& data = m_live.holds.first().first;
        QCOMPARE(data.userId, kViewer);
        QCOMPARE(data.stampId, QStringLiteral("1"));
        QCOMPARE(data.stampActionType, 1);
        QCOMPARE(data.roomId, kRoom);
        // The gift fields stay at their defaults, so the stamp id alone tells held stamp data from
        // held gift data.
        QVERIFY(data.giftId.isEmpty());
        QCOMPARE(data.giftNum, 0);
        QCOMPARE(data.groupNum, 0);
        QVERIFY(data.userIds.isEmpty());
    } else {
        QVERIFY(m_live.holds.isEmpty());
    }
}

// The server keeps the anonymous flag: nobles 4-6 only, never off while cloaked.
void TstGiftSend::anonymousRules()
{
    struct Case
    {
        QString userId;
        bool on;
        int code;
        // The state on the server after the call, which is not the answer: the refused switch-off
        // still leaves the flag on.
        bool stored;
    };
    // The order matters: user 10005 is switched on in the second case, and the third shows that
    // this user cannot switch it off again.
    const QList<Case> cases { { kOwn, true, VDevGiftSendRules::kAnonymousRefused, false },
                              { QStringLiteral("10005"), true, 1, true },
                              { QStringLiteral("10005"), false, VDevGiftSendRules::kAnonymousRefused, true },
                              { kViewer, true, VDevGiftSendRules::kAnonymousRefused, false } };
    VGlobalConfig* config = VGlobalConfig::getInstance();
    for (const Case& c : cases) {
        const VDevAccounts::Session* session = m_server->accounts().openSession(c.userId);
        QVERIFY(session);
        // The commands name no user, so changing the session is what makes them act for the
        // account of this case.
        config->setConfig(QStringLiteral("sessionId"), session->id);
        const auto update = trackPromise(UserCmd_updateAnonymous(c.on));
        QTRY_VERIFY_WITH_TIMEOUT(update->settled, kWaitMs);
        QCOMPARE(update->value.code, c.code);
        const auto status = trackPromise(UserCmd_getAnonymousStatus());
        QTRY_VERIFY_WITH_TIMEOUT(status->settled, kWaitMs);
        QCOMPARE(status->value.code, 1);
        QCOMPARE(status->value.pbMsg->boolValue(QStringLiteral("data")), c.stored);
        // The flag is read twice, through the status command and from the server's own state, so a
        // status answer that does not match what is stored would show.
        QCOMPARE(VDevEconomy::anonymousOf(*m_server, c.userId), c.stored);
    }
}

CV_TEST_MAIN(TstGiftSend)
#include "tst_giftsend.moc"
