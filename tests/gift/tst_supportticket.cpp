// The support-ticket panel against the local server: its gifts, the bar
// texts and gradients, the glow format, the level badges, the buff states,
// the countdown that asks again, room pushes reaching a hidden panel,
// receiver changes, refusals and the help page.
#include "ActivityCmd.h"
#include "CvLogCapture.h"
#include "CvResources.h"
#include "CvTestMain.h"
#include "DevPushLink.h"
#include "GiftPanelFixture.h"
#include "KxServerResponse.h"
#include "VDevWishAngelCommands.h"
#include "VLiveSession.h"
#include "vSignalsMgr.h"
#include "vSupportTicket.h"

#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace GiftPanelFixture;

namespace {
// This id doubles as the first word of the request text that the local server records, so
// standingTexts() can check both the gift and the receiver in one comparison.
const QString kTicketGift = QStringLiteral("A184G001");
const QString kAnchor = QStringLiteral("20001");
// This anchor is in the room but is never the selected receiver. The push test uses it to show
// that a push is not filtered by receiver.
const QString kOtherAnchor = QStringLiteral("20002");

// A missing label yields "<no name>" instead of a null dereference, so a failed comparison prints
// which object name was not found.
QString ticketText(vSupportTicket* panel, const char* name)
{
    auto* label = panel->findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

// A missing label reads as an empty sheet, so a check that expects some style text fails rather
// than crashes.
QString ticketStyle(vSupportTicket* panel, const char* name)
{
    auto* label = panel->findChild<QLabel*>(QLatin1String(name));
    return label ? label->styleSheet() : QString();
}

// The timer is private to the panel and is reached by its object name. The result is null if that
// name changes, and the callers use it without a check.
QTimer* ticketTimer(vSupportTicket* panel)
{
    return panel->findChild<QTimer*>(QStringLiteral("supportTicketCountdown"));
}

// Builds the reply fields with levels fixed at 1 and 2; a test that needs other levels overwrites
// those keys afterwards. The defaults, status 0 and countdown 0, give a standing with no buff, for
// which the timer stays idle.
QVariantMap standing(qint64 tickets, qint64 ticketsFull, qint64 glow, qint64 glowFull, int status = 0,
                     qint64 countdown = 0)
{
    return { { "currentLevel", 1 },
             { "nextLevel", 2 },
             { "ticketCurrentNum", tickets },
             { "ticketCompleteNum", ticketsFull },
             { "annualCurrentNum", glow },
             { "annualCompleteNum", glowFull },
             { "status", status },
             { "countdownTime", countdown } };
}
} // namespace

// Each test arranges the local server's standing, takes the ticket from a fresh gift panel,
// triggers it by showing it, by a hub signal or by its timer, and reads the result from the child
// labels. Replies arrive through the event loop, so the first label that depends on one needs a
// QTRY wait, while labels changed by a direct emit can be compared at once. To prove that nothing
// more was sent, a test calls settle() before it reads the request count.
class TstSupportTicket : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void claimsItsGifts_data();
    void claimsItsGifts();
    void form();
    void standingTexts_data();
    void standingTexts();
    void glowFormat_data();
    void glowFormat();
    void levels_data();
    void levels();
    void countdownAsksOnce_data();
    void countdownAsksOnce();
    void roomPushUpdatesHiddenPanel_data();
    void roomPushUpdatesHiddenPanel();
    void receiverChange();
    void refused_data();
    void refused();
    void replyAfterPanelGone();
    void helpPage_data();
    void helpPage();

private:
    // The gift panel's own support-ticket panel, the receiver chosen.
    vSupportTicket* panelTicket(const QString& receiver);
    // Every request sent before has been answered once this returns.
    void settle();

    Session m_session;
    // Owns the gift panel and, through Qt parenthood, the ticket that panelTicket() returns. That
    // raw pointer is dead after cleanup() or after another panelTicket() call. Being declared
    // after the session, the panel is also destroyed before it.
    std::unique_ptr<vGiftPanel> m_panel;
};

// Runs before each data row, not just once per function, so every row starts the session and
// enters the room anew. A failed check here keeps the test function from running.
void TstSupportTicket::init()
{
    QVERIFY(m_session.start());
    QVERIFY(loadShippedTables());
    m_session.enterRoom({ kOwn, kAnchor, kOtherAnchor }, { kAnchor });
}

void TstSupportTicket::cleanup()
{
    // The live session is a singleton that outlives the test object, so its room type is put back
    // by hand and cannot carry over into the next row.
    VLiveSession::getInstance()->roomType = 0;
    // The panel goes while the session is still running. In the other order its timer, signal
    // connections and pending replies would outlive the server they depend on.
    m_panel.reset();
    m_session.stop();
}

// A gift panel of the test's own that is never shown, so that no other
// window's activation closes it and clears its receiver; the ticket's own
// losing activation does not reach it either.
vSupportTicket* TstSupportTicket::panelTicket(const QString& receiver)
{
    // Assigning a new panel deletes the one from an earlier call, and its ticket with it.
    m_panel = std::make_unique<vGiftPanel>();
    // The receiver is chosen before the caller shows the ticket, because showForGift() asks for
    // the receiver selected at that moment and sends nothing when there is none.
    m_panel->setSelectedUserId(receiver);
    auto* ticket = m_panel->findChild<vSupportTicket*>();
    // The two null arguments drop every connection of this one signal and leave the ticket's other
    // signals alone. A null ticket is passed on, and the caller's QVERIFY ends the test.
    if (ticket)
        disconnect(ticket, &vLuckyBagBase::sigWindowDeactive, nullptr, nullptr);
    return ticket;
}

// A request of another command travels the same channel after the earlier ones.
void TstSupportTicket::settle()
{
    // The flag is shared with the callback because a reply may come after the wait below has timed
    // out and this function has returned. A captured reference would then point at a dead local.
    const auto answered = std::make_shared<bool>(false);
    // This request is counted by the server too. A test that expects one request from the panel
    // therefore compares with 2 after settling, and one that expects none compares with 1.
    ActivityCmd_getWishAngelInfo(kTicketGift, QStringLiteral("settle")).then([answered](const KxServerResponse&) {
        *answered = true;
    });
    // On a timeout the macro returns from settle() only. The failure is recorded, but the calling
    // test carries on with its next line.
    QTRY_VERIFY_WITH_TIMEOUT(*answered, kWaitMs);
}

// The match is exact and case-sensitive: the rows put a lower-case spelling and the neighbouring
// id A184G003 next to the two accepted ids, so a prefix or case-insensitive comparison would fail.
void TstSupportTicket::claimsItsGifts_data()
{
    QTest::addColumn<QString>("giftId");
    QTest::addColumn<bool>("claimed");
    QTest::newRow("A184G001") << "A184G001" << true;
    QTest::newRow("A184G002") << "A184G002" << true;
    QTest::newRow("lower case") << "a184g001" << false;
    QTest::newRow("another annual gift") << "A184G003" << false;
    QTest::newRow("empty") << "" << false;
}

void TstSupportTicket::claimsItsGifts()
{
    QFETCH(QString, giftId);
    QFETCH(bool, claimed);
    vSupportTicket ticket;
    QCOMPARE(ticket.containsGift(giftId), claimed);
    // The claim does not come from the list: giftIdList() is empty even for the two ids that
    // containsGift() accepts. Code that walks the list to find the right panel would miss this
    // one.
    QVERIFY(ticket.giftIdList().isEmpty());
}

void TstSupportTicket::form()
{
    vSupportTicket ticket;
    // The flags are compared as one whole number, so a flag that is added fails the test just as
    // one that is dropped does.
    QCOMPARE(int(ticket.windowFlags()), 0x40000813);
    QVERIFY(ticket.testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(ticket.size(), QSize(361, 56));
    QCOMPARE(ticketText(&ticket, "label_6"), QStringLiteral("为你喜爱的TA投上关键的一票吧～年度主播你来pick"));
    QCOMPARE(cv::resourcesAnchor(), 1);
    // The other tests compare style sheet strings, which would look right even if a picture were
    // missing from the resources. Loading each one here closes that gap, and the message names the
    // picture that failed.
    for (const char* name : { "sBg0", "sNoUserSelect", "sLv0", "sLv1", "sLv2", "sLv3", "sBuffUp", "sBuffUpUp",
                              "sTipBtn", "btnKeepSupport" })
        QVERIFY2(!QImage(QStringLiteral(":/2022Annual/2022Annual/%1.png").arg(QLatin1String(name))).isNull(), name);
}

void TstSupportTicket::standingTexts_data()
{
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QString>("tickets");
    QTest::addColumn<QString>("ticketStops");
    QTest::addColumn<QString>("glow");
    QTest::addColumn<QString>("glowStops");
    QTest::addColumn<QString>("buff");
    // The two stops lie 0.001 apart, which makes a hard edge between the filled colour and the
    // rest of the bar instead of a soft blend.
    const QString edge = QStringLiteral("stop:%1 #FFC90C, stop:%2 #4F1CAD");
    const QString glowEdge = QStringLiteral("stop:%1 #07FFE7, stop:%2 #4F1CAD");
    // The edge sits at current divided by full: 30 / 50 = 0.6, and 123456 / 200000 = 0.61728. The
    // second stop adds 0.001. The glow text is in units of 10000, so 123456 reads 12.3w and 200000
    // reads 20w.
    QTest::newRow("30/50, 12.3w/20w") << standing(30, 50, 123456, 200000) << "应援票：30/50" << edge.arg("0.6", "0.601")
                                      << "闪耀值：12.3w/20w" << glowEdge.arg("0.61728", "0.61828") << "未开启";
    // A ratio of 1 would push the second stop to 1.001, beyond the gradient's end, so a full bar
    // uses the fixed pair 0.998 and 0.999.
    QTest::newRow("full: MAX") << standing(50, 50, 200000, 200000) << "应援票：MAX" << edge.arg("0.998", "0.999")
                               << "闪耀值：MAX" << glowEdge.arg("0.998", "0.999") << "未开启";
    // MAX stands for exactly full, not for at least full. Beyond that the plain numbers return and
    // the edge is not clamped: 60 / 50 gives 1.2 and 30000 / 20000 gives 1.5.
    QTest::newRow("beyond full") << standing(60, 50, 30000, 20000) << "应援票：60/50" << edge.arg("1.2", "1.201")
                                 << "闪耀值：3w/2w" << glowEdge.arg("1.5", "1.501") << "未开启";
    // A full number of 0 counts as 1, which avoids a division by zero. One ticket of 1 is then
    // MAX, while glow 0 of 1 has its edge at 0 and reads 0w/0.0w, since 0 formats as 0w and 1 as
    // 0.0w.
    QTest::newRow("1 of 0: MAX") << standing(1, 0, 0, 0) << "应援票：MAX" << edge.arg("0.998", "0.999")
                                 << "闪耀值：0w/0.0w" << glowEdge.arg("0", "0.001") << "未开启";
    // Status 2 replaces both texts with MAX, but the gradients still show the true share: 10 / 50
    // = 0.2 and 5 / 20000 = 0.00025.
    QTest::newRow("today's limit") << standing(10, 50, 5, 20000, 2) << "应援票：MAX" << edge.arg("0.2", "0.201")
                                   << "闪耀值：MAX" << glowEdge.arg("0.00025", "0.00125") << "今日上限";
    // A status the panel does not know behaves like status 0: the numbers stay visible and the
    // buff reads as not started.
    QTest::newRow("unknown status") << standing(10, 50, 5, 20000, 7) << "应援票：10/50" << edge.arg("0.2", "0.201")
                                    << "闪耀值：0.0w/2w" << glowEdge.arg("0.00025", "0.00125") << "未开启";
}

// The server's standing of the chosen receiver, as the panel shows it.
void TstSupportTicket::standingTexts()
{
    QFETCH(QVariantMap, fields);
    QFETCH(QString, tickets);
    QFETCH(QString, ticketStops);
    QFETCH(QString, glow);
    QFETCH(QString, glowStops);
    QFETCH(QString, buff);
    // The standing must be in place before the ticket is shown, since showing it sends the request
    // that reads it.
    VDevWishAngelCommands::setStanding(*m_session.server, kAnchor, fields);
    vSupportTicket* ticket = panelTicket(kAnchor);
    QVERIFY(ticket);
    ticket->showForGift(kTicketGift);
    QVERIFY(ticket->isVisible());
    // The clean slate until the reply.
    QCOMPARE(ticketText(ticket, "label_supportTicket"), QStringLiteral("应援票：0"));
    QCOMPARE(ticketText(ticket, "label_annual"), QStringLiteral("闪耀值：0"));
    QTRY_COMPARE_WITH_TIMEOUT(VDevWishAngelCommands::requests(*m_session.server), 1, kWaitMs);
    QCOMPARE(VDevWishAngelCommands::lastRequest(*m_session.server), kTicketGift + " " + kAnchor);
    // The request count above shows only that the server was asked. Each row has 2 as its next
    // level, so this text marks the reply as applied, and the remaining labels can be compared
    // without waiting.
    QTRY_COMPARE_WITH_TIMEOUT(ticketText(ticket, "label_lv2text"), QStringLiteral("Lv2"), kWaitMs);
    QCOMPARE(ticketText(ticket, "label_supportTicket"), tickets);
    QCOMPARE(ticketText(ticket, "label_annual"), glow);
    QCOMPARE(ticketText(ticket, "label_haveNoOpen"), buff);
    QVERIFY2(ticketStyle(ticket, "label_supportTicket").contains("stop:0 #F735D7, " + ticketStops),
             qPrintable(ticketStyle(ticket, "label_supportTicket")));
    QVERIFY2(ticketStyle(ticket, "label_annual").contains("stop:0 #3083FF, " + glowStops),
             qPrintable(ticketStyle(ticket, "label_annual")));
    const bool up = buff == QStringLiteral("今日上限");
    // Compared as a bool so that both directions are covered: the picture must appear at today's
    // limit and must be absent in the other rows.
    QCOMPARE(ticketStyle(ticket, "label_wishBuff").contains("sBuffUpUp.png"), up);
    // No row has status 1 or a countdown, so a reply of this kind must leave the timer stopped.
    QVERIFY(!ticketTimer(ticket)->isActive());
}

// Exact multiples of 10000 are written without a decimal, 20000 as 2w; other values get one, 12345
// as 1.2w. The smallest values show the difference: 0 reads 0w but 5 reads 0.0w.
void TstSupportTicket::glowFormat_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "0w";
    QTest::newRow("20000") << 20000 << "2w";
    QTest::newRow("200000") << 200000 << "20w";
    QTest::newRow("12345") << 12345 << "1.2w";
    QTest::newRow("123456") << 123456 << "12.3w";
    QTest::newRow("15000") << 15000 << "1.5w";
    QTest::newRow("5") << 5 << "0.0w";
    // 9.9999 rounds up to 10.0 and keeps its decimal. Whether a decimal is shown depends on the
    // value being a multiple of 10000, not on how the rounded text looks.
    QTest::newRow("99999") << 99999 << "10.0w";
}

void TstSupportTicket::glowFormat()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    QCOMPARE(vSupportTicket::formatGlowValue(value), text);
}

// Levels 0 to 4 are accepted, and the pair is taken or refused as a whole: in "1 and -1" the valid
// first level does not get through alone, and in "-1 and 2" the valid second one does not either.
void TstSupportTicket::levels_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("next");
    QTest::addColumn<bool>("changes");
    QTest::newRow("2 and 3") << 2 << 3 << true;
    QTest::newRow("4 and 0") << 4 << 0 << true;
    QTest::newRow("5 and 6") << 5 << 6 << false;
    QTest::newRow("1 and -1") << 1 << -1 << false;
    QTest::newRow("-1 and 2") << -1 << 2 << false;
}

void TstSupportTicket::levels()
{
    QFETCH(int, current);
    QFETCH(int, next);
    QFETCH(bool, changes);
    vSupportTicket ticket;
    // A known state of 1 and 1 comes first, so a refused update shows as both badges still at 1.
    // In the row "1 and -1" the first badge would read 1 either way, and the second one decides.
    ticket.updateLevel(1, 1);
    ticket.updateLevel(current, next);
    const QString badge = QStringLiteral("image: url(:/2022Annual/2022Annual/sLv%1.png);");
    QCOMPARE(ticketStyle(&ticket, "label_lvIcon1"), badge.arg(changes ? current : 1));
    QCOMPARE(ticketStyle(&ticket, "label_lvIcon2"), badge.arg(changes ? next : 1));
    QCOMPARE(ticketText(&ticket, "label_lv1text"), QStringLiteral("Lv%1").arg(changes ? current : 1));
    QCOMPARE(ticketText(&ticket, "label_lv2text"), QStringLiteral("Lv%1").arg(changes ? next : 1));
}

// Both rows expect the same ticks and the same single request, because the countdown must not
// depend on the panel being visible.
void TstSupportTicket::countdownAsksOnce_data()
{
    QTest::addColumn<bool>("hidden");
    QTest::newRow("shown") << false;
    QTest::newRow("hidden") << true;
}

// A running buff of 3 s: 3s, 2s, 1s, 0s, then exactly one request.
void TstSupportTicket::countdownAsksOnce()
{
    QFETCH(bool, hidden);
    VDevWishAngelCommands::setStanding(*m_session.server, kAnchor, standing(20, 50, 10000, 20000, 1, 3));
    vSupportTicket* ticket = panelTicket(kAnchor);
    QVERIFY(ticket);
    QStringList ticks;
    // The probe reads the label after the panel's own slot has changed it, since Qt calls slots in
    // the order they were connected. The first entry is therefore 2s and not 3s.
    connect(ticketTimer(ticket), &QTimer::timeout, this,
            [&ticks, ticket] { ticks << ticketText(ticket, "label_haveNoOpen"); });
    ticket->showForGift(kTicketGift);
    // The starting text lasts for one timer interval only, so the checks of the running buff
    // follow directly, without any wait in between.
    QTRY_COMPARE_WITH_TIMEOUT(ticketText(ticket, "label_haveNoOpen"), QStringLiteral("3s"), kWaitMs);
    QVERIFY(ticketTimer(ticket)->isActive());
    QCOMPARE(ticketTimer(ticket)->interval(), 1000);
    // A running buff shows MAX on both bars although neither is full here: the standing is 20 of
    // 50 tickets and 10000 of 20000 glow.
    QCOMPARE(ticketText(ticket, "label_supportTicket"), QStringLiteral("应援票：MAX"));
    QCOMPARE(ticketText(ticket, "label_annual"), QStringLiteral("闪耀值：MAX"));
    QVERIFY(ticketStyle(ticket, "label_haveNoOpen").contains("btnKeepSupport.png"));
    QVERIFY(ticketStyle(ticket, "label_wishBuff").contains("sBuffUpUp.png"));
    // The buff is over by the time the countdown asks again.
    VDevWishAngelCommands::setStanding(*m_session.server, kAnchor, { { "status", 2 }, { "countdownTime", qint64(0) } });
    // Drops the request that showing the panel caused, so the count at the end covers only what
    // the countdown sends.
    VDevWishAngelCommands::resetRequestCounts(*m_session.server);
    if (hidden)
        ticket->hide();
    // Waiting for the timer to stop, rather than for a text, makes sure that the complete list of
    // ticks has been collected before it is compared.
    QTRY_VERIFY_WITH_TIMEOUT(!ticketTimer(ticket)->isActive(), kWaitMs);
    QCOMPARE(ticks, (QStringList { "2s", "1s", "0s" }));
    QTRY_COMPARE_WITH_TIMEOUT(ticketText(ticket, "label_haveNoOpen"), QStringLiteral("今日上限"), kWaitMs);
    // Gives a surplus request time to arrive. The expected count of 2 is one request from the
    // countdown plus the settling one.
    settle();
    QCOMPARE(VDevWishAngelCommands::requests(*m_session.server), 2);
    // Still three ticks after the reply: status 2 with a countdown of 0 must not start the timer
    // again, or the panel would keep asking.
    QCOMPARE(ticks.size(), 3);
    QCOMPARE(ticket->isVisible(), !hidden);
}

// A panel that was never shown has sent no request, so its first row proves that listening for
// pushes starts with construction and not with the first showing.
void TstSupportTicket::roomPushUpdatesHiddenPanel_data()
{
    QTest::addColumn<bool>("shownOnce");
    QTest::newRow("never shown") << false;
    QTest::newRow("hidden after showing") << true;
}

// The server tells the room; the room window hands the push to the hub,
// and a hidden panel takes it whichever anchor it concerns.
void TstSupportTicket::roomPushUpdatesHiddenPanel()
{
    QFETCH(bool, shownOnce);
    vSupportTicket* ticket = panelTicket(kAnchor);
    QVERIFY(ticket);
    if (shownOnce) {
        ticket->showForGift(kTicketGift);
        // No standing was set, so 30/50 is what the local server answers by itself. It differs
        // from the 45/90 pushed below, which makes the later change visible.
        QTRY_COMPARE_WITH_TIMEOUT(ticketText(ticket, "label_supportTicket"), QStringLiteral("应援票：30/50"), kWaitMs);
        ticket->hide();
    }
    QVERIFY(!ticket->isVisible());
    // The account is placed in the room before the push link opens, because the standing set below
    // is announced to that room.
    m_session.server->accounts().setUserRoom(kOwn, kRoom);
    PushLink link;
    // The count is read before open(), so it does not yet include this link's own connection.
    link.setIndex(m_session.server->pushConnectionCount());
    QVERIFY(link.open(*m_session.server, VGlobalConfig::getInstance()->getConfig(QStringLiteral("sessionId"))));
    QVariantMap fields = standing(45, 90, 150000, 200000);
    fields.insert("currentLevel", 3);
    fields.insert("nextLevel", 4);
    // Passing the room makes the server announce the new standing there as well as store it.
    QVERIFY(VDevWishAngelCommands::setStanding(*m_session.server, kOtherAnchor, fields, kRoom));
    const QString name = QStringLiteral("ActivityResult.WishAngelInfo");
    QTRY_VERIFY_WITH_TIMEOUT(link.pushNames().contains(name), kWaitMs);
    // Names and raw pushes are parallel lists, so the index found among the names selects the
    // matching push. Other pushes may have come in before it.
    const VProtoMsgPtr push = PushLink::parsed(link.pushes().at(link.pushNames().indexOf(name)));
    QVERIFY(push);
    // The avatar address ends in the anchor's id, which proves that the push concerns the other
    // anchor and not the selected receiver.
    QCOMPARE(push->stringValue(QStringLiteral("anchorHeadUrl")),
             m_session.server->httpBase() + QStringLiteral("/res/avatar/") + kOtherAnchor);
    // The test takes the part of the room window here. A direct emit runs the panel's slot before
    // it returns, so the labels below need no wait.
    emit vSignalsMgr::getInstance()->sigWishAngelInfoBroadcast(push);
    QVERIFY(!ticket->isVisible());
    QCOMPARE(ticketText(ticket, "label_supportTicket"), QStringLiteral("应援票：45/90"));
    QCOMPARE(ticketText(ticket, "label_annual"), QStringLiteral("闪耀值：15w/20w"));
    QCOMPARE(ticketText(ticket, "label_lv1text"), QStringLiteral("Lv3"));
    QCOMPARE(ticketText(ticket, "label_lv2text"), QStringLiteral("Lv4"));
    QCOMPARE(ticketStyle(ticket, "label_lvIcon1"), QStringLiteral("image: url(:/2022Annual/2022Annual/sLv3.png);"));
    // A push without fields reads zeros.
    emit vSignalsMgr::getInstance()->sigWishAngelInfoBroadcast(VProtoBufMessage::createByTypeName(name));
    // The missing full number reads 0 and counts as 1, hence 0/1. This is not the clean slate,
    // whose text is a lone 0.
    QCOMPARE(ticketText(ticket, "label_supportTicket"), QStringLiteral("应援票：0/1"));
    QCOMPARE(ticketText(ticket, "label_haveNoOpen"), QStringLiteral("未开启"));
}

// One request per new receiver, shown or hidden, none before the first show.
void TstSupportTicket::receiverChange()
{
    vSupportTicket* ticket = panelTicket(kAnchor);
    QVERIFY(ticket);
    vSignalsMgr* hub = vSignalsMgr::getInstance();
    // The ticket's parent is the gift panel itself, which holds the selected receiver. The signal
    // below only announces a change, so the test sets the value and then emits, in that order.
    vGiftPanel* panel = qobject_cast<vGiftPanel*>(ticket->parentWidget());
    panel->setSelectedUserId(QStringLiteral("30001"));
    emit hub->sigRecvIdChanged(QStringLiteral("30001"));
    settle();
    // The one request is the settling one: before the first showing a new receiver causes none.
    QCOMPARE(VDevWishAngelCommands::requests(*m_session.server), 1);
    ticket->showForGift(kTicketGift);
    // Hiding at once does not withdraw the request that showing has already caused, so the count
    // still rises to 2.
    ticket->hide();
    QTRY_COMPARE_WITH_TIMEOUT(VDevWishAngelCommands::requests(*m_session.server), 2, kWaitMs);
    VDevWishAngelCommands::resetRequestCounts(*m_session.server);
    panel->setSelectedUserId(QStringLiteral("30002"));
    emit hub->sigRecvIdChanged(QStringLiteral("30002"));
    // The repeated announcement of the same receiver must be ignored. After the reset the count is
    // 2, one request for the new receiver plus the settling one.
    emit hub->sigRecvIdChanged(QStringLiteral("30002"));
    settle();
    QCOMPARE(VDevWishAngelCommands::requests(*m_session.server), 2);
    QVERIFY(!ticket->isVisible());
    QCOMPARE(ticketText(ticket, "label_supportTicket"), QStringLiteral("应援票：30/50"));
}

void TstSupportTicket::refused_data()
{
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("receiver");
    QTest::addColumn<QString>("notice");
    QTest::newRow("refused") << true << kAnchor << "应援活动未开启";
    QTest::newRow("no receiver: no request") << false << ""
                                             << "";
}

// A refusal shows the server's text and leaves the clean slate.
void TstSupportTicket::refused()
{
    QFETCH(bool, refused);
    QFETCH(QString, receiver);
    QFETCH(QString, notice);
    VDevWishAngelCommands::setRefused(*m_session.server, refused);
    vSupportTicket* ticket = panelTicket(receiver);
    QVERIFY(ticket);
    // The spy exists before the panel is shown, so a popup cannot slip by unseen.
    QSignalSpy notices(VLiveSession::getInstance(), &VLiveSession::sigPopupNotify);
    CvLogCapture log;
    ticket->showForGift(kTicketGift);
    if (refused) {
        // wait() reports only a signal that arrives while it runs. That works here because the
        // reply needs the event loop, which has not run since the panel was shown.
        QVERIFY(notices.wait(kWaitMs));
        QCOMPARE(notices.first().first().toString(), notice);
        QVERIFY(log.joined().contains(notice + " vSupportTicket::requestGetWishAngelInfo"));
    }
    settle();
    // The panel's own request (none without a receiver) and the settling one.
    QCOMPARE(VDevWishAngelCommands::requests(*m_session.server), receiver.isEmpty() ? 1 : 2);
    // The settling request is refused as well, but its callback only sets a flag. A second notice
    // would therefore have to come from the panel.
    QCOMPARE(notices.size(), refused ? 1 : 0);
    QCOMPARE(ticketText(ticket, "label_supportTicket"), QStringLiteral("应援票：0"));
    QCOMPARE(ticketText(ticket, "label_annual"), QStringLiteral("闪耀值：0"));
    QCOMPARE(ticketText(ticket, "label_haveNoOpen"), QStringLiteral("未开启"));
    QCOMPARE(ticketText(ticket, "label_lv1text"), QStringLiteral("Lv0"));
}

// A second panel of the gift panel, gone before its reply.
void TstSupportTicket::replyAfterPanelGone()
{
    vSupportTicket* registered = panelTicket(kAnchor);
    QVERIFY(registered);
    QSignalSpy notices(VLiveSession::getInstance(), &VLiveSession::sigPopupNotify);
    VDevWishAngelCommands::setRefused(*m_session.server, true);
    // Sharing the parent gives this second ticket the same selected receiver, so showing it sends
    // a real request. The registered ticket is never shown and adds none.
    auto* ticket = new vSupportTicket(registered->parentWidget());
    QPointer<vSupportTicket> guard(ticket);
    ticket->showForGift(kTicketGift);
    // The event loop has not run since the request was made, so the reply is certain to arrive
    // after the panel is gone.
    delete ticket;
    QVERIFY(!guard);
    settle();
    // One request came from the deleted panel and one from settling. The refusal was thus really
    // answered, and the empty spy below shows that the panel's handler did not run after its
    // deletion.
    QCOMPARE(VDevWishAngelCommands::requests(*m_session.server), 2);
    QVERIFY(notices.isEmpty());
    VDevWishAngelCommands::setRefused(*m_session.server, false);
}

// The help page's path goes behind the H5 server's address as it is.
void TstSupportTicket::helpPage_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("page");
    QTest::newRow("server folder") << "http://h5.test/"
                                   << "http://h5.test/h5/2022/starEnergyPlan/index.html?tabs=1&tabP=1";
    // The address and the path are simply joined, so a server address that already ends in h5/
    // gives that folder twice. The address must bring its own trailing slash.
    QTest::newRow("server in a folder") << "http://h5.test/h5/"
                                        << "http://h5.test/h5/h5/2022/starEnergyPlan/index.html?tabs=1&tabP=1";
    QTest::newRow("no server") << QString() << "h5/2022/starEnergyPlan/index.html?tabs=1&tabP=1";
}

void TstSupportTicket::helpPage()
{
    QFETCH(QString, server);
    QFETCH(QString, page);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("H5WebServer"), server);
    // The session keeps a list of opened pages. Clearing it first makes the comparison below cover
    // this one click alone.
    m_session.live.opened.clear();
    vSupportTicket ticket;
    ticket.findChild<QPushButton*>(QStringLiteral("pushButton_tip"))->click();
    QCOMPARE(m_session.live.opened, QStringList { page });
}

CV_TEST_MAIN(TstSupportTicket)
#include "tst_supportticket.moc"
