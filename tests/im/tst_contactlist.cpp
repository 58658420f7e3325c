// The friends page's contact groups as a person meets them: logged in as
// 10001 against the in-process local server (friend 10002, close friend
// 10003, a stranger 10006 who wrote twice, the demo groups), the four boxes
// stacked in the scrolling panel, the rows' menu by relation and the
// confirmations acting on the user they were opened for.
#include "CvLogCapture.h"
#include "CvShownWindows.h"
#include "IMFriendListWidget.h"
#include "IMToolBox.h"
#include "LoginChainFixture.h"
#include "VDevImServer.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "vFriendChatDelegate.h"
#include "vFriendChatManager.h"
#include "vGroupChatDelegate.h"
#include "VImMgr.h"
#include "vIMToolBoxChild.h"
#include "VInstanceOwner.h"
#include "VListView.h"
#include "VLiveMgr.h"
#include "vSignalsMgr.h"
#include "VStartup.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "vUserListModel.h"
#include "WebEngineTestMain.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

class TstContactList : public QObject
{
    Q_OBJECT

private slots:

    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();

    void fourBoxesOverServerLists();
    void floatingHeader();
    void doubleClickOpensChat();
    void menuByRelation_data();
    void menuByRelation();
    void staleFollowStateDropped();
    void confirmationsKeepTheirUser();
    void refusalsEndSilently_data();
    void refusalsEndSilently();

private:
    // The panel with the boxes of groups 1..4, shown, each box opened once
    // its group has rows.
    void buildPanel();
    IMToolBox* box(int type) const { return m_boxes.value(type - 1); }
    QPoint rowPoint(int type, const QString& userId, int fromRight = -1) const;
    // Adds a user to a group's live list and waits for the box's list to grow.
    void addRow(int type, const QString& userId);
    void rightClick(int type, const QString& userId, int fromRight = -1);
    bool rightClickOpensMenu(int type, const QString& userId, int fromRight = -1);
    QStringList visibleEntries(vFriendChatDelegate& delegate) const;
    void clickEntry(vFriendChatDelegate& delegate, const QString& text);

    std::unique_ptr<LoginChainFixture> m_fixture;
    // The dark page the panel stands on, as in the message centre.
    std::unique_ptr<QWidget> m_host;
    IMFriendListWidget* m_panel = nullptr;
    QList<IMToolBox*> m_boxes;
};

namespace {
constexpr int kWaitMs = 20000;
const QString kFriend = QStringLiteral("10002");
const QString kCloseFriend = QStringLiteral("10003");
const QString kStranger = QStringLiteral("10006");

// The live manager's list of a group, as the boxes get it.
vUserListModel* liveModel(int type)
{
    return VLiveSession::im().contactListModel(type);
}

bool redPointOn(IMToolBox* box)
{
    return box->header().redPoint()->styleSheet().contains(QStringLiteral("rgba(255, 52, 52, 1)"));
}
} // namespace

void TstContactList::init()
{
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->start());
    // A stranger's two unread lines, waiting for the login.
    VDevImServer& im = m_fixture->server().im();
    im.sendToUser(kStranger, QStringLiteral("10001"), VDevImServer::textElems(QStringLiteral("在吗")));
    im.sendToUser(kStranger, QStringLiteral("10001"), VDevImServer::textElems(QStringLiteral("交个朋友吧")));
    VStartup::registerPageActionsAndMakers();
    QVERIFY(m_fixture->loginViewer());
    // What the message centre asks when its friends page opens.
    VLiveMgr* live = VLiveMgr::getInstance();
    live->getCloseFriendPageList();
    live->getFriendPageList();
    live->getMyGroupInfoForContact();
    // The strangers are the conversation partners once both friend lists are in.
    QTRY_VERIFY_WITH_TIMEOUT(VImMgr::getInstance().getConvIds(1).contains(kStranger), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT((live->updateStrangerList(), liveModel(1)->contains(kStranger)), kWaitMs);
    QTRY_VERIFY2_WITH_TIMEOUT(liveModel(1)->contains(kStranger) && liveModel(2)->contains(kFriend)
                                  && liveModel(3)->contains(kCloseFriend) && liveModel(4)->rowCount() > 0,
                              qPrintable(QStringLiteral("lists of %1, %2, %3, %4 rows")
                                             .arg(liveModel(1)->rowCount())
                                             .arg(liveModel(2)->rowCount())
                                             .arg(liveModel(3)->rowCount())
                                             .arg(liveModel(4)->rowCount())),
                              kWaitMs);
    buildPanel();
}

void TstContactList::cleanup()
{
    m_boxes.clear();
    m_panel = nullptr;
    m_host.reset();
    closeShownWindows();
    m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

void TstContactList::buildPanel()
{
    // The shipped style files, as the run folder holds them (56 px rows).
    QDir().mkpath(QStringLiteral("ui/qss"));
    for (const char* name : { "listView.qss", "whiteScrollbar.qss" }) {
        QFile::copy(qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/resources/qss/") + QLatin1String(name),
                    QStringLiteral("ui/qss/") + QLatin1String(name));
    }
    m_host = std::make_unique<QWidget>();
    m_host->setObjectName(QStringLiteral("contactsHost"));
    m_host->setWindowTitle(QStringLiteral("好友"));
    QPalette dark = m_host->palette();
    dark.setColor(QPalette::Window, QColor(0x2E, 0x36, 0x44));
    m_host->setPalette(dark);
    m_host->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(m_host.get());
    layout->setContentsMargins(0, 0, 0, 0);
    m_panel = new IMFriendListWidget(m_host.get());
    layout->addWidget(m_panel);
    for (int type = 1; type <= 4; ++type) {
        auto* box = new IMToolBox(m_panel);
        box->setType(type);
        m_panel->addItemWidget(box);
        m_boxes << box;
    }
    m_panel->addStretch();
    m_host->resize(340, 620);
    m_host->move(100, 100);
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
    for (IMToolBox* box : qAsConst(m_boxes)) {
        QTest::mouseClick(&box->header(), Qt::LeftButton);
        QVERIFY(box->isExpanded());
    }
}

void TstContactList::addRow(int type, const QString& userId)
{
    vUserInfoManager::getInstance()->getUserInfo(userId);
    liveModel(type)->addUser(userId);
    QTRY_VERIFY_WITH_TIMEOUT(vUserInfoManager::getInstance()->hasUserInfo(userId), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(box(type)->listView()->viewport()->height(), liveModel(type)->rowCount() * 56, kWaitMs);
}

QPoint TstContactList::rowPoint(int type, const QString& userId, int fromRight) const
{
    const QModelIndex index = liveModel(type)->indexOfUser(userId);
    const QRect rect = box(type)->listView()->visualRect(index);
    return fromRight < 0 ? rect.center() : QPoint(rect.right() + 1 - fromRight, rect.center().y());
}

void TstContactList::rightClick(int type, const QString& userId, int fromRight)
{
    QTest::mouseClick(box(type)->listView()->viewport(), Qt::RightButton, {}, rowPoint(type, userId, fromRight));
}

// The delegate popped its menu up after the right click (its own signal: the
// display's visibility of a popup is not the test's to rely on).
bool TstContactList::rightClickOpensMenu(int type, const QString& userId, int fromRight)
{
    QSignalSpy shown(vSignalsMgr::getInstance(), &vSignalsMgr::sigQMenuVisible);
    rightClick(type, userId, fromRight);
    return QTest::qWaitFor(
        [&] {
            for (const QList<QVariant>& args : shown) {
                if (args.first().toBool())
                    return true;
            }
            return false;
        },
        kWaitMs);
}

QStringList TstContactList::visibleEntries(vFriendChatDelegate& delegate) const
{
    QStringList texts;
    for (QAction* action : delegate.menu().actions()) {
        if (action->isVisible())
            texts << action->text();
    }
    return texts;
}

void TstContactList::clickEntry(vFriendChatDelegate& delegate, const QString& text)
{
    QAction* action = delegate.menuAction(text);
    QVERIFY2(action && action->isVisible(), qPrintable(text));
    // Through the action: a popup on the display the tests share can be
    // closed under the test by another program's grab.
    action->trigger();
    delegate.menu().hide();
    QTRY_VERIFY_WITH_TIMEOUT(!delegate.menu().isVisible(), kWaitMs);
}

// Every box lists its server list at 56 px a row, the group box with the
// group painter; the stranger's unread lines light its red point only; a
// list growing to three rows is 168 px high without a scroll bar.
void TstContactList::fourBoxesOverServerLists()
{
    const QStringList titles { QStringLiteral("陌生人"), QStringLiteral("好友"), QStringLiteral("亲密好友"),
                               QStringLiteral("群聊") };
    for (int type = 1; type <= 4; ++type) {
        IMToolBox* group = box(type);
        QCOMPARE(group->header().titleLabel()->text(), titles.at(type - 1));
        QCOMPARE(group->listView()->model(), static_cast<QAbstractItemModel*>(liveModel(type)));
        QVERIFY(!group->listView()->isHidden());
        QCOMPARE(group->listView()->height(), liveModel(type)->rowCount() * 56);
        QVERIFY(group->emptyState().isHidden());
    }
    QVERIFY(qobject_cast<vGroupChatDelegate*>(box(4)->listView()->itemDelegate()));
    QCOMPARE(qobject_cast<vFriendChatDelegate*>(box(3)->listView()->itemDelegate())->groupIndex(), 2);

    QTRY_COMPARE_WITH_TIMEOUT(vFriendChatManager::getInstance()->getUnreadCount(1), 2, kWaitMs);
    for (IMToolBox* group : qAsConst(m_boxes))
        group->updateRedPoint();
    QVERIFY(redPointOn(box(1)));
    QVERIFY(!redPointOn(box(2)));
    QVERIFY(!redPointOn(box(3)));

    addRow(1, QStringLiteral("10005"));
    addRow(1, QStringLiteral("10009"));
    QCOMPARE(liveModel(1)->rowCount(), 3);
    QCOMPARE(box(1)->listView()->height(), 168);
    QVERIFY(!box(1)->listView()->verticalScrollBar()->isVisible());
    QCOMPARE(box(1)->listView()->visualRect(liveModel(1)->index(2)).bottom() + 1, 168);

    // A second click closes a box, a third opens it again.
    QTest::mouseClick(&box(2)->header(), Qt::LeftButton);
    QVERIFY(box(2)->listView()->isHidden());
    QVERIFY(!box(2)->isExpanded());
    QTest::mouseClick(&box(2)->header(), Qt::LeftButton);
    QVERIFY(!box(2)->listView()->isHidden());

    const QString shot = qEnvironmentVariable("CV_CONTACTS_SHOT");
    if (!shot.isEmpty()) {
        liveModel(1)->removeUser(QStringLiteral("10005"));
        liveModel(1)->removeUser(QStringLiteral("10009"));
        QTRY_COMPARE_WITH_TIMEOUT(box(1)->height(), 40 + 56, kWaitMs);
        for (const QString& id : { kFriend, kCloseFriend, kStranger }) {
            QTRY_VERIFY_WITH_TIMEOUT(
                QFileInfo::exists(vUserImageInfoManager::getInstance()->getImagePath(id, E_LoadImage_Avatar)), kWaitMs);
        }
        m_host->repaint();
        m_host->grab().save(shot);
    }
}

// Scrolled by 5 the first box's top is above the edge: the floating header
// names group 1; under the second box's top, group 2; its click scrolls to
// the top and asks the hub to toggle that group.
void TstContactList::floatingHeader()
{
    m_host->resize(340, 160);
    QScrollBar* bar = m_panel->scrollArea()->verticalScrollBar();
    QTRY_VERIFY_WITH_TIMEOUT(bar->maximum() > box(2)->y(), kWaitMs);
    vIMToolBoxChild* header = m_panel->floatingHeader();
    bar->setValue(5);
    QTRY_VERIFY_WITH_TIMEOUT(header->isVisible(), kWaitMs);
    QCOMPARE(header->type(), E_Stranger);
    QCOMPARE(header->titleLabel()->text(), QStringLiteral("陌生人"));
    QCOMPARE(header->pos(), m_panel->mapToGlobal(QPoint(0, 0)));

    bar->setValue(box(2)->y() - 10 + 3);
    QCOMPARE(header->type(), E_Friend);
    QCOMPARE(header->titleLabel()->text(), QStringLiteral("好友"));

    QSignalSpy toggled(vSignalsMgr::getInstance(), &vSignalsMgr::sigIMToolBoxClicked);
    QTest::mouseClick(header, Qt::LeftButton);
    QCOMPARE(toggled.size(), 1);
    QCOMPARE(toggled.first().first().value<E_ChatGroupType>(), E_Friend);
    QCOMPARE(bar->value(), 0);
    QVERIFY(header->isHidden());

    bar->setValue(5);
    QTRY_VERIFY_WITH_TIMEOUT(header->isVisible(), kWaitMs);
    m_panel->hide();
    QVERIFY(header->isHidden());
}

void TstContactList::doubleClickOpensChat()
{
    QWidget* viewport = box(2)->listView()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, rowPoint(2, kFriend));
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, rowPoint(2, kFriend));
    vFriendChatManager* window = vFriendChatManager::getInstance();
    QTRY_VERIFY_WITH_TIMEOUT(window->chatWidget(kFriend) && window->isVisible(), kWaitMs);
}

void TstContactList::menuByRelation_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("userId");
    QTest::addColumn<int>("fromRight");
    QTest::addColumn<QStringList>("entries");
    const QString follow = QStringLiteral("关注");
    QTest::newRow("stranger, 200 px from the edge")
        << 1 << kStranger << 200
        << QStringList { QStringLiteral("查看资料"), QStringLiteral("添加好友"),  QStringLiteral("聊天"), follow,
                         QStringLiteral("举报"),     QStringLiteral("移除对话框") };
    QTest::newRow("followed friend, 50 px from the edge")
        << 2 << kFriend << 50
        << QStringList { QStringLiteral("查看资料"),    QStringLiteral("聊天"), QStringLiteral("修改备注"),
                         QStringLiteral("取消关注"),    QStringLiteral("举报"), QStringLiteral("删除好友"),
                         QStringLiteral("清空聊天记录") };
    QTest::newRow("close friend") << 3 << kCloseFriend << -1
                                  << QStringList { QStringLiteral("查看资料"),    QStringLiteral("聊天"),
                                                   QStringLiteral("修改备注"),    follow,
                                                   QStringLiteral("举报"),        QStringLiteral("删除标记"),
                                                   QStringLiteral("清空聊天记录") };
}

// The entries follow the relation and the server's follow state; a click
// near the right edge puts the menu's left edge 90 px left of it.
void TstContactList::menuByRelation()
{
    QFETCH(int, type);
    QFETCH(QString, userId);
    QFETCH(int, fromRight);
    QFETCH(QStringList, entries);
    CvLogCapture log;
    auto* delegate = qobject_cast<vFriendChatDelegate*>(box(type)->listView()->itemDelegate());
    QVERIFY(delegate);
    QSignalSpy menuShown(vSignalsMgr::getInstance(), &vSignalsMgr::sigQMenuVisible);
    rightClick(type, userId, fromRight);
    QTRY_VERIFY_WITH_TIMEOUT(!menuShown.isEmpty(), kWaitMs);
    QCOMPARE(delegate->menuUserId(), userId);
    QCOMPARE(visibleEntries(*delegate), entries);
    QCOMPARE(menuShown.first().first().toBool(), true);
    const QPoint press = box(type)->listView()->viewport()->mapToGlobal(rowPoint(type, userId, fromRight));
    const QRect row = box(type)->listView()->visualRect(liveModel(type)->indexOfUser(userId));
    const int rowRight = box(type)->listView()->viewport()->mapToGlobal(QPoint(row.right() + 1, 0)).x();
    if (fromRight >= 0)
        QCOMPARE(delegate->menu().pos().x(), fromRight < 90 ? rowRight - 90 : press.x());
    delegate->menu().hide();
    QTRY_COMPARE_WITH_TIMEOUT(menuShown.size(), 2, kWaitMs);
    QCOMPARE(menuShown.last().first().toBool(), false);
    QVERIFY(log.joined().contains(QStringLiteral("LiveRoomCmd.getLiveUserInfo -> 1")));
}

// Two right clicks before the first answer: the first reply is dropped, the
// menu is the second user's.
void TstContactList::staleFollowStateDropped()
{
    CvLogCapture log;
    const QString other = QStringLiteral("10009");
    addRow(1, other);
    auto* strangers = qobject_cast<vFriendChatDelegate*>(box(1)->listView()->itemDelegate());
    const int asked = m_fixture->server().requests(QStringLiteral("LiveRoomCmd.getLiveUserInfo")).size();
    rightClick(1, kStranger);
    // Replies come in the order asked: the first was handled before the menu showed.
    QVERIFY(rightClickOpensMenu(1, other));
    QCOMPARE(strangers->menuUserId(), other);
    QCOMPARE(m_fixture->server().requests(QStringLiteral("LiveRoomCmd.getLiveUserInfo")).size(), asked + 2);
    QVERIFY2(!log.joined().contains(QStringLiteral("vFriendChatDelegate")), qPrintable(log.joined()));
    strangers->menu().hide();
}

// "残忍取关" unfollows the friend it was opened for, although a row of
// another user was pressed meanwhile; "删除标记" confirmed later deletes the
// close friend's mark, and the open box shows its empty state.
void TstContactList::confirmationsKeepTheirUser()
{
    auto* friends = qobject_cast<vFriendChatDelegate*>(box(2)->listView()->itemDelegate());
    QVERIFY(rightClickOpensMenu(2, kFriend));
    clickEntry(*friends, QStringLiteral("取消关注"));
    vAttentionWarnWidget& warn = friends->unfollowConfirmation();
    QTRY_VERIFY_WITH_TIMEOUT(warn.isVisible(), kWaitMs);
    // Another friend's row pressed while the warning is open.
    const QString other = QStringLiteral("10009");
    addRow(2, other);
    QTest::mouseClick(box(2)->listView()->viewport(), Qt::LeftButton, {}, rowPoint(2, other));
    QCOMPARE(friends->currentUserId(), other);
    const int follows = m_fixture->server().requests(QStringLiteral("LiveRoomCmd.addFollow")).size();
    QTest::mouseClick(warn.findChild<QPushButton*>(QStringLiteral("pushButton_close")), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->server().requests(QStringLiteral("LiveRoomCmd.addFollow")).size(), follows + 1,
                              kWaitMs);
    const VDevRequest unfollow = m_fixture->server().requests(QStringLiteral("LiveRoomCmd.addFollow")).last();
    QCOMPARE(requestText(unfollow, "userId"), kFriend);
    QVERIFY(!unfollow.message->boolValue(QStringLiteral("flag")));
    QVERIFY(!warn.isVisible());
    liveModel(2)->removeUser(other);

    auto* closeFriends = qobject_cast<vFriendChatDelegate*>(box(3)->listView()->itemDelegate());
    QVERIFY(rightClickOpensMenu(3, kCloseFriend));
    clickEntry(*closeFriends, QStringLiteral("删除标记"));
    VOperationWarnWidget& confirm = closeFriends->deleteConfirmation();
    QTRY_VERIFY_WITH_TIMEOUT(confirm.isVisible(), kWaitMs);
    QCOMPARE(confirm.contentLabel()->text(), QStringLiteral("删除后你将从对方联系人列表中消失"));
    QTest::mouseClick(confirm.sureButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->server().requests(QStringLiteral("CloseFriendCmd.DelCloseFriend")).size(), 1,
                              kWaitMs);
    QCOMPARE(
        requestText(m_fixture->server().requests(QStringLiteral("CloseFriendCmd.DelCloseFriend")).last(), "friendId"),
        kCloseFriend);
    QTRY_COMPARE_WITH_TIMEOUT(liveModel(3)->rowCount(), 0, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!box(3)->emptyState().isHidden(), kWaitMs);
    QVERIFY(box(3)->listView()->isHidden());
    QCOMPARE(box(3)->emptyState().textLabel()->text(), QStringLiteral("暂无亲密好友\n多跟主播互动互动吧"));
}

void TstContactList::refusalsEndSilently_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("command");
    QTest::newRow("follow") << 3 << kCloseFriend << QStringLiteral("关注") << QStringLiteral("LiveRoomCmd.addFollow");
    QTest::newRow("unfollow, confirmed") << 2 << kFriend << QStringLiteral("取消关注")
                                         << QStringLiteral("LiveRoomCmd.addFollow");
    QTest::newRow("add friend") << 1 << kStranger << QStringLiteral("添加好友") << QStringLiteral("MyCmd.addFriend");
    QTest::newRow("delete friend, confirmed")
        << 2 << kFriend << QStringLiteral("删除好友") << QStringLiteral("MyCmd.delFriend");
}

// The menu's requests are not awaited: a refused one ends with the live
// manager's own handling and no line of the menu's.
void TstContactList::refusalsEndSilently()
{
    QFETCH(int, type);
    QFETCH(QString, userId);
    QFETCH(QString, entry);
    QFETCH(QString, command);
    VDevServer& server = m_fixture->server();
    server.setHandler(command, [](const VDevRequest&) { return refusalOf(1302, QStringLiteral("暂时无法操作")); });
    // The live manager's box of the refusal, kept off the display the tests share.
    QStringList boxes;
    VLiveMgr::getInstance()->setNoticeHook([&boxes](const QString&, const QString& text) { boxes << text; });
    auto* delegate = qobject_cast<vFriendChatDelegate*>(box(type)->listView()->itemDelegate());
    QVERIFY(rightClickOpensMenu(type, userId));
    CvLogCapture log;
    const int asked = server.requests(command).size();
    clickEntry(*delegate, entry);
    if (entry == QStringLiteral("取消关注")) {
        QTRY_VERIFY_WITH_TIMEOUT(delegate->unfollowConfirmation().isVisible(), kWaitMs);
        delegate->unfollowConfirmation().findChild<QPushButton*>(QStringLiteral("pushButton_close"))->click();
    } else if (entry == QStringLiteral("删除好友")) {
        QTRY_VERIFY_WITH_TIMEOUT(delegate->deleteConfirmation().isVisible(), kWaitMs);
        delegate->deleteConfirmation().sureButton()->click();
    }
    QTRY_COMPARE_WITH_TIMEOUT(server.requests(command).size(), asked + 1, kWaitMs);
    // The same command asked again answers after the menu's: that one has been handled.
    VLiveMgr* live = VLiveMgr::getInstance();
    QtPromise::QPromise<void> again = command == QLatin1String("LiveRoomCmd.addFollow") ? live->addFollow(userId, true)
        : command == QLatin1String("MyCmd.addFriend")                                   ? live->addFriend(userId)
                                                                                        : live->delFriend(userId);
    bool settled = false;
    again.then([&settled] { settled = true; }, [&settled] { settled = true; });
    QTRY_VERIFY_WITH_TIMEOUT(settled, kWaitMs);
    QCoreApplication::processEvents();
    VLiveMgr::getInstance()->setNoticeHook(nullptr);
    QVERIFY2(!log.joined().contains(QStringLiteral("unhandled rejection")), qPrintable(log.joined().right(4000)));
    QVERIFY(liveModel(type)->contains(userId));
}

CV_WEBENGINE_TEST_MAIN(TstContactList)
#include "tst_contactlist.moc"
