/*
 * Drives the gift manager's uses of boxes, cards and props against a development server made in
 * the test, and compares what the user is shown, how the promise ends and what the server received
 * and took from the package. init() gives each run a new server, a session for the viewer and a
 * room; cleanup() drops them and resets the shared instances. Table rows carry the call and the
 * server's setup as functions, so one test body serves many uses. Replies come through the event
 * loop, so results are polled; before a test claims that nothing was sent, it settles a later
 * probe request.
 */
#include "BagCmd.h"
#include "BuilderCheck.h"
#include "CvLiveDouble.h"
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "DevPushLink.h"
#include "MyMessageBox.h"
#include "PromiseOutcome.h"
#include "UserCmd.h"
#include "vCloakPopup.h"
#include "VDevAccounts.h"
#include "VDevEconomy.h"
#include "VDevFightState.h"
#include "VDevReplyOf.h"
#include "VDevServer.h"
#include "VDevUseCommands.h"
#include "VDevUserDataCommands.h"
#include "vGiftManager.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVariantMap>

#include <functional>
#include <memory>

using GiftUseCall = std::function<QtPromise::QPromise<void>(vGiftManager*)>;
using GiftUseSetup = std::function<void(VDevServer&)>;
// Qt's test tables store their values by metatype, so both function types must be declared before
// addColumn() and QFETCH can carry them.
Q_DECLARE_METATYPE(GiftUseCall)
Q_DECLARE_METATYPE(GiftUseSetup)

namespace {
// An upper limit, not a delay: the polling macros go on as soon as their condition holds.
constexpr int kWaitMs = 30000;
const QString kViewer = QStringLiteral("10001");
const QString kRoom = QStringLiteral("880001");
const QString kOtherRoom = QStringLiteral("880002");
const QString kNotOwned = QStringLiteral("道具数量不足");
const QString kNetwork = QStringLiteral("网络错误，请稍后再试");
const QString kNotInRoom = QStringLiteral("不在该房间");
const QString kListProp = QStringLiteral("BagCmd.listProp");
// reloadCount() searches the log for this text, so it has to match the logged line exactly.
const QString kReloadStandIn = QStringLiteral("vGiftManager::updateBagGoodsInfo not built yet");
const QString kCloakText
    = QStringLiteral("您当前为身披勇士斗篷的“隐身状态”，使用召唤卡将自动关闭勇士斗篷，是否使用召唤卡？");

// Every visible top-level widget of type W, found by polling (the modal
// loops of the code under test keep the event loop running).
template <class W> void giftUseAnswerModal(QObject* owner, std::function<void(W*)> act)
{
    // The owner is both the timer's parent and the connection's context, so polling ends with the
    // owner at the latest. A test whose prompt does not appear simply lets the timer run until its
    // watcher goes out of scope.
    auto* timer = new QTimer(owner);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, owner, [timer, act] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* found = qobject_cast<W*>(widget);
            if (found && found->isVisible()) {
                // Stopped before act() runs, because act() may itself run the event loop; another
                // tick would then answer the same widget twice. The return afterwards leaves a
                // list whose widgets may be gone once act() has closed one.
                timer->stop();
                act(found);
                return;
            }
        }
    });
    timer->start();
}

GiftUseSetup giftUseNothing()
{
    // Does nothing, but can be called. A default-constructed std::function would throw when the
    // test runs the row's setup.
    return [](VDevServer&) {};
}

GiftUseSetup giftUseStop()
{
    // Stops the server but keeps the object, so its records can still be read after the call has
    // failed.
    return [](VDevServer& server) { server.stop(); };
}

// The viewer's package emptied.
GiftUseSetup giftUseNoGoods()
{
    return [](VDevServer& server) { VDevEconomy::setGoodsOf(server, kViewer, {}); };
}

GiftUseSetup giftUseInRoom(const QString& roomId)
{
    // The room id is captured by value, since the setup runs long after the table was filled. Only
    // the server's view of the viewer moves; the roomId in the client's config stays kRoom.
    return [roomId](VDevServer& server) { server.accounts().setUserRoom(kViewer, roomId); };
}

// An accepted PK invitation of the room's anchor starts a fight there.
GiftUseSetup giftUseFight()
{
    // A video PK prop works only during a fight: with this setup its row succeeds, without it the
    // use ends with code 3402.
    return [](VDevServer& server) {
        VDevFightState::notePush(server, kRoom, QStringLiteral("LiveResult.InviteActionBroadcast"),
                                 { { QStringLiteral("type"), 2 },
                                   { QStringLiteral("inviterId"), QStringLiteral("20001") },
                                   { QStringLiteral("inviteeId"), QStringLiteral("20002") },
                                   { QStringLiteral("duration"), 300 } });
    };
}

GiftUseSetup giftUsePrankRooms(const QStringList& rooms)
{
    // Sets the rooms in which the server accepts the prank card. A list without the current room
    // gives the "other room" refusal, an empty list the "no room" one.
    return [rooms](VDevServer& server) { VDevUseCommands::setPrankRooms(server, rooms); };
}

} // namespace

// Use of package goods, cards and room props against the local server.
class TstGiftUse : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void usesSettle_data();
    void usesSettle();
    void boxAddsItsPrize();
    void videoPkPropPushed();
    void nobleTrial_data();
    void nobleTrial();
    void nobleTrialEmptyCardSendsNothing();
    void luckyBagHelper_data();
    void luckyBagHelper();
    void cloakPrompt_data();
    void cloakPrompt();

private:
    // Package reloads asked for since init: the requests, or the stand-in's log line.
    int reloadCount() const;
    // Every request sent before this call has reached the server.
    bool requestsArrived();

    // Server and log capture are made again by init() for each run, so requests, goods and log
    // lines counted by a test belong to that run alone.
    std::unique_ptr<VDevServer> m_server;
    std::unique_ptr<CvLogCapture> m_log;
    // Lives as long as the test object, unlike the two above, so init() has to clear its recorded
    // calls.
    CvLiveDouble m_live;
};

void TstGiftUse::init()
{
    m_server = std::make_unique<VDevServer>();
    QVERIFY(useBuilderServer(*m_server));
    // The package reload belongs to the package feature: only counted here.
    m_server->setStrict(false);
    // The session is opened on the server first, because its id goes into the client's config
    // below.
    const VDevAccounts::Session* session = m_server->accounts().openSession(kViewer);
    QVERIFY(session);
    VGlobalConfig* config = VGlobalConfig::getInstance();
    config->setConfig(QStringLiteral("sessionId"), session->id);
    config->setConfig(QStringLiteral("userId"), kViewer);
    // The room is set twice: in the config, which the client's requests name, and on the server,
    // which checks where the user is. Rows that expect code 53 let the two differ.
    config->setConfig(QStringLiteral("roomId"), kRoom);
    m_server->accounts().setUserRoom(kViewer, kRoom);
    m_live.calls.clear();
    // The manager is created before the request list is cleared and the log capture starts, so
    // what its creation has recorded by then does not enter the counts.
    vGiftManager::getInstance();
    m_server->clearRequests();
    m_log = std::make_unique<CvLogCapture>();
}

void TstGiftUse::cleanup()
{
    m_log.reset();
    m_server.reset();
    VInstanceOwner::resetAll();
}

int TstGiftUse::reloadCount() const
{
    // A reload shows up either as a listProp request or as the log line, so the sum is the number
    // of reloads in both cases. One that left both traces would count twice.
    return m_server->requests(kListProp).size() + m_log->joined().count(kReloadStandIn);
}

bool TstGiftUse::requestsArrived()
{
    // Sends one more request and waits for its answer. As requests are handled in order, the
    // earlier ones have been handled by then. False means that the answer did not come within
    // kWaitMs.
    const auto probe = trackPromise(BagCmd_getFreeGiftData());
    return QTest::qWaitFor([probe] { return probe->settled; }, kWaitMs);
}

void TstGiftUse::usesSettle_data()
{
    // How to read a row, by "exp card": the promise resolves (code 1), there is no text, toast or
    // popup, the package is reloaded once, no prank room is offered, and one exp_card_100 is gone
    // from the package.
    QTest::addColumn<GiftUseCall>("call");
    QTest::addColumn<GiftUseSetup>("setup");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QVariantMap>("fields"); // the request's text fields
    // Carries the kind of outcome as well as the error code: 1 expects a resolved promise, another
    // value a rejection with exactly that code.
    QTest::addColumn<int>("code"); // 1: resolved
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("toasts");
    QTest::addColumn<QStringList>("popups");
    QTest::addColumn<int>("reloads");
    QTest::addColumn<QStringList>("prankRooms");
    QTest::addColumn<QString>("goodsId"); // taken on success
    const QStringList none;
    const QVariantMap noFields;
    const QVariantMap room { { QStringLiteral("roomId"), kRoom } };

    const GiftUseCall openBox = [](vGiftManager* m) { return m->openBox(); };
    const QString box = QStringLiteral("BagCmd.openBox");
    // A successful opening is silent here and asks for no reload, yet one charge_box must be gone
    // on the server.
    QTest::newRow("box") << openBox << giftUseNothing() << box << noFields << 1 << QString() << none << none << 0
                         << none << QStringLiteral("charge_box");
    QTest::newRow("box not owned") << openBox << giftUseNoGoods() << box << noFields << 3401 << kNotOwned << none
                                   << QStringList { kNotOwned } << 0 << none << QString();
    // The refusal has two texts: the promise is rejected with the general 失败, while the popup
    // shows the server's own 开箱失败.
    QTest::newRow("box refused with 2000")
        << openBox
        << GiftUseSetup([box](VDevServer& s) { VDevUseCommands::setRefusal(s, box, 2000, QStringLiteral("开箱失败")); })
        << box << noFields << 2000 << QStringLiteral("失败") << none << QStringList { QStringLiteral("开箱失败") } << 0
        << none << QString();
    // With the server stopped, the command and field columns are not compared, as the test returns
    // before it looks at the requests.
    QTest::newRow("box, server gone") << openBox << giftUseStop() << box << noFields << -200 << kNetwork << none
                                      << QStringList { kNetwork } << 0 << none << QString();

    const GiftUseCall exp = [](vGiftManager* m) { return m->useExpCard(QStringLiteral("exp_card_100")); };
    const QString expCommand = QStringLiteral("BagCmd.useExpCard");
    const QVariantMap expFields { { QStringLiteral("cardId"), QStringLiteral("exp_card_100") } };
    // Success shows nothing but reloads the package; a failure is told in a popup and leaves the
    // package as it is.
    QTest::newRow("exp card") << exp << giftUseNothing() << expCommand << expFields << 1 << QString() << none << none
                              << 1 << none << QStringLiteral("exp_card_100");
    QTest::newRow("exp card not owned") << exp << giftUseNoGoods() << expCommand << expFields << 3401 << kNotOwned
                                        << none << QStringList { kNotOwned } << 0 << none << QString();
    QTest::newRow("exp card, server gone") << exp << giftUseStop() << expCommand << noFields << -200 << kNetwork << none
                                           << QStringList { kNetwork } << 0 << none << QString();

    const GiftUseCall vip = [](vGiftManager* m) { return m->useNobleVipCard(QStringLiteral("noble_vip_card")); };
    const QString vipCommand = QStringLiteral("BagCmd.useNobleVipCard");
    const QVariantMap vipFields { { QStringLiteral("cardId"), QStringLiteral("noble_vip_card") } };
    // This card reports both success and failure as toasts, where the experience card uses popups
    // for its errors. The popup column therefore stays empty in its three rows.
    QTest::newRow("super-nova card") << vip << giftUseNothing() << vipCommand << vipFields << 1 << QString()
                                     << QStringList { QStringLiteral("使用成功") } << none << 1 << none
                                     << QStringLiteral("noble_vip_card");
    QTest::newRow("super-nova card not owned")
        << vip << giftUseNoGoods() << vipCommand << vipFields << 3401 << kNotOwned << QStringList { kNotOwned } << none
        << 0 << none << QString();
    QTest::newRow("super-nova card, server gone") << vip << giftUseStop() << vipCommand << noFields << -200 << kNetwork
                                                  << QStringList { kNetwork } << none << 0 << none << QString();

    const GiftUseCall cute = [](vGiftManager* m) { return m->useCuteNumberCard(); };
    const QString cuteCommand = QStringLiteral("UserCmd.useCuteNumberCard");
    // Succeeds silently and without a reload, though one card is taken on the server; its errors
    // are toasts.
    QTest::newRow("pretty number") << cute << giftUseNothing() << cuteCommand << noFields << 1 << QString() << none
                                   << none << 0 << none << QStringLiteral("cute_number_card");
    QTest::newRow("pretty number not owned") << cute << giftUseNoGoods() << cuteCommand << noFields << 3401 << kNotOwned
                                             << QStringList { kNotOwned } << none << 0 << none << QString();
    QTest::newRow("pretty number, server gone") << cute << giftUseStop() << cuteCommand << noFields << -200 << kNetwork
                                                << QStringList { kNetwork } << none << 0 << none << QString();

    const GiftUseCall pk
        = [](vGiftManager* m) { return m->usePkProp(QStringLiteral("10002"), QStringLiteral("pkProp_blood_60_10")); };
    const QString pkCommand = QStringLiteral("VoiceRoomPkCmd.usePkProp");
    // The call passes only the user and the prop. The room in the request has to come from the
    // client's current room.
    const QVariantMap pkFields { { QStringLiteral("roomId"), kRoom },
                                 { QStringLiteral("propId"), QStringLiteral("pkProp_blood_60_10") },
                                 { QStringLiteral("userId"), QStringLiteral("10002") } };
    // Here the success text is a popup, not a toast, and the package is reloaded.
    QTest::newRow("voice PK prop") << pk << giftUseNothing() << pkCommand << pkFields << 1 << QString() << none
                                   << QStringList { QStringLiteral("使用成功") } << 1 << none
                                   << QStringLiteral("pkProp_blood_60_10");
    // The client still believes it is in kRoom and sends that id, while the server has the viewer
    // in kOtherRoom and refuses with 53.
    QTest::newRow("voice PK prop outside the room")
        << pk << giftUseInRoom(kOtherRoom) << pkCommand << pkFields << 53 << kNotInRoom << none
        << QStringList { kNotInRoom } << 0 << none << QString();
    QTest::newRow("voice PK prop, server gone") << pk << giftUseStop() << pkCommand << noFields << -200 << kNetwork
                                                << none << QStringList { kNetwork } << 0 << none << QString();

    const GiftUseCall video = [](vGiftManager* m) { return m->useVideoPkProp(QStringLiteral("pkProp_guard_0_0")); };
    const QString videoCommand = QStringLiteral("LiveRoomCmd.UseVideoPkProp");
    const QVariantMap videoFields { { QStringLiteral("roomId"), kRoom },
                                    { QStringLiteral("propId"), QStringLiteral("pkProp_guard_0_0") } };
    // Needs a running fight, set up first. Unlike the voice PK prop, success shows no message, but
    // the package is reloaded.
    QTest::newRow("video PK prop") << video << giftUseFight() << videoCommand << videoFields << 1 << QString() << none
                                   << none << 1 << none << QStringLiteral("pkProp_guard_0_0");
    QTest::newRow("video PK prop without a PK")
        << video << giftUseNothing() << videoCommand << videoFields << 3402 << QStringLiteral("当前不在PK中") << none
        << QStringList { QStringLiteral("当前不在PK中") } << 0 << none << QString();
    // An empty room id puts the viewer in no room. The refusal is 53, not the 3402 of a missing
    // fight, although no fight runs here either.
    QTest::newRow("video PK prop outside the room")
        << video << giftUseInRoom(QString()) << videoCommand << videoFields << 53 << kNotInRoom << none
        << QStringList { kNotInRoom } << 0 << none << QString();
    QTest::newRow("video PK prop, server gone")
        << video << giftUseStop() << videoCommand << noFields << -200 << kNetwork << none << QStringList { kNetwork }
        << 0 << none << QString();

    const GiftUseCall prank = [](vGiftManager* m) { return m->usePrankCard(); };
    const QString prankCommand = QStringLiteral("LiveRoomCmd.usePrankCard");
    const QString elsewhere = QStringLiteral("当前房间不可使用整蛊卡");
    QTest::newRow("prank card") << prank << giftUseNothing() << prankCommand << room << 1 << QString() << none << none
                                << 0 << none << QStringLiteral("prank_card");
    // Besides the toast, the client is to offer the rooms where the card works: the single entry
    // here expects one showUsePrankCardPopup call for 880002.
    QTest::newRow("prank card for another room")
        << prank << giftUsePrankRooms({ kOtherRoom }) << prankCommand << room << 3358 << elsewhere
        << QStringList { elsewhere } << none << 0 << QStringList { kOtherRoom } << QString();
    // The same code 3358, but there is no room to offer, so the toast has another text and the
    // room popup must not open.
    QTest::newRow("prank card for no room")
        << prank << giftUsePrankRooms({}) << prankCommand << room << 3358 << QStringLiteral("当前无房间可使用整蛊卡")
        << QStringList { QStringLiteral("当前无房间可使用整蛊卡") } << none << 0 << none << QString();
    QTest::newRow("prank card outside the room")
        << prank << giftUseInRoom(kOtherRoom) << prankCommand << room << 53 << kNotInRoom << QStringList { kNotInRoom }
        << none << 0 << none << QString();
    QTest::newRow("prank card, server gone") << prank << giftUseStop() << prankCommand << noFields << -200 << kNetwork
                                             << QStringList { kNetwork } << none << 0 << none << QString();

    // The heat card always goes to the current room, whatever it is given.
    const GiftUseCall heat = [](vGiftManager* m) { return m->useHeatCard(QStringLiteral("999999")); };
    const QString heatCommand = QStringLiteral("LiveRoomCmd.useHeatCard");
    // The call was given 999999, but the expected field is kRoom: the argument must not reach the
    // request.
    QTest::newRow("heat card") << heat << giftUseNothing() << heatCommand << room << 1 << QString() << none << none << 0
                               << none << QStringLiteral("heat_card");
    // The refusal is about the current room once more; the room passed to the call plays no part.
    QTest::newRow("heat card outside the room")
        << heat << giftUseInRoom(kOtherRoom) << heatCommand << room << 53 << kNotInRoom << QStringList { kNotInRoom }
        << none << 0 << none << QString();
    QTest::newRow("heat card not owned") << heat << giftUseNoGoods() << heatCommand << room << 3401 << kNotOwned
                                         << QStringList { kNotOwned } << none << 0 << none << QString();
    QTest::newRow("heat card, server gone") << heat << giftUseStop() << heatCommand << noFields << -200 << kNetwork
                                            << QStringList { kNetwork } << none << 0 << none << QString();
}

// Each use sends its command, tells the outcome once, reloads the package
// where it should and always settles: resolved on success, rejected with the
// text and code otherwise.
void TstGiftUse::usesSettle()
{
    QFETCH(GiftUseCall, call);
    QFETCH(GiftUseSetup, setup);
    QFETCH(QString, command);
    QFETCH(QVariantMap, fields);
    QFETCH(int, code);
    QFETCH(QString, error);
    QFETCH(QStringList, toasts);
    QFETCH(QStringList, popups);
    QFETCH(int, reloads);
    QFETCH(QStringList, prankRooms);
    QFETCH(QString, goodsId);
    // Read before the setup and the call, as the reference for the final count. An empty goodsId
    // marks a row in which no goods are expected to be taken.
    const int owned = goodsId.isEmpty() ? 0 : VDevEconomy::goodsNumOf(*m_server, kViewer, goodsId);
    // The setup runs before the spies are connected, so only messages caused by the use itself are
    // compared.
    setup(*m_server);
    const bool gone = !m_server->isListening();
    QSignalSpy toastSpy(VLiveSession::getInstance(), &VLiveSession::sigShowToast);
    QSignalSpy popupSpy(VLiveSession::getInstance(), &VLiveSession::sigPopupNotify);

    // trackVoid() records how the promise ends, so the result can be read after it has settled
    // instead of in a handler.
    const auto outcome = trackVoid(call(vGiftManager::getInstance()));
    QTRY_VERIFY_WITH_TIMEOUT(outcome->settled, kWaitMs);
    QCOMPARE(outcome->rejected, code != 1);
    if (code != 1) {
        QVERIFY(outcome->kxError);
        QCOMPARE(outcome->code, code);
        QCOMPARE(outcome->text, error);
    }
    // The texts are gathered in the order shown and compared as whole lists. A message told twice,
    // or one in the wrong channel, fails as clearly as a missing one.
    QStringList shownToasts;
    for (const QList<QVariant>& args : toastSpy)
        shownToasts << args.first().toString();
    QStringList shownPopups;
    for (const QList<QVariant>& args : popupSpy)
        shownPopups << args.first().toString();
    QCOMPARE(shownToasts, toasts);
    QCOMPARE(shownPopups, popups);
    QStringList prankPopups;
    for (const QString& room : qAsConst(prankRooms))
        prankPopups << QStringLiteral("showUsePrankCardPopup ") + room;
    // Other calls on the live double are filtered out. For the row with kOtherRoom the remaining
    // list is "showUsePrankCardPopup 880002"; for the others it must be empty.
    QCOMPARE(m_live.calls.filter(QRegularExpression(QStringLiteral("^showUsePrankCardPopup "))), prankPopups);
    // A stopped server cannot answer the probe or record the command, so the remaining checks
    // would fail for the wrong reason.
    if (gone) {
        QCOMPARE(reloadCount(), 0);
        return;
    }
    // First waits for the expected number of reloads, then settles a probe and compares again to
    // catch one too many. For rows with 0 the first check passes at once, so it is the second that
    // counts.
    QTRY_COMPARE_WITH_TIMEOUT(reloadCount(), reloads, kWaitMs);
    QVERIFY(requestsArrived());
    QCOMPARE(reloadCount(), reloads);
    const QList<VDevRequest> sent = m_server->requests(command);
    // Exactly one request per use, so a silent retry would fail here.
    QCOMPARE(sent.size(), 1);
    // Only the fields listed in the row are compared, as text; further fields in the request do
    // not matter.
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
        QCOMPARE(sent.first().message->stringValue(it.key()), it.value().toString());
    // One piece must be gone, no more: with 3 owned before the use, 2 have to remain.
    if (!goodsId.isEmpty())
        QCOMPARE(VDevEconomy::goodsNumOf(*m_server, kViewer, goodsId), owned - 1);
}

void TstGiftUse::boxAddsItsPrize()
{
    const QString prize = QLatin1String(VDevUseCommands::kChargeBoxPrize);
    // The prize may already be in the package, so the growth by one is checked and not a fixed
    // number.
    const int before = VDevEconomy::goodsNumOf(*m_server, kViewer, prize);
    const auto outcome = trackVoid(vGiftManager::getInstance()->openBox());
    QTRY_VERIFY_WITH_TIMEOUT(outcome->settled, kWaitMs);
    QVERIFY(!outcome->rejected);
    QCOMPARE(VDevEconomy::goodsNumOf(*m_server, kViewer, prize), before + 1);
    QVERIFY(m_log->joined().contains(QStringLiteral("open charge box success")));
}

// Another user counted in the room hears of a video PK prop.
void TstGiftUse::videoPkPropPushed()
{
    const QString peer = QStringLiteral("10002");
    const VDevAccounts::Session* session = m_server->accounts().openSession(peer);
    QVERIFY(session);
    // The peer has to be in the same room as the viewer to be among the users the push goes to.
    m_server->accounts().setUserRoom(peer, kRoom);
    PushLink listener;
    // The count is taken before open(), so it covers only the connections made earlier.
    listener.setIndex(m_server->pushConnectionCount());
    QVERIFY(listener.open(*m_server, session->id));
    // giftUseFight() only returns the setup; the second pair of parentheses runs it on the server.
    giftUseFight()(*m_server);
    const QString propId = QStringLiteral("pkProp_guard_0_0");
    const auto outcome = trackVoid(vGiftManager::getInstance()->useVideoPkProp(propId));
    QTRY_VERIFY_WITH_TIMEOUT(outcome->settled, kWaitMs);
    QVERIFY(!outcome->rejected);
    const QString name = QStringLiteral("LiveResult.PkPropMessageBroadcast");
    // The answer to the use and the push go over different connections, so a settled promise does
    // not mean that the push has been heard.
    QTRY_VERIFY_WITH_TIMEOUT(listener.pushNames().contains(name), kWaitMs);
    // The listener also receives other pushes, so frames are picked by name. Each that matches
    // must hold exactly one message, with the prop's id as its giftId.
    for (const VCommFrame& frame : listener.pushes()) {
        if (frame.name != name)
            continue;
        const VProtoMsgPtr push = PushLink::parsed(frame);
        QVERIFY(push);
        const QList<VProtoMsgPtr> messages = push->getMutableRepeatedPtrField(QStringLiteral("message"));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first()->stringValue(QStringLiteral("giftId")), propId);
        QVERIFY(messages.first()->stringValue(QStringLiteral("message")).endsWith(QStringLiteral("使用了PK道具")));
    }
    // The room plays the prop's effect from its use push.
    const QString use = QStringLiteral("VoiceRoomPkResult.PkPropUseBroadcast");
    QTRY_VERIFY_WITH_TIMEOUT(listener.pushNames().contains(use), kWaitMs);
    const VProtoMsgPtr effect = listener.last(use);
    QVERIFY(effect);
    QCOMPARE(effect->stringValue(QStringLiteral("roomId")), kRoom);
    QCOMPARE(effect->stringValue(QStringLiteral("propId")), propId);
    QCOMPARE(effect->stringValue(QStringLiteral("propName")), QStringLiteral("守护盾"));
    // Switched off, the use is answered without a push: the next push heard is the third use's.
    VDevUseCommands::setPkPropPush(*m_server, false);
    // Counts the pushes heard so far. The third use below serves as a marker: once its push is in,
    // a push of the silent use would have shown up as well.
    const int heard = listener.pushNames().count(name);
    const auto silent = trackVoid(vGiftManager::getInstance()->useVideoPkProp(QStringLiteral("pkProp_blood_60_10")));
    QTRY_VERIFY_WITH_TIMEOUT(silent->settled, kWaitMs);
    QVERIFY(!silent->rejected);
    // Switched back on only after the silent use has settled; earlier, that use might still have
    // been pushed.
    VDevUseCommands::setPkPropPush(*m_server, true);
    const auto third = trackVoid(vGiftManager::getInstance()->useVideoPkProp(QStringLiteral("pkProp_blood_60_20")));
    QTRY_VERIFY_WITH_TIMEOUT(third->settled, kWaitMs);
    // The count alone cannot tell which use was heard, so the last push is opened too: its giftId
    // must be pkProp_blood_60_20, not the silent use's pkProp_blood_60_10.
    QTRY_COMPARE_WITH_TIMEOUT(listener.pushNames().count(name), heard + 1, kWaitMs);
    VProtoMsgPtr last;
    // Keeps overwriting, so the last frame of that name remains.
    for (const VCommFrame& frame : listener.pushes()) {
        if (frame.name == name)
            last = PushLink::parsed(frame);
    }
    QVERIFY(last);
    QCOMPARE(last->getMutableRepeatedPtrField(QStringLiteral("message")).first()->stringValue(QStringLiteral("giftId")),
             QStringLiteral("pkProp_blood_60_20"));
    // The text opens with the nickname of the user who used the prop, here without the cloak.
    QCOMPARE(
        last->getMutableRepeatedPtrField(QStringLiteral("message")).first()->stringValue(QStringLiteral("message")),
        m_server->accounts().findAccount(kViewer)->nickname + QStringLiteral("使用了PK道具"));
    // Wearing the cloak, the user goes by the cloak's name.
    const QJsonObject profile
        = VDevUserDataCommands::userRecord(*m_server, kViewer).value(QStringLiteral("profile")).toObject();
    // Changes a copy and keeps the original, which is written back once the use has settled.
    QJsonObject cloaked = profile;
    cloaked.insert(QStringLiteral("isWarriorCloak"), true);
    QVERIFY(VDevUserDataCommands::setUserField(*m_server, kViewer, QStringLiteral("profile"), cloaked));
    const auto hidden = trackVoid(vGiftManager::getInstance()->useVideoPkProp(QStringLiteral("pkProp_blood_60_10")));
    QTRY_VERIFY_WITH_TIMEOUT(hidden->settled, kWaitMs);
    // Restored before the result is checked. The push may arrive only after this, so the name in
    // it has to be the one taken when the prop was used.
    QVERIFY(VDevUserDataCommands::setUserField(*m_server, kViewer, QStringLiteral("profile"), profile));
    QVERIFY(!hidden->rejected);
    // The second push after "heard": the third use gave the first, the silent use none.
    QTRY_COMPARE_WITH_TIMEOUT(listener.pushNames().count(name), heard + 2, kWaitMs);
    for (const VCommFrame& frame : listener.pushes()) {
        if (frame.name == name)
            last = PushLink::parsed(frame);
    }
    QVERIFY(last);
    QCOMPARE(
        last->getMutableRepeatedPtrField(QStringLiteral("message")).first()->stringValue(QStringLiteral("message")),
        VDevUserDataCommands::cloakedName() + QStringLiteral("使用了PK道具"));
}

void TstGiftUse::nobleTrial_data()
{
    // Each row pairs a server state with an answer. "used" is the final result: whether the card
    // is spent.
    QTest::addColumn<QString>("running"); // the running trial's noble, "" none
    QTest::addColumn<bool>("fieldAbsent"); // the check reply leaves "callNextApi" out
    QTest::addColumn<int>("answer"); // the question's button, 0: no question
    QTest::addColumn<bool>("used");
    QTest::newRow("no trial running") << QString() << false << 0 << true;
    // A trial is running, but the reply lacks the field that leads to the question, so the card is
    // used without asking.
    QTest::newRow("callNextApi absent") << QStringLiteral("伯爵") << true << 0 << true;
    // The two rows with a question differ only in the button, so the answer alone decides whether
    // the card is spent.
    QTest::newRow("running, Yes") << QStringLiteral("伯爵") << false << int(QDialogButtonBox::Yes) << true;
    QTest::newRow("running, No") << QStringLiteral("伯爵") << false << int(QDialogButtonBox::No) << false;
}

// A running trial is asked about first; only Yes uses the card.
void TstGiftUse::nobleTrial()
{
    QFETCH(QString, running);
    QFETCH(bool, fieldAbsent);
    QFETCH(int, answer);
    QFETCH(bool, used);
    const QString cardId = QStringLiteral("noble_trial_3");
    const QString check = QStringLiteral("NobleCmd.getCurrExpNobleInfo");
    const QString use = QStringLiteral("BagCmd.useNobleTrialCard");
    VDevUseCommands::setNobleTrial(*m_server, kViewer, running);
    if (fieldAbsent) {
        // Replaces the server's own answer to the check by one without "callNextApi". The two
        // names are still there, so it is the missing field that makes the difference.
        m_server->setHandler(check, [](const VDevRequest& request) {
            return replyOf(request,
                           { { QStringLiteral("expNobleCardName"), QStringLiteral("子爵体验卡") },
                             { QStringLiteral("currExpNobleName"), QStringLiteral("伯爵") } });
        });
    }
    QSignalSpy popups(VLiveSession::getInstance(), &VLiveSession::sigPopupNotify);
    QObject watcher;
    QString asked;
    // Armed before the check starts, because the message box blocks in its own event loop and
    // could not be answered from the lines below.
    giftUseAnswerModal<MyMessageBox>(&watcher, [&asked, answer](MyMessageBox* box) {
        asked = box->text();
        // If a box appears in a row that expects none, it is closed with No instead of blocking
        // the test; the text kept in "asked" then fails the row.
        box->button(QDialogButtonBox::StandardButton(answer ? answer : int(QDialogButtonBox::No)))->click();
    });
    vGiftManager::getInstance()->checkNobleTrialCard(cardId);
    // The log line is the sign that the check has been answered.
    QTRY_VERIFY_WITH_TIMEOUT(m_log->joined().contains(QStringLiteral("获取贵族体验卡信息成功")), kWaitMs);
    QCOMPARE(m_server->requests(check).size(), 1);
    QCOMPARE(m_server->requests(check).first().message->stringValue(QStringLiteral("userId")), kViewer);
    QCOMPARE(m_server->requests(check).first().message->stringValue(QStringLiteral("cardId")), cardId);
    // The question must name the running trial, 伯爵, not the one on the card, 子爵.
    if (answer) {
        QCOMPARE(asked, QStringLiteral("您当前已是%1用户，使用此卡，原体验时长将结束，确定使用吗？").arg(running));
    } else {
        QVERIFY(asked.isEmpty());
    }
    if (used) {
        // The use is a second request after the check, so its popup is waited for. The server then
        // has 子爵 as the running trial, and the viewer's last card of this kind is gone.
        QTRY_COMPARE_WITH_TIMEOUT(popups.size(), 1, kWaitMs);
        QCOMPARE(popups.first().first().toString(), QStringLiteral("已成功使用子爵体验卡"));
        QCOMPARE(m_server->requests(use).size(), 1);
        QCOMPARE(m_server->requests(use).first().message->stringValue(QStringLiteral("cardId")), cardId);
        QCOMPARE(VDevUseCommands::nobleTrial(*m_server, kViewer), QStringLiteral("子爵"));
        QCOMPARE(VDevEconomy::goodsNumOf(*m_server, kViewer, cardId), 0);
    } else {
        // The probe comes first: without it, an empty request list might only mean that the use
        // had not arrived yet.
        QVERIFY(requestsArrived());
        QVERIFY(m_server->requests(use).isEmpty());
        QCOMPARE(popups.size(), 0);
        QCOMPARE(VDevEconomy::goodsNumOf(*m_server, kViewer, cardId), 1);
    }
    // Whether the card was used or not, this path asks for no package reload.
    QVERIFY(m_server->requests(kListProp).isEmpty());
}

void TstGiftUse::nobleTrialEmptyCardSendsNothing()
{
    // Both steps are called with an empty card id, the second directly, as the check would not
    // lead there. Each has to stop by itself before sending.
    vGiftManager::getInstance()->checkNobleTrialCard(QString());
    vGiftManager::getInstance()->useNobleTrialCard(QString(), QStringLiteral("子爵体验卡"));
    QVERIFY(requestsArrived());
    QVERIFY(m_server->requests(QStringLiteral("NobleCmd.getCurrExpNobleInfo")).isEmpty());
    QVERIFY(m_server->requests(QStringLiteral("BagCmd.useNobleTrialCard")).isEmpty());
    // The calls are not lost without a trace: each still leaves its log line.
    const QString lines = m_log->joined();
    QVERIFY2(lines.contains(QStringLiteral("获取贵族体验卡信息")), qPrintable(lines));
    QVERIFY2(lines.contains(QStringLiteral("使用贵族体验卡")), qPrintable(lines));
}

void TstGiftUse::luckyBagHelper_data()
{
    QTest::addColumn<GiftUseSetup>("setup");
    QTest::addColumn<bool>("emitted");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("giftId");
    QTest::addColumn<QString>("popup");
    // The expected tab and gift are the server's own defaults, so the signal must pass on what the
    // reply holds.
    QTest::newRow("helper") << giftUseNothing() << true << VDevUseCommands::kHelperTab
                            << QString::fromLatin1(VDevUseCommands::kHelperGift) << QString();
    // A reply without a gift still counts as success: the signal comes with tab 0 and an empty id,
    // and no popup is shown.
    QTest::newRow("no gift in the reply")
        << GiftUseSetup([](VDevServer& s) { VDevUseCommands::setHelperGift(s, QString(), 0); }) << true << 0
        << QString() << QString();
    QTest::newRow("not owned") << giftUseNoGoods() << false << 0 << QString() << kNotOwned;
    QTest::newRow("server gone") << giftUseStop() << false << 0 << QString() << kNetwork;
}

void TstGiftUse::luckyBagHelper()
{
    QFETCH(GiftUseSetup, setup);
    QFETCH(bool, emitted);
    QFETCH(int, tab);
    QFETCH(QString, giftId);
    QFETCH(QString, popup);
    // Runs before the call, so that the reply already reflects the row's state.
    setup(*m_server);
    QSignalSpy helper(vGiftManager::getInstance(), &vGiftManager::sigUseLuckyBagHelper);
    QSignalSpy popups(VLiveSession::getInstance(), &VLiveSession::sigPopupNotify);
    vGiftManager::getInstance()->useLuckyBagHelper();
    // Waits for the log line naming the method, which has to come in both outcomes, since the call
    // itself gives nothing to wait for here.
    QTRY_VERIFY_WITH_TIMEOUT(m_log->joined().contains(QStringLiteral("vGiftManager::useLuckyBagHelper")), kWaitMs);
    // Signal and popup exclude each other: success emits the signal once and shows nothing,
    // failure shows one popup and emits no signal.
    QCOMPARE(helper.size(), emitted ? 1 : 0);
    if (emitted) {
        QCOMPARE(helper.first().at(0).toInt(), tab);
        QCOMPARE(helper.first().at(1).toString(), giftId);
        QCOMPARE(popups.size(), 0);
    } else {
        QCOMPARE(popups.size(), 1);
        QCOMPARE(popups.first().first().toString(), popup);
    }
}

void TstGiftUse::cloakPrompt_data()
{
    // The button column holds the object name to click, so it also says whether a prompt is
    // expected: an empty name means none.
    QTest::addColumn<bool>("cloaked");
    QTest::addColumn<QString>("button"); // "" no prompt
    QTest::addColumn<bool>("goOn");
    QTest::newRow("no cloak") << false << QString() << true;
    QTest::newRow("cancel") << true << QStringLiteral("pushButton_cancel2") << false;
    QTest::newRow("confirm") << true << QStringLiteral("pushButton_ok2") << true;
}

// The prompt asks before the cloak goes; only the confirm button takes it off.
void TstGiftUse::cloakPrompt()
{
    QFETCH(bool, cloaked);
    QFETCH(QString, button);
    QFETCH(bool, goOn);
    // 10010 holds the cloak prop; the own record comes from the server with the cloak it keeps.
    const QString cloakUser = QStringLiteral("10010");
    const VDevAccounts::Session* session = m_server->accounts().openSession(cloakUser);
    QVERIFY(session);
    // The client changes over to this user here, replacing the viewer set by init(), before it
    // asks for its own record.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("sessionId"), session->id);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), cloakUser);
    // The cloak is stored on the server before the own record is asked for, so the record arrives
    // with the state the row needs.
    const auto stored = trackPromise(UserCmd_updateWarriorCloak(cloaked));
    QTRY_VERIFY_WITH_TIMEOUT(stored->settled, kWaitMs);
    QCOMPARE(stored->value.code, 1);
    vUserInfoManager* users = vUserInfoManager::getInstance();
    // There is no record until the server has answered, so the call is repeated until it gives
    // one.
    QTRY_VERIFY_WITH_TIMEOUT(users->getMyUserInfo(), kWaitMs);
    // Holding this record lets the test see later whether the same object follows the change.
    const QSharedPointer<vUserInfo> me = users->getMyUserInfo();
    QCOMPARE(users->isMyWarriorCloak(), cloaked);
    // The preparation above sent an updateWarriorCloak of its own. Left in the list, it would make
    // the later count 2 instead of 1 and break the check that nothing was sent.
    m_server->clearRequests();
    QWidget owner;
    owner.resize(800, 600);
    owner.show();
    // The owner must be on the screen first, as the prompt is shown over it and captured together
    // with its surroundings.
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QObject watcher;
    QString shownText;
    QStringList buttonTexts;
    // Capturing by reference is sound here: the answer runs while confirmWarriorCloakOff() blocks
    // below, so the locals are still alive. The texts are copied before the click, since the popup
    // may be gone after it.
    giftUseAnswerModal<vCloakPopup>(&watcher, [&](vCloakPopup* popup) {
        shownText = popup->findChild<QLabel*>(QStringLiteral("label_text"))->text();
        auto* ok = popup->findChild<QPushButton*>(QStringLiteral("pushButton_ok2"));
        auto* cancel = popup->findChild<QPushButton*>(QStringLiteral("pushButton_cancel2"));
        buttonTexts << ok->text() << cancel->text();
        // The pictures go to CV_SCREENSHOT_DIR if it is set, otherwise to the temporary folder.
        // The row's button name is part of the file name, so the rows do not overwrite each other.
        const QString folder = qEnvironmentVariable("CV_SCREENSHOT_DIR", QDir::tempPath());
        popup->grab().save(QDir(folder).filePath(QStringLiteral("cloak-prompt-%1.png").arg(button)));
        // As the screen shows it, over its owner, once it is painted.
        QVERIFY(QTest::qWaitForWindowExposed(popup, kWaitMs));
        QCoreApplication::processEvents();
        // Adds 40 pixels on each side, so a popup of 300 by 200 gives a picture of 380 by 280 with
        // some of the owner around it.
        const QRect area = popup->frameGeometry().adjusted(-40, -40, 40, 40);
        QGuiApplication::primaryScreen()
            ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
            .save(QDir(folder).filePath(QStringLiteral("cloak-prompt-screen-%1.png").arg(button)));
        QTest::mouseClick(popup->findChild<QPushButton*>(button), Qt::LeftButton);
    });
    // Does not return until the prompt has been answered. True means that the caller may go on, be
    // it without a cloak or with the user's consent.
    const bool result = vGiftManager::getInstance()->confirmWarriorCloakOff(&owner);
    QCOMPARE(result, goOn);
    const QString update = QStringLiteral("UserCmd.updateWarriorCloak");
    if (button.isEmpty()) {
        QVERIFY(shownText.isEmpty());
    } else {
        QCOMPARE(shownText, kCloakText);
        QCOMPARE(buttonTexts, (QStringList { QStringLiteral("使用"), QStringLiteral("继续隐身") }));
    }
    if (cloaked && goOn) {
        // The update is waited for, because the result comes back before the server need have
        // received it.
        QTRY_COMPARE_WITH_TIMEOUT(m_server->requests(update).size(), 1, kWaitMs);
        QCOMPARE(m_server->requests(update).first().message->boolValue(QStringLiteral("warriorCloak"), true), false);
        // The change must reach both sides: the client's own record and the one kept by the
        // server.
        QTRY_VERIFY_WITH_TIMEOUT(!me->isWarriorCloak(), kWaitMs);
        QVERIFY(!VDevUserDataCommands::isWarriorCloak(*m_server, cloakUser));
    } else {
        // Covers a cancelled prompt and a user without a cloak. After the probe, no update may
        // have been sent, and both records must still hold the row's starting state.
        QVERIFY(requestsArrived());
        QVERIFY(m_server->requests(update).isEmpty());
        QCOMPARE(me->isWarriorCloak(), cloaked);
        QCOMPARE(VDevUserDataCommands::isWarriorCloak(*m_server, cloakUser), cloaked);
    }
    // No prompt is left behind.
    for (QWidget* widget : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<vCloakPopup*>(widget));
}

CV_TEST_MAIN(TstGiftUse)
#include "tst_giftuse.moc"
