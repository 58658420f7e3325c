// The brothers-group arrival overlay: its list of arrivals in step with the
// effect queue (a click opens the arrival playing, the overlay closes after
// the last animation, with a full queue and without an animation), and the
// fade's length by level. The animations come from a server that never
// answers, so that each one ends only at the queue's start time-out.
#include "CvTestMain.h"
#include "RoomBorUserInfo.h"
#include "vBroGroupEntryEffect.h"
#include "vFlashManager.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"

#include <QGraphicsEffect>
#include <QHostAddress>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include <memory>

namespace {

constexpr int kLongMs = 120000;
constexpr int kShortMs = 100;
constexpr int kWaitMs = 15000;

RoomBorUserInfo arrivalOf(const QString& group, int level, const QString& flag = QStringLiteral("broflag01"))
{
    RoomBorUserInfo arrival;
    arrival.groupName = group;
    arrival.level = level;
    arrival.flagEffect = flag;
    return arrival;
}

QStringList groupsOf(const QList<RoomBorUserInfo>& arrivals)
{
    QStringList groups;
    for (const RoomBorUserInfo& arrival : arrivals)
        groups.append(arrival.groupName);
    return groups;
}

} // namespace

class TstBroGroupEntry : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void clickOpensPlayingArrival();
    void refusedArrivalLeavesOverlayClosed_data();
    void refusedArrivalLeavesOverlayClosed();
    void fadeByLevel_data();
    void fadeByLevel();
    void placedInItsArea_data();
    void placedInItsArea();
    void clicksReachTheRoomWhileUnseen_data();
    void clicksReachTheRoomWhileUnseen();

private:
    vFlashManager* queue() const { return m_effect->findChild<vFlashManager*>(QStringLiteral("widget_flash")); }

    std::unique_ptr<QTcpServer> m_silent;
    std::unique_ptr<QWidget> m_room;
    vBroGroupEntryEffect* m_effect = nullptr;
};

void TstBroGroupEntry::init()
{
    m_silent = std::make_unique<QTcpServer>();
    QVERIFY(m_silent->listen(QHostAddress::LocalHost));
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("ImageResServer"),
                                            QStringLiteral("http://127.0.0.1:%1").arg(m_silent->serverPort()));
    m_room = std::make_unique<QWidget>();
    m_room->resize(900, 800);
    m_effect = new vBroGroupEntryEffect(m_room.get());
    QVERIFY(queue());
    queue()->setTimeouts(kLongMs, kLongMs);
    m_room->show();
}

void TstBroGroupEntry::cleanup()
{
    m_room.reset();
    m_silent.reset();
    VInstanceOwner::resetAll();
}

// Two arrivals: the text names the later, a click opens the earlier one that
// plays and closes; the ends of both animations empty the list and leave it closed.
void TstBroGroupEntry::clickOpensPlayingArrival()
{
    QSignalSpy open(m_effect, &vBroGroupEntryEffect::openUserWidget);
    m_effect->showEffect(arrivalOf(QStringLiteral("A"), 3));
    m_effect->showEffect(arrivalOf(QStringLiteral("B"), 6));
    QCOMPARE(groupsOf(m_effect->arrivals()), (QStringList { QStringLiteral("A"), QStringLiteral("B") }));
    QCOMPARE(queue()->queuedItems().size(), 2);
    QCOMPARE(queue()->queuedItems().first().url,
             QStringLiteral("http://127.0.0.1:%1/app/logo/flash/broflag01").arg(m_silent->serverPort()));
    QCOMPARE(m_effect->findChild<QLabel*>(QStringLiteral("label_Text"))->text(), QStringLiteral("B降临"));
    QVERIFY(m_effect->isVisible());
    QCOMPARE(m_effect->pos(), QPoint((900 - 375) / 2, (800 - 667) / 2));

    QTest::mouseClick(m_effect->findChild<QPushButton*>(QStringLiteral("pushButton_jump")), Qt::LeftButton);
    QCOMPARE(open.size(), 1);
    QCOMPARE(open.first().first().value<RoomBorUserInfo>().groupName, QStringLiteral("A"));
    QVERIFY(!m_effect->isVisible());
    QCOMPARE(m_effect->arrivals().size(), 2);

    m_effect->showEffect(arrivalOf(QStringLiteral("C"), 1));
    QVERIFY(m_effect->isVisible());
    queue()->setTimeouts(kShortMs, kShortMs);
    QTRY_VERIFY_WITH_TIMEOUT(m_effect->arrivals().isEmpty(), kWaitMs);
    QVERIFY(queue()->queuedItems().isEmpty());
    QVERIFY(!m_effect->isVisible());
}

void TstBroGroupEntry::refusedArrivalLeavesOverlayClosed_data()
{
    QTest::addColumn<QString>("flag");
    QTest::addColumn<bool>("fillQueue");
    QTest::newRow("queue full") << QStringLiteral("broflag01") << true;
    QTest::newRow("no animation name") << QString() << false;
    QTest::newRow("name that is no plain folder part") << QStringLiteral("../up") << false;
}

// An arrival the queue does not take or ends at once leaves nothing to
// wait for: the overlay stays closed and its list empty.
void TstBroGroupEntry::refusedArrivalLeavesOverlayClosed()
{
    QFETCH(QString, flag);
    QFETCH(bool, fillQueue);
    if (fillQueue) {
        FlashEffectItem item;
        item.name = QStringLiteral("other");
        item.url = QStringLiteral("http://127.0.0.1:%1/other").arg(m_silent->serverPort());
        for (int i = 0; i < vFlashManager::kMaxQueued; ++i)
            queue()->addFlash(item);
        QCOMPARE(queue()->queuedItems().size(), vFlashManager::kMaxQueued);
    }
    m_effect->showEffect(arrivalOf(QStringLiteral("D"), 2, flag));
    QVERIFY(m_effect->arrivals().isEmpty());
    QVERIFY(!m_effect->isVisible());
    QCOMPARE(m_effect->info().groupName, QStringLiteral("D"));
}

void TstBroGroupEntry::fadeByLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("duration");
    QTest::addColumn<qreal>("holdFrom");
    QTest::newRow("level 5") << 5 << 4500 << 0.4;
    QTest::newRow("level 6") << 6 << 6000 << 0.45;
}

void TstBroGroupEntry::fadeByLevel()
{
    QFETCH(int, level);
    QFETCH(int, duration);
    QFETCH(qreal, holdFrom);
    m_effect->showEffect(arrivalOf(QStringLiteral("E"), level));
    QGraphicsEffect* opacity = m_effect->graphicsEffect();
    QVERIFY(opacity);
    auto* fade = opacity->findChild<QPropertyAnimation*>();
    QVERIFY(fade);
    QCOMPARE(fade->duration(), duration);
    QCOMPARE(fade->propertyName(), QByteArray("opacity"));
    QCOMPARE(fade->keyValueAt(holdFrom).toDouble(), 0.0);
    QCOMPARE(fade->keyValueAt(0.5).toDouble(), 1.0);
    QCOMPARE(fade->keyValueAt(1.0).toDouble(), 0.0);
}

// Shown over the part of the room window it is given (the video), never
// larger than that part and following its layout; without one, centred on the
// window at its own size. Whatever its size, the animation and the click fill
// it and the text stays in its middle.
void TstBroGroupEntry::placedInItsArea_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("placed");
    QTest::newRow("no area") << QRect() << QRect((900 - 375) / 2, (800 - 667) / 2, 375, 667);
    QTest::newRow("a video lower than the overlay") << QRect(200, 60, 700, 460) << QRect(362, 60, 375, 460);
    QTest::newRow("a video larger than the overlay") << QRect(0, 0, 900, 760) << QRect(262, 46, 375, 667);
}

void TstBroGroupEntry::placedInItsArea()
{
    QFETCH(QRect, area);
    QFETCH(QRect, placed);
    // The video inside a column of the window, laid out later than the arrival.
    auto* column = new QWidget(m_room.get());
    column->setGeometry(0, 0, 900, 800);
    auto* video = new QWidget(column);
    video->setGeometry(0, 0, 400, 30);
    column->show();
    m_effect->setShowArea(area.isEmpty() ? nullptr : video);
    m_effect->raise();
    m_effect->showEffect(arrivalOf(QStringLiteral("A"), 3));
    video->setGeometry(area.isEmpty() ? QRect(0, 0, 400, 30) : area);
    QVERIFY(m_effect->isVisible());
    QCOMPARE(m_effect->geometry(), placed);
    QCOMPARE(queue()->geometry(), m_effect->rect());
    QCOMPARE(m_effect->findChild<QPushButton*>(QStringLiteral("pushButton_jump"))->geometry(), m_effect->rect());
    const QPoint offset
        = m_effect->findChild<QLabel*>(QStringLiteral("label_Text"))->geometry().center() - m_effect->rect().center();
    QVERIFY2(qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1,
             qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
}

void TstBroGroupEntry::clicksReachTheRoomWhileUnseen_data()
{
    QTest::addColumn<qreal>("progress");
    QTest::addColumn<bool>("toTheRoom");
    QTest::newRow("fading in, not yet seen") << 0.1 << true;
    QTest::newRow("shown") << 0.6 << false;
    QTest::newRow("faded out") << 1.0 << true;
}

// While the fade keeps it unseen, a click at the overlay's middle goes to
// the room's control under it; once shown, the overlay takes it.
void TstBroGroupEntry::clicksReachTheRoomWhileUnseen()
{
    QFETCH(qreal, progress);
    QFETCH(bool, toTheRoom);
    auto* control = new QPushButton(QStringLiteral("room control"), m_room.get());
    control->setGeometry(400, 380, 100, 40);
    control->show();
    m_effect->raise();
    m_effect->showEffect(arrivalOf(QStringLiteral("F"), 3));
    auto* fade = m_effect->graphicsEffect()->findChild<QPropertyAnimation*>();
    QVERIFY(fade);
    fade->pause();
    fade->setCurrentTime(int(fade->duration() * progress));
    QWidget* hit = m_room->childAt(control->geometry().center());
    QVERIFY(hit);
    QCOMPARE(hit == control, toTheRoom);
}

CV_TEST_MAIN(TstBroGroupEntry)
#include "tst_brogroupentry.moc"
