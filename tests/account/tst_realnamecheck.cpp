/*
 * Sends gifts and stamps through the gift manager while the server does or does not demand a
 * real-name check, and follows what the check dialog does with a held send. The dialog is never
 * passed to the manager: a test builds it first, sets the requirement, clears the recorded
 * requests and then sends. From there the close button releases the held request, while the other
 * button asks the server about rewards and leads to a popup, a form or a toast. What was really
 * sent is judged by the requests the server recorded.
 */
#include "CvLiveDouble.h"
#include "CvShownWindows.h"
#include "CvTestMain.h"
#include "PromiseOutcome.h"
#include "RealNameServer.h"
#include "UserItemsCmd.h"
#include "vChecking.h"
#include "vCheckingPayGo.h"
#include "vCheckingPayGoing.h"
#include "VDevRealNameCommands.h"
#include "vGiftManager.h"
#include "VLiveMgr.h"
#include "VLiveSession.h"
#include "WindowShots.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {
const int kWaitMs = 15000;
const QString kUser = QStringLiteral("10008");
const QString kPassword = QStringLiteral("demo8888");

// Indexed by the kind used in sendOfKind. Kinds start at 1, so the empty first entry only fills
// index 0.
const char* const kSendCommands[] = { "", "BagCmd.sendGiftNew", "BagCmd.sendGifts", "MyCmd.sendStamp" };

// One send of the kind with values that differ per call.
void sendOfKind(int kind, int serial, std::shared_ptr<VoidOutcome>* outcome)
{
    // Each argument is derived from the serial, so a swapped or lost field shows up. Serial 3
    // gives room "880003", gift "103", number 4, group 13 and prank "p3"; as a stamp it gives id
    // "73" and action type 4. Kind 3 leaves the outcome pointer null, because that send is not
    // tracked, so callers test the pointer first.
    vGiftManager* gifts = vGiftManager::getInstance();
    const QString room = QStringLiteral("88000%1").arg(serial);
    if (kind == 1)
        *outcome = trackVoid(gifts->sendGift(QStringLiteral("10002"), QStringLiteral("10%1").arg(serial), serial + 1,
                                             room, 10 + serial, QStringLiteral("p%1").arg(serial)));
    else if (kind == 2)
        *outcome = trackVoid(gifts->sendGifts({ QStringLiteral("10002"), QStringLiteral("10006") },
                                              QStringLiteral("10%1").arg(serial), serial + 1, room, 10 + serial));
    else
        gifts->sendStamp(QStringLiteral("10002"), QStringLiteral("7%1").arg(serial), 1 + serial, room);
}

QList<QWidget*> shownForms()
{
    // The dialog opens the form by itself and gives no handle to it, so it is found by its type
    // among the top-level windows. Hidden forms do not count.
    QList<QWidget*> forms;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<vCheckingPayGoing*>(window) && window->isVisible())
            forms << window;
    }
    return forms;
}
} // namespace

// The real-name check dialog against the in-process server: the hold of the
// gift manager's sends, the resumed send and the way to the authentication.
class TstRealNameCheck : public QObject
{
    Q_OBJECT

private slots:

    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();

    void holdAndResume_data();
    void holdAndResume();
    void secondHoldIsSent();
    void authenticationWay_data();
    void authenticationWay();
    void placementWithoutRoomWindow();

private:
    // One object serves all tests; init starts it and cleanup stops it, after the windows that may
    // still talk to it are closed.
    RealNameServer m_server;
};

void TstRealNameCheck::init()
{
    QVERIFY(m_server.start(kUser, kPassword));
}

void TstRealNameCheck::cleanup()
{
    closeShownWindows();
    m_server.stop();
}

void TstRealNameCheck::holdAndResume_data()
{
    QTest::addColumn<bool>("required");
    QTest::addColumn<int>("kind");
    // Two settings times three kinds give six rows, with names such as "check on, kind 2".
    for (bool required : { false, true }) {
        for (int kind : { 1, 2, 3 }) {
            QTest::addRow("%s, kind %d", required ? "check on" : "check off", kind) << required << kind;
        }
    }
}

// Off: the send goes out at once. On: nothing is sent, the promise rejects
// with an empty text and code 0, the dialog shows; its close button sends the
// held request with the same fields.
void TstRealNameCheck::holdAndResume()
{
    QFETCH(bool, required);
    QFETCH(int, kind);
    // Has to exist before the send: it is this object that must become visible when the send is
    // held.
    vChecking dialog(nullptr);
    // Set for both values, since the setter is static and the setting is not tied to one dialog or
    // one test.
    RealNameServer::setRealNameCheck(required);
    m_server.server().clearRequests();
    const QString command = QLatin1String(kSendCommands[kind]);

    std::shared_ptr<VoidOutcome> outcome;
    sendOfKind(kind, 3, &outcome);
    if (!required) {
        QTRY_COMPARE_WITH_TIMEOUT(m_server.server().requests(command).size(), 1, kWaitMs);
        QVERIFY(!dialog.isVisible());
        return;
    }
    // No wait is used: the hold is decided inside the send call, so the dialog is already up when
    // that call returns.
    QVERIFY(dialog.isVisible());
    if (outcome) {
        // Promise handlers run from the event loop, so the rejection is seen only after events
        // have been processed.
        QTRY_VERIFY(outcome->settled);
        QVERIFY(outcome->rejected && outcome->kxError);
        QCOMPARE(outcome->code, 0);
        QCOMPARE(outcome->text, QString());
    }
    QVERIFY(m_server.server().requests(command).isEmpty());
    QVERIFY(grabWindowShot(&dialog, QStringLiteral("vChecking")));
    for (const char* name : { "pushButton_close", "pushButton_go" }) {
        auto* button = dialog.findChild<QPushButton*>(QLatin1String(name));
        // childAt returns the topmost child at that point, so a label lying over the button would
        // be returned in its place. geometry() is relative to the parent, which fits buttons that
        // are direct children of the dialog.
        QCOMPARE(dialog.childAt(button->geometry().center()), button); // nothing lies over it
    }

    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("pushButton_close")), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(m_server.server().requests(command).size(), 1, kWaitMs);
    const VProtoMsgPtr sent = m_server.server().requests(command).first().message;
    // From here on the fields are those sendOfKind derived from serial 3, which proves that the
    // hold kept the whole request and not just its command.
    QCOMPARE(sent->stringValue(QStringLiteral("roomId")), QStringLiteral("880003"));
    if (kind == 3) {
        QCOMPARE(sent->stringValue(QStringLiteral("userId")), QStringLiteral("10002"));
        // The id was handed over as the string "73" and is read back as a number.
        QCOMPARE(sent->intValue(QStringLiteral("stampId")), 73);
        QCOMPARE(sent->intValue(QStringLiteral("stampActionType")), 4);
        return;
    }
    QCOMPARE(sent->stringValue(QStringLiteral("giftId")), QStringLiteral("103"));
    QCOMPARE(sent->intValue(QStringLiteral("giftNum")), 4);
    QCOMPARE(sent->intValue(QStringLiteral("groupNum")), 13);
    if (kind == 1) {
        QCOMPARE(sent->stringValue(QStringLiteral("userId")), QStringLiteral("10002"));
        QCOMPARE(sent->stringValue(QStringLiteral("prankId")), QStringLiteral("p3"));
    } else {
        // Kind 2 carries several receivers under the same field name, so it is read as a repeated
        // field; the order has to be kept too.
        QCOMPARE(sent->getRepeatedString(QStringLiteral("userId")),
                 (QStringList { QStringLiteral("10002"), QStringLiteral("10006") }));
    }
}

// Two holds before the user reacts: the close button sends the second only;
// the check stays on, so the next send is held again.
void TstRealNameCheck::secondHoldIsSent()
{
    vChecking dialog(nullptr);
    RealNameServer::setRealNameCheck(true);
    m_server.server().clearRequests();
    std::shared_ptr<VoidOutcome> first, second;
    // Serial 1 means gift "101" and serial 2 gift "102". The dialog keeps one request, so the
    // later one takes the place of the earlier.
    sendOfKind(1, 1, &first);
    sendOfKind(1, 2, &second);
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("pushButton_close")), Qt::LeftButton);
    const QString command = QStringLiteral("BagCmd.sendGiftNew");
    QTRY_COMPARE_WITH_TIMEOUT(m_server.server().requests(command).size(), 1, kWaitMs);
    QCOMPARE(m_server.server().requests(command).first().message->stringValue(QStringLiteral("giftId")),
             QStringLiteral("102"));

    std::shared_ptr<VoidOutcome> third;
    sendOfKind(1, 4, &third);
    QVERIFY(dialog.isVisible());
    // The rejection is awaited first, so the request count below is read after the third send has
    // been dealt with.
    QTRY_VERIFY(third->settled);
    QVERIFY(third->rejected);
    QCOMPARE(m_server.server().requests(command).size(), 1);
}

void TstRealNameCheck::authenticationWay_data()
{
    // The enum travels as an int and is cast back in the test. The columns form and popup exclude
    // each other; with both false the dialog stays, and the toast text tells the two such rows
    // apart.
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("form");
    QTest::addColumn<bool>("popup");
    QTest::addColumn<QString>("toast");
    QTest::newRow("rewards exist: the popup")
        << int(VDevRealNameCommands::ExistMode::FromData) << false << true << QString();
    QTest::newRow("no rewards: the form") << int(VDevRealNameCommands::ExistMode::No) << true << false << QString();
    QTest::newRow("no message: nothing, the dialog stays")
        << int(VDevRealNameCommands::ExistMode::WithoutMessage) << false << false << QString();
    QTest::newRow("refused: a toast, the dialog stays")
        << int(VDevRealNameCommands::ExistMode::Refused) << false << false << QStringLiteral("奖励查询失败");
}

// "实名认证": the reward popup or the form, the dialog hidden, the held gift
// never sent; a failed question leaves the dialog open with a toast.
void TstRealNameCheck::authenticationWay()
{
    QFETCH(int, mode);
    QFETCH(bool, form);
    QFETCH(bool, popup);
    QFETCH(QString, toast);
    VDevRealNameCommands::setExistMode(m_server.server(), VDevRealNameCommands::ExistMode(mode));
    vChecking dialog(nullptr);
    RealNameServer::setRealNameCheck(true);
    m_server.server().clearRequests();
    std::shared_ptr<VoidOutcome> held;
    sendOfKind(1, 5, &held);
    // Created after the hold, so only toasts raised by the button's question are counted.
    QSignalSpy toasts(VLiveSession::getInstance(), &VLiveSession::sigShowToast);
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("pushButton_go")), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(
        m_server.server().requests(QStringLiteral("UserItemsCmd.getIsExistRewardSettings")).size(), 1, kWaitMs);
    // The question is asked for reward type 1.
    QCOMPARE(m_server.server()
                 .requests(QStringLiteral("UserItemsCmd.getIsExistRewardSettings"))
                 .first()
                 .message->intValue(QStringLiteral("rewardType")),
             1);
    if (!toast.isEmpty()) {
        QTRY_COMPARE_WITH_TIMEOUT(toasts.count(), 1, kWaitMs);
        QCOMPARE(toasts.first().first().toString(), toast);
        QVERIFY(dialog.isVisible());
    } else if (!form && !popup) {
        // A later request's answer comes after the dialog's own.
        const auto later = trackPromise(UserItemsCmd_getIsExistRewardSettings(1));
        QTRY_VERIFY_WITH_TIMEOUT(later->settled, kWaitMs);
        QVERIFY(dialog.isVisible());
        QVERIFY(!vCheckingPayGo::create()->isVisible());
        QCOMPARE(toasts.count(), 0);
    } else if (popup) {
        // create() has to return the popup the dialog opened, because the branch above shows that
        // calling it does not make anything visible.
        QTRY_VERIFY_WITH_TIMEOUT(vCheckingPayGo::create()->isVisible(), kWaitMs);
        QVERIFY(!dialog.isVisible());
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(shownForms().size(), 1, kWaitMs);
        QVERIFY(!dialog.isVisible());
    }
    // Checked for all four outcomes: one form at most, and none unless the row asks for it. The
    // held gift must be missing from the server's records in each case.
    QCOMPARE(shownForms().size(), form ? 1 : 0);
    QVERIFY(m_server.server().requests(QStringLiteral("BagCmd.sendGiftNew")).isEmpty());
}

// Without a room window the dialog keeps the place the window system gives it;
// with one it stands at the room window's position plus (484, 294).
void TstRealNameCheck::placementWithoutRoomWindow()
{
    // Supplies the room window to the dialogs. Its window is not set yet when the first dialog is
    // built, which is the case without a room.
    CvLiveDouble ports;
    vChecking alone(nullptr);
    QCOMPARE(alone.pos(), QPoint(0, 0));
    QWidget room;
    room.move(100, 40);
    ports.window = &room;
    // A second dialog is needed because the place is taken at construction: 100 + 484 gives 584
    // and 40 + 294 gives 334.
    vChecking placed(nullptr);
    QCOMPARE(placed.pos(), QPoint(584, 334));
}

CV_TEST_MAIN(TstRealNameCheck)
#include "tst_realnamecheck.moc"
