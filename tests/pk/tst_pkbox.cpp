// The PK treasure box, its opened-box window and the peak-PK prank choice
// against an in-process local server: the demo viewer 10001 in the demo PK's
// room LP10002.
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "KxServerResponse.h"
#include "LiveRoomCmd.h"
#include "PkServerFixture.h"
#include "UiDemo.h"
#include "VDevAccounts.h"
#include "VDevPkBoxCommands.h"
#include "VDevPkLevelCommands.h"
#include "VDevPushBuilder.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VFlashConfigMgr.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "vPeakPkTalentItem.h"
#include "vPeakPkTalentMenu.h"
#include "vPKBox.h"
#include "vPKBoxResult.h"
#include "vSignalsMgr.h"
#include "WidgetFlash.h"

#include <QApplication>
#include <QJsonObject>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtPromise>

#include <memory>

namespace {

// An upper limit, not a delay: the waiting macros return as soon as their condition holds, so only
// a failing test takes this long.
constexpr int kWaitMs = 15000;
const QString kViewer = QStringLiteral("10001");
const QString kRoom = QStringLiteral("LP10002");
const QString kGetBoxes = QStringLiteral("LiveRoomCmd.getLivePkBox");
const QString kOpenBox = QStringLiteral("LiveRoomCmd.openLivePkBox");
const QString kChoose = QStringLiteral("LiveRoomCmd.choosePeakedPkPrank");

// Each box carries the same PK and room; only the id, countdown and level matter to the tests. The
// field names are those of the message that boxMessage builds.
QVariantMap boxFields(const QString& logId, int countDown, int level)
{
    return {
        { "pkId", "pk1" }, { "boxLogId", logId }, { "roomId", kRoom }, { "countDown", countDown }, { "boxLevel", level }
    };
}

// Builds the list message locally, so that a test can hand a new list to the box at an exact
// moment instead of waiting for the server.
VProtoMsgPtr boxMessage(const QVariantList& boxes)
{
    return VDevPushBuilder::build(QStringLiteral("LiveResult.LivePkBoxInfo"), { { "box", boxes } });
}

// Keeps the order of the list, so comparisons check which box comes first as well as which are
// present.
QStringList logIds(const vPKBox& box)
{
    QStringList ids;
    for (const PkBoxInfo& info : box.boxes())
        ids << info.boxLogId;
    return ids;
}

// Reads the message boxes shown so far without removing them, so it can be polled inside a waiting
// macro; takeBoxes() also clears them.
QStringList shownBoxes()
{
    return pkShownBoxes();
}

QStringList takeBoxes()
{
    return pkShownBoxes(true);
}

// Sends only the release, without a press before it, because that is the event the box and the
// pills react to. The held buttons are empty since the button is already up. sendEvent delivers at
// once and takes no ownership, so the event may live on the stack.
void releaseOn(QWidget* widget, Qt::MouseButton button, const QPoint& pos)
{
    QMouseEvent event(QEvent::MouseButtonRelease, pos, widget->mapToGlobal(pos), button, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

void clickItem(vPeakPkTalentItem* item)
{
    releaseOn(item->pill(), Qt::LeftButton, QPoint(4, 4));
}

// Fixes x at 60 and varies only the height, which is what decides whether a drag begins. For a
// press, the button is also among the held ones.
void press(QWidget* window, int y)
{
    QMouseEvent event(QEvent::MouseButtonPress, QPoint(60, y), window->mapToGlobal(QPoint(60, y)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &event);
}

// Searches at any depth and returns null for a wrong name or a widget of another type.
template <class T> T* child(QWidget* parent, const char* name)
{
    return parent->findChild<T*>(QLatin1String(name));
}

} // namespace

class TstPkBox : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void badge_data();
    void badge();
    void requestsOnTicks();
    void openedBoxRemovedById();
    void replyOfALeftRoomDroppedSilently();
    void serverOpensOnlyOwnRoomBoxesOnce_data();
    void serverOpensOnlyOwnRoomBoxesOnce();
    void resultWindow_data();
    void resultWindow();
    void peakMenuModes_data();
    void peakMenuModes();
    void peakChoiceSelectionAndSend();
    void peakRefusalClosesTheMenu();
    void serverTakesOnlyOfferedChoices_data();
    void serverTakesOnlyOfferedChoices();
    void dragBand_data();
    void dragBand();
    void peakMenuForm();
    void demoPictures();

private:
    vPeakPkTalentMenu* openPeakMenu();

    // Owns the local server. It is started in init() and stopped in cleanup(), so each data row
    // gets a fresh server with no requests counted yet.
    PkServerFixture m_fixture;
    // Borrowed from the fixture and valid only between init() and cleanup().
    VDevServer* m_server = nullptr;
    std::unique_ptr<vPKBox> m_box;
    // Replaced by each openPeakMenu() call, which destroys the former menu together with its
    // items.
    std::unique_ptr<vPeakPkTalentMenu> m_menu;
};

void TstPkBox::init()
{
    // If the server doesn't start, Qt Test skips the test function, so no test runs with the null
    // server pointer.
    QVERIFY(m_fixture.start(kViewer));
    m_server = &m_fixture.server();
    // The room is set on both sides: here as the client's current room, below as the session's
    // room on the server. Some tests change only one of them to see which one decides.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
    m_server->accounts().setUserRoom(kViewer, kRoom);
    m_box = std::make_unique<vPKBox>();
}

void TstPkBox::cleanup()
{
    // Empties the recorded message boxes, so that the next test doesn't find texts of this one.
    takeBoxes();
    // The widgets go before the server stops, so they aren't there to react to the closing
    // connection.
    m_box.reset();
    m_menu.reset();
    m_server = nullptr;
    m_fixture.stop();
    // Objects handed to deleteLater() would otherwise wait for an event loop. They are deleted
    // here, while the shared instances they may use still exist; the reset comes last.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    VInstanceOwner::resetAll();
}

void TstPkBox::badge_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("badgeShown");
    QTest::addColumn<QString>("text");
    // The label's text is set even when the badge is hidden, so a single box gives "1" without
    // showing it.
    QTest::newRow("one box: no badge") << 1 << false << "1";
    QTest::newRow("two") << 2 << true << "2";
    QTest::newRow("ninety-nine") << 99 << true << "99";
    // 99 is the last number written out; from 100 on the badge reads "99+", whatever the exact
    // count.
    QTest::newRow("a hundred") << 100 << true << "99+";
    QTest::newRow("a hundred and twenty") << 120 << true << "99+";
}

// The server's list by count: the badge, the first box's animation and countdown.
void TstPkBox::badge()
{
    QFETCH(int, count);
    QFETCH(bool, badgeShown);
    QFETCH(QString, text);
    VDevPkBoxCommands::setBoxes(*m_server, kRoom, VDevPkBoxCommands::boxesOf(kRoom, count));
    // The list takes the real way here: request, server reply, then the box's own update.
    m_box->requestBoxInfo(kRoom);
    QTRY_COMPARE_WITH_TIMEOUT(m_box->boxes().size(), count, kWaitMs);
    auto* badge = child<QLabel>(m_box.get(), "label_num");
    // Uses isHidden(), the label's own state, so the result doesn't depend on whether the box is
    // on screen.
    QCOMPARE(!badge->isHidden(), badgeShown);
    QCOMPARE(badge->text(), text);
    QVERIFY(!m_box->isHidden());
    QVERIFY(m_box->countDownTimer().isActive());
    // The timer has been running since the reply, so the check allows up to five seconds below 30
    // instead of one exact value.
    QVERIFY(m_box->countDown() <= 30 && m_box->countDown() >= 25);
    // The animation follows the level of the first box in the list, not the highest level.
    QCOMPARE(vPKBox::boxFlashName(m_box->boxes().first().boxLevel), QStringLiteral("yypkysbx"));
}

// Countdown 3: requests on the 3rd, 13th and 23rd tick, none between.
void TstPkBox::requestsOnTicks()
{
    // Refused answers keep the list, so the countdown runs on.
    VDevPkBoxCommands::setFailing(*m_server, kRoom, true);
    // The toasts count the refusals that have come back, which lets the loop below wait for each
    // answer.
    QSignalSpy toasts(vSignalsMgr::getInstance(), &vSignalsMgr::sigLiveToast);
    // The first box sets the countdown, so it is 3 and not the second box's 90.
    m_box->updateBoxInfo(boxMessage({ boxFields("b1", 3, 2), boxFields("b2", 90, 1) }));
    QCOMPARE(m_box->countDown(), 3);
    // From here only the calls below count; a real timeout in between would shift the tick
    // numbers.
    m_box->countDownTimer().stop();
    QList<int> sendingTicks;
    for (int tick = 1; tick <= 24; ++tick) {
        QVERIFY(QMetaObject::invokeMethod(m_box.get(), "sltTimeOut"));
        // The countdown goes on below zero. From 3 it reaches 0 on tick 3, -10 on tick 13 and -20
        // on tick 23, and in C++ the remainder of a negative multiple of ten is 0 as well.
        if (m_box->countDown() <= 0 && m_box->countDown() % 10 == 0)
            sendingTicks << tick;
        // Each request's refusal arrives before the next tick.
        QTRY_COMPARE_WITH_TIMEOUT(toasts.size(), sendingTicks.size(), kWaitMs);
        // Compared on each tick, not just the sending ones, so a request on a tick in between
        // would be noticed.
        QCOMPARE(m_server->requests(kGetBoxes).size(), sendingTicks.size());
    }
    QCOMPARE(sendingTicks, (QList<int> { 3, 13, 23 }));
    QCOMPARE(toasts.first().first().toString(), QStringLiteral("宝箱获取失败"));
    QCOMPARE(logIds(*m_box), (QStringList { "b1", "b2" }));
    // 3 minus 24 ticks. A refusal neither restarts the countdown nor stops it.
    QCOMPARE(m_box->countDown(), -21);
    // An empty room id asks nothing.
    m_box->requestBoxInfo(QString());
    QCOMPARE(m_server->requests(kGetBoxes).size(), 3);
}

// A newer list arrives between the click and the reply: the opened box goes,
// wherever it is now, and the others stay.
void TstPkBox::openedBoxRemovedById()
{
    m_box->requestBoxInfo(kRoom);
    // Waits for the server's own demo list of this room; the first id is the one a click must
    // open.
    QTRY_COMPARE_WITH_TIMEOUT(logIds(*m_box), (QStringList { "box-LP10002-1", "box-LP10002-2", "box-LP10002-3" }),
                              kWaitMs);
    // A release of the right button must not open anything; if it did, the count of exactly one
    // open request below would be wrong.
    releaseOn(m_box.get(), Qt::RightButton, QPoint(10, 10));
    // The delay leaves time to deliver a newer list while the reply is still on its way.
    m_server->setReplyDelay(kOpenBox, 200);
    releaseOn(m_box.get(), Qt::LeftButton, QPoint(10, 10));
    // Waits until the request has reached the server, so the list below surely comes after the
    // click.
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests(kOpenBox).size(), 1, kWaitMs);
    const VDevRequest opened = m_server->requests(kOpenBox).first();
    QCOMPARE(requestText(opened, "boxLogId"), QStringLiteral("box-LP10002-1"));
    QCOMPARE(requestText(opened, "pkId"), QStringLiteral("pk-LP10002"));
    // The opened box is now in second place. Removing by position would take away "new"; removing
    // by id leaves "new" and the third box.
    m_box->updateBoxInfo(
        boxMessage({ boxFields("new", 50, 3), boxFields("box-LP10002-1", 30, 1), boxFields("box-LP10002-3", 90, 3) }));
    QTRY_COMPARE_WITH_TIMEOUT(logIds(*m_box), (QStringList { "new", "box-LP10002-3" }), kWaitMs);
    // The countdown is the list's, not reset by the opening.
    QVERIFY(m_box->countDown() <= 50);

    // Opening the last box hides the icon and stops the countdown.
    m_server->setReplyDelay(kOpenBox, 0);
    // The server's list is replaced by a single box, so that opening it leaves the list empty.
    VDevPkBoxCommands::setBoxes(*m_server, kRoom, { boxFields("last", 30, 1) });
    m_box->requestBoxInfo(kRoom);
    QTRY_COMPARE_WITH_TIMEOUT(logIds(*m_box), QStringList { "last" }, kWaitMs);
    releaseOn(m_box.get(), Qt::LeftButton, QPoint(10, 10));
    QTRY_VERIFY_WITH_TIMEOUT(m_box->boxes().isEmpty(), kWaitMs);
    QVERIFY(m_box->isHidden());
    QVERIFY(!m_box->countDownTimer().isActive());
    // With no box a click sends nothing.
    releaseOn(m_box.get(), Qt::LeftButton, QPoint(10, 10));
    // The two requests are those of the two clicks that had a box to open.
    QCOMPARE(m_server->requests(kOpenBox).size(), 2);
}

// The user moved to another room before the first reply: it is dropped
// without a line, the new room's list is shown.
void TstPkBox::replyOfALeftRoomDroppedSilently()
{
    const QString other = QStringLiteral("LP10006");
    VDevPkBoxCommands::setBoxes(*m_server, kRoom, VDevPkBoxCommands::boxesOf(kRoom, 2));
    VDevPkBoxCommands::setBoxes(*m_server, other, { boxFields("there", 40, 2) });
    // Both replies are held back, so the room has already changed when the first one arrives.
    m_server->setReplyDelay(kGetBoxes, 300);
    CvLogCapture log;
    m_box->requestBoxInfo(kRoom);
    // Only the client's current room changes. That is what makes the reply for the first room
    // outdated; the server still answers it normally.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), other);
    m_box->requestBoxInfo(other);
    QTRY_COMPARE_WITH_TIMEOUT(logIds(*m_box), QStringList { "there" }, kWaitMs);
    // The box's own lines, without those of the connection and the server.
    const QStringList lines = log.takeLinesWithout({ QStringLiteral("KxServerComm"), QStringLiteral("devserver") });
    // Exactly one line may remain, the one for the new room's list. A second line would mean that
    // the late reply was displayed or reported.
    QVERIFY2(lines.size() == 1 && lines.first().startsWith(QStringLiteral("显示pk宝箱信息 ")),
             qPrintable(lines.join(QLatin1Char('\n'))));
}

void TstPkBox::serverOpensOnlyOwnRoomBoxesOnce_data()
{
    QTest::addColumn<QString>("userRoom");
    QTest::addColumn<QString>("logId");
    QTest::addColumn<int>("firstCode");
    QTest::addColumn<int>("secondCode");
    // Code 1 is success. The first opening uses the box up, so the same request gets "gone" the
    // second time.
    QTest::newRow("own room: once") << kRoom << "box-LP10002-2" << 1 << int(VDevPkBoxCommands::kBoxGone);
    // Being refused doesn't change the box, so both attempts give the same code.
    QTest::newRow("another room's box") << kRoom << "box-880003-1" << int(VDevPkBoxCommands::kOtherRoom)
                                        << int(VDevPkBoxCommands::kOtherRoom);
    QTest::newRow("unknown box") << kRoom << "box-x" << int(VDevPkBoxCommands::kBoxGone)
                                 << int(VDevPkBoxCommands::kBoxGone);
    // The box exists in the demo list, but a session without a room may not open it.
    QTest::newRow("in no room") << ""
                                << "box-LP10002-2" << int(VDevPkBoxCommands::kNotInRoom)
                                << int(VDevPkBoxCommands::kNotInRoom);
}

// The server decides from the session and the box id: the other fields of
// the request claim another room in vain.
void TstPkBox::serverOpensOnlyOwnRoomBoxesOnce()
{
    QFETCH(QString, userRoom);
    QFETCH(QString, logId);
    QFETCH(int, firstCode);
    QFETCH(int, secondCode);
    // The other demo room's boxes are known to the server.
    VDevPkBoxCommands::setBoxes(*m_server, QStringLiteral("880003"), VDevPkBoxCommands::demoBoxes("880003"));
    // The server's record of the viewer's room is what decides; the empty string of the last row
    // means no room.
    m_server->accounts().setUserRoom(kViewer, userRoom);
    const auto open = [&] {
        // 0 means "no reply yet", so it must not be a reply code in these rows. The shared pointer
        // keeps the value alive for a late reply even if the test has already ended.
        auto outcome = std::make_shared<int>(0);
        // Names room 880003 and PK "pk1" whichever row runs; if the server believed these fields,
        // the row with the other room's box would succeed.
        LiveRoomCmd_openLivePkBox(QStringLiteral("pk1"), logId, QStringLiteral("880003"), 1)
            .then([outcome](const KxServerResponse& reply) { *outcome = reply.code; });
        return outcome;
    };
    const std::shared_ptr<int> first = open();
    QTRY_VERIFY_WITH_TIMEOUT(*first != 0, kWaitMs);
    QCOMPARE(*first, firstCode);
    // Sent only after the first reply, so the server has finished with the first opening.
    const std::shared_ptr<int> second = open();
    QTRY_VERIFY_WITH_TIMEOUT(*second != 0, kWaitMs);
    QCOMPARE(*second, secondCode);
}

void TstPkBox::resultWindow_data()
{
    QTest::addColumn<QString>("nickname");
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<int>("level");
    // A single "…" is a marker: the exact cut depends on the font, so only the ending and a
    // shorter length are checked.
    QTest::addColumn<QString>("shownName"); // the font element's content
    QTest::newRow("plain") << "观众"
                           << "勇士宝箱" << 2 << "观众";
    // Both the nickname and the box name contain markup characters, and both must be escaped
    // before they go into the rich text.
    QTest::newRow("markup stays text") << "a<b"
                                       << "<i>箱</i>" << 1 << "a&lt;b";
    QTest::newRow("long name elided, box name whole") << "一个非常非常非常长的观众昵称"
                                                      << "一个很长很长的宝箱名字" << 3 << "…";
}

void TstPkBox::resultWindow()
{
    QFETCH(QString, nickname);
    QFETCH(QString, boxName);
    QFETCH(int, level);
    QFETCH(QString, shownName);
    // The push is built here and passed straight to the box, so this test needs no reply from the
    // server.
    const VProtoMsgPtr push = VDevPushBuilder::build(QStringLiteral("LiveResult.LiveOpenPkBoxResult"),
                                                     { { "boxLevel", level },
                                                       { "boxName", boxName },
                                                       { "giftId", "G02" },
                                                       { "giftName", "玫瑰" },
                                                       { "nickname", nickname } });
    QVERIFY(push);
    m_box->showOpenResult(push);
    // The box creates and keeps the window. It must have no parent, because the box itself stays
    // hidden and would hide a child with it.
    auto* window = qobject_cast<vPKBoxResult*>(m_box->resultWindow());
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(!window->parentWidget());
    QVERIFY(window->closeTimer().isActive());
    QCOMPARE(window->closeTimer().interval(), vPKBoxResult::kShownMs);
    const QString text = window->text();
    // Takes what follows the first opening font tag and cuts it at the next closing tag, which
    // leaves the shown nickname. For "a<b" that is "a&lt;b".
    const QString name
        = text.section(QStringLiteral("<font color=#FFE254>"), 1).section(QStringLiteral("</font>"), 0, 0);
    QVERIFY2(shownName == QStringLiteral("…") ? name.endsWith(shownName) && name.size() < nickname.size()
                                              : name == shownName,
             qPrintable(text));
    // The long box name has to appear uncut, while the nickname beside it is shortened to make
    // room.
    QVERIFY2(text.endsWith(QStringLiteral("成功开启%1！").arg(boxName.toHtmlEscaped())), qPrintable(text));
    QCOMPARE(child<QLabel>(window, "label_name")->text(), QStringLiteral("玫瑰"));
    QCOMPARE(child<QLabel>(window, "label_box")->pixmap(Qt::ReturnByValue).size(), QSize(100, 100));
    // The icon stays as it was; a null push changes nothing.
    QVERIFY(m_box->isHidden());
    m_box->showOpenResult({});
    // Compares with the text read before the null push, so the open window must have kept its
    // content.
    QCOMPARE(window->text(), text);
    QTest::mouseClick(child<QPushButton>(window, "pushButton_close"), Qt::LeftButton);
    QVERIFY(!window->isVisible());
}

// Returns the new menu, or null if the prank list didn't load in time. Pointers to the former menu
// and its items are invalid after the call. The signal says that the data is in, not that the
// window is on screen, so callers wait for visibility themselves.
vPeakPkTalentMenu* TstPkBox::openPeakMenu()
{
    m_menu = std::make_unique<vPeakPkTalentMenu>();
    // The spy is attached before the request, so the signal can't be missed.
    QSignalSpy loaded(m_menu.get(), &vPeakPkTalentMenu::sigPrankInfoLoaded);
    m_menu->requestPrankInfo(kViewer);
    if (!loaded.wait(kWaitMs))
        return nullptr;
    return m_menu.get();
}

void TstPkBox::peakMenuModes_data()
{
    using Mode = VDevPkLevelCommands::PeakMode;
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("items");
    QTest::addColumn<bool>("selectable");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("open, nothing chosen") << int(Mode::Open) << "" << true << 3 << true << QStringList();
    // The closed choice still shows its three items and the prank already chosen, but the bottom
    // area with the button is hidden.
    QTest::newRow("choice closed") << int(Mode::Closed) << "学猫叫" << true << 3 << false << QStringList();
    // A reply without the field counts as open, so selectable is true unless the server says
    // otherwise.
    QTest::newRow("no selectable field: open") << int(Mode::NoSelectable) << "" << true << 3 << true << QStringList();
    QTest::newRow("empty list: stays hidden, silent")
        << int(Mode::EmptyList) << "" << false << 0 << true << QStringList();
    QTest::newRow("no payload") << int(Mode::NoPayload) << "" << false << 0 << true
                                << QStringList { QStringLiteral("没有整蛊的项目数据!") };
    // A refusal leaves the menu as constructed: hidden, without items, and still selectable by
    // default.
    QTest::newRow("refused: silent") << int(Mode::Refused) << "" << false << 0 << true << QStringList();
}

void TstPkBox::peakMenuModes()
{
    QFETCH(int, mode);
    QFETCH(QString, chosen);
    QFETCH(bool, shown);
    QFETCH(int, items);
    QFETCH(bool, selectable);
    QFETCH(QStringList, boxes);
    VDevPkLevelCommands::setPeakMode(*m_server, VDevPkLevelCommands::PeakMode(mode));
    VDevPkLevelCommands::setChosenPrank(*m_server, chosen);
    m_menu = std::make_unique<vPeakPkTalentMenu>();
    QSignalSpy loaded(m_menu.get(), &vPeakPkTalentMenu::sigPrankInfoLoaded);
    // Captures the log because a refusal gives no signal; its log line is then the only sign that
    // the answer has arrived.
    CvLogCapture log;
    m_menu->requestPrankInfo(kViewer);
    // The answer is in: the items, the message box, or the failure's log line.
    QTRY_VERIFY_WITH_TIMEOUT(
        !loaded.isEmpty() || log.joined().contains(QStringLiteral("LiveRoomCmd_getPeakedPkPrankInfo")), kWaitMs);
    QCOMPARE(m_menu->items().size(), items);
    QCOMPARE(m_menu->isVisible(), shown);
    QCOMPARE(m_menu->isSelectable(), selectable);
    QCOMPARE(!child<QWidget>(m_menu.get(), "widget_bottom")->isHidden(), selectable);
    auto* select = child<QWidget>(m_menu.get(), "widget_select");
    // The row with the chosen prank is compared only for a shown menu; a hidden one never filled
    // it in.
    if (shown)
        QCOMPARE(!select->isHidden(), !chosen.isEmpty());
    if (!chosen.isEmpty()) {
        auto* label = child<QLabel>(m_menu.get(), "label_text");
        auto* content = child<QWidget>(m_menu.get(), "widget_selectContent");
        QFont font(QStringLiteral("微软雅黑"));
        font.setPixelSize(12);
        // The label is as wide as its text plus 60 pixels, so a text of 36 pixels gives 96. The
        // test must measure with the same font and pixel size as the menu. The label is then
        // centred in its row, and the icon sits at its left edge.
        QCOMPARE(label->width(), QFontMetrics(font).horizontalAdvance(chosen) + 60);
        QCOMPARE(label->x(), (content->width() - label->width()) / 2);
        QCOMPARE(child<QLabel>(m_menu.get(), "label_icon")->pos(), label->pos());
    }
    // An item of a closed choice is never highlighted.
    if (!m_menu->items().isEmpty()) {
        // The click is sent in both cases; only the resulting style tells whether the item took
        // it.
        clickItem(m_menu->items().at(1));
        QCOMPARE(m_menu->items().at(1)->pillStyle(),
                 selectable ? vPeakPkTalentItem::selectedStyle() : vPeakPkTalentItem::normalStyle());
    }
    QCOMPARE(takeBoxes(), boxes);
}

// Selection moves between pills; the choice is the pill's text and an
// accepted one closes the menu.
void TstPkBox::peakChoiceSelectionAndSend()
{
    vPeakPkTalentMenu* menu = openPeakMenu();
    QVERIFY(menu);
    QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), kWaitMs);
    auto* send = child<QPushButton>(menu, "pushButton_comit");
    // Nothing is selected yet, so the button must answer with a message box and send no request.
    send->click();
    QTRY_COMPARE_WITH_TIMEOUT(shownBoxes(), QStringList { QStringLiteral("你还没选想整蛊的项目哦!") }, kWaitMs);
    takeBoxes();
    QVERIFY(m_server->requests(kChoose).isEmpty());

    vPeakPkTalentItem* first = menu->items().at(0);
    vPeakPkTalentItem* second = menu->items().at(2);
    QSignalSpy clicks(first, &vPeakPkTalentItem::sigClicked);
    QSignalSpy chosen(first, &vPeakPkTalentItem::sigOnePrankItemSelected);
    QSignalSpy cleared(menu, &vPeakPkTalentMenu::sigItemSelectedClear);
    clickItem(first);
    // The second click on the same pill still emits sigClicked, but it is no new selection:
    // sigOnePrankItemSelected and sigItemSelectedClear stay at one each.
    clickItem(first);
    QCOMPARE(clicks.size(), 2);
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(cleared.size(), 1);
    // The index -2 with an empty text addresses no item; it tells all pills to drop their
    // highlight before the new one takes it.
    QCOMPARE(cleared.first(), (QVariantList { -2, QString() }));
    QCOMPARE(first->pillStyle(), vPeakPkTalentItem::selectedStyle());
    // This is the item at index 2. Its selection has to clear the first pill, as the styles below
    // show.
    clickItem(second);
    QCOMPARE(first->pillStyle(), vPeakPkTalentItem::normalStyle());
    QCOMPARE(second->pillStyle(), vPeakPkTalentItem::selectedStyle());
    QCOMPARE(menu->selectedIndex(), 2);
    QCOMPARE(menu->selectedPrank(), QStringLiteral("跳一段舞"));

    send->click();
    QTRY_VERIFY_WITH_TIMEOUT(!menu->isVisible(), kWaitMs);
    // The request carries the text of the pill, not its index.
    QCOMPARE(requestText(m_server->requests(kChoose).first(), "prank"), QStringLiteral("跳一段舞"));
    QVERIFY(takeBoxes().isEmpty());
    // The next opening shows the choice as the PK's prank, with fresh pills.
    const QList<vPeakPkTalentItem*> before = menu->items();
    // Builds a new menu in m_menu. The old menu and its pills are gone from here on, so the checks
    // below use only m_menu.
    QVERIFY(openPeakMenu());
    QTRY_VERIFY_WITH_TIMEOUT(m_menu->isVisible(), kWaitMs);
    QCOMPARE(m_menu->currentPrank(), QStringLiteral("跳一段舞"));
    // The stored choice is shown as the current prank and is not turned into a selection, so the
    // user starts without one.
    QCOMPARE(m_menu->selectedIndex(), -1);
    QCOMPARE(m_menu->items().size(), 3);
}

// Any reply closes the menu, a refusal too: nothing is shown or logged.
void TstPkBox::peakRefusalClosesTheMenu()
{
    vPeakPkTalentMenu* menu = openPeakMenu();
    QVERIFY(menu);
    QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), kWaitMs);
    clickItem(menu->items().at(1));
    // Choosing is closed on the server only after the menu has loaded as open, so the menu still
    // offers an item that the server will refuse.
    VDevPkLevelCommands::setPeakMode(*m_server, VDevPkLevelCommands::PeakMode::Closed);
    CvLogCapture log;
    child<QPushButton>(menu, "pushButton_comit")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!menu->isVisible(), kWaitMs);
    QCOMPARE(m_server->requests(kChoose).size(), 1);
    QCOMPARE(takeBoxes(), QStringList());
    // A refusal is a reply, not a failed call, so it must not produce the failure line.
    QVERIFY2(!log.joined().contains(QStringLiteral("choosePeakedPkPrank fail")), qPrintable(log.joined()));
    // Hiding the menu doesn't clear the selection.
    QCOMPARE(menu->selectedPrank(), QStringLiteral("学猫叫"));
}

void TstPkBox::serverTakesOnlyOfferedChoices_data()
{
    using Mode = VDevPkLevelCommands::PeakMode;
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("prank");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("chosen"); // the PK's prank afterwards
    QTest::newRow("offered, open") << int(Mode::Open) << "学猫叫" << 1 << "学猫叫";
    // Choosing is open, but the text isn't in the offered list, so the PK keeps no prank.
    QTest::newRow("not offered") << int(Mode::Open) << "自己编的" << int(VDevPkLevelCommands::kNotOffered) << "";
    // The text is one of the offered ones; the closed mode alone is the reason for this refusal.
    QTest::newRow("choosing closed") << int(Mode::Closed) << "学猫叫" << int(VDevPkLevelCommands::kPeakRefused) << "";
}

// The server keeps a choice only of its offered texts while choosing is open.
void TstPkBox::serverTakesOnlyOfferedChoices()
{
    QFETCH(int, mode);
    QFETCH(QString, prank);
    QFETCH(int, code);
    QFETCH(QString, chosen);
    VDevPkLevelCommands::setPeakMode(*m_server, VDevPkLevelCommands::PeakMode(mode));
    auto outcome = std::make_shared<int>(0);
    // Calls the command directly, past the menu, because the menu can only send texts it was
    // offered.
    LiveRoomCmd_choosePeakedPkPrank(prank).then([outcome](const KxServerResponse& reply) { *outcome = reply.code; });
    QTRY_VERIFY_WITH_TIMEOUT(*outcome != 0, kWaitMs);
    QCOMPARE(*outcome, code);
    // Back to open, so that the result is read through the menu under the same conditions in each
    // row.
    VDevPkLevelCommands::setPeakMode(*m_server, VDevPkLevelCommands::PeakMode::Open);
    QVERIFY(openPeakMenu());
    QCOMPARE(m_menu->currentPrank(), chosen);
}

void TstPkBox::dragBand_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("held"); // the buttons held while moving
    QTest::addColumn<bool>("drags");
    const int left = Qt::LeftButton;
    // The band covers y 21 to 134, both included. The rows test the last value outside and the
    // first inside at each edge.
    QTest::newRow("y 20") << 20 << left << false;
    QTest::newRow("y 21") << 21 << left << true;
    QTest::newRow("y 134") << 134 << left << true;
    QTest::newRow("y 135") << 135 << left << false;
    // The left button is tested as one of the held buttons: left and right together still drag.
    QTest::newRow("the right button held too") << 60 << int(Qt::LeftButton | Qt::RightButton) << true;
}

// A left press in the title band starts the drag; the window follows the
// mouse while the left button is held.
void TstPkBox::dragBand()
{
    QFETCH(int, y);
    QFETCH(int, held);
    QFETCH(bool, drags);
    vPeakPkTalentMenu menu;
    // The position is kept so that the move can be recognised; the menu needs neither data nor a
    // visible window for this test.
    const QPoint start = menu.pos();
    press(&menu, y);
    QCOMPARE(menu.isDragging(), drags);
    const QPoint to(90, y + 40);
    // A move event names no button of its own; what is held goes into the separate set of buttons,
    // which decides whether the drag continues.
    QMouseEvent move(QEvent::MouseMove, to, menu.mapToGlobal(to), Qt::NoButton, Qt::MouseButtons(held), Qt::NoModifier);
    QCoreApplication::sendEvent(&menu, &move);
    // Outside the band the same move must leave the window where it was, since no drag was started
    // by the press.
    QCOMPARE(menu.pos() != start, drags);
}

// The window as built: its flags, title and the buttons' plain cursor.
void TstPkBox::peakMenuForm()
{
    vPeakPkTalentMenu menu;
    QCOMPARE(menu.windowFlags(), Qt::Window | Qt::WindowFlags(0x6800));
    QVERIFY(menu.testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(menu.windowTitle(), QStringLiteral("巅峰PK项目选择"));
    for (const char* name : { "pushButton_comit", "pushButton_close" }) {
        auto* button = child<QPushButton>(&menu, name);
        // Qt sets this attribute when a widget is given a cursor of its own, so its absence shows
        // that the button uses the inherited one.
        QVERIFY2(button && !button->testAttribute(Qt::WA_SetCursor), name);
    }
    QCOMPARE(child<QPushButton>(&menu, "pushButton_comit")->text(), QStringLiteral("选择"));
}

void TstPkBox::demoPictures()
{
    if (UiDemo::folder().isEmpty())
        QSKIP("demo mode off");
    QWidget video;
    video.setStyleSheet(QStringLiteral("background:#3A2F4A;"));
    video.resize(120, 90);
    // The box is placed on a coloured parent just for the picture.
    m_box->setParent(&video);
    m_box->move(40, 20);
    // The box animation comes from the server's flash table.
    QJsonObject addresses;
    // Lets the server fill in its addresses and copies only the image address to the client's
    // configuration, so that the animation is loaded from the local server.
    m_server->fillClientConfig(addresses);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("ImageResServer"),
                                            addresses.value(QStringLiteral("ImageResServer")).toString());
    // The table is read from the source tree, so CV_SOURCE_DIR must point to it when the demo
    // runs.
    QVERIFY(VFlashConfigMgr::getInstance()->loadListTable(qEnvironmentVariable("CV_SOURCE_DIR")
                                                          + QStringLiteral("/config/dataTable/FlashConfig.json")));
    m_box->updateBoxInfo(boxMessage({ boxFields("b1", 30, 3), boxFields("b2", 60, 2), boxFields("b3", 90, 1) }));
    auto* flash = child<WidgetFlash>(m_box.get(), "widget_flash");
    // The animation is loaded asynchronously; without this wait the picture could show the box
    // without it.
    QTRY_VERIFY_WITH_TIMEOUT(!flash->currentPath().isEmpty(), kWaitMs);
    QVERIFY(UiDemo::save(&video, QStringLiteral("vPKBox"), 2));
    // Must happen before "video" is destroyed: a QWidget deletes its children, while this box
    // belongs to the unique_ptr.
    m_box->setParent(nullptr);
    const VProtoMsgPtr push = VDevPushBuilder::build(QStringLiteral("LiveResult.LiveOpenPkBoxResult"),
                                                     { { "boxLevel", 3 },
                                                       { "boxName", "王者宝箱" },
                                                       { "giftId", "G08" },
                                                       { "giftName", "钻戒" },
                                                       { "nickname", "演示观众" } });
    m_box->showOpenResult(push);
    QVERIFY(UiDemo::save(m_box->resultWindow(), QStringLiteral("vPKBoxResult")));
    // Stored before the menu is opened, so the picture also shows the row with the current choice.
    VDevPkLevelCommands::setChosenPrank(*m_server, QStringLiteral("学猫叫"));
    vPeakPkTalentMenu* menu = openPeakMenu();
    QVERIFY(menu);
    // Selects one pill, so the highlighted and the normal style are both in the picture.
    clickItem(menu->items().at(0));
    QVERIFY(UiDemo::save(menu, QStringLiteral("vPeakPkTalentMenu")));
}

CV_TEST_MAIN(TstPkBox)
#include "tst_pkbox.moc"
