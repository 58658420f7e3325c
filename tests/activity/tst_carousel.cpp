/*
 * Drives a carousel widget through its public calls and by invoking its two timer slots by name,
 * then checks page positions, indexes and timer states. Each test gets a fresh room widget with a
 * carousel as its child, and the page helpers add pages to that carousel. Showing a page takes
 * effect on a later event-loop turn, so checks after a show() poll with QTRY macros. Tests that
 * need exact turns set the switch period to a minute and trigger each turn themselves. The later
 * tests cover who owns and deletes the pages, and the last one reads a value from a local
 * development server.
 */
#include "BuilderCheck.h"
#include "CvTestMain.h"
#include "vCraouselWidgetMgr.h"
#include "VDevServer.h"
#include "VDevSuperStarCommands.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "vRevenueLevelCornerWidget.h"
#include "vWishPoolManager.h"
#include "vWishPoolProgressWidget.h"

#include <QPointer>
#include <QRegion>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Positions are written in terms of the widget's own constant: 0 is a full-width page in place,
// -kStrip one just off the left edge, and kStrip + 1 one waiting to the right.
constexpr int kStrip = vCraouselWidgetMgr::kStripWidth;

// A page of the strip's width.
QWidget* makePage(QWidget* parent)
{
    auto* page = new vCraouselWidgetBase(parent);
    page->resize(kStrip, 32);
    // Qt shows a child together with its parent unless the child was hidden explicitly. Without
    // this call the page would appear as soon as the carousel does, and the tests could not choose
    // the moment.
    page->hide();
    return page;
}

} // namespace

// Qt Test runs the private slots as tests, with init() before and cleanup() after each one, and
// also after each row of a _data table. No state is meant to pass from one test to the next.
class TstCarousel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void withoutPagesStaysHidden();
    void onePageSitsFlushRight();
    void secondShownPageStartsSwitchingNextTurn();
    void switchSlidesTheNextPageIn();
    void pagesShownTogetherTakeTurns();
    void pagesTurnWithTheSwitchPeriod();
    void hiddenPageIsSkipped();
    void clearPageHidesEveryPage();
    void pausedCarouselNeitherTurnsNorSlides();
    void pageHiddenInItsSlideComesBackBesideTheOther();

    void destroyingTheCarouselLeavesExternalPagesAlive();
    void destroyedPageLeavesNoEntry();
    void cornerIsMadeOnceAndHeldWeakly();
    void cornerWithoutCreateChangesNothing();
    void wishPoolIsAddedOnce();
    void wishPoolOutlivesTheCarousel();
    void cornerShowsTheServersValue_data();
    void cornerShowsTheServersValue();

private:
    void switchOnce();
    QList<QWidget*> shownPages(int count);
    int pagesInTheStrip() const;
    bool pagesOverlap() const;
    void slideFrames(int count);

    std::unique_ptr<QWidget> m_room;
    // The room owns the carousel. Some tests delete the carousel themselves; the weak pointer then
    // turns null, and the room no longer has it as a child to delete again.
    QPointer<vCraouselWidgetMgr> m_carousel;
};

void TstCarousel::init()
{
    m_room = std::make_unique<QWidget>();
    m_room->resize(400, 300);
    m_carousel = new vCraouselWidgetMgr(m_room.get());
    // Short periods keep the tests that wait for real turns fast. Tests that must not see a timed
    // turn raise the switch interval before they show pages.
    m_carousel->setSwitchInterval(30);
    m_carousel->setAnimationInterval(1);
    m_room->show();
}

void TstCarousel::cleanup()
{
    // The room goes first and takes the carousel with it while the shared instances still exist;
    // only then are those reset.
    m_room.reset();
    VInstanceOwner::resetAll();
}

// Performs one full turn without waiting for the switch period: the timeout slot is called by name
// and the slide is left to run on its own timer. It needs a short animation interval, or the wait
// for the slide runs out. A failed check here returns from this helper only, not from the calling
// test.
void TstCarousel::switchOnce()
{
    QVERIFY(QMetaObject::invokeMethod(m_carousel, "sltSwitchTimeout"));
    QTRY_VERIFY(!m_carousel->isAnimating());
}

// Adds and shows the pages one after the other within a single event-loop turn, so the carousel
// has not yet arranged them on return. Callers wait for isSwitching() or for a turn before they
// look at positions.
QList<QWidget*> TstCarousel::shownPages(int count)
{
    QList<QWidget*> pages;
    for (int i = 0; i < count; ++i) {
        QWidget* page = makePage(m_carousel);
        m_carousel->addPage(page);
        page->show();
        pages.append(page);
    }
    return pages;
}

int TstCarousel::pagesInTheStrip() const
{
    int inside = 0;
    for (const QWidget* page : m_carousel->pages())
        inside += page->isVisibleTo(m_carousel) && page->x() + page->width() > 0 && page->x() < kStrip ? 1 : 0;
    return inside;
}

bool TstCarousel::pagesOverlap() const
{
    const QRect strip(0, 0, kStrip, 32);
    QRegion taken;
    for (const QWidget* page : m_carousel->pages()) {
        if (!page->isVisibleTo(m_carousel))
            continue;
        // Only the part inside the strip matters, since pages parked outside may lie on top of
        // each other. An empty part intersects nothing and adds nothing to the region.
        const QRect part = page->geometry() & strip;
        if (taken.intersects(part))
            return true;
        taken += part;
    }
    return false;
}

// Steps a slide by hand, up to the given number of frames, and stops early once the slide has
// ended. The count is exact only if the animation interval is so long that the real timer does not
// fire meanwhile.
void TstCarousel::slideFrames(int count)
{
    // The frames the running animation timer would give.
    for (int i = 0; i < count && m_carousel->isAnimating(); ++i)
        QVERIFY(QMetaObject::invokeMethod(m_carousel, "sltAnimationTimeout"));
}

void TstCarousel::withoutPagesStaysHidden()
{
    m_carousel->clearPage();
    QVERIFY(!m_carousel->isVisible());
    QVERIFY(!m_carousel->isSwitching());
}

void TstCarousel::onePageSitsFlushRight()
{
    QWidget* page = makePage(m_carousel);
    page->resize(60, 32);
    m_carousel->addPage(page);
    // Moving the page far off to the left makes sure that the final position comes from the
    // carousel's own layout. With a width of 60 the right edge is flush at x = kStrip - 60.
    page->move(-200, 0);
    page->show();
    QTRY_COMPARE(page->x(), kStrip - 60);
    QVERIFY(m_carousel->isVisible());
    QVERIFY(!m_carousel->isSwitching());
}

void TstCarousel::secondShownPageStartsSwitchingNextTurn()
{
    // With a minute between turns, the test sees the switch timer start without a slide beginning,
    // which the last check relies on.
    m_carousel->setSwitchInterval(60000);
    QWidget* first = makePage(m_carousel);
    QWidget* second = makePage(m_carousel);
    m_carousel->addPage(first);
    m_carousel->addPage(second);
    first->show();
    QTRY_VERIFY(m_carousel->isVisible());
    second->show();
    // The refresh waits for the next event-loop turn.
    QVERIFY(!m_carousel->isSwitching());
    QTRY_VERIFY(m_carousel->isSwitching());
    QVERIFY(!m_carousel->isAnimating());
}

void TstCarousel::switchSlidesTheNextPageIn()
{
    m_carousel->setSwitchInterval(60000);
    QWidget* first = makePage(m_carousel);
    m_carousel->addPage(first);
    first->show();
    QTRY_COMPARE(first->x(), 0);
    QWidget* second = makePage(m_carousel);
    m_carousel->addPage(second);
    // While another page stands in the strip, a newly added one is parked one pixel beyond the
    // right edge, out of sight until its turn.
    QCOMPARE(second->x(), kStrip + 1);
    second->show();
    QTRY_VERIFY(m_carousel->isSwitching());
    switchOnce();
    QCOMPARE(m_carousel->currentIndex(), 1);
    QCOMPARE(m_carousel->previousIndex(), 0);
    // The new page ends flush with the right edge, the old one just off the left.
    QCOMPARE(second->x(), 0);
    QCOMPARE(first->x(), -kStrip);
    switchOnce();
    QCOMPARE(m_carousel->currentIndex(), 0);
    QCOMPARE(first->x(), 0);
    QCOMPARE(second->x(), -kStrip);
}

// Pages added before any of them showed stand in the strip one at a time,
// not drawn over each other until the first turn.
void TstCarousel::pagesShownTogetherTakeTurns()
{
    m_carousel->setSwitchInterval(60000);
    const QList<QWidget*> pages { makePage(m_carousel), makePage(m_carousel) };
    for (QWidget* page : pages)
        m_carousel->addPage(page);
    for (QWidget* page : pages)
        page->show();
    QTRY_VERIFY(m_carousel->isSwitching());
    QCOMPARE(pagesInTheStrip(), 1);
    // Three turns go through 0 to 1, 1 to 0 and 0 to 1, so both the step forward and the wrap at
    // the end of the list are checked.
    for (int turn = 0; turn < 3; ++turn) {
        switchOnce();
        QCOMPARE(pagesInTheStrip(), 1);
    }
}

void TstCarousel::pagesTurnWithTheSwitchPeriod()
{
    QSignalSpy turns(m_carousel.data(), &vCraouselWidgetMgr::sigCurrentChanged);
    shownPages(2);
    // More turns may arrive before the poll looks, so the size is a lower bound and only the first
    // two indexes are compared: from page 0 to 1, then back to 0.
    QTRY_VERIFY(turns.size() >= 2);
    QCOMPARE(turns.at(0).first().toInt(), 1);
    QCOMPARE(turns.at(1).first().toInt(), 0);
}

// Paused (its room minimised) the strip keeps its page, also when a page
// shows meanwhile; resumed, a slide it stopped ends and the turns go on.
void TstCarousel::pausedCarouselNeitherTurnsNorSlides()
{
    // At one frame a second the slide is still under way when the pause comes, so the test can
    // tell a stopped slide from a finished one.
    m_carousel->setAnimationInterval(1000);
    QSignalSpy turns(m_carousel.data(), &vCraouselWidgetMgr::sigCurrentChanged);
    const QList<QWidget*> pages = shownPages(2);
    QTRY_COMPARE(turns.size(), 1);
    QTRY_VERIFY(m_carousel->isAnimating()); // a slide of a frame a second runs
    m_carousel->setPaused(true);
    QVERIFY(!m_carousel->isSwitching());
    QVERIFY(!m_carousel->isAnimating());
    const QWidget* third = shownPages(1).first();
    const QList<int> held { pages.at(0)->x(), pages.at(1)->x(), third->x() };
    // Many switch periods of another strip pass.
    vCraouselWidgetMgr other;
    other.setSwitchInterval(30);
    QSignalSpy otherTurns(&other, &vCraouselWidgetMgr::sigCurrentChanged);
    for (int i = 0; i < 2; ++i) {
        QWidget* page = makePage(&other);
        other.addPage(page);
        page->show();
    }
    other.show();
    QTRY_VERIFY(otherTurns.size() >= 4);
    QCOMPARE(turns.size(), 1);
    QCOMPARE((QList<int> { pages.at(0)->x(), pages.at(1)->x(), third->x() }), held);
    QVERIFY(!m_carousel->isSwitching());

    // Fast frames let the stopped slide finish quickly, and the long switch period rules out a
    // timed turn. The count of 2 at the end is therefore the turn before the pause plus the one
    // from switchOnce().
    m_carousel->setAnimationInterval(1);
    m_carousel->setSwitchInterval(60000);
    m_carousel->setPaused(false);
    QVERIFY(m_carousel->isSwitching());
    QTRY_VERIFY(!m_carousel->isAnimating());
    QCOMPARE(pages.at(1)->x(), 0); // the stopped slide ended
    switchOnce();
    QCOMPARE(turns.size(), 2);
}

// The wish chip closed while it slides in and open again soon after stands
// beside the star badge, never over it.
void TstCarousel::pageHiddenInItsSlideComesBackBesideTheOther()
{
    // Both timers are set to a minute so that only slideFrames() moves anything. The badge is
    // added before the chip, which makes the badge index 0 and the chip index 1.
    m_carousel->setSwitchInterval(60000);
    m_carousel->setAnimationInterval(60000);
    m_carousel->setRevenueCorner(false, true);
    m_carousel->refreshWishPool();
    const QPointer<vWishPoolProgressWidget> progress = vWishPoolManager::getInstance()->getProgressWidget();
    progress->show();
    QTRY_VERIFY(m_carousel->isSwitching());
    QVERIFY(QMetaObject::invokeMethod(m_carousel, "sltSwitchTimeout"));
    QCOMPARE(m_carousel->currentIndex(), 1);
    slideFrames(8);
    // The chip starts at kStrip + 1 and moves 3 pixels a frame, so 8 frames bring it 24 pixels to
    // the left, to kStrip - 23.
    QCOMPARE(progress->x(), kStrip + 1 - 8 * 3);
    progress->clearPage();
    m_carousel->refreshWishPool();
    slideFrames(8);
    progress->show();
    // Showing the chip only schedules the refresh; the events must run before the frames are
    // checked, or the loop would look at the old arrangement.
    QCoreApplication::processEvents();
    // slideFrames() can fail inside its own scope, so the loop asks for a failed test itself. The
    // overlap check comes before each frame, which covers the arrangement right after the refresh
    // too.
    for (int frame = 0; frame < 60 && !QTest::currentTestFailed(); ++frame) {
        QVERIFY2(!pagesOverlap(),
                 qPrintable(QStringLiteral("frame %1: badge at %2, chip at %3")
                                .arg(frame)
                                .arg(m_carousel->revenueCorner()->x())
                                .arg(progress->x())));
        slideFrames(1);
    }
    QCOMPARE(m_carousel->revenueCorner()->x(), 0);
}

void TstCarousel::hiddenPageIsSkipped()
{
    m_carousel->setSwitchInterval(60000);
    const QList<QWidget*> pages = shownPages(3);
    QTRY_VERIFY(m_carousel->isSwitching());
    pages.at(1)->hide();
    // Hiding refreshes nothing; the next switches skip the hidden page.
    QVERIFY(m_carousel->isSwitching());
    switchOnce();
    // Indexes count hidden pages as well: from page 0 the turn goes to 2, not 1, and the next one
    // wraps to 0.
    QCOMPARE(m_carousel->currentIndex(), 2);
    switchOnce();
    QCOMPARE(m_carousel->currentIndex(), 0);
}

void TstCarousel::clearPageHidesEveryPage()
{
    const QList<QWidget*> shown = shownPages(2);
    QWidget* first = shown.at(0);
    QWidget* second = shown.at(1);
    QTRY_VERIFY(m_carousel->isSwitching());
    m_carousel->clearPage();
    // isVisible() would be false for any child of a hidden carousel. isVisibleTo() shows that the
    // page itself was hidden.
    QVERIFY(!first->isVisibleTo(m_carousel));
    QVERIFY(!second->isVisibleTo(m_carousel));
    QVERIFY(!m_carousel->isVisible());
    QVERIFY(!m_carousel->isSwitching());
}

void TstCarousel::destroyingTheCarouselLeavesExternalPagesAlive()
{
    std::unique_ptr<QWidget> holder;
    // The page is a child of the carousel, and Qt would normally delete it with its parent. The
    // checks below require that the carousel lets go of pages it did not create, while the corner
    // it made itself dies with it.
    QPointer<QWidget> external = makePage(m_carousel);
    m_carousel->addPage(external);
    m_carousel->setRevenueCorner(false, true);
    QPointer<vRevenueLevelCornerWidget> corner = m_carousel->revenueCorner();
    QVERIFY(corner);
    delete m_carousel.data();
    QVERIFY(external);
    QCOMPARE(external->parent(), nullptr);
    // With no parent left, the page belongs to the test, and the holder deletes it at the end.
    holder.reset(external.data());
    QVERIFY(!corner);
}

void TstCarousel::destroyedPageLeavesNoEntry()
{
    const QList<QWidget*> shown = shownPages(2);
    QWidget* first = shown.at(0);
    QWidget* second = shown.at(1);
    QTRY_VERIFY(m_carousel->isSwitching());
    delete first;
    QCOMPARE(m_carousel->pages(), QList<QWidget*> { second });
    // Switching goes on over what is left without touching the gone page.
    QTRY_VERIFY(!m_carousel->isSwitching());
    QCOMPARE(second->x(), 0);
    QTRY_COMPARE(m_carousel->currentIndex(), 0);
}

void TstCarousel::cornerIsMadeOnceAndHeldWeakly()
{
    QVERIFY(!m_carousel->revenueCorner());
    m_carousel->setRevenueCorner(false, true);
    QPointer<vRevenueLevelCornerWidget> corner = m_carousel->revenueCorner();
    QVERIFY(corner);
    QCOMPARE(corner->parent(), m_carousel.data());
    // Asking again with the create argument set must return the same widget and leave a single
    // entry in the page list.
    m_carousel->setRevenueCorner(false, true);
    QCOMPARE(m_carousel->revenueCorner().data(), corner.data());
    QCOMPARE(m_carousel->pages().size(), 1);
    QVERIFY(corner->isVisibleTo(m_carousel));
}

void TstCarousel::cornerWithoutCreateChangesNothing()
{
    // The second argument decides whether a missing corner is made. With false the call leaves
    // both the corner and the page list empty.
    m_carousel->setRevenueCorner(true, false);
    QVERIFY(!m_carousel->revenueCorner());
    QVERIFY(m_carousel->pages().isEmpty());
}

void TstCarousel::wishPoolIsAddedOnce()
{
    m_carousel->refreshWishPool();
    m_carousel->refreshWishPool();
    // The manager owns the progress widget and the carousel only borrows it as a child, so two
    // refreshes must leave one entry and one parent.
    const QPointer<vWishPoolProgressWidget> progress = vWishPoolManager::getInstance()->getProgressWidget();
    QCOMPARE(m_carousel->pages(), QList<QWidget*> { progress.data() });
    QCOMPARE(progress->parent(), m_carousel.data());
}

void TstCarousel::wishPoolOutlivesTheCarousel()
{
    m_carousel->refreshWishPool();
    const QPointer<vWishPoolProgressWidget> progress = vWishPoolManager::getInstance()->getProgressWidget();
    delete m_carousel.data();
    QVERIFY(progress);
    QCOMPARE(progress->parent(), nullptr);
    // The manager deletes it once, at its own end.
    VInstanceOwner::resetAll();
    QVERIFY(!progress);
}

void TstCarousel::cornerShowsTheServersValue_data()
{
    QTest::addColumn<qint64>("setValue");
    QTest::addColumn<QString>("shown");
    // 52013 / 10000 is 5.2013, shown with one decimal as 5.2w. The -1 of the other row means that
    // the test sets nothing and the server answers with its own value.
    QTest::newRow("value set on the server") << qint64(52013) << QStringLiteral("5.2w");
    QTest::newRow("the server's demo value of the room") << qint64(-1) << QStringLiteral("2000");
}

void TstCarousel::cornerShowsTheServersValue()
{
    QFETCH(qint64, setValue);
    QFETCH(QString, shown);
    VDevServer server;
    QVERIFY(useBuilderServer(server));
    // The test does not log in, so the command is allowed without a session.
    server.setSessionRequired(QStringLiteral("ActivityCmd.getSupserStarValue"), false);
    if (setValue >= 0)
        VDevSuperStarCommands::setStarValue(server, QStringLiteral("880001"), setValue);
    VLiveSession* session = VLiveSession::getInstance();
    session->roomType = 1;
    session->inRoom = true;
    // The room id set here is what the request must carry as anchorId, so the session is filled
    // before the corner is made.
    session->liveRoomId = QStringLiteral("880001");
    m_carousel->setRevenueCorner(false, true);
    QPointer<vRevenueLevelCornerWidget> corner = m_carousel->revenueCorner();
    corner->setRevenueInfo(5);
    m_carousel->setRevenueCorner(true, false);
    // The reply can only arrive through the event loop, so right after the call the text is still
    // 0.
    QCOMPARE(corner->valueText(), QStringLiteral("0"));
    QTRY_COMPARE_WITH_TIMEOUT(corner->valueText(), shown, 30000);
    const QList<VDevRequest> asked = server.requests(QStringLiteral("ActivityCmd.getSupserStarValue"));
    // Making the corner, giving it its info and refreshing it must together cost one request.
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().message->stringValue(QStringLiteral("anchorId")), QStringLiteral("880001"));
    corner->clearPage();
    QVERIFY(!corner->isVisibleTo(m_carousel));
    QCOMPARE(corner->valueText(), QStringLiteral("0"));
}

CV_TEST_MAIN(TstCarousel)
#include "tst_carousel.moc"
