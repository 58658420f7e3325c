// Mic connection of the room window against the in-process local server: a
// viewer applies and the mic rows follow, the host's question to go live is
// answered to the server while the room is shown, the control-mic button asks
// for the opposite state.
#include "CvKeptSession.h"
#include "LoginChainFixture.h"
#include "MyMessageBox.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "ViewerPanelStart.h"
#include "VImMgr.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VLivePanel.h"
#include "VMicListItem.h"
#include "VTrtcSimulator.h"
#include "VUserMicListWidget.h"
#include "WebEngineTestMain.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {
constexpr int kWaitMs = 30000;
const QString kViewer = QStringLiteral("10001");
const QString kLiveRoom = QStringLiteral("LP10002");

stEnterRoom liveRoomRecord()
{
    stEnterRoom record;
    record.anchorId = kLiveRoom.mid(2);
    record.roomId = kLiveRoom;
    return record;
}

// Where the pictures of a run go (CV_SCREENSHOT_DIR, else the temporary folder).
QString shotPath(const QString& name)
{
    const QString shots = qEnvironmentVariable("CV_SCREENSHOT_DIR", QDir::tempPath());
    QDir().mkpath(shots);
    return QDir(shots).filePath(name);
}

// The "RoomCmd.action" requests of one type and the positions they carried.
QList<int> actionPositions(const VDevServer& server, int actType)
{
    QList<int> positions;
    for (const VDevRequest& request : server.requests(QStringLiteral("RoomCmd.action"))) {
        if (request.message && request.message->intValue(QStringLiteral("actType")) == actType)
            positions << int(request.message->intValue(QStringLiteral("position")));
    }
    return positions;
}
} // namespace

class TstRoomMic : public QObject
{
    Q_OBJECT

private slots:

    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();

    void viewerAppliesAndRowsFollow();
    void holdUpQuestionAnswered();
    void holdUpAnswerOfALeftRoomDropped();
    void controlMicAsksTheOpposite();
    void liveListAsksTheRoomsRanks();

private:
    VDevServer& server() { return m_fixture->server(); }
    bool enterLiveRoom();
    MyMessageBox* question() const;

    std::unique_ptr<LoginChainFixture> m_fixture;
    std::unique_ptr<VLivePanel> m_panel;
};

void TstRoomMic::init()
{
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(startViewerPanel(*m_fixture, m_panel, kWaitMs));
}

void TstRoomMic::cleanup()
{
    leaveOpenRoom(*m_panel, kWaitMs);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<MyMessageBox*>(w))
            box->close();
    }
    m_panel.reset();
    VTrtcSimulator::sync();
    m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

bool TstRoomMic::enterLiveRoom()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    emit live->sigEnterRoomByPanel(liveRoomRecord());
    return QTest::qWaitFor(
        [this, live] {
            return !live->enteringRoom && live->currentRoomId == kLiveRoom && m_panel->roomPushesConnected();
        },
        kWaitMs);
}

MyMessageBox* TstRoomMic::question() const
{
    return m_panel->findChild<MyMessageBox*>(QStringLiteral("holdUpLiveQuestion"));
}

// The viewer's application goes to the server; the reloaded mic list shows
// the viewer's row in the personal room's list and the count on both buttons.
void TstRoomMic::viewerAppliesAndRowsFollow()
{
    QVERIFY(enterLiveRoom());
    auto* list2 = m_panel->findChild<VUserMicListWidget*>(QStringLiteral("widget_micList_2nd"));
    auto* list = m_panel->findChild<VUserMicListWidget*>(QStringLiteral("widget_micList"));
    QVERIFY(list && list2);
    emit VLiveMgr::getInstance()->sigRequestConnectMic(2);
    QTRY_COMPARE_WITH_TIMEOUT(actionPositions(server(), 3), QList<int> { 2 }, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(list2->micButton()->text(), QStringLiteral("连麦申请(1)"), kWaitMs);
    QCOMPARE(list->micButton()->text(), QStringLiteral("连麦申请(1)"));
    const QList<VMicListItem*> rows = list2->micListContents()->findChildren<VMicListItem*>();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first()->userId(), kViewer);
    QCOMPARE(rows.first()->micType(), 2);
    QVERIFY(list->micListContents()->findChildren<VMicListItem*>().isEmpty());
    QVERIFY(m_panel->grab().save(shotPath(QStringLiteral("room-mic-rows.png"))));

    // The viewer leaves the list: the rows go with the next update.
    const QVector<MicListEntry> entries = VLiveMgr::getInstance()->getMicUserIds();
    QCOMPARE(entries.size(), 1);
    VLiveMgr::getInstance()->refuseConfirmOrInviteConnectMic(kViewer, 2, false);
    QTRY_COMPARE_WITH_TIMEOUT(list2->micButton()->text(), QStringLiteral("连麦申请(0)"), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(list2->micListContents()->findChildren<VMicListItem*>().isEmpty(), kWaitMs);
}

// One question for two invitations; the answer goes to the server, which
// refuses it without an invitation of its own.
void TstRoomMic::holdUpQuestionAnswered()
{
    QVERIFY(enterLiveRoom());
    VLiveMgr* live = VLiveMgr::getInstance();
    emit live->sigApplyUpLive();
    emit live->sigApplyUpLive();
    QCOMPARE(m_panel->findChildren<MyMessageBox*>(QStringLiteral("holdUpLiveQuestion")).size(), 1);
    QPointer<MyMessageBox> box = question();
    QVERIFY(box && box->isVisible());
    QCOMPARE(box->text(), QStringLiteral("主持人要抱你上播，是否同意？"));
    QVERIFY(box->grab().save(shotPath(QStringLiteral("room-holdup-question.png"))));
    box->button(QDialogButtonBox::Yes)->click();
    QTRY_COMPARE_WITH_TIMEOUT(actionPositions(server(), 22), QList<int> { 2 }, kWaitMs);
    QVERIFY(actionPositions(server(), 26).isEmpty());

    // The next one is asked again; closing it refuses.
    QTRY_VERIFY(box.isNull());
    emit live->sigApplyUpLive();
    box = question();
    QVERIFY(box);
    box->done(-1);
    QTRY_COMPARE_WITH_TIMEOUT(actionPositions(server(), 26), QList<int> { 2 }, kWaitMs);
    QCOMPARE(actionPositions(server(), 22).size(), 1);
}

// The room is left while the question is open: the answer goes nowhere.
void TstRoomMic::holdUpAnswerOfALeftRoomDropped()
{
    QVERIFY(enterLiveRoom());
    VLiveMgr* live = VLiveMgr::getInstance();
    emit live->sigApplyUpLive();
    QPointer<MyMessageBox> box = question();
    QVERIFY(box);
    emit live->sigCloseLiveRoom(false);
    QTRY_VERIFY_WITH_TIMEOUT(live->currentRoomId.isEmpty() && !m_panel->roomPushesConnected(), kWaitMs);
    if (box)
        box->button(QDialogButtonBox::Yes)->click();
    // A later request shows that nothing was sent before it.
    live->getLiveRoomIsOpenMic(kLiveRoom);
    QTRY_VERIFY_WITH_TIMEOUT(!server().requests(QStringLiteral("LiveRoomCmd.getLiveRoomIsOpenMic")).isEmpty(), kWaitMs);
    QVERIFY(actionPositions(server(), 22).isEmpty());
    QVERIFY(actionPositions(server(), 26).isEmpty());
}

// A click asks for the negation of the button's state; the text follows the
// live manager's answer only.
void TstRoomMic::controlMicAsksTheOpposite()
{
    QVERIFY(enterLiveRoom());
    auto* setMic = m_panel->findChild<QPushButton*>(QStringLiteral("pushButton_setMic"));
    QVERIFY(setMic);
    m_panel->sltControlMic(false);
    setMic->click();
    QTRY_COMPARE_WITH_TIMEOUT(actionPositions(server(), 31), QList<int> { 1 }, kWaitMs);
    emit VLiveMgr::getInstance()->sigLiveRoomControlMic(true);
    QCOMPARE(setMic->text(), QStringLiteral("放麦"));
    setMic->click();
    QTRY_COMPARE_WITH_TIMEOUT(actionPositions(server(), 31), (QList<int> { 1, 0 }), kWaitMs);
    // The viewer has no right: the server refuses and the button stays.
    QCOMPARE(setMic->text(), QStringLiteral("放麦"));
}

void TstRoomMic::liveListAsksTheRoomsRanks()
{
    QVERIFY(enterLiveRoom());
    const auto ranksOf19 = [this] {
        QStringList rooms;
        for (const VDevRequest& request : server().requests(QStringLiteral("CenterCmd.getLiveRoomRankList"))) {
            if (request.message && request.message->intValue(QStringLiteral("rankType")) == 19)
                rooms << request.message->stringValue(QStringLiteral("roomId"));
        }
        return rooms;
    };
    server().clearRequests();
    m_panel->sltLiveListUpdated();
    QTRY_COMPARE_WITH_TIMEOUT(ranksOf19(), QStringList { kLiveRoom }, kWaitMs);
}

CV_WEBENGINE_TEST_MAIN(TstRoomMic)
#include "tst_roommic.moc"
