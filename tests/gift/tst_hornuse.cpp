/*
 * Sends horns as one account and listens as another, both on a local server started anew for each
 * data row. The client's configuration carries the sender's session, so vGiftManager acts for the
 * sender, while the listener has a push connection of its own. Horn text travels percent-encoded,
 * and the tests compare both the encoded and the decoded form. Each call is turned into an outcome
 * object that is polled until it settles; toasts, popups, logs and the listener's pushes are
 * checked after that.
 */
#include "BuilderCheck.h"
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "DevPushLink.h"
#include "PromiseOutcome.h"
#include "VDevAccounts.h"
#include "VDevHornCommands.h"
#include "VDevServer.h"
#include "vGiftManager.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"

#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <memory>

namespace {
// An upper limit: the waiting macros go on as soon as their condition holds, so only a failing
// test takes this long.
constexpr int kWaitMs = 30000;
const QString kSender = QStringLiteral("10001");
const QString kListener = QStringLiteral("10002");
const QString kRoom = QStringLiteral("880001");
const QString kCheer = QLatin1String(VDevHornCommands::kCheerHorn);
const QString kHornPush = QStringLiteral("ActivityResult.HornBroadcast");

// Encodes the UTF-8 bytes, so "好" becomes "%E5%A5%BD" and a typed "%" becomes "%25". The result is
// pure ASCII, which makes the Latin-1 conversion lossless.
QString hornWire(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}
} // namespace

// Horns from one client to another through the local server, which filters them.
class TstHornUse : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void hornReachesAnotherClient_data();
    void hornReachesAnotherClient();
    void refusals_data();
    void refusals();
    void defaultTexts_data();
    void defaultTexts();

private:
    // The listener's horn pushes, parsed.
    QList<VProtoMsgPtr> heardHorns() const;

    std::unique_ptr<VDevServer> m_server;
    // Declared after m_server so that default destruction also drops the connection before the
    // server it talks to.
    std::unique_ptr<PushLink> m_listener;
};

void TstHornUse::init()
{
    m_server = std::make_unique<VDevServer>();
    QVERIFY(useBuilderServer(*m_server));
    const VDevAccounts::Session* sender = m_server->accounts().openSession(kSender);
    const VDevAccounts::Session* listener = m_server->accounts().openSession(kListener);
    // Both sessions are checked before their ids are read below; a failed check returns from
    // init() and QtTest skips the test function.
    QVERIFY(sender && listener);
    VGlobalConfig* config = VGlobalConfig::getInstance();
    config->setConfig(QStringLiteral("sessionId"), sender->id);
    config->setConfig(QStringLiteral("userId"), kSender);
    config->setConfig(QStringLiteral("roomId"), kRoom);
    // The room is set on both sides: the configuration tells the client, this call tells the
    // server.
    m_server->accounts().setUserRoom(kSender, kRoom);
    // The listener is in no room: a horn is heard everywhere.
    m_listener = std::make_unique<PushLink>();
    // Taken before open(), because the number of existing connections is the index the new one
    // will get: with n connections present, the listener becomes number n.
    m_listener->setIndex(m_server->pushConnectionCount());
    QVERIFY(m_listener->open(*m_server, listener->id));
    m_server->clearRequests();
}

void TstHornUse::cleanup()
{
    // The order is the reverse of init(): first the listener's connection, then the server, and
    // the shared instances last, so that the next row starts from fresh ones.
    m_listener.reset();
    m_server.reset();
    VInstanceOwner::resetAll();
}

// Built anew from all pushes received so far on each call, which lets the waiting macros poll its
// size. Frames with another name are skipped.
QList<VProtoMsgPtr> TstHornUse::heardHorns() const
{
    QList<VProtoMsgPtr> horns;
    for (const VCommFrame& frame : m_listener->pushes()) {
        if (frame.name == kHornPush)
            horns << PushLink::parsed(frame);
    }
    return horns;
}

void TstHornUse::hornReachesAnotherClient_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("heard"); // as the other client decodes it
    QTest::newRow("Chinese text") << QStringLiteral("今晚的月色真美，主播加油！")
                                  << QStringLiteral("今晚的月色真美，主播加油！");
    QTest::newRow("markup and percent") << QStringLiteral("<b>50%</b> 好听") << QStringLiteral("<b>50%</b> 好听");
    // One star replaces each character of the masked word: two characters, two stars. The rest of
    // the text is untouched.
    QTest::newRow("masked word starred") << QStringLiteral("这里有违禁内容") << QStringLiteral("这里有**内容");
}

// The text arrives as it was sent, the sender named from the session; a masked word is starred.
void TstHornUse::hornReachesAnotherClient()
{
    QFETCH(QString, typed);
    QFETCH(QString, heard);
    // Spy and log capture start before the call, otherwise something shown or logged early in the
    // sending would be missed.
    QSignalSpy toasts(VLiveSession::getInstance(), &VLiveSession::sigShowToast);
    CvLogCapture log;
    const auto outcome = trackVoid(vGiftManager::getInstance()->useHornGift(kCheer, hornWire(typed)));
    QTRY_VERIFY_WITH_TIMEOUT(outcome->settled, kWaitMs);
    QVERIFY(!outcome->rejected);
    QTRY_COMPARE_WITH_TIMEOUT(heardHorns().size(), 1, kWaitMs);
    const VProtoMsgPtr horn = heardHorns().first();
    QVERIFY(horn);
    const QString content = horn->stringValue(QStringLiteral("content"));
    // An unmasked text has to come through in exactly the encoded form that was sent. For the
    // starred one only the decoded text is compared, which leaves open whether the stars arrive
    // encoded or plain.
    if (typed == heard)
        QCOMPARE(content, hornWire(typed));
    QCOMPARE(QUrl::fromPercentEncoding(content.toLatin1()), heard);
    QCOMPARE(horn->stringValue(QStringLiteral("userId")), kSender);
    // The expected nickname is read from the server's account, since the call passes only the horn
    // and its text.
    QCOMPARE(horn->stringValue(QStringLiteral("nickName")), m_server->accounts().findAccount(kSender)->nickname);
    QCOMPARE(horn->stringValue(QStringLiteral("roomId")), kRoom);
    QCOMPARE(horn->stringValue(QStringLiteral("giftId")), kCheer);
    QCOMPARE(toasts.size(), 0);
    // One successful send writes this phrase to the log twice.
    QCOMPARE(log.joined().count(QStringLiteral("发送商城礼物:")), 2);
}

void TstHornUse::refusals_data()
{
    // Mode 0 forces nothing, so in those rows the server's own word filter has to refuse the text.
    // The other rows send a harmless text and force the code given as mode.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("mode"); // a refusal mode's code, 0 none
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("toasts");
    const QString word = QStringLiteral("喊话内容包含敏感词");
    QTest::newRow("refused word") << QStringLiteral("加微信领福利") << 0 << VDevHornCommands::kRefusedWord
                                  << QStringList { word };
    QTest::newRow("second refused word") << QStringLiteral("来 刷屏广告 吧") << 0 << VDevHornCommands::kRefusedWord
                                         << QStringList { word };
    QTest::newRow("code 2000 shows nothing") << QStringLiteral("你好") << 2000 << 2000 << QStringList();
    QTest::newRow("another code shows its text")
        << QStringLiteral("你好") << 3999 << 3999 << QStringList { QStringLiteral("喊话太频繁") };
}

// Refused horns cost nothing and are heard nowhere; the toast tells why unless the code is 2000.
void TstHornUse::refusals()
{
    QFETCH(QString, typed);
    QFETCH(int, mode);
    QFETCH(int, code);
    QFETCH(QStringList, toasts);
    // For code 2000 the server is given a text that must not turn up in a toast. In the 3999 row
    // the text sent is the very one expected.
    if (mode)
        VDevHornCommands::setRefusal(*m_server, mode, mode == 2000 ? QStringLiteral("失败了") : toasts.value(0));
    QSignalSpy toastSpy(VLiveSession::getInstance(), &VLiveSession::sigShowToast);
    const auto outcome = trackVoid(vGiftManager::getInstance()->useHornGift(kCheer, hornWire(typed)));
    QTRY_VERIFY_WITH_TIMEOUT(outcome->settled, kWaitMs);
    QVERIFY(outcome->rejected);
    QVERIFY(outcome->kxError);
    QCOMPARE(outcome->code, code);
    QStringList shown;
    for (const QList<QVariant>& args : toastSpy)
        shown << args.first().toString();
    // Comparing the lists checks the number of toasts as well as their texts; for code 2000 both
    // are empty.
    QCOMPARE(shown, toasts);
    QCOMPARE(VDevHornCommands::hornCount(*m_server, kSender, kCheer), VDevHornCommands::kStartCount);
    // A clean horn sent after it is the first one heard.
    VDevHornCommands::setRefusal(*m_server, 0, QString());
    const auto clean = trackVoid(vGiftManager::getInstance()->useHornGift(kCheer, hornWire(QStringLiteral("好"))));
    QTRY_VERIFY_WITH_TIMEOUT(clean->settled, kWaitMs);
    QVERIFY(!clean->rejected);
    // Proves an absence without a timed wait: a push of the refused horn would have come earlier,
    // giving two horns or a different first one.
    QTRY_COMPARE_WITH_TIMEOUT(heardHorns().size(), 1, kWaitMs);
    QCOMPARE(heardHorns().first()->stringValue(QStringLiteral("content")), hornWire(QStringLiteral("好")));
}

void TstHornUse::defaultTexts_data()
{
    QTest::addColumn<QString>("giftId");
    QTest::addColumn<bool>("emitted");
    QTest::addColumn<QString>("popup");
    QTest::newRow("cheering horn") << kCheer << true << QString();
    QTest::newRow("unknown horn") << QStringLiteral("NoSuchHorn") << false << QStringLiteral("道具不存在");
}

// The default texts come as the signal; a refusal is a popup and emits nothing.
void TstHornUse::defaultTexts()
{
    QFETCH(QString, giftId);
    QFETCH(bool, emitted);
    QFETCH(QString, popup);
    vGiftManager* gifts = vGiftManager::getInstance();
    QSignalSpy texts(gifts, &vGiftManager::sigHornContentUpdate);
    QSignalSpy popups(VLiveSession::getInstance(), &VLiveSession::sigPopupNotify);
    CvLogCapture log;
    const auto outcome = trackVoid(gifts->getHornDefaultContent(giftId));
    QTRY_VERIFY_WITH_TIMEOUT(outcome->settled, kWaitMs);
    QCOMPARE(outcome->rejected, !emitted);
    // Compared right after the call settles, with no further wait, so the signal has to be out by
    // then.
    QCOMPARE(texts.size(), emitted ? 1 : 0);
    if (emitted) {
        QCOMPARE(texts.first().at(0).toString(), giftId);
        QCOMPARE(texts.first().at(1).toStringList(), VDevHornCommands::defaultTexts(giftId));
        QVERIFY(log.joined().contains(QStringLiteral("商城默认内容更新")));
        QCOMPARE(popups.size(), 0);
    } else {
        // On a refusal the server's text reaches the user through exactly one popup, and the
        // caller gets the code through the rejected call.
        QCOMPARE(outcome->code, VDevHornCommands::kUnknownHorn);
        QCOMPARE(popups.size(), 1);
        QCOMPARE(popups.first().first().toString(), popup);
    }
}

CV_TEST_MAIN(TstHornUse)
#include "tst_hornuse.moc"
