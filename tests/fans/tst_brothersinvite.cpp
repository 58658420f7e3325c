// The brothers-group invitation window and its friend rows, and the member
// rows of the info panel: what each shows, how a vacant slot asks for the
// window, how an invitation reaches the server and marks the slot that asked.
#include "BroGroupCmd.h"
#include "BroGroupFixture.h"
#include "CvLogCapture.h"
#include "CvResources.h"
#include "CvShownWindows.h"
#include "CvTestMain.h"
#include "PromiseOutcome.h"
#include "vBrothersAddFriend.h"
#include "vBrothersFriendNum.h"
#include "vBrothersNumWidget.h"
#include "VDevBroGroupCommands.h"
#include "VLiveSession.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Names under which the fixture's server records requests. They are passed to requestCount,
// requests and setReplyDelay, so they must match the command names exactly for the counts and
// delays to apply.
const QString kInvite = QStringLiteral("BroGroupCmd.inviteFriendJoinGroup");
const QString kFriendList = QStringLiteral("BroGroupCmd.getFriendList");
const QString kEnabledStyle = QStringLiteral("rgba(1, 238, 195, 1)");

// Fills only the three fields the tests vary. An empty userId makes the entry a vacant slot, which
// the row shows as 空缺.
BroMemberInfo position(const QString& userId, int memberType, int memberStatus = 0)
{
    BroMemberInfo member;
    member.userId = userId;
    member.memberType = memberType;
    member.memberStatus = memberStatus;
    return member;
}

// The viewer's own entry; an empty one when role is -1 (the viewer is no member).
BroMemberInfo self(int role)
{
    // Role 0 is not the same as -1: self(0) still carries the leader's userId with no role, while
    // self(-1) is a default entry without any id.
    return role < 0 ? BroMemberInfo() : position(BroGroupFixture::kLeader, role);
}

} // namespace

// Qt Test runs init and cleanup around each test function and around each row of a data table, so
// every case starts with a running server, a logged-in leader and no window. Tests of single rows
// build their widgets on the stack and leave m_window empty.
class TstBrothersInvite : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void friendRowButton_data();
    void friendRowButton();
    void friendRowShowsNameAsText();
    void friendListOfLeader();
    void friendListEmpty();
    void friendListRefusedKeepsWindowHidden();
    void invitationSentClosesWindow();
    void invitationOfReplacedRowDropped();
    void invitationRefusedKeepsRow();
    void eachClickSendsAnInvitation();
    void dragsWithLeftButtonOnly();

    void vacantRow_data();
    void vacantRow();
    void filledRow_data();
    void filledRow();
    void askAndMarkOnlyTheAskingRow();

private:
    // Returns null when the request does not reach the server in time, so callers verify the
    // pointer before using it.
    vBrothersAddFriend* openWindow(const QString& groupId, int memberType, int index);
    vBrothersFriendNum* rowOf(vBrothersAddFriend* window, const QString& userId) const;

    BroGroupFixture m_fixture;
    // Created by the first openWindow of a test and reused by later calls in the same test, so
    // pointers taken from an earlier call stay valid until cleanup.
    std::unique_ptr<vBrothersAddFriend> m_window;
};

void TstBrothersInvite::initTestCase()
{
    QCOMPARE(cv::resourcesAnchor(), 1);
}

void TstBrothersInvite::init()
{
    QVERIFY(m_fixture.start());
    // Tests that need another account log in again over this one.
    QVERIFY(m_fixture.loginAs(BroGroupFixture::kLeader));
}

void TstBrothersInvite::cleanup()
{
    // The window goes first, while the server and the session it works with still exist; the
    // shared instances are reset last, after everything that may use them.
    m_window.reset();
    closeShownWindows();
    m_fixture.stop();
    VInstanceOwner::resetAll();
}

// The window opened for a slot of the group, once its friend list arrived.
vBrothersAddFriend* TstBrothersInvite::openWindow(const QString& groupId, int memberType, int index)
{
    // The window has to exist before the signal below is emitted, because a signal without a
    // receiver is lost and no request would follow.
    if (!m_window)
        m_window = std::make_unique<vBrothersAddFriend>();
    // The count is taken before asking, and the wait is for a higher one. On a second opening with
    // one request already recorded, only the second request ends the wait.
    const int asked = m_fixture.requestCount(kFriendList);
    emit VLiveSession::getInstance()->sigBroGroupAskFriend(groupId, QString(), memberType, index);
    // This waits for the request to reach the server, not for its reply. Callers that need the
    // rows therefore wait for the window to become visible, and a refused request still returns
    // the window.
    if (!QTest::qWaitFor([&] { return m_fixture.requestCount(kFriendList) > asked; }, BroGroupFixture::kWaitMs))
        return nullptr;
    return m_window.get();
}

vBrothersFriendNum* TstBrothersInvite::rowOf(vBrothersAddFriend* window, const QString& userId) const
{
    // Rows are searched by friend id and not by position, so a test does not depend on the list
    // order. The result is null when the friend is not listed.
    for (vBrothersFriendNum* row : window->friendRows()) {
        if (row->friendInfo().userId == userId)
            return row;
    }
    return nullptr;
}

void TstBrothersInvite::friendRowButton_data()
{
    QTest::addColumn<int>("inviteStatus");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("look");
    // Only status 0 leaves the button usable. The rows for 1 and 2 expect the same text but look
    // for different fragments of the style sheet, so between them two parts of the disabled look
    // are covered.
    QTest::newRow("may be invited") << 0 << "邀请好友" << true << kEnabledStyle;
    QTest::newRow("invited") << 1 << "已发出邀请函" << false << "background-color: none";
    QTest::newRow("any other value") << 2 << "已发出邀请函" << false << "color: #FFFFFF";
}

void TstBrothersInvite::friendRowButton()
{
    QFETCH(int, inviteStatus);
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    QFETCH(QString, look);
    vBrothersFriendNum row;
    BroFriendInfo info;
    info.userId = QStringLiteral("10005");
    info.inviteStatus = inviteStatus;
    // The index 3 is simply carried by the row and read back through slotIndex; it is what tells
    // the slots apart once an invitation succeeds.
    row.setFriendData(info, 3);
    auto* button = child<QPushButton>(&row, "pushButton");
    QCOMPARE(button->text(), text);
    QCOMPARE(button->isEnabled(), enabled);
    QVERIFY2(button->styleSheet().contains(look), qPrintable(button->styleSheet()));
    QCOMPARE(row.slotIndex(), 3);
}

// A nickname is the server's text: shown whole and as text, never as markup.
void TstBrothersInvite::friendRowShowsNameAsText()
{
    vBrothersFriendNum row;
    BroFriendInfo info;
    info.nickName = QStringLiteral("<b>一个非常非常长的好友昵称不会被截短</b>");
    row.setFriendData(info, 0);
    auto* name = child<QLabel>(&row, "label_name");
    QCOMPARE(name->text(), info.nickName);
    // text() returns the raw string even when a label renders it as rich text, so the comparison
    // above would pass either way. The format check is what proves that the tags are not
    // interpreted.
    QCOMPARE(name->textFormat(), Qt::PlainText);
}

// 10002 leads B4001: its friends outside any group are listed in the
// server's order (10005 open, 10006 already invited), beside the home window.
void TstBrothersInvite::friendListOfLeader()
{
    vBrothersAddFriend* window = openWindow(BroGroupFixture::kGroup, 8, 4);
    QVERIFY(window);
    QTRY_VERIFY_WITH_TIMEOUT(window->isVisible(), BroGroupFixture::kWaitMs);
    // The position is compared with an offset from kRoomPos, not with fixed screen coordinates, so
    // it follows the fixture if that changes.
    QCOMPARE(window->pos(), BroGroupFixture::kRoomPos + QPoint(894, 436));
    QCOMPARE(window->friendRows().size(), 2);
    QCOMPARE(window->friendRows().at(0)->friendInfo().userId, QStringLiteral("10005"));
    QCOMPARE(window->friendRows().at(1)->friendInfo().userId, QStringLiteral("10006"));
    const BroFriendInfo open = window->friendRows().at(0)->friendInfo();
    QCOMPARE(open.broGroupId, BroGroupFixture::kGroup);
    // The request carries no role, so the 8 in the row comes from the signal that opened the
    // window. The row keeps it because the invitation has to name it later.
    QCOMPARE(open.memberType, 8);
    QCOMPARE(open.nickName, QStringLiteral("隐身用户"));
    QVERIFY(child<QPushButton>(window->friendRows().at(0), "pushButton")->isEnabled());
    QVERIFY(!child<QPushButton>(window->friendRows().at(1), "pushButton")->isEnabled());
    // label_2 and widget take turns: the first is shown when there are friends, the second when
    // the list is empty, as friendListEmpty checks the other way round.
    QVERIFY(!child<QLabel>(window, "label_2")->isHidden());
    QVERIFY(child<QWidget>(window, "widget")->isHidden());
    // The avatar arrives from the server's picture route.
    QTRY_VERIFY_WITH_TIMEOUT(
        !child<QLabel>(window->friendRows().at(0), "label_img")->pixmap(Qt::ReturnByValue).isNull(),
        BroGroupFixture::kWaitMs);
    // The request names only the group.
    const VProtoMsgPtr sent = m_fixture.server().requests(kFriendList).last().message;
    QCOMPARE(sent->stringValue(QStringLiteral("broGroupId")), BroGroupFixture::kGroup);
}

// 10010 leads B4002; its only friend (10002) is in a group already.
void TstBrothersInvite::friendListEmpty()
{
    // Replaces the login made by init, since the list depends on who asks.
    QVERIFY(m_fixture.loginAs(BroGroupFixture::kOtherLeader));
    vBrothersAddFriend* window = openWindow(BroGroupFixture::kOtherGroup, 2, 1);
    QVERIFY(window);
    // An empty list is still a successful reply, so the window opens and shows a notice; only a
    // refusal keeps it hidden.
    QTRY_VERIFY_WITH_TIMEOUT(window->isVisible(), BroGroupFixture::kWaitMs);
    QVERIFY(window->friendRows().isEmpty());
    QVERIFY(!child<QWidget>(window, "widget")->isHidden());
    QCOMPARE(child<QLabel>(window, "label_6")->text(), QStringLiteral("暂无好友符合邀请条件哦～"));
    QVERIFY(child<QLabel>(window, "label_2")->isHidden());
}

// An ordinary member asks: the server refuses; the window only logs it.
void TstBrothersInvite::friendListRefusedKeepsWindowHidden()
{
    QVERIFY(m_fixture.loginAs(BroGroupFixture::kMember));
    // Capturing starts before the request is made, so the failure line cannot be missed.
    CvLogCapture log;
    QVERIFY(openWindow(BroGroupFixture::kGroup, 8, 4));
    QTRY_VERIFY_WITH_TIMEOUT(log.joined().contains(QStringLiteral("BroGroupCmd_getFriendList 失败: ")),
                             BroGroupFixture::kWaitMs);
    QVERIFY(log.joined().contains(QStringLiteral("只有团长和管理成员可以邀请好友")));
    // Checked only after the refusal has been logged. Earlier, a hidden window could just mean
    // that the reply was still on its way.
    QVERIFY(!m_window->isVisible());
}

// The invitation goes with the row's friend and the slot's role; its
// success marks the row, names the slot and closes the window.
void TstBrothersInvite::invitationSentClosesWindow()
{
    vBrothersAddFriend* window = openWindow(BroGroupFixture::kGroup, 8, 4);
    QVERIFY(window);
    QTRY_VERIFY_WITH_TIMEOUT(window->isVisible(), BroGroupFixture::kWaitMs);
    // The spy is set up before the click, because it records only signals emitted during its
    // lifetime.
    QSignalSpy sent(VLiveSession::getInstance(), &VLiveSession::sigBroGroupYaoqing);
    vBrothersFriendNum* row = rowOf(window, QStringLiteral("10005"));
    QVERIFY(row);
    child<QPushButton>(row, "pushButton")->click();
    QTRY_COMPARE_WITH_TIMEOUT(sent.size(), 1, BroGroupFixture::kWaitMs);
    // The first argument of the first emission is the slot index, the same 4 that was given to
    // openWindow.
    QCOMPARE(sent.first().first().toInt(), 4);
    // The row can still be read here because closing the window hides it without removing its
    // rows.
    QCOMPARE(child<QPushButton>(row, "pushButton")->text(), QStringLiteral("已发出邀请函"));
    QVERIFY(!child<QPushButton>(row, "pushButton")->isEnabled());
    QCOMPARE(row->friendInfo().inviteStatus, 1);
    QVERIFY(!window->isVisible());
    const VProtoMsgPtr request = m_fixture.server().requests(kInvite).last().message;
    QCOMPARE(request->stringValue(QStringLiteral("friendId")), QStringLiteral("10005"));
    QCOMPARE(request->intValue(QStringLiteral("memberType")), 8);
    // The first open ordinary position (index 4 of B4001) holds the invitation.
    QString invited;
    // Asks the server's own state instead of the window's. Status 2 is the value a vacant row
    // shows as 已发出邀请函, and the id of the invited friend comes back through the last argument.
    QCOMPARE(VDevBroGroupCommands::positionStatus(m_fixture.server(), BroGroupFixture::kGroup, 4, &invited), 2);
    QCOMPARE(invited, QStringLiteral("10005"));

    // Opened again for another slot, the list is asked afresh.
    QVERIFY(openWindow(BroGroupFixture::kGroup, 2, 1));
    QTRY_VERIFY_WITH_TIMEOUT(window->isVisible(), BroGroupFixture::kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(rowOf(window, QStringLiteral("10005"))->friendInfo().inviteStatus, 1,
                              BroGroupFixture::kWaitMs);
}

// A reply that comes after its row was replaced changes nothing and names no slot.
void TstBrothersInvite::invitationOfReplacedRowDropped()
{
    vBrothersAddFriend* window = openWindow(BroGroupFixture::kGroup, 8, 4);
    QVERIFY(window);
    QTRY_VERIFY_WITH_TIMEOUT(window->isVisible(), BroGroupFixture::kWaitMs);
    QSignalSpy sent(VLiveSession::getInstance(), &VLiveSession::sigBroGroupYaoqing);
    // The delay must be set before the click. It holds the reply for 300 ms, which leaves time to
    // remove the row while its invitation is still under way.
    m_fixture.server().setReplyDelay(kInvite, 300);
    child<QPushButton>(rowOf(window, QStringLiteral("10005")), "pushButton")->click();
    window->clearFriendRows();
    // Deletions postponed with deleteLater normally wait for the event loop. Running them now
    // makes sure the reply finds the row destroyed and not merely taken out of the list.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window->friendRows().isEmpty());
    // A second invitation, answered after the first: once it is back, so is the first.
    const auto later
        = trackPromise(BroGroupCmd_inviteFriendJoinGroup(BroGroupFixture::kGroup, QStringLiteral("10005"), 8));
    QTRY_VERIFY_WITH_TIMEOUT(later->settled, BroGroupFixture::kWaitMs);
    // The refusal shows that the first invitation had already taken the open position for role 8,
    // so the server did process it before this one.
    QCOMPARE(later->value.code, VDevBroGroupCommands::kNoVacancy);
    QCOMPARE(VDevBroGroupCommands::positionStatus(m_fixture.server(), BroGroupFixture::kGroup, 4), 2);
    // The server accepted the first invitation, yet no slot was named, because the row that would
    // have reported it is gone.
    QCOMPARE(sent.size(), 0);
}

// A refusal leaves the row as it was and the window open.
void TstBrothersInvite::invitationRefusedKeepsRow()
{
    vBrothersAddFriend* window = openWindow(BroGroupFixture::kGroup, 4, 2);
    QVERIFY(window);
    QTRY_VERIFY_WITH_TIMEOUT(window->isVisible(), BroGroupFixture::kWaitMs);
    CvLogCapture log;
    QSignalSpy sent(VLiveSession::getInstance(), &VLiveSession::sigBroGroupYaoqing);
    auto* button = child<QPushButton>(rowOf(window, QStringLiteral("10005")), "pushButton");
    button->click();
    // Role 4 of B4001 is filled: no open position.
    QTRY_VERIFY_WITH_TIMEOUT(log.joined().contains(QStringLiteral("该职位没有空缺")), BroGroupFixture::kWaitMs);
    // The refusal is already in the log at this point, so a count of 0 means no signal was sent,
    // not that the reply is still awaited.
    QCOMPARE(sent.size(), 0);
    QVERIFY(button->isEnabled());
    QCOMPARE(button->text(), QStringLiteral("邀请好友"));
    QVERIFY(window->isVisible());
}

// Two clicks before the first reply send two invitations; only the one the
// server takes names the slot.
void TstBrothersInvite::eachClickSendsAnInvitation()
{
    vBrothersAddFriend* window = openWindow(BroGroupFixture::kGroup, 8, 4);
    QVERIFY(window);
    QTRY_VERIFY_WITH_TIMEOUT(window->isVisible(), BroGroupFixture::kWaitMs);
    QSignalSpy sent(VLiveSession::getInstance(), &VLiveSession::sigBroGroupYaoqing);
    // Baseline for this test: the wait below expects exactly two more requests, and mid(before)
    // later skips whatever was recorded earlier.
    const int before = m_fixture.requestCount(kInvite);
    auto* button = child<QPushButton>(rowOf(window, QStringLiteral("10005")), "pushButton");
    button->click();
    // The button is disabled by a successful reply, not by the click. No event loop runs between
    // the two clicks, so the second one meets an enabled button; click() on a disabled button
    // would do nothing.
    QVERIFY(button->isEnabled());
    button->click();
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture.requestCount(kInvite), before + 2, BroGroupFixture::kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(sent.size(), 1, BroGroupFixture::kWaitMs);
    for (const auto& request : m_fixture.server().requests(kInvite).mid(before))
        QCOMPARE(request.message->stringValue(QStringLiteral("friendId")), QStringLiteral("10005"));
}

void TstBrothersInvite::dragsWithLeftButtonOnly()
{
    // A window of its own, never asked for a group: dragging needs neither friend rows nor a
    // reply.
    vBrothersAddFriend window;
    window.move(100, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint start = window.pos();
    // The move events are built by hand so that the held buttons are stated explicitly: none here,
    // the right one next, the left one last. Only the last may move the window.
    QMouseEvent loneMove(QEvent::MouseMove, QPoint(60, 30), window.mapToGlobal(QPoint(60, 30)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &loneMove);
    QCOMPARE(window.pos(), start);
    QTest::mousePress(&window, Qt::RightButton, Qt::NoModifier, QPoint(50, 20));
    QMouseEvent rightMove(QEvent::MouseMove, QPoint(90, 60), window.mapToGlobal(QPoint(90, 60)), Qt::NoButton,
                          Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &rightMove);
    // The right button is released before the left is pressed, so the left drag starts with no
    // other button down.
    QTest::mouseRelease(&window, Qt::RightButton, Qt::NoModifier, QPoint(90, 60));
    QCOMPARE(window.pos(), start);
    QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, QPoint(50, 20));
    // Taken before the window moves, because mapToGlobal gives another result afterwards. The
    // pointer goes from (50, 20) to (80, 60), a shift of (30, 40), so a window starting at (100,
    // 100) ends at (130, 140).
    const QPoint pressGlobal = window.mapToGlobal(QPoint(50, 20));
    QMouseEvent leftMove(QEvent::MouseMove, QPoint(80, 60), pressGlobal + QPoint(30, 40), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &leftMove);
    // Compared with a retry because the window system may apply a move with some delay.
    QTRY_COMPARE(window.pos(), start + QPoint(30, 40));
    QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, QPoint(80, 60));
}

// Two independent rules meet in this table: the slot's status decides the text and whether the
// button is enabled, and the viewer's role decides whether it is shown at all.
void TstBrothersInvite::vacantRow_data()
{
    QTest::addColumn<int>("memberStatus");
    QTest::addColumn<int>("ownRole");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("shown");
    QTest::newRow("open, leader") << 0 << 1 << "邀请好友" << true << true;
    QTest::newRow("taken, vice leader") << 1 << 2 << "已存在" << false << true;
    QTest::newRow("invited, third role") << 2 << 4 << "已发出邀请函" << false << true;
    // An unknown status falls back to the text of an open slot but leaves the button disabled, so
    // nothing can be sent from it.
    QTest::newRow("unknown status") << 3 << 1 << "邀请好友" << false << true;
    QTest::newRow("own entry without a role") << 0 << 0 << "邀请好友" << true << true;
    // The button is enabled by the open status and still hidden by role 8, which shows that the
    // two rules do not affect each other.
    QTest::newRow("ordinary member") << 0 << 8 << "邀请好友" << true << false;
    // The viewer is no member of the group shown: only an ordinary member's
    // role hides the button; the server judges the invitation.
    QTest::newRow("no own entry") << 0 << -1 << "邀请好友" << true << true;
}

void TstBrothersInvite::vacantRow()
{
    QFETCH(int, memberStatus);
    QFETCH(int, ownRole);
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    QFETCH(bool, shown);
    vBrothersNumWidget row;
    row.setMemberData(position(QString(), 2, memberStatus), self(ownRole), 1);
    auto* button = child<QPushButton>(&row, "pushButton");
    QCOMPARE(child<QLabel>(&row, "label_name")->text(), QStringLiteral("空缺"));
    QCOMPARE(button->text(), text);
    QCOMPARE(button->isEnabled(), enabled);
    // The row itself is never shown, so isVisible would be false for every child. isHidden reports
    // only what was set on the button itself.
    QCOMPARE(!button->isHidden(), shown);
    QVERIFY(child<QLabel>(&row, "label_weiVal")->isHidden());
    QVERIFY(child<QLabel>(&row, "label_right")->isHidden());
}

void TstBrothersInvite::filledRow_data()
{
    QTest::addColumn<QString>("nickName");
    QTest::addColumn<int>("memberType");
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<QString>("shownName");
    QTest::addColumn<bool>("rolePicture");
    // Nine characters is the longest name shown whole. A tenth shortens it to the first seven
    // followed by three dots: 一二三四五六七八九十 becomes 一二三四五六七...
    QTest::newRow("nine characters whole, leader, live") << "一二三四五六七八九" << 1 << "880001"
                                                         << "一二三四五六七八九" << true;
    QTest::newRow("ten characters shortened, member") << "一二三四五六七八九十" << 8 << ""
                                                      << "一二三四五六七..." << true;
    // The tags count as ordinary characters: three, two and four make nine, so this name just fits
    // and stays whole.
    QTest::newRow("markup as text, third role") << "<i>军师</i>" << 4 << ""
                                                << "<i>军师</i>" << true;
    // A role the row has no picture for leaves label_icon with a null pixmap, while the rest of
    // the row is filled as usual.
    QTest::newRow("a role without a picture") << "阿强" << 16 << ""
                                              << "阿强" << false;
}

// A member: name, prestige in plain digits, live badge by room, role
// picture; never an invite button, whatever its status.
void TstBrothersInvite::filledRow()
{
    QFETCH(QString, nickName);
    QFETCH(int, memberType);
    QFETCH(QString, roomId);
    QFETCH(QString, shownName);
    QFETCH(bool, rolePicture);
    vBrothersNumWidget row;
    // Status 0 seen by a leader is the pair that shows the invite button on a vacant row, so the
    // button is hidden here because the slot has a member.
    BroMemberInfo member = position(QStringLiteral("10003"), memberType, 0);
    member.nickName = nickName;
    member.exp = 20000;
    member.roomId = roomId;
    row.setMemberData(member, self(1), 2);
    auto* name = child<QLabel>(&row, "label_name");
    QCOMPARE(name->text(), shownName);
    QCOMPARE(name->textFormat(), Qt::PlainText);
    QCOMPARE(child<QLabel>(&row, "label_weiVal")->text(), QStringLiteral("威望贡献值：20000"));
    QVERIFY(child<QPushButton>(&row, "pushButton")->isHidden());
    // The badge depends on the room id alone: 880001 shows it, an empty id hides it.
    QCOMPARE(!child<QLabel>(&row, "label_onlive")->isHidden(), !roomId.isEmpty());
    QCOMPARE(!child<QLabel>(&row, "label_icon")->pixmap(Qt::ReturnByValue).isNull(), rolePicture);
}

// Asking from row 3 and inviting from row 5 marks row 5 only; row 3 keeps
// its button. The ask names the group loaded last.
void TstBrothersInvite::askAndMarkOnlyTheAskingRow()
{
    // Set before the click, because a row's own data names no group; the ask takes it from the
    // session.
    VLiveSession::getInstance()->curBroGroupId = BroGroupFixture::kGroup;
    vBrothersNumWidget third;
    vBrothersNumWidget fifth;
    third.setMemberData(position(QString(), 8), self(1), 3);
    fifth.setMemberData(position(QString(), 2), self(1), 5);
    QSignalSpy asked(VLiveSession::getInstance(), &VLiveSession::sigBroGroupAskFriend);
    child<QPushButton>(&third, "pushButton")->click();
    QCOMPARE(asked.size(), 1);
    // The arguments are the group, an empty string, the slot's role and the row's index, in the
    // order openWindow uses when it emits the same signal.
    QCOMPARE(asked.first(), (QVariantList { BroGroupFixture::kGroup, QString(), 8, 3 }));
    child<QPushButton>(&fifth, "pushButton")->click();
    // Emitted by hand in place of an accepted invitation. Both rows have asked by now, so only the
    // index 5 tells them apart.
    emit VLiveSession::getInstance()->sigBroGroupYaoqing(5);
    QCOMPARE(child<QPushButton>(&fifth, "pushButton")->text(), QStringLiteral("已发出邀请函"));
    QVERIFY(!child<QPushButton>(&fifth, "pushButton")->isEnabled());
    QCOMPARE(child<QPushButton>(&third, "pushButton")->text(), QStringLiteral("邀请好友"));
    QVERIFY(child<QPushButton>(&third, "pushButton")->isEnabled());
    // Row 3 is still waiting: an answer for another index does not end its own request.
    QVERIFY(third.isInviting());
    // A row that never asked ignores its index.
    vBrothersNumWidget other;
    // Same index as the fifth row but never clicked, so a matching index is not enough; a row must
    // also have asked before it is marked.
    other.setMemberData(position(QString(), 8), self(1), 5);
    emit VLiveSession::getInstance()->sigBroGroupYaoqing(5);
    QVERIFY(child<QPushButton>(&other, "pushButton")->isEnabled());
}

// The moc output is included after this because the Q_OBJECT class is defined in a .cpp file;
// without it the class's meta-object code would be missing at link time.
CV_TEST_MAIN(TstBrothersInvite)
#include "tst_brothersinvite.moc"
