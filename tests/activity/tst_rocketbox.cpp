#include "BuilderCheck.h"
#include "CvLiveDouble.h"
#include "CvMessageBoxes.h"
#include "CvOwnRecordLogin.h"
#include "CvResources.h"
#include "CvShownWindows.h"
#include "CvTestMain.h"
#include "RocketBoxFialedWidget.h"
#include "RocketBoxSuccessWidget.h"
#include "RocketBoxWidget.h"
#include "vCloakPopup.h"
#include "VDevAccounts.h"
#include "VDevServer.h"
#include "VGiftListMgr.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "vUserInfoManager.h"
#include "WidgetFlash.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

constexpr int kWaitMs = 15000;

ActivityInfo boxState(int boxNum, int overTime, const QString& boxId = QStringLiteral("RB-1"), bool isOpen = false)
{
    ActivityInfo info;
    info.boxNum = boxNum;
    info.overTime = overTime;
    info.boxId = boxId;
    info.isOpen = isOpen;
    return info;
}

void saveShot(QWidget* window, const QString& name)
{
    const QString shots = qEnvironmentVariable("CV_SCREENSHOT_DIR", QDir::tempPath());
    QDir().mkpath(shots);
    QVERIFY(window->grab().save(QDir(shots).filePath(name + QStringLiteral(".png"))));
}

bool messageBoxShown()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<MyMessageBox*>(w) && w->isVisible())
            return true;
    }
    return false;
}

void pressLeft(QWidget* box, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mousePress(box, button, Qt::NoModifier, QPoint(20, 20));
    QTest::mouseRelease(box, button, Qt::NoModifier, QPoint(20, 20));
}

} // namespace

class TstRocketBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void form();
    void boxStates_data();
    void boxStates();
    void zeroKeepsTheShownSeconds();
    void expiryAsksAgainAndSpreadsTheCountdown_data();
    void expiryAsksAgainAndSpreadsTheCountdown();
    void laterStatesKeepTheBoxAndItsOpenedLook();
    void twoPressesSendOneOpen();
    void otherButtonsOpenNothing();
    void openedBoxOnlyTells();
    void cloakQuestion_data();
    void cloakQuestion();
    void answerShowsItsPopup_data();
    void answerShowsItsPopup();
    void packageLinkClosesThePrize();
    void resetForgetsTheBox();

private:
    void logIn(const QString& userId);

    std::unique_ptr<VDevServer> m_server;
    std::unique_ptr<QWidget> m_room;
    RocketBoxWidget* m_box = nullptr;
    std::unique_ptr<CvLiveDouble> m_live;
    // The box-state requests and the boxes asked to open.
    int updates() const { return m_live->calls.count(QStringLiteral("updateRocketBoxInfo")); }
    QStringList askedOpens() const;
};

void TstRocketBox::initTestCase()
{
    QCOMPARE(cv::resourcesAnchor(), 1);
}

void TstRocketBox::init()
{
    m_server = std::make_unique<VDevServer>();
    QVERIFY(useBuilderServer(*m_server));
    m_live = std::make_unique<CvLiveDouble>();
    m_room = std::make_unique<QWidget>();
    m_room->resize(300, 300);
    m_box = new RocketBoxWidget;
    m_box->setParent(m_room.get());
    m_box->move(6, 139);
    m_box->hide();
    m_room->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_room.get()));
}

void TstRocketBox::cleanup()
{
    m_room.reset();
    takeBoxTexts();
    closeShownWindows();
    m_server.reset();
    VInstanceOwner::resetAll();
    m_live.reset();
}

QStringList TstRocketBox::askedOpens() const
{
    const QString open = QStringLiteral("shareAnnualCeremonyRocketBox ");
    QStringList boxIds;
    for (const QString& line : m_live->calls) {
        if (line.startsWith(open))
            boxIds << line.mid(open.size());
    }
    return boxIds;
}

// The session and the own record as the server holds them (10005 wears the cloak).
void TstRocketBox::logIn(const QString& userId)
{
    cvLogInWithOwnRecord(*m_server, userId, kWaitMs);
}

void TstRocketBox::form()
{
    QCOMPARE(m_box->size(), QSize(50, 50));
    QVERIFY(m_box->testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(m_box->isHidden());
    auto* flash = m_box->findChild<WidgetFlash*>(QStringLiteral("webEngineView"));
    QVERIFY(flash);
    QCOMPARE(flash->geometry(), QRect(-3, -5, 50, 50));
    QCOMPARE(m_box->findChild<QLabel*>(QStringLiteral("labelNum"))->text(), QStringLiteral("0"));
    QVERIFY(m_box->findChild<QLabel*>(QStringLiteral("labelTime"))->text().isEmpty());
    // The animation repaints the box every frame: no label re-rendered through an effect.
    for (const QWidget* w : m_box->findChildren<QWidget*>())
        QVERIFY2(!w->graphicsEffect(), qPrintable(w->objectName()));
    const QPixmap opened = m_box->findChild<QLabel*>(QStringLiteral("labelImage"))->pixmap(Qt::ReturnByValue);
    QVERIFY(!opened.isNull());
    QVERIFY(!m_box->successPopup().isVisible());
    QVERIFY(!m_box->failedPopup().isVisible());
    QCOMPARE(m_box->successPopup().size(), QSize(348, 390));
    QCOMPARE(m_box->successPopup().windowTitle(), QStringLiteral("宝箱"));
    QVERIFY(m_box->successPopup().windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(m_box->failedPopup().findChild<QPushButton*>(QStringLiteral("pushButton"))->text(),
             QStringLiteral("再接再厉"));
}

void TstRocketBox::boxStates_data()
{
    QTest::addColumn<int>("boxNum");
    QTest::addColumn<int>("overTime");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("badge");
    QTest::addColumn<QString>("badgeText");
    QTest::addColumn<unsigned>("seconds");
    QTest::addColumn<QString>("timeText");
    QTest::newRow("one box, long time") << 1 << 200 << true << false << "1" << 60u << "60S";
    QTest::newRow("two boxes") << 2 << 120 << true << true << "2" << 60u << "60S";
    QTest::newRow("a hundred boxes") << 100 << 25 << true << true << "99+" << 25u << "25S";
    QTest::newRow("ninety-nine boxes") << 99 << 60 << true << true << "99" << 60u << "60S";
    QTest::newRow("no box") << 0 << 50 << false << false << "0" << 50u << "50S";
}

void TstRocketBox::boxStates()
{
    QFETCH(int, boxNum);
    QFETCH(int, overTime);
    QFETCH(bool, shown);
    QFETCH(bool, badge);
    QFETCH(QString, badgeText);
    QFETCH(unsigned, seconds);
    QFETCH(QString, timeText);
    emit VLiveSession::getInstance()->sigRocketBoxInfoUpdate(boxState(boxNum, overTime));
    QCOMPARE(m_box->isVisible(), shown);
    auto* num = m_box->findChild<QLabel*>(QStringLiteral("labelNum"));
    QCOMPARE(!num->isHidden(), badge);
    QCOMPARE(num->text(), badgeText);
    QCOMPARE(m_box->remainingSeconds(), seconds);
    QCOMPARE(m_box->findChild<QLabel*>(QStringLiteral("labelTime"))->text(), timeText);
    QCOMPARE(m_box->countdownTimer().isActive(), shown);
    QCOMPARE(m_box->countdownTimer().interval(), RocketBoxWidget::kTickMs);
    QCOMPARE(m_box->boxId(), QStringLiteral("RB-1"));
    if (boxNum == 2)
        saveShot(m_box, QStringLiteral("RocketBoxWidget"));
}

// A state of 0 seconds keeps the label; the next tick shows 0 and expires the box.
void TstRocketBox::zeroKeepsTheShownSeconds()
{
    auto* time = m_box->findChild<QLabel*>(QStringLiteral("labelTime"));
    emit VLiveSession::getInstance()->sigRocketBoxInfoUpdate(boxState(2, 40));
    emit VLiveSession::getInstance()->sigRocketBoxInfoUpdate(boxState(2, 0));
    QCOMPARE(time->text(), QStringLiteral("40S"));
    QCOMPARE(m_box->remainingSeconds(), 0u);
    QVERIFY(QMetaObject::invokeMethod(m_box, "sltUpdateTime"));
    QVERIFY(m_box->isHidden());
    QCOMPARE(updates(), 1);
    QVERIFY(m_box->refreshPending());
    QVERIFY(time->text().isEmpty());
}

void TstRocketBox::expiryAsksAgainAndSpreadsTheCountdown_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<unsigned>("seconds");
    QTest::addColumn<int>("interval");
    QTest::addColumn<bool>("stillPending");
    QTest::newRow("120 s over 60 steps") << 120 << 60u << 2020 << false;
    QTest::newRow("25 s as they are") << 25 << 25u << 1020 << true;
    QTest::newRow("31 s over 60 steps") << 31 << 60u << 536 << false;
    QTest::newRow("30 s as they are") << 30 << 30u << 1020 << true;
}

// From 200 s the box counts 60 steps; at 0 it hides and asks again; the answer spreads the steps over its time.
void TstRocketBox::expiryAsksAgainAndSpreadsTheCountdown()
{
    QFETCH(int, answer);
    QFETCH(unsigned, seconds);
    QFETCH(int, interval);
    QFETCH(bool, stillPending);
    VLiveSession* session = VLiveSession::getInstance();
    emit session->sigRocketBoxInfoUpdate(boxState(1, 200));
    QCOMPARE(m_box->remainingSeconds(), 60u);
    for (int i = 0; i < 59; ++i)
        QVERIFY(QMetaObject::invokeMethod(m_box, "sltUpdateTime"));
    QCOMPARE(m_box->findChild<QLabel*>(QStringLiteral("labelTime"))->text(), QStringLiteral("1S"));
    QCOMPARE(updates(), 0);
    QVERIFY(QMetaObject::invokeMethod(m_box, "sltUpdateTime"));
    QVERIFY(m_box->isHidden());
    QCOMPARE(updates(), 1);
    QVERIFY(m_box->refreshPending());
    QVERIFY(m_box->boxId().isEmpty());
    emit session->sigRocketBoxInfoUpdate(boxState(1, answer, QStringLiteral("RB-2")));
    QVERIFY(m_box->isVisible());
    QCOMPARE(m_box->boxId(), QStringLiteral("RB-2"));
    QCOMPARE(m_box->remainingSeconds(), seconds);
    QCOMPARE(m_box->countdownTimer().interval(), interval);
    QCOMPARE(m_box->refreshPending(), stillPending);
    if (!stillPending)
        return;
    // A later state above 30 s spreads the steps left over its time.
    emit session->sigRocketBoxInfoUpdate(boxState(1, 45, QStringLiteral("RB-2")));
    QCOMPARE(m_box->remainingSeconds(), seconds);
    QCOMPARE(m_box->countdownTimer().interval(), int(45 * 1000 / seconds + 20));
    QVERIFY(!m_box->refreshPending());
}

void TstRocketBox::laterStatesKeepTheBoxAndItsOpenedLook()
{
    VLiveSession* session = VLiveSession::getInstance();
    emit session->sigRocketBoxInfoUpdate(boxState(2, 50, QStringLiteral("A"), true));
    auto* flash = m_box->findChild<WidgetFlash*>(QStringLiteral("webEngineView"));
    auto* image = m_box->findChild<QLabel*>(QStringLiteral("labelImage"));
    QVERIFY(m_box->isOpened());
    QVERIFY(image->isVisible());
    QVERIFY(flash->isHidden());
    emit session->sigRocketBoxInfoUpdate(boxState(3, 20, QStringLiteral("B"), false));
    QCOMPARE(m_box->boxId(), QStringLiteral("A"));
    QVERIFY(m_box->isOpened());
    QVERIFY(image->isVisible());
    QCOMPARE(m_box->boxNum(), 3u);
    QCOMPARE(m_box->remainingSeconds(), 20u);
}

// Presses restart the click timer: one open, no sooner than its period after the last press.
void TstRocketBox::twoPressesSendOneOpen()
{
    emit VLiveSession::getInstance()->sigRocketBoxInfoUpdate(boxState(1, 50));
    pressLeft(m_box);
    QVERIFY(m_box->clickTimer().isActive());
    pressLeft(m_box);
    QElapsedTimer sinceLast;
    sinceLast.start();
    QTRY_COMPARE_WITH_TIMEOUT(askedOpens(), QStringList { "RB-1" }, kWaitMs);
    QVERIFY2(sinceLast.elapsed() >= RocketBoxWidget::kClickMs - 5, qPrintable(QString::number(sinceLast.elapsed())));
    QVERIFY(!m_box->clickTimer().isActive());
    QCOMPARE(askedOpens().size(), 1);
    // The opened flag waits for the answer.
    QVERIFY(!m_box->isOpened());
}

void TstRocketBox::otherButtonsOpenNothing()
{
    emit VLiveSession::getInstance()->sigRocketBoxInfoUpdate(boxState(1, 50));
    pressLeft(m_box, Qt::RightButton);
    pressLeft(m_box, Qt::MiddleButton);
    QVERIFY(!m_box->clickTimer().isActive());
    QVERIFY(askedOpens().isEmpty());
}

void TstRocketBox::openedBoxOnlyTells()
{
    emit VLiveSession::getInstance()->sigRocketBoxInfoUpdate(boxState(1, 50, QStringLiteral("RB-1"), true));
    pressLeft(m_box);
    QTRY_VERIFY_WITH_TIMEOUT(messageBoxShown(), kWaitMs);
    QCOMPARE(takeBoxTexts(), QStringList { "你已打开过咯" });
    QVERIFY(askedOpens().isEmpty());
}

void TstRocketBox::cloakQuestion_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("opens");
    QTest::addColumn<int>("cloakOff");
    QTest::newRow("takes the box") << "pushButton_ok2" << 1 << 1;
    QTest::newRow("keeps the cloak") << "pushButton_cancel2" << 0 << 0;
}

// A cloaked user is asked first; taking the box switches the cloak off before the open.
void TstRocketBox::cloakQuestion()
{
    QFETCH(QString, button);
    QFETCH(int, opens);
    QFETCH(int, cloakOff);
    logIn(QStringLiteral("10005"));
    QVERIFY(vUserInfoManager::getInstance()->isMyWarriorCloak());
    m_server->clearRequests();
    emit VLiveSession::getInstance()->sigRocketBoxInfoUpdate(boxState(1, 50));
    QString question;
    QString okText;
    // Answers the question once it runs.
    QTimer answer;
    answer.setInterval(10);
    connect(&answer, &QTimer::timeout, this, [&] {
        auto* popup = qobject_cast<vCloakPopup*>(QApplication::activeModalWidget());
        if (!popup)
            return;
        answer.stop();
        question = popup->findChild<QLabel*>(QStringLiteral("label_text"))->text();
        okText = popup->findChild<QPushButton*>(QStringLiteral("pushButton_ok2"))->text();
        popup->findChild<QPushButton*>(button)->click();
    });
    answer.start();
    pressLeft(m_box);
    QTRY_VERIFY_WITH_TIMEOUT(!question.isEmpty(), kWaitMs);
    QCOMPARE(question,
             QStringLiteral("您当前为身披勇士斗篷的“隐身状态”，领取宝箱将自动关闭勇士斗篷，是否继续领取宝箱？"));
    QCOMPARE(okText, QStringLiteral("领取宝箱"));
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests(QStringLiteral("UserCmd.updateWarriorCloak")).size(), cloakOff,
                              kWaitMs);
    QCOMPARE(askedOpens().size(), opens);
    QTRY_COMPARE_WITH_TIMEOUT(vUserInfoManager::getInstance()->isMyWarriorCloak(), cloakOff == 0, kWaitMs);
    if (cloakOff)
        QVERIFY(!m_server->requests(QStringLiteral("UserCmd.updateWarriorCloak"))
                     .first()
                     .message->boolValue(QStringLiteral("warriorCloak"), true));
}

void TstRocketBox::answerShowsItsPopup_data()
{
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("giftId");
    QTest::addColumn<QString>("giftText");
    QTest::addColumn<bool>("picture");
    QTest::newRow("a known gift") << true << "G01"
                                  << "棒棒糖（3个）" << true;
    QTest::newRow("an unknown gift") << true << "G-none"
                                     << "（3个）" << false;
    QTest::newRow("nothing won") << false << ""
                                 << "" << false;
}

void TstRocketBox::answerShowsItsPopup()
{
    QFETCH(bool, success);
    QFETCH(QString, giftId);
    QFETCH(QString, giftText);
    QFETCH(bool, picture);
    const QString tables = qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/dataTable/");
    QVERIFY(VGiftListMgr::getInstance()->loadGiftListTable(tables + QStringLiteral("GiftList.json")));
    const QString path = VGiftListMgr::getInstance()->getGiftImagePathById(QStringLiteral("G01"));
    QVERIFY(!path.isEmpty());
    QDir().mkpath(QFileInfo(path).path());
    QImage gift(96, 96, QImage::Format_ARGB32);
    gift.fill(QColor(0xE8, 0x4A, 0x7A));
    QVERIFY(gift.save(path, "PNG"));
    emit VLiveSession::getInstance()->sigRocketBoxInfoUpdate(boxState(1, 50));
    RocketBoxOpenInfo info;
    info.giftId = giftId;
    info.count = success ? 3 : 0;
    emit VLiveSession::getInstance()->sigOpenRocketBox(success, info);
    QVERIFY(m_box->isOpened());
    QVERIFY(m_box->findChild<QLabel*>(QStringLiteral("labelImage"))->isVisible());
    QVERIFY(m_box->findChild<WidgetFlash*>(QStringLiteral("webEngineView"))->isHidden());
    QCOMPARE(m_box->successPopup().isVisible(), success);
    QCOMPARE(m_box->failedPopup().isVisible(), !success);
    QWidget* shown = success ? static_cast<QWidget*>(&m_box->successPopup()) : &m_box->failedPopup();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    if (success) {
        auto* label = m_box->successPopup().findChild<QLabel*>(QStringLiteral("labelGift"));
        QCOMPARE(label->text(), giftText);
        QCOMPARE(label->textFormat(), Qt::PlainText);
        const QPixmap image
            = m_box->successPopup().findChild<QLabel*>(QStringLiteral("labelImage"))->pixmap(Qt::ReturnByValue);
        QCOMPARE(!image.isNull(), picture);
        if (picture)
            saveShot(shown, QStringLiteral("RocketBoxSuccessWidget"));
    } else {
        saveShot(shown, QStringLiteral("RocketBoxFialedWidget"));
    }
    // A later click only tells the box is open.
    pressLeft(m_box);
    QTRY_VERIFY_WITH_TIMEOUT(messageBoxShown(), kWaitMs);
    QCOMPARE(takeBoxTexts(), QStringList { "你已打开过咯" });
    QVERIFY(askedOpens().isEmpty());
    shown->findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
    QVERIFY(!shown->isVisible());
}

void TstRocketBox::packageLinkClosesThePrize()
{
    QSignalSpy moved(m_box, &RocketBoxWidget::sigMoveToPackage);
    emit VLiveSession::getInstance()->sigOpenRocketBox(true, RocketBoxOpenInfo());
    QVERIFY(m_box->successPopup().isVisible());
    auto* link = m_box->successPopup().findChild<QLabel*>(QStringLiteral("labelLink"));
    QVERIFY(link->text().contains(QStringLiteral("【包裹】")));
    emit link->linkActivated(QStringLiteral("1"));
    QVERIFY(!m_box->successPopup().isVisible());
    QCOMPARE(moved.size(), 1);
}

void TstRocketBox::resetForgetsTheBox()
{
    emit VLiveSession::getInstance()->sigRocketBoxInfoUpdate(boxState(2, 50, QStringLiteral("A"), true));
    pressLeft(m_box);
    m_box->resetBox();
    QVERIFY(m_box->isHidden());
    QVERIFY(m_box->boxId().isEmpty());
    QVERIFY(!m_box->isOpened());
    QVERIFY(!m_box->countdownTimer().isActive());
    QVERIFY(!m_box->clickTimer().isActive());
    QCOMPARE(m_box->remainingSeconds(), 0u);
    QVERIFY(m_box->findChild<QLabel*>(QStringLiteral("labelImage"))->isHidden());
    // The next state is a first one again.
    emit VLiveSession::getInstance()->sigRocketBoxInfoUpdate(boxState(1, 50, QStringLiteral("B"), false));
    QCOMPARE(m_box->boxId(), QStringLiteral("B"));
    QVERIFY(!m_box->isOpened());
    QVERIFY(m_box->isVisible());
}

CV_TEST_MAIN(TstRocketBox)
#include "tst_rocketbox.moc"
