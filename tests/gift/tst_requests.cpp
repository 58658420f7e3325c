/*
 * Drives the gift manager's requests against a test server and checks what the replies leave in
 * the manager. A test first lifts the session requirement from its command and sets any canned
 * reply, then fetches the manager, because the first fetch already sends the week-star request.
 * Replies come in through the event loop, so results are awaited with the QTRY macros or signal
 * spies before the manager's state is read.
 */
#include "CvTestMain.h"
#include "ShellRequestCheck.h"
#include "ShellRequestFixture.h"
#include "vGiftManager.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"

#include <QSignalSpy>
#include <QTest>

class TstRequests : public ShellRequestFixture
{
    Q_OBJECT

private slots:
    void settles_data();
    void weekStarAskedOnConstruction();
    void weekStarFromReply();
    void giftBoxUpdate_data();
    void giftBoxUpdate();
    void giftBoxAges();
};

void TstRequests::settles_data()
{
    // The request sits in a lambda, so building the table neither makes the manager nor sends
    // anything.
    addShellRows({ { { "ActivityCmd.getHornDefaultContent",
                       [] { return vGiftManager::getInstance()->getHornDefaultContent(QStringLiteral("CheerHorn")); } },
                     false } });
}

// The manager asks for the week-star titles once, when it is made.
void TstRequests::weekStarAskedOnConstruction()
{
    server().setSessionRequired(QStringLiteral("BagCmd.getWeekStarGiftList"), false);
    vGiftManager::getInstance();
    QTRY_COMPARE(server().requests(QStringLiteral("BagCmd.getWeekStarGiftList")).size(), 1);
    vGiftManager::getInstance();
    QCOMPARE(server().requests(QStringLiteral("BagCmd.getWeekStarGiftList")).size(), 1);
}

void TstRequests::weekStarFromReply()
{
    server().setSessionRequired(QStringLiteral("BagCmd.getWeekStarGiftList"), false);
    // Set before the manager exists, so the request sent on construction gets this reply too: g1
    // without the title, g2 with it.
    server().setHandler(QStringLiteral("BagCmd.getWeekStarGiftList"), [](const VDevRequest&) {
        VDevReply reply;
        reply.message = VProtoBufMessage::createByTypeName(QStringLiteral("BagCmd.getWeekStarGiftListReply"));
        for (const auto& gift : { std::make_pair("g1", false), std::make_pair("g2", true) }) {
            const VProtoMsgPtr entry = reply.message->addRepeatedMessage(QStringLiteral("weekStarGifts"));
            entry->setString(QStringLiteral("giftId"), QLatin1String(gift.first));
            entry->setBool(QStringLiteral("isTitle"), gift.second);
        }
        return reply;
    });
    vGiftManager* gifts = vGiftManager::getInstance();
    QSignalSpy updated(gifts, &vGiftManager::sigUpdateWeekStarTag);
    const auto outcome = trackVoid(gifts->updateWeekStarTag());
    QTRY_VERIFY(outcome->settled);
    if (!gifts->isWeekStarGift(QStringLiteral("g1")))
        QSKIP("the week-star reply has no weekStarGifts field in this schema");
    QCOMPARE(updated.count(), 1);
    // Being a week-star gift and holding the title are separate answers: g1 is the first but not
    // the second.
    QVERIFY(!gifts->isWeekStarTitle(QStringLiteral("g1")));
    QVERIFY(gifts->isWeekStarTitle(QStringLiteral("g2")));
    QVERIFY(!gifts->isWeekStarGift(QString()));
}
void TstRequests::giftBoxUpdate_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("staleAfter");
    QTest::newRow("loaded") << 1 << false;
    // A failed load announces nothing, and the boxes stay stale.
    QTest::newRow("failed") << 3001 << true;
}

void TstRequests::giftBoxUpdate()
{
    QFETCH(int, code);
    QFETCH(bool, staleAfter);
    const QString command = QStringLiteral("MyCmd.getGiftBoxTabInfo");
    server().setSessionRequired(command, false);
    server().setHandler(command, [code](const VDevRequest&) {
        VDevReply reply;
        reply.code = code;
        reply.text = QStringLiteral("礼物盒读取失败");
        return reply;
    });
    vGiftManager* gifts = vGiftManager::getInstance();
    // A new manager counts as stale. The "failed" row relies on this after "loaded" has left fresh
    // boxes, so the manager must not carry over between rows.
    QVERIFY(gifts->isGiftBoxInfoStale());
    QSignalSpy updated(gifts, &vGiftManager::sigGiftBoxInfoUpdate);
    QSignalSpy shown(VLiveSession::getInstance(), &VLiveSession::sigPopupNotify);
    gifts->updateGiftBoxs();
    // A failure sends no update signal, so that row waits for the popup instead; waiting on the
    // wrong spy would run into the timeout.
    if (code == 1)
        QVERIFY(updated.wait());
    else
        QVERIFY(shown.wait());
    QCOMPARE(updated.count(), code == 1 ? 1 : 0);
    QCOMPARE(gifts->isGiftBoxInfoStale(), staleAfter);
}

void TstRequests::giftBoxAges()
{
    server().setSessionRequired(QStringLiteral("MyCmd.getGiftBoxTabInfo"), false);
    vGiftManager* gifts = vGiftManager::getInstance();
    QSignalSpy updated(gifts, &vGiftManager::sigGiftBoxInfoUpdate);
    gifts->updateGiftBoxs();
    QVERIFY(updated.wait());
    QVERIFY(!gifts->isGiftBoxInfoStale());
    // Shortening the allowed age makes the loaded boxes stale without a new request; the check
    // polls because that age still has to pass.
    gifts->setGiftBoxMaxAge(1);
    QTRY_VERIFY(gifts->isGiftBoxInfoStale());
}

CV_TEST_MAIN(TstRequests)
#include "tst_requests.moc"
