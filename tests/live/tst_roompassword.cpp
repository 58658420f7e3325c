// The locked-room password dialog against the in-process local server:
// what may be sent, refusals and acceptance in both modes, every way out
// settling the room entry, late answers of an attempt given up, and the
// server's limit of wrong passwords.
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "LoginChainFixture.h"
#include "MyMessageBox.h"
#include "PromiseOutcome.h"
#include "ShownBoxTexts.h"
#include "UiDemo.h"
#include "VCommFrame.h"
#include "VDevAccounts.h"
#include "VDevPushBuilder.h"
#include "VDevRoomCommands.h"
#include "VDevServer.h"
#include "VDisconnectMic.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VLiveRequest.h"
#include "VPagePort.h"
#include "VRoomPassword.h"
#include "VTitleStripDrag.h"

#include <QApplication>
#include <QColor>
#include <QDebug>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
constexpr int kWaitMs = 30000;
const QString kViewer = QStringLiteral("10001");
const QString kLockedRoom = QStringLiteral("880004");
const QString kDigits = QStringLiteral("730519");
const QString kWrong = QStringLiteral("密码错误");
const QString kTooMany = QStringLiteral("密码错误次数过多，请稍后再试");

// True once every command sent before was answered and handled (commands
// are answered in order).
bool drainLivePasswordCommands()
{
    const auto marker = trackPromise(VLiveMgr::getInstance()->getLiveRoomSpeakSpend(QStringLiteral("LP0")));
    return QTest::qWaitFor([marker] { return marker->settled; }, kWaitMs);
}

// The texts of the boxes on screen, left open.
QStringList openBoxTexts()
{
    QStringList texts;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<MyMessageBox*>(w);
        if (box && box->isVisible())
            texts << box->text();
    }
    return texts;
}

// The boxes come one at a time, each once the one before was closed: waits
// for each alone on screen and closes it.
bool boxesInTurn(const QStringList& texts)
{
    for (const QString& text : texts) {
        if (!QTest::qWaitFor([&text] { return openBoxTexts() == QStringList { text }; }, 10000)) {
            qWarning() << "boxes on screen:" << openBoxTexts() << "waited for:" << text;
            return false;
        }
        takeShownBoxTexts();
    }
    return openBoxTexts().isEmpty();
}

} // namespace

class TstRoomPassword : public QObject
{
    Q_OBJECT

private slots:

    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();
    void form();
    void validation_data();
    void validation();
    void refusalThenSuccess_data();
    void refusalThenSuccess();
    void enterRecord();
    void cancelSettlesEntry_data();
    void cancelSettlesEntry();
    void lateAnswerAfterCancel_data();
    void lateAnswerAfterCancel();
    void attemptLimit();
    void switchDialogAsksInCheckMode();
    void titleDrag_data();
    void titleDrag();

private:
    VDevServer& server() { return m_fixture->server(); }
    QLineEdit* field() const { return m_dialog->findChild<QLineEdit*>(QStringLiteral("lineEdit_pwd")); }
    QPushButton* button(const char* name) const { return m_dialog->findChild<QPushButton*>(QLatin1String(name)); }
    // Types the text and presses OK.
    void submit(const QString& text);
    int sent(const QString& command) const { return m_fixture->server().requests(command).size(); }

    std::unique_ptr<LoginChainFixture> m_fixture;
    std::unique_ptr<VRoomPassword> m_dialog;
};

void TstRoomPassword::init()
{
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->start());
    QVERIFY(m_fixture->loginViewer());
    VDevRoomCommands::setRoomPassword(server(), kLockedRoom, kDigits);
    m_dialog = std::make_unique<VRoomPassword>();
    server().clearRequests();
}

void TstRoomPassword::cleanup()
{
    m_dialog.reset();
    takeShownBoxTexts();
    server().setServerTimeOffsetMs(0);
    m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

void TstRoomPassword::submit(const QString& text)
{
    field()->clear();
    QTest::keyClicks(field(), text);
    QTest::mouseClick(button("pushButton_ok"), Qt::LeftButton);
}

void TstRoomPassword::form()
{
    m_dialog->setRoomId(kLockedRoom, false);
    m_dialog->open();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    QCOMPARE(m_dialog->size(), QSize(304, 220));
    QCOMPARE(field()->echoMode(), QLineEdit::Password);
    QCOMPARE(field()->placeholderText(), QStringLiteral("请输入4至6位数字密码"));
    QVERIFY(m_dialog->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(UiDemo::save(m_dialog.get(), QStringLiteral("VRoomPassword")));
    // While a request runs the OK button keeps its gradient.
    auto* ok = m_dialog->findChild<QPushButton*>(QStringLiteral("pushButton_ok"));
    QVERIFY(ok);
    const QColor enabled = ok->grab().toImage().pixelColor(3, 3);
    ok->setEnabled(false);
    const QColor disabled = ok->grab().toImage().pixelColor(3, 3);
    ok->setEnabled(true);
    QCOMPARE(disabled, enabled);
}

void TstRoomPassword::validation_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sentText"); // empty: nothing goes out
    QTest::addColumn<QString>("box");
    QTest::newRow("empty") << QString() << QString() << QStringLiteral("请输入4至6位数字密码");
    QTest::newRow("3 digits") << "123" << QString() << kWrong;
    QTest::newRow("4 zeros") << "0000"
                             << "0000" << QStringLiteral("房间密码错误");
    QTest::newRow("6 digits") << "123456"
                              << "123456" << QStringLiteral("房间密码错误");
    QTest::newRow("7 digits: the seventh is not taken") << "1234567"
                                                        << "123456" << QStringLiteral("房间密码错误");
    QTest::newRow("a letter") << "12a4" << QString() << kWrong;
}

// Four to six digits go to the server; anything else is refused at once.
void TstRoomPassword::validation()
{
    QFETCH(QString, typed);
    QFETCH(QString, sentText);
    QFETCH(QString, box);
    m_dialog->setRoomId(kLockedRoom, false);
    m_dialog->open();
    submit(typed);
    if (sentText.isEmpty()) {
        QCOMPARE(takeShownBoxTexts(), QStringList { box });
        QCOMPARE(sent(QStringLiteral("RoomCmd.checkPwd")), 0);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(sent(QStringLiteral("RoomCmd.checkPwd")), 1, kWaitMs);
        const VDevRequest request = server().requests(QStringLiteral("RoomCmd.checkPwd")).first();
        QCOMPARE(request.message->stringValue(QStringLiteral("password")), sentText);
        // The OK button comes back once the failure box was closed.
        QTRY_COMPARE_WITH_TIMEOUT(openBoxTexts(), QStringList { box }, kWaitMs);
        QVERIFY(!button("pushButton_ok")->isEnabled());
        QVERIFY(boxesInTurn({ box, kWrong }));
        QVERIFY(button("pushButton_ok")->isEnabled());
    }
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(m_dialog->result(), 0);
}

void TstRoomPassword::refusalThenSuccess_data()
{
    QTest::addColumn<bool>("enterMode");
    QTest::newRow("check mode") << false;
    QTest::newRow("enter mode") << true;
}

// A wrong password keeps the dialog open for another try; the right one
// is announced once and ends the dialog with 1.
void TstRoomPassword::refusalThenSuccess()
{
    QFETCH(bool, enterMode);
    QSignalSpy announced(m_dialog.get(), &VRoomPassword::sigInputRoomPassword);
    QSignalSpy finished(m_dialog.get(), &QDialog::finished);
    m_dialog->setRoomId(kLockedRoom, enterMode);
    m_dialog->open();
    submit(QStringLiteral("1111"));
    if (!enterMode)
        QVERIFY(boxesInTurn({ QStringLiteral("房间密码错误"), kWrong }));
    QTRY_VERIFY_WITH_TIMEOUT(button("pushButton_ok")->isEnabled(), kWaitMs);
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(m_dialog->result(), 0);
    QVERIFY(takeShownBoxTexts().isEmpty());
    QVERIFY(announced.isEmpty() && finished.isEmpty());

    CvLogCapture log;
    submit(kDigits);
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, kWaitMs);
    QCOMPARE(finished.first().first().toInt(), 1);
    // Only the room id is logged, never the password.
    QVERIFY(log.joined().contains(kLockedRoom));
    QVERIFY(!log.joined().contains(kDigits));
    QCOMPARE(announced.size(), 1);
    QCOMPARE(announced.first().first().toString(), kDigits);
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(server().accounts().roomOfUser(kViewer), enterMode ? kLockedRoom : QString());
    QCOMPARE(m_dialog->enterRoomInfo().roomId, enterMode ? kLockedRoom : QString());
    // Another room forgets the record.
    m_dialog->setRoomId(QStringLiteral("880001"), true);
    QCOMPARE(m_dialog->enterRoomInfo().roomId, QString());
}

// The enter-mode record carries the room entered and no video for a live room.
void TstRoomPassword::enterRecord()
{
    m_dialog->setRoomId(kLockedRoom, true);
    m_dialog->open();
    submit(kDigits);
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isVisible(), kWaitMs);
    const stEnterRoom record = m_dialog->enterRoomInfo();
    QCOMPARE(record.roomId, kLockedRoom);
    QCOMPARE(record.unionId, QString());
    QCOMPARE(record.videoUrl, QString());
    const VDevRequest request = server().requests(QStringLiteral("RoomCmd.enter")).first();
    QCOMPARE(request.message->intValue(QStringLiteral("pcType")), 3);
}

void TstRoomPassword::cancelSettlesEntry_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("cancel button") << "pushButton_cancel";
    QTest::newRow("title close button") << "pushButton_close";
    QTest::newRow("window close") << "close";
    QTest::newRow("escape") << "escape";
}

// The live manager's entry of a locked room waits for the dialog; every
// way out of it refuses the entry with the locked-room code.
void TstRoomPassword::cancelSettlesEntry()
{
    QFETCH(QString, way);
    VLiveMgr* live = VLiveMgr::getInstance();
    VRoomPassword* dialog = live->getRoomPasswordDialog();
    QVERIFY(dialog);
    const auto entry = trackPromise(live->enterLive(kLockedRoom, QString(), false, stEnterRoom()));
    QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), kWaitMs);
    QCOMPARE(dialog->roomId(), kLockedRoom);
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("lineEdit_pwd"));
    QTest::keyClicks(edit, QStringLiteral("12"));
    if (way == QLatin1String("close"))
        dialog->close();
    else if (way == QLatin1String("escape"))
        QTest::keyClick(edit, Qt::Key_Escape);
    else
        QTest::mouseClick(dialog->findChild<QPushButton*>(way), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(entry->settled, kWaitMs);
    QVERIFY(entry->rejected);
    QCOMPARE(entry->errorCode, int(VDevRoomCommands::kRoomLocked));
    QVERIFY(!dialog->isVisible());
    QCOMPARE(edit->text(), QString());
    QVERIFY(!live->enteringRoom && !live->inRoom);
}

void TstRoomPassword::lateAnswerAfterCancel_data()
{
    QTest::addColumn<bool>("enterMode");
    QTest::addColumn<QVariantMap>("replyFields");
    QTest::addColumn<QString>("leftRoom"); // empty: nothing to leave
    QTest::newRow("check mode") << false << QVariantMap() << QString();
    QTest::newRow("enter mode, empty reply") << true << QVariantMap() << kLockedRoom;
    QTest::newRow("enter mode, bound room")
        << true << QVariantMap { { QStringLiteral("bindUnionLiveRoomId"), QStringLiteral("880002") } }
        << QStringLiteral("880002");
}

// An answer that arrives after the user gave up announces nothing; an
// admission of that time is left again. The server holds the answer back
// until the dialog is closed.
void TstRoomPassword::lateAnswerAfterCancel()
{
    QFETCH(bool, enterMode);
    QFETCH(QVariantMap, replyFields);
    QFETCH(QString, leftRoom);
    const QString command = enterMode ? QStringLiteral("RoomCmd.enter") : QStringLiteral("RoomCmd.checkPwd");
    server().setSilent(command, true);
    QSignalSpy announced(m_dialog.get(), &VRoomPassword::sigInputRoomPassword);
    QSignalSpy finished(m_dialog.get(), &QDialog::finished);
    m_dialog->setRoomId(kLockedRoom, enterMode);
    m_dialog->open();
    CvLogCapture log;
    submit(kDigits);
    QTRY_COMPARE_WITH_TIMEOUT(sent(command), 1, kWaitMs);
    QTest::mouseClick(button("pushButton_cancel"), Qt::LeftButton);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toInt(), 0);
    log.takeLines();

    QString error;
    const VProtoMsgPtr body = VDevPushBuilder::build(command + QStringLiteral("Reply"), replyFields, &error);
    QVERIFY2(body, qPrintable(error));
    VCommFrame reply;
    reply.kind = VCommFrame::Reply;
    reply.seq = server().requests(command).first().seq;
    reply.code = 1;
    reply.name = body->typeName();
    reply.body = body->serialize();
    server().sendRawToCommand(reply.encode());
    // Handled once the marker request behind it has its answer; no step of
    // the dialog runs for it.
    QVERIFY(drainLivePasswordCommands());
    for (const QString& line : log.takeLines())
        QVERIFY2(!line.startsWith(QLatin1String("checkPwd")), qPrintable(line));
    QVERIFY(announced.isEmpty());
    QCOMPARE(finished.size(), 1);
    QCOMPARE(m_dialog->enterRoomInfo().roomId, QString());
    if (!leftRoom.isEmpty()) {
        QTRY_COMPARE_WITH_TIMEOUT(sent(QStringLiteral("RoomCmd.leave")), 1, kWaitMs);
        const VDevRequest leave = server().requests(QStringLiteral("RoomCmd.leave")).first();
        QCOMPARE(leave.message->stringValue(QStringLiteral("roomId")), leftRoom);
    } else {
        QVERIFY(drainLivePasswordCommands());
        QCOMPARE(sent(QStringLiteral("RoomCmd.leave")), 0);
    }
    server().setSilent(command, false);
}

// Five wrong passwords within a minute: the right one is refused too, until
// the server's clock is a minute on.
void TstRoomPassword::attemptLimit()
{
    QSignalSpy finished(m_dialog.get(), &QDialog::finished);
    m_dialog->setRoomId(kLockedRoom, false);
    m_dialog->open();
    for (int i = 0; i < VDevRoomCommands::kMaxWrongPasswords; ++i) {
        submit(QStringLiteral("%1").arg(1000 + i));
        QTRY_COMPARE_WITH_TIMEOUT(sent(QStringLiteral("RoomCmd.checkPwd")), i + 1, kWaitMs);
        QVERIFY(boxesInTurn({ QStringLiteral("房间密码错误"), kWrong }));
        QVERIFY(button("pushButton_ok")->isEnabled());
    }
    submit(kDigits);
    QTRY_COMPARE_WITH_TIMEOUT(sent(QStringLiteral("RoomCmd.checkPwd")), 6, kWaitMs);
    QVERIFY(boxesInTurn({ kTooMany, kWrong }));
    QVERIFY(button("pushButton_ok")->isEnabled());
    QVERIFY(finished.isEmpty());
    // The locked entry with a password is held back as well.
    const auto entry = trackPromise(liveSend(QStringLiteral("RoomCmd.enter"), [](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("roomId"), kLockedRoom);
        msg.setString(QStringLiteral("password"), kDigits);
        msg.setInt32(QStringLiteral("pcType"), 3);
    }));
    QTRY_VERIFY_WITH_TIMEOUT(entry->settled, kWaitMs);
    QCOMPARE(entry->value.code, int(VDevRoomCommands::kTooManyPasswords));
    QCOMPARE(server().accounts().roomOfUser(kViewer), QString());

    server().setServerTimeOffsetMs(VDevRoomCommands::kPasswordWindowMs + 1000);
    submit(kDigits);
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, kWaitMs);
    QCOMPARE(finished.first().first().toInt(), 1);
}

// The switch-room dialog's password dialog is its own child in check mode,
// reused for the next room; the accepted password becomes the session's.
void TstRoomPassword::switchDialogAsksInCheckMode()
{
    VDisconnectMic owner;
    for (int round = 0; round < 2; ++round) {
        VLiveMgr::getInstance()->roomPassword.clear();
        const auto answer = trackPromise(VLiveSession::pages().askRoomPassword(&owner, kLockedRoom));
        const QList<VRoomPassword*> dialogs = owner.findChildren<VRoomPassword*>();
        QCOMPARE(dialogs.size(), 1);
        VRoomPassword* dialog = dialogs.first();
        QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), kWaitMs);
        QVERIFY(!dialog->isEnterMode());
        QCOMPARE(dialog->roomId(), kLockedRoom);
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("lineEdit_pwd")), kDigits);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("pushButton_ok")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(answer->settled, kWaitMs);
        QCOMPARE(answer->value, 1);
        QCOMPARE(VLiveMgr::getInstance()->roomPassword, kDigits);
        QCOMPARE(server().accounts().roomOfUser(kViewer), QString());
    }
}

void TstRoomPassword::titleDrag_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("drags");
    QTest::newRow("title strip") << 20 << true;
    QTest::newRow("last row of the strip") << 38 << true;
    QTest::newRow("below the strip") << 39 << false;
}

// Only a left press in the margin and the title strip starts a drag.
void TstRoomPassword::titleDrag()
{
    QFETCH(int, y);
    QFETCH(bool, drags);
    m_dialog->setRoomId(kLockedRoom, false);
    m_dialog->open();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    auto* drag = m_dialog->findChild<VTitleStripDrag*>();
    QVERIFY(drag);
    QTest::mousePress(m_dialog.get(), Qt::LeftButton, Qt::NoModifier, QPoint(150, y));
    QCOMPARE(drag->isDragging(), drags);
    QTest::mouseRelease(m_dialog.get(), Qt::LeftButton, Qt::NoModifier, QPoint(150, y));
    QVERIFY(!drag->isDragging());
}

CV_TEST_MAIN(TstRoomPassword)
#include "tst_roompassword.moc"
