/*
 * Drives the annual box, its queue list, the result popup and the award popup against a server
 * started inside the test, and checks what they show, ask for and drop. Messages reach the widgets
 * in two ways: built by hand and passed straight in, or requested from the server, whose replies
 * arrive later and are waited for with the QTRY macros. The room id in the global configuration is
 * shared state: the list asks for that room, and a reply for a room no longer current is dropped.
 * Every test run gets a new server and host window, torn down again before the next.
 */
#include "BuilderCheck.h"
#include "CvLogCapture.h"
#include "CvResources.h"
#include "CvShownWindows.h"
#include "CvTestMain.h"
#include "CvWindowShape.h"
#include "vAnnualBox.h"
#include "vAnnualBoxAward.h"
#include "vAnnualBoxList.h"
#include "vAnnualBoxResult.h"
#include "vAnnualBoxResultUser.h"
#include "VDevAnnualBoxCommands.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "VProtoBufMessage.h"
#include "vSignalsMgr.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// The room init() makes current. The tests rely on the server's own data for it: three queued
// boxes, the first with rain id AR880001-1.
const QString kRoom = QStringLiteral("880001");
// A room whose queue is empty when the server answers for it; also the room that refuseRoom() is
// told to refuse.
const QString kEmptyRoom = QStringLiteral("880002");
// These strings both pick the server's handler and count its requests, so they must match the
// names the server knows. refuseRoom() fails when no handler is found under the name.
const QString kInfo = QStringLiteral("RedPacketRainCmd.getRoomRedPacketRainInfo");
const QString kInfoList = QStringLiteral("RedPacketRainCmd.getRoomRedPacketRainInfoList");
const QString kResult = QStringLiteral("RedPacketRainCmd.getRoomRedPacketRainResult");
const QString kNotice = QStringLiteral("RedPacketRainResult.RoomRedPacketRainResultNotice");
// Too wide for the name label of a result row and for a line of the queue list, so both must cut
// it with "…".
const QString kLongName = QStringLiteral("年度盛典最会送礼的那位超长昵称用户");
// An upper limit, not a delay: a QTRY check returns as soon as its condition holds, so only a
// failing test waits this long.
constexpr int kWaitMs = 15000;

// Fields are set by name at run time, so a field renamed in the message definition is not caught
// by the compiler. Passing the result to applyRainInfo() tests the box without any request.
VProtoMsgPtr rainInfo(int num, const QString& rainId, int type, int countdown)
{
    VProtoMsgPtr msg = VProtoBufMessage::createByTypeName(QStringLiteral("RedPacketRainResult.RoomRedPacketRainInfo"));
    msg->setInt32(QStringLiteral("num"), num);
    msg->setString(QStringLiteral("rainId"), rainId);
    msg->setInt32(QStringLiteral("type"), type);
    msg->setInt32(QStringLiteral("countdown"), countdown);
    return msg;
}

// One winner in the map form that setResult() takes. The head picture follows from the id: user
// "10002" gets "head/10002.png".
QVariantMap winner(const QString& userId, const QString& nickname, int num, bool cloaked)
{
    return { { QStringLiteral("userId"), userId },
             { QStringLiteral("nickname"), nickname },
             { QStringLiteral("headUrl"), QStringLiteral("head/%1.png").arg(userId) },
             { QStringLiteral("type"), 1 },
             { QStringLiteral("num"), num },
             { QStringLiteral("isWarriorCloak"), cloaked } };
}

// The award message. With noticeType 1 and at least one user the popup shows its winners page;
// noticeType 2, or no users, gives the missed page. The fixed type 2 is what makes awardPages()
// expect the annual_gift_2 picture.
VProtoMsgPtr notice(int noticeType, int num, int users)
{
    VProtoMsgPtr msg = VProtoBufMessage::createByTypeName(kNotice);
    msg->setInt32(QStringLiteral("noticeType"), noticeType);
    msg->setInt32(QStringLiteral("type"), 2);
    msg->setInt32(QStringLiteral("num"), num);
    msg->setInt32(QStringLiteral("rainType"), 2);
    msg->setString(QStringLiteral("thanking"), QStringLiteral("感谢老板的年度穿云箭"));
    // Users count from 1: i = 0 gives id "10001", name "用户1" and num 1. awardPages() expects its
    // rows to carry the same names in the same order.
    for (int i = 0; i < users; ++i) {
        VProtoMsgPtr user = msg->addRepeatedMessage(QStringLiteral("resultList"));
        user->setString(QStringLiteral("userId"), QStringLiteral("1000%1").arg(i + 1));
        user->setString(QStringLiteral("nickname"), QStringLiteral("用户%1").arg(i + 1));
        user->setInt32(QStringLiteral("num"), i + 1);
        user->setBool(QStringLiteral("isWarriorCloak"), false);
    }
    return msg;
}

// Returns the rows in layout order, so index 0 is the row numbered 1. Items that are not widgets,
// such as spacers, give a null widget(), which qobject_cast passes on as null, and are skipped.
// The rows still belong to their popup, so the pointers must not outlive it.
QList<vAnnualBoxResultUser*> rowsOf(QVBoxLayout* layout)
{
    QList<vAnnualBoxResultUser*> rows;
    for (int i = 0; i < layout->count(); ++i) {
        if (auto* row = qobject_cast<vAnnualBoxResultUser*>(layout->itemAt(i)->widget()))
            rows << row;
    }
    return rows;
}

// A grab of the widget into CV_ANNUALBOX_SHOT when it is set.
void saveShot(QWidget* widget, const QString& name)
{
    // Unset or empty means no picture is taken. Give an absolute path: initTestCase() moves the
    // current directory into a temporary one, so a relative folder would be looked up there. A
    // picture that cannot be saved does not fail the test.
    const QString folder = qEnvironmentVariable("CV_ANNUALBOX_SHOT");
    if (!folder.isEmpty())
        widget->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace

// Qt Test calls the private slots by itself: initTestCase() once, then init() and cleanup() around
// each test and around each row of its _data function. No state of the widgets or the server
// therefore passes from one row to the next.
class TstAnnualBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void boxShowsTheMessage_data();
    void boxShowsTheMessage();
    void boxTicksAskAtZeroAndEveryTenSeconds_data();
    void boxTicksAskAtZeroAndEveryTenSeconds();
    void boxRequestFillsFromTheServer();
    void boxReplyOfALeftRoomDropped();
    void boxClicksAndReset();

    void listRowsOfTheQueue();
    void listToggleHidesWithoutRequest();
    void listEmptyQueueDeletesOldRows();
    void listLateReplyOfAnotherRoom_data();
    void listLateReplyOfAnotherRoom();

    void resultPopupOfTheServer_data();
    void resultPopupOfTheServer();
    void resultRowsKeepNamesAsText();
    void resultRowElidesWithItsOwnFont_data();
    void resultRowElidesWithItsOwnFont();
    void resultRefusalShowsToast();

    void awardPages_data();
    void awardPages();
    void awardThanksSendsAndCloses();
    void popupsTakeClicksOnlyWherePainted_data();
    void popupsTakeClicksOnlyWherePainted();

private:
    bool startServer();
    void refuseRoom(const QString& command, const QString& room);

    // Becomes the current directory of the whole run, so files written under relative paths land
    // here and are removed with the test object.
    QTemporaryDir m_dir;
    std::unique_ptr<VDevServer> m_server;
    // Parent and owner of the box and the list. Resetting it deletes both, and the two QPointers
    // below turn null.
    std::unique_ptr<QWidget> m_host;
    QPointer<vAnnualBox> m_box;
    QPointer<vAnnualBoxList> m_list;
};

void TstAnnualBox::initTestCase()
{
    QCOMPARE(cv::resourcesAnchor(), 1);
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir::setCurrent(m_dir.path()));
}

// A failed check in here keeps Qt Test from running the test function itself.
void TstAnnualBox::init()
{
    QVERIFY(startServer());
    m_host = std::make_unique<QWidget>();
    m_host->setWindowTitle(QStringLiteral("annual box"));
    m_host->resize(320, 320);
    m_host->setStyleSheet(QStringLiteral("background: #3A3F58;"));
    m_box = new vAnnualBox(m_host.get());
    m_box->move(9, 80);
    // Hidden explicitly, as the list is below: children not hidden this way would appear together
    // with the host when it is shown.
    m_box->hide();
    m_list = new vAnnualBoxList(m_host.get());
    m_list->move(9, 140);
    m_list->hide();
    // The test connects the two widgets itself. A left click on the box opens or closes the list,
    // and a box that hides takes the list with it. boxShowsTheMessage() and listRowsOfTheQueue()
    // depend on these connections.
    connect(m_box.data(), &vAnnualBox::sigOpenAnnualBox, m_list.data(), &vAnnualBoxList::toggleList);
    connect(m_box.data(), &vAnnualBox::sigHideAnnualBox, m_list.data(), &QWidget::hide);
    // isVisible() of a child is true only while its parent is visible too, so the host has to be
    // on screen before a test can check the box or the list.
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
}

void TstAnnualBox::cleanup()
{
    // awardThanksSendsAndCloses() writes a window rectangle here; the default value keeps it from
    // placing the popups of later tests.
    VGlobalConfig::getInstance()->getPCInfo() = PCInfo();
    // The widgets go before the server: a shown box has a running timer and may still ask for rain
    // info, so it must not outlive what answers it.
    m_host.reset();
    closeShownWindows();
    m_server.reset();
    VInstanceOwner::resetAll();
}

// The command's requests for room are refused with "busy"; others get the
// server's own answer.
void TstAnnualBox::refuseRoom(const QString& command, const QString& room)
{
    // Taken before setHandler() replaces it, and copied into the lambda, which stays in use after
    // this function has returned.
    const VDevServer::CommandHandler own = m_server->handler(command);
    QVERIFY(own);
    m_server->setHandler(command, [own, room](const VDevRequest& request) {
        if (request.message->stringValue(QStringLiteral("roomId")) != room)
            return own(request);
        VDevReply reply;
        // The widgets raise one toast for such a reply. Tests use that toast as a marker: once it
        // is there, the reply to an earlier request has been handled as well.
        reply.code = 2000;
        reply.text = QStringLiteral("busy");
        return reply;
    });
}

// Returns a bool because QVERIFY leaves its function with a plain return and so cannot be used in
// one that has a result; init() does the check.
bool TstAnnualBox::startServer()
{
    m_server = std::make_unique<VDevServer>();
    if (!useBuilderServer(*m_server))
        return false;
    // Lets the server answer these three commands without a session, so the tests need no login.
    for (const QString& command : { kInfo, kInfoList, kResult })
        m_server->setSessionRequired(command, false);
    // Set again for each server, because the address comes from the one just created.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("ImageResServer"),
                                            m_server->httpBase() + QStringLiteral("/res/"));
    return true;
}

// ---- The box ----

void TstAnnualBox::boxShowsTheMessage_data()
{
    // An empty badge stands for a badge that is not shown. The flash name follows the type: 1
    // gives app_ndhj_zbfm04, while 2 and 3 give ic_jhj.
    QTest::addColumn<int>("num");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("countdown");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("badge");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("flash");
    QTest::newRow("one box, no badge") << 1 << 1 << 30 << true << ""
                                       << "30s"
                                       << "app_ndhj_zbfm04";
    QTest::newRow("two boxes") << 2 << 2 << 5 << true << "2"
                               << "5s"
                               << "ic_jhj";
    QTest::newRow("a hundred boxes") << 100 << 3 << 9 << true << "99+"
                                     << "9s"
                                     << "ic_jhj";
    QTest::newRow("negative countdown") << 3 << 1 << -4 << true << "3"
                                        << "0s"
                                        << "app_ndhj_zbfm04";
    // With no box waiting the countdown text is still updated to "30s", but the flash name is
    // cleared and the box is hidden.
    QTest::newRow("none waiting") << 0 << 1 << 30 << false << ""
                                  << "30s"
                                  << "";
}

void TstAnnualBox::boxShowsTheMessage()
{
    QFETCH(int, num);
    QFETCH(int, type);
    QFETCH(int, countdown);
    QFETCH(bool, shown);
    QFETCH(QString, badge);
    QFETCH(QString, text);
    QFETCH(QString, flash);
    // A shown box and list first, so that hiding shows in both.
    m_box->applyRainInfo(rainInfo(2, QStringLiteral("R0"), 1, 50));
    m_list->show();
    m_box->applyRainInfo(rainInfo(num, QStringLiteral("R1"), type, countdown));
    QCOMPARE(m_box->isVisible(), shown);
    // The timer runs exactly while the box is shown, so a hidden box sends no requests of its own.
    QCOMPARE(m_box->tickTimer().isActive(), shown);
    // The text counts only while the badge is shown; whatever a hidden badge still holds is read
    // as empty.
    QCOMPARE(m_box->badgeShown() ? m_box->badgeText() : QString(), badge);
    QCOMPARE(m_box->countdownText(), text);
    QCOMPARE(m_box->flashName(), flash);
    QCOMPARE(m_list->isVisible(), shown);
    // Hiding also clears the id, so neither R0 nor R1 may remain.
    QCOMPARE(m_box->rainId(), shown ? QStringLiteral("R1") : QString());
    if (num == 2)
        saveShot(m_host.get(), QStringLiteral("annualbox-box"));
}

// The server refuses every rain-info request here, so the box keeps
// counting down; each refusal is a toast.
void TstAnnualBox::boxTicksAskAtZeroAndEveryTenSeconds_data()
{
    QTest::addColumn<int>("countdown");
    QTest::addColumn<QStringList>("texts");
    // A running total after each tick, not a number per tick.
    QTest::addColumn<QList<int>>("asked");
    // From 3 the first three ticks bring the countdown to 2, 1 and 0. At 0 the box asks and leaves
    // the text as it was, hence "1s" twice. The nine ticks of the loop go from -1 to -9 and show
    // "0s" without asking; the one after it reaches -10 and asks a second time.
    QStringList fromThree { "2s", "1s", "1s" };
    QList<int> fromThreeAsked { 0, 0, 1 };
    for (int i = 0; i < 9; ++i) {
        fromThree << "0s";
        fromThreeAsked << 1;
    }
    fromThree << "0s";
    fromThreeAsked << 2;
    QTest::newRow("from 3 s") << 3 << fromThree << fromThreeAsked;
    QStringList negative;
    QList<int> negativeAsked;
    // Six ticks take -4 to -10. Only the last, i = 5, lands on a multiple of ten, so it is the
    // only one to ask.
    for (int i = 0; i < 6; ++i) {
        negative << "0s";
        negativeAsked << (i == 5 ? 1 : 0);
    }
    QTest::newRow("from -4 s: first at -10") << -4 << negative << negativeAsked;
}

void TstAnnualBox::boxTicksAskAtZeroAndEveryTenSeconds()
{
    QFETCH(int, countdown);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, asked);
    m_server->setHandler(kInfo, [](const VDevRequest&) {
        VDevReply reply;
        reply.code = 2000;
        reply.text = QStringLiteral("busy");
        return reply;
    });
    QSignalSpy toasts(vSignalsMgr::getInstance(), &vSignalsMgr::sigLiveToast);
    m_box->applyRainInfo(rainInfo(2, QStringLiteral("R1"), 1, countdown));
    QCOMPARE(m_box->countdownText(), QStringLiteral("%1s").arg(qMax(countdown, 0)));
    for (int tick = 0; tick < texts.size(); ++tick) {
        // Runs the timer's slot directly instead of waiting a second per tick. The slot is looked
        // up by name, so renaming it fails here at run time, not when compiling.
        QVERIFY(QMetaObject::invokeMethod(m_box.data(), "sltTimeOut"));
        QCOMPARE(m_box->countdown(), countdown - tick - 1);
        QCOMPARE(m_box->countdownText(), texts.at(tick));
        // After a tick that asks, this waits for the refusal before the next tick, so requests do
        // not overlap. After the other ticks the total is already right and it passes at once; the
        // request count after the loop catches any request too many.
        QTRY_COMPARE_WITH_TIMEOUT(toasts.size(), asked.at(tick), kWaitMs);
    }
    QCOMPARE(m_server->requests(kInfo).size(), asked.last());
    // The box shows a text of its own, not the "busy" the server sent.
    for (const QList<QVariant>& toast : toasts)
        QCOMPARE(toast.first().toString(), QStringLiteral("失败"));
    // Refusals leave the last good message in place: the box stays open with its rain id.
    QVERIFY(m_box->isVisible());
    QCOMPARE(m_box->rainId(), QStringLiteral("R1"));
}

void TstAnnualBox::boxRequestFillsFromTheServer()
{
    m_box->requestRainInfo(kRoom);
    QTRY_VERIFY_WITH_TIMEOUT(m_box->isVisible(), kWaitMs);
    const QList<VDevRequest> sent = m_server->requests(kInfo);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().message->stringValue(QStringLiteral("roomId")), kRoom);
    QCOMPARE(m_box->boxNum(), 3);
    QCOMPARE(m_box->rainId(), QStringLiteral("AR880001-1"));
    QCOMPARE(m_box->rainType(), 1);
    // A range and not one value, because the box starts to tick as soon as it is shown and may
    // have lost some seconds by now.
    QVERIFY2(m_box->countdown() > 0 && m_box->countdown() <= VDevAnnualBoxCommands::kDemoCountdown,
             qPrintable(QString::number(m_box->countdown())));
    QCOMPARE(m_box->badgeText(), QStringLiteral("3"));
    // An empty queue hides the box again.
    VDevAnnualBoxCommands::setQueue(*m_server, kRoom, {}, 0);
    m_box->requestRainInfo(kRoom);
    QTRY_VERIFY_WITH_TIMEOUT(!m_box->isVisible(), kWaitMs);
    QCOMPARE(m_box->boxNum(), 0);
    // No room, no request.
    m_box->requestRainInfo(QString());
    // Still the two requests made above; the empty room id added none.
    QCOMPARE(m_server->requests(kInfo).size(), 2);
}

void TstAnnualBox::boxReplyOfALeftRoomDropped()
{
    CvLogCapture log;
    refuseRoom(kInfo, kEmptyRoom);
    QSignalSpy toasts(vSignalsMgr::getInstance(), &vSignalsMgr::sigLiveToast);
    // Gives the box known contents. Had the reply for kRoom been applied, the checks below would
    // find AR880001-1 and 3 in place of R0 and 2.
    m_box->applyRainInfo(rainInfo(2, QStringLiteral("R0"), 1, 50));
    m_box->requestRainInfo(kRoom);
    // Nothing here runs the event loop between the request and this change, so the reply for kRoom
    // is handled when the room is already another one.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kEmptyRoom);
    // The refusal of the new room's request comes after the old room's reply.
    m_box->requestRainInfo(kEmptyRoom);
    QTRY_COMPARE_WITH_TIMEOUT(toasts.size(), 1, kWaitMs);
    QCOMPARE(m_server->requests(kInfo).size(), 2);
    QCOMPARE(m_box->rainId(), QStringLiteral("R0"));
    QCOMPARE(m_box->boxNum(), 2);
    // Dropping a reply is an ordinary event and must not leave a line in the log.
    QVERIFY2(!log.joined().contains(QStringLiteral("vAnnualBox")), qPrintable(log.joined()));
}

void TstAnnualBox::boxClicksAndReset()
{
    m_box->applyRainInfo(rainInfo(2, QStringLiteral("R1"), 2, 30));
    QSignalSpy opened(m_box.data(), &vAnnualBox::sigOpenAnnualBox);
    // Only the left button opens the list; a right click must emit nothing.
    QTest::mouseClick(m_box.data(), Qt::RightButton);
    QCOMPARE(opened.size(), 0);
    QTest::mouseClick(m_box.data(), Qt::LeftButton);
    QCOMPARE(opened.size(), 1);
    QSignalSpy hidden(m_box.data(), &vAnnualBox::sigHideAnnualBox);
    // reset() returns the box to its empty state and also emits sigHideAnnualBox, which is how a
    // list left open gets closed.
    m_box->reset();
    QCOMPARE(hidden.size(), 1);
    QVERIFY(!m_box->isVisible());
    QVERIFY(!m_box->tickTimer().isActive());
    QCOMPARE(m_box->boxNum(), 0);
    QCOMPARE(m_box->rainId(), QString());
    QCOMPARE(m_box->countdown(), 0);
    QCOMPARE(m_box->flashName(), QString());
}

// ---- The queue list ----

void TstAnnualBox::listRowsOfTheQueue()
{
    m_box->applyRainInfo(rainInfo(3, QStringLiteral("AR880001-1"), 1, 60));
    // The click reaches toggleList() through the signal. The list asks the server first and shows
    // itself only when the reply is there, hence the wait.
    QTest::mouseClick(m_box.data(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(m_list->isVisible(), kWaitMs);
    // Clicks go through the list to whatever lies below it.
    QVERIFY(m_list->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(m_list->entryCount(), 3);
    QCOMPARE(m_list->entryAt(1).rainId, QStringLiteral("AR880001-2"));
    QCOMPARE(m_list->entryAt(1).userId, QStringLiteral("10003"));
    const QList<QLabel*> labels = m_list->rowLabels();
    QCOMPARE(labels.size(), 3);
    QVERIFY2(labels.at(0)->text().endsWith(QStringLiteral("送出年度号角")), qPrintable(labels.at(0)->text()));
    QVERIFY(!labels.at(0)->styleSheet().contains(QStringLiteral("#FFB500")));
    // The long sender is cut, the rest of the line stays whole.
    const QString arrow = labels.at(1)->text();
    QVERIFY2(arrow.endsWith(QStringLiteral("…送出年度穿云箭")), qPrintable(arrow));
    QVERIFY(!arrow.contains(kLongName));
    QVERIFY(labels.at(1)->styleSheet().contains(QStringLiteral("border: 1px solid #FFB500;")));
    // The third entry is of a kind the list has no gift name for, so the line ends after "送出". It
    // has no golden border and, as checked further down, no icon either.
    QVERIFY2(labels.at(2)->text().endsWith(QStringLiteral("送出")), qPrintable(labels.at(2)->text()));
    QVERIFY(!labels.at(2)->styleSheet().contains(QStringLiteral("#FFB500")));
    const QList<QLabel*> icons = m_list->findChildren<QLabel*>(QStringLiteral("label_icon"));
    QCOMPARE(icons.size(), 3);
    // Each text is as wide as its contents; its icon covers its right end.
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(labels.at(i)->width(), labels.at(i)->sizeHint().width());
        QCOMPARE(icons.at(i)->geometry().right(), labels.at(i)->geometry().right());
    }
    QVERIFY(icons.at(0)->pixmap() && !icons.at(0)->pixmap()->isNull());
    QVERIFY(icons.at(1)->pixmap() && !icons.at(1)->pixmap()->isNull());
    // A label without a picture may give a null pointer or a null pixmap; both count as none.
    QVERIFY(!icons.at(2)->pixmap() || icons.at(2)->pixmap()->isNull());
    saveShot(m_host.get(), QStringLiteral("annualbox-list"));
}

void TstAnnualBox::listToggleHidesWithoutRequest()
{
    // Shown, the list keeps its place among the widgets of its container.
    auto* later = new QWidget(m_host.get());
    later->setGeometry(9, 140, 50, 50);
    later->show();
    m_list->toggleList();
    QTRY_VERIFY_WITH_TIMEOUT(m_list->isVisible(), kWaitMs);
    QCOMPARE(m_host->children().last(), later);
    m_list->toggleList();
    QVERIFY(!m_list->isVisible());
    QCOMPARE(m_server->requests(kInfoList).size(), 1);
    // Reopened, it asks again and builds the rows anew.
    m_list->toggleList();
    QTRY_VERIFY_WITH_TIMEOUT(m_list->isVisible(), kWaitMs);
    QCOMPARE(m_server->requests(kInfoList).size(), 2);
    // Three and not six: the rows of the first opening are gone.
    QCOMPARE(m_list->rowLabels().size(), 3);
    // Without a room nothing is asked.
    m_list->hide();
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QString());
    m_list->toggleList();
    QCOMPARE(m_server->requests(kInfoList).size(), 2);
}

void TstAnnualBox::listEmptyQueueDeletesOldRows()
{
    m_list->toggleList();
    QTRY_VERIFY_WITH_TIMEOUT(m_list->isVisible(), kWaitMs);
    // A QPointer turns null when its label is deleted. That tells rows really deleted from rows
    // merely hidden or taken out of the layout.
    QList<QPointer<QLabel>> old;
    for (QLabel* label : m_list->rowLabels())
        old << label;
    QCOMPARE(old.size(), 3);
    m_list->hide();
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kEmptyRoom);
    m_list->toggleList();
    // A list without entries is still shown once its reply arrives.
    QTRY_VERIFY_WITH_TIMEOUT(m_list->isVisible(), kWaitMs);
    QCOMPARE(m_list->entryCount(), 0);
    for (const QPointer<QLabel>& label : old)
        QVERIFY(!label);
    // clear keeps the visibility.
    m_list->clear();
    QVERIFY(m_list->isVisible());
}

void TstAnnualBox::listLateReplyOfAnotherRoom_data()
{
    QTest::addColumn<bool>("roomChanged");
    QTest::newRow("same room: shown") << false;
    QTest::newRow("another room meanwhile: dropped") << true;
}

void TstAnnualBox::listLateReplyOfAnotherRoom()
{
    QFETCH(bool, roomChanged);
    CvLogCapture log;
    // Set up for both rows, but it matters only when the room changes, as kRoom keeps the server's
    // own answer.
    refuseRoom(kInfoList, kEmptyRoom);
    QSignalSpy toasts(vSignalsMgr::getInstance(), &vSignalsMgr::sigLiveToast);
    // No reply has been handled yet, so the list is still hidden. The second toggleList() in the
    // branch below therefore sends another request instead of closing the list.
    m_list->toggleList();
    if (roomChanged) {
        VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kEmptyRoom);
        // The refusal of the new room's request comes after the old room's reply.
        m_list->toggleList();
        QTRY_COMPARE_WITH_TIMEOUT(toasts.size(), 1, kWaitMs);
        QCOMPARE(m_server->requests(kInfoList).size(), 2);
        QVERIFY(!m_list->isVisible());
        QCOMPARE(m_list->entryCount(), 0);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(m_list->isVisible(), kWaitMs);
        QCOMPARE(m_list->entryCount(), 3);
    }
    QVERIFY2(!log.joined().contains(QStringLiteral("vAnnualBox")), qPrintable(log.joined()));
}

// ---- The result popup and its rows ----

void TstAnnualBox::resultPopupOfTheServer_data()
{
    QTest::addColumn<QString>("rainId");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("three winners, one cloaked")
        << "AR880001-1"
        << "年度号角"
        << ":/Activity/Activity/annual_gift_1.png" << QStringList { "演示观众", "演示主播", "身披勇士斗篷的用户" };
    QTest::newRow("nobody") << "AR880001-2"
                            << "年度穿云箭"
                            << ":/Activity/Activity/annual_gift_2.png" << QStringList();
    // A result of kind 5, set by the test itself, has neither title nor picture, yet the popup
    // opens, on its empty page.
    QTest::newRow("other kind") << "AR-kind5"
                                << ""
                                << "" << QStringList();
}

void TstAnnualBox::resultPopupOfTheServer()
{
    QFETCH(QString, rainId);
    QFETCH(QString, title);
    QFETCH(QString, box);
    QFETCH(QStringList, names);
    VDevAnnualBoxCommands::setResult(*m_server, QStringLiteral("AR-kind5"), 5, {});
    vAnnualBoxResult popup;
    popup.requestResult(rainId);
    QTRY_VERIFY_WITH_TIMEOUT(popup.isVisible(), kWaitMs);
    QCOMPARE(m_server->requests(kResult).first().message->stringValue(QStringLiteral("rainId")), rainId);
    QCOMPARE(popup.resultRainId(), rainId);
    QCOMPARE(popup.titleText(), title);
    QCOMPARE(popup.boxPicture(), box);
    QCOMPARE(popup.emptyPage(), names.isEmpty());
    const QList<vAnnualBoxResultUser*> rows = rowsOf(popup.userLayout());
    QCOMPARE(rows.size(), names.size());
    for (int i = 0; i < rows.size(); ++i) {
        QCOMPARE(rows.at(i)->orderText(), QString::number(i + 1));
        // The row may have cut the name, so the "…" is taken off and what is left must be the
        // beginning of the full name.
        QVERIFY2(names.at(i).startsWith(rows.at(i)->nameText().remove(QChar(0x2026))),
                 qPrintable(rows.at(i)->nameText()));
        // Ticket and logo may be filled in after the popup is already visible, so each is waited
        // for.
        QTRY_VERIFY_WITH_TIMEOUT(!rows.at(i)->ticketPath().isEmpty(), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!rows.at(i)->logoPath().isEmpty(), kWaitMs);
    }
    // Only the first data row has winners, and it has three, so index 2 exists here.
    if (!rows.isEmpty()) {
        // The cloaked user keeps the real count and ticket, shows the cloak logo.
        QCOMPARE(rows.at(2)->numText(), QStringLiteral("X1"));
        QCOMPARE(rows.at(2)->logoPath(), QStringLiteral(":/Activity/Activity/annual_logo.png"));
        QCOMPARE(rows.at(0)->numText(), QStringLiteral("X3"));
        QVERIFY(rows.at(0)->logoPath().startsWith(QStringLiteral("res/")));
    }
    // The first five letters of the row's tag keep the pictures apart, as in
    // "annualbox-result-three.png".
    saveShot(&popup, QStringLiteral("annualbox-result-") + QString::fromLatin1(QTest::currentDataTag()).left(5));
}

void TstAnnualBox::resultRowsKeepNamesAsText()
{
    const QString markup = QStringLiteral("<b>Ann</b>");
    VDevAnnualBoxCommands::setResult(
        *m_server, QStringLiteral("AR-names"), 2,
        { winner(QStringLiteral("10002"), markup, 2, false), winner(QStringLiteral("10003"), kLongName, 1, false) });
    vAnnualBoxResult popup;
    popup.requestResult(QStringLiteral("AR-names"));
    QTRY_VERIFY_WITH_TIMEOUT(popup.isVisible(), kWaitMs);
    const QList<vAnnualBoxResultUser*> rows = rowsOf(popup.userLayout());
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0)->nameText(), markup);
    // By default a QLabel detects markup and would draw "Ann" in bold. Plain text makes a nickname
    // appear just as the user typed it.
    QCOMPARE(rows.at(0)->findChild<QLabel*>(QStringLiteral("label_name"))->textFormat(), Qt::PlainText);
    const QString cut = rows.at(1)->nameText();
    QVERIFY2(cut.endsWith(QChar(0x2026)) && cut.size() < kLongName.size(), qPrintable(cut));
    QLabel* name = rows.at(1)->findChild<QLabel*>(QStringLiteral("label_name"));
    // 95 pixels is the room a name has in its row; the cut text has to fit with its "…" included.
    QVERIFY(name->fontMetrics().horizontalAdvance(cut) <= 95);
}

void TstAnnualBox::resultRowElidesWithItsOwnFont_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("cloak");
    QTest::newRow("long name") << kLongName << false;
    QTest::newRow("latin name") << QStringLiteral("Wonderful Annual Gift Giver") << false;
    // The nickname is empty, so the text that gets cut is the one the row itself shows for a
    // cloaked user.
    QTest::newRow("cloak") << QString() << true;
}

// The row measures its name with the 12 px font it draws it in, whatever the
// program's font: a name that does not fit ends in "…" inside the label.
void TstAnnualBox::resultRowElidesWithItsOwnFont()
{
    QFETCH(QString, name);
    QFETCH(bool, cloak);
    const QFont before = QApplication::font();
    QFont small = before;
    // At 7 pixels the names measure much narrower than at 12. A row that measured with the
    // program's font would cut too late or not at all, and its text would run past the label.
    small.setPixelSize(7);
    QApplication::setFont(small);
    AnnualResultUser user;
    user.nickname = name;
    user.isWarriorCloak = cloak;
    user.num = 1;
    vAnnualBoxResultUser row(1);
    row.setData(user);
    row.show();
    // Restored before the first check that can leave the function, so a failure does not hand the
    // small font to later tests.
    QApplication::setFont(before);
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    QLabel* label = row.findChild<QLabel*>(QStringLiteral("label_name"));
    const QString shown = row.nameText();
    QVERIFY2(label->fontMetrics().horizontalAdvance(shown) <= label->width(), qPrintable(shown));
    QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
}

void TstAnnualBox::resultRefusalShowsToast()
{
    QSignalSpy toasts(vSignalsMgr::getInstance(), &vSignalsMgr::sigLiveToast);
    CvLogCapture log;
    vAnnualBoxResult popup;
    // An empty id sends nothing. That is why one request and one toast are expected after two
    // calls.
    popup.requestResult(QString());
    popup.requestResult(QStringLiteral("no-such-rain"));
    QTRY_COMPARE_WITH_TIMEOUT(toasts.size(), 1, kWaitMs);
    QCOMPARE(toasts.first().first().toString(), QStringLiteral("该场年度宝箱不存在"));
    QCOMPARE(m_server->requests(kResult).size(), 1);
    QVERIFY(!popup.isVisible());
    // The request and its refusal write no line of the popup's own.
    QVERIFY2(!log.joined().contains(QStringLiteral("vAnnualBoxResult")), qPrintable(log.joined()));
}

// ---- The award popup ----

void TstAnnualBox::awardPages_data()
{
    QTest::addColumn<int>("noticeType");
    QTest::addColumn<int>("users");
    QTest::addColumn<bool>("missed");
    // noticeType 2 gives the missed page even when the message names winners; with noticeType 1 an
    // empty winner list leads to the same page.
    QTest::newRow("missed with winners") << 2 << 2 << true;
    QTest::newRow("nobody named") << 1 << 0 << true;
    QTest::newRow("three winners") << 1 << 3 << false;
}

void TstAnnualBox::awardPages()
{
    QFETCH(int, noticeType);
    QFETCH(int, users);
    QFETCH(bool, missed);
    vAnnualBoxAward popup;
    // A null message is ignored and the popup stays closed.
    popup.showAward(VProtoMsgPtr());
    QVERIFY(!popup.isVisible());
    popup.showAward(notice(noticeType, 3, users));
    QVERIFY(popup.isVisible());
    QCOMPARE(popup.missedPage(), missed);
    // Counts the users in the message, also on the missed page, where none of them gets a row.
    QCOMPARE(popup.winnerCount(), users);
    const QList<vAnnualBoxResultUser*> rows = rowsOf(popup.userLayout());
    QCOMPARE(rows.size(), missed ? 0 : users);
    // The missed page always reads "X1张" here, although the message says 3; only the winners page
    // shows the number sent.
    QCOMPARE(popup.numText(), missed ? QStringLiteral("X1张") : QStringLiteral("X3"));
    for (int i = 0; i < rows.size(); ++i) {
        QCOMPARE(rows.at(i)->orderText(), QString::number(i + 1));
        QCOMPARE(rows.at(i)->nameText(), QStringLiteral("用户%1").arg(i + 1));
    }
    if (!missed) {
        QCOMPARE(popup.boxPicture(), QStringLiteral(":/Activity/Activity/annual_gift_2.png"));
        QTRY_VERIFY_WITH_TIMEOUT(!popup.ticketPath().isEmpty(), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!rows.last()->ticketPath().isEmpty(), kWaitMs);
    }
    saveShot(&popup, missed ? QStringLiteral("annualbox-award-missed") : QStringLiteral("annualbox-award"));
}

// Sent, closed, and shown in the middle of the room window.
void TstAnnualBox::popupsTakeClicksOnlyWherePainted_data()
{
    QTest::addColumn<QString>("popup");
    // Used by the award rows alone. The result rows get their winners from the server, chosen by
    // the rain id in the first column.
    QTest::addColumn<int>("users");
    // A point of a button and one the popup leaves out, in the popup.
    QTest::addColumn<QPoint>("button");
    QTest::addColumn<QPoint>("leftOut");
    QTest::newRow("award, missed") << "award" << 0 << QPoint(152, 171) << QPoint(150, 400);
    QTest::newRow("award, three winners") << "award" << 3 << QPoint(272, 97) << QPoint(1, 534);
    QTest::newRow("result, nobody") << "AR880001-2" << 0 << QPoint(151, 316) << QPoint(150, 430);
    QTest::newRow("result, three winners") << "AR880001-1" << 3 << QPoint(150, 444) << QPoint(0, 300);
}

// Where a popup paints nothing, a click reaches what lies under it.
void TstAnnualBox::popupsTakeClicksOnlyWherePainted()
{
    QFETCH(QString, popup);
    QFETCH(int, users);
    QFETCH(QPoint, button);
    QFETCH(QPoint, leftOut);
    // Holds either popup through the common base class. Each is handed over before it is shown, so
    // a failed check still deletes it.
    std::unique_ptr<QWidget> window;
    if (popup == QLatin1String("award")) {
        auto* award = new vAnnualBoxAward;
        window.reset(award);
        award->showAward(notice(1, 3, users));
    } else {
        auto* result = new vAnnualBoxResult;
        window.reset(result);
        result->requestResult(popup);
    }
    QTRY_VERIFY_WITH_TIMEOUT(window->isVisible(), kWaitMs);
    // Makes sure the point really lies on a button. Without this, a shifted layout could let the
    // last check pass on mere background.
    auto* pressed = qobject_cast<QPushButton*>(window->childAt(button));
    QVERIFY(pressed);
    QVERIFY2(!cvTakesClicksAt(window.get(), leftOut), "a point the popup paints nothing at takes its clicks");
    QVERIFY(cvTakesClicksAt(window.get(), button));
}

void TstAnnualBox::awardThanksSendsAndCloses()
{
    // The room window: 1000 wide and 700 high, with its corner at (100, 50).
    VGlobalConfig::getInstance()->getPCInfo() = PCInfo { 1000, 700, 100, 50 };
    CvLogCapture log;
    vAnnualBoxAward popup;
    QStringList sent;
    // Puts a recorder in place of the real sender, so the text is kept for the check and goes
    // nowhere else.
    popup.setThanksSender([&sent](const QString& text) { sent << text; });
    popup.showAward(notice(1, 1, 1));
    // The popup is 304 by 536 and centred on the room window: x = 100 + 696 / 2 = 448, y = 50 +
    // 164 / 2 = 132.
    QCOMPARE(popup.pos(), QPoint(100 + (1000 - 304) / 2, 50 + (700 - 536) / 2));
    QTest::mouseClick(popup.sendButton(), Qt::LeftButton);
    // The text is the "thanking" field of the message, sent once and unchanged; the same click
    // closes the popup.
    QCOMPARE(sent, QStringList { QStringLiteral("感谢老板的年度穿云箭") });
    QVERIFY(!popup.isVisible());
    QVERIFY2(!log.joined().contains(QStringLiteral("vAnnualBoxAward")), qPrintable(log.joined()));
}

// The .moc include that follows is needed because a class with Q_OBJECT is defined in this source
// file and not in a header.
CV_TEST_MAIN(TstAnnualBox)
#include "tst_annualbox.moc"
