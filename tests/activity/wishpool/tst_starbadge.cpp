// The star badge, the ring progress and the wish-pool progress entry: the
// badge's texts and levels, its value from the server and its click; the
// ring's arc; the entry's open wishes, rotation, pushes and click.
#include "CvTestMain.h"
#include "WishPoolFixture.h"

#include "vAnnularProgress.h"
#include "VDevPushBuilder.h"
#include "VDevSuperStarCommands.h"
#include "VDevWishPoolCommands.h"
#include "VProtoBufMessage.h"
#include "vRevenueLevelCornerWidget.h"
#include "vUiKitRelay.h"
#include "vWishPoolManager.h"
#include "vWishPoolProgressWidget.h"
#include "vWishPoolWidget.h"

#include <QLabel>
#include <QSignalSpy>
#include <QUrlQuery>

using namespace wishfixture;

namespace {
// Packs a status and a list of wishes into a push for the fixture's anchor, so that a test can
// hand it straight to the entry's slot and check the result at once, without waiting for the
// server.
VProtoMsgPtr wishPush(int status, const QVariantList& infos)
{
    QString error;
    return VDevPushBuilder::build(QStringLiteral("WishPoolResult.WishPoolInfo"),
                                  { { QStringLiteral("anchorId"), kAnchor },
                                    { QStringLiteral("status"), status },
                                    { QStringLiteral("infos"), infos } },
                                  &error);
}

// Builds one element of the push's infos list. A grey of 0 makes an open wish and 1 a greyed one,
// which the entry leaves out. The figures are passed on as given, so current may lie above
// complete, as in 22 of 20.
QVariantMap wishOf(const char* giftId, int grey, int current, int complete, int index)
{
    return { { QStringLiteral("giftId"), QString::fromLatin1(giftId) },
             { QStringLiteral("putGreyStatus"), grey },
             { QStringLiteral("currentNum"), current },
             { QStringLiteral("completeNum"), complete },
             { QStringLiteral("index"), index } };
}
} // namespace

// Qt Test runs init() and cleanup() around each test and each data row, so no row sees the server
// or the managers of the row before. The badge and the ring are built in the tests themselves,
// while the entry comes from vWishPoolManager.
class TstStarBadge : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void starTextAndLevel_data();
    void starTextAndLevel();
    void formTextsBeforeAnyValue();
    void valueComesFromTheServer();
    void leftReleaseOpensTheStarPage();
    void ringSpansAndPlaces_data();
    void ringSpansAndPlaces();
    void ringDrawsItsArc();

    void entryListsOpenWishesAndRotates();
    void entryKeepsItsTextForAWishWithoutGift();
    void pushRebuildsOrHidesTheEntry_data();
    void pushRebuildsOrHidesTheEntry();
    void clickNeedsPressAndReleaseAtOnePoint();

private:
    Server m_server;
};

void TstStarBadge::init()
{
    // A failed QVERIFY in init() makes Qt Test skip the test function, so no test runs against a
    // server that did not start.
    QVERIFY(m_server.start());
    // The badge asks for its value without being given an anchor, so the session has to name the
    // anchor before a test begins.
    enterAnchorRoom();
}

void TstStarBadge::cleanup()
{
    m_server.server.reset();
    // The reset gives the next row new managers. entryKeepsItsTextForAWishWithoutGift depends on
    // it: it expects the form's text from the entry although the test before it filled one with
    // wishes.
    VInstanceOwner::resetAll();
}

void TstStarBadge::starTextAndLevel_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("level");
    QTest::newRow("-5") << qint64(-5) << "-5" << 0;
    QTest::newRow("0") << qint64(0) << "0" << 0;
    QTest::newRow("1999") << qint64(1999) << "1999" << 0;
    // The pairs on either side of a step pin it down: 1999 is still level 0 and 2000 is level 1,
    // just as 1521999 is level 4 and 1522000 level 5.
    QTest::newRow("2000") << qint64(2000) << "2000" << 1;
    QTest::newRow("9999") << qint64(9999) << "9999" << 1;
    // From 10000 on the text counts in units of 10000 with one decimal, so 12345 becomes 1.2w.
    // Below that, and for -5, the plain number stays.
    QTest::newRow("10000") << qint64(10000) << "1.0w" << 1;
    QTest::newRow("12345") << qint64(12345) << "1.2w" << 1;
    // The level follows the value and not the rounded text: 1.9999 is written as 2.0w, yet the
    // level is still 1. The last two rows share the text 152.2w and differ in level for the same
    // reason.
    QTest::newRow("19999") << qint64(19999) << "2.0w" << 1;
    QTest::newRow("22000") << qint64(22000) << "2.2w" << 2;
    QTest::newRow("99999") << qint64(99999) << "10.0w" << 2;
    QTest::newRow("1521999") << qint64(1521999) << "152.2w" << 4;
    QTest::newRow("1522000") << qint64(1522000) << "152.2w" << 5;
}

void TstStarBadge::starTextAndLevel()
{
    QFETCH(qint64, value);
    QFETCH(QString, text);
    QFETCH(int, level);
    vRevenueLevelCornerWidget badge;
    badge.setRevenueInfo(value);
    QCOMPARE(badge.valueText(), text);
    QCOMPARE(badge.shownLevel(), level);
    auto* icon = badge.findChild<QLabel*>(QStringLiteral("label_icon"));
    // A picture path that does not load gives a null pixmap, and two null images compare equal.
    // This check keeps the comparison below from passing on a missing picture.
    QVERIFY(icon->pixmap() && !icon->pixmap()->isNull());
    QCOMPARE(icon->pixmap()->toImage(), QPixmap(vRevenueLevelCornerWidget::levelPicture(level)).toImage());
}

// Before any value the badge shows its form's texts: "5000" and the first level's picture.
void TstStarBadge::formTextsBeforeAnyValue()
{
    vRevenueLevelCornerWidget badge;
    QCOMPARE(badge.valueText(), QStringLiteral("5000"));
    auto* icon = badge.findChild<QLabel*>(QStringLiteral("label_icon"));
    QVERIFY(icon->pixmap() && !icon->pixmap()->isNull());
    QCOMPARE(icon->pixmap()->toImage(),
             QPixmap(QStringLiteral(":/wishPool/WishPool/starLevel/zbrw_icon_lv1.png")).toImage());
}

// The room's value replaces the 0 shown while asking; clearing hides the badge.
void TstStarBadge::valueComesFromTheServer()
{
    vRevenueLevelCornerWidget badge;
    // The 77 differs from the 0 expected next, so that 0 can only come from requestStarValue().
    badge.setRevenueInfo(77);
    // A widget that was never shown counts as hidden, so the badge must be shown here for the last
    // check to prove that clearPage() hides it.
    badge.show();
    badge.requestStarValue();
    QCOMPARE(badge.valueText(), QStringLiteral("0"));
    QTRY_COMPARE_WITH_TIMEOUT(badge.valueText(), QStringLiteral("10.0w"), kWaitMs); // demo value 99999 of 10002
    const QList<VDevRequest> asked = m_server.server->requests(QStringLiteral("ActivityCmd.getSupserStarValue"));
    QCOMPARE(asked.size(), 1);
    // requestStarValue() takes no argument, so the anchor in the request shows that it was read
    // from the session's current room.
    QCOMPARE(asked.first().message->stringValue(QStringLiteral("anchorId")), kAnchor);
    QVERIFY(badge.grab().save(shotPath(QStringLiteral("vRevenueLevelCornerWidget"))));

    // A reply for a room left since is not this room's value.
    VDevSuperStarCommands::setStarValue(*m_server.server, kAnchor, 1522000);
    // The delay holds the reply back until the session has moved to the other room. The request
    // itself still leaves while the first room is current.
    m_server.server->setReplyDelay(QStringLiteral("ActivityCmd.getSupserStarValue"), 500);
    badge.requestStarValue();
    enterAnchorRoom(kOtherRoom, kOtherRoom);
    // settle() sends a probe after the delayed request, and answers keep the request order, so the
    // old reply has surely arrived when the text is compared.
    QVERIFY(m_server.settle());
    QCOMPARE(badge.valueText(), QStringLiteral("0"));
    badge.clearPage();
    QVERIFY(badge.isHidden());
}

void TstStarBadge::leftReleaseOpensTheStarPage()
{
    // The configured base already ends in h5/ and the page's own path starts with h5/ too, hence
    // the doubled part in the path expected below.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("H5WebServer"), QStringLiteral("http://127.0.0.1:9/h5/"));
    vRevenueLevelCornerWidget badge;
    badge.show();
    QSignalSpy opened(vUiKitRelay::getInstance(), &vUiKitRelay::sigOpenBrowser);
    QTest::mouseClick(&badge, Qt::RightButton);
    QVERIFY(opened.isEmpty());
    QTest::mouseClick(&badge, Qt::LeftButton);
    QCOMPARE(opened.size(), 1);
    const QUrl url(opened.first().first().toString());
    QCOMPARE(url.path(), QStringLiteral("/h5/h5/starLiver/index.html"));
    QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("anchorId")), kAnchor);
    QCOMPARE(opened.first().at(1).toBool(), false);
}

void TstStarBadge::ringSpansAndPlaces_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("span");
    QTest::addColumn<QRectF>("arc");
    QTest::addColumn<double>("width");
    // Factors 1.0, 1.0, 0.8: the arc on radius 28.8, 6.4 wide on 64 x 64.
    const QRectF square(32 - 28.8, 32 - 28.8, 57.6, 57.6);
    QTest::newRow("0") << 0.0 << QSize(64, 64) << 0 << square << 6.4;
    // Qt counts arc angles in sixteenths of a degree, and a negative span runs clockwise. A
    // quarter is 90 degrees, so 90 * 16 = 1440.
    QTest::newRow("25") << 25.0 << QSize(64, 64) << -1440 << square << 6.4;
    QTest::newRow("50") << 50.0 << QSize(64, 64) << -2880 << square << 6.4;
    QTest::newRow("100") << 100.0 << QSize(64, 64) << -5760 << square << 6.4;
    // One percent is 57.6 units, so 33.3 gives 1918.08. The fraction is dropped towards zero,
    // which makes -1918 and not -1919.
    QTest::newRow("33.3 truncates") << 33.3 << QSize(64, 64) << -1918 << square << 6.4;
    // The shorter side sets the ring's size, and the ring is centred along the longer one: the
    // middle moves from 32 to 50, which is the shift of 18.
    QTest::newRow("wider than high") << 25.0 << QSize(100, 64) << -1440 << square.translated(18, 0) << 6.4;
}

void TstStarBadge::ringSpansAndPlaces()
{
    QFETCH(double, value);
    QFETCH(QSize, size);
    QFETCH(int, span);
    QFETCH(QRectF, arc);
    QFETCH(double, width);
    vAnnularProgress ring;
    ring.setFactors(1.0, 1.0, 0.8);
    ring.setValue(value);
    QCOMPARE(ring.arcSpan(), span);
    const QRectF got = ring.arcRect(size);
    // A value such as 32 - 28.8 has no exact binary form, so the places are compared with a small
    // tolerance instead of for equality.
    QVERIFY2(qAbs(got.x() - arc.x()) < 1e-6 && qAbs(got.width() - arc.width()) < 1e-6,
             qPrintable(QStringLiteral("%1 %2").arg(got.x()).arg(got.width())));
    QVERIFY(qAbs(ring.arcWidth(size) - width) < 1e-6);
}

// A quarter: the arc's colour from 12 to 3 o'clock, the outer disc's grey
// at 6 o'clock; a full ring reaches 6 o'clock too.
void TstStarBadge::ringDrawsItsArc()
{
    vAnnularProgress ring;
    ring.resize(64, 64);
    ring.setFactors(1.0, 1.0, 0.8);
    ring.setArcBrush(QBrush(QColor(255, 0, 0)));
    ring.setValue(25);
    const QImage quarter = ring.grab().toImage();
    // The point lies 20 right of and 20 above the centre, about 28.3 away from it. That is inside
    // the band from 25.6 to 32, so the pixel is clear of the arc's edges.
    const QColor atHalfPast = quarter.pixelColor(32 + 20, 32 - 20); // 1:30 on the ring
    const QColor atSix = quarter.pixelColor(32, 32 + 28);
    QCOMPARE(atHalfPast, QColor(255, 0, 0));
    QCOMPARE(atSix, QColor(0x80, 0x80, 0x80));
    ring.setValue(100);
    QCOMPARE(ring.grab().toImage().pixelColor(32, 32 + 28), QColor(255, 0, 0));
    QVERIFY(ring.grab().save(shotPath(QStringLiteral("vAnnularProgress"))));
}

// The served pool: G05 (index 2), G09 greyed, G100 over its goal; the entry
// lists the two open ones in the reply's order and turns every period.
void TstStarBadge::entryListsOpenWishesAndRotates()
{
    QPointer<vWishPoolProgressWidget> entry = vWishPoolManager::getInstance()->getProgressWidget();
    entry->requestWishPool(kAnchor);
    QTRY_VERIFY_WITH_TIMEOUT(!entry->isHidden(), kWaitMs);
    QStringList gifts;
    for (const VWishPoolItemInfo& wish : entry->wishes())
        gifts << wish.giftId;
    // The entry keeps the order of the reply and does not sort by index: G05 has index 2 and still
    // comes before G100 with index 0.
    QCOMPARE(gifts, (QStringList { "G05", "G100" }));
    QCOMPARE(entry->progressText(), QStringLiteral("<font color = #FF10FFDD >32</font>/50"));
    QVERIFY(entry->rotationTimer()->isActive());
    QCOMPARE(entry->rotationTimer()->interval(), vWishPoolProgressWidget::kRotationMs);
    QVERIFY(entry->grab().save(shotPath(QStringLiteral("vWishPoolProgressWidget"))));
    // The slot is called by hand, so the test need not wait for the timer's period. The second
    // wish shows 22 of 20, as the figure is not capped at the goal.
    entry->sltSwitchShow();
    QCOMPARE(entry->progressText(), QStringLiteral("<font color = #FF10FFDD >22</font>/20"));
    entry->sltSwitchShow();
    QCOMPARE(entry->currentPosition(), 0);
    // Three open wishes turn through all three.
    entry->onWishPoolInfoBroadcast(
        wishPush(1, { wishOf("G05", 0, 3, 10, 0), wishOf("G100", 0, 22, 20, 1), wishOf("G02", 0, 1, 4, 2) }));
    entry->sltSwitchShow();
    entry->sltSwitchShow();
    QCOMPARE(entry->currentPosition(), 2);
    entry->sltSwitchShow();
    QCOMPARE(entry->currentPosition(), 0);
    entry->sltSwitchShow();
    entry->sltSwitchShow();
    // At position 2 a rebuild of two wishes turns to the first next.
    entry->onWishPoolInfoBroadcast(wishPush(1, { wishOf("G05", 0, 1, 9, 0), wishOf("G02", 0, 2, 9, 1) }));
    // The rebuild shows the first wish but does not set the position back to 0. The next turn
    // therefore wraps to 0 and shows 1 of 9 once more; starting from 0 it would have gone on to 2
    // of 9.
    QCOMPARE(entry->progressText(), QStringLiteral("<font color = #FF10FFDD >1</font>/9"));
    entry->sltSwitchShow();
    QCOMPARE(entry->currentPosition(), 0);
    QCOMPARE(entry->progressText(), QStringLiteral("<font color = #FF10FFDD >1</font>/9"));

    // A failed load keeps what the entry shows.
    VDevWishPoolCommands::setMode(*m_server.server, VDevWishPoolCommands::Refused);
    entry->requestWishPool(kAnchor);
    // Without this wait the checks below could run before the refusal has arrived and would prove
    // nothing.
    QVERIFY(m_server.settle());
    QCOMPARE(entry->wishes().size(), 2);
    QVERIFY(!entry->isHidden());
}

// The form's progress text stays until a wish with a gift is shown: a wish
// without a gift id changes neither picture nor text, yet the entry shows.
void TstStarBadge::entryKeepsItsTextForAWishWithoutGift()
{
    // The form writes the colour attribute without blanks around the equals sign and a filled
    // entry writes it with them, so the two texts differ even for equal figures.
    const QString form = QStringLiteral("<font color=#FF10FFDD >888</font>/888");
    QPointer<vWishPoolProgressWidget> entry = vWishPoolManager::getInstance()->getProgressWidget();
    QCOMPARE(entry->progressText(), form);
    QVariantMap noGift = wishOf("G05", 0, 3, 10, 0);
    noGift.remove(QStringLiteral("giftId"));
    entry->onWishPoolInfoBroadcast(wishPush(1, { noGift, wishOf("G02", 0, 1, 4, 1) }));
    QVERIFY(!entry->isHidden());
    // The wish without a gift still counts in the list and takes its turn, which is why one switch
    // is needed to reach G02.
    QCOMPARE(entry->wishes().size(), 2);
    QCOMPARE(entry->progressText(), form);
    entry->sltSwitchShow();
    QCOMPARE(entry->progressText(), QStringLiteral("<font color = #FF10FFDD >1</font>/4"));
    entry->clearPage();
}

void TstStarBadge::pushRebuildsOrHidesTheEntry_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QVariantList>("infos");
    QTest::addColumn<int>("listed");
    QTest::newRow("open pool") << 1 << QVariantList { wishOf("G05", 0, 3, 10, 0), wishOf("G09", 1, 0, 3, 1) } << 1;
    // The pool's status outweighs its wishes: G05 is open, yet status 0 empties the list and hides
    // the entry.
    QTest::newRow("closed pool with open wishes") << 0 << QVariantList { wishOf("G05", 0, 3, 10, 0) } << 0;
    QTest::newRow("every wish greyed") << 1 << QVariantList { wishOf("G09", 1, 0, 3, 1) } << 0;
}

void TstStarBadge::pushRebuildsOrHidesTheEntry()
{
    QFETCH(int, status);
    QFETCH(QVariantList, infos);
    QFETCH(int, listed);
    QPointer<vWishPoolProgressWidget> entry = vWishPoolManager::getInstance()->getProgressWidget();
    // A new entry starts out hidden. Filling it first makes the hiding a real change, and its text
    // of 1 of 2 cannot be mistaken for the 3 of 10 expected later.
    entry->onWishPoolInfoBroadcast(wishPush(1, { wishOf("G02", 0, 1, 2, 0) }));
    QVERIFY(!entry->isHidden());
    entry->onWishPoolInfoBroadcast(wishPush(status, infos));
    QCOMPARE(entry->wishes().size(), listed);
    QCOMPARE(entry->isHidden(), listed == 0);
    QCOMPARE(entry->rotationTimer()->isActive(), listed > 0);
    if (listed)
        QCOMPARE(entry->progressText(), QStringLiteral("<font color = #FF10FFDD >3</font>/10"));
    // An empty message pointer must be ignored: neither the list of a shown entry nor the empty
    // list of a hidden one changes.
    entry->onWishPoolInfoBroadcast(VProtoMsgPtr());
    QCOMPARE(entry->wishes().size(), listed);
}

void TstStarBadge::clickNeedsPressAndReleaseAtOnePoint()
{
    QPointer<vWishPoolProgressWidget> entry = vWishPoolManager::getInstance()->getProgressWidget();
    entry->show();
    QSignalSpy clicks(entry.data(), &vWishPoolProgressWidget::clicked);
    QTest::mousePress(entry.data(), Qt::LeftButton, {}, QPoint(10, 5));
    // The release is one pixel beside the press, which is enough for it not to count as a click.
    QTest::mouseRelease(entry.data(), Qt::LeftButton, {}, QPoint(11, 5));
    QVERIFY(clicks.isEmpty());
    entry->requestWishPool(kAnchor);
    // The button does not matter, only the point: a right press and release at the same place is a
    // click too.
    QTest::mousePress(entry.data(), Qt::RightButton, {}, QPoint(10, 5));
    QTest::mouseRelease(entry.data(), Qt::RightButton, {}, QPoint(10, 5));
    QCOMPARE(clicks.size(), 1);
    vWishPoolManager* manager = vWishPoolManager::getInstance();
    // Nothing waits between the click and this check, so the manager has to take the anchor during
    // the click and not with the pool's reply.
    QCOMPARE(manager->anchorId(), kAnchor);
    QTRY_VERIFY_WITH_TIMEOUT(manager->panel() && manager->panel()->isVisible(), kWaitMs);
    // No host window is set in these tests, so there is no parent to take the panel with it, and
    // the test deletes it before cleanup() runs.
    delete manager->panel().data();
}

CV_TEST_MAIN(TstStarBadge)
#include "tst_starbadge.moc"
