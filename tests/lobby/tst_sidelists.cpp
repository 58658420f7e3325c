// The room-side lists against the in-process local server: the online
// column, the VIP seats with their rows, and the in-room tag of user cards.
#include "CvLogCapture.h"
#include "LoginChainFixture.h"
#include "NobleUserInfo.h"
#include "stEnterRoom.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "vLiveRoomButton.h"
#include "vNewUserList.h"
#include "VNobilityList.h"
#include "vNobleUserListModel.h"
#include "vRoomInfo.h"
#include "vRoomInfoManager.h"
#include "vUnionOnlineListDelegate.h"
#include "vUserImageInfoManager.h"
#include "vUserTreeModel.h"
#include "WebEngineTestMain.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTreeView>

#include <memory>

namespace {
const QString kLiveRoom = QStringLiteral("LP10002");

// Room type and room id live in two different singletons, so tests set both here before they bind
// a list. Type 1 goes with the plain live list (stack page 0), type 2 with the union tree (stack
// page 1).
void setRoom(int type, const QString& roomId)
{
    VLiveMgr::getInstance()->roomType = type;
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), roomId);
}

// findChild matches on object name and widget type together, and returns null when either differs,
// so name and T must both agree with the form.
template <class T> T* child(QWidget& widget, const char* name)
{
    return widget.findChild<T*>(QLatin1String(name));
}

// The noble id is what the tests vary: 0 stands for a user without nobility, and a second call
// with the same user id and another noble id gives a changed entry for the same user.
NobleUserInfo noble(const QString& userId, int nobleId, const QString& name = QStringLiteral("贵族"))
{
    NobleUserInfo info;
    info.userId = userId;
    info.nickName = name;
    info.nobleId = nobleId;
    info.funLevel = 3;
    return info;
}
} // namespace

// Runs each test against its own local server with a viewer logged in. init() starts the server
// and logs in, and cleanup() stops it and resets the singletons, so pointers to managers or their
// models are fetched anew inside each test. Most tests drive a widget, then compare its children,
// the server's recorded requests or captured log lines. Replies arrive through the event loop,
// which is why checks on them use the QTRY macros while direct effects use plain QCOMPARE.
class TestSideLists : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();
    void heatText_data();
    void heatText();
    void liveRoomBindsAndClears();
    void heatCardFailures_data();
    void heatCardFailures();
    void unionTreeShownForASecondChannel();
    void channelDoubleClick();
    void treeHoverCursor_data();
    void treeHoverCursor();
    void nobleModelResetsItsViews();
    void nobleSeats();
    void nobleRowsAskForTheBadgeAtEveryPaint();
    void inRoomButton_data();
    void inRoomButton();
    void inRoomButtonWaitsWhileHidden();

private:
    std::unique_ptr<LoginChainFixture> m_fixture;
};

// Qt Test calls this before each data row as well as before each plain test, so recorded requests
// start from a new server every time. The metatype registration lets QSignalSpy store the
// stEnterRoom argument that channelDoubleClick() reads back.
void TestSideLists::init()
{
    qRegisterMetaType<stEnterRoom>();
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->start());
    QVERIFY(m_fixture->loginViewer());
}

// The server stops first, then the singletons are reset, and the fixture object goes last because
// stopServer() is called on it.
void TestSideLists::cleanup()
{
    m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

void TestSideLists::heatText_data()
{
    // Below 10000 the number is printed as it is. From 10000 on it is divided by 10000 and gets a
    // "w": 15000 gives 1.5w, while 123456 (12.3456) loses its decimals and gives 12w. 12345678 is
    // 1234.5678 and rounds up to 1235w.
    QTest::addColumn<double>("heat");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0.0 << "0";
    QTest::newRow("9999.5") << 9999.5 << "9999.5";
    QTest::newRow("10000") << 10000.0 << "1w";
    QTest::newRow("15000") << 15000.0 << "1.5w";
    QTest::newRow("123456") << 123456.0 << "12w";
    QTest::newRow("1,000,000, no exponent") << 1000000.0 << "100w";
    QTest::newRow("12,345,678") << 12345678.0 << "1235w";
}

void TestSideLists::heatText()
{
    QFETCH(double, heat);
    QFETCH(QString, text);
    QCOMPARE(vNewUserList::heatText(heat), text);
}

// The anchor's live room: record name and count, heat from the server's
// heat card (128 online x 10 + 35.5), the users' model; clear() unbinds.
void TestSideLists::liveRoomBindsAndClears()
{
    // The record gets its name and count before setRoom(), so the labels compared right after
    // binding can be filled without waiting for the server.
    setRoom(1, kLiveRoom);
    vRoomInfoManager* rooms = vRoomInfoManager::getInstance();
    const QSharedPointer<vRoomInfo> room = rooms->getRoomInfo(kLiveRoom);
    // The name carries markup on purpose: the title has to show the tags as characters, which the
    // PlainText check below confirms.
    room->setRoomName(QStringLiteral("<b>演示</b>直播间"));
    room->setOnlineCount(128);
    // One user is added before the list binds and another after the model tester is attached, so a
    // row insertion into a bound model is checked too.
    rooms->addOnlineUser(kLiveRoom, QStringLiteral("10003"));
    vNewUserList list;
    list.setRoom(kLiveRoom);
    auto* view = child<QListView>(list, "listViewLive");
    QVERIFY(view->model());
    // The tester follows the model's signals and turns an inconsistent row count, index or
    // insertion into a test failure.
    QAbstractItemModelTester tester(view->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    rooms->addOnlineUser(kLiveRoom, QStringLiteral("10010"));
    QCOMPARE(child<QStackedWidget>(list, "stackedWidget")->currentIndex(), 0);
    auto* title = child<QLabel>(list, "labelTitle");
    QCOMPARE(title->text(), QStringLiteral("<b>演示</b>直播间"));
    QCOMPARE(title->textFormat(), Qt::PlainText);
    QCOMPARE(child<QLabel>(list, "labelOnlinesUser")->text(), QStringLiteral("在线列表(128)"));
    QTRY_COMPARE_WITH_TIMEOUT(child<QLabel>(list, "labelOnlines")->text(), QStringLiteral("1315.5"), 10000);
    QTRY_VERIFY(!m_fixture->server().requests(QStringLiteral("BroGroupCmd.getOnlineBroGroupList")).isEmpty());
    QCOMPARE(m_fixture->server()
                 .requests(QStringLiteral("LiveRoomCmd.getHeatCardValue"))
                 .last()
                 .message->stringValue(QStringLiteral("roomId")),
             kLiveRoom);
    // clear() has to empty the labels and take the model off both views, also off the tree that
    // this room type did not show.
    list.clear();
    QVERIFY(title->text().isEmpty());
    QVERIFY(child<QLabel>(list, "labelOnlines")->text().isEmpty());
    QVERIFY(!view->model());
    QVERIFY(!child<QTreeView>(list, "treeView")->model());
    // A heat push without a room record changes nothing.
    setRoom(1, QStringLiteral("LP99999"));
    list.updateHeatCard(5);
    QVERIFY(child<QLabel>(list, "labelOnlines")->text().isEmpty());
}

void TestSideLists::heatCardFailures_data()
{
    // withoutMessage chooses the kind of failure, and line is the log text expected for it. The
    // two texts differ in their ending, so a row fails if the wrong branch handled the reply.
    QTest::addColumn<bool>("withoutMessage");
    QTest::addColumn<QString>("line");
    QTest::newRow("error code") << false << "LiveRoomCmd_getHeatCardValue is error";
    QTest::newRow("no reply message") << true << "LiveRoomCmd_getHeatCardValue is Null";
}

void TestSideLists::heatCardFailures()
{
    QFETCH(bool, withoutMessage);
    QFETCH(QString, line);
    // The handler must be in place before list.setRoom(), which sends the heat request. Code 1
    // with no message exercises the null check; code 3001 with its message exercises the error
    // check.
    m_fixture->server().setHandler(QStringLiteral("LiveRoomCmd.getHeatCardValue"),
                                   [withoutMessage](const VDevRequest&) {
                                       VDevReply reply;
                                       reply.code = withoutMessage ? 1 : 3001;
                                       reply.withoutMessage = withoutMessage;
                                       return reply;
                                   });
    setRoom(1, kLiveRoom);
    vRoomInfoManager::getInstance()->getRoomInfo(kLiveRoom)->setOnlineCount(3);
    vNewUserList list;
    // Capturing starts before setRoom() so that the failure line cannot be missed.
    CvLogCapture log;
    list.setRoom(kLiveRoom);
    QTRY_VERIFY_WITH_TIMEOUT(log.joined().contains(line), 10000);
    // Both failures end in the same fixed text, which does not depend on the online count of 3 set
    // above.
    QCOMPARE(child<QLabel>(list, "labelOnlines")->text(), QStringLiteral("99.99W"));
}

// The union's tree keeps its channel rows from the last channel: the tree is
// shown again for the next channel even though its row is expanded already.
void TestSideLists::unionTreeShownForASecondChannel()
{
    setRoom(2, QStringLiteral("880101"));
    vRoomInfoManager* rooms = vRoomInfoManager::getInstance();
    rooms->addOnlineUser(QStringLiteral("880101"), QStringLiteral("10003"));
    // An empty user id addresses the channel's own row, the same convention that
    // indexOfUser(channel, QString()) uses below.
    rooms->addOnlineUser(QStringLiteral("880102"), QString());
    vNewUserList list;
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    auto* tree = child<QTreeView>(list, "treeView");
    // The first pass expands the channel row; the second checks that showing the tree does not
    // depend on a fresh expansion.
    for (const QString& channel : { QStringLiteral("880101"), QStringLiteral("880102") }) {
        setRoom(2, channel);
        list.setRoom(channel);
        QCOMPARE(child<QStackedWidget>(list, "stackedWidget")->currentIndex(), 1);
        // setRoom() switches to the tree's page but leaves the tree hidden until the union data is
        // reported complete.
        QVERIFY(tree->isHidden());
        // Scoped to the loop body, the tester also watches what list.clear() does to the model at
        // the end of the pass.
        QAbstractItemModelTester tester(tree->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The signal is emitted by hand and handled within the emit, so visibility can be checked
        // on the next line without waiting.
        emit VLiveMgr::getInstance()->sigGetOriginUnionFinished();
        QVERIFY2(tree->isVisible(), qPrintable(channel));
        const QModelIndex row = rooms->getUnionOnlineModel()->indexOfUser(channel, QString());
        QVERIFY(tree->isExpanded(row));
        list.clear();
    }
}

void TestSideLists::channelDoubleClick()
{
    setRoom(2, QStringLiteral("880101"));
    vNewUserList list;
    // The double click is simulated through the delegate's own signal, so the test needs no row
    // and no mouse position. The cast gives null if the tree has another delegate.
    auto* delegate = qobject_cast<vUnionOnlineListDelegate*>(child<QTreeView>(list, "treeView")->itemDelegate());
    QVERIFY(delegate);
    QSignalSpy entries(VLiveMgr::getInstance(), &VLiveMgr::sigEnterRoomByPanel);
    emit delegate->sigIndexDblClicked(QStringLiteral("880102"));
    QCOMPARE(entries.count(), 1);
    QCOMPARE(entries.first().first().value<stEnterRoom>().roomId, QStringLiteral("880102"));
    // 880101 is the current room, so this second double click must not ask to enter it: the count
    // stays at 1.
    emit delegate->sigIndexDblClicked(QStringLiteral("880101"));
    QCOMPARE(entries.count(), 1);
    // Closes a message box that may still be open, so that it does not stay over later tests.
    // inherits() compares class names, so the box's header is not needed.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->inherits("MyMessageBox"))
            window->close();
}

// The hand over the channel icon strip, x 12 to 30, where no user row is
// under the pointer; that hover move does not reach the tree.
void TestSideLists::treeHoverCursor_data()
{
    // Both ends of the strip count as inside: 12 and 30 give the hand, 11 and 31 do not. A user
    // row at x 12 gives no hand although the x lies in the strip.
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("x");
    QTest::addColumn<bool>("hand");
    QTest::newRow("no row, x 11") << QString() << 11 << false;
    QTest::newRow("no row, x 12") << QString() << 12 << true;
    QTest::newRow("no row, x 30") << QString() << 30 << true;
    QTest::newRow("no row, x 31") << QString() << 31 << false;
    QTest::newRow("channel, x 5") << QStringLiteral("channel") << 5 << false;
    QTest::newRow("channel, x 12") << QStringLiteral("channel") << 12 << true;
    QTest::newRow("channel, x 30") << QStringLiteral("channel") << 30 << true;
    QTest::newRow("user, x 12") << QStringLiteral("user") << 12 << false;
}

void TestSideLists::treeHoverCursor()
{
    QFETCH(QString, row);
    QFETCH(int, x);
    QFETCH(bool, hand);
    setRoom(2, QStringLiteral("880101"));
    vRoomInfoManager* rooms = vRoomInfoManager::getInstance();
    rooms->addOnlineUser(QStringLiteral("880101"), QStringLiteral("10003"));
    vNewUserList list;
    // The fixed height leaves free space under the few rows, which the "no row" cases point at.
    list.resize(290, 710);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.setRoom(QStringLiteral("880101"));
    emit VLiveMgr::getInstance()->sigGetOriginUnionFinished();
    auto* tree = child<QTreeView>(list, "treeView");
    QVERIFY(tree->isVisible());
    const vUserTreeModel* model = rooms->getUnionOnlineModel();
    // An empty name leaves the index invalid, "user" picks the user below the channel, and
    // anything else picks the channel row itself.
    const QModelIndex index = row.isEmpty() ? QModelIndex()
        : row == QLatin1String("user")      ? model->indexOfUser(QStringLiteral("880101"), QStringLiteral("10003"))
                                            : model->indexOfUser(QStringLiteral("880101"), QString());
    // Guards the test itself: a row missing from the model would otherwise be tested as empty
    // space.
    QCOMPARE(index.isValid(), !row.isEmpty());
    // A row is hit at its vertical centre. Without a row the point lies 2 pixels above the
    // viewport's lower edge, and the indexAt() check confirms that nothing is there.
    const int y = index.isValid() ? tree->visualRect(index).center().y() : tree->viewport()->height() - 2;
    QCOMPARE(tree->indexAt(QPoint(x, y)).isValid(), !row.isEmpty());
    // The cursor starts as the opposite of the expected one, so the final check passes only if the
    // filter really changed it, in both directions.
    list.setCursor(hand ? Qt::ArrowCursor : Qt::PointingHandCursor);
    QHoverEvent move(QEvent::HoverMove, QPoint(x, y), QPoint(x, y));
    // eventFilter() is public in QObject, so calling it through the base pointer works whatever
    // access the list gives its override.
    QObject* filter = &list;
    // A true result means that the event is consumed, which is expected exactly when the hand is
    // shown.
    QCOMPARE(filter->eventFilter(tree, &move), hand);
    QCOMPARE(list.cursor().shape(), hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// Emptying the model before the first page is a reset the views follow.
void TestSideLists::nobleModelResetsItsViews()
{
    vNobleUserListModel* model = VLiveMgr::getInstance()->getNobleUserListModel();
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QListView view;
    view.setModel(model);
    model->appendData(noble(QStringLiteral("n1"), 3));
    model->appendData(noble(QStringLiteral("n2"), 4));
    // The spy is created after the two appends, so it counts the reset of clear() alone.
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);
    model->clear();
    QCOMPARE(reset.count(), 1);
    // The same user id comes back with another noble id. One row with id 5 shows that nothing of
    // the old entry survived the reset.
    model->appendData(noble(QStringLiteral("n1"), 5));
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(model->data(model->index(0, 0)).value<NobleUserInfo>().nobleId, 5);
}

// The first page from the server: nobles without the one of noble id 0 and
// the cloaked ones (10005 listed so, 10010 wears the cloak); an empty room
// shows the empty page.
void TestSideLists::nobleSeats()
{
    setRoom(1, kLiveRoom);
    VLiveMgr* live = VLiveMgr::getInstance();
    VNobilityList seats;
    auto* title = child<QLabel>(seats, "label_nobilityNm");
    auto* empty = child<QWidget>(seats, "widget_no");
    auto* buy = child<QPushButton>(seats, "pushButtonBuyOrOpen");
    // The empty page is hidden when the widget is built; updateBuyButton() decides from the loaded
    // nobles whether to show it.
    QVERIFY(empty->isHidden());
    seats.updateBuyButton();
    QVERIFY(!empty->isHidden());
    QCOMPARE(title->text(), QStringLiteral("贵宾席"));
    QCOMPARE(buy->text(), QStringLiteral("开通贵族"));

    auto* list = child<QListView>(seats, "listView_nobility");
    QAbstractItemModelTester tester(list->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    bool loaded = false;
    // The lambda holds a reference to the local flag, and QTRY_VERIFY keeps the event loop running
    // so that the reply can set it.
    live->getNobleList(kLiveRoom, 0).then([&] { loaded = true; });
    QTRY_VERIFY_WITH_TIMEOUT(loaded, 10000);
    seats.updateBuyButton();
    QCOMPARE(list->model()->rowCount(), 1);
    QVERIFY(empty->isHidden());
    // The number in the title is compared with nobleCount, not with the model's row count.
    QCOMPARE(title->text(), QStringLiteral("贵宾席 (%1)").arg(live->nobleCount));
    // Scrolling to the end asks for the next page once while it loads.
    const int before = m_fixture->server().requests(QStringLiteral("RoomCmd.getNobleList")).size();
    // invokeMethod runs the slot by name and at once, as the widget lives on this thread. The
    // second call therefore comes before any reply is processed, while isLoading() is true, and
    // must send nothing: the total ends at before + 1.
    QMetaObject::invokeMethod(&seats, "sltGetNobilityList", Q_ARG(int, list->verticalScrollBar()->maximum()));
    QMetaObject::invokeMethod(&seats, "sltGetNobilityList", Q_ARG(int, list->verticalScrollBar()->maximum()));
    QVERIFY(seats.isLoading());
    QTRY_VERIFY_WITH_TIMEOUT(!seats.isLoading(), 10000);
    QCOMPARE(m_fixture->server().requests(QStringLiteral("RoomCmd.getNobleList")).size(), before + 1);
    // Pages count from 0: the first load asked for index 0, so scrolling asks for 1.
    QCOMPARE(m_fixture->server()
                 .requests(QStringLiteral("RoomCmd.getNobleList"))
                 .last()
                 .message->intValue(QStringLiteral("index")),
             1);
    QCOMPARE(list->model()->rowCount(), 1);
}

// A row whose badge picture is missing asks for it at every paint; a row
// without a noble id asks nothing.
void TestSideLists::nobleRowsAskForTheBadgeAtEveryPaint()
{
    VGlobalConfig* config = VGlobalConfig::getInstance();
    const QString images = config->getConfig(QStringLiteral("ImageResServer"));
    // A server address that cannot deliver keeps the badge missing during the whole test. The old
    // value is put back at the end.
    config->setConfig(QStringLiteral("ImageResServer"), QStringLiteral("ftp://images.invalid"));
    vNobleUserListModel* model = VLiveMgr::getInstance()->getNobleUserListModel();
    model->appendData(noble(QStringLiteral("n1"), 6, QString(40, QChar(0x8D35))));
    model->appendData(noble(QStringLiteral("n2"), 0));
    // A badge left on disk from an earlier run would be drawn and not asked for.
    QFile::remove(vUserImageInfoManager::getNobleImagePath(6, 2));
    VNobilityDelegate delegate;
    QListView view;
    view.setModel(model);
    view.setItemDelegate(&delegate);
    view.resize(290, 224);
    CvLogCapture log;
    // grab() paints synchronously, so three grabs are three paints. The three log lines come from
    // n1; n2 with noble id 0 adds none.
    for (int i = 0; i < 3; ++i)
        view.grab();
    const QStringList asked = log.takeLines().filter(QStringLiteral("pc/noble/"));
    QCOMPARE(asked.size(), 3);
    QVERIFY(asked.first().contains(QStringLiteral("noble_32x_icon6.png")));
    // The view does not own the delegate, so it is detached before both go out of scope.
    view.setItemDelegate(nullptr);
    config->setConfig(QStringLiteral("ImageResServer"), images);
}

void TestSideLists::inRoomButton_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<int>("mode"); // 0 the server's answer, 1 no reply message, 2 an error code
    QTest::addColumn<QString>("roomId");
    // The rows start from the same shown room. A reply without a message clears it, whereas an
    // error code leaves it in place.
    QTest::newRow("user in a room") << "10010" << 0 << "LP10002";
    QTest::newRow("user in no room") << "10001" << 0 << "";
    QTest::newRow("reply without a message") << "10010" << 1 << "";
    QTest::newRow("error keeps the state") << "10010" << 2 << "LP10002";
}

void TestSideLists::inRoomButton()
{
    QFETCH(QString, userId);
    QFETCH(int, mode);
    QFETCH(QString, roomId);
    QWidget card;
    vLiveRoomButton button(&card);
    card.show();
    // Brings the button into a known state, visible with LP10002, which the second reply then has
    // to change or keep.
    button.setUserId(QStringLiteral("10010"));
    QTRY_COMPARE_WITH_TIMEOUT(button.roomId(), QStringLiteral("LP10002"), 10000);
    QVERIFY(button.isVisible());
    if (mode > 0)
        m_fixture->server().setHandler(QStringLiteral("MyCmd.getUserDetail"), [mode](const VDevRequest&) {
            VDevReply reply;
            // Both failure modes omit the message, so the code alone tells them apart.
            reply.code = mode == 1 ? 1 : 4062;
            reply.withoutMessage = true;
            return reply;
        });
    // Where LP10002 is expected again the room id already matches, so the request count is what
    // shows that the second setUserId() asked the server, even for an unchanged user.
    const int before = m_fixture->server().requests(QStringLiteral("MyCmd.getUserDetail")).size();
    button.setUserId(userId);
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->server().requests(QStringLiteral("MyCmd.getUserDetail")).size(), before + 1,
                              10000);
    QTRY_COMPARE_WITH_TIMEOUT(button.roomId(), roomId, 10000);
    QCOMPARE(button.isVisible(), !roomId.isEmpty());
    // A press without a room reaches nobody.
    if (roomId.isEmpty()) {
        QSignalSpy follow(&button, &vLiveRoomButton::sigSendRoomState);
        QTest::mousePress(&button, Qt::LeftButton);
        QCOMPARE(follow.count(), 0);
    }
}

void TestSideLists::inRoomButtonWaitsWhileHidden()
{
    QWidget card;
    vLiveRoomButton button(&card);
    // The short interval lets several ticks pass within a fraction of a second; the card is not
    // shown yet, so the button is not visible either.
    button.statusTimer().setInterval(20);
    button.setUserId(QStringLiteral("10010"));
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->server().requests(QStringLiteral("MyCmd.getUserDetail")).size(), 1, 10000);
    QSignalSpy ticks(&button.statusTimer(), &QTimer::timeout);
    // The first request comes from setUserId() and does not need a visible button. Five further
    // ticks must add none, and requests resume once the card is shown.
    QTRY_VERIFY(ticks.count() >= 5);
    QCOMPARE(m_fixture->server().requests(QStringLiteral("MyCmd.getUserDetail")).size(), 1);
    card.show();
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture->server().requests(QStringLiteral("MyCmd.getUserDetail")).size() > 1, 10000);
}

// The class with Q_OBJECT is defined in this .cpp, so the generated .moc has to be included after
// it.
CV_WEBENGINE_TEST_MAIN(TestSideLists)
#include "tst_sidelists.moc"
