// The brothers summon notice: its texts as plain text, "遵命" entering exactly
// the pushed room while the countdown goes on, the countdown's end and the
// close button hiding it, a summon without a room ignored, a later summon
// restarting the count. The step is shortened; the count is of steps.
#include "BroGroupFixture.h"
#include "CvLogCapture.h"
#include "CvResources.h"
#include "CvTestMain.h"
#include "stEnterRoom.h"
#include "vBroRoomSummonWidget.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// The names carry markup so that the labels can prove they show it as text. The room and the
// anchor's name can be chosen: the room decides whether the summon is accepted, and the name shows
// in the text which summon is on display.
BroSummonInfo summonOf(const QString& roomId, const QString& anchorName = QStringLiteral("<b>主播</b>"))
{
    BroSummonInfo info;
    info.userId = QStringLiteral("10002");
    info.userHead = QStringLiteral("avatar/10002");
    info.groupName = QStringLiteral("演示兄弟团");
    info.nickName = QStringLiteral("<i>团长</i>");
    info.anchorId = QStringLiteral("20001");
    info.roomId = roomId;
    info.anchorName = anchorName;
    return info;
}

} // namespace

class TstBroSummon : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void obeyEntersPushedRoom();
    void countdownEndHides();
    void closeThenNewSummonRunsFullCount();
    void summonWithoutRoomIgnored();

private:
    std::unique_ptr<BroGroupFixture> m_fixture;
};

void TstBroSummon::initTestCase()
{
    QCOMPARE(cv::resourcesAnchor(), 1);
}

void TstBroSummon::init()
{
    m_fixture = std::make_unique<BroGroupFixture>();
    QVERIFY(m_fixture->start());
    QVERIFY(m_fixture->loginAs(BroGroupFixture::kMember));
}

void TstBroSummon::cleanup()
{
    m_fixture.reset();
    VInstanceOwner::resetAll();
}

void TstBroSummon::obeyEntersPushedRoom()
{
    vBroRoomSummonWidget notice;
    notice.showSummon(summonOf(QStringLiteral("880002")));
    QVERIFY(notice.isVisible());
    // A shown summon starts at the full count; each step of the timer takes one off.
    QCOMPARE(notice.countdown(), vBroRoomSummonWidget::kCountdown);
    auto* name = child<QLabel>(&notice, "label_name");
    auto* text = child<QLabel>(&notice, "label_text");
    QCOMPARE(name->text(), QStringLiteral("<i>团长</i>"));
    QCOMPARE(name->textFormat(), Qt::PlainText);
    QCOMPARE(text->text(), QStringLiteral("我在<b>主播</b>的直播间\n集合！兄弟们快来！"));
    QCOMPARE(text->textFormat(), Qt::PlainText);
    QTRY_VERIFY_WITH_TIMEOUT(!child<QLabel>(&notice, "label_logo")->pixmap(Qt::ReturnByValue).isNull(),
                             BroGroupFixture::kWaitMs);
    // "遵命" lets the card's picture show through.
    QVERIFY(notice.grab().toImage().pixelColor(118, 336) != QColor(Qt::black));

    QTest::mouseClick(child<QPushButton>(&notice, "pushButton_summon"), Qt::LeftButton);
    // The fixture's ports record the request to enter and no room is really joined, so the whole
    // record can be examined.
    const QList<stEnterRoom>& entered = m_fixture->ports().entered;
    QCOMPARE(entered.size(), 1);
    const stEnterRoom& room = entered.first();
    QCOMPARE(room.roomId, QStringLiteral("880002"));
    // Everything except the room id keeps its default. The pushed room is entered by its id alone,
    // without the extra checks or a question about leaving the current room.
    QVERIFY(room.anchorId.isEmpty() && room.unionId.isEmpty() && room.videoUrl.isEmpty());
    QVERIFY(!room.bCheckFightRoom && !room.bConfirmLeave && !room.bCheckSelfLive);
    QCOMPARE(room.source, 0);
    QVERIFY(!notice.isVisible());
    // The countdown goes on and ends with nothing shown.
    QVERIFY(notice.isCounting());
    // The new step has to take effect on the count already running. At 5 ms each, 60 steps end
    // after about 300 ms, well before real seconds would have passed.
    notice.setTickInterval(5);
    QTRY_VERIFY_WITH_TIMEOUT(!notice.isCounting(), BroGroupFixture::kWaitMs);
    QVERIFY(!notice.isVisible());
    // The end of the count puts the number back to the full value, so the next summon does not
    // start at zero.
    QCOMPARE(notice.countdown(), vBroRoomSummonWidget::kCountdown);
}

void TstBroSummon::countdownEndHides()
{
    vBroRoomSummonWidget notice;
    notice.setTickInterval(5);
    notice.showSummon(summonOf(QStringLiteral("880002")));
    QVERIFY(notice.isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!notice.isVisible(), BroGroupFixture::kWaitMs);
    QVERIFY(!notice.isCounting());
    QCOMPARE(notice.countdown(), vBroRoomSummonWidget::kCountdown);
    // Letting the time run out only hides the notice; entering the room takes the click.
    QVERIFY(m_fixture->ports().entered.isEmpty());
}

// Closed part-way, a new summon counts the full 60 again.
void TstBroSummon::closeThenNewSummonRunsFullCount()
{
    vBroRoomSummonWidget notice;
    // With a step of a minute the real timer does not fire during the test, so the slot calls
    // below are the only steps and the numbers are exact.
    notice.setTickInterval(60000);
    notice.showSummon(summonOf(QStringLiteral("880002")));
    // Called by name, the slot is reachable whatever its access. Within one thread the call runs
    // at once, so the count can be read straight after it.
    QMetaObject::invokeMethod(&notice, "sltTimeOut");
    QMetaObject::invokeMethod(&notice, "sltTimeOut");
    // Two steps off the full 60 leave 58.
    QCOMPARE(notice.countdown(), vBroRoomSummonWidget::kCountdown - 2);
    QTest::mouseClick(child<QPushButton>(&notice, "pushButton_close"), Qt::LeftButton);
    QVERIFY(!notice.isVisible());
    QVERIFY(!notice.isCounting());
    QCOMPARE(notice.countdown(), vBroRoomSummonWidget::kCountdown);
    notice.showSummon(summonOf(QStringLiteral("880003")));
    QMetaObject::invokeMethod(&notice, "sltTimeOut");
    // A second summon while shown restarts the count.
    notice.showSummon(summonOf(QStringLiteral("880004")));
    QCOMPARE(notice.countdown(), vBroRoomSummonWidget::kCountdown);
    // The loop makes 59 steps, one short of the full count, and the notice must still be visible.
    // The sixtieth step, after the loop, hides it. Had the step before the restart still counted,
    // the notice would already be gone.
    for (int i = 1; i < vBroRoomSummonWidget::kCountdown; ++i)
        QMetaObject::invokeMethod(&notice, "sltTimeOut");
    QVERIFY(notice.isVisible());
    QMetaObject::invokeMethod(&notice, "sltTimeOut");
    QVERIFY(!notice.isVisible());
}

// The room is checked before anything is changed. An empty one opens nothing when the notice is
// hidden, and leaves the current summon untouched when one is shown.
void TstBroSummon::summonWithoutRoomIgnored()
{
    vBroRoomSummonWidget notice;
    CvLogCapture log;
    notice.showSummon(summonOf(QString()));
    QVERIFY(!notice.isVisible());
    // Ignored without a word; a shown summon writes no line of the notice's own.
    QCOMPARE(log.joined(), QString());
    notice.showSummon(summonOf(QStringLiteral("880002"), QStringLiteral("A")));
    QVERIFY(!log.joined().contains(QStringLiteral("showSummon")));
    // Comes while a valid summon is on display. Room 880002 and the name A must remain; B in the
    // text would mean that the labels were filled before the room was checked.
    notice.showSummon(summonOf(QString(), QStringLiteral("B")));
    QCOMPARE(notice.summon().roomId, QStringLiteral("880002"));
    QCOMPARE(child<QLabel>(&notice, "label_text")->text(), QStringLiteral("我在A的直播间\n集合！兄弟们快来！"));
    QVERIFY(notice.isVisible());
}

CV_TEST_MAIN(TstBroSummon)
#include "tst_brosummon.moc"
