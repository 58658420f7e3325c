/*
 * Drives the car lane and the entrance banner lane of a room, and the couple avatar layer, through
 * their public calls and compares queues, label texts, positions and HTTP requests with fixed
 * expectations. Both lanes sit in one room widget and are registered in VLiveMgr, because the
 * order in which their heads play depends on both queues. A typical test adds EnterEffectInfo
 * records, lets the first one show, ends it by a direct call or a signal, and then reads the queue
 * snapshot. Tests that need real downloads start a local VDevServer and must point addresses or
 * the ImageResServer setting at it before adding an entry. Results that depend on timers or the
 * network are polled with the QTRY macros; the others are checked at once.
 */
#include "AnimationWidget.h"
#include "CvLogCapture.h"
#include "CvTestFiles.h"
#include "CvTestMain.h"
#include "EnterEffectInfo.h"
#include "FlashView.h"
#include "VDevServer.h"
#include "VDynamicCarWidget.h"
#include "VDynamicEnterWidget.h"
#include "vFadeCPWidget.h"
#include "VFlashConfigMgr.h"
#include "vFlashManager.h"
#include "VFunLevelIcon.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "vSignalsMgr.h"
#include "WidgetFlash.h"

#include <QDir>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Wait before a deferring lane tries again, passed as the third setTimings argument. It has to
// stay far below the 5000 ms that QTRY_VERIFY waits by default, or the tests in which one lane
// follows the other time out.
constexpr int kShortRetryMs = 20;

// Kind 0 is an ordinary entry; the tests use 1 and 2 for nobles. The arrival time is left as
// EnterEffectInfo sets it, so a test that needs an exact order or a tie has to set or copy it.
EnterEffectInfo entry(const QString& userId, int kind)
{
    EnterEffectInfo info;
    info.userId = userId;
    info.nickName = QStringLiteral("user") + userId;
    info.showKind = kind;
    return info;
}

bool hasPicture(const QLabel* label)
{
    // The by-value overload yields a null pixmap for a label without a picture, so no pointer
    // needs checking. The label itself must exist.
    return !label->pixmap(Qt::ReturnByValue).isNull();
}

// Keeps the queue order with the head first, so one comparison covers both which entries remain
// and how they are ordered.
QStringList userIds(const QVector<EnterEffectInfo>& queue)
{
    QStringList ids;
    for (const EnterEffectInfo& info : queue)
        ids.append(info.userId);
    return ids;
}

} // namespace

class TstEntranceLanes : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds init and cleanup by name and runs them around each test function and each data
    // row, so no row sees the queue of another.
    void init();
    void cleanup();

    // A slot ending in _data fills a table first; the slot of the same name without the suffix
    // then runs once per row and reads the columns with QFETCH.
    void earlierHeadGoesFirst_data();
    void earlierHeadGoesFirst();
    void tieOfTwoUsersLetsTheEntranceLaneGoFirst_data();
    void tieOfTwoUsersLetsTheEntranceLaneGoFirst();
    void sameUserPlaysInBothLanesAtOnce();
    void deferredHeadShowsOnceTheOtherEnds();
    void fullLaneDropsOldestOrdinaryEntries();
    void fullLaneOfNoblesDropsTheOldestWaiting();
    void manyWaitingShortenTheStay();
    void clearingAnIdleLaneKeepsItIdle();
    void stopCarEndsTheSameUsersBanner();
    void singlePlayCarEndsWithItsBanner();
    void serverCarPlaysOnceAndEndsBothLanes();
    void slideTicksWhileAnEntryIsOnShow();
    void infoBarByWealthLevel_data();
    void infoBarByWealthLevel();

    void nicknameAndColourAreNeverMarkup_data();
    void nicknameAndColourAreNeverMarkup();
    void plainNamesStayPlainText();
    void streamTextBrackets_data();
    void streamTextBrackets();
    void nobleTitles_data();
    void nobleTitles();
    void slidingLaneHeight_data();
    void slidingLaneHeight();
    void laneAnimationsComeFromTheServer_data();
    void laneAnimationsComeFromTheServer();

    void avatarAddresses_data();
    void avatarAddresses();
    void avatarsComeFromTheServer();
    void hostileAvatarIsNeverDecoded();
    void coupleLayerFadesInAndOut();

private:
    void showCustom(const QString& nickName, const QString& text, const QString& colour);
    QString labelText(const char* name) const;

    // Owns both lanes as their parent widget. Resetting it deletes them, and the two QPointers
    // below then turn null instead of dangling.
    std::unique_ptr<QWidget> m_room;
    QPointer<VDynamicCarWidget> m_car;
    QPointer<VDynamicEnterWidget> m_enter;
};

void TstEntranceLanes::init()
{
    m_room = std::make_unique<QWidget>();
    m_room->resize(800, 600);
    m_car = new VDynamicCarWidget(m_room.get());
    m_enter = new VDynamicEnterWidget(m_room.get());
    // The casts give both elements the same base type, which the braced list needs. A stay of
    // 10000 ms is longer than the default QTRY wait, so the end timer cannot make such a wait
    // succeed by itself.
    for (VEnterEffectLane* lane : { static_cast<VEnterEffectLane*>(m_car), static_cast<VEnterEffectLane*>(m_enter) })
        lane->setTimings(10000, 1000, kShortRetryMs);
    // The manager is handed plain pointers, so this must be repeated for each new pair of lanes
    // and before any entry is added.
    VLiveMgr::getInstance()->carLane = m_car.data();
    VLiveMgr::getInstance()->enterLane = m_enter.data();
}

void TstEntranceLanes::cleanup()
{
    // The lanes go first, so that none of them is still alive while the shared instances are being
    // reset.
    m_room.reset();
    VInstanceOwner::resetAll();
}

QString TstEntranceLanes::labelText(const char* name) const
{
    // Searches the entrance lane only. The marker text for a label that does not exist keeps that
    // case apart from an empty label, which some rows expect.
    auto* label = m_enter->findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<missing>");
}

void TstEntranceLanes::earlierHeadGoesFirst_data()
{
    QTest::addColumn<bool>("carFirst");
    QTest::newRow("car lane earlier") << true;
    QTest::newRow("entrance lane earlier") << false;
}

void TstEntranceLanes::earlierHeadGoesFirst()
{
    QFETCH(bool, carFirst);
    // The arrival times order the heads, whatever order the records were made in.
    EnterEffectInfo second = entry(QStringLiteral("2"), 0);
    EnterEffectInfo first = entry(QStringLiteral("1"), 0);
    // One millisecond is the smallest step a QTime can hold, so this is the closest pair of
    // arrivals that is not yet a tie.
    first.arrivalTime = QTime(12, 0, 0, 0);
    second.arrivalTime = QTime(12, 0, 0, 1);
    // Both branches need a common type, so one side is cast to the base class and the other
    // pointer converts to it.
    VEnterEffectLane* early = carFirst ? static_cast<VEnterEffectLane*>(m_car) : m_enter.data();
    VEnterEffectLane* late = carFirst ? static_cast<VEnterEffectLane*>(m_enter) : m_car.data();
    // The later entry is queued first: it must still wait for the earlier one.
    late->addUserInfo(second);
    early->addUserInfo(first);
    // Asks the later lane to decide again now that both heads are queued, without waiting for its
    // retry timer.
    late->toSetValue();
    QVERIFY(early->isOnShow());
    QVERIFY(!late->isOnShow());
    QVERIFY(late->isDeferring());
}

void TstEntranceLanes::tieOfTwoUsersLetsTheEntranceLaneGoFirst_data()
{
    QTest::addColumn<bool>("carQueuedFirst");
    QTest::newRow("car queued first") << true;
    QTest::newRow("entrance queued first") << false;
}

void TstEntranceLanes::tieOfTwoUsersLetsTheEntranceLaneGoFirst()
{
    QFETCH(bool, carQueuedFirst);
    const EnterEffectInfo carEntry = entry(QStringLiteral("1"), 0);
    // Copying the record copies its arrival time as well, which makes the tie exact. Only the user
    // id may differ, since two entries of the same user would play together.
    EnterEffectInfo enterEntry = carEntry;
    enterEntry.userId = QStringLiteral("2");
    if (carQueuedFirst)
        m_car->addUserInfo(carEntry);
    m_enter->addUserInfo(enterEntry);
    if (!carQueuedFirst)
        m_car->addUserInfo(carEntry);
    // The car lane is asked first, so the banner's precedence cannot come from the order of these
    // two calls.
    m_car->toSetValue();
    m_enter->toSetValue();
    QVERIFY(m_enter->isOnShow());
    QVERIFY(!m_car->isOnShow());
    // Neither waits forever: the car lane follows once the banner ends.
    m_enter->sltStopMove();
    QTRY_VERIFY(m_car->isOnShow());
}

void TstEntranceLanes::sameUserPlaysInBothLanesAtOnce()
{
    // Both lanes get the same record, with the same id and arrival time. With two different users
    // this tie would hold the car back; the shared id lifts that wait.
    const EnterEffectInfo info = entry(QStringLiteral("7"), 0);
    m_car->addUserInfo(info);
    m_enter->addUserInfo(info);
    m_car->toSetValue();
    QVERIFY(m_car->isOnShow());
    QVERIFY(m_enter->isOnShow());
}

void TstEntranceLanes::deferredHeadShowsOnceTheOtherEnds()
{
    // This record is made before the car's, so its arrival is earlier or, within the same
    // millisecond, equal. The entrance lane wins a tie, so the car lane waits in both cases.
    m_enter->addUserInfo(entry(QStringLiteral("1"), 0));
    m_car->addUserInfo(entry(QStringLiteral("2"), 0));
    QVERIFY(m_car->isDeferring());
    m_enter->sltStopMove();
    QTRY_VERIFY(m_car->isOnShow());
    // The entry on show stays at the head of the queue until it ends, so an empty snapshot means
    // that the banner was removed and not merely hidden.
    QVERIFY(m_enter->queueSnapshot().isEmpty());
}

void TstEntranceLanes::fullLaneDropsOldestOrdinaryEntries()
{
    // The limit counts waiting entries and leaves out the head on show. With a limit of 3, a, b
    // and c fit behind the head; d pushes out a, and e pushes out c because b is a noble. That
    // leaves the head plus b, d and e.
    m_enter->setQueueLimit(3);
    CvLogCapture log;
    m_enter->addUserInfo(entry(QStringLiteral("head"), 1));
    for (const auto& [id, kind] :
         { std::pair<const char*, int> { "a", 0 }, { "b", 1 }, { "c", 0 }, { "d", 0 }, { "e", 0 } })
        m_enter->addUserInfo(entry(QLatin1String(id), kind));
    QCOMPARE(userIds(m_enter->queueSnapshot()),
             QStringList({ QStringLiteral("head"), QStringLiteral("b"), QStringLiteral("d"), QStringLiteral("e") }));
    // takeLines returns the lines in the order they were logged, so the first drop must name the
    // older entry.
    const QStringList drops = log.takeLines().filter(QStringLiteral("queue full, dropped"));
    QCOMPARE(drops.size(), 2);
    // The spaces around the id keep the same letter inside another word of the log line from
    // matching.
    QVERIFY(drops.at(0).contains(QStringLiteral(" a ")));
    QVERIFY(drops.at(1).contains(QStringLiteral(" c ")));
}

void TstEntranceLanes::fullLaneOfNoblesDropsTheOldestWaiting()
{
    // With no ordinary entry to give up, the oldest waiting noble goes: n1 and n2 fill the limit
    // of 2, then n3 pushes out n1. The head stays although it is older than all of them.
    m_car->setQueueLimit(2);
    for (const char* id : { "head", "n1", "n2", "n3" })
        m_car->addUserInfo(entry(QLatin1String(id), 1));
    QCOMPARE(userIds(m_car->queueSnapshot()),
             QStringList({ QStringLiteral("head"), QStringLiteral("n2"), QStringLiteral("n3") }));
}

void TstEntranceLanes::manyWaitingShortenTheStay()
{
    m_car->setTimings(10000, 1000, kShortRetryMs);
    m_car->addUserInfo(entry(QStringLiteral("0"), 0));
    QCOMPARE(m_car->endInterval(), 10000);
    QCOMPARE(m_car->slideStep(), 1);
    // Entry 0 is on show while 1 to 10 wait behind it. Ending it leaves ten entries in the car
    // queue, with 1 as the new head.
    for (int i = 1; i <= 10; ++i)
        m_car->addUserInfo(entry(QString::number(i), 0));
    m_car->sltStopMove();
    // 10 entries wait now: the next head still gets the full stay.
    QCOMPARE(m_car->endInterval(), 10000);
    // Arrived after the car's head, in a later millisecond: the car does not defer to it.
    EnterEffectInfo late = entry(QStringLiteral("late"), 0);
    late.arrivalTime = late.arrivalTime.addMSecs(1000);
    m_enter->addUserInfo(late);
    // The car queue now holds 1 to 10 and this one. Ending 1 leaves ten entries again, but this
    // time the entrance lane holds one as well, and the stay falls from 10000 to 1000 while the
    // slide step rises from 1 to 2.
    m_car->addUserInfo(entry(QStringLiteral("later"), 0));
    m_car->sltStopMove();
    QCOMPARE(m_car->endInterval(), 1000);
    QCOMPARE(m_car->slideStep(), 2);
}

void TstEntranceLanes::clearingAnIdleLaneKeepsItIdle()
{
    // Clearing an empty queue must neither start nor show anything.
    m_car->clearQueue();
    m_enter->clearQueue();
    QVERIFY(!m_car->isOnShow());
    QVERIFY(!m_enter->isOnShow());
    QVERIFY(m_car->queueSnapshot().isEmpty());
    // One entry is on show and one waits. Clearing has to discard both, without moving the second
    // one up in place of the first.
    m_enter->addUserInfo(entry(QStringLiteral("1"), 1));
    m_enter->addUserInfo(entry(QStringLiteral("2"), 1));
    m_enter->clearQueue();
    QVERIFY(m_enter->queueSnapshot().isEmpty());
    QVERIFY(!m_enter->isOnShow());
    // The room is never shown in this test, so isVisible would be false regardless. isVisibleTo
    // ignores the hidden ancestors above the lane and tells whether the banner itself was hidden.
    QVERIFY(!m_enter->findChild<QWidget*>(QStringLiteral("widget_nobility_bg"))->isVisibleTo(m_enter));
}

void TstEntranceLanes::stopCarEndsTheSameUsersBanner()
{
    m_enter->addUserInfo(entry(QStringLiteral("1"), 1));
    m_enter->addUserInfo(entry(QStringLiteral("2"), 1));
    // User 2 is only waiting. A stop signal ends the head when the ids match and does not remove
    // entries further back, so both remain.
    emit vSignalsMgr::getInstance()->sigStopCar(QStringLiteral("2"));
    QCOMPARE(m_enter->queueSnapshot().size(), 2);
    emit vSignalsMgr::getInstance()->sigStopCar(QStringLiteral("1"));
    QCOMPARE(userIds(m_enter->queueSnapshot()), QStringList { QStringLiteral("2") });
}

void TstEntranceLanes::singlePlayCarEndsWithItsBanner()
{
    EnterEffectInfo info = entry(QStringLiteral("8"), 1);
    // Nothing in this test serves this address. The end of the animation is signalled by hand
    // below, so the car never has to arrive.
    info.carResource = QStringLiteral("http://127.0.0.1:9/res/app/flash/car/car_102.zip");
    info.carEffectName = QStringLiteral("car_102");
    // With 1 the car plays once and its own end finishes the entry, which the lane reports as
    // busy. The looping entry further down leaves this field at its default.
    info.carShowType = 1;
    m_car->addUserInfo(info);
    m_enter->addUserInfo(info);
    m_enter->addUserInfo(entry(QStringLiteral("9"), 1));
    QVERIFY(m_car->isBusy());
    QSignalSpy stops(vSignalsMgr::getInstance(), &vSignalsMgr::sigStopCar);
    // The chain runs within this call: the car lane drops its head and emits sigStopCar with that
    // user's id, and the entrance lane ends the banner of user 8 and keeps user 9. The checks that
    // follow therefore need no waiting.
    emit m_car->flashCar()->sigFinished();
    QCOMPARE(stops.size(), 1);
    QCOMPARE(stops.first().first().toString(), QStringLiteral("8"));
    QVERIFY(m_car->queueSnapshot().isEmpty());
    QCOMPARE(userIds(m_enter->queueSnapshot()), QStringList { QStringLiteral("9") });
    // A looping car is ended by its time only.
    m_enter->clearQueue();
    // The entrance lane was emptied just before, so no earlier head makes the car lane defer and
    // this entry can show at once.
    EnterEffectInfo looping = entry(QStringLiteral("10"), 0);
    looping.carResource = QStringLiteral("http://127.0.0.1:9/res/app/flash/car/car_101.zip");
    looping.carEffectName = QStringLiteral("car_101");
    CvLogCapture log;
    m_car->addUserInfo(looping);
    QVERIFY(m_car->isOnShow());
    QVERIFY(!m_car->isBusy());
    emit m_car->flashCar()->sigFinished();
    QCOMPARE(m_car->queueSnapshot().size(), 1);
    // Only the car of the entry on show reaches the queue, not the one of the entry that ended.
    const auto queuedCars = [&log] {
        return log.joined().split(QLatin1Char('\n')).filter(QStringLiteral("添加flash:")).join(QLatin1Char(' '));
    };
    // Waiting for the expected car first gives the next check its meaning: by then the queue has
    // been fed, so the absence of the other car is not just a matter of being early.
    QTRY_VERIFY(queuedCars().contains(QStringLiteral("car_101")));
    QVERIFY(!queuedCars().contains(QStringLiteral("car_102")));
}

// Through the effect queue: the car is fetched, plays once, and its end (not
// the end timer) ends the entry and the same user's banner.
void TstEntranceLanes::serverCarPlaysOnceAndEndsBothLanes()
{
    VDevServer server;
    QVERIFY(server.start());
    EnterEffectInfo info = entry(QStringLiteral("8"), 1);
    info.carResource = server.httpBase() + QStringLiteral("/res/app/flash/car/car_102.zip");
    info.carEffectName = QStringLiteral("car_102");
    info.carEffectVersion = QStringLiteral("1");
    info.carShowType = 1;
    // The folder name is the effect name and its version joined by an underscore. A copy left by
    // an earlier run would make the download unnecessary, and the request count at the end would
    // not be 1.
    QDir(QStringLiteral("res/flashext/car_102_1")).removeRecursively();
    // Animations run only while on screen.
    m_room->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_room.get()));
    // The spy has to exist before the entry is added, or a start signal could pass unrecorded.
    QSignalSpy started(m_car->flashCar(), &vFlashManager::sigStartPlay);
    m_car->addUserInfo(info);
    m_enter->addUserInfo(info);
    QVERIFY(m_car->isBusy());
    QVERIFY(m_enter->isOnShow());
    QTRY_VERIFY(m_car->flashCar()->player()->flashView()->isPlaying());
    QCOMPARE(started.size(), 1);
    // The limit of 8000 ms lies below the stay of 10000 ms, so an empty queue in time shows that
    // the end of the car's play finished the entry.
    QTRY_VERIFY_WITH_TIMEOUT(m_car->queueSnapshot().isEmpty(), 8000);
    QVERIFY(m_enter->queueSnapshot().isEmpty());
    QCOMPARE(server.httpRequests(QStringLiteral("/res/app/flash/car/car_102.zip")).size(), 1);
}

void TstEntranceLanes::slideTicksWhileAnEntryIsOnShow()
{
    m_enter->addUserInfo(entry(QStringLiteral("1"), 0));
    // An entry starts with its left edge on the right border of the room, at x = 800, and slides
    // left from there.
    QCOMPARE(m_enter->x(), m_room->width());
    QVERIFY(m_enter->isTicking());
    // Requires x below 795, so with a step of 1 pixel several ticks must have run and not just
    // one.
    QTRY_VERIFY(m_enter->x() < m_room->width() - 5);
    m_enter->sltStopMove();
    // The tick may run on for a moment after the entry has ended, so this is polled.
    QTRY_VERIFY(!m_enter->isTicking());
    // The next entry gets the tick again, also right after the last ended.
    m_enter->addUserInfo(entry(QStringLiteral("2"), 0));
    m_enter->addUserInfo(entry(QStringLiteral("3"), 0));
    m_enter->sltStopMove();
    // Entry 3 takes over inside the stop call and must start at the border again, not where entry
    // 2 had got to.
    QCOMPARE(m_enter->x(), m_room->width());
    QTRY_VERIFY(m_enter->x() < m_room->width() - 5);
    QVERIFY(m_enter->isTicking());
}

void TstEntranceLanes::infoBarByWealthLevel_data()
{
    // The rows sit on the edges between styles: 10 still gets the plain bar and 11 the first
    // picture, 40 the last picture and 41 an empty one. The icon caps its number, so level 300 is
    // shown as 150.
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("shown");
    QTest::newRow("10") << 10
                        << QStringLiteral("#widget_info { background-color: rgba(0, 0, 0, 0.5); border-radius: 13px; }")
                        << 10;
    QTest::newRow("11") << 11 << QStringLiteral("#widget_info { image: url(:/zuojia_no_bg_11_20.png); }") << 11;
    QTest::newRow("40") << 40 << QStringLiteral("#widget_info { image: url(:/zuojia_no_bg_31_40.png); }") << 40;
    QTest::newRow("41") << 41 << QStringLiteral("#widget_info { image: url(); }") << 41;
    QTest::newRow("300") << 300 << QStringLiteral("#widget_info { image: url(); }") << 150;
}

void TstEntranceLanes::infoBarByWealthLevel()
{
    QFETCH(int, level);
    QFETCH(QString, style);
    QFETCH(int, shown);
    EnterEffectInfo info = entry(QStringLiteral("4"), 0);
    info.funLevel = level;
    m_enter->addUserInfo(info);
    auto* bar = m_enter->findChild<QWidget*>(QStringLiteral("widget_info"));
    QCOMPARE(bar->styleSheet(), style);
    QVERIFY(bar->isVisibleTo(m_enter));
    QCOMPARE(m_enter->findChild<VFunLevelIcon*>(QStringLiteral("widget_funlevel"))->funLevel(), shown);
}

// Shows an ordinary entry with its own stream text. A failing QVERIFY in here leaves only this
// helper; the calling test goes on, though the failure is still recorded.
void TstEntranceLanes::showCustom(const QString& nickName, const QString& text, const QString& colour)
{
    EnterEffectInfo info = entry(QStringLiteral("9"), 0);
    info.nickName = nickName;
    info.streamShowFlash = QStringLiteral("gzhf1");
    info.streamText = text;
    info.streamColor = colour;
    m_enter->addUserInfo(info);
    QVERIFY(m_enter->isOnShow());
}

void TstEntranceLanes::nicknameAndColourAreNeverMarkup_data()
{
    // A colour is taken over, with its letter case and optional space, when the whole string is
    // "color:" followed by a six-digit hex value. The other rows fall back to the font size alone.
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("style");
    QTest::newRow("colour") << QStringLiteral("color:#FF00aa") << QStringLiteral("font-size:12px; color:#FF00aa;");
    QTest::newRow("colour with space") << QStringLiteral("color: #123456")
                                       << QStringLiteral("font-size:12px; color: #123456;");
    QTest::newRow("further style") << QStringLiteral("color:#FF0000;background:url(http://x/y.png)")
                                   << QStringLiteral("font-size:12px;");
    QTest::newRow("named colour") << QStringLiteral("color:red") << QStringLiteral("font-size:12px;");
    QTest::newRow("closing quote") << QStringLiteral("\"><img src=x>") << QStringLiteral("font-size:12px;");
}

void TstEntranceLanes::nicknameAndColourAreNeverMarkup()
{
    QFETCH(QString, colour);
    QFETCH(QString, style);
    showCustom(QStringLiteral("<b>x</b>"), QStringLiteral("欢迎[名]光临"), colour);
    // This label holds a span and is therefore rich text, so the nickname must be escaped before
    // it goes in. The name between the brackets of the stream text is only a placeholder and does
    // not appear.
    QCOMPARE(labelText("label_name_2"), QStringLiteral("<span style=\"%1\">&lt;b&gt;x&lt;/b&gt;</span>").arg(style));
    QCOMPARE(labelText("label_nobility"), QStringLiteral("欢迎"));
    QCOMPARE(labelText("label_come_2"), QStringLiteral("光临"));
}

void TstEntranceLanes::plainNamesStayPlainText()
{
    EnterEffectInfo noble = entry(QStringLiteral("5"), 1);
    noble.nickName = QStringLiteral("<b>x</b>");
    noble.nobleId = 3;
    m_enter->addUserInfo(noble);
    auto* name2 = m_enter->findChild<QLabel*>(QStringLiteral("label_name_2"));
    // QLabel detects rich text by default and would render this name in bold. The explicit plain
    // format makes it show the tags as typed, so no escaping is needed here.
    QCOMPARE(name2->textFormat(), Qt::PlainText);
    QCOMPARE(name2->text(), QStringLiteral("<b>x</b>"));
    // Without this the ordinary entry would wait behind the noble, and label_name would not yet
    // show its name.
    m_enter->clearQueue();
    EnterEffectInfo plain = noble;
    plain.showKind = 0;
    m_enter->addUserInfo(plain);
    auto* name = m_enter->findChild<QLabel*>(QStringLiteral("label_name"));
    QCOMPARE(name->textFormat(), Qt::PlainText);
    // Elided to the bar's 40 pixels, still as plain text.
    QVERIFY(name->text().startsWith(QStringLiteral("<b>")));
    // No entry was added to the car lane in this test, so its label must have the plain format
    // from the start and not only once an entry shows.
    auto* carName = m_car->findChild<QLabel*>(QStringLiteral("label_name"));
    QCOMPARE(carName->textFormat(), Qt::PlainText);
}

void TstEntranceLanes::streamTextBrackets_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("nobility");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("come");
    // Must match the colour that streamTextBrackets passes to showCustom.
    const QString span = QStringLiteral("<span style=\"font-size:12px; color:#00FF00;\">%1</span>");
    QTest::newRow("no brackets") << QStringLiteral("欢迎光临") << QString() << QStringLiteral("小明")
                                 << QStringLiteral("进来了");
    // One complete pair splits the text into the part before it, the nickname in colour, and the
    // part after it. With no bracket or with two pairs, the text is ignored and the plain nickname
    // gets the standard ending.
    QTest::newRow("one pair") << QStringLiteral("恭迎[x]驾到") << QStringLiteral("恭迎")
                              << span.arg(QStringLiteral("小明")) << QStringLiteral("驾到");
    QTest::newRow("two pairs") << QStringLiteral("恭迎[x]驾临[y]") << QString() << QStringLiteral("小明")
                               << QStringLiteral("进来了");
    // A single bracket splits the text in two: the part before it takes the place of the nickname
    // and the part after it becomes the ending.
    QTest::newRow("one mark") << QStringLiteral("贵宾[到场") << QString() << span.arg(QStringLiteral("贵宾"))
                              << QStringLiteral("到场");
}

void TstEntranceLanes::streamTextBrackets()
{
    QFETCH(QString, text);
    QFETCH(QString, nobility);
    QFETCH(QString, name);
    QFETCH(QString, come);
    showCustom(QStringLiteral("小明"), text, QStringLiteral("color:#00FF00"));
    QCOMPARE(labelText("label_nobility"), nobility);
    QCOMPARE(labelText("label_name_2"), name);
    QCOMPARE(labelText("label_come_2"), come);
}

void TstEntranceLanes::nobleTitles_data()
{
    QTest::addColumn<int>("nobleId");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("animation");
    QTest::newRow("1") << 1 << QStringLiteral("青铜贵族") << QStringLiteral("gzhf1");
    QTest::newRow("6") << 6 << QStringLiteral("九五至尊") << QStringLiteral("gzhf6");
    // An id without a title still gets an animation name built from its number, while the title
    // stays empty. Ids 90 and 120 show the reverse: they share a title but have different
    // animations.
    QTest::newRow("7 unknown") << 7 << QString() << QStringLiteral("gzhf7");
    QTest::newRow("90") << 90 << QStringLiteral("超新星") << QStringLiteral("app_146xgz_jc01");
    QTest::newRow("100") << 100 << QStringLiteral("归旅者") << QStringLiteral("gzhf100");
    QTest::newRow("120") << 120 << QStringLiteral("超新星") << QStringLiteral("app_146xgz_jc03");
    QTest::newRow("200") << 200 << QStringLiteral("神贵族") << QStringLiteral("hf_sgz_enter02");
}

void TstEntranceLanes::nobleTitles()
{
    QFETCH(int, nobleId);
    QFETCH(QString, title);
    QFETCH(QString, animation);
    // The static lookups are checked by themselves first, then a shown entry must carry the same
    // title in its label.
    QCOMPARE(VDynamicEnterWidget::nobleTitle(nobleId), title);
    QCOMPARE(VDynamicEnterWidget::nobleAnimation(nobleId), animation);
    EnterEffectInfo noble = entry(QStringLiteral("3"), 2);
    noble.nobleId = nobleId;
    m_enter->addUserInfo(noble);
    QCOMPARE(labelText("label_nobility"), title);
    QCOMPARE(labelText("label_come_2"), QStringLiteral("进来了"));
}

void TstEntranceLanes::slidingLaneHeight_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("custom");
    QTest::addColumn<int>("y");
    QTest::newRow("ordinary") << 0 << false << 0;
    QTest::newRow("noble") << 1 << false << -20;
    QTest::newRow("custom text of an ordinary entry") << 0 << true << 0;
    // Together with the row before it, this shows that the height follows the kind of entry and
    // not the custom text.
    QTest::newRow("custom text of a noble") << 1 << true << -20;
}

// A sliding lane stands 20 pixels higher for a noble only.
void TstEntranceLanes::slidingLaneHeight()
{
    QFETCH(int, kind);
    QFETCH(bool, custom);
    QFETCH(int, y);
    EnterEffectInfo info = entry(QStringLiteral("9"), kind);
    // Naming a stream animation is enough to make the entry a custom one; its text and colour stay
    // at their defaults.
    if (custom)
        info.streamShowFlash = QStringLiteral("gzhf1");
    m_enter->addUserInfo(info);
    QVERIFY(m_enter->isOnShow());
    QCOMPARE(m_enter->y(), y);
}

void TstEntranceLanes::laneAnimationsComeFromTheServer_data()
{
    QTest::addColumn<bool>("carLane");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("funLevel");
    QTest::addColumn<int>("nobleId");
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("animation");
    // The info bar rows vary the level and leave the noble id at 0; the banner rows do the
    // opposite. QTest turns the plain string literals into QString, which the column type demands.
    QTest::newRow("car info bar") << true << 0 << 50 << 0 << "webEngineView_flashInfo"
                                  << "cfzjhffw44";
    QTest::newRow("entrance info bar") << false << 0 << 300 << 0 << "webEngineView_flashInfo"
                                       << "cfdjrcsz04";
    QTest::newRow("noble banner") << false << 1 << 0 << 5 << "webEngineView_nobility"
                                  << "gzhf5";
    QTest::newRow("supernova banner") << false << 2 << 0 << 110 << "webEngineView_nobility"
                                      << "app_146xgz_jc02";
}

// The animations the lanes name are rows of the shipped flash table, fetched from the server.
void TstEntranceLanes::laneAnimationsComeFromTheServer()
{
    QFETCH(bool, carLane);
    QFETCH(int, kind);
    QFETCH(int, funLevel);
    QFETCH(int, nobleId);
    QFETCH(QString, view);
    QFETCH(QString, animation);
    VDevServer server;
    QVERIFY(server.start());
    // Has to be set before the entry is added, because the address of the animation is built from
    // it.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("ImageResServer"),
                                            server.httpBase() + QStringLiteral("/res/"));
    VFlashConfigMgr* table = VFlashConfigMgr::getInstance();
    QVERIFY(table->loadListTable(qEnvironmentVariable("CV_SOURCE_DIR")
                                 + QStringLiteral("/config/dataTable/FlashConfig.json")));
    const QString path = table->getFlashPath(animation);
    // Must come before the removal: a QDir with an empty path means the working directory, and
    // removeRecursively would delete that.
    QVERIFY(!path.isEmpty());
    QDir(path).removeRecursively();
    EnterEffectInfo info = entry(QStringLiteral("6"), kind);
    info.funLevel = funLevel;
    info.nobleId = nobleId;
    // The car lane shows its bar only with a car.
    if (carLane)
        info.carResource = server.httpBase() + QStringLiteral("/res/app/flash/car/car_101.zip");
    VEnterEffectLane* lane = carLane ? static_cast<VEnterEffectLane*>(m_car) : m_enter.data();
    lane->addUserInfo(info);
    // The search starts at the chosen lane, since a view of the same name may exist in the other
    // one as well.
    auto* flash = lane->findChild<WidgetFlash*>(view);
    QVERIFY(flash);
    QTRY_COMPARE(flash->currentPath(), path);
    QVERIFY(flash->isPlaying());
    // The local copy was deleted above, so exactly one request shows that the animation was
    // fetched, and fetched only once.
    QCOMPARE(server.httpRequests(QStringLiteral("/res/app/flash/%1.zip").arg(animation)).size(), 1);
}

void TstEntranceLanes::avatarAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("url");
    // The base ends in a slash and addresses without a scheme are appended as they stand. A
    // leading slash is therefore kept, and the second row expects two slashes in a row.
    const QString server = QStringLiteral("http://127.0.0.1:9/res/");
    QTest::newRow("no scheme") << QStringLiteral("app/logo/a.png") << server + QStringLiteral("app/logo/a.png");
    QTest::newRow("no scheme, leading slash")
        << QStringLiteral("/app/logo/a") << server + QStringLiteral("/app/logo/a");
    QTest::newRow("http") << QStringLiteral("http://cdn.example/a.png") << QStringLiteral("http://cdn.example/a.png");
    QTest::newRow("https") << QStringLiteral("https://cdn.example/a.png")
                           << QStringLiteral("https://cdn.example/a.png");
    // Apart from http and https, an address with a scheme gives an empty URL, whose string form is
    // empty too.
    QTest::newRow("file") << QStringLiteral("file:/x") << QString();
    QTest::newRow("file, three slashes") << QStringLiteral("file:///etc/passwd") << QString();
    QTest::newRow("qrc") << QStringLiteral("qrc:/x") << QString();
    QTest::newRow("other scheme") << QStringLiteral("ftp://cdn.example/a.png") << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TstEntranceLanes::avatarAddresses()
{
    QFETCH(QString, address);
    QFETCH(QString, url);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("ImageResServer"),
                                            QStringLiteral("http://127.0.0.1:9/res/"));
    QCOMPARE(vFadeCPWidget::avatarUrl(address).toString(), url);
}

void TstEntranceLanes::avatarsComeFromTheServer()
{
    VDevServer server;
    QVERIFY(server.start());
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("ImageResServer"),
                                            server.httpBase() + QStringLiteral("/res/"));
    CvLogCapture log;
    vFadeCPWidget fade;
    // The left address has no scheme and is fetched from the server set above; the right one has a
    // scheme that is refused. The second rect gives the left avatar its place and its size of 36 x
    // 36.
    fade.setCPInfo(QRect(0, 0, 375, 209), QRect(142, 43, 36, 36), QRect(207, 43, 36, 36),
                   QStringLiteral("app/logo/user/couple/left"), QStringLiteral("qrc:/default.jpg"), 5, 5, 50, 5);
    // A refused address leaves its label empty and writes nothing.
    QVERIFY2(!log.joined().contains(QStringLiteral("vFadeCPWidget")), qPrintable(log.joined()));
    auto* left = fade.findChild<QLabel*>(QStringLiteral("label_avatarLeft"));
    auto* right = fade.findChild<QLabel*>(QStringLiteral("label_avatarRight"));
    QTRY_VERIFY(hasPicture(left));
    QCOMPARE(left->pixmap(Qt::ReturnByValue).size(), QSize(36, 36));
    // Checked only after the left picture has arrived, so the right label had the same time to
    // fill.
    QVERIFY(!hasPicture(right));
    // Exactly one request means that the refused address never reached the network.
    QCOMPARE(server.httpRequests().size(), 1);
    fade.clearFade();
    QVERIFY(!hasPicture(left));
}

// A GIF whose 8 x 8 frame sits on a 65053 x 3592 screen is refused by the
// guard before any decode; the label stays empty.
void TstEntranceLanes::hostileAvatarIsNeverDecoded()
{
    VDevServer server;
    QVERIFY(server.start());
    const QByteArray body
        = CvTestFiles::readAll(QStringLiteral(":/entrancelanes/gif-8x8-frame-on-65053x3592-screen.gif"));
    // A missing resource would otherwise reach the layer as an empty reply and show up only as a
    // long timeout further down.
    QVERIFY(!body.isEmpty());
    server.setHttpRoute(QStringLiteral("GET"), QStringLiteral("/res/app/logo/user/couple/huge"),
                        [body](const VDevHttpRequest&) {
                            // The handler runs later, on request, so it works on its own captured
                            // copy of the body. QByteArray shares its data, which keeps that copy
                            // cheap.
                            VDevHttpReply reply;
                            reply.contentType = QByteArrayLiteral("image/gif");
                            reply.body = body;
                            return reply;
                        });
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("ImageResServer"),
                                            server.httpBase() + QStringLiteral("/res/"));
    CvLogCapture log;
    vFadeCPWidget fade;
    fade.setCPInfo(QRect(0, 0, 375, 209), QRect(142, 43, 36, 36), QRect(207, 43, 36, 36),
                   QStringLiteral("app/logo/user/couple/huge"), QString(), 5, 5, 50, 5);
    // Waiting for this line proves that the picture arrived and was refused; an empty label alone
    // would also be seen before the download. The declared screen has 233,670,376 pixels, about
    // 935 MB at four bytes each, although the frame itself is tiny.
    QTRY_VERIFY_WITH_TIMEOUT(log.joined().contains(QStringLiteral("GIF screen 65053x3592 too large")), 15000);
    QVERIFY(!hasPicture(fade.findChild<QLabel*>(QStringLiteral("label_avatarLeft"))));
}

void TstEntranceLanes::coupleLayerFadesInAndOut()
{
    vFadeCPWidget fade;
    const auto opacity = [&fade] {
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(fade.graphicsEffect());
        // The value -1 lies outside the range of an opacity, so a missing effect satisfies neither
        // the check for 0 nor the wait for full opacity.
        return effect ? effect->opacity() : -1.0;
    };
    // Both addresses are empty, so the fade is tested without pictures or a server.
    fade.setCPInfo(QRect(0, 0, 375, 209), QRect(142, 43, 36, 36), QRect(207, 43, 36, 36), QString(), QString(), 5, 5,
                   2000, 5);
    fade.startFade();
    QVERIFY(fade.isVisible());
    QCOMPARE(opacity(), 0.0);
    // The peak has to be awaited first. The fade starts at 0, so the wait for a value near 0 would
    // otherwise succeed before anything had happened. The small margins allow for polling that
    // misses the exact end values.
    QTRY_VERIFY(opacity() > 0.99);
    QTRY_VERIFY(opacity() < 0.01);
    fade.clearFade();
    QVERIFY(!fade.isVisible());
}

CV_TEST_MAIN(TstEntranceLanes)
#include "tst_entrancelanes.moc"
