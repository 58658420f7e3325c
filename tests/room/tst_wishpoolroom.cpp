// The wish pool and the star badge through the room window: the carousel's
// entry and badge after the room is entered, the panel opened from the
// entry, a wish gift whose pushes move entry, panel and badge on, and the
// badge's star page.
#include "LoginChainFixture.h"
#include "vCraouselWidgetMgr.h"
#include "VDevServer.h"
#include "VDevSuperStarCommands.h"
#include "ViewerPanelStart.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VLivePanel.h"
#include "vRevenueLevelCornerWidget.h"
#include "VTrtcSimulator.h"
#include "vWishPoolCountdownBtn.h"
#include "vWishPoolItem.h"
#include "vWishPoolManager.h"
#include "vWishPoolProgressWidget.h"
#include "vWishPoolWidget.h"
#include "WebEngineTestMain.h"

#include <QDir>
#include <QEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <memory>

namespace {

// Notes that the watched widget was shown.
class WishShowSeen : public QObject
{
public:
    // Latches on the first show and is not cleared by a later hide, so a button that shows and
    // hides between two polls still counts as seen.
    bool seen = false;
    // Only observes: the base class's answer is returned, which is false, so the watched widget
    // still handles its events as usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            seen = true;
        return QObject::eventFilter(watched, event);
    }
};
// The limit holds for each single wait, not for the whole test; a wait ends as soon as its
// condition is true.
constexpr int kWaitMs = 30000;
const QString kAnchor = QStringLiteral("10002");
const QString kLiveRoom = QStringLiteral("LP10002");

// Returns -1 when the gift is not in the list, which no expected count equals, so a polling
// comparison goes on waiting until the wish is there with the right number.
int currentOf(const QVector<VWishPoolItemInfo>& wishes, const QString& giftId)
{
    for (const VWishPoolItemInfo& wish : wishes) {
        if (wish.giftId == giftId)
            return wish.currentNum;
    }
    return -1;
}
} // namespace

class TstWishPoolRoom : public QObject
{
    Q_OBJECT

private slots:

    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();
    void wishGiftMovesEntryPanelAndBadge();

private:
    // Declared before the panel, so that implicit destruction, which runs in reverse order, also
    // takes the panel down before the fixture.
    std::unique_ptr<LoginChainFixture> m_fixture;
    std::unique_ptr<VLivePanel> m_panel;
};

void TstWishPoolRoom::init()
{
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(startViewerPanel(*m_fixture, m_panel, kWaitMs));
}

// The room is left and the panel destroyed while the fixture's server still runs; the fixture
// itself goes last, after the instances are reset.
void TstWishPoolRoom::cleanup()
{
    leaveOpenRoom(*m_panel, kWaitMs);
    m_panel.reset();
    VTrtcSimulator::sync();
    m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

void TstWishPoolRoom::wishGiftMovesEntryPanelAndBadge()
{
    VDevServer& server = m_fixture->server();
    // Set before the room is entered, so the badge has a known start: 9000 here, 9100 after the
    // one gift below.
    VDevSuperStarCommands::setStarValue(server, kAnchor, 9000);
    VLiveMgr* live = VLiveMgr::getInstance();
    stEnterRoom record;
    record.anchorId = kAnchor;
    record.roomId = kLiveRoom;
    emit live->sigEnterRoomByPanel(record);
    // The room id alone is not enough: the counts checked after the gift move by push, so the push
    // connection must stand as well.
    QVERIFY(
        QTest::qWaitFor([&] { return live->currentRoomId == kLiveRoom && m_panel->roomPushesConnected(); }, kWaitMs));
    vCraouselWidgetMgr* carousel = m_panel->findChild<vCraouselWidgetMgr*>();
    QVERIFY(carousel);
    QPointer<vRevenueLevelCornerWidget> badge = carousel->revenueCorner();
    QVERIFY(badge);
    QTRY_COMPARE_WITH_TIMEOUT(badge->valueText(), QStringLiteral("9000"), kWaitMs);
    QPointer<vWishPoolProgressWidget> entry = vWishPoolManager::getInstance()->getProgressWidget();
    // The manager hands out the entry, but the carousel is its parent widget.
    QCOMPARE(entry->parentWidget(), carousel);
    QTRY_VERIFY_WITH_TIMEOUT(!entry->isHidden() && entry->wishes().size() == 2, kWaitMs);
    QCOMPARE(entry->anchorId(), kAnchor);

    QTest::mousePress(entry.data(), Qt::LeftButton, {}, QPoint(20, 10));
    QTest::mouseRelease(entry.data(), Qt::LeftButton, {}, QPoint(20, 10));
    vWishPoolManager* manager = vWishPoolManager::getInstance();
    // The pointer is tested first because the poll may run before the manager has a panel.
    QTRY_VERIFY_WITH_TIMEOUT(manager->panel() && manager->panel()->isVisible(), kWaitMs);
    vWishPoolWidget* panel = manager->panel();
    // Sharing the top-level window shows that the panel is embedded in the room window and is no
    // window of its own.
    QCOMPARE(panel->window(), m_panel->window());
    vWishPoolItem* glowSticks = panel->item(2);
    // Pins down which wish stands at index 2 and its starting count; one gift must then turn 32
    // into 33.
    QCOMPARE(glowSticks->wishInfo().giftId, QStringLiteral("G05"));
    QCOMPARE(glowSticks->wishInfo().currentNum, 32);

    // The wish push that follows refills the panel, which may end the combo
    // before a poll sees it: its button's showing is watched instead.
    WishShowSeen comboShown;
    // Installed before the click, since the button may already show while the click is being
    // handled.
    glowSticks->comboButton()->installEventFilter(&comboShown);
    QTest::mouseClick(glowSticks->sendButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!server.requests(QStringLiteral("BagCmd.sendGiftNew")).isEmpty(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(comboShown.seen, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(glowSticks->wishInfo().currentNum, 33, kWaitMs);
    // The entry holds its own wish list, so it is checked apart from the panel's item.
    QTRY_COMPARE_WITH_TIMEOUT(currentOf(entry->wishes(), QStringLiteral("G05")), 33, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(badge->valueText(), QStringLiteral("9100"), kWaitMs);
    const QString shots = qEnvironmentVariable("CV_SCREENSHOT_DIR", QDir::tempPath());
    QDir().mkpath(shots);
    QVERIFY(m_panel->grab().save(QDir(shots).filePath(QStringLiteral("room-wishpool.png"))));

    // The spy must exist before the click, or an emission made during the click would be missed.
    QSignalSpy opened(live, &VLiveMgr::sigOpenBrowser);
    QTest::mouseClick(badge.data(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(opened.size(), 1, kWaitMs);
    const QUrl page(opened.first().first().toString());
    // Only the end of the path is compared, which leaves host and leading folders open.
    QVERIFY(page.path().endsWith(QLatin1String("h5/starLiver/index.html")));
    QCOMPARE(QUrlQuery(page).queryItemValue(QStringLiteral("anchorId")), kAnchor);

    // A live-list update closes the open panel.
    emit live->sigLiveListUpdated();
    // Closing means hiding here: the same panel object is still queried after the signal.
    QTRY_VERIFY_WITH_TIMEOUT(panel->isHidden(), kWaitMs);
}

CV_WEBENGINE_TEST_MAIN(TstWishPoolRoom)
#include "tst_wishpoolroom.moc"
