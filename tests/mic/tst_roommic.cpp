// The room window's mic part against a fake host: the mic rows, the live
// queue, the avatars, the control-mic button, the host's question to go live
// and the own connect-mic stream.
#include "CvFakeRoomHost.h"
#include "CvLiveDouble.h"
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "ITRTCVideoRenderCallback.h"
#include "MicListEntry.h"
#include "MyMessageBox.h"
#include "VConnectMicBroadCast.h"
#include "VConnectMicResult.h"
#include "VConnMicUserAvatars.h"
#include "VGlobalConfig.h"
#include "VideoRender.h"
#include "VInstanceOwner.h"
#include "VLiveListItem.h"
#include "VLiveSession.h"
#include "VMicListItem.h"
#include "VProtoBufMessage.h"
#include "VRoomHost.h"
#include "VRoomMic.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "VUserMicListWidget.h"
#include "VWidgetListView.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// Id of the logged-in user in these tests. init() writes it to the config before the host and the
// mic part are built, and the own-user cases compare against it.
const QString kOwn = QStringLiteral("10001");
// Object name that question() searches for. It has to match the name VRoomMic gives its box, or
// the lookup returns null.
const QString kQuestionName = QStringLiteral("holdUpLiveQuestion");

using FakeRoomHost = CvFakeRoomHost;

// Swallows video frames. The fixture holds the instance by value, so the pointer put into the form
// stays valid until after cleanup() has destroyed m_mic.
class NullRenderCallback : public liteav::ITRTCVideoRenderCallback
{
public:
    void onRenderVideoFrame(const char*, liteav::TRTCVideoStreamType, liteav::TRTCVideoFrame*) override { }
};

// Builds one mic entry. The defaults let a row name only what it tests. In the tables below status
// 1 shows 连麦, 2 shows 连接中 and 4 shows 等待中 with the accept button disabled.
MicListEntry micEntry(const QString& userId, int status, int micType = 1, bool cloak = false, int micTime = 0)
{
    MicListEntry entry;
    entry.userId = userId;
    entry.status = status;
    entry.micType = micType;
    entry.isWarriorCloak = cloak;
    entry.micTime = micTime;
    return entry;
}

// Registers a user record so that rows can show a nickname instead of the bare id. Ids such as
// 29998 and 29999 are left unregistered on purpose in the tests, to reach the fallback.
void addUser(const QString& userId, const QString& nickName, bool cloak = false)
{
    auto user = QSharedPointer<vUserInfo>::create(userId);
    const VProtoMsgPtr entry = VProtoBufMessage::createByTypeName(QStringLiteral("UserBase.UserEntry"));
    // QVERIFY returns from this helper only. The calling test goes on without the record, though
    // the failure is still recorded.
    QVERIFY(entry);
    entry->setString(QStringLiteral("nickName"), nickName);
    user->updateUserInfo(entry);
    user->setWarriorCloak(cloak);
    vUserInfoManager::getInstance()->addUserInfo(user);
    // No head picture: the avatar is the default one, without a download.
    vUserImageInfoManager::getInstance()->setImageUrl(userId, QString(), E_LoadImage_Avatar);
}

// The registry takes the own record only while another user is logged in.
void addOwnUser(const QString& nickName)
{
    // Logs in a different id for the moment of the registration and then puts kOwn back, so the
    // code under test sees the own user as logged in and also finds a record with a nickname.
    VGlobalConfig* config = VGlobalConfig::getInstance();
    config->setConfig(QStringLiteral("userId"), QStringLiteral("19999"));
    addUser(kOwn, nickName);
    config->setConfig(QStringLiteral("userId"), kOwn);
}

// Flattens the rows to their names, in display order, so one QCOMPARE checks count, order and text
// together.
QStringList rowNames(const QVector<VMicListItem*>& rows)
{
    QStringList names;
    for (const VMicListItem* row : rows)
        names << row->nickName();
    return names;
}

// The live queue's rows as "name order" ("live" for the live anchor's row).
QStringList liveRows(const VWidgetListView& list)
{
    QStringList rows;
    for (QWidget* w : list.entries()) {
        // Entries that are not live rows are skipped, so the result can be shorter than the list.
        const auto* row = qobject_cast<VLiveListItem*>(w);
        if (!row)
            continue;
        // The two-argument arg() replaces both places in one pass, so a percent sign in a nickname
        // cannot disturb the order number. Typical results are "甲 live", "乙 2" and, for an
        // applicant, "丙 -1".
        rows << QStringLiteral("%1 %2").arg(
            row->anchorName(), row->isShownAsLive() ? QStringLiteral("live") : QString::number(row->order()));
    }
    return rows;
}

// Returns an empty string when the row has no button of that name, so a missing button shows up as
// a text mismatch rather than a crash.
QString childButtonText(const QWidget* row, const char* name)
{
    const auto* button = row->findChild<QPushButton*>(QString::fromLatin1(name));
    return button ? button->text() : QString();
}
} // namespace

// Fixture with a fresh host, mic part and set of widgets for each data row: Qt Test calls init()
// before and cleanup() after every row, and takes the rows from the slot with the _data suffix.
class TstRoomMic : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void micRows_data();
    void micRows();
    void rebuildDropsOldRows();
    void cloakedVoiceUserOnMic();
    void liveQueue_data();
    void liveQueue();
    void hostSeat_data();
    void hostSeat();
    void hostLeavesSeat_data();
    void hostLeavesSeat();
    void controlMicButton();
    void holdUpQuestion_data();
    void holdUpQuestion();
    void secondInvitationWhileAsking();
    void ownStreamMovesAvatars();
    void switchCamera_data();
    void switchCamera();
    void connectMicRequestAndNotice();

private:
    // Returns the open live question, or null when there is none.
    MyMessageBox* question() const;

    std::unique_ptr<QTemporaryDir> m_folder;
    // The live manager the rows ask (the host's rights, the mic list).
    std::unique_ptr<CvLiveDouble> m_live;
    // Declared before m_mic because the mic part is constructed on this host and has to be
    // destroyed first.
    std::unique_ptr<FakeRoomHost> m_host;
    std::unique_ptr<VRoomMic> m_mic;
    NullRenderCallback m_callback;
    // The raw widget pointers from here on are owned by their Qt parents inside the fake host.
    // They dangle once m_host is reset and are assigned anew by the next init().
    VUserMicListWidget* m_list = nullptr;
    VUserMicListWidget* m_list2 = nullptr;
    VWidgetListView* m_liveOrder = nullptr;
    QLabel* m_liveCount = nullptr;
    QPushButton* m_unionLive = nullptr;
    QPushButton* m_setMic = nullptr;
    QPushButton* m_addAnchor = nullptr;
    VideoRender* m_sub = nullptr;
};

// Order matters: the folder, the live double and the config come first, then the host, then the
// widgets parented to it, and last the mic part, which receives them through the form.
void TstRoomMic::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    // Relative paths used during a test now resolve inside the temporary folder instead of the
    // directory the test was started from.
    QVERIFY(QDir::setCurrent(m_folder->path()));
    m_live = std::make_unique<CvLiveDouble>();
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kOwn);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QStringLiteral("880002"));
    m_host = std::make_unique<FakeRoomHost>();
    QWidget* window = &m_host->window;
    m_list = new VUserMicListWidget(window);
    m_list2 = new VUserMicListWidget(window);
    m_liveOrder = new VWidgetListView(window);
    m_liveCount = new QLabel(window);
    // The text is a marker that no room state in the tables produces by itself. A test that still
    // reads 初始 afterwards knows the update left the button alone.
    m_unionLive = new QPushButton(QStringLiteral("初始"), window);
    m_setMic = new QPushButton(window);
    // An explicit hide also survives showing the window, so a later isHidden() of false means that
    // somebody called show() on the button.
    m_setMic->hide();
    m_addAnchor = new QPushButton(window);
    m_addAnchor->hide();
    m_sub = new VideoRender(m_host->cam);
    m_sub->hide();
    m_mic = std::make_unique<VRoomMic>(*m_host);
    VRoomMicForm form;
    form.micList = m_list;
    form.micList2 = m_list2;
    form.liveOrderList = m_liveOrder;
    form.liveListCount = m_liveCount;
    form.unionLiveButton = m_unionLive;
    form.setMicButton = m_setMic;
    form.addAnchorButton = m_addAnchor;
    form.subRender = m_sub;
    form.renderCallback = &m_callback;
    m_mic->initMicLists(form);
    m_mic->initConnectMicWidgets(m_host->mid, m_host->cam);
    // A fixed width makes the expected x position computable as the camera area's width minus 94.
    m_mic->avatars()->setFixedWidth(94);
    // pos() is relative to the parent, so the coordinates checked in the tests are those inside
    // the camera area.
    m_mic->avatars()->setParent(m_host->cam);
}

// Tears down in dependency order: open boxes, mic part, host with its widgets, pending deletions,
// live double, singletons, and the folder last.
void TstRoomMic::cleanup()
{
    // Some tests end with the question still open. findChildren() returns a separate list, so
    // deleting the boxes while looping over it is fine.
    for (QWidget* w : m_host->window.findChildren<MyMessageBox*>())
        delete w;
    m_mic.reset();
    m_host.reset();
    // No event loop runs here to carry out deleteLater(), so the pending deletions are delivered
    // by hand, while the live manager that rows ask still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_live.reset();
    VInstanceOwner::resetAll();
    // The process has to leave the folder before QTemporaryDir removes it, because Windows refuses
    // to delete a current directory.
    QDir::setCurrent(QDir::tempPath());
    m_folder.reset();
}

// Searches the children of the host window, at any depth, so the box is found only if it is
// parented somewhere below that window.
MyMessageBox* TstRoomMic::question() const
{
    return m_host->window.findChild<MyMessageBox*>(kQuestionName);
}

// secondList says which of the two lists must hold the rows; only room type 1 selects the second.
// buttonText carries the entry count and is expected on both lists.
void TstRoomMic::micRows_data()
{
    QTest::addColumn<int>("roomType");
    QTest::addColumn<QVector<MicListEntry>>("entries");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("secondList");
    QTest::addColumn<QStringList>("acceptTexts");
    QTest::addColumn<QString>("buttonText");

    QTest::newRow("empty") << 2 << QVector<MicListEntry> {} << QStringList {} << false << QStringList {}
                           << QStringLiteral("连麦申请(0)");
    // Shows the order of precedence for a name. 20001 has a record and shows 甲; 20002 also has
    // one, 乙, but the cloak hides it; 29999 has neither and falls back to its id.
    QTest::newRow("names: nickname, cloak, id")
        << 2 << QVector<MicListEntry> { micEntry("20001", 1), micEntry("20002", 1, 1, true), micEntry("29999", 1) }
        << QStringList { "甲", "身披隐身斗篷的用户", "29999" } << false << QStringList { "连麦", "连麦", "连麦" }
        << QStringLiteral("连麦申请(3)");
    // The cloak text also wins over the id fallback: without the flag, 29998 would be shown as a
    // number.
    QTest::newRow("cloak without a user record")
        << 2 << QVector<MicListEntry> { micEntry("29998", 1, 2, true) } << QStringList { "身披隐身斗篷的用户" } << false
        << QStringList { "连麦" } << QStringLiteral("连麦申请(1)");
    QTest::newRow("personal room: second list")
        << 1 << QVector<MicListEntry> { micEntry("20001", 1), micEntry("20003", 4) } << QStringList { "甲", "丙" }
        << true << QStringList { "连麦", "等待中" } << QStringLiteral("连麦申请(2)");
    // Status 2 is the only one whose waiting time is checked: a micTime of 90 must come back from
    // the row as 90 seconds.
    QTest::newRow("no room type: first list")
        << 0 << QVector<MicListEntry> { micEntry("20003", 2, 2, false, 90) } << QStringList { "丙" } << false
        << QStringList { "连接中" } << QStringLiteral("连麦申请(1)");
}

// Feeds the entries through showMicList() and checks the row vector, the layout that displays it
// and both list buttons, since the three could drift apart.
void TstRoomMic::micRows()
{
    QFETCH(int, roomType);
    QFETCH(QVector<MicListEntry>, entries);
    QFETCH(QStringList, names);
    QFETCH(bool, secondList);
    QFETCH(QStringList, acceptTexts);
    QFETCH(QString, buttonText);
    addUser("20001", "甲");
    addUser("20002", "乙");
    addUser("20003", "丙");
    VLiveSession::getInstance()->roomType = roomType;
    m_mic->showMicList(entries);
    const QVector<VMicListItem*>& shown = secondList ? m_mic->micRows2() : m_mic->micRows();
    QCOMPARE(rowNames(shown), names);
    // The list that was not selected must stay empty, or a user would appear twice.
    QVERIFY((secondList ? m_mic->micRows() : m_mic->micRows2()).isEmpty());
    QWidget* content = (secondList ? m_list2 : m_list)->micListContents();
    // The layout holds the rows and nothing else, so an empty update leaves a count of 0.
    QCOMPARE(content->layout()->count(), names.size());
    QStringList accepts;
    for (const VMicListItem* row : shown) {
        QCOMPARE(row->parentWidget(), content);
        accepts << childButtonText(row, "pushButton_accept");
    }
    QCOMPARE(accepts, acceptTexts);
    for (int i = 0; i < shown.size(); ++i) {
        // The pointer needs no check: a missing button would have given an empty text, and the
        // comparison above would already have ended the test.
        const auto* accept = shown.at(i)->findChild<QPushButton*>(QStringLiteral("pushButton_accept"));
        QCOMPARE(accept->isEnabled(), entries.at(i).status != 4);
        if (entries.at(i).status == 2)
            QCOMPARE(shown.at(i)->waitSeconds(), entries.at(i).micTime);
    }
    QCOMPARE(m_list->micButton()->text(), buttonText);
    QCOMPARE(m_list2->micButton()->text(), buttonText);
}

// Every update deletes the rows of the previous one, in both lists.
void TstRoomMic::rebuildDropsOldRows()
{
    VLiveSession* session = VLiveSession::getInstance();
    session->roomType = 1;
    m_mic->showMicList({ micEntry("20001", 1), micEntry("20002", 1) });
    // A QPointer turns null when its object is destroyed, which makes the later deletion
    // observable without touching freed memory.
    QList<QPointer<VMicListItem>> old;
    for (VMicListItem* row : m_mic->micRows2())
        old << row;
    // Changing the room type between the updates moves the new row to the first list, so the
    // second list is emptied only if the update clears both.
    session->roomType = 2;
    m_mic->showMicList({ micEntry("20003", 1) });
    QCOMPARE(m_mic->micRows2().size(), 0);
    QCOMPARE(m_list2->micListContents()->layout()->count(), 0);
    QCOMPARE(m_mic->micRows().size(), 1);
    // The row vector and the layout were already empty above; the widgets themselves may still
    // wait for a deferred delete, which is delivered here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QPointer<VMicListItem>& row : old)
        QVERIFY(row.isNull());
    m_mic->clearMicRows();
    QCOMPARE(m_mic->micRows().size(), 0);
    QCOMPARE(m_list->micButton()->text(), QStringLiteral("连麦申请(0)"));
    QCOMPARE(m_list2->micButton()->text(), QStringLiteral("连麦申请(0)"));
}

// In another anchor's room the voice user on the mic takes the avatar seat;
// a cloaked one shows the annual logo without a download.
void TstRoomMic::cloakedVoiceUserOnMic()
{
    addUser("20002", "乙", true);
    VLiveSession* session = VLiveSession::getInstance();
    session->roomType = 1;
    session->inRoom = true;
    // Starts at 0 so that the 1 expected below can only come from the update.
    session->micPosition = 0;
    m_mic->showMicList({ micEntry("20002", 2, 1, true, 30) });
    QCOMPARE(session->micPosition, 1);
    QCOMPARE(m_mic->avatars()->micUserId(), QStringLiteral("20002"));
    QCOMPARE(m_mic->avatars()->micImagePath(), QStringLiteral(":/Activity/Activity/annual_logo.png"));
    QVERIFY(!m_mic->avatars()->isHidden());

    // Outside another anchor's room the entry changes neither.
    m_mic->avatars()->clearMicUser();
    session->inRoom = false;
    session->micPosition = 0;
    m_mic->showMicList({ micEntry("20002", 2, 2, true, 30) });
    QCOMPARE(session->micPosition, 0);
    QVERIFY(m_mic->avatars()->micUserId().isEmpty());
}

// The rows column is what the list displays, cleaned is the queue left in the session, and count
// covers the live anchor plus the queue but not the applicants.
void TstRoomMic::liveQueue_data()
{
    QTest::addColumn<QString>("liveUser");
    QTest::addColumn<QStringList>("queue");
    QTest::addColumn<QStringList>("applicants");
    QTest::addColumn<int>("roleType");
    QTest::addColumn<int>("roomState");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("cleaned");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("unionButton");

    QTest::newRow("nobody") << QString() << QStringList {} << QStringList {} << 2 << 2 << QStringList {}
                            << QStringList {} << "(0)"
                            << "排麦";
    // 20001 is live and takes the first row, so its queue entry is dropped, as is the second
    // 20002. What remains is 20002 and 29999, numbered 2 and 3, and the count is 1 + 2 = 3.
    QTest::newRow("repeats and the live anchor in the queue")
        << "20001" << QStringList { "20002", "20001", "20002", "29999" } << QStringList {} << 2 << 3
        << QStringList { "甲 live", "乙 2", "29999 3" } << QStringList { "20002", "29999" } << "(3)"
        << "退出排麦";
    // Role type 2 sees only its own application, so 20003 is left out. An applicant has order -1
    // and does not raise the count, which stays at 1 for the live anchor.
    QTest::newRow("own application, not a host") << "20001" << QStringList {} << QStringList { "20003", kOwn } << 2 << 4
                                                 << QStringList { "甲 live", "我 -1" } << QStringList {} << "(1)"
                                                 << "下播";
    // Role type 1 sees all applicants after the queue. With nobody live the queue still starts at
    // number 2, and the union button keeps its marker text.
    QTest::newRow("a host sees every applicant")
        << QString() << QStringList { "20002" } << QStringList { "20003", "29998" } << 1 << 1
        << QStringList { "乙 2", "丙 -1", "29998 -1" } << QStringList { "20002" } << "(1)"
        << "初始";
}

void TstRoomMic::liveQueue()
{
    QFETCH(QString, liveUser);
    QFETCH(QStringList, queue);
    QFETCH(QStringList, applicants);
    QFETCH(int, roleType);
    QFETCH(int, roomState);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, cleaned);
    QFETCH(QString, count);
    QFETCH(QString, unionButton);
    addUser("20001", "甲");
    addUser("20002", "乙");
    addUser("20003", "丙");
    addOwnUser("我");
    VLiveSession* session = VLiveSession::getInstance();
    session->liveUserId = liveUser;
    session->liveList = queue;
    // The time is negative in the session, and the rows must report it as a positive 45 seconds.
    session->liveTime = -45;
    session->roleType = roleType;
    session->roomState = roomState;
    // A previous update's rows go first.
    m_mic->showLiveList({ "20003" });
    m_mic->showLiveList(applicants);
    QCOMPARE(liveRows(*m_liveOrder), rows);
    // showLiveList() writes the queue back to the session without repeats and without the live
    // anchor, so the caller's list changes as well as the display.
    QCOMPARE(session->liveList, cleaned);
    QCOMPARE(m_liveCount->text(), count);
    QCOMPARE(m_unionLive->text(), unionButton);
    for (QWidget* w : m_liveOrder->entries())
        QCOMPARE(qobject_cast<VLiveListItem*>(w)->seconds(), 45);
}

// The seat counts as the own one only if the host is the logged-in user and inRoom is false; the
// other two rows each break one of these conditions.
void TstRoomMic::hostSeat_data()
{
    QTest::addColumn<QString>("hostId");
    QTest::addColumn<bool>("inRoom");
    QTest::addColumn<bool>("ownSeat");
    QTest::newRow("own room") << kOwn << false << true;
    QTest::newRow("host of another room") << kOwn << true << false;
    QTest::newRow("another host") << QStringLiteral("20001") << false << false;
}

// The host's avatar after its download; in the own room the control-mic and
// add-anchor buttons appear in the not-controlling state.
void TstRoomMic::hostSeat()
{
    QFETCH(QString, hostId);
    QFETCH(bool, inRoom);
    QFETCH(bool, ownSeat);
    if (hostId == kOwn)
        addOwnUser("主持");
    else
        addUser(hostId, "主持");
    VLiveSession* session = VLiveSession::getInstance();
    session->micAdminId = hostId;
    session->inRoom = inRoom;
    session->hosterOnMic = false;
    // Starts in the controlling state, so the own seat has to switch it off visibly, while the
    // other cases must leave it on.
    m_mic->sltControlMic(true);
    QSignalSpy changed(m_mic.get(), &VRoomMic::sigHostSeatChanged);
    m_mic->sltHosterUpMicSuccess(hostId);
    // The avatar is set asynchronously, so the test waits up to ten seconds for it before it
    // checks the buttons and the signal.
    QTRY_COMPARE_WITH_TIMEOUT(m_mic->avatars()->hostUserId(), hostId, 10000);
    QVERIFY(!m_mic->avatars()->isHidden());
    QCOMPARE(m_setMic->isHidden(), !ownSeat);
    QCOMPARE(m_addAnchor->isHidden(), !ownSeat);
    QCOMPARE(session->hosterOnMic, ownSeat);
    QCOMPARE(changed.size(), ownSeat ? 1 : 0);
    QCOMPARE(m_setMic->text(), ownSeat ? QStringLiteral("控麦") : QStringLiteral("放麦"));
    QCOMPARE(m_mic->controlMicStatus(), !ownSeat);
}

// Only role type 1 with inRoom false resets the seat. Each of the other rows changes one of the
// two values.
void TstRoomMic::hostLeavesSeat_data()
{
    QTest::addColumn<int>("roleType");
    QTest::addColumn<bool>("inRoom");
    QTest::addColumn<bool>("reset");
    QTest::newRow("host in the own channel") << 1 << false << true;
    QTest::newRow("host watching") << 1 << true << false;
    QTest::newRow("anchor") << 2 << false << false;
}

void TstRoomMic::hostLeavesSeat()
{
    QFETCH(int, roleType);
    QFETCH(bool, inRoom);
    QFETCH(bool, reset);
    VLiveSession* session = VLiveSession::getInstance();
    session->roleType = roleType;
    session->inRoom = inRoom;
    session->hosterOnMic = true;
    // The picture path is set empty so that the default picture after a reset can be told from an
    // untouched path.
    m_mic->avatars()->setHostUser(QStringLiteral("20001"), QString());
    m_setMic->show();
    m_addAnchor->show();
    QSignalSpy changed(m_mic.get(), &VRoomMic::sigHostSeatChanged);
    m_mic->sltHosterDownMicSuccess(QStringLiteral("20001"));
    // The host id is cleared in every case; only the picture, the buttons, the flag and the signal
    // depend on the reset.
    QVERIFY(m_mic->avatars()->hostUserId().isEmpty());
    QCOMPARE(m_mic->avatars()->hostImagePath(), reset ? VConnMicUserAvatars::defaultHostImage() : QString());
    QCOMPARE(m_setMic->isHidden(), reset);
    QCOMPARE(m_addAnchor->isHidden(), reset);
    QCOMPARE(session->hosterOnMic, !reset);
    QCOMPARE(changed.size(), reset ? 1 : 0);
}

// The button shows the live manager's state; its click reads the property.
void TstRoomMic::controlMicButton()
{
    // The sequence covers switching in both directions, so a state that sticks after the first
    // call is noticed.
    for (bool flag : { true, false, true }) {
        m_mic->sltControlMic(flag);
        QCOMPARE(m_setMic->property("status").toBool(), flag);
        QCOMPARE(m_mic->controlMicStatus(), flag);
        QCOMPARE(m_setMic->text(), flag ? QStringLiteral("放麦") : QStringLiteral("控麦"));
    }
}

// An empty sent list means that no answer signal may be emitted at all, which differs from a
// refusal, sent as false.
void TstRoomMic::holdUpQuestion_data()
{
    QTest::addColumn<int>("answer"); // a standard button, -1 the close button, 0 Escape
    QTest::addColumn<bool>("roomChanged");
    QTest::addColumn<QVariantList>("sent");
    QTest::newRow("yes") << int(QDialogButtonBox::Yes) << false << QVariantList { true };
    QTest::newRow("no") << int(QDialogButtonBox::No) << false << QVariantList { false };
    QTest::newRow("closed") << -1 << false << QVariantList { false };
    QTest::newRow("escape") << 0 << false << QVariantList { false };
    QTest::newRow("yes after the room changed") << int(QDialogButtonBox::Yes) << true << QVariantList {};
}

void TstRoomMic::holdUpQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, roomChanged);
    QFETCH(QVariantList, sent);
    QSignalSpy answers(m_mic.get(), &VRoomMic::sigHoldUpLiveAnswer);
    CvLogCapture log;
    m_mic->sltApplyUpLive();
    // Asked without a nested event loop: the call has returned with the box open.
    QPointer<MyMessageBox> box = question();
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QCOMPARE(box->text(), QStringLiteral("主持人要抱你上播，是否同意？"));
    QVERIFY(m_mic->holdUpQuestionOpen());
    QVERIFY(answers.isEmpty());
    // The generation stands for the room the question was asked in. Raising it while the box is
    // open makes even a Yes belong to a room already left, and the answer is dropped.
    if (roomChanged)
        ++m_host->generation;
    // Yes and No go through the real buttons. The close button and Escape are played by finishing
    // the dialog with -1 or 0, and both must count as a refusal.
    if (answer == QDialogButtonBox::Yes || answer == QDialogButtonBox::No)
        box->button(QDialogButtonBox::StandardButton(answer))->click();
    else
        box->done(answer);
    QVariantList got;
    for (const QList<QVariant>& args : answers)
        got << args.first();
    QCOMPARE(got, sent);
    // One line per answer sent; an answer for a room left writes none.
    QStringList lines = log.takeLines().filter(QStringLiteral("抱上播"));
    QStringList expected;
    for (const QVariant& agreed : sent)
        expected << (agreed.toBool() ? QStringLiteral("同意抱上播") : QStringLiteral("拒绝抱上播"));
    // Trimming removes a line ending, which would otherwise defeat the endsWith() check.
    for (QString& line : lines)
        line = line.trimmed();
    QCOMPARE(lines.size(), expected.size());
    for (int i = 0; i < lines.size(); ++i)
        QVERIFY2(lines.at(i).endsWith(expected.at(i)), qPrintable(lines.at(i)));
    QVERIFY(!m_mic->holdUpQuestionOpen());
    // Waits until the old box is gone, so that the last lookup can only find a newly opened one.
    QTRY_VERIFY(box.isNull());
    // The next invitation is asked again.
    m_mic->sltApplyUpLive();
    QVERIFY(question());
}

// An invitation that arrives while the question is open is dropped, not queued: there is one box,
// and one click gives one answer.
void TstRoomMic::secondInvitationWhileAsking()
{
    QSignalSpy answers(m_mic.get(), &VRoomMic::sigHoldUpLiveAnswer);
    m_mic->sltApplyUpLive();
    m_mic->sltApplyUpLive();
    QCOMPARE(m_host->window.findChildren<MyMessageBox*>(kQuestionName).size(), 1);
    question()->button(QDialogButtonBox::No)->click();
    QCOMPARE(answers.size(), 1);
}

// The avatars sit lower while an own connect-mic video shows.
void TstRoomMic::ownStreamMovesAvatars()
{
    VConnMicUserAvatars* avatars = m_mic->avatars();
    // The avatars sit against the right edge of the camera area. Only y changes with the video: 70
    // while it shows, otherwise 0.
    const int x = m_host->cam->width() - avatars->width();
    m_mic->startOwnStream();
    QVERIFY(m_mic->remoteVideoOn());
    QCOMPARE(avatars->pos(), QPoint(x, 70));
    m_mic->sltConnectMicStopStream();
    QVERIFY(!m_mic->remoteVideoOn());
    QCOMPARE(avatars->pos(), QPoint(x, 0));
    m_mic->setRemoteVideoOn(true);
    // Moves the avatars away first, so locateAvatars() has to set both coordinates again.
    avatars->move(0, 0);
    m_mic->locateAvatars();
    QCOMPARE(avatars->pos(), QPoint(x, 70));
    m_mic->clearStreamFlags();
    m_mic->locateAvatars();
    QCOMPARE(avatars->pos(), QPoint(x, 0));
}

// The camera opens only for connection type 2 with a non-empty camera id.
void TstRoomMic::switchCamera_data()
{
    QTest::addColumn<int>("connType");
    QTest::addColumn<QString>("cameraId");
    QTest::addColumn<bool>("cameraOn");
    QTest::newRow("voice, even with a camera") << 1 << QStringLiteral("cam-1") << false;
    QTest::newRow("video without a camera") << 2 << QString() << false;
    QTest::newRow("video") << 2 << QStringLiteral("cam-1") << true;
}

void TstRoomMic::switchCamera()
{
    QFETCH(int, connType);
    QFETCH(QString, cameraId);
    QFETCH(bool, cameraOn);
    // Building the fixture may already have caused locate calls, so only the difference from this
    // count is checked.
    const int locates = m_host->locates;
    m_mic->sltConnectMicSwitchCamera(kOwn, connType, cameraId);
    QCOMPARE(m_mic->connMicCameraOn(), cameraOn);
    QCOMPARE(m_sub->isHidden(), !cameraOn);
    QCOMPARE(m_sub->userId(), cameraOn ? kOwn : QString());
    QCOMPARE(m_mic->avatars()->y(), cameraOn ? 70 : 0);
    // The host may be asked to locate through the event loop, so the count is polled instead of
    // read once.
    QTRY_COMPARE(m_host->locates, locates + (cameraOn ? 1 : 0));
    if (!cameraOn)
        return;
    // Closing during a PK keeps the sub render that shows the PK video.
    VLiveSession::getInstance()->isInPkVideo = true;
    m_mic->closeConnMicCamera();
    QVERIFY(!m_mic->connMicCameraOn());
    QVERIFY(!m_sub->isHidden());
    QCOMPARE(m_mic->avatars()->y(), 0);
    VLiveSession::getInstance()->isInPkVideo = false;
    // Opens the camera again, now outside a PK, to show that stopping the stream also closes it
    // and leaves the sub render hidden and idle.
    m_mic->sltConnectMicSwitchCamera(kOwn, connType, cameraId);
    m_mic->sltConnectMicStopStream();
    QVERIFY(!m_mic->connMicCameraOn());
    QVERIFY(m_sub->isHidden());
    QVERIFY(m_sub->isIdle());
}

// Checks the request widget and the notice. The second request goes to the same widget, so the
// pointer taken after the first one must show the new text.
void TstRoomMic::connectMicRequestAndNotice()
{
    addUser("20001", "甲");
    m_mic->sltConfirmRequestConnectMic(2, QStringLiteral("20001"), true);
    VConnectMicBroadCast* request = m_mic->connectMicBroadCast();
    QCOMPARE(request->parentWidget(), m_host->mid);
    QVERIFY(!request->isHidden());
    QCOMPARE(request->anchorId(), QStringLiteral("20001"));
    QCOMPARE(request->connType(), 2);
    QVERIFY(request->invited());
    QCOMPARE(request->text(), QStringLiteral("甲  向你发起连麦申请，是否同意连麦与主播来个小互动呢？"));
    // 29999 has no user record, so the request names the id where it named the nickname before.
    m_mic->sltConfirmRequestConnectMic(1, QStringLiteral("29999"), false);
    QCOMPARE(request->text(), QStringLiteral("29999  向你发起连麦申请，是否同意连麦与主播来个小互动呢？"));
    m_mic->sltAskMsgToConnetMic(QStringLiteral("当前有人在连麦"));
    QCOMPARE(m_mic->connectMicResult()->text(), QStringLiteral("当前有人在连麦"));
    QVERIFY(!m_mic->connectMicResult()->isHidden());
}

// The test class is declared in this source file, so its moc output has to be included after it;
// without that the Q_OBJECT class does not link.
CV_TEST_MAIN(TstRoomMic)
#include "tst_roommic.moc"
