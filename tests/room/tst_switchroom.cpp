// Switching rooms from the room window while the viewer only applied for
// the mic: the application is withdrawn in the old room, with the own
// connect type, before the new room is entered.
#include "LoginChainFixture.h"
#include "PanelTestWindows.h"
#include "VDevServer.h"
#include "ViewerPanelStart.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VLivePanel.h"
#include "VProtoBufMessage.h"
#include "VTrtcSimulator.h"
#include "WebEngineTestMain.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
constexpr int kWaitMs = 30000;
const QString kViewer = QStringLiteral("10001");
const QString kAnchor = QStringLiteral("10002");
const QString kOldRoom = QStringLiteral("880001");
const QString kNewRoom = QStringLiteral("LP10010");

stEnterRoom switchRecord(const QString& roomId, const QString& anchorId)
{
    stEnterRoom record;
    record.anchorId = anchorId;
    record.roomId = roomId;
    return record;
}
} // namespace

class TstSwitchRoom : public QObject
{
    Q_OBJECT

private slots:

    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();
    void switchWithdrawsApplication_data();
    void switchWithdrawsApplication();

private:
    VDevServer& server() { return m_fixture->server(); }
    bool enterAndWait(const stEnterRoom& record);

    std::unique_ptr<LoginChainFixture> m_fixture;
    std::unique_ptr<VLivePanel> m_panel;
};

void TstSwitchRoom::init()
{
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(startViewerPanel(*m_fixture, m_panel, kWaitMs));
}

void TstSwitchRoom::cleanup()
{
    leaveOpenRoom(*m_panel, kWaitMs);
    takeBoxTexts();
    m_panel.reset();
    VTrtcSimulator::sync();
    m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

bool TstSwitchRoom::enterAndWait(const stEnterRoom& record)
{
    VLiveMgr* live = VLiveMgr::getInstance();
    emit live->sigEnterRoomByPanel(record);
    return QTest::qWaitFor(
        [this, live, record] {
            return !live->enteringRoom && live->currentRoomId == record.roomId && m_panel->roomPushesConnected();
        },
        kWaitMs);
}

void TstSwitchRoom::switchWithdrawsApplication_data()
{
    QTest::addColumn<int>("connectType");
    QTest::newRow("voice application") << 1;
    QTest::newRow("video application") << 2;
}

// Nobody is on the mic (the connected user's type is 0); the own
// application still goes, sent in the old room.
void TstSwitchRoom::switchWithdrawsApplication()
{
    QFETCH(int, connectType);
    VLiveMgr* live = VLiveMgr::getInstance();
    QVERIFY(enterAndWait(switchRecord(kOldRoom, kAnchor)));
    live->applyConnectMic(kAnchor, connectType);
    QTRY_COMPARE_WITH_TIMEOUT(live->ownMicPosition, connectType, kWaitMs);
    QCOMPARE(live->micPosition, 0);
    server().clearRequests();
    QSignalSpy closedBroadCast(live, &VLiveMgr::sigCloseConnectMicBroadCast);
    QVERIFY(enterAndWait(switchRecord(kNewRoom, QStringLiteral("10010"))));
    // Only the switch's own withdrawal closes the confirmation dialog.
    QCOMPARE(closedBroadCast.size(), 1);
    QList<VDevRequest> withdrawals;
    for (const VDevRequest& request : server().requests(QStringLiteral("RoomCmd.action"))) {
        if (request.message->intValue(QStringLiteral("actType")) == 4)
            withdrawals << request;
    }
    // The closing room may withdraw what its mic list still shows as well;
    // every withdrawal is the own one, in the old room, of the own type.
    QVERIFY(!withdrawals.isEmpty());
    for (const VDevRequest& withdrawal : withdrawals) {
        QCOMPARE(withdrawal.message->stringValue(QStringLiteral("roomId")), kOldRoom);
        QCOMPARE(withdrawal.message->stringValue(QStringLiteral("targetId")), kViewer);
        QCOMPARE(int(withdrawal.message->intValue(QStringLiteral("position"))), connectType);
    }
}

CV_WEBENGINE_TEST_MAIN(TstSwitchRoom)
#include "tst_switchroom.moc"
