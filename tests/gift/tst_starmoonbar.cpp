// The star-moon gift bar against the local server: the bond steps by the
// reply's gift, a reply hiding the bar, the default receiver avatar, stale
// replies of clicks and of receiver changes, the help page's addresses and
// the server's bond rule.
#include "ActivityCmd.h"
#include "BagCmd.h"
#include "CvLogCapture.h"
#include "CvResources.h"
#include "CvTestMain.h"
#include "E_LoadImageType.h"
#include "GiftPanelFixture.h"
#include "KxServerResponse.h"
#include "VDevEconomy.h"
#include "VDevServerThread.h"
#include "VDevStarMoonCommands.h"
#include "VProtoBufMessage.h"
#include "VStarMoonGiftBarWidget.h"
#include "vUserImageInfoManager.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QWidget>

using namespace GiftPanelFixture;

namespace {
const QString kCommand = QStringLiteral("ActivityCmd.clickStarMoonLoveGift");
const QString kH5 = QStringLiteral("http://h5.test/h5/");
const QString kFriend = QStringLiteral("10010");
const QString kOther = QStringLiteral("10006");
// Compared with the widget's style sheet character by character, so a change of spacing in the
// bar's code needs the same change here and in the line below.
const QString kMoonBack = QStringLiteral("#widget_back{border-image: url(:/gift/gift/star_moon_bg.png);}");
const QString kSeaBack = QStringLiteral("#widget_back{border-image: url(:/gift/gift/star_sea_bg.png);}");
} // namespace

// Exercises the bar against a local server whose answers come either from a fixed reply set with
// setAnswer or from its own bond rule. Most tests click a gift through showForGift and wait until
// the reply is applied; the stale-reply tests slow the server down and send a probe request behind
// the bar's to know when the late answer is in. The later tests ask the server directly, then go
// through the whole gift panel.
class TstStarMoonBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void servedGifts();
    void variants_data();
    void variants();
    void otherGiftKeepsStep();
    void hiddenByReply();
    void defaultReceiverAvatar();
    void hiddenReceiverChangeOnlyStored();
    void staleClickReplyDropped();
    void staleReceiverReplyDropped();
    void refusedChangesNothing();
    void helpPage_data();
    void helpPage();
    void serverBondRule_data();
    void serverBondRule();
    void sendsMoveBond();
    void fromGiftPanel();

private:
    // The bar once the reply naming replyGiftId for a click on giftId was applied.
    bool clickAndWait(VStarMoonGiftBarWidget& bar, const QString& giftId, const QString& replyGiftId);
    // A request behind the ones sent; done once every earlier answer is in.
    void sendProbe(bool* done);
    // The server's answer to a direct ask.
    KxServerResponse ask(const QString& giftId, const QString& sender, const QString& receiver);
    // Gives null for a name no label has, and the callers use the result at once, so the names
    // must match the bar's object names exactly.
    QLabel* label(VStarMoonGiftBarWidget& bar, const char* name) const
    {
        return bar.findChild<QLabel*>(QLatin1String(name));
    }
    QWidget* back(VStarMoonGiftBarWidget& bar) const { return bar.findChild<QWidget*>(QStringLiteral("widget_back")); }

    // Started and stopped around each test, so bonds, fixed answers and recorded requests begin
    // fresh each time.
    Session m_session;
};

void TstStarMoonBar::initTestCase()
{
    QCOMPARE(cv::resourcesAnchor(), 1);
    // The tests compare style sheets as text, which would match even if a picture were missing
    // from the resources. Loading each one here closes that gap, because a missing picture gives a
    // null pixmap.
    for (const char* picture :
         { ":/gift/gift/star_moon_bg.png", ":/gift/gift/star_sea_bg.png", ":/gift/gift/wenhao.png", ":/loginlogo.png" })
        QVERIFY2(!QPixmap(QLatin1String(picture)).isNull(), picture);
}

void TstStarMoonBar::init()
{
    // Must succeed before the rest: the tests reach the server through this session, and the user
    // id set below is the sender they expect in the requests.
    QVERIFY(m_session.start());
    QVERIFY(loadShippedTables());
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kOwn);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("H5WebServer"), kH5);
}

void TstStarMoonBar::cleanup()
{
    m_session.stop();
}

// Waits for both the reply's gift and visibility, and returns false on a timeout. If the bar is
// already visible with the same reply gift, the wait ends at once without a new answer, so callers
// use a fresh bar or expect a different gift.
bool TstStarMoonBar::clickAndWait(VStarMoonGiftBarWidget& bar, const QString& giftId, const QString& replyGiftId)
{
    bar.showForGift(giftId);
    return QTest::qWaitFor([&] { return bar.replyGiftId() == replyGiftId && bar.isVisible(); }, kWaitMs);
}

// Goes past the bar, so the answer changes nothing in it. It uses the same command, so it counts
// in requests(kCommand), which is why the tests below expect one request more than the bar sends.
// Failure also sets the flag, and done must stay alive until then.
void TstStarMoonBar::sendProbe(bool* done)
{
    ActivityCmd_clickStarMoonLoveGift(QStringLiteral("A184G026"), kOwn, QStringLiteral("probe"))
        .then(this, [done](const KxServerResponse&) { *done = true; })
        .fail(this, [done] { *done = true; });
}

void TstStarMoonBar::servedGifts()
{
    VStarMoonGiftBarWidget bar;
    // The order is part of the check, since the lists are compared element by element.
    const QStringList served = { "A184G026", "A184G029", "A184G032" };
    QCOMPARE(bar.giftIdList(), served);
    for (const QString& id : served)
        QVERIFY(bar.containsGift(id));
    // A184G027 comes only as a reply, for a bonded pair, and is not a gift whose click opens the
    // bar. The next line shows that ids are matched by case.
    QVERIFY(!bar.containsGift(QStringLiteral("A184G027")));
    QVERIFY(!bar.containsGift(QStringLiteral("a184g026")));
    QCOMPARE(bar.size(), QSize(359, 56));
    QVERIFY(bar.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(bar.testAttribute(Qt::WA_TranslucentBackground));
    // The help button keeps the default cursor.
    auto* help = bar.findChild<QPushButton*>(QStringLiteral("pushButton_detail"));
    QVERIFY(help);
    // Qt sets this attribute when a widget is given a cursor of its own, so its absence shows that
    // none was set.
    QVERIFY(!help->testAttribute(Qt::WA_SetCursor));
}

void TstStarMoonBar::variants_data()
{
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("text1");
    QTest::addColumn<QString>("text2");
    QTest::addColumn<QPoint>("giftAt");
    QTest::addColumn<bool>("sendShown");
    // In each row the reply decides the look, not the click. The third row shows it: a click on
    // A184G029 answered with A184G027 gives the star-sea look, while the same click answered with
    // A184G029 gives the moon look with the return text.
    QTest::newRow("A184G032: give") << "A184G032"
                                    << "A184G032" << kMoonBack << "赠送"
                                    << "发起缔结邀请" << QPoint(236, 10) << false;
    QTest::newRow("A184G026: bonded") << "A184G026"
                                      << "A184G026" << kSeaBack << "结缘成功解锁"
                                      << "" << QPoint(269, 10) << true;
    QTest::newRow("A184G027 for a click on A184G029") << "A184G029"
                                                      << "A184G027" << kSeaBack << "结缘成功解锁"
                                                      << "" << QPoint(269, 10) << true;
    QTest::newRow("A184G029: return") << "A184G029"
                                      << "A184G029" << kMoonBack << "回赠"
                                      << "完成缔结" << QPoint(236, 10) << false;
}

void TstStarMoonBar::variants()
{
    QFETCH(QString, clicked);
    QFETCH(QString, reply);
    QFETCH(QString, background);
    QFETCH(QString, text1);
    QFETCH(QString, text2);
    QFETCH(QPoint, giftAt);
    QFETCH(bool, sendShown);
    // Answers are fixed per receiver, and this bar has none. The braces hold the reply's gift,
    // whether to show the bar, and the help address.
    VDevStarMoonCommands::setAnswer(*m_session.server, QString(), { reply, true, QString() });
    VStarMoonGiftBarWidget bar;
    QVERIFY(bar.isHidden());
    QVERIFY(clickAndWait(bar, clicked, reply));
    QCOMPARE(back(bar)->styleSheet(), background);
    QCOMPARE(label(bar, "label_text1")->text(), text1);
    QCOMPARE(label(bar, "label_text2")->text(), text2);
    QCOMPARE(label(bar, "label_imgGift")->pos(), giftAt);
    // isHidden reads the label's own state, so the check does not depend on whether its parents
    // are on screen.
    QCOMPARE(!label(bar, "label_send")->isHidden(), sendShown);
    QCOMPARE(!label(bar, "label_sendHint")->isHidden(), sendShown);
    // The star-sea text names the gift table's A184G016.
    if (sendShown)
        QCOMPARE(label(bar, "label_send")->text(), QStringLiteral("送出头条徽章"));
    const QList<VDevRequest> sent = m_session.server->requests(kCommand);
    // One click sends exactly one request, and it carries the clicked gift even when the reply
    // names another.
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().message->stringValue(QStringLiteral("giftId")), clicked);
    QCOMPARE(sent.first().message->stringValue(QStringLiteral("sendUserId")), kOwn);
    QCOMPARE(bar.sendUserId(), kOwn);
    QCOMPARE(bar.sendUserName(), QStringLiteral("隐身用户"));
}

// A gift outside the table keeps the step shown before.
void TstStarMoonBar::otherGiftKeepsStep()
{
    VStarMoonGiftBarWidget bar;
    VDevStarMoonCommands::setAnswer(*m_session.server, QString(), { QStringLiteral("A184G029"), true, QString() });
    QVERIFY(clickAndWait(bar, QStringLiteral("A184G029"), QStringLiteral("A184G029")));
    // A184G099 has no step of its own. The click below is on A184G026, so a bar that followed the
    // click instead of the reply would turn to the star-sea look and fail the background check.
    VDevStarMoonCommands::setAnswer(*m_session.server, QString(), { QStringLiteral("A184G099"), true, QString() });
    QVERIFY(clickAndWait(bar, QStringLiteral("A184G026"), QStringLiteral("A184G099")));
    QCOMPARE(back(bar)->styleSheet(), kMoonBack);
    QCOMPARE(label(bar, "label_text1")->text(), QStringLiteral("回赠"));
    QCOMPARE(label(bar, "label_text2")->text(), QStringLiteral("完成缔结"));
    QVERIFY(label(bar, "label_send")->isHidden());
}

void TstStarMoonBar::hiddenByReply()
{
    VStarMoonGiftBarWidget bar;
    // No answer is fixed yet, so the server's bond rule replies: without a receiver it names
    // A184G032 and shows the bar.
    QVERIFY(clickAndWait(bar, QStringLiteral("A184G032"), QStringLiteral("A184G032")));
    // Only the show flag differs from the first reply. The gift id stays the same, so the test has
    // to wait for the bar to hide rather than for a new id.
    VDevStarMoonCommands::setAnswer(*m_session.server, QString(), { QStringLiteral("A184G032"), false, QString() });
    bar.showForGift(QStringLiteral("A184G032"));
    QTRY_VERIFY_WITH_TIMEOUT(bar.isHidden(), kWaitMs);
    QVERIFY(!bar.replyIsShow());
}

// A receiver with a logo first, then none: the default picture again.
void TstStarMoonBar::defaultReceiverAvatar()
{
    // Gives the friend a picture address on the local server, so the avatar can load without
    // leaving the machine.
    vUserImageInfoManager::getInstance()->setImageUrl(
        kFriend, m_session.server->httpBase() + QStringLiteral("/res/avatar/") + kFriend, E_LoadImage_Avatar);
    VStarMoonGiftBarWidget bar;
    bar.setReceiverId(kFriend);
    QVERIFY(clickAndWait(bar, QStringLiteral("A184G032"), QStringLiteral("A184G032")));
    QLabel* avatar = label(bar, "label_img2");
    // The avatar arrives by a separate fetch after the reply, so it needs its own wait.
    QTRY_VERIFY_WITH_TIMEOUT(avatar->pixmap() && !avatar->pixmap()->isNull(), kWaitMs);
    QVERIFY(avatar->styleSheet().isEmpty());
    // The bar is visible now, so the change asks the server again; the last line of the test reads
    // that request and finds no receiver in it.
    bar.setReceiverId(QString());
    QTRY_VERIFY_WITH_TIMEOUT(!avatar->pixmap() || avatar->pixmap()->isNull(), kWaitMs);
    // The default picture is drawn by the style sheet and a loaded one by the pixmap. Each state
    // clears the other, so the two never lie on top of each other.
    QCOMPARE(avatar->styleSheet(), QStringLiteral("margin: 1px;border-image:url(:/loginlogo.png);"));
    QCOMPARE(m_session.server->requests(kCommand).last().message->stringValue(QStringLiteral("receiverId")), QString());
}

void TstStarMoonBar::hiddenReceiverChangeOnlyStored()
{
    VStarMoonGiftBarWidget bar;
    bar.setReceiverId(kFriend);
    QCOMPARE(bar.receiverId(), kFriend);
    QVERIFY(clickAndWait(bar, QStringLiteral("A184G032"), QStringLiteral("A184G032")));
    const QList<VDevRequest> sent = m_session.server->requests(kCommand);
    // The single request is the click's. Had setReceiverId on the hidden bar also asked, there
    // would be two; the stored id still goes out with the click.
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().message->stringValue(QStringLiteral("receiverId")), kFriend);
}

// The reply to the first click lands after the second click's: it is dropped.
void TstStarMoonBar::staleClickReplyDropped()
{
    // With a bond in place the two clicks get different replies: A184G026 for a click on A184G026,
    // and A184G027 for one on A184G029. The final id therefore tells which reply was applied last.
    VDevStarMoonCommands::setBond(*m_session.server, kOwn, kFriend, VDevStarMoonCommands::Bonded);
    VStarMoonGiftBarWidget bar;
    bar.setReceiverId(kFriend);
    VDevStarMoonCommands::setSlow(*m_session.server, true);
    bar.showForGift(QStringLiteral("A184G026"));
    bool probeDone = false;
    sendProbe(&probeDone);
    // Waits until the bar's request and the probe have both reached the slow server. Switching
    // back earlier could let them be answered at normal speed, and the replies would no longer
    // arrive out of order.
    QTRY_COMPARE_WITH_TIMEOUT(m_session.server->requests(kCommand).size(), 2, kWaitMs);
    VDevStarMoonCommands::setSlow(*m_session.server, false);
    QVERIFY(clickAndWait(bar, QStringLiteral("A184G029"), QStringLiteral("A184G027")));
    // Shows that the overlap was real: the second click's reply is applied while the slow answers
    // are still outstanding.
    QVERIFY(!probeDone);
    // The probe was sent after the first click, so once it is answered the late reply has arrived
    // too and could have done its harm.
    QTRY_VERIFY_WITH_TIMEOUT(probeDone, kWaitMs);
    QCoreApplication::processEvents();
    QCOMPARE(bar.replyGiftId(), QStringLiteral("A184G027"));
}

// The reply for the first receiver lands after the second one's: it is dropped.
void TstStarMoonBar::staleReceiverReplyDropped()
{
    // Each receiver gets its own reply, so the gift shown at the end tells whose answer the bar
    // kept.
    VDevStarMoonCommands::setAnswer(*m_session.server, kFriend, { QStringLiteral("A184G029"), true, QString() });
    VDevStarMoonCommands::setAnswer(*m_session.server, kOther, { QStringLiteral("A184G026"), true, QString() });
    VStarMoonGiftBarWidget bar;
    // The bar has to be visible first, because a hidden one only stores a new receiver and sends
    // nothing.
    QVERIFY(clickAndWait(bar, QStringLiteral("A184G032"), QStringLiteral("A184G032")));
    VDevStarMoonCommands::setSlow(*m_session.server, true);
    bar.setReceiverId(kFriend);
    bool probeDone = false;
    sendProbe(&probeDone);
    // The three are the opening click, the change to the first receiver and the probe. All must be
    // in before the server is made fast again.
    QTRY_COMPARE_WITH_TIMEOUT(m_session.server->requests(kCommand).size(), 3, kWaitMs);
    VDevStarMoonCommands::setSlow(*m_session.server, false);
    bar.setReceiverId(kOther);
    QTRY_COMPARE_WITH_TIMEOUT(bar.replyGiftId(), QStringLiteral("A184G026"), kWaitMs);
    // The second receiver's answer is already applied while the slow ones are still on their way.
    QVERIFY(!probeDone);
    QTRY_VERIFY_WITH_TIMEOUT(probeDone, kWaitMs);
    QCoreApplication::processEvents();
    QCOMPARE(bar.replyGiftId(), QStringLiteral("A184G026"));
    QCOMPARE(label(bar, "label_text1")->text(), QStringLiteral("结缘成功解锁"));
    // Index 1 is the request after the opening click. It proves that the first receiver was really
    // asked about, so there was a late reply to drop.
    QCOMPARE(m_session.server->requests(kCommand).at(1).message->stringValue(QStringLiteral("receiverId")), kFriend);
}

void TstStarMoonBar::refusedChangesNothing()
{
    VStarMoonGiftBarWidget bar;
    QVERIFY(clickAndWait(bar, QStringLiteral("A184G032"), QStringLiteral("A184G032")));
    CvLogCapture log;
    VDevStarMoonCommands::setRefused(*m_session.server, true);
    // Were this reply applied in spite of the refusal, it would hide the bar and turn its step to
    // the return text, so the checks below would notice either change.
    VDevStarMoonCommands::setAnswer(*m_session.server, QString(), { QStringLiteral("A184G029"), false, QString() });
    bar.showForGift(QStringLiteral("A184G029"));
    // Answers leave in request order: the probe's comes after the bar's.
    bool probeDone = false;
    sendProbe(&probeDone);
    QTRY_VERIFY_WITH_TIMEOUT(probeDone, kWaitMs);
    QCoreApplication::processEvents();
    // The first click, the refused click and the probe: the refused request did reach the server
    // and was not sent again.
    QCOMPARE(m_session.server->requests(kCommand).size(), 3);
    QVERIFY(bar.isVisible());
    QCOMPARE(bar.replyGiftId(), QStringLiteral("A184G032"));
    QCOMPARE(label(bar, "label_text1")->text(), QStringLiteral("赠送"));
    // A refusal is also silent: the capture starts after the first reply, so the bar must not log
    // a line for the refused one.
    QVERIFY2(!log.joined().contains(QStringLiteral("VStarMoonGiftBarWidget")), qPrintable(log.joined()));
}

void TstStarMoonBar::helpPage_data()
{
    QTest::addColumn<QString>("jumpUrl");
    QTest::addColumn<QStringList>("opened");
    QTest::newRow("relative") << "h5/2022/starMoonLove/index.html?receiverId=10010"
                              << QStringList { kH5 + "h5/2022/starMoonLove/index.html?receiverId=10010" };
    QTest::newRow("http on the H5 server") << kH5 + "act/love.html" << QStringList { kH5 + "act/love.html" };
    QTest::newRow("http elsewhere") << "https://other.host/x" << QStringList {};
    // Nothing is opened for this row, and helpPage also expects a log line about the drop.
    QTest::newRow("HTTP in capitals is relative") << "HTTP://other.host/x" << QStringList {};
    QTest::newRow("empty") << "" << QStringList { kH5 };
    // The base ends in a slash, so the text lands in the path and the host stays h5.test. Straight
    // after a bare host name, the @ would have turned that name into user information and
    // other.host into the host.
    QTest::newRow("@other.host/x") << "@other.host/x" << QStringList { kH5 + "@other.host/x" };
}

void TstStarMoonBar::helpPage()
{
    QFETCH(QString, jumpUrl);
    QFETCH(QStringList, opened);
    VDevStarMoonCommands::setAnswer(*m_session.server, QString(), { QStringLiteral("A184G032"), true, jumpUrl });
    VStarMoonGiftBarWidget bar;
    QVERIFY(clickAndWait(bar, QStringLiteral("A184G032"), QStringLiteral("A184G032")));
    // The bar stores the address exactly as the server sent it; the choice whether and how to open
    // it is made on the click below.
    QCOMPARE(bar.jumpUrl(), jumpUrl);
    CvLogCapture log;
    bar.findChild<QPushButton*>(QStringLiteral("pushButton_detail"))->click();
    // The session records opened addresses instead of starting a browser. The whole list is
    // compared, so a page opened twice fails as well.
    QCOMPARE(m_session.live.opened, opened);
    for (const QString& url : m_session.live.opened)
        QVERIFY2(QUrl(url).host() == QLatin1String("h5.test"), qPrintable(url));
    // A dropped address must leave a trace in the log, so a help button that does nothing can be
    // explained.
    if (opened.isEmpty())
        QVERIFY2(log.joined().contains(QStringLiteral("dropped")), qPrintable(log.joined()));
}

void TstStarMoonBar::serverBondRule_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("receiver");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QString>("giftId");
    QTest::addColumn<bool>("isShow");
    QTest::addColumn<QString>("starter");
    // With no receiver or no bond, the rule answers A184G032, the invitation gift, whichever gift
    // was clicked. The starter column is the user id the reply must name as sender.
    QTest::newRow("no receiver") << ""
                                 << ""
                                 << "A184G026"
                                 << "A184G032" << true << kOwn;
    QTest::newRow("no bond yet") << "" << kFriend << "A184G026"
                                 << "A184G032" << true << kOwn;
    // The only row whose starter is not the asking user: the receiver sent the invitation, so the
    // reply names the receiver and offers the return gift A184G029.
    QTest::newRow("invited by the receiver") << "theyInvited" << kFriend << "A184G032"
                                             << "A184G029" << true << kFriend;
    QTest::newRow("waiting for the return") << "iInvited" << kFriend << "A184G032"
                                            << "" << false << kOwn;
    // For a bonded pair the click matters again: A184G026 is answered with itself, and the row
    // below shows a click on A184G032 answered with A184G027.
    QTest::newRow("bonded, star sea") << "bonded" << kFriend << "A184G026"
                                      << "A184G026" << true << kOwn;
    QTest::newRow("bonded, another click") << "bonded" << kFriend << "A184G032"
                                           << "A184G027" << true << kOwn;
    QTest::newRow("oneself") << "" << kOwn << "A184G032"
                             << "" << false << kOwn;
}

void TstStarMoonBar::serverBondRule()
{
    QFETCH(QString, setup);
    QFETCH(QString, receiver);
    QFETCH(QString, clicked);
    QFETCH(QString, giftId);
    QFETCH(bool, isShow);
    QFETCH(QString, starter);
    VDevServer& server = *m_session.server;
    // The first user given to setBond is the one who invites, so the two invited cases differ only
    // in the order of the ids. An empty setup leaves the pair without a bond.
    if (setup == QLatin1String("theyInvited"))
        VDevStarMoonCommands::setBond(server, receiver, kOwn, VDevStarMoonCommands::Invited);
    else if (setup == QLatin1String("iInvited"))
        VDevStarMoonCommands::setBond(server, kOwn, receiver, VDevStarMoonCommands::Invited);
    else if (setup == QLatin1String("bonded"))
        VDevStarMoonCommands::setBond(server, receiver, kOwn, VDevStarMoonCommands::Bonded);
    KxServerResponse answer = ask(clicked, kOwn, receiver);
    QCOMPARE(answer.code, 1);
    QVERIFY(answer.pbMsg);
    QCOMPARE(answer.pbMsg->stringValue(QStringLiteral("giftId")), giftId);
    // The fallback is the opposite of the expected value, so a reply that lacks the field fails
    // instead of matching by chance.
    QCOMPARE(answer.pbMsg->boolValue(QStringLiteral("isShow"), !isShow), isShow);
    QCOMPARE(answer.pbMsg->stringValue(QStringLiteral("sendUserId")), starter);
    QVERIFY(answer.pbMsg->stringValue(QStringLiteral("jumpUrl")).startsWith(QStringLiteral("h5/")));
    // Nobody asks for another user.
    QCOMPARE(ask(clicked, kFriend, receiver).code, VDevStarMoonCommands::kNotYou);
}

// Sending the invitation gift, then returning the gift of an invitation.
void TstStarMoonBar::sendsMoveBond()
{
    VDevServer& server = *m_session.server;
    // Accounts and economy belong to the server, so they are changed on its thread and not on the
    // test's. The diamonds let the sender pay for the gifts sent below.
    server.serverThread().run([&server] {
        server.accounts().setUserRoom(kOwn, kRoom);
        VDevEconomy::of(server).setDiamond(kOwn, 100000);
    });
    // Sends one gift and waits for the reply's code. 0 means no answer yet and is also the result
    // after a timeout, -1 is a failed request, and the callers expect 1.
    const auto send = [](const QString& giftId, const QString& receiver) {
        int code = 0;
        BagCmd_sendGiftNew(receiver, giftId, 1, kRoom, 1, QString())
            .then([&code](const KxServerResponse& reply) { code = reply.code; })
            .fail([&code] { code = -1; });
        return QTest::qWaitFor([&code] { return code != 0; }, kWaitMs) ? code : 0;
    };
    QCOMPARE(ask(QStringLiteral("A184G032"), kOwn, kFriend).pbMsg->stringValue(QStringLiteral("giftId")),
             QStringLiteral("A184G032"));
    QCOMPARE(send(QStringLiteral("A184G032"), kFriend), 1);
    // After the invitation the sender is waiting for the return, so the bar is not to be shown.
    // The fallback is true, so a missing field cannot pass for false.
    QCOMPARE(ask(QStringLiteral("A184G032"), kOwn, kFriend).pbMsg->boolValue(QStringLiteral("isShow"), true), false);
    // Another's invitation is returned.
    VDevStarMoonCommands::setBond(server, kOther, kOwn, VDevStarMoonCommands::Invited);
    QCOMPARE(ask(QStringLiteral("A184G029"), kOwn, kOther).pbMsg->stringValue(QStringLiteral("giftId")),
             QStringLiteral("A184G029"));
    // Returning the gift turns the invitation into a bond. The same question that gave A184G029
    // before now gives A184G027, and a click on A184G026 gives A184G026.
    QCOMPARE(send(QStringLiteral("A184G029"), kOther), 1);
    QCOMPARE(ask(QStringLiteral("A184G029"), kOwn, kOther).pbMsg->stringValue(QStringLiteral("giftId")),
             QStringLiteral("A184G027"));
    QCOMPARE(ask(QStringLiteral("A184G026"), kOwn, kOther).pbMsg->stringValue(QStringLiteral("giftId")),
             QStringLiteral("A184G026"));
}

// The panel's click opens the bar; the panel's receiver is asked about.
void TstStarMoonBar::fromGiftPanel()
{
    m_session.enterRoom({ kOwn, QStringLiteral("10002"), kFriend }, { QStringLiteral("10002") });
    vGiftPanel* panel = openPanel();
    QVERIFY(panel);
    auto* bar = panel->findChild<VStarMoonGiftBarWidget*>();
    QVERIFY(bar);
    // The panel passes its receiver on while the bar is still hidden, before any gift is clicked.
    QCOMPARE(bar->receiverId(), panel->getSelectedUserId());
    // An invitation from the selected receiver makes the server answer A184G029 with that receiver
    // as sender, which the checks below can tell from the default invitation step.
    VDevStarMoonCommands::setBond(*m_session.server, panel->getSelectedUserId(), kOwn, VDevStarMoonCommands::Invited);
    panel->sltGiftClicked(QStringLiteral("A184G029"));
    QTRY_VERIFY_WITH_TIMEOUT(bar->isVisible(), kWaitMs);
    QCOMPARE(bar->replyGiftId(), QStringLiteral("A184G029"));
    QCOMPARE(bar->sendUserId(), panel->getSelectedUserId());
    // Taken just before the receiver changes, so the search further down looks only at requests
    // sent after this point.
    const int asked = m_session.server->requests(kCommand).size();
    panel->selectReceiver(kFriend);
    QCOMPARE(bar->receiverId(), kFriend);
    // There is no bond with this receiver, so the step goes back to the invitation gift. The
    // changed id also shows that the new reply was applied.
    QTRY_COMPARE_WITH_TIMEOUT(bar->replyGiftId(), QStringLiteral("A184G032"), kWaitMs);
    // The change asked about the new receiver (a background refill of the
    // panel may ask once more after it).
    const auto requests = m_session.server->requests(kCommand);
    bool askedFriend = false;
    for (int i = asked; i < requests.size(); ++i)
        askedFriend = askedFriend || requests.at(i).message->stringValue(QStringLiteral("receiverId")) == kFriend;
    QVERIFY(askedFriend);
    // Another gift closes the bar.
    panel->sltGiftClicked(QStringLiteral("G01"));
    // Checked without a wait: closing the bar needs no reply from the server.
    QVERIFY(bar->isHidden());
    panel->close();
    // The live session is shared and outlives the panel, so the room type is put back to 0 for
    // whatever runs next.
    VLiveSession::getInstance()->roomType = 0;
}

// Turns the asynchronous call into a blocking one by running the event loop until a reply or a
// failure arrives. The code is the server's own, -1 for a failed request or -2 for a timeout. In
// those last two cases no message has been filled in, so pbMsg may be used only after an answer.
KxServerResponse TstStarMoonBar::ask(const QString& giftId, const QString& sender, const QString& receiver)
{
    KxServerResponse answer;
    bool done = false;
    ActivityCmd_clickStarMoonLoveGift(giftId, sender, receiver)
        .then(this,
              [&](const KxServerResponse& reply) {
                  answer = reply;
                  done = true;
              })
        .fail(this, [&] {
            answer.code = -1;
            done = true;
        });
    if (!QTest::qWaitFor([&done] { return done; }, kWaitMs))
        answer.code = -2;
    return answer;
}

CV_TEST_MAIN(TstStarMoonBar)
#include "tst_starmoonbar.moc"
