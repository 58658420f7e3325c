// The online column's row delegates against the in-process local server:
// painting, the mouse rules of both lists, the user menu shaped by the
// server's answer and carried out through the live manager, the channel menu.
#include "CvLiveDouble.h"
#include "CvResources.h"
#include "LoginChainFixture.h"
#include "MyMessageBox.h"
#include "VDevReplyOf.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VLoginOutMgr.h"
#include "vNewUserList.h"
#include "vOnlineListLiveDelegate.h"
#include "vRoomInfoManager.h"
#include "vRoomUserInfo.h"
#include "vUnionOnlineListDelegate.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "vUserTreeModel.h"
#include "WebEngineTestMain.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <memory>

namespace {
// Ids the tests count on the in-process server to know: 10001 is the account most tests log in
// with, 10002 the anchor whose id also ends the live room's id. The id 99999, written out where it
// is used, is the opposite case, a user without a record.
const QString kLiveRoom = QStringLiteral("LP10002");
const QString kViewer = QStringLiteral("10001");
const QString kAnchor = QStringLiteral("10002");
const QString kOther = QStringLiteral("10003");
const QString kRich = QStringLiteral("10010");
const QString kChannel = QStringLiteral("880101");
const QString kOtherChannel = QStringLiteral("880102");
const char kInfoCommand[] = "LiveRoomCmd.getLiveUserInfo";

// Drives the runs of a menu: notes its visible entries and chooses the next
// queued text (an empty text closes the menu without a choice).
class MenuDriver : public QObject
{
public:
    // aboutToShow is emitted before the menu is on screen, so act() is put off to the next pass of
    // the event loop. By then the menu is up and takes keys, even when it runs a nested loop of
    // its own.
    explicit MenuDriver(QMenu* menu)
        : m_menu(menu)
    {
        connect(menu, &QMenu::aboutToShow, this, [this] { QTimer::singleShot(0, this, [this] { act(); }); });
    }

    // Choices are used up one per showing, so a test that opens the menu several times must queue
    // them in the order of the showings. shown grows by one list per showing, and its size doubles
    // as the count of menus opened.
    QStringList choices;
    QList<QStringList> shown;

private:
    static QStringList visibleTexts(const QMenu* menu)
    {
        QStringList texts;
        for (const QAction* action : menu->actions()) {
            if (action->isVisible())
                texts << action->text();
        }
        return texts;
    }

    // Notes the entries before choosing, so shown holds the menu as the user met it and not what
    // the choice made of it. With the queue empty or the text not found, Escape closes the menu
    // and nothing in it is triggered.
    void act()
    {
        shown << visibleTexts(m_menu);
        const QString choice = choices.isEmpty() ? QString() : choices.takeFirst();
        for (QAction* action : m_menu->actions()) {
            // An entry with a submenu is searched only for its inner texts and its own title is
            // never chosen. A test therefore queues the inner text, such as one of the kick
            // periods, and not the title of the kick entry.
            if (action->menu() && action->isVisible()) {
                for (QAction* inner : action->menu()->actions()) {
                    if (inner->text() == choice)
                        return chooseInSubmenu(action, inner);
                }
            } else if (action->text() == choice && action->isVisible()) {
                keyTo(m_menu, action);
                QTest::keyClick(m_menu, Qt::Key_Return);
                return;
            }
        }
        QTest::keyClick(m_menu, Qt::Key_Escape);
    }

    // Keyboard steps only: a submenu opened by the mouse path may close again
    // on the menu's own hover timer.
    static void keyTo(QMenu* menu, QAction* target)
    {
        // The bound stops the loop when the target can never become active. Two rounds of the menu
        // are enough: with 9 actions at most 18 presses are sent, whatever entry was active at the
        // start.
        for (int i = 0; i < 2 * menu->actions().size() && menu->activeAction() != target; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
    }

    // Opens the parent entry's submenu by keyboard and picks the inner entry once that submenu is
    // up. The submenu is a menu with its own aboutToShow, so it needs a second deferred step like
    // the one in the constructor.
    void chooseInSubmenu(QAction* parent, QAction* inner)
    {
        QMenu* sub = parent->menu();
        // The handle is shared so that the lambda can cut its own connection when it first runs.
        // If the connection stayed, a later opening of the same submenu would replay this old
        // choice on top of the new one.
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = connect(sub, &QMenu::aboutToShow, this, [this, sub, inner, connection] {
            disconnect(*connection);
            QTimer::singleShot(0, this, [sub, inner] {
                keyTo(sub, inner);
                QTest::keyClick(sub, Qt::Key_Return);
            });
        });
        // This must come after the connect above: Key_Right opens the submenu and emits its
        // aboutToShow, which would otherwise be missed, and the menu would stay open.
        keyTo(m_menu, parent);
        QTest::keyClick(m_menu, Qt::Key_Right);
    }

    QMenu* m_menu;
};

// Compares the display data of column 0 and looks only at direct children of parent, not deeper.
// It returns an invalid index when no row has the id, so callers check isValid() where a row might
// be missing.
QModelIndex rowOf(const QAbstractItemModel* model, const QString& id, const QModelIndex& parent = {})
{
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (index.data().toString() == id)
            return index;
    }
    return {};
}

// Bright pixels (the white names) in a part of a picture.
int brightPixels(const QImage& image, const QRect& area)
{
    // qGray gives 0 for black and 255 for white, so the limit of 200 counts white text and leaves
    // out dark backgrounds. QRect's bottom() and right() are the last pixels inside the area,
    // hence the inclusive loops. The area must lie within the image.
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) > 200)
                ++count;
        }
    }
    return count;
}

VLiveMgr* live()
{
    return VLiveMgr::getInstance();
}

// Puts the live manager into a room by writing its fields, without an entry through the server.
// The room id goes to the global configuration as well, so both places name the same room. Call it
// again to change rooms; every field it handles is overwritten.
void enterRoom(int roomType, const QString& roomId, bool watching, int roleType)
{
    live()->roomType = roomType;
    live()->currentRoomId = roomId;
    live()->inRoom = watching;
    live()->roleType = roleType;
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), roomId);
    vRoomInfoManager::getInstance()->getRoomInfo(roomId);
}

// A mouse event on a row, as the view hands it to its delegate.
void sendMouse(QAbstractItemView* view, const QModelIndex& index, QEvent::Type type, Qt::MouseButton button,
               const QPoint& at)
{
    // The delegate is called directly, so the view's own mouse handling, such as selection, takes
    // no part. The point is in viewport coordinates, the same as visualRect(). Only the rectangle
    // and the widget of the option are filled in.
    QStyleOptionViewItem option;
    option.rect = view->visualRect(index);
    option.widget = view;
    // As in Qt's own events, a release names its button in button() but no longer holds it in
    // buttons(), which is why the fifth argument differs for a release.
    QMouseEvent event(type, at, view->viewport()->mapToGlobal(at), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    view->itemDelegate()->editorEvent(&event, view->model(), option, index);
}

// Both delegates are handled through their common base, so one test body can check the user menu
// and the painting of either list.
std::unique_ptr<vOnlineUserDelegate> makeDelegate(bool unionTree)
{
    if (unionTree)
        return std::make_unique<vUnionOnlineListDelegate>();
    return std::make_unique<vOnlineListLiveDelegate>();
}

void closeMessageBoxes()
{
    // topLevelWidgets() also lists hidden windows, so visibility is checked first. The class is
    // matched by its name through the meta-object. cleanup() calls this too, so a box left by a
    // test that stopped early does not stay open into the next one.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->inherits("MyMessageBox"))
            window->close();
    }
}

// The live manager's ports with the wealth pills and the menu's commands
// recorded; the other painters and the answers on the room stay the live
// manager's.
class RowPorts : public CvLiveDouble
{
public:
    // The x of each pill painted.
    QList<int> pills;
    // Each pair is the user id and the number handed over with the call: minutes for a kick, the
    // entrance for a report, the microphone type for an invitation.
    QList<QPair<QString, int>> kicks;
    QList<QPair<QString, int>> reports;
    QList<QPair<QString, int>> invites;
    // The users made controllers.
    QStringList controllers;

    // Records where the pill would start and paints nothing. x is a reference but is left as it
    // is, so whatever follows in the row starts at the pill's own place, and no pill pixels get
    // into the pictures the tests compare.
    void paintFunLevel(QPainter*, int& x, int, int) override { pills << x; }
    void paintAchievement(QPainter* painter, int& x, int y, int level) override
    {
        VLiveMgr::getInstance()->paintAchievement(painter, x, y, level);
    }
    QString waistcoatImage(int jobId, int sex) override { return VLiveMgr::getInstance()->waistcoatImage(jobId, sex); }
    QString currentAnchorId(bool* isSelf) override { return VLiveMgr::getInstance()->currentAnchorId(isSelf); }
    QStringList usersOnMic() override { return VLiveMgr::getInstance()->usersOnMic(); }
    void kickOutOfRoom(const QString& userId, int minutes) override { kicks.append({ userId, minutes }); }
    void openReport(const QString& userId, const QString&, int entrance) override
    {
        reports.append({ userId, entrance });
    }
    void inviteToMic(const QString& userId, int micType) override { invites.append({ userId, micType }); }
    // Only the making of a controller is recorded; a call with set false leaves no trace in the
    // list.
    void setRoomMember(const QString& userId, const QString&, bool set) override
    {
        if (set)
            controllers << userId;
    }
};
} // namespace

// Each test function, and each data row of one, runs between its own init() and cleanup(). It so
// gets a freshly started server and a new login, and the request counts read from the server
// belong to that run alone.
class TestOnlineRows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();
    void liveRowsPaint();
    void iconsStartWhereTheRoleMarkEnds_data();
    void iconsStartWhereTheRoleMarkEnds();
    void cloakedRowShowsOnlyItsText();
    void vipTagShowsWholeBeforeTheName();
    void liveListOpensOnTheRightPress_data();
    void liveListOpensOnTheRightPress();
    void unionTreeOpensOnTheRightRelease();
    void channelRows();
    void menuEntriesByRoleAndReply_data();
    void menuEntriesByRoleAndReply();
    void failedAnswerOpensNothing();
    void lateAnswerActsOnItsOwnUser();
    void anchorMenuActsThroughTheServer();
    void kickMinutesAndReportEntrance_data();
    void kickMinutesAndReportEntrance();
    void noMicInvitationDuringAPkVideo();

private:
    QSharedPointer<vUserInfo> known(const QString& userId);
    // The users online in the live room, their records asked and answered.
    bool addLiveUsers(const QStringList& ids);
    // The live room's column shown; its user list.
    static QListView* showLiveList(vNewUserList& list);
    int infoRequests() const;

    // Made in init() and dropped at the end of cleanup(); the helpers below use it without a
    // check, so they may be called only in between.
    std::unique_ptr<LoginChainFixture> m_fixture;
};

void TestOnlineRows::init()
{
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->start());
    // The anchor's own room needs the anchor's session for the server's rights.
    if (QByteArray(QTest::currentTestFunction()) == "anchorMenuActsThroughTheServer") {
        QVERIFY(m_fixture->login(kAnchor, QStringLiteral("anchor1234")));
        VLoginOutMgr::getInstance()->setLoggedIn();
    } else {
        QVERIFY(m_fixture->loginViewer());
    }
    // The common start is watching the live room with role 0. Tests about other rooms or roles
    // overwrite this with enterRoom() or applyMenuRoom() before they build their menu.
    enterRoom(1, kLiveRoom, true, 0);
}

// Windows are closed first and the server is stopped before the shared instances are reset. The
// fixture object itself goes last, so it is still there while those instances are being torn down.
void TestOnlineRows::cleanup()
{
    closeMessageBoxes();
    m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

// The first getUserInfo() may come back null while the record is on its way; qWaitFor keeps the
// event loop running until a later call finds it. After 10 seconds the result can still be null,
// so callers must check it.
QSharedPointer<vUserInfo> TestOnlineRows::known(const QString& userId)
{
    vUserInfoManager* users = vUserInfoManager::getInstance();
    users->getUserInfo(userId);
    QTest::qWaitFor([&] { return bool(users->getUserInfo(userId)); }, 10000);
    return users->getUserInfo(userId);
}

// Adds all the rows first and then waits for the records one by one. It returns false as soon as
// one stays out; on success at least one MyCmd.getUserOptList request has also reached the server.
bool TestOnlineRows::addLiveUsers(const QStringList& ids)
{
    for (const QString& id : ids)
        vRoomInfoManager::getInstance()->addOnlineUser(kLiveRoom, id);
    for (const QString& id : ids) {
        // The id 99999 gets its row but is not waited for: no record will come, and known() would
        // use up its 10 seconds and fail the helper.
        if (id != QLatin1String("99999") && !known(id))
            return false;
    }
    return QTest::qWaitFor(
        [this] { return !m_fixture->server().requests(QStringLiteral("MyCmd.getUserOptList")).isEmpty(); }, 10000);
}

// The view returned is a child of list, found by its object name, and lives only as long as list
// does. Null means that the window was not exposed in time or has no child of that name, so
// callers verify it before use.
QListView* TestOnlineRows::showLiveList(vNewUserList& list)
{
    list.setRoom(kLiveRoom);
    list.resize(290, 710);
    list.show();
    if (!QTest::qWaitForWindowExposed(&list))
        return nullptr;
    return list.findChild<QListView*>(QStringLiteral("listViewLive"));
}

// Counts every request of this command since the server of the current test started, whichever
// delegate or user it was for.
int TestOnlineRows::infoRequests() const
{
    return m_fixture->server().requests(QLatin1String(kInfoCommand)).size();
}

// The hosted list paints its users' names; an id the server does not know
// paints nothing, not even the row's panel.
void TestOnlineRows::liveRowsPaint()
{
    QVERIFY(addLiveUsers({ kAnchor, kRich, QStringLiteral("99999") }));
    vNewUserList list;
    QListView* view = showLiveList(list);
    QVERIFY(view);
    // Checks the model's consistency now and on every later change while the test runs, and
    // reports a breach as a failure of this test.
    QAbstractItemModelTester tester(view->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QModelIndex anchor = rowOf(view->model(), kAnchor);
    const QModelIndex unknown = rowOf(view->model(), QStringLiteral("99999"));
    QVERIFY(anchor.isValid() && unknown.isValid());
    // The picture is grabbed anew on each try until the name is there. The empty row is checked
    // only after that, when the view has been seen to paint its rows, so its 0 does not come from
    // a view that had not painted yet.
    QTRY_VERIFY(brightPixels(view->viewport()->grab().toImage(), view->visualRect(anchor)) > 20);
    QCOMPARE(brightPixels(view->viewport()->grab().toImage(), view->visualRect(unknown)), 0);
}

// The wealth pill follows the role mark: a live room's controllers carry
// the admin mark, a union channel's users their vest; a noble badge on disk
// comes before the pill, a missing one takes no place.
void TestOnlineRows::iconsStartWhereTheRoleMarkEnds_data()
{
    // In the live list the pill starts at 12; a controller's mark moves it by 20 to 32, a noble
    // badge by 28 to 40. In the union list a channel room's vest moves it from 30 to 50. There the
    // controller job adds nothing more: job 401 with a badge gives 50 + 28 = 78.
    QTest::addColumn<bool>("unionTree");
    QTest::addColumn<int>("roomType");
    QTest::addColumn<int>("jobId");
    QTest::addColumn<int>("nobleId");
    QTest::addColumn<bool>("nobleOnDisk");
    QTest::addColumn<int>("pillX");
    QTest::newRow("live, viewer") << false << 1 << 30 << 0 << false << 12;
    QTest::newRow("live, room controller") << false << 1 << 401 << 0 << false << 32;
    QTest::newRow("live, noble on disk") << false << 1 << 30 << 3 << true << 40;
    QTest::newRow("live, noble still missing") << false << 1 << 30 << 3 << false << 12;
    QTest::newRow("union, channel room") << true << 2 << 30 << 0 << false << 50;
    QTest::newRow("union, controller and noble") << true << 2 << 401 << 90 << true << 78;
    QTest::newRow("union, not a channel room") << true << 1 << 30 << 0 << false << 30;
}

void TestOnlineRows::iconsStartWhereTheRoleMarkEnds()
{
    QFETCH(bool, unionTree);
    QFETCH(int, roomType);
    QFETCH(int, jobId);
    QFETCH(int, nobleId);
    QFETCH(bool, nobleOnDisk);
    QFETCH(int, pillX);
    const QString room = unionTree ? kChannel : kLiveRoom;
    enterRoom(unionTree ? 2 : 1, room, true, 0);
    const QSharedPointer<vUserInfo> user = known(kOther);
    QVERIFY(user);
    user->setNobleId(nobleId);
    const QString noblePath = vUserImageInfoManager::getNobleImagePath(nobleId, 1);
    // Removed at the start as well as at the end: a failing QCOMPARE leaves the function early,
    // and a badge still on disk would move the pill by 28 in a row that expects none.
    QFile::remove(noblePath);
    if (nobleOnDisk) {
        QVERIFY(QDir().mkpath(QFileInfo(noblePath).path()));
        QImage badge(26, 26, QImage::Format_ARGB32);
        badge.fill(Qt::yellow);
        QVERIFY(badge.save(noblePath, "PNG"));
    }
    vRoomInfoManager* rooms = vRoomInfoManager::getInstance();
    rooms->addOnlineUser(room, kOther);
    // Written straight into the room's user record, without a round trip to the server. The record
    // is there because addOnlineUser() has just been called for the same room and user; the
    // pointer is not checked.
    rooms->getRoomUserInfo(room, kOther)->jobId = jobId;
    RowPorts ports;
    const QList<int>& pills = ports.pills;
    const std::unique_ptr<vOnlineUserDelegate> delegate = makeDelegate(unionTree);
    // The union model is a tree looked up by channel and user, the personal model a flat list that
    // rowOf() can scan.
    const QModelIndex index = unionTree ? rooms->getUnionOnlineModel()->indexOfUser(kChannel, kOther)
                                        : rowOf(rooms->getPersonalOnlineModel(), kOther);
    QVERIFY(index.isValid());
    // Set only now, after the models were filled for a room of the matching type. The row "union,
    // not a channel room" thus finds its user under the channel but is painted with room type 1.
    live()->roomType = roomType;
    QImage image(290, 30, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = image.rect();
    delegate->paint(&painter, option, index);
    painter.end();
    // Comparing the whole list checks two things at once: that exactly one pill was painted, and
    // that it started at the expected x.
    QCOMPARE(pills, QList<int> { pillX });
    QFile::remove(noblePath);
}

// A cloaked user's row is its text alone in both lists; without the cloak
// the badges are painted again.
void TestOnlineRows::cloakedRowShowsOnlyItsText()
{
    const QSharedPointer<vUserInfo> user = known(kOther);
    QVERIFY(user);
    vRoomInfoManager* rooms = vRoomInfoManager::getInstance();
    rooms->addOnlineUser(kLiveRoom, kOther);
    RowPorts ports;
    vOnlineListLiveDelegate delegate;
    const QModelIndex index = rowOf(rooms->getPersonalOnlineModel(), kOther);
    QImage image(290, 30, QImage::Format_ARGB32);
    // The cloaked pass has to come first, because ports keeps its records across both passes: 0
    // pills after the first, 1 after the second.
    for (bool cloak : { true, false }) {
        user->setWarriorCloak(cloak);
        // On white the white names leave no dark pixels, while the cloak's text in the painter's
        // default black pen does. The pill is only recorded, so it adds none either.
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = image.rect();
        delegate.paint(&painter, option, index);
        painter.end();
        QCOMPARE(ports.pills.size(), cloak ? 0 : 1);
        // The cloak's text is drawn in the painter's pen, the names in white.
        int dark = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 80 ? 1 : 0;
        }
        QCOMPARE(dark > 20, cloak);
    }
}

// The columns where two paintings of a row differ.
QRect differingArea(const QImage& a, const QImage& b)
{
    QRect area;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

// A VIP's tag is drawn whole, in its own proportions, and the name starts
// after it.
void TestOnlineRows::vipTagShowsWholeBeforeTheName()
{
    QCOMPARE(cv::resourcesAnchor(), 1); // the tags are embedded resources
    const QSharedPointer<vUserInfo> user = known(kOther);
    QVERIFY(user);
    // A precondition on the server's data: the user's VIP type must be 360, since the tag is later
    // measured against vip360.png.
    QCOMPARE(user->getVipType(), 360);
    vRoomInfoManager* rooms = vRoomInfoManager::getInstance();
    rooms->addOnlineUser(kLiveRoom, kOther);
    RowPorts ports; // no wealth pills
    vOnlineListLiveDelegate delegate;
    const QModelIndex index = rowOf(rooms->getPersonalOnlineModel(), kOther);
    QVERIFY(index.isValid());
    // Paints the row for a given VIP level and name. Both are set on the shared user record and
    // stay there, so each call passes both values and does not rely on the one before.
    const auto paintRow = [&](int vipLevel, const QString& name) {
        user->setVipLevel(vipLevel);
        user->setFriendRemark(name);
        QImage image(290, 30, QImage::Format_ARGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = image.rect();
        delegate.paint(&painter, option, index);
        return image;
    };
    // This picture is the base for both comparisons. Against level 0 with the same blank name only
    // the tag differs; against level 1 with "WWW" only the name does. Each difference therefore
    // encloses just one of the two.
    const QImage blankName = paintRow(1, QStringLiteral(" "));
    const QRect tag = differingArea(blankName, paintRow(0, QStringLiteral(" ")));
    const QRect name = differingArea(blankName, paintRow(1, QStringLiteral("WWW")));
    QVERIFY(!tag.isEmpty() && !name.isEmpty());
    const QSize picture = QImage(QStringLiteral(":/vip/vip/vip360.png")).size();
    QVERIFY(!picture.isEmpty());
    // The heights are not zero here, as both sizes were checked for emptiness. The tolerance is a
    // fifth of the picture's own ratio: for a picture twice as wide as high, anything between 1.6
    // and 2.4 passes, which allows for rounding to whole pixels.
    const qreal ratio = qreal(tag.width()) / tag.height();
    const qreal pictureRatio = qreal(picture.width()) / picture.height();
    QVERIFY2(qAbs(ratio - pictureRatio) < 0.2 * pictureRatio, qPrintable(QString::number(ratio)));
    // right() is the last column of the tag itself, so the name must begin strictly beyond it.
    QVERIFY2(name.left() > tag.right(),
             qPrintable(QStringLiteral("tag ends at %1, name starts at %2").arg(tag.right()).arg(name.left())));
}

// The live list asks for the menu on a right press on another known user's row only.
void TestOnlineRows::liveListOpensOnTheRightPress_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<bool>("press");
    QTest::addColumn<bool>("right");
    QTest::addColumn<bool>("opens");
    QTest::newRow("right press, other user") << kAnchor << true << true << true;
    QTest::newRow("right release, other user") << kAnchor << false << true << false;
    QTest::newRow("left press, other user") << kAnchor << true << false << false;
    QTest::newRow("right press, own row") << kViewer << true << true << false;
    QTest::newRow("right press, no user record") << QStringLiteral("99999") << true << true << false;
}

void TestOnlineRows::liveListOpensOnTheRightPress()
{
    QFETCH(QString, userId);
    QFETCH(bool, press);
    QFETCH(bool, right);
    QFETCH(bool, opens);
    QVERIFY(addLiveUsers({ kAnchor, kViewer, QStringLiteral("99999") }));
    vNewUserList list;
    QListView* view = showLiveList(list);
    QVERIFY(view);
    auto* delegate = qobject_cast<vOnlineListLiveDelegate*>(view->itemDelegate());
    QVERIFY(delegate);
    // No choices are queued, so a menu that does open is noted and closed with Escape.
    MenuDriver driver(delegate->userMenu());
    QSignalSpy hidden(live(), &VLiveMgr::sigHideSearchResult);
    const QModelIndex row = rowOf(view->model(), userId);
    QVERIFY(row.isValid());
    sendMouse(view, row, press ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease,
              right ? Qt::RightButton : Qt::LeftButton, view->visualRect(row).center());
    if (opens) {
        QTRY_COMPARE_WITH_TIMEOUT(driver.shown.size(), 1, 10000);
        // The last request must name the row's user and the live room, so the answer belongs to
        // the row that was pressed.
        const VDevRequest asked = m_fixture->server().requests(QLatin1String(kInfoCommand)).last();
        QCOMPARE(asked.message->stringValue(QStringLiteral("userId")), userId);
        QCOMPARE(asked.message->stringValue(QStringLiteral("roomId")), kLiveRoom);
    } else {
        QCOMPARE(infoRequests(), 0);
    }
    // The signal follows the press and not the menu: a left press and a press on the user's own
    // row emit it once although no menu opens. A release emits nothing, and neither does the row
    // without a user record.
    QCOMPARE(hidden.count(), press && userId != QLatin1String("99999") ? 1 : 0);
}

// The tree asks on a right release on another user's row, never on a press.
void TestOnlineRows::unionTreeOpensOnTheRightRelease()
{
    enterRoom(2, kChannel, true, 0);
    vRoomInfoManager* rooms = vRoomInfoManager::getInstance();
    for (const QString& id : { kAnchor, kViewer })
        rooms->addOnlineUser(kChannel, id);
    QVERIFY(known(kAnchor));
    QVERIFY(known(kViewer));
    vUnionOnlineListDelegate delegate;
    MenuDriver driver(delegate.userMenu());
    QTreeView view;
    view.setModel(rooms->getUnionOnlineModel());
    view.setItemDelegate(&delegate);
    view.resize(290, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // User rows are children of their channel. In a collapsed channel visualRect() would be empty,
    // and the events below would have no place to go.
    view.expandAll();
    vUserTreeModel* tree = rooms->getUnionOnlineModel();
    const QModelIndex anchor = tree->indexOfUser(kChannel, kAnchor);
    const QModelIndex own = tree->indexOfUser(kChannel, kViewer);
    QVERIFY(anchor.isValid() && own.isValid());
    QSignalSpy hidden(live(), &VLiveMgr::sigHideSearchResult);
    // These two must not ask the server: a right press on another user and a right release on the
    // user's own row. Together they emit the hide signal once, and the release on the anchor's row
    // then brings the count to 2.
    sendMouse(&view, anchor, QEvent::MouseButtonPress, Qt::RightButton, view.visualRect(anchor).center());
    sendMouse(&view, own, QEvent::MouseButtonRelease, Qt::RightButton, view.visualRect(own).center());
    QCOMPARE(hidden.count(), 1);
    QCOMPARE(infoRequests(), 0);
    sendMouse(&view, anchor, QEvent::MouseButtonRelease, Qt::RightButton, view.visualRect(anchor).center());
    QCOMPARE(hidden.count(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(driver.shown.size(), 1, 10000);
    QCOMPARE(infoRequests(), 1);
    // A view does not own its delegate, so it is detached here before the locals are destroyed.
    view.setItemDelegate(nullptr);
}

// Channel rows: the icon strip, double clicks, the channel menu of another channel.
void TestOnlineRows::channelRows()
{
    enterRoom(2, kChannel, true, 0);
    vRoomInfoManager* rooms = vRoomInfoManager::getInstance();
    // Added without a user id, the entry stands for the channel itself; indexOfUser() with the
    // same null id finds that channel's row below.
    rooms->addOnlineUser(kChannel, QString());
    rooms->addOnlineUser(kOtherChannel, QString());
    vUnionOnlineListDelegate delegate;
    MenuDriver driver(delegate.channelMenu());
    driver.choices << QStringLiteral("进入频道");
    QTreeView view;
    view.setModel(rooms->getUnionOnlineModel());
    view.setItemDelegate(&delegate);
    view.setExpandsOnDoubleClick(false);
    view.resize(290, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(!view.grab().isNull());
    QSignalSpy icons(&delegate, &vUnionOnlineListDelegate::sigIndexIcoClicked);
    QSignalSpy entries(&delegate, &vUnionOnlineListDelegate::sigIndexDblClicked);
    vUserTreeModel* tree = rooms->getUnionOnlineModel();
    const QRect own = view.visualRect(tree->indexOfUser(kChannel, QString()));
    const QRect other = view.visualRect(tree->indexOfUser(kOtherChannel, QString()));
    // An x of 10 from the row's left edge lies in the icon strip, an x of 100 outside it. The
    // calls below try both: a click counts as an icon click only in the strip, and a double click
    // enters a channel only outside it.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(own.x() + 10, own.center().y()));
    QCOMPARE(icons.count(), 1);
    QCOMPARE(icons.first().first().toModelIndex(), tree->indexOfUser(kChannel, QString()));
    const QModelIndex ownRow = tree->indexOfUser(kChannel, QString());
    const QModelIndex otherRow = tree->indexOfUser(kOtherChannel, QString());
    sendMouse(&view, ownRow, QEvent::MouseButtonDblClick, Qt::LeftButton, QPoint(own.x() + 10, own.center().y()));
    QCOMPARE(entries.count(), 0);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(own.x() + 100, own.center().y()));
    QCOMPARE(icons.count(), 1);
    sendMouse(&view, otherRow, QEvent::MouseButtonDblClick, Qt::LeftButton,
              QPoint(other.x() + 100, other.center().y()));
    QCOMPARE(entries.count(), 1);
    // takeFirst() empties the spy again, so the count of 1 checked after the menu's choice is a
    // new signal and not this one.
    QCOMPARE(entries.takeFirst().first().toString(), kOtherChannel);
    // The channel the user is in opens no menu; another one does.
    QTest::mouseClick(view.viewport(), Qt::RightButton, {}, own.center());
    QCOMPARE(driver.shown.size(), 0);
    // There is no wait after this click: the menu is expected to have opened, been answered by the
    // driver and closed by the time mouseClick() returns. Its single entry emits the same signal
    // as a double click on the row.
    QTest::mouseClick(view.viewport(), Qt::RightButton, {}, other.center());
    QCOMPARE(driver.shown, QList<QStringList> { { QStringLiteral("进入频道") } });
    QCOMPARE(entries.count(), 1);
    QCOMPARE(entries.first().first().toString(), kOtherChannel);
    view.setItemDelegate(nullptr);
}

namespace {
using Fields = QVariantMap;
// The driver and the expected lists compare these texts exactly. They stand here in the order in
// which the rows below expect them in a menu, with the alternatives of one entry next to each
// other.
const QString kViewInfo = QStringLiteral("查看资料");
const QString kAddFriend = QStringLiteral("添加好友");
const QString kSetController = QStringLiteral("设置为场控");
const QString kCancelController = QStringLiteral("取消场控");
const QString kPrivateChat = QStringLiteral("私聊");
const QString kAddMark = QStringLiteral("添加标记");
const QString kDelMark = QStringLiteral("删除标记");
const QString kInviteMic = QStringLiteral("邀请连麦");
const QString kMute = QStringLiteral("禁言");
const QString kUnmute = QStringLiteral("解除禁言");
const QString kKick = QStringLiteral("踢出直播间");
const QString kReport = QStringLiteral("举报");

// The room state a menu reads besides the answer.
struct MenuRoom
{
    int roomType = 1;
    bool watching = true;
    int roleType = 0;
    QString liveRoomId; // the live room's anchor
    QString hostOnMic; // micAdminId
    QString channelRoom; // the channel's live anchor
    QStringList channelAnchors;
    QStringList onMic;
};

// Overwrites every field it covers, empty ones included, so nothing from an earlier state shapes
// the menu. Only the user id of each microphone entry is filled in.
void applyMenuRoom(const MenuRoom& room)
{
    enterRoom(room.roomType, room.roomType == 2 ? kChannel : kLiveRoom, room.watching, room.roleType);
    live()->liveRoomId = room.liveRoomId;
    live()->micAdminId = room.hostOnMic;
    live()->liveUserId = room.channelRoom;
    live()->liveList = room.channelAnchors;
    live()->micUserIds.clear();
    for (const QString& id : room.onMic) {
        MicListEntry entry;
        entry.userId = id;
        live()->micUserIds.append(entry);
    }
}

// The fields are captured by value because the handler is called later, when the caller's
// variables may be gone. Setting a handler again replaces the one before it for this command.
void answerInfoWith(VDevServer& server, const Fields& fields)
{
    server.setHandler(QLatin1String(kInfoCommand),
                      [fields](const VDevRequest& request) { return replyOf(request, fields); });
}

// The logged-in user running the room: not watching, with role 2. Tests start from this when they
// need the entries for muting, kicking and controllers.
MenuRoom ownLiveRoom()
{
    MenuRoom room;
    room.watching = false;
    room.roleType = 2;
    return room;
}
} // namespace

// Needed to use MenuRoom as a test data column. The macro specialises a Qt template and so has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(MenuRoom)

void TestOnlineRows::menuEntriesByRoleAndReply_data()
{
    QTest::addColumn<MenuRoom>("room");
    QTest::addColumn<QString>("target");
    QTest::addColumn<Fields>("reply");
    QTest::addColumn<QStringList>("entries");
    // In these rows a "friend" of 2, 3 or 4 offers the friend entry, while 1 or no value does not.
    // The viewer also gets no unmute entry for a forbidTime of 30: the muting entries depend on
    // the role first and on the answer second.
    MenuRoom viewer;
    viewer.liveRoomId = kAnchor;
    QTest::newRow("live room viewer, the anchor's row, a stranger")
        << viewer << kAnchor << Fields { { "friend", 2 } }
        << QStringList { kViewInfo, kAddFriend, kPrivateChat, kReport };
    QTest::newRow("live room viewer, another viewer, a friend")
        << viewer << kOther << Fields { { "friend", 1 }, { "forbidTime", 30 } } << QStringList { kViewInfo, kReport };
    // Every switchable entry is in its other state here: forbidTime 60 gives unmute, job 401 gives
    // the cancelling of the controller, isCloseFriend the removal of the mark. The empty answer in
    // the next row gives the opposite title of each.
    QTest::newRow("own live room, every standing")
        << ownLiveRoom() << kOther
        << Fields { { "friend", 3 }, { "forbidTime", 60 }, { "jobId", 401 }, { "isCloseFriend", true } }
        << QStringList { kViewInfo, kAddFriend, kCancelController, kPrivateChat, kDelMark, kInviteMic, kUnmute,
                         kKick,     kReport };
    QTest::newRow("own live room, an empty answer")
        << ownLiveRoom() << kOther << Fields {}
        << QStringList { kViewInfo, kSetController, kPrivateChat, kAddMark, kInviteMic, kMute, kKick, kReport };
    // With the target already among the users on the microphone the invitation disappears and the
    // other entries stay. The host's row after this does the same through hostOnMic, with nobody
    // in the list.
    MenuRoom onMic = ownLiveRoom();
    onMic.onMic = QStringList { kRich, kOther };
    QTest::newRow("own live room, a user on the mic")
        << onMic << kOther << Fields { { "friend", 4 }, { "jobId", 30 } }
        << QStringList { kViewInfo, kAddFriend, kSetController, kPrivateChat, kAddMark, kMute, kKick, kReport };
    MenuRoom hostRow = ownLiveRoom();
    hostRow.hostOnMic = kOther;
    QTest::newRow("own live room, the host on the mic")
        << hostRow << kOther << Fields {}
        << QStringList { kViewInfo, kSetController, kPrivateChat, kAddMark, kMute, kKick, kReport };
    // As a channel's anchor the user can mark and invite but gets no entry for controllers, muting
    // or kicking, although the role is 2 as in the own live room. The channel host below has it
    // the other way round: muting and kicking, but no mark.
    MenuRoom channelAnchor;
    channelAnchor.roomType = 2;
    channelAnchor.watching = false;
    channelAnchor.roleType = 2;
    channelAnchor.channelRoom = kViewer;
    QTest::newRow("channel run by the user as anchor")
        << channelAnchor << kOther << Fields { { "friend", 4 } }
        << QStringList { kViewInfo, kAddFriend, kPrivateChat, kAddMark, kInviteMic, kReport };
    MenuRoom channelHost;
    channelHost.roomType = 2;
    channelHost.watching = false;
    channelHost.roleType = 1;
    channelHost.hostOnMic = kViewer;
    channelHost.channelRoom = kAnchor;
    QTest::newRow("channel host on the mic")
        << channelHost << kOther << Fields { { "forbidTime", 5 } }
        << QStringList { kViewInfo, kPrivateChat, kInviteMic, kUnmute, kKick, kReport };
    QTest::newRow("channel host, the channel's anchor")
        << channelHost << kAnchor << Fields {} << QStringList { kViewInfo, kPrivateChat, kMute, kKick, kReport };
    MenuRoom channelViewer;
    channelViewer.roomType = 2;
    channelViewer.channelRoom = kAnchor;
    channelViewer.channelAnchors = QStringList { kRich };
    QTest::newRow("channel viewer, another viewer")
        << channelViewer << kOther << Fields {} << QStringList { kViewInfo, kReport };
    // Being in the channel's list of anchors is enough to add the private chat, which another
    // plain viewer's row does not have.
    QTest::newRow("channel viewer, a queued anchor")
        << channelViewer << kRich << Fields {} << QStringList { kViewInfo, kPrivateChat, kReport };
}

void TestOnlineRows::menuEntriesByRoleAndReply()
{
    QFETCH(MenuRoom, room);
    QFETCH(QString, target);
    QFETCH(Fields, reply);
    QFETCH(QStringList, entries);
    applyMenuRoom(room);
    answerInfoWith(m_fixture->server(), reply);
    // Both lists must offer the same menu in the same order for one room and answer. The driver is
    // made after its delegate in each pass, so it is gone before the menu it watches.
    for (bool unionTree : { false, true }) {
        const std::unique_ptr<vOnlineUserDelegate> delegate = makeDelegate(unionTree);
        MenuDriver driver(delegate->userMenu());
        delegate->showUserMenu(target);
        QTRY_COMPARE_WITH_TIMEOUT(driver.shown.size(), 1, 10000);
        QCOMPARE(driver.shown.first(), entries);
    }
}

// A refused answer opens nothing; the next good one opens the menu once.
void TestOnlineRows::failedAnswerOpensNothing()
{
    // Held jointly by the test and the handler, so a late call to the handler still finds a live
    // counter.
    auto refused = std::make_shared<QAtomicInt>(0);
    m_fixture->server().setHandler(QLatin1String(kInfoCommand), [refused](const VDevRequest&) {
        refused->ref();
        return refusalOf(1201, QStringLiteral("不在房间"));
    });
    vOnlineListLiveDelegate delegate;
    MenuDriver driver(delegate.userMenu());
    delegate.showUserMenu(kAnchor);
    // The good handler may be set only once the refusal has been handed out; set earlier, it could
    // answer the first request as well.
    QTRY_COMPARE_WITH_TIMEOUT(refused->loadRelaxed(), 1, 10000);
    answerInfoWith(m_fixture->server(), Fields {});
    delegate.showUserMenu(kAnchor);
    QTRY_COMPARE_WITH_TIMEOUT(driver.shown.size(), 1, 10000);
    // One request per call of showUserMenu(): a refusal does not lead to another attempt by
    // itself.
    QCOMPARE(infoRequests(), 2);
}

// Two right presses before the first answer: each menu acts on the user it
// was asked for, whichever row was pressed last.
void TestOnlineRows::lateAnswerActsOnItsOwnUser()
{
    applyMenuRoom(ownLiveRoom());
    // Only the anchor is a stranger: its menu alone offers the friend entry.
    m_fixture->server().setHandler(QLatin1String(kInfoCommand), [](const VDevRequest& request) {
        const bool anchor = request.message->stringValue(QStringLiteral("userId")) == kAnchor;
        return replyOf(request, Fields { { "friend", anchor ? 2 : 1 } });
    });
    QVERIFY(addLiveUsers({ kOther, kRich }));
    RowPorts ports;
    const QStringList& set = ports.controllers;
    // The delay of 200 ms holds the first answer back until both presses have been sent, which is
    // the situation under test.
    m_fixture->server().setReplyDelay(QLatin1String(kInfoCommand), 200);
    vNewUserList list;
    QListView* view = showLiveList(list);
    QVERIFY(view);
    auto* delegate = qobject_cast<vOnlineListLiveDelegate*>(view->itemDelegate());
    MenuDriver driver(delegate->userMenu());
    // Only the first menu makes a controller; the later ones are closed without a choice. The name
    // recorded then tells which user that first menu belonged to: it must be kOther, although
    // kRich was pressed last.
    driver.choices << kSetController << QString() << QString();
    for (const QString& id : { kOther, kRich }) {
        const QModelIndex row = rowOf(view->model(), id);
        sendMouse(view, row, QEvent::MouseButtonPress, Qt::RightButton, view->visualRect(row).center());
    }
    QTRY_COMPARE_WITH_TIMEOUT(infoRequests(), 2, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(set, QStringList { kOther }, 10000);
    // The answers come in order: once the anchor's menu showed, the second
    // answer has opened its own menu or was dropped while the first was open.
    delegate->showUserMenu(kAnchor);
    QTRY_VERIFY_WITH_TIMEOUT(!driver.shown.isEmpty() && driver.shown.last().contains(kAddFriend), 10000);
    // Two showings are kOther's and the anchor's; with three, kRich's menu opened in between. Both
    // are allowed, and the list of controllers is compared once more to see that such a menu added
    // nobody.
    QVERIFY(driver.shown.size() == 2 || driver.shown.size() == 3);
    QCOMPARE(set, QStringList { kOther });
}

// The anchor in its own room: the server mutes, makes a controller and kicks
// for good; its next answers title the entries, the controller entry at once.
void TestOnlineRows::anchorMenuActsThroughTheServer()
{
    applyMenuRoom(ownLiveRoom());
    live()->currentRoomId = kLiveRoom;
    QVERIFY(known(kViewer));
    vOnlineListLiveDelegate delegate;
    MenuDriver driver(delegate.userMenu());
    VDevServer& server = m_fixture->server();
    // Counts the room actions of one type aimed at the viewer as they reached the server, so the
    // checks rest on what was really sent.
    const auto actions = [&server](int actType) {
        int count = 0;
        for (const VDevRequest& request : server.requests(QStringLiteral("RoomCmd.action"))) {
            if (request.message->intValue(QStringLiteral("actType")) == actType
                && request.message->stringValue(QStringLiteral("targetId")) == kViewer)
                ++count;
        }
        return count;
    };
    // Opens the menu once for the viewer, lets the driver take the choice, and returns the entries
    // seen before that choice took effect. Each result therefore shows the work of the run before
    // it. If no menu comes, a marker text is returned, which then appears in the failing check's
    // message.
    const auto run = [&](const QString& choice) {
        const int before = driver.shown.size();
        driver.choices << choice;
        delegate.showUserMenu(kViewer);
        if (!QTest::qWaitFor([&] { return driver.shown.size() == before + 1; }, 10000))
            return QStringList { QStringLiteral("no menu") };
        return driver.shown.last();
    };
    // The kick first, while nothing else arrives: a submenu takes two steps.
    QStringList shown = run(QStringLiteral("永久不许进入"));
    QVERIFY2(!shown.contains(kAddFriend), qPrintable(shown.join(',')));
    QVERIFY(shown.contains(kMute) && shown.contains(kSetController) && shown.contains(kKick));
    QTRY_COMPARE_WITH_TIMEOUT(actions(15), 1, 10000);
    // A kick for good travels as position -1, the same number that kickMinutesAndReportEntrance()
    // expects for this entry.
    for (const VDevRequest& request : server.requests(QStringLiteral("RoomCmd.action"))) {
        if (request.message->intValue(QStringLiteral("actType")) == 15)
            QCOMPARE(int(request.message->intValue(QStringLiteral("position"))), -1);
    }
    shown = run(kMute);
    QVERIFY2(shown.contains(kMute), qPrintable(shown.join(',')));
    // Waits until the mute has reached the server before the next menu asks for the user, so that
    // the next answer can already carry it and the entry reads unmute.
    QTRY_COMPARE_WITH_TIMEOUT(actions(13), 1, 10000);
    shown = run(kSetController);
    QVERIFY2(shown.contains(kUnmute), qPrintable(shown.join(',')));
    // Looks at the menu's own action after the choice, with no new request in between: its title
    // must have turned already. Either title is accepted in the search, so a wrong one fails on
    // the comparison and not as a missing entry.
    QAction* controller = nullptr;
    for (QAction* action : delegate.userMenu()->actions()) {
        if (action->text() == kCancelController || action->text() == kSetController)
            controller = action;
    }
    QVERIFY(controller);
    QCOMPARE(controller->text(), kCancelController);
    QTRY_COMPARE_WITH_TIMEOUT(server.requests(QStringLiteral("RoomCmd.setRoomMember")).size(), 1, 10000);
    QCOMPARE(
        server.requests(QStringLiteral("RoomCmd.setRoomMember")).first().message->intValue(QStringLiteral("jobId")),
        401);
    // Closes without a choice. This time the cancelling title comes from a fresh answer of the
    // server and not from the change made locally.
    shown = run(QString());
    QVERIFY2(shown.contains(kCancelController), qPrintable(shown.join(',')));
}

void TestOnlineRows::kickMinutesAndReportEntrance_data()
{
    // A 0 in minutes or entrance means that no such call is expected. The kick periods are in
    // minutes, so 24 hours is 24 * 60 = 1440, and -1 stands for good. A report carries 13 from the
    // live list and 23 from the union tree.
    QTest::addColumn<bool>("unionTree");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("entrance");
    QTest::newRow("5 minutes") << false << "5分钟内不许进入" << 5 << 0;
    QTest::newRow("30 minutes") << true << "30分钟内不许进入" << 30 << 0;
    QTest::newRow("24 hours") << false << "24小时内不许进入" << 1440 << 0;
    QTest::newRow("for good") << true << "永久不许进入" << -1 << 0;
    QTest::newRow("report from the live list") << false << "举报" << 0 << 13;
    QTest::newRow("report from the union tree") << true << "举报" << 0 << 23;
}

void TestOnlineRows::kickMinutesAndReportEntrance()
{
    QFETCH(bool, unionTree);
    QFETCH(QString, choice);
    QFETCH(int, minutes);
    QFETCH(int, entrance);
    applyMenuRoom(ownLiveRoom());
    answerInfoWith(m_fixture->server(), Fields {});
    RowPorts ports;
    const std::unique_ptr<vOnlineUserDelegate> delegate = makeDelegate(unionTree);
    MenuDriver driver(delegate->userMenu());
    driver.choices << choice;
    delegate->showUserMenu(kOther);
    QTRY_COMPARE_WITH_TIMEOUT(driver.shown.size(), 1, 10000);
    using Calls = QList<QPair<QString, int>>;
    // Any value but 0 counts as an expected kick, -1 included. The list that stays empty is
    // compared too, so a kick that also reported, or the reverse, would fail.
    const Calls kicked = minutes ? Calls { { kOther, minutes } } : Calls {};
    const Calls reported = entrance ? Calls { { kOther, entrance } } : Calls {};
    QCOMPARE(ports.kicks, kicked);
    QCOMPARE(ports.reports, reported);
}

// While a PK video runs an invitation is refused here with a notice.
void TestOnlineRows::noMicInvitationDuringAPkVideo()
{
    applyMenuRoom(ownLiveRoom());
    answerInfoWith(m_fixture->server(), Fields {});
    RowPorts ports;
    const QList<QPair<QString, int>>& invites = ports.invites;
    vOnlineListLiveDelegate delegate;
    MenuDriver driver(delegate.userMenu());
    live()->isInPkVideo = true;
    driver.choices << QStringLiteral("视频连麦");
    delegate.showUserMenu(kOther);
    QTRY_COMPARE_WITH_TIMEOUT(driver.shown.size(), 1, 10000);
    // The lambda is called on the spot, and QTRY_VERIFY evaluates the whole expression again on
    // each try, so the windows are listed afresh until a box is visible.
    QTRY_VERIFY([] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && window->inherits("MyMessageBox"))
                return true;
        }
        return false;
    }());
    closeMessageBoxes();
    QVERIFY(invites.isEmpty());
    // The counterpart with the same delegate and menu: with the flag cleared, the voice entry goes
    // through as one invitation of type 1. The driver's count of 2 includes the first showing.
    live()->isInPkVideo = false;
    driver.choices << QStringLiteral("语音连麦");
    delegate.showUserMenu(kOther);
    QTRY_COMPARE_WITH_TIMEOUT(driver.shown.size(), 2, 10000);
    using Calls = QList<QPair<QString, int>>;
    QTRY_COMPARE(invites, (Calls { { kOther, 1 } }));
}

// The macro supplies main(). The generated .moc is included after it because the Q_OBJECT class is
// defined in a .cpp and not in a header.
CV_WEBENGINE_TEST_MAIN(TestOnlineRows)
#include "tst_onlinerows.moc"
