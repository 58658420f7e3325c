// The room window's entering and leaving part against a fake host: the
// checks that refuse an entry, the pending entry started by a close, the
// order of what a leave asks of the window, the room status and the
// entry line of a room check.
#include "CvFakeRoomHost.h"
#include "CvLogCapture.h"
#include "CvMessageBoxes.h"
#include "CvTestMain.h"
#include "PushPageLines.h"
#include "QMyButton.h"
#include "VGlobalConfig.h"
#include "vLiveGradeButton.h"
#include "VLiveMgr.h"
#include "vNewUserList.h"
#include "VPlayerSlider.h"
#include "VRoomVisit.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <memory>

namespace {

const QString kOwn = QStringLiteral("10001");
const QString kAlreadyIn = QStringLiteral("您已在房间中~");
const QString kBusy = QStringLiteral("正在打开直播间，不能同时进房");

// The form's widgets the part drives, as plain children of one parent.
struct VisitForm
{
    VisitForm()
    {
        auto* list = new QStackedWidget(&root);
        list->addWidget(new QWidget(list));
        list->addWidget(new QWidget(list));
        w.liveList = list;
        w.micList = new QWidget(&root);
        w.roomOptionsButton = new QPushButton(&root);
        w.redPoint = new QLabel(&root);
        w.atButton = new QPushButton(&root);
        w.bubbleButton = new QPushButton(&root);
        w.sendPublic = new QPushButton(&root);
        w.sendPrivate = new QPushButton(&root);
        w.talkToPrivate = new QComboBox(&root);
        w.microPhone = new QMyButton(&root);
        w.soundCatch = new QMyButton(&root);
        w.aec = new QCheckBox(&root);
        w.ans = new QCheckBox(&root);
        w.agc = new QCheckBox(&root);
        w.playerSlider = new VPlayerSlider(&root);
        w.closeLiveButton = new QPushButton(&root);
        w.unionLiveButton = new QPushButton(&root);
        w.setMicButton = new QPushButton(&root);
        w.addAnchorButton = new QPushButton(&root);
        w.gradeButton = new vLiveGradeButton(&root);
        w.tyrantButton = new QPushButton(&root);
        w.nobilityButton = new QPushButton(&root);
        w.figures = { new QLabel(&root), new QLabel(&root), w.nobilityButton, w.tyrantButton };
        w.banner = new QWidget(&root);
        w.onlineList = new vNewUserList(&root);
        w.onlineCount = new QLabel(&root);
        w.roomName = new QLabel(&root);
    }

    QWidget root;
    VRoomVisitWidgets w;
};

// The live manager's room fields a case sets, put back when it ends.
struct RoomFields
{
    explicit RoomFields(VLiveMgr* live)
        : live(live)
        , currentRoomId(live->currentRoomId)
        , roomState(live->roomState)
        , roomType(live->roomType)
        , roleType(live->roleType)
        , inRoom(live->inRoom)
        , playback(live->playback)
        , liveUserId(live->liveUserId)
        , roomPassword(live->roomPassword)
        , fightState(live->fightData.state)
        , micAdminId(live->micAdminId)
    {
    }
    ~RoomFields()
    {
        live->currentRoomId = currentRoomId;
        live->roomState = roomState;
        live->roomType = roomType;
        live->roleType = roleType;
        live->inRoom = inRoom;
        live->playback = playback;
        live->liveUserId = liveUserId;
        live->roomPassword = roomPassword;
        live->fightData.state = fightState;
        live->micAdminId = micAdminId;
        live->pendingEnter = stPendingEnterRoom();
        live->clearEnteringRoom();
    }
    VLiveMgr* live;
    QString currentRoomId;
    int roomState;
    int roomType;
    int roleType;
    bool inRoom;
    bool playback;
    QString liveUserId;
    QString roomPassword;
    int fightState;
    QString micAdminId;
};

stEnterRoom entryOf(const QString& roomId, const QString& anchorId = QString())
{
    stEnterRoom record;
    record.roomId = roomId;
    record.anchorId = anchorId;
    return record;
}

// The entry records the live manager was asked to start, by kind.
struct StartedEntries : QObject
{
    explicit StartedEntries(VLiveMgr* live)
    {
        connect(live, &VLiveMgr::sigEnterRoom, this,
                [this](const stEnterRoom& record) { entries << QStringLiteral("enter ") + record.roomId; });
        connect(live, &VLiveMgr::sigStartPlayback, this, [this](const stEnterRoom& record) {
            entries << QStringLiteral("playback %1 %2").arg(record.roomId, record.videoUrl);
        });
    }
    QStringList entries;
};

// What a leave asks first (the pop-ups closed once more after the pushes
// go: a push during the leave may have opened one), and the window's
// no-room status.
const QStringList kLeaveStart
    = { "closeRoomPopups",       "hideMicAvatars",       "clearMicLists",   "closeOwnVideo",
        "advanceRoomGeneration", "disconnectRoomPushes", "closeRoomPopups", "setShownRoom , , " };
const QStringList kCloseStatus
    = { "setOnlineCount 0", "clearMicLists",   "hideGoLivePanels",    "clearLiveQueue",    "hideMicAvatars",
        "hideRoomBanners",  "resetPkMoveItem", "hideRoomOptionPanel", "setMicMuted false", "closeRoomBoxes",
        "closeRoomEffects", "reloadChatPages", "sltSetLabelLocation " };

// The registry takes the own record only while another user is logged in.
void addOwnUser(const QString& nickName, bool cloak)
{
    VGlobalConfig* config = VGlobalConfig::getInstance();
    config->setConfig(QStringLiteral("userId"), QStringLiteral("19999"));
    addCachedUser(kOwn, nickName);
    config->setConfig(QStringLiteral("userId"), kOwn);
    const QSharedPointer<vUserInfo> me = vUserInfoManager::getInstance()->getUserInfo(kOwn);
    QVERIFY(me);
    me->setWarriorCloak(cloak);
}

} // namespace

class TstRoomVisit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void refusedEntry_data();
    void refusedEntry();
    void closeWithoutRoom_data();
    void closeWithoutRoom();
    void leaveSequence_data();
    void leaveSequence();
    void leaveOfAPartGoneDoesNothing();
    void onlineUsersOfAnOlderRoom_data();
    void onlineUsersOfAnOlderRoom();
    void openStatus_data();
    void openStatus();
    void roomCheckLine_data();
    void roomCheckLine();

private:
    std::unique_ptr<RoomFields> m_fields;
};

void TstRoomVisit::initTestCase()
{
    VLiveMgr::install();
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kOwn);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QString());
}

void TstRoomVisit::init()
{
    m_fields = std::make_unique<RoomFields>(VLiveMgr::getInstance());
}

void TstRoomVisit::cleanup()
{
    m_fields.reset();
    takeBoxTexts();
}

// Refused before anything is sent: no host call, no entering flag, no
// pending entry; the user sees why.
void TstRoomVisit::refusedEntry_data()
{
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<QString>("shownRoom");
    QTest::addColumn<bool>("entering");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("toast");

    QTest::newRow("no room") << QString() << QString() << false << QStringLiteral("没有指定房间，不能进房")
                             << QString();
    QTest::newRow("voice room") << QStringLiteral("AU123") << QString() << false
                                << QStringLiteral("语音房领域未开拓，敬请期待~") << QString();
    QTest::newRow("the room shown") << QStringLiteral("LP10002") << QStringLiteral("LP10002") << false << QString()
                                    << kAlreadyIn;
    QTest::newRow("an entry running") << QStringLiteral("LP10002") << QStringLiteral("LP10003") << true << QString()
                                      << kBusy;
}

void TstRoomVisit::refusedEntry()
{
    QFETCH(QString, roomId);
    QFETCH(QString, shownRoom);
    QFETCH(bool, entering);
    QFETCH(QString, box);
    QFETCH(QString, toast);

    VLiveMgr* live = VLiveMgr::getInstance();
    live->currentRoomId = shownRoom;
    live->playback = false;
    if (entering)
        live->setEnteringRoom();
    CvFakeRoomHost host;
    VisitForm form;
    VRoomVisit visit(host, form.w);
    QStringList toasts;
    connect(live, &VLiveMgr::sigShowToast, &visit, [&toasts](const QString& text) { toasts << text; });
    int raised = 0;
    connect(live, &VLiveMgr::sigShowAnchorPanel, &visit, [&raised] { ++raised; });

    visit.enterRoomByPanel(entryOf(roomId));

    QCOMPARE(host.calls, QStringList());
    QCOMPARE(live->enteringRoom, entering);
    QVERIFY(!live->pendingEnter.valid);
    QCOMPARE(takeBoxTexts(), box.isEmpty() ? QStringList() : QStringList { box });
    QCOMPARE(toasts, toast.isEmpty() ? QStringList() : QStringList { toast });
    // The room already shown, or being opened, comes to the front.
    QCOMPARE(raised, toast.isEmpty() ? 0 : 1);
}

// With no room shown a close starts the pending entry once (a recording as
// a playback, its password given back), or ends the entry.
void TstRoomVisit::closeWithoutRoom_data()
{
    QTest::addColumn<bool>("pending");
    QTest::addColumn<QString>("videoUrl");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QStringList>("started");

    QTest::newRow("nothing pending") << false << QString() << QString() << QStringList();
    QTest::newRow("a room") << true << QString() << QString() << QStringList { "enter LP10002" };
    QTest::newRow("a locked room") << true << QString() << QStringLiteral("1234") << QStringList { "enter LP10002" };
    QTest::newRow("a recording") << true << QStringLiteral("http://127.0.0.1/v.mp4") << QString()
                                 << QStringList { "playback LP10002 http://127.0.0.1/v.mp4" };
}

void TstRoomVisit::closeWithoutRoom()
{
    QFETCH(bool, pending);
    QFETCH(QString, videoUrl);
    QFETCH(QString, password);
    QFETCH(QStringList, started);

    VLiveMgr* live = VLiveMgr::getInstance();
    live->roomState = 0;
    live->roomPassword.clear();
    live->setEnteringRoom();
    live->pendingEnter = stPendingEnterRoom();
    live->pendingEnter.valid = pending;
    live->pendingEnter.roomId = QStringLiteral("LP10002");
    live->pendingEnter.videoUrl = videoUrl;
    live->pendingEnter.password = password;
    CvFakeRoomHost host;
    VisitForm form;
    VRoomVisit visit(host, form.w);
    StartedEntries entries(live);

    visit.closeLiveRoom(true);

    QCOMPARE(entries.entries, started);
    QCOMPARE(host.calls, QStringList({ "keepVolumes", "closePkViewsAndBoxes" }));
    QVERIFY(!live->pendingEnter.valid);
    QCOMPARE(live->roomPassword, password);
    // The entry started keeps the flag; with nothing to start it ends.
    QCOMPARE(live->enteringRoom, pending);

    // Started once: the next close has nothing left to start.
    visit.closeLiveRoom(true);
    QCOMPARE(entries.entries, started);
    QVERIFY(!live->enteringRoom);
}

// A leave in order: the room's own mic and video first, the generation
// moved on before the room goes; then the no-room status, the room's chat,
// renders and widgets; the layout without a room unless an entry waits.
void TstRoomVisit::leaveSequence_data()
{
    QTest::addColumn<int>("roomState");
    QTest::addColumn<bool>("inRoom");
    QTest::addColumn<bool>("pending");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("started");

    const QStringList ownRoomAfter
        = QStringList { "refillCameraList", "closeGuardPopups", "hideMicAvatars", "clearMicLists" };
    QTest::newRow("own live room") << 1 << false << false
                                   << QStringList { "keepVolumes", "closePkViewsAndBoxes" } + kLeaveStart + kCloseStatus
            + ownRoomAfter
            + QStringList { "clearRoomChat true", "resetRoomRenders false", "resetRoomWidgets", "splitChatLater" }
                                   << QStringList();
    QTest::newRow("own live room, in the room") << 1 << true << false
                                                << QStringList { "keepVolumes", "closePkViewsAndBoxes" } + kLeaveStart
            + QStringList { "closePkOfRoom" } + kCloseStatus + ownRoomAfter
            + QStringList { "clearRoomChat true", "resetRoomRenders true", "resetRoomWidgets",
                            "splitChatLater",     "clearRoomInfo",         "clearWebPublic" }
                                                << QStringList();
    const QStringList unionAfter = QStringList { "refillCameraList", "clearRoomChat false", "resetRoomRenders true",
                                                 "closeGuardPopups", "clearTalent",         "resetRoomWidgets" }
        + kCloseStatus;
    QTest::newRow("union room") << 2 << true << false
                                << QStringList { "keepVolumes", "closePkViewsAndBoxes" } + kLeaveStart + unionAfter
            + QStringList { "splitChatLater", "clearRoomInfo", "clearWebPublic" }
                                << QStringList();
    QTest::newRow("union room, an entry waiting") << 2 << true << true
                                                  << QStringList { "keepVolumes", "closePkViewsAndBoxes" } + kLeaveStart
            + unionAfter + QStringList { "clearRoomInfo", "clearWebPublic" }
                                                  << QStringList { "enter LP10010" };
}

void TstRoomVisit::leaveSequence()
{
    QFETCH(int, roomState);
    QFETCH(bool, inRoom);
    QFETCH(bool, pending);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, started);

    VLiveMgr* live = VLiveMgr::getInstance();
    live->roomState = roomState;
    live->inRoom = inRoom;
    live->fightData.state = 0;
    live->pendingEnter = stPendingEnterRoom();
    live->pendingEnter.valid = pending;
    live->pendingEnter.roomId = QStringLiteral("LP10010");
    CvFakeRoomHost host;
    VisitForm form;
    form.w.liveList->setCurrentIndex(1);
    form.w.micList->hide();
    form.w.closeLiveButton->setText(QStringLiteral("返回房间"));
    VRoomVisit visit(host, form.w);
    StartedEntries entries(live);
    const int generation = host.generation;
    CvLogCapture log;

    visit.closeLiveRoom(true);

    QTRY_COMPARE(host.calls, expected);
    // The leave's one line, whatever the leave request did.
    QStringList lines;
    for (const QString& line : log.joined().split(QLatin1Char('\n'))) {
        if (line.contains(QStringLiteral("VLivePanel")) || line.contains(QStringLiteral("退出")))
            lines.append(line.trimmed());
    }
    QCOMPARE(lines,
             QStringList { roomState == 1 ? QStringLiteral("退出独立直播间") : QStringLiteral("退出公会直播间") });
    QCOMPARE(host.generation, generation + 1);
    QCOMPARE(host.shownRoom, QStringList({ QString(), QString(), QString() }));
    QCOMPARE(entries.entries, started);
    QVERIFY(!live->pendingEnter.valid);
    // Without a waiting entry the lists show the mic list again.
    QCOMPARE(form.w.liveList->currentIndex(), pending ? 1 : 0);
    QCOMPARE(form.w.micList->isHidden(), pending);
    QCOMPARE(form.w.closeLiveButton->text(), QStringLiteral("退出房间"));
    QVERIFY(form.w.closeLiveButton->isHidden());
}

// The leave's continuation belongs to the part that asked: once the part is
// gone it asks nothing of the window.
void TstRoomVisit::leaveOfAPartGoneDoesNothing()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    live->roomState = 1;
    live->inRoom = false;
    CvFakeRoomHost host;
    VisitForm form;
    auto gone = std::make_unique<VRoomVisit>(host, form.w);
    gone->closeLiveRoom(true);
    const QStringList asked = host.calls;
    QCOMPARE(asked.last(), QStringLiteral("advanceRoomGeneration"));
    gone.reset();

    // A second leave, asked later, settles after the first one would have.
    CvFakeRoomHost later;
    VRoomVisit visit(later, form.w);
    visit.closeLiveRoom(true);
    QTRY_VERIFY(later.calls.contains(QStringLiteral("splitChatLater")));
    QCOMPARE(host.calls, asked);
}

// The online users' continuation seats the room's host only while the
// room asked for is still shown: a room changed since drops it.
void TstRoomVisit::onlineUsersOfAnOlderRoom_data()
{
    QTest::addColumn<bool>("roomChanged");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("same room") << false << QStringList { "showHosterOnMic 10020" };
    QTest::newRow("room changed") << true << QStringList();
}

void TstRoomVisit::onlineUsersOfAnOlderRoom()
{
    QFETCH(bool, roomChanged);
    QFETCH(QStringList, expected);

    VLiveMgr* live = VLiveMgr::getInstance();
    live->micAdminId = QStringLiteral("10020");
    CvFakeRoomHost host;
    VisitForm form;
    VRoomVisit visit(host, form.w);
    // A second part asked after it: its answer comes after the first one's.
    CvFakeRoomHost laterHost;
    VisitForm laterForm;
    VRoomVisit later(laterHost, laterForm.w);

    visit.loadLiveRoomData(QStringLiteral("LP10002"), QStringLiteral("10002"), true);
    if (roomChanged)
        host.advanceRoomGeneration();
    later.loadLiveRoomData(QStringLiteral("LP10002"), QStringLiteral("10002"), true);

    QTRY_VERIFY(laterHost.calls.contains(QStringLiteral("showHosterOnMic 10020")));
    host.calls.removeAll(QStringLiteral("advanceRoomGeneration"));
    QCOMPARE(host.calls, expected);
}

// The status of an opened room: audio on, the go-live panels away, the
// banners and the room's requests; the anchor's figures only while the
// room has an anchor; a recording shows no grade or banner.
void TstRoomVisit::openStatus_data()
{
    QTest::addColumn<int>("roomType");
    QTest::addColumn<QString>("liveAnchor");
    QTest::addColumn<bool>("playback");
    QTest::addColumn<bool>("figures");

    QTest::newRow("live room") << 1 << QString() << false << true;
    QTest::newRow("channel without anchor") << 2 << QString() << false << false;
    QTest::newRow("channel with anchor") << 2 << QStringLiteral("10002") << false << true;
    QTest::newRow("recording") << 1 << QString() << true << true;
}

void TstRoomVisit::openStatus()
{
    QFETCH(int, roomType);
    QFETCH(QString, liveAnchor);
    QFETCH(bool, playback);
    QFETCH(bool, figures);

    VLiveMgr* live = VLiveMgr::getInstance();
    live->roomType = roomType;
    live->roleType = 0;
    live->inRoom = true;
    live->liveUserId = liveAnchor;
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QStringLiteral("LP10002"));
    CvFakeRoomHost host;
    VisitForm form;
    form.w.aec->setChecked(true);
    form.w.sendPrivate->setEnabled(true);
    form.w.gradeButton->show();
    form.w.banner->show();
    for (QWidget* figure : qAsConst(form.w.figures))
        figure->setVisible(!figures);
    VRoomVisit visit(host, form.w);

    visit.setPanelStatusInOpenLive(true, playback);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QString());

    QCOMPARE(host.calls,
             QStringList({ "hideGoLivePanels", "openMicAvatars false, false", "showRoomBanners",
                           "requestHeadLine LP10002", "prepareQuickInputs", "timeoutPkItem", "requestRoomAngelInfo" }));
    QCOMPARE(host.locates, 1);
    QCOMPARE(form.w.closeLiveButton->text(), QStringLiteral("返回房间"));
    QVERIFY(form.w.closeLiveButton->isEnabled());
    QVERIFY(form.w.sendPublic->isEnabled());
    QVERIFY(!form.w.sendPrivate->isEnabled());
    QVERIFY(form.w.microPhone->isEnabled());
    QVERIFY(!form.w.aec->isChecked());
    for (QWidget* figure : qAsConst(form.w.figures))
        QCOMPARE(!figure->isHidden(), figures);
    QCOMPARE(form.w.gradeButton->isHidden(), playback);
    QCOMPARE(form.w.banner->isHidden(), playback);
}

// The line of a user who came by a room check: the nick name as text, the
// cloak's name instead of it; nothing without the check.
void TstRoomVisit::roomCheckLine_data()
{
    QTest::addColumn<QString>("nickName");
    QTest::addColumn<bool>("cloak");
    QTest::addColumn<bool>("roomCheck");
    QTest::addColumn<QStringList>("expected");

    const QString line = QStringLiteral("insertPublicChatText <font color = #FFFFFF >%1 通过查房来了直播间</font>, ");
    QTest::newRow("plain name") << QStringLiteral("Ann") << false << true << QStringList { line.arg("Ann") };
    QTest::newRow("markup in the name") << QStringLiteral("<b>Ann</b>") << false << true
                                        << QStringList { line.arg("&lt;b&gt;Ann&lt;/b&gt;") };
    QTest::newRow("cloaked") << QStringLiteral("Ann") << true << true
                             << QStringList { line.arg(QStringLiteral("身披勇士斗篷的用户")) };
    QTest::newRow("no room check") << QStringLiteral("Ann") << false << false << QStringList();
}

void TstRoomVisit::roomCheckLine()
{
    QFETCH(QString, nickName);
    QFETCH(bool, cloak);
    QFETCH(bool, roomCheck);
    QFETCH(QStringList, expected);

    addOwnUser(nickName, cloak);
    CvFakeRoomHost host;
    VisitForm form;
    VRoomVisit visit(host, form.w);

    visit.afterEnterRoom(roomCheck);

    QCOMPARE(host.calls, expected);
}

CV_TEST_MAIN(TstRoomVisit)
#include "tst_roomvisit.moc"
