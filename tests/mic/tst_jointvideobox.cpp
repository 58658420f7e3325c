// The treasure box and its prize popup: the looks by status and bar state,
// a status-0 box opening the activity page on its tab, opening a box on the
// local server (the popup reused while open, refusals shown as notices) and
// the award picture and name.
#include "Comlane.h"
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "JointVideoFixture.h"
#include "UiDemo.h"
#include "VInstanceOwner.h"
#include "vJointVideoBoxWidget.h"
#include "vJointVideoWinningWidget.h"
#include "VLiveSession.h"
#include "vUiKitRelay.h"
#include "WidgetFlash.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

using namespace JointVideoTest;

namespace {
// Upper limit for the waiting checks, in milliseconds. A passing check ends as soon as its
// condition holds, so the size costs time just when something fails.
constexpr int kWaitMs = 20000;
const QString kAwardPrefix = QLatin1String(VDevConnectMicBoxCommands::kAwardPicturePrefix);

// Builds the item handed to setBoxInfo without going through a server message. The fields not set
// here keep the defaults of stConnectMicBoxItem.
stConnectMicBoxItem boxItem(int boxId, int diamonds, int status)
{
    stConnectMicBoxItem item;
    item.boxId = boxId;
    item.boxDiamond = diamonds;
    item.boxStatus = status;
    return item;
}

// Yields a null pixmap while the label has no picture, so callers can test isNull() both for "not
// loaded yet" and for "must stay empty".
QPixmap labelPicture(const QLabel* label)
{
    return label->pixmap(Qt::ReturnByValue);
}

// Compares pixel by pixel through QImage, since QPixmap has no comparison of contents. The null
// check comes first because a path that fails to load also gives a null image, and two null images
// would count as equal.
bool samePicture(const QPixmap& shown, const QString& path)
{
    return !shown.isNull() && shown.toImage() == QPixmap(path).toImage();
}

// The award pictures the server was asked for, by their file names.
QStringList awardRequests(VDevServer& server)
{
    QStringList names;
    for (const VDevHttpRequest& request : server.httpRequests()) {
        // Strips the prefix, so a request for the prefix followed by "lq_Crown-2.png" is listed as
        // "lq_Crown-2.png". Other HTTP requests, such as the commands or pages, are left out of
        // the list.
        if (request.path.startsWith(kAwardPrefix))
            names.append(request.path.mid(kAwardPrefix.size()));
    }
    return names;
}
} // namespace

class TstJointVideoBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void looks_data();
    void looks();
    void lookWidgetsAreMadeOnce();
    void tablesOfThePlaces();
    void statusZeroOpensThePageOnItsTab();
    void openingBoxesShowsThePrize();
    void refusedOpenIsANotice_data();
    void refusedOpenIsANotice();
    void prizePopupForm();
    void awardNameElided_data();
    void awardNameElided();
    void awardPictureOnlyForPlainIds();

private:
    // Owns the server of the running test; started in init() and stopped in cleanup(), so requests
    // and box state do not carry over from one data row to the next.
    BoxTestScope m_scope;
    // Borrowed from m_scope and valid only between init() and cleanup().
    VDevServer* m_server = nullptr;
};

void TstJointVideoBox::initTestCase()
{
    initComlane();
}

void TstJointVideoBox::init()
{
    // A failed start returns from init() here, before m_server is set, so the pointer stays null
    // instead of naming a server that is not running.
    QVERIFY(m_scope.start());
    m_server = m_scope.server.get();
}

void TstJointVideoBox::cleanup()
{
    // The scope goes first and the borrowed pointer is cleared right after, so nothing keeps
    // pointing at the stopped server.
    m_scope.stop();
    m_server = nullptr;
}

// The look column holds the number of the look: 0 highlighted, 1 plain, 2 animated, as the row
// names pair them. Being current matters here for status 0, while the open phase matters for
// status 1.
void TstJointVideoBox::looks_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("current");
    QTest::addColumn<bool>("openPhase");
    QTest::addColumn<int>("look");
    QTest::newRow("status 0, current: highlighted") << 0 << true << false << 0;
    QTest::newRow("status 0, not current: plain") << 0 << false << false << 1;
    QTest::newRow("status 0, current in the open phase: highlighted") << 0 << true << true << 0;
    QTest::newRow("status 0, not current in the open phase: plain") << 0 << false << true << 1;
    QTest::newRow("status 1 in the open phase: animated") << 1 << false << true << 2;
    QTest::newRow("status 1 outside it: highlighted") << 1 << true << false << 0;
    QTest::newRow("opened (2): highlighted") << 2 << false << true << 0;
    QTest::newRow("another status: highlighted") << -1 << false << false << 0;
}

// The look follows the status and the flags; pictures by the box's place,
// the animation from the frames under "ui/flash/jointVideo/".
void TstJointVideoBox::looks()
{
    QFETCH(int, status);
    QFETCH(bool, current);
    QFETCH(bool, openPhase);
    QFETCH(int, look);
    // The static rule is checked before a widget exists. The same number is then expected from
    // currentLook(), so a failure shows whether the rule or its use in the widget is off.
    QCOMPARE(vJointVideoBoxWidget::lookOf(status, current, openPhase), look);
    vJointVideoBoxWidget box;
    QCOMPARE(box.size(), QSize(42, 42));
    QVERIFY(!box.testAttribute(Qt::WA_SetCursor));
    // Place 2 decides the expected file names, all with "lv2". The id 7 and the 1000 diamonds have
    // no part in them, which would show if the box picked its picture by id.
    box.setBoxInfo(boxItem(7, 1000, status), 2, current, openPhase);
    box.show();
    // The child's isVisible() below is true only while its parent is shown too, so the box has to
    // be on screen before the look is examined.
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QCOMPARE(box.currentLook(), look);
    QWidget* shown = box.lookWidget(look);
    QVERIFY(shown && shown->isVisible());
    QCOMPARE(shown->geometry(), box.rect());
    if (look == vJointVideoBoxWidget::LookAnimated) {
        // The cast gives null for a widget of another type, and the check after it stops the test
        // before the pointer is used.
        auto* flash = qobject_cast<WidgetFlash*>(shown);
        QVERIFY(flash);
        QCOMPARE(flash->currentPath(), QStringLiteral("ui/flash/jointVideo/app_bx_lv2"));
        // The frames may arrive after setBoxInfo returns, so the count is waited for. More than
        // one is needed for the look to move at all.
        QTRY_VERIFY_WITH_TIMEOUT(flash->frameCount() > 1, kWaitMs);
    } else {
        auto* picture = qobject_cast<QLabel*>(shown);
        QVERIFY(picture);
        const QString path = look == vJointVideoBoxWidget::LookHighlighted
            ? QStringLiteral(":/pk/pk/jointvideo/boxHighlight/app_bx_lv2_00000.png")
            : QStringLiteral(":/pk/pk/jointvideo/app_bx_lv2_00000.png");
        QVERIFY(samePicture(labelPicture(picture), path));
    }
}

// Each look's widget is made on first need and then only hidden and shown;
// the animation is not restarted while it stays on.
void TstJointVideoBox::lookWidgetsAreMadeOnce()
{
    vJointVideoBoxWidget box;
    // Shown before the first setBoxInfo, because the visibility checks below would fail for
    // children of a hidden box.
    box.show();
    box.setBoxInfo(boxItem(7, 1000, 1), 3, false, true);
    auto* flash = qobject_cast<WidgetFlash*>(box.lookWidget(vJointVideoBoxWidget::LookAnimated));
    QVERIFY(flash);
    QCOMPARE(flash->currentPath(), QStringLiteral("ui/flash/jointVideo/app_bx_lv3"));
    // Leaving the open phase with status 1 turns the look from animated to highlighted; the
    // animation widget is hidden but has to survive for the return two steps on.
    box.setBoxInfo(boxItem(7, 1000, 1), 3, false, false);
    QWidget* highlighted = box.lookWidget(vJointVideoBoxWidget::LookHighlighted);
    QVERIFY(highlighted && highlighted->isVisible());
    QVERIFY(!flash->isVisible());
    box.setBoxInfo(boxItem(7, 1000, 1), 3, false, true);
    QCOMPARE(box.lookWidget(vJointVideoBoxWidget::LookAnimated), flash);
    QVERIFY(flash->isVisible());
    QVERIFY(!highlighted->isVisible());
    // Waits until the animation has left frame 0. With the index still at 0, a restart could not
    // be told from an animation that simply went on.
    QTRY_VERIFY_WITH_TIMEOUT(flash->currentFrameIndex() > 0, kWaitMs);
    const int frameBefore = flash->currentFrameIndex();
    // Only the current flag changes, and the look stays animated. No event loop runs between
    // reading the frame and comparing it, so the animation's timer cannot move the index in
    // between; a different value would mean a restart.
    box.setBoxInfo(boxItem(7, 1000, 1), 3, true, true);
    QCOMPARE(flash->currentFrameIndex(), frameBefore);
    QVERIFY(flash->isPlaying());
    // Status 0 and not current gives the plain look, the third one used here. That makes two
    // labels (highlighted and plain) and one animation, although setBoxInfo ran five times.
    box.setBoxInfo(boxItem(7, 1000, 0), 3, false, true);
    QCOMPARE(box.lookWidget(vJointVideoBoxWidget::LookHighlighted), highlighted);
    QCOMPARE(box.findChildren<QLabel*>().size(), 2);
    QCOMPARE(box.findChildren<WidgetFlash*>().size(), 1);
}

void TstJointVideoBox::tablesOfThePlaces()
{
    QCOMPARE(vJointVideoBoxWidget::boxFlashName(1), QStringLiteral("app_bx_lv1"));
    QCOMPARE(vJointVideoBoxWidget::boxImage(3), QStringLiteral(":/pk/pk/jointvideo/app_bx_lv3_00000.png"));
    QCOMPARE(vJointVideoBoxWidget::boxHighlightImage(2),
             QStringLiteral(":/pk/pk/jointvideo/boxHighlight/app_bx_lv2_00000.png"));
    // Places outside 1 to 3 give empty strings, so a caller gets no path to a picture that does
    // not exist.
    for (int place : { 0, 4, -1 }) {
        QVERIFY(vJointVideoBoxWidget::boxFlashName(place).isEmpty());
        QVERIFY(vJointVideoBoxWidget::boxImage(place).isEmpty());
        QVERIFY(vJointVideoBoxWidget::boxHighlightImage(place).isEmpty());
    }
    // Loads the pictures as well as comparing names: a QPixmap is null when its resource is
    // absent, which a string comparison would not notice.
    for (int place = 1; place <= 3; ++place) {
        QVERIFY(!QPixmap(vJointVideoBoxWidget::boxImage(place)).isNull());
        QVERIFY(!QPixmap(vJointVideoBoxWidget::boxHighlightImage(place)).isNull());
    }
}

// A press on a status-0 box, on the box or on its picture, opens the page of
// H5 define 55 with "tabs" = the box's place; the server is not asked.
void TstJointVideoBox::statusZeroOpensThePageOnItsTab()
{
    QSignalSpy opened(vUiKitRelay::getInstance(), &vUiKitRelay::sigOpenBrowser);
    CvLogCapture log;
    vJointVideoBoxWidget box;
    // The id 103 and the place 3 differ on purpose of the check below: "tabs" must read 3, so
    // passing the id by mistake would fail.
    box.setBoxInfo(boxItem(103, 9000, 0), 3, false, false);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // Dropped after the box is shown, so that what is left to look at afterwards can come only
    // from the presses.
    m_server->clearRequests();
    // The first press goes to the picture, a child lying over the box, and must open the page
    // exactly once. The second press goes to the box itself and brings the count to 2.
    QTest::mousePress(box.lookWidget(vJointVideoBoxWidget::LookPlain), Qt::LeftButton);
    QCOMPARE(opened.count(), 1);
    const QUrl page(opened.at(0).at(0).toString());
    QCOMPARE(page.path(), QStringLiteral("/h5/activity/treasureBox.html"));
    const QUrlQuery query(page);
    QCOMPARE(query.queryItemValue(QStringLiteral("tabs")), QStringLiteral("3"));
    QCOMPARE(query.queryItemValue(QStringLiteral("from")), QStringLiteral("pc"));
    QCOMPARE(opened.at(0).at(1).toBool(), true);
    QCOMPARE(opened.at(0).at(2).toBool(), false);
    QTest::mousePress(&box, Qt::LeftButton);
    QCOMPARE(opened.count(), 2);
    // Opening the page writes no line.
    QVERIFY2(!log.joined().contains(QStringLiteral("vJointVideoLinks")), qPrintable(log.joined()));
    // The check for no open request comes after the drain; done earlier, it could pass simply
    // because a request was still on its way.
    QVERIFY(commandsDrained());
    QVERIFY(m_server->requests(kOpenCommand).isEmpty());
}

// Opening reached boxes: the prize popup shows the award, one popup while it
// stays open, a new one after it was closed; the bar hears of each opening.
void TstJointVideoBox::openingBoxesShowsThePrize()
{
    // The two sides have 3000 diamonds each, 6000 together, which reaches the thresholds 2000,
    // 5000 and 6000. The server therefore has no reason to refuse the first opening of any of the
    // three.
    VDevConnectMicBoxCommands::setBox(
        *m_server, kRoom,
        boxFields(3000, 3000, 95000, 295000,
                  { boxEntry(101, 2000, 1), boxEntry(102, 5000, 1), boxEntry(103, 6000, 1) }));
    vJointVideoBoxWidget first;
    vJointVideoBoxWidget second;
    vJointVideoBoxWidget third;
    first.setBoxInfo(boxItem(101, 2000, 1), 1, false, true);
    second.setBoxInfo(boxItem(102, 5000, 1), 2, false, true);
    third.setBoxInfo(boxItem(103, 6000, 1), 3, true, true);
    QSignalSpy firstOpened(&first, &vJointVideoBoxWidget::sigBoxOpened);
    QSignalSpy secondOpened(&second, &vJointVideoBoxWidget::sigBoxOpened);
    QSignalSpy thirdOpened(&third, &vJointVideoBoxWidget::sigBoxOpened);

    // A second press while the first open is out sends its own request,
    // which the server refuses.
    QSignalSpy notices(VLiveSession::getInstance(), &VLiveSession::sigPopupNotify);
    // Emitting the signal stands for a click and needs no visible box. Both emits run before the
    // event loop can deliver a reply, so the second request goes out while the first is
    // unanswered.
    emit first.sigClicked();
    emit first.sigClicked();
    QTRY_COMPARE_WITH_TIMEOUT(notices.count(), 1, kWaitMs);
    QCOMPARE(notices.first().first().toString(), QStringLiteral("您已经开过这个宝箱了"));
    // Two requests, one notice and one sigBoxOpened: the refused request must not announce an
    // opening.
    QTRY_COMPARE_WITH_TIMEOUT(firstOpened.count(), 1, kWaitMs);
    QCOMPARE(m_server->requests(kOpenCommand).size(), 2);
    const VDevRequest sent = m_server->requests(kOpenCommand).first();
    QCOMPARE(sent.message->stringValue(QStringLiteral("roomId")), kRoom);
    QCOMPARE(int(sent.message->intValue(QStringLiteral("boxId"))), 101);
    // Held in a QPointer because the popup deletes itself once closed; the pointer then turns
    // null, which the later check waits for.
    const QPointer<vJointVideoWinningWidget> popup = vJointVideoBoxWidget::prizePopup();
    QVERIFY(popup);
    QVERIFY(popup->isVisible());
    // Without a parent the popup is a window of its own and does not depend on the box that opened
    // it.
    QVERIFY(!popup->parentWidget());
    QCOMPARE(popup->awardId(), QStringLiteral("lq_rose"));
    QCOMPARE(popup->labelGiftName()->text(), QStringLiteral("浪漫玫瑰"));
    // The name is there at once, but the picture is fetched from the server, so it needs a wait.
    // The demo picture is saved after that, with the award visible.
    QTRY_VERIFY_WITH_TIMEOUT(!labelPicture(popup->labelGiftImg()).isNull(), kWaitMs);
    QVERIFY(UiDemo::save(popup, QStringLiteral("vJointVideoWinningWidget")));

    emit second.sigClicked();
    QTRY_COMPARE_WITH_TIMEOUT(secondOpened.count(), 1, kWaitMs);
    // The same object as for the first box, now carrying the second award: an open popup is filled
    // again rather than joined by another.
    QCOMPARE(vJointVideoBoxWidget::prizePopup(), popup.data());
    QCOMPARE(popup->awardId(), QStringLiteral("lq_sports_car"));

    QTest::mouseClick(popup->pushButtonKnown(), Qt::LeftButton);
    // Deletion needs the event loop, which the waiting check keeps running. The third box is
    // opened only after the old popup is gone, so its popup has to be a new one.
    QTRY_VERIFY_WITH_TIMEOUT(!popup, kWaitMs);
    QVERIFY(!vJointVideoBoxWidget::prizePopup());
    emit third.sigClicked();
    QTRY_COMPARE_WITH_TIMEOUT(thirdOpened.count(), 1, kWaitMs);
    QVERIFY(vJointVideoBoxWidget::prizePopup());
    QCOMPARE(vJointVideoBoxWidget::prizePopup()->awardId(), QStringLiteral("lq_crown"));
    // Still 1 after the other two openings: a box announces its own opening and not those of its
    // neighbours.
    QCOMPARE(firstOpened.count(), 1);
}

void TstJointVideoBox::refusedOpenIsANotice_data()
{
    QTest::addColumn<QString>("userRoom");
    QTest::addColumn<bool>("withBox");
    QTest::addColumn<int>("boxId");
    QTest::addColumn<bool>("openedBefore");
    QTest::addColumn<QString>("notice");
    QTest::newRow("opened before") << kRoom << true << 101 << true << "您已经开过这个宝箱了";
    // The server has 2500 + 500 = 3000 diamonds for this room. Box 103 needs 6000 and is refused
    // for that, although its status is 1.
    QTest::newRow("diamonds not reached") << kRoom << true << 103 << false << "宝箱还不能开启";
    // Box 102 needs 2500, which 3000 covers, so here the status 0 alone causes the refusal. The
    // text is the same as for too few diamonds.
    QTest::newRow("status 0 on the server") << kRoom << true << 102 << false << "宝箱还不能开启";
    QTest::newRow("unknown box") << kRoom << true << 999 << false << "宝箱不存在";
    QTest::newRow("no running connection") << kRoom << false << 101 << false << "连麦已结束";
    QTest::newRow("user in another room") << "880002" << true << 101 << false << "不在该房间";
}

// A refused open shows the server's text as a notice; the box stays and the
// bar is not refreshed.
void TstJointVideoBox::refusedOpenIsANotice()
{
    QFETCH(QString, userRoom);
    QFETCH(bool, withBox);
    QFETCH(int, boxId);
    QFETCH(bool, openedBefore);
    QFETCH(QString, notice);
    // An empty map stands for a room without a running connection; the other rows get the three
    // boxes.
    VDevConnectMicBoxCommands::setBox(
        *m_server, kRoom,
        withBox ? boxFields(2500, 500, 95000, 295000,
                            { boxEntry(101, 2000, 1), boxEntry(102, 2500, 0), boxEntry(103, 6000, 1) })
                : QVariantMap());
    m_server->accounts().setUserRoom(kViewer, userRoom);
    // The earlier opening is sent as a bare command and not through a box widget. A widget would
    // have shown the prize popup, and the check for no popup below would fail.
    if (openedBefore) {
        const KxServerResponse first = CvDevTest::requestFields(
            kOpenCommand, { { QStringLiteral("roomId"), kRoom }, { QStringLiteral("boxId"), boxId } });
        QCOMPARE(first.code, 1);
    }
    QSignalSpy notices(VLiveSession::getInstance(), &VLiveSession::sigPopupNotify);
    vJointVideoBoxWidget box;
    // The box has status 1 in every row, even where the server holds 0 or knows no such box. With
    // status 0 here the press would open the activity page and the server would not be asked.
    box.setBoxInfo(boxItem(boxId, 2000, 1), 1, true, true);
    QSignalSpy opened(&box, &vJointVideoBoxWidget::sigBoxOpened);
    emit box.sigClicked();
    QTRY_COMPARE_WITH_TIMEOUT(notices.count(), 1, kWaitMs);
    QCOMPARE(notices.at(0).at(0).toString(), notice);
    // Checked after the notice has come, when the reply has been handled; before that, an empty
    // spy would say nothing.
    QVERIFY(opened.isEmpty());
    QVERIFY(!vJointVideoBoxWidget::prizePopup());
    QCOMPARE(box.boxStatus(), 1);
}

void TstJointVideoBox::prizePopupForm()
{
    // Created with new because closing the popup deletes it; an object on the stack would be
    // destroyed twice.
    auto* popup = new vJointVideoWinningWidget;
    const QPointer<vJointVideoWinningWidget> guard(popup);
    QCOMPARE(popup->windowTitle(), QStringLiteral("中奖啦"));
    QCOMPARE(popup->size(), QSize(215, 228));
    QVERIFY(popup->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(popup->testAttribute(Qt::WA_TranslucentBackground));
    // The rectangles are relative to each part's direct parent. Moving a part to another parent
    // changes its expected values even when it stays in the same spot on screen.
    const struct
    {
        const char* name;
        QRect geometry;
    } parts[] = { { "label_greeting", QRect(45, 18, 125, 32) },
                  { "frame_imageBorder", QRect(70, 64, 75, 75) },
                  { "label_giftImg", QRect(4, 4, 67, 67) },
                  { "label_giftName", QRect(29, 147, 156, 17) },
                  { "pushButton_known", QRect(68, 176, 80, 36) } };
    for (const auto& part : parts) {
        auto* widget = popup->findChild<QWidget*>(QLatin1String(part.name));
        QVERIFY2(widget, part.name);
        QCOMPARE(widget->geometry(), part.geometry);
    }
    QCOMPARE(popup->labelGiftName()->text(), QStringLiteral("礼物名称字符数量显示最多…"));
    // Plain text keeps Qt from reading a name with tags as rich text; the "<b>x</b>" row of
    // awardNameElided relies on it.
    QCOMPARE(popup->labelGiftName()->textFormat(), Qt::PlainText);
    QVERIFY(!popup->findChild<QWidget*>(QStringLiteral("pushButton_known"))->testAttribute(Qt::WA_SetCursor));
    popup->show();
    popup->close();
    // The deletion is a posted event, and no event loop runs here to deliver it, so it is sent by
    // hand before the guard is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!guard);
}

void TstJointVideoBox::awardNameElided_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("elided");
    QTest::newRow("short") << QStringLiteral("浪漫玫瑰") << false;
    // These 22 characters would fit into 144 px only at about 6.5 px each, so the row does not
    // hang on one particular font.
    QTest::newRow("wider than 144 px") << QStringLiteral("超级无敌豪华至尊限定版跑车体验卡七天加赠皇冠") << true;
    QTest::newRow("markup stays text") << QStringLiteral("<b>x</b>") << false;
}

void TstJointVideoBox::awardNameElided()
{
    QFETCH(QString, name);
    QFETCH(bool, elided);
    vJointVideoWinningWidget popup;
    popup.setAward(QStringLiteral("lq_rose"), name);
    const QString shown = popup.labelGiftName()->text();
    // The full name stays available from awardName() when the label shows a shortened one.
    QCOMPARE(popup.awardName(), name);
    QCOMPARE(shown.endsWith(QChar(0x2026)), elided);
    QCOMPARE(shown == name, !elided);
    // Measured with the label's own font, because another font would give another width. The limit
    // of 144 px is 12 px less than the label's 156.
    QVERIFY(QFontMetrics(popup.labelGiftName()->font()).horizontalAdvance(shown) <= 144);
}

// The award id shapes the picture's path: only plain ids are fetched.
void TstJointVideoBox::awardPictureOnlyForPlainIds()
{
    vJointVideoWinningWidget popup;
    CvLogCapture log;
    // Separators, an empty id, a space, a query mark and 65 letters in a row. The id ending in a
    // newline is a case of its own: in a regular expression, "$" also matches just before a final
    // newline.
    const QStringList refused { QStringLiteral("../x"), QStringLiteral("a/b"), QString(),
                                QStringLiteral("x\n"),  QStringLiteral("a b"), QString(65, QLatin1Char('a')),
                                QStringLiteral("a?b") };
    for (const QString& id : refused) {
        popup.setAward(id, QStringLiteral("奖品"));
        QVERIFY(labelPicture(popup.labelGiftImg()).isNull());
    }
    // Refused quietly: no picture, no line.
    QVERIFY2(log.count() == 0, qPrintable(log.joined()));
    // A mix of lower and upper case, underscore, hyphen and digit, all of which a plain id may
    // contain.
    popup.setAward(QStringLiteral("lq_Crown-2"), QStringLiteral("奖品"));
    QTRY_VERIFY_WITH_TIMEOUT(!labelPicture(popup.labelGiftImg()).isNull(), kWaitMs);
    // The list must hold this one name. As the server was started fresh for the test, that also
    // proves that none of the seven refused ids led to a request.
    QCOMPARE(awardRequests(*m_server), QStringList { QStringLiteral("lq_Crown-2.png") });
}

// The moc file is included below because the class with Q_OBJECT is defined in this source file
// and not in a header.
CV_TEST_MAIN(TstJointVideoBox)
#include "tst_jointvideobox.moc"
