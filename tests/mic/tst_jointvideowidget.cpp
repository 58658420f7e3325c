// The treasure-box bar against the local server: statuses of pushes and
// replies, the current box, box places, boxes of an earlier list kept, the
// arrows, the countdown and its requests (one per tick or opened box, also
// while one is out or after failures), the refresh after an opened box.
#include "Comlane.h"
#include "CvTestMain.h"
#include "JointVideoFixture.h"
#include "UiDemo.h"
#include "VInstanceOwner.h"
#include "vJointVideoBoxWidget.h"
#include "vJointVideoProgressBar.h"
#include "vJointVideoWidget.h"
#include "WidgetFlash.h"

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace JointVideoTest;

namespace {
constexpr int kWaitMs = 20000;
// The countdown ticks only by hand unless a test shortens it.
constexpr int kHandTicks = 3600 * 1000;

// The arguments are the statuses of 101, 102 and 103. Ids and thresholds are fixed, with the
// thresholds rising, so the order in the list is also the order on the bar.
QVariantList threeBoxes(int first, int second, int third)
{
    return { boxEntry(101, 1000, first), boxEntry(102, 3000, second), boxEntry(103, 6000, third) };
}

// Reads the statuses from the widgets, in the order of the latest list. A listed box without a
// widget gives -99, which shows up in the comparison instead of ending in a null pointer.
QList<int> shownStatuses(const vJointVideoWidget& bar)
{
    QList<int> statuses;
    for (const stConnectMicBoxItem& box : bar.currentInfo().boxList)
        statuses.append(bar.boxWidget(box.boxId) ? bar.boxWidget(box.boxId)->boxStatus() : -99);
    return statuses;
}

// The bar of a test: 400 px wide, ticking by hand.
void prepareBar(vJointVideoWidget& bar, int width = 400)
{
    // Set before the first updateBoxInfo, which starts the countdown. With one hour between ticks,
    // the timer stays silent through waits of 20 s, and tests call sltTimeout() themselves.
    bar.setTickInterval(kHandTicks);
    bar.resize(width, 67);
}
} // namespace

class TstJointVideoWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void form();
    void statusesOfPushesAndReplies_data();
    void statusesOfPushesAndReplies();
    void currentBox_data();
    void currentBox();
    void boxPlaces_data();
    void boxPlaces();
    void boxesOfAnEarlierListStay();
    void arrows_data();
    void arrows();
    void countdown_data();
    void countdown();
    void failedRequestsKeepTheCountdown();
    void everyAskSendsARequest();
    void countdownGoesOnInAnotherRoom();
    void openedBoxRefreshesTheBar();
    void demoPicture();

private:
    BoxTestScope m_scope;
    // Borrowed from m_scope; set in init() and cleared in cleanup().
    VDevServer* m_server = nullptr;
};

void TstJointVideoWidget::initTestCase()
{
    initComlane();
}

void TstJointVideoWidget::init()
{
    QVERIFY(m_scope.start());
    m_server = m_scope.server.get();
    // What the server answers unless a test changes it. Its 295000 ms of connection time is larger
    // than the time in any message the tests feed to the bar, so seeing that value proves that a
    // reply has arrived.
    VDevConnectMicBoxCommands::setBox(*m_server, kRoom, boxFields(1200, 800, 95000, 295000, threeBoxes(1, 1, 0)));
}

void TstJointVideoWidget::cleanup()
{
    m_scope.stop();
    m_server = nullptr;
}

void TstJointVideoWidget::form()
{
    vJointVideoWidget bar;
    QCOMPARE(bar.size(), QSize(400, 67));
    QCOMPARE(bar.windowTitle(), QStringLiteral("vJointVideoWidget"));
    QVERIFY(bar.isHidden());
    // Looked up by object name, then compared with the accessor: the named child and progressBar()
    // have to be the same widget.
    vJointVideoProgressBar* strip = bar.findChild<vJointVideoProgressBar*>(QStringLiteral("widget_schedule"));
    QCOMPARE(strip, bar.progressBar());
    QCOMPARE(strip->height(), 48);
    QCOMPARE(strip->positions(), (QMap<int, double> { { 0, 0.0 }, { 1, 0.4011 }, { 2, 0.6209 }, { 3, 0.9601 } }));
    QCOMPARE(bar.inviterArrow()->size(), QSize(18, 36));
    QCOMPARE(bar.inviteeArrow()->size(), QSize(18, 36));
    // A null message is accepted and leaves the countdown stopped, even when it is passed as a
    // push.
    bar.updateBoxInfo(VProtoMsgPtr(), true);
    QVERIFY(!bar.countdownRunning());
}

void TstJointVideoWidget::statusesOfPushesAndReplies_data()
{
    QTest::addColumn<bool>("push");
    QTest::addColumn<QList<int>>("statuses");
    // First a reply with 1, 0, 0 for 101-103; then these with 0, 1, 1 and a new 104 with 1.
    QTest::newRow("a push keeps the statuses shown, a new id takes its own") << true << QList<int> { 1, 0, 0, 1 };
    // A reply is taken as it stands, so 101 goes from 1 back to 0. After a push the bar would go
    // on showing the 1.
    QTest::newRow("a reply replaces them") << false << QList<int> { 0, 1, 1, 1 };
}

void TstJointVideoWidget::statusesOfPushesAndReplies()
{
    QFETCH(bool, push);
    QFETCH(QList<int>, statuses);
    vJointVideoWidget bar;
    prepareBar(bar);
    // The first message is a reply in both rows, so the statuses 1, 0, 0 are in place before the
    // second one is judged.
    bar.updateBoxInfo(boxMessage(boxFields(100, 100, 50000, 200000, threeBoxes(1, 0, 0))), false);
    QVariantList later = threeBoxes(0, 1, 1);
    later.append(boxEntry(104, 9000, 1));
    bar.updateBoxInfo(boxMessage(boxFields(200, 100, 49000, 199000, later), push), push);
    QCOMPARE(shownStatuses(bar), statuses);
    QCOMPARE(bar.lastFromBroadcast(), push);
    // Each update moves the current snapshot to the previous one, here 100 and then 200 for the
    // inviter. The arrows are decided from this pair.
    QCOMPARE(bar.previousInfo().inviterDiamond, 100);
    QCOMPARE(bar.currentInfo().inviterDiamond, 200);
    QCOMPARE(bar.getInviterId(), QStringLiteral("10002"));
    QCOMPARE(bar.getInviteeId(), QStringLiteral("10006"));
    // The connection's remaining time, 199000, and not the 49000 of the phase, which is counted
    // apart.
    QCOMPARE(bar.getConnectMicLeftTime(), 199000);
    QVERIFY(bar.countdownRunning());
}

void TstJointVideoWidget::currentBox_data()
{
    QTest::addColumn<QVariantList>("boxes");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("current"); // box id, 0 none
    const QVariantList ordered = threeBoxes(0, 0, 0);
    // 999 is one short of the first threshold, 1000, and the next row is exactly on it: reaching a
    // threshold is enough.
    QTest::newRow("below the first: none") << ordered << 999 << 0;
    QTest::newRow("at the first") << ordered << 1000 << 101;
    QTest::newRow("between second and third") << ordered << 4000 << 102;
    QTest::newRow("at the third") << ordered << 6000 << 103;
    QTest::newRow("beyond the third") << ordered << 9000 << 103;
    // The thresholds run 1000, 5000, 3000. With 4000 diamonds box 101 is reached, 102 is not, and
    // the count ends there, so 103 is not considered although its 3000 is covered.
    const QVariantList unordered { boxEntry(101, 1000, 0), boxEntry(102, 5000, 0), boxEntry(103, 3000, 0) };
    QTest::newRow("counting stops at the first box above") << unordered << 4000 << 101;
}

// The current box is the last one reached counting from the start; with
// status 0 it shows highlighted and the others plain.
void TstJointVideoWidget::currentBox()
{
    QFETCH(QVariantList, boxes);
    QFETCH(int, total);
    QFETCH(int, current);
    vJointVideoWidget bar;
    prepareBar(bar);
    // The split adds up to the total whatever the rounding, for example 667 + 333 = 1000. It shows
    // that the sum of both sides counts, not one of them.
    bar.updateBoxInfo(boxMessage(boxFields(total - total / 3, total / 3, 50000, 200000, boxes)), false);
    // With every status 0 the look depends on the current flag alone. In the row with current 0 no
    // id matches, so all three have to be plain.
    for (int id : { 101, 102, 103 }) {
        const int look = id == current ? vJointVideoBoxWidget::LookHighlighted : vJointVideoBoxWidget::LookPlain;
        QCOMPARE(bar.boxWidget(id)->currentLook(), look);
    }
}

void TstJointVideoWidget::boxPlaces_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<int>>("xs");
    // width × fraction − 21; the third pushed back inside a narrow bar.
    QTest::newRow("400 px: the third flush with the right edge") << 400 << QList<int> { 139, 227, 358 };
    // 401.1, 620.9 and 960.1 less 21, half a box, give 380, 599 and 939 without the fraction. At
    // 400 px the third would be at 363, but 400 - 42 = 358 is the last place where it fits.
    QTest::newRow("1000 px") << 1000 << QList<int> { 380, 599, 939 };
}

void TstJointVideoWidget::boxPlaces()
{
    QFETCH(int, width);
    QFETCH(QList<int>, xs);
    vJointVideoWidget bar;
    // The bar starts at 300 px, a width that no row uses, so the resize below is a real change and
    // the places must be worked out again.
    prepareBar(bar, 300);
    bar.updateBoxInfo(boxMessage(boxFields(500, 500, 50000, 200000, threeBoxes(0, 0, 0))), false);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    // A resize of the strip lays the boxes out again.
    bar.resize(width, 67);
    // The strip may follow the bar's new size a little later; reading the places before that could
    // return those for 300 px.
    QTRY_COMPARE_WITH_TIMEOUT(bar.progressBar()->width(), width, kWaitMs);
    QList<int> placed;
    for (int id : { 101, 102, 103 }) {
        placed.append(bar.boxWidget(id)->x());
        QCOMPARE(bar.boxWidget(id)->y(), 0);
        QCOMPARE(bar.boxWidget(id)->number(), id - 100);
    }
    QCOMPARE(placed, xs);
}

// A box id missing from a later list keeps its widget as it was last set.
void TstJointVideoWidget::boxesOfAnEarlierListStay()
{
    vJointVideoWidget bar;
    prepareBar(bar);
    bar.show();
    // All three boxes get widgets here. The push below names just 102 and a new 105, so 101 and
    // 103 are the ones missing from it.
    bar.updateBoxInfo(boxMessage(boxFields(500, 500, 50000, 200000, threeBoxes(1, 1, 1))), false);
    // Guarded pointers, because the point is whether the widgets live on; a plain pointer could
    // not tell.
    const QPointer<vJointVideoBoxWidget> earlier = bar.boxWidget(101);
    const QPointer<vJointVideoBoxWidget> kept = bar.boxWidget(102);
    QVERIFY(earlier && kept);
    const QPoint earlierPlace = earlier->pos();
    bar.updateBoxInfo(
        boxMessage(boxFields(500, 500, 50000, 200000, { boxEntry(102, 3000, 1), boxEntry(105, 8000, 0) }), true), true);
    QCOMPARE(bar.boxIds(), (QList<int> { 101, 102, 103, 105 }));
    QCOMPARE(bar.boxWidget(101), earlier.data());
    QCOMPARE(bar.boxWidget(102), kept.data());
    // 102 now leads its list and takes number 1. Box 101 was not touched and also still has 1, so
    // a number does not identify a box on the bar; the id does.
    QCOMPARE(kept->number(), 1);
    QCOMPARE(earlier->number(), 1);
    QCOMPARE(earlier->pos(), earlierPlace);
    QVERIFY(earlier->isVisible());
    // Carries out any deletion that was merely scheduled. Without it, a widget given to
    // deleteLater() would still look alive in the check below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(earlier);
}

void TstJointVideoWidget::arrows_data()
{
    QTest::addColumn<QList<int>>("inviter"); // previous, current
    QTest::addColumn<QList<int>>("invitee");
    QTest::addColumn<bool>("inviterArrow");
    QTest::addColumn<bool>("inviteeArrow");
    QTest::newRow("both rose") << QList<int> { 100, 200 } << QList<int> { 100, 300 } << true << true;
    // Falling from 200 to 100 and staying at 100 are tested together, since neither may bring an
    // arrow.
    QTest::newRow("fell and stayed") << QList<int> { 200, 100 } << QList<int> { 100, 100 } << false << false;
    QTest::newRow("the invitee's first diamonds") << QList<int> { 0, 0 } << QList<int> { 0, 500 } << false << true;
}

// A side whose diamonds rose gets its arrow over its avatar for a second; a
// side that fell or stayed gets none.
void TstJointVideoWidget::arrows()
{
    QFETCH(QList<int>, inviter);
    QFETCH(QList<int>, invitee);
    QFETCH(bool, inviterArrow);
    QFETCH(bool, inviteeArrow);
    vJointVideoWidget bar;
    prepareBar(bar);
    // The bar must be visible before the messages, or isVisible() would be false for an arrow that
    // had been switched on.
    bar.show();
    // The first message sets the values to compare with; the second brings the rise or fall.
    bar.updateBoxInfo(boxMessage(boxFields(inviter.at(0), invitee.at(0), 50000, 200000, threeBoxes(0, 0, 0))), false);
    bar.updateBoxInfo(boxMessage(boxFields(inviter.at(1), invitee.at(1), 49000, 199000, threeBoxes(0, 0, 0))), false);
    const struct
    {
        WidgetFlash* arrow;
        bool shown;
        int x;
        const char* folder;
    } sides[] = { { bar.inviterArrow(), inviterArrow, bar.progressBar()->inviterAvatarX(),
                    "ui/flash/jointVideo/arrow_bxdzz_app_blue01" },
                  { bar.inviteeArrow(), inviteeArrow, bar.progressBar()->inviteeAvatarX(),
                    "ui/flash/jointVideo/arrow_bxdzz_app_red01" } };
    // The avatar positions in the table were read after the second message, when the avatars had
    // moved. The arrow is 18 px wide, so it starts 9 px left of the avatar's centre. A side
    // without an arrow must also have no animation loaded.
    for (const auto& side : sides) {
        QCOMPARE(side.arrow->isVisible(), side.shown);
        QCOMPARE(side.arrow->currentPath(), side.shown ? QLatin1String(side.folder) : QString());
        if (side.shown)
            QCOMPARE(side.arrow->pos(), QPoint(side.x - 9, 0));
    }
    // The arrows end a second later.
    QTRY_VERIFY_WITH_TIMEOUT(!bar.inviterArrow()->isVisible() && !bar.inviteeArrow()->isVisible(), kWaitMs);
    // Hiding is not enough: the animation is unloaded too, which leaves the arrow in the same
    // state as one that was not needed.
    QVERIFY(bar.inviterArrow()->currentPath().isEmpty());
}

void TstJointVideoWidget::countdown_data()
{
    QTest::addColumn<int>("leftMs");
    QTest::addColumn<int>("connectLeftMs");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("requests");
    // 5000 ms less two ticks of 1000 is 3000, shown as 3s. The phase has not ended, so nothing is
    // asked.
    QTest::newRow("counting down") << 5000 << 20000 << 2 << "剩余 3s" << 0;
    // Equal times mean that the phase lasts as long as the connection itself. That is the open
    // phase, with its own wording.
    QTest::newRow("open phase") << 3000 << 3000 << 1 << "开箱 2s" << 0;
    // 2000 less 3000 is -1000, shown as -1s. In the open phase the count runs on below zero and no
    // new snapshot is requested.
    QTest::newRow("open phase through zero asks nothing") << 2000 << 2000 << 3 << "开箱 -1s" << 0;
    // The server's box then: 95 s of 295 s.
    QTest::newRow("the phase's end asks for a new snapshot") << 2000 << 20000 << 2 << "剩余 95s" << 1;
}

void TstJointVideoWidget::countdown()
{
    QFETCH(int, leftMs);
    QFETCH(int, connectLeftMs);
    QFETCH(int, ticks);
    QFETCH(QString, text);
    QFETCH(int, requests);
    vJointVideoWidget bar;
    prepareBar(bar);
    bar.updateBoxInfo(boxMessage(boxFields(500, 500, leftMs, connectLeftMs, threeBoxes(0, 0, 0))), false);
    // The phase is told from the two times being equal, not from a field of its own.
    QCOMPARE(bar.isBoxOpenPhase(), leftMs == connectLeftMs);
    // Created after the message, so the spy counts the ticks and nothing the update itself may
    // have sent.
    QSignalSpy changed(&bar, &vJointVideoWidget::sigConnectMicLeftChanged);
    m_server->clearRequests();
    // Each call stands for one second of the timer, which makes the row finish at once and with an
    // exact number of ticks.
    for (int i = 0; i < ticks; ++i)
        bar.sltTimeout();
    QCOMPARE(changed.count(), ticks);
    // Every tick reports the connection's time after the subtraction: from 20000 with two ticks,
    // first 19000 and then 18000.
    QCOMPARE(changed.first().first().toInt(), connectLeftMs - 1000);
    QCOMPARE(changed.last().first().toInt(), connectLeftMs - 1000 * ticks);
    if (requests > 0) {
        // By now the ticks have brought the time down to 18000, so 295000 can have come only from
        // the server's box.
        QTRY_COMPARE_WITH_TIMEOUT(bar.getConnectMicLeftTime(), 295000, kWaitMs);
        const QList<VDevRequest> asked = m_server->requests(kBoxCommand);
        QCOMPARE(asked.size(), requests);
        QCOMPARE(asked.first().message->stringValue(QStringLiteral("roomId")), kRoom);
    }
    // Read last, because in the asking row the text stands at the phase's end until the reply
    // replaces it with the server's 95 s.
    QCOMPARE(bar.progressBar()->progress().text, text);
}

// Failed requests at the phase's end are dropped: the countdown goes on and
// every tick past the end asks again.
void TstJointVideoWidget::failedRequestsKeepTheCountdown()
{
    // The bar asks for the configured room, so pointing the configuration at another one makes the
    // requests fail while the bar keeps the data it has.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QStringLiteral("889999"));
    vJointVideoWidget bar;
    prepareBar(bar);
    // 1000 ms of the phase are left, so the first tick reaches 0 and already asks. Five ticks
    // therefore make five requests.
    bar.updateBoxInfo(boxMessage(boxFields(500, 500, 1000, 20000, threeBoxes(0, 0, 0))), false);
    m_server->clearRequests();
    QSignalSpy changed(&bar, &vJointVideoWidget::sigConnectMicLeftChanged);
    for (int i = 0; i < 5; ++i)
        bar.sltTimeout();
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests(kBoxCommand).size(), 5, kWaitMs);
    // All five ticks were reported as well; a refusal does not stop the connection's time from
    // running.
    QCOMPARE(changed.count(), 5);
    // A request of the bar's room answers after the five refusals.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
    bar.sltTimeout();
    QTRY_COMPARE_WITH_TIMEOUT(bar.getConnectMicLeftTime(), 295000, kWaitMs);
    // Five refused and one answered. The reply brings 95 s of phase time, so the bar has no cause
    // to ask again.
    QCOMPARE(m_server->requests(kBoxCommand).size(), 6);
    QVERIFY(bar.countdownRunning());
}

// Each tick past the phase's end and each opened box sends its own request,
// also while an earlier one is unanswered.
void TstJointVideoWidget::everyAskSendsARequest()
{
    vJointVideoWidget bar;
    prepareBar(bar);
    bar.updateBoxInfo(boxMessage(boxFields(500, 500, 1000, 20000, threeBoxes(0, 0, 0))), false);
    m_server->clearRequests();
    // With replies held back for 3 s, the three calls below all happen while no answer has
    // arrived.
    m_server->setReplyDelay(kBoxCommand, 3000);
    // The first tick reaches 0 and asks, the second reaches -1000 and asks, and the opened box
    // makes the third request.
    bar.sltTimeout();
    bar.sltTimeout();
    bar.sltBoxOpened();
    // Counts requests as the server receives them, so it does not wait for the delayed replies.
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests(kBoxCommand).size(), 3, kWaitMs);
    m_server->setReplyDelay(kBoxCommand, 0);
    QTRY_COMPARE_WITH_TIMEOUT(bar.getConnectMicLeftTime(), 295000, kWaitMs);
    // Checked again after an answer has been taken in: it must not set off a fourth request.
    QCOMPARE(m_server->requests(kBoxCommand).size(), 3);
}

// The room window ends the bar; a tick after the room changed still counts
// and asks for the room now current.
void TstJointVideoWidget::countdownGoesOnInAnotherRoom()
{
    vJointVideoWidget bar;
    prepareBar(bar);
    bar.show();
    bar.updateBoxInfo(boxMessage(boxFields(500, 500, 1000, 20000, threeBoxes(0, 0, 0))), false);
    m_server->clearRequests();
    // Changed after the bar got its data. The bar must neither stop nor hide by itself; it uses
    // the room at the moment it asks.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QStringLiteral("889999"));
    QSignalSpy changed(&bar, &vJointVideoWidget::sigConnectMicLeftChanged);
    bar.sltTimeout();
    QVERIFY(bar.countdownRunning());
    QVERIFY(bar.isVisible());
    QCOMPARE(changed.count(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests(kBoxCommand).size(), 1, kWaitMs);
    QCOMPARE(m_server->requests(kBoxCommand).first().message->stringValue(QStringLiteral("roomId")),
             QStringLiteral("889999"));
    // Ending the bar is up to its owner: this call stops the countdown and hides the bar.
    bar.closeBar();
    QVERIFY(!bar.countdownRunning());
    QVERIFY(!bar.isVisible());
}

// Opening a box on the bar asks the bar's state again: the box reads as opened.
void TstJointVideoWidget::openedBoxRefreshesTheBar()
{
    vJointVideoWidget bar;
    prepareBar(bar);
    bar.show();
    // Both times are 95000, which puts the bar in the open phase, so box 101 with status 1 is
    // animated and can be pressed. The server holds 2000 diamonds, enough for its threshold of
    // 1000.
    bar.updateBoxInfo(boxMessage(boxFields(1200, 800, 95000, 95000, threeBoxes(1, 1, 0))), false);
    vJointVideoBoxWidget* first = bar.boxWidget(101);
    QCOMPARE(first->currentLook(), vJointVideoBoxWidget::LookAnimated);
    m_server->clearRequests();
    // A real press on the box, so the whole path is covered: the open command, the popup, and the
    // bar's own request that follows the opening.
    QTest::mousePress(first, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(vJointVideoBoxWidget::prizePopup(), kWaitMs);
    // The new status comes with the bar's request and may arrive after the popup, so it has a wait
    // of its own.
    QTRY_COMPARE_WITH_TIMEOUT(bar.boxWidget(101)->boxStatus(), VDevConnectMicBoxCommands::kOpenedStatus, kWaitMs);
    QCOMPARE(bar.boxWidget(101)->currentLook(), vJointVideoBoxWidget::LookHighlighted);
    // The reply replaces the statuses, and 102 was not opened on the server, so it still reads 1.
    QCOMPARE(bar.boxWidget(102)->boxStatus(), 1);
    // One opening leads to one request for the bar's state.
    QCOMPARE(m_server->requests(kBoxCommand).size(), 1);
}

void TstJointVideoWidget::demoPicture()
{
    QWidget video;
    video.setFixedSize(706, 150);
    video.setStyleSheet(QStringLiteral("background:#1d2433;"));
    // Owned by the video widget, which deletes it at the end of the test.
    auto* bar = new vJointVideoWidget(&video);
    bar->setTickInterval(kHandTicks);
    // 13 px are free on both sides (13 + 680 + 13 = 706), and the bar rests on the lower edge at y
    // 150 - 67 = 83.
    bar->setGeometry(13, video.height() - 67, 680, 67);
    // 3600 + 2400 = 6000 diamonds reach the first two boxes, at 2000 and 5000, but not the third
    // at 9000, so the picture shows boxes in different states.
    bar->updateBoxInfo(
        boxMessage(boxFields(3600, 2400, 95000, 295000,
                             { boxEntry(101, 2000, 1), boxEntry(102, 5000, 1), boxEntry(103, 9000, 0) })),
        false);
    bar->show();
    QTRY_VERIFY_WITH_TIMEOUT(
        !bar->progressBar()->inviterAvatar().isNull() && !bar->progressBar()->inviteeAvatar().isNull(), kWaitMs);
    QVERIFY(UiDemo::save(&video, QStringLiteral("vJointVideoWidget")));
}

// The moc output is included below because the Q_OBJECT class lives in this source file.
CV_TEST_MAIN(TstJointVideoWidget)
#include "tst_jointvideowidget.moc"
