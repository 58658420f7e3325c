/*
 * Runs the effect queue vFlashManager with effects the test controls, and checks what is queued,
 * what plays and which signals go out. TestAnimation is registered with the factory, gets started
 * by the queue and writes each start and stop to animationLog; it never ends by itself. The test
 * ends it by emitting sigAnimationEvent, where 0 reports the start and 1 the end, and the queue
 * reacts inside that emit by stopping it and starting the next. The log is shared by all
 * animations, so init clears it and registers the classes again before every test.
 */
#include "AnimationWidget.h"
#include "CustomAnimationFactory.h"
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "FlashEffectItem.h"
#include "FlashTestFolders.h"
#include "MP4View.h"
#include "vCustomAnimationBase.h"
#include "vFlashManager.h"
#include "VInstanceOwner.h"

#include <QDir>
#include <QImage>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// What the test animations saw, in order.
QStringList& animationLog()
{
    static QStringList lines;
    return lines;
}

// A code-drawn effect that does only what the test tells it.
class TestAnimation : public vCustomAnimationBase
{
    Q_OBJECT
public:
    using vCustomAnimationBase::vCustomAnimationBase;

    void startAnimation(const FlashEffectItem& item) override
    {
        // Kept because stopAnimation gets no item and has to log the same name.
        m_name = item.name;
        animationLog().append(QStringLiteral("start ") + item.name);
    }
    void stopAnimation() override { animationLog().append(QStringLiteral("stop ") + m_name); }
    QString name() const { return m_name; }

private:
    QString m_name;
};

// Registered under a second name; stays where it was made.
class TestCornerAnimation : public TestAnimation
{
    Q_OBJECT
public:
    using TestAnimation::TestAnimation;
    bool fillsParent() const override { return false; }
};

// className must be the name the class is registered under. Items left without one go to the
// player instead, as the movie and frame tests use.
FlashEffectItem customItem(const QString& name, const QString& className = QStringLiteral("TestAnimation"))
{
    FlashEffectItem item;
    item.name = name;
    item.className = className;
    return item;
}

// Null when nothing plays or when the head isn't a TestAnimation.
TestAnimation* current(const vFlashManager& queue)
{
    return qobject_cast<TestAnimation*>(queue.currentCustomAnimation());
}

// Queues item behind a code-drawn head that never ends; the item as queued, or null when refused.
const FlashEffectItem* queueBehindHead(vFlashManager& queue, const FlashEffectItem& item)
{
    // The head keeps item waiting in the list; alone it would start at once and might already be
    // gone.
    queue.addFlash(customItem(QStringLiteral("head")));
    queue.addFlash(item);
    // Two entries mean that item was taken. The pointer leads into the queue's own list, so read
    // it before the queue changes again.
    return queue.queuedItems().size() == 2 ? &queue.queuedItems().at(1) : nullptr;
}

// Includes the effect now playing, which stays first in the list until it ends.
QStringList queuedNames(const vFlashManager& queue)
{
    QStringList names;
    for (const FlashEffectItem& item : queue.queuedItems())
        names.append(item.name);
    return names;
}

} // namespace

class TstFlashQueue : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void playsInOrderOneAtATime();
    void finishedAnimationIsReplacedAndFreed();
    void timedOutAnimationIsStoppedAndItsLateFinishIgnored();
    void timedOutMovieReportsNothingLater();
    void startWatchdogSkipsTheHead();
    void endWatchdogSkipsTheHead();
    void clearStopsTheAnimationSilently();
    void unknownOrWrongClassIsSkipped_data();
    void unknownOrWrongClassIsSkipped();
    void animationThatStaysInPlace();
    void entryWithoutNameIsSkipped();
    void queueHoldsAtMost101();
    void entriesAreNormalised_data();
    void entriesAreNormalised();
    void pushedNamesBecomeFoldersOnlyWhenPlain_data();
    void pushedNamesBecomeFoldersOnlyWhenPlain();
    void frameAnimationPlaysThroughThePlayer();
    void idleQueueShowsNoPlayer();
    void queueOverAViewShowsOnlyWhilePlaying();

private:
    std::unique_ptr<vFlashManager> m_queue;
};

void TstFlashQueue::init()
{
    animationLog().clear();
    CustomAnimationFactory::instance()->registerClass<TestAnimation>();
    CustomAnimationFactory::instance()->registerClass<TestCornerAnimation>();
    m_queue = std::make_unique<vFlashManager>();
    m_queue->resize(200, 150);
}

void TstFlashQueue::cleanup()
{
    m_queue.reset();
    VInstanceOwner::resetAll();
}

void TstFlashQueue::playsInOrderOneAtATime()
{
    QSignalSpy started(m_queue.get(), &vFlashManager::sigStartPlay);
    QSignalSpy finished(m_queue.get(), &vFlashManager::sigFinished);
    FlashEffectItem large = customItem(QStringLiteral("b"));
    large.placement = 1;
    m_queue->addFlash(customItem(QStringLiteral("a")));
    // An effect added to an empty queue starts inside addFlash; b and c only join the list.
    QCOMPARE(started.count(), 1);
    m_queue->addFlash(large);
    m_queue->addFlash(customItem(QStringLiteral("c")));
    QCOMPARE(started.count(), 1);
    QCOMPARE(animationLog(), QStringList { QStringLiteral("start a") });
    QCOMPARE(queuedNames(*m_queue), (QStringList { "a", "b", "c" }));
    QVERIFY(m_queue->isVisible());

    // Reporting the start doesn't end the effect: only the 1 that follows raises the finished
    // count. By the time that emit returns, b is the head, so current() must be asked anew.
    emit current(*m_queue)->sigAnimationEvent(0);
    emit current(*m_queue)->sigAnimationEvent(1);
    QCOMPARE(finished.count(), 1);
    // currentPlacement follows the head: 1 for b, then back to 0 for c, which left it at its
    // default.
    QCOMPARE(m_queue->currentPlacement(), 1);
    emit current(*m_queue)->sigAnimationEvent(1);
    QCOMPARE(m_queue->currentPlacement(), 0);
    emit current(*m_queue)->sigAnimationEvent(1);
    QCOMPARE(finished.count(), 3);
    QCOMPARE(started.count(), 3);
    QCOMPARE(animationLog(), (QStringList { "start a", "stop a", "start b", "stop b", "start c", "stop c" }));
    QVERIFY(m_queue->queuedItems().isEmpty());
    QVERIFY(!m_queue->currentCustomAnimation());
}

void TstFlashQueue::finishedAnimationIsReplacedAndFreed()
{
    m_queue->addFlash(customItem(QStringLiteral("a")));
    m_queue->addFlash(customItem(QStringLiteral("b")));
    // The QPointer shows when the animation is deleted. That is waited for at the end, since an
    // object must not be deleted in the middle of its own signal.
    QPointer<TestAnimation> first = current(*m_queue);
    QVERIFY(first);
    QCOMPARE(first->parentWidget(), m_queue.get());
    // Effects that fill their parent become children of the queue and cover it from corner to
    // corner, here 200 by 150.
    QCOMPARE(first->geometry(), QRect(QPoint(0, 0), m_queue->size()));
    emit first->sigAnimationEvent(1);
    QCOMPARE(current(*m_queue)->name(), QStringLiteral("b"));
    QTRY_VERIFY(first.isNull());
}

// The head that never reports its start is skipped; its late "finished" reaches nothing.
void TstFlashQueue::timedOutAnimationIsStoppedAndItsLateFinishIgnored()
{
    QSignalSpy finished(m_queue.get(), &vFlashManager::sigFinished);
    m_queue->addFlash(customItem(QStringLiteral("a")));
    m_queue->addFlash(customItem(QStringLiteral("b")));
    QPointer<TestAnimation> late = current(*m_queue);
    // Calls the timeout slot by name as its timer would, so nothing has to be waited for.
    QVERIFY(QMetaObject::invokeMethod(m_queue.get(), "sltStartTimeout"));
    QCOMPARE(finished.count(), 1);
    // Still alive, because its deletion is left to the event loop; that gap is where a late signal
    // can arrive.
    QVERIFY(late);
    TestAnimation* next = current(*m_queue);
    QCOMPARE(next->name(), QStringLiteral("b"));

    // Had the queue stayed connected, this would end b, which never finished.
    emit late->sigAnimationEvent(1);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(current(*m_queue), next);
    QCOMPARE(queuedNames(*m_queue), QStringList { QStringLiteral("b") });
    QCOMPARE(animationLog(), (QStringList { "start a", "stop a", "start b" }));
    QTRY_VERIFY(late.isNull());
}

// A movie whose download outlives its start watchdog must not end the head after it.
void TstFlashQueue::timedOutMovieReportsNothingLater()
{
    // Holds the answer callback of every download, so the test decides when, or whether, a
    // download ends.
    QVector<MP4View::SheetCallback> downloads;
    m_queue->player()->mp4View()->setMovieFetcher(
        [&downloads](const QString&, const QString&, MP4View::SheetCallback done) {
            downloads.append(std::move(done));
        });
    QSignalSpy finished(m_queue.get(), &vFlashManager::sigFinished);
    FlashEffectItem movie;
    movie.name = QStringLiteral("car.mp4");
    movie.url = QStringLiteral("http://x/car.mp4");
    m_queue->addFlash(movie);
    m_queue->addFlash(customItem(QStringLiteral("b")));
    QCOMPARE(downloads.size(), 1);
    QVERIFY(QMetaObject::invokeMethod(m_queue.get(), "sltStartTimeout"));
    QCOMPARE(finished.count(), 1);
    // The late answer, with no movie in it. It belongs to the skipped head and must not count as
    // the end of b.
    downloads[0](nullptr);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(queuedNames(*m_queue), QStringList { QStringLiteral("b") });
    QCOMPARE(current(*m_queue)->name(), QStringLiteral("b"));
}

void TstFlashQueue::startWatchdogSkipsTheHead()
{
    // The first value limits the wait for the start report and the second the wait for the end, in
    // milliseconds. With 60000 for the end only the start limit can strike here.
    m_queue->setTimeouts(30, 60000);
    QSignalSpy finished(m_queue.get(), &vFlashManager::sigFinished);
    m_queue->addFlash(customItem(QStringLiteral("a")));
    m_queue->addFlash(customItem(QStringLiteral("b")));
    CvLogCapture log;
    QVERIFY(finished.wait());
    QCOMPARE(finished.count(), 1);
    QVERIFY(log.joined().contains(QStringLiteral("播放flash超时:")));
    QCOMPARE(current(*m_queue)->name(), QStringLiteral("b"));
    // The new head has its own watchdog.
    QVERIFY(finished.wait());
    QVERIFY(m_queue->queuedItems().isEmpty());
    QCOMPARE(animationLog(), (QStringList { "start a", "stop a", "start b", "stop b" }));
}

void TstFlashQueue::endWatchdogSkipsTheHead()
{
    m_queue->setTimeouts(60000, 30);
    QSignalSpy finished(m_queue.get(), &vFlashManager::sigFinished);
    m_queue->addFlash(customItem(QStringLiteral("a")));
    CvLogCapture log;
    // Reporting the start hands the head over from the start watchdog to the end watchdog, which
    // fires after 30 ms.
    emit current(*m_queue)->sigAnimationEvent(0);
    QVERIFY(finished.wait());
    QVERIFY(log.joined().contains(QStringLiteral("结束flash超时:")));
    QVERIFY(m_queue->queuedItems().isEmpty());
    QCOMPARE(animationLog(), (QStringList { "start a", "stop a" }));
}

void TstFlashQueue::clearStopsTheAnimationSilently()
{
    QSignalSpy finished(m_queue.get(), &vFlashManager::sigFinished);
    QSignalSpy started(m_queue.get(), &vFlashManager::sigStartPlay);
    m_queue->addFlash(customItem(QStringLiteral("a")));
    m_queue->addFlash(customItem(QStringLiteral("b")));
    QPointer<TestAnimation> running = current(*m_queue);
    m_queue->clearFlash();
    QVERIFY(m_queue->queuedItems().isEmpty());
    QCOMPARE(finished.count(), 0);
    // Still 1: clearing drops b without ever starting it, and a is stopped without a finished
    // signal.
    QCOMPARE(started.count(), 1);
    QCOMPARE(animationLog(), (QStringList { "start a", "stop a" }));
    QTRY_VERIFY(running.isNull());
}

void TstFlashQueue::unknownOrWrongClassIsSkipped_data()
{
    QTest::addColumn<QString>("className");
    QTest::newRow("not registered") << "NoSuchAnimation";
    // The creator for this name, set in the test, returns a plain QObject, which is not an effect.
    QTest::newRow("not an animation") << "PlainObject";
    QTest::newRow("empty creator") << "EmptyCreator";
}

void TstFlashQueue::unknownOrWrongClassIsSkipped()
{
    QFETCH(QString, className);
    QPointer<QObject> plain;
    CustomAnimationFactory::instance()->registerCreator(QStringLiteral("PlainObject"), [&plain] {
        // Remembers the latest object made, to check that the queue frees what it can't use. In
        // the other rows it stays null and the last check passes at once.
        plain = new QObject;
        return plain.data();
    });
    CustomAnimationFactory::instance()->registerCreator(QStringLiteral("EmptyCreator"), {});
    QSignalSpy finished(m_queue.get(), &vFlashManager::sigFinished);
    m_queue->addFlash(customItem(QStringLiteral("a"), className));
    // A skipped entry is reported as finished like one that played.
    QCOMPARE(finished.count(), 1);
    QVERIFY(m_queue->queuedItems().isEmpty());
    // Behind a running effect the bad entry waits its turn, then goes in the same step.
    m_queue->addFlash(customItem(QStringLiteral("b")));
    m_queue->addFlash(customItem(QStringLiteral("x"), className));
    emit current(*m_queue)->sigAnimationEvent(1);
    QCOMPARE(finished.count(), 3);
    QVERIFY(m_queue->queuedItems().isEmpty());
    QVERIFY(!m_queue->currentCustomAnimation());
    QTRY_VERIFY(plain.isNull());
}

void TstFlashQueue::animationThatStaysInPlace()
{
    QWidget owner;
    // Given a parent outside the queue; fillsParent() returns false, so the queue must not take it
    // over.
    auto* corner = new TestCornerAnimation(&owner);
    CustomAnimationFactory::instance()->registerCreator(QStringLiteral("Corner"), [corner] { return corner; });
    m_queue->addFlash(customItem(QStringLiteral("a"), QStringLiteral("Corner")));
    QCOMPARE(current(*m_queue), corner);
    QCOMPARE(corner->parentWidget(), &owner);
    QPointer<TestCornerAnimation> watched(corner);
    emit corner->sigAnimationEvent(1);
    // Not laid over the queue: stopped and forgotten, left to free itself.
    QVERIFY(!m_queue->currentCustomAnimation());
    QVERIFY(m_queue->queuedItems().isEmpty());
    QCOMPARE(animationLog(), (QStringList { "start a", "stop a" }));
    // Carries out deletions already asked for with deleteLater. If the queue had asked for one,
    // corner would be gone here; it belongs to owner, which deletes it at the end of the test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(watched);
    QSignalSpy finished(m_queue.get(), &vFlashManager::sigFinished);
    // The queue no longer listens, so a second end report adds neither a signal nor a log line.
    emit corner->sigAnimationEvent(1);
    QCOMPARE(finished.count(), 0);
    QCOMPARE(animationLog().size(), 2);
}

void TstFlashQueue::entryWithoutNameIsSkipped()
{
    QSignalSpy finished(m_queue.get(), &vFlashManager::sigFinished);
    CvLogCapture log;
    m_queue->addFlash(FlashEffectItem());
    QCOMPARE(finished.count(), 1);
    QVERIFY(log.joined().contains(QStringLiteral("flash name is empty")));
    QVERIFY(m_queue->queuedItems().isEmpty());
}

void TstFlashQueue::queueHoldsAtMost101()
{
    for (int i = 0; i < vFlashManager::kMaxQueued; ++i)
        m_queue->addFlash(customItem(QString::number(i)));
    // The playing head counts too: 0 plays while 1 to 100 wait.
    QCOMPARE(m_queue->queuedItems().size(), 101);
    CvLogCapture log;
    m_queue->addFlash(customItem(QStringLiteral("one_too_many")));
    QCOMPARE(m_queue->queuedItems().size(), 101);
    QVERIFY(log.takeLines().contains(QStringLiteral("动画队列太多,无法添加")));
    // Ending the head leaves 100 entries, which makes room for one.
    emit current(*m_queue)->sigAnimationEvent(1);
    m_queue->addFlash(customItem(QStringLiteral("room_again")));
    QCOMPARE(m_queue->queuedItems().size(), 101);
    QCOMPARE(m_queue->queuedItems().last().name, QStringLiteral("room_again"));
}

void TstFlashQueue::entriesAreNormalised_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("expectedName");
    QTest::addColumn<QString>("expectedPath");
    // The folder is made of res/flashext/, the name without .zip, an underscore and the version.
    QTest::newRow("zip with version") << "gift.zip"
                                      << ""
                                      << "3"
                                      << "gift"
                                      << "res/flashext/gift_3";
    // The underscore stays even when the version is empty.
    QTest::newRow("no version") << "gift"
                                << ""
                                << ""
                                << "gift"
                                << "res/flashext/gift_";
    QTest::newRow("every .zip in any case once one is lower case") << "a.ZIP.zip"
                                                                   << ""
                                                                   << "1"
                                                                   << "a"
                                                                   << "res/flashext/a_1";
    QTest::newRow("upper-case alone stays") << "a.ZIP"
                                            << ""
                                            << "1"
                                            << "a.ZIP"
                                            << "res/flashext/a.ZIP_1";
    // With a path of its own the item is left as it is and the version 2 isn't used.
    QTest::newRow("given path kept") << "gift"
                                     << "ui/flash"
                                     << "2"
                                     << "gift"
                                     << "ui/flash";
    QTest::newRow("movie") << "car.mp4"
                           << ""
                           << "1700000000"
                           << "car.mp4"
                           << "res/flashext/car.mp4_1700000000";
}

void TstFlashQueue::entriesAreNormalised()
{
    QFETCH(QString, name);
    QFETCH(QString, path);
    QFETCH(QString, version);
    QFETCH(QString, expectedName);
    QFETCH(QString, expectedPath);
    FlashEffectItem item;
    item.name = name;
    item.path = path;
    item.version = version;
    const FlashEffectItem* queued = queueBehindHead(*m_queue, item);
    QVERIFY(queued);
    QCOMPARE(queued->name, expectedName);
    QCOMPARE(queued->path, expectedPath);
}

void TstFlashQueue::pushedNamesBecomeFoldersOnlyWhenPlain_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("plain") << "a_b-1.2"
                           << "7" << true;
    // Joined to the folder this would be res/flashext/../x_1, that is res/x_1.
    QTest::newRow("name leaves the folder") << "../x"
                                            << "1" << false;
    QTest::newRow("name with a folder") << "a/b"
                                        << "1" << false;
    QTest::newRow("name is ..") << ".."
                                << "1" << false;
    QTest::newRow("backslash") << "a\\b"
                               << "1" << false;
    // The version goes into the path too: res/flashext/a_/../../x comes down to res/x.
    QTest::newRow("version leaves the folder") << "a"
                                               << "/../../x" << false;
    // Two dots in a row are refused even where, as here, they wouldn't lead out of the folder.
    QTest::newRow("version with ..") << "a"
                                     << "1..2" << false;
}

void TstFlashQueue::pushedNamesBecomeFoldersOnlyWhenPlain()
{
    QFETCH(QString, name);
    QFETCH(QString, version);
    QFETCH(bool, accepted);
    FlashEffectItem item;
    item.name = name;
    item.version = version;
    CvLogCapture log;
    const FlashEffectItem* queued = queueBehindHead(*m_queue, item);
    QCOMPARE(queued != nullptr, accepted);
    QCOMPARE(log.joined().contains(QStringLiteral("无法添加")), !accepted);
    // cleanPath resolves any .. first, so a path that starts right and then climbs out would fail.
    if (queued)
        QVERIFY(QDir::cleanPath(queued->path).startsWith(QStringLiteral("res/flashext/")));
}

void TstFlashQueue::frameAnimationPlaysThroughThePlayer()
{
    QTemporaryDir dir;
    // The frames lie in a folder called twice, below the item's path. The item's name has to match
    // that folder, as the player looks for it under the path.
    QVERIFY(writeFrameSequence(dir.filePath(QStringLiteral("twice")), 3));
    QSignalSpy finished(m_queue.get(), &vFlashManager::sigFinished);
    FlashEffectItem item;
    item.name = QStringLiteral("twice");
    item.path = dir.path();
    item.playCount = 2;
    CvLogCapture log;
    m_queue->addFlash(item);
    // A code-drawn effect behind the frames, to show that the player is hidden as soon as it isn't
    // the one playing.
    m_queue->addFlash(customItem(QStringLiteral("after")));
    QVERIFY(m_queue->player()->isVisible());
    QVERIFY(finished.wait());
    const QString lines = log.joined();
    QVERIFY(lines.contains(QStringLiteral("Flash播放开始:")));
    QVERIFY(lines.contains(QStringLiteral("Flash播放结束:")));
    QCOMPARE(current(*m_queue)->name(), QStringLiteral("after"));
    QVERIFY(m_queue->player()->isHidden());
}

// A shown queue with nothing to play draws nothing over its owner: the
// player's views stay hidden until an effect plays (and hide again after
// it: frameAnimationPlaysThroughThePlayer).
void TstFlashQueue::idleQueueShowsNoPlayer()
{
    m_queue->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_queue.get()));
    QVERIFY(m_queue->player()->isHidden());
}

// A queue laid over a view (the video) is not painted with the view while
// nothing plays: it shows for its effects and hides when they are done or cleared.
void TstFlashQueue::queueOverAViewShowsOnlyWhilePlaying()
{
    QWidget view;
    view.resize(200, 150);
    // No delete is needed, as view owns the queue as its child. view is shown only afterwards:
    // show() brings up children that weren't hidden explicitly, so the queue must have hidden
    // itself to pass the check below.
    auto* queue = new vFlashManager(&view);
    queue->resize(view.size());
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(queue->isHidden());

    queue->addFlash(customItem(QStringLiteral("a")));
    queue->addFlash(customItem(QStringLiteral("b")));
    QVERIFY(queue->isVisible());
    emit current(*queue)->sigAnimationEvent(1);
    QVERIFY(queue->isVisible()); // the next one plays
    emit current(*queue)->sigAnimationEvent(1);
    QVERIFY(queue->queuedItems().isEmpty());
    QVERIFY(queue->isHidden());

    queue->addFlash(customItem(QStringLiteral("c")));
    QVERIFY(queue->isVisible());
    // Clearing takes another way out than the last effect ending, so hiding is checked for it as
    // well.
    queue->clearFlash();
    QVERIFY(queue->isHidden());
}

CV_TEST_MAIN(TstFlashQueue)
#include "tst_flashqueue.moc"
