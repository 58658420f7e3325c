/*
 * Tests a switch button that turns a user's cloak on and off, and the popup that asks about it or
 * tells of it, against a development server that runs inside the test. Each test starts a server,
 * logs a user in and builds the button on a lobby widget; clicks are sent as mouse events, and the
 * requests, the user's record and the shown picture are compared. The button takes its time from a
 * clock held by the test. To prove that something was not sent, a test issues a further state
 * request and waits for its answer before it counts.
 */
#include "BuilderCheck.h"
#include "CvMessageBoxes.h"
#include "CvOwnRecordLogin.h"
#include "CvResources.h"
#include "CvShownWindows.h"
#include "CvTestMain.h"
#include "PromiseOutcome.h"
#include "UserCmd.h"
#include "vCloakButton.h"
#include "vCloakPopup.h"
#include "VDevAccounts.h"
#include "VDevPkCloakCommands.h"
#include "VDevServer.h"
#include "VDevUserDataCommands.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// An upper limit for polls; they end as soon as their condition holds, so a large value only slows
// failing runs.
constexpr int kWaitMs = 15000;
const QString kOwner = QStringLiteral("10010"); // owns the cloak prop and wears it
const QString kViewer = QStringLiteral("10001"); // no prop
const QString kUpdate = QStringLiteral("UserCmd.updateWarriorCloak");

// Gives the expected picture for "on" or "off" as an image, so that it can be compared by content
// with what the button's label shows.
QImage pictureOf(const char* state)
{
    return QPixmap(QStringLiteral(":/Activity/Activity/annual_button_%1.png").arg(QLatin1String(state))).toImage();
}

} // namespace

class TstCloakControls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void switchShownForTheOwner_data();
    void switchShownForTheOwner();
    void oneToggleASecond_data();
    void oneToggleASecond();
    void dragIsNoClick();
    void refusedInsideARoom();
    void pictureFollowsOwnDataChanges_data();
    void pictureFollowsOwnDataChanges();
    void propPushHandsOutTheProp();
    void questionAnswers_data();
    void questionAnswers();
    void tipWithoutButtons();

private:
    void logIn(const QString& userId);
    void click(vCloakButton& button, const QPoint& pressAt, const QPoint& releaseAt);
    QImage shownPicture(const vCloakButton& button) const;

    std::unique_ptr<VDevServer> m_server;
    std::unique_ptr<QWidget> m_lobby;
    // Seconds, read by the button through the lambda set in init(). Time stands still until a test
    // changes it.
    qint64 m_now = 0;
};

void TstCloakControls::initTestCase()
{
    QCOMPARE(cv::resourcesAnchor(), 1); // the pictures are embedded resources
}

void TstCloakControls::init()
{
    m_server = std::make_unique<VDevServer>();
    QVERIFY(useBuilderServer(*m_server));
    m_now = 1700000000;
    // The clock is set before a test builds its button. The lambda holds this object, so cleanup()
    // replaces it with an empty function.
    vCloakButton::setClock([this] { return m_now; });
    m_lobby = std::make_unique<QWidget>();
    m_lobby->resize(1000, 300);
}

void TstCloakControls::cleanup()
{
    m_lobby.reset();
    takeBoxTexts();
    closeShownWindows();
    vCloakButton::setClock({});
    // Cleared here and not in the test that sets it, because a failed check returns from that test
    // early and the room id would stay set.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QString());
    m_server.reset();
    VInstanceOwner::resetAll();
}

// The user's session and own record, as the lobby has them.
void TstCloakControls::logIn(const QString& userId)
{
    cvLogInWithOwnRecord(*m_server, userId, kWaitMs);
    // Drops the requests made by the login, so later counts start from zero.
    m_server->clearRequests();
}

// Both events carry the same local position, and only the global ones differ between press and
// release. A drag can therefore be recognised by its global positions alone. The events go
// straight to the button, which does not have to be on screen.
void TstCloakControls::click(vCloakButton& button, const QPoint& pressAt, const QPoint& releaseAt)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), pressAt, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&button, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), releaseAt, Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&button, &release);
}

QImage TstCloakControls::shownPicture(const vCloakButton& button) const
{
    const QPixmap* shown = button.findChild<QLabel*>(QStringLiteral("label_image"))->pixmap();
    // A label without a pixmap gives a null image, which equals neither of the two pictures, so
    // the comparison fails instead of crashing.
    return shown ? shown->toImage() : QImage();
}

void TstCloakControls::switchShownForTheOwner_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QByteArray>("picture");
    QTest::newRow("owner wearing the cloak") << kOwner << true << QByteArray("on");
    QTest::newRow("no prop") << kViewer << false << QByteArray("off");
}

void TstCloakControls::switchShownForTheOwner()
{
    QFETCH(QString, userId);
    QFETCH(bool, shown);
    QFETCH(QByteArray, picture);
    logIn(userId);
    vCloakButton button;
    button.setParent(m_lobby.get());
    button.move(900, 140);
    // Hidden explicitly, so that showing the lobby does not show the button as well; it may appear
    // only through the state answer.
    button.hide();
    m_lobby->show();
    QCOMPARE(button.size(), QSize(87, 94));
    // The button asks for the state by itself, and once. The login's own requests were cleared, so
    // the count is exact.
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests(QStringLiteral("UserCmd.getWarriorCloak")).size(), 1, kWaitMs);
    if (shown)
        QTRY_VERIFY_WITH_TIMEOUT(button.isVisible(), kWaitMs);
    // A later state request answers after the switch's own.
    const auto after = trackPromise(UserCmd_getWarriorCloak());
    QTRY_VERIFY_WITH_TIMEOUT(after->settled, kWaitMs);
    // Without the prop there is no event to wait for. The answer to the later request marks the
    // point from which a button that is still hidden counts as staying hidden.
    QCOMPARE(button.isVisible(), shown);
    QCOMPARE(shownPicture(button), pictureOf(picture.constData()));
}

void TstCloakControls::oneToggleASecond_data()
{
    QTest::addColumn<QList<qint64>>("clicks"); // seconds since the epoch of each click
    // The owner starts with the cloak on, so the first toggle sends false and the second true. The
    // table puts refused clicks last, because the loop in the test relies on it.
    QTest::addColumn<QList<bool>>("sent"); // warriorCloak of each toggle sent
    QTest::newRow("same second: only the first") << QList<qint64> { 1700000100, 1700000100 } << QList<bool> { false };
    QTest::newRow("across a second boundary: both")
        << QList<qint64> { 1700000100, 1700000101 } << QList<bool> { false, true };
    QTest::newRow("third in the second of the second")
        << QList<qint64> { 1700000100, 1700000101, 1700000101 } << QList<bool> { false, true };
    QTest::newRow("a clock set back refuses") << QList<qint64> { 1700000100, 1700000099 } << QList<bool> { false };
}

// The owner wears the cloak: toggles alternate, each waiting for its reply.
void TstCloakControls::oneToggleASecond()
{
    QFETCH(QList<qint64>, clicks);
    QFETCH(QList<bool>, sent);
    logIn(kOwner);
    vCloakButton button(m_lobby.get());
    button.hide();
    // Waits for the first state answer before clicking. The lobby is not shown in this test, so
    // visibility is asked relative to it.
    QTRY_VERIFY_WITH_TIMEOUT(button.isVisibleTo(m_lobby.get()), kWaitMs);
    vUserInfoManager* users = vUserInfoManager::getInstance();
    for (const qint64 second : clicks) {
        m_now = second;
        const int before = m_server->requests(kUpdate).size();
        click(button, QPoint(100, 100), QPoint(100, 100));
        // The number of toggles sent so far is the index of the next expected one. For clicks at
        // 100, 101 and 101 with two expected toggles it is 0, 1 and 2; the third click finds
        // nothing left to expect and is not waited for. A refused click before the last expected
        // toggle would be waited for here and fail.
        if (before < sent.size()) {
            const bool wanted = sent.at(before);
            QTRY_COMPARE_WITH_TIMEOUT(m_server->requests(kUpdate).size(), before + 1, kWaitMs);
            // The next toggle depends on the current state, so the reply must have reached the own
            // record before the next click.
            QTRY_COMPARE_WITH_TIMEOUT(users->isMyWarriorCloak(), wanted, kWaitMs);
        }
    }
    // A toggle sent by a click that should have been refused would reach the server before this
    // request is answered, so it would show up in the list below.
    const auto after = trackPromise(UserCmd_getWarriorCloak());
    QTRY_VERIFY_WITH_TIMEOUT(after->settled, kWaitMs);
    QList<bool> asked;
    for (const VDevRequest& request : m_server->requests(kUpdate))
        asked << request.message->boolValue(QStringLiteral("warriorCloak"), true);
    QCOMPARE(asked, sent);
    QCOMPARE(VDevUserDataCommands::isWarriorCloak(*m_server, kOwner), sent.last());
    QCOMPARE(shownPicture(button), pictureOf(sent.last() ? "on" : "off"));
}

void TstCloakControls::dragIsNoClick()
{
    logIn(kOwner);
    vCloakButton button(m_lobby.get());
    // One pixel of global movement is enough to make it a drag.
    click(button, QPoint(100, 100), QPoint(101, 100));
    const auto after = trackPromise(UserCmd_getWarriorCloak());
    QTRY_VERIFY_WITH_TIMEOUT(after->settled, kWaitMs);
    QVERIFY(m_server->requests(kUpdate).isEmpty());
    // The refused drag did not spend the second.
    click(button, QPoint(100, 100), QPoint(100, 100));
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests(kUpdate).size(), 1, kWaitMs);
}

void TstCloakControls::refusedInsideARoom()
{
    logIn(kOwner);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QStringLiteral("880001"));
    vCloakButton button(m_lobby.get());
    click(button, QPoint(100, 100), QPoint(100, 100));
    // The refusal is told to the user in a message box, and the checks after it make sure that
    // nothing was sent and the cloak stays on.
    QCOMPARE(takeBoxTexts(), QStringList { QStringLiteral("你当前在房间内，请退出房间后再修改勇士斗篷状态") });
    const auto after = trackPromise(UserCmd_getWarriorCloak());
    QTRY_VERIFY_WITH_TIMEOUT(after->settled, kWaitMs);
    QVERIFY(m_server->requests(kUpdate).isEmpty());
    QVERIFY(vUserInfoManager::getInstance()->isMyWarriorCloak());
}

void TstCloakControls::pictureFollowsOwnDataChanges_data()
{
    QTest::addColumn<bool>("ownId");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("changed");
    QTest::newRow("own data") << true << int(E_DataUpdate_Data) << true;
    QTest::newRow("another user's data") << false << int(E_DataUpdate_Data) << false;
    // Types 2 and 3 stand for updates that do not concern the cloak, so the picture must stay
    // although the record behind it has changed.
    QTest::newRow("own online state") << true << 2 << false;
    QTest::newRow("own room details") << true << 3 << false;
}

void TstCloakControls::pictureFollowsOwnDataChanges()
{
    QFETCH(bool, ownId);
    QFETCH(int, type);
    QFETCH(bool, changed);
    logIn(kOwner);
    vCloakButton button(m_lobby.get());
    QCOMPARE(shownPicture(button), pictureOf("on"));
    vUserInfoManager* users = vUserInfoManager::getInstance();
    {
        // The record is changed in silence, so that only the signal emitted below can make the
        // button redraw. The blockers end with this scope; a manager still blocked could not emit
        // that signal.
        const QSignalBlocker quiet(users);
        const QSignalBlocker quietRecord(users->getMyUserInfo().data());
        users->getMyUserInfo()->setWarriorCloak(false);
    }
    emit users->sigUserInfoDataChanged(ownId ? kOwner : kViewer, E_DataUpdateType(type));
    QCOMPARE(shownPicture(button), pictureOf(changed ? "off" : "on"));
}

// The prop push hands the user the prop: the next state request shows the switch.
void TstCloakControls::propPushHandsOutTheProp()
{
    logIn(kViewer);
    // Shows first that the server refuses this user for want of the prop, so the success after the
    // push can only come from the push.
    const auto refused = trackPromise(UserCmd_updateWarriorCloak(true));
    QTRY_VERIFY_WITH_TIMEOUT(refused->settled, kWaitMs);
    QCOMPARE(refused->value.code, VDevUserDataCommands::kNoCloakProp);
    VDevPkCloakCommands::notePush(*m_server, QString(), QStringLiteral("BroadcastResult.getWarriorCloakPropBroadcast"),
                                  { { QStringLiteral("userId"), kViewer } });
    vCloakButton button(m_lobby.get());
    button.hide();
    QTRY_VERIFY_WITH_TIMEOUT(button.isVisibleTo(m_lobby.get()), kWaitMs);
    QCOMPARE(shownPicture(button), pictureOf("off"));
    // The user now has the prop but does not wear the cloak, so the click turns it on.
    click(button, QPoint(100, 100), QPoint(100, 100));
    QTRY_VERIFY_WITH_TIMEOUT(vUserInfoManager::getInstance()->isMyWarriorCloak(), kWaitMs);
    QCOMPARE(shownPicture(button), pictureOf("on"));
}

void TstCloakControls::questionAnswers_data()
{
    // Either the object name of the button to click or one of the words "escape" and "close".
    // Every way out other than the ok button has to count as cancel.
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("answer");
    QTest::newRow("ok button") << "pushButton_ok2" << int(QMessageBox::Ok);
    QTest::newRow("cancel button") << "pushButton_cancel2" << int(QMessageBox::Cancel);
    QTest::newRow("escape") << "escape" << int(QMessageBox::Cancel);
    QTest::newRow("closed") << "close" << int(QMessageBox::Cancel);
}

// The question over its owner, with the buttons' own texts when none are given.
void TstCloakControls::questionAnswers()
{
    QFETCH(QString, how);
    QFETCH(int, answer);
    m_lobby->move(100, 100);
    m_lobby->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_lobby.get()));
    vCloakPopup popup(m_lobby.get());
    QStringList buttonTexts;
    QPoint centre;
    bool framed = false;
    // showTip() returns only once the question is answered, so the inspection and the answer are
    // queued beforehand and run in its event loop. The values are copied into locals and checked
    // after it returns: a failed check inside the lambda would leave only the lambda, with the
    // question still open.
    QTimer::singleShot(0, &popup, [&] {
        framed = popup.findChild<QFrame*>(QStringLiteral("frame_button2"))->isVisible();
        for (const char* name : { "pushButton_ok2", "pushButton_cancel2" })
            buttonTexts << popup.findChild<QPushButton*>(QLatin1String(name))->text();
        centre = popup.geometry().center();
        if (how == QLatin1String("escape"))
            QTest::keyClick(&popup, Qt::Key_Escape);
        else if (how == QLatin1String("close"))
            popup.close();
        else
            popup.findChild<QPushButton*>(how)->click();
    });
    const int result = popup.showTip(QStringLiteral("<b>要摘下斗篷吗？</b>"), QString(), QString());
    QCOMPARE(result, answer);
    QVERIFY(framed);
    QCOMPARE(buttonTexts, (QStringList { QStringLiteral("送礼"), QStringLiteral("继续隐身") }));
    QCOMPARE(popup.findChild<QLabel*>(QStringLiteral("label_text"))->text(), QStringLiteral("<b>要摘下斗篷吗？</b>"));
    // With plain text format the tags appear as typed, so text handed to the popup cannot act as
    // markup.
    QCOMPARE(popup.findChild<QLabel*>(QStringLiteral("label_text"))->textFormat(), Qt::PlainText);
    // Centres are whole pixels and halves are rounded, so a difference of one pixel on each axis
    // is accepted.
    QVERIFY((centre - m_lobby->geometry().center()).manhattanLength() <= 2);
    QVERIFY(!popup.isVisible());
}

// The tip instance: the text and the cloak, no buttons.
void TstCloakControls::tipWithoutButtons()
{
    vCloakPopup popup;
    popup.setWindowFlags(Qt::FramelessWindowHint);
    popup.show();
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    QVERIFY(!popup.findChild<QFrame*>(QStringLiteral("frame_button2"))->isVisible());
    QCOMPARE(popup.findChild<QLabel*>(QStringLiteral("label_text"))->text(),
             QStringLiteral("TA身披勇士斗篷，勇士资料已被隐藏"));
    QVERIFY(!popup.findChild<QLabel*>(QStringLiteral("label_image"))->pixmap()->isNull());
    QCOMPARE(popup.windowTitle(), QStringLiteral("隐身"));
    // The buttons set colours and corners only: their text has the dialog's size.
    const QFont rowFont = popup.findChild<QFrame*>(QStringLiteral("frame_button2"))->font();
    for (const char* name : { "pushButton_ok2", "pushButton_cancel2" }) {
        auto* button = popup.findChild<QPushButton*>(QLatin1String(name));
        // A style sheet takes effect on a widget when it is polished, normally at its first show.
        // The buttons are in a hidden frame, so this is forced before their fonts are read.
        button->ensurePolished();
        // Qt keeps a font size in pixels or in points and returns -1 for the unit not in use, so
        // both are compared.
        QCOMPARE(button->font().pixelSize(), rowFont.pixelSize());
        QCOMPARE(button->font().pointSizeF(), rowFont.pointSizeF());
    }
    // Pictures of both popups are saved only if this variable names a directory; otherwise the
    // test ends here.
    const QString shot = qEnvironmentVariable("CV_PKCLOAK_SHOT");
    if (!shot.isEmpty()) {
        popup.grab().save(QDir(shot).filePath(QStringLiteral("cloak-tip.png")));
        vCloakPopup question;
        // Fills in the question without waiting for an answer, so that it can be shown and grabbed
        // like an ordinary window.
        question.prepareTip(QStringLiteral("您当前为身披勇士斗篷的“隐身状态”，送礼将自动关闭勇士斗篷，是否继续送礼？"),
                            QString(), QString());
        question.show();
        QVERIFY(QTest::qWaitForWindowExposed(&question));
        question.grab().save(QDir(shot).filePath(QStringLiteral("cloak-question.png")));
    }
}

// The moc file is included after this because the Q_OBJECT class is declared in a source file and
// its generated code needs the full declaration.
CV_TEST_MAIN(TstCloakControls)
#include "tst_cloakcontrols.moc"
