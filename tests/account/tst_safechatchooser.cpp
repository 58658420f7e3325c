#include "CvLogCapture.h"
#include "CvShownWindows.h"
#include "CvTestMain.h"
#include "LoginChainFixture.h"
#include "VCheckIdWidget.h"
#include "VCheckMsgWidget.h"
#include "VCheckOrderWidget.h"
#include "VDevRealNameCommands.h"
#include "VDevSafeChatCommands.h"
#include "VDevServer.h"
#include "vGlobalWidgetManager.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VRoomWindowApi.h"
#include "VSafeChatModeWidget.h"
#include "vSignalsMgr.h"
#include "VStartup.h"
#include "VToast.h"
#include "WindowShots.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
constexpr int kWaitMs = 20000;
const QString kStatusCommand = QStringLiteral("UserCertificationCmd.getUserCertification");

QString chooserToast(VSafeChatModeWidget* chooser)
{
    auto* toast = chooser->findChild<VToast*>();
    return toast && toast->isVisible() ? toast->label()->text() : QString();
}

void clickChooser(QWidget* chooser, const char* name)
{
    auto* button = chooser->findChild<QPushButton*>(QLatin1String(name));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

// The real-name forms on the screen.
QList<QWidget*> shownForms()
{
    QList<QWidget*> forms;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits("vCheckingPayGoing") && widget->isVisible())
            forms << widget;
    return forms;
}
} // namespace

// Stands in for the customer-service window: records the calls by name.
class FakeServiceChat : public QWidget
{
    Q_OBJECT
public:
    Q_INVOKABLE void openServiceChat(bool isNeedSource) { calls << isNeedSource; }
    QList<bool> calls;
};

// A room window as the live manager holds it: centres a widget on itself.
class FakeRoomWindow
    : public QWidget
    , public VRoomWindowApi
{
    Q_OBJECT
    Q_INTERFACES(VRoomWindowApi)
public:
    void moveToCenter(QWidget* widget, int yOffset) override
    {
        QRect rect = widget->rect();
        rect.moveCenter(frameGeometry().center());
        widget->move(rect.topLeft() + QPoint(0, yOffset));
    }
    void onBroGroupArrival(int, VProtoMsgPtr) override { }
    void onActivityHoldingTimeNotify(VProtoMsgPtr) override { }
    void onRoomBuoyInfo(VProtoMsgPtr) override { }
    void refreshBannerTips() override { }
};

// The chooser of the chat safe mode as 10007, against the local server.
class TstSafeChatChooser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();

    void statusTable_data();
    void statusTable();
    void statusButtonBlockedWhileAsking();
    void pagesComeBack_data();
    void pagesComeBack();
    void safeModeSignalShowsTheOneChooser();
    void chooserOpensOverTheRoom();
    void filterRefusalShowsChooser();
    void serviceLinkReachesTheWindowOfItsBuild();
    void serviceLinkWithoutWindow();
    void chooserShot();

private:
    VDevServer& server() { return m_fixture->server(); }
    VSafeChatModeWidget* shownChooser();

    std::unique_ptr<LoginChainFixture> m_fixture;
};

void TstSafeChatChooser::init()
{
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->start());
    VStartup::registerPageActionsAndMakers();
    QVERIFY(m_fixture->login(QStringLiteral("10007"), QStringLiteral("demo7777")));
    server().clearRequests();
}

void TstSafeChatChooser::cleanup()
{
    closeShownWindows();
    if (m_fixture)
        m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

VSafeChatModeWidget* TstSafeChatChooser::shownChooser()
{
    VSafeChatModeWidget* chooser = VSafeChatModeWidget::getInstance();
    emit vSignalsMgr::getInstance()->sigSafeChatMode();
    return chooser->isVisible() ? chooser : nullptr;
}

void TstSafeChatChooser::statusTable_data()
{
    QTest::addColumn<int>("status"); // -99: the field left out
    QTest::addColumn<int>("refusal");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QString>("opens"); // "", "id" or "form"
    QTest::newRow("0: under review") << 0 << 0 << "实名认证审核中，请选择其他方式解锁"
                                     << "";
    QTest::newRow("1: refused, the form") << 1 << 0 << ""
                                          << "form";
    QTest::newRow("-1: none, the form") << -1 << 0 << ""
                                        << "form";
    QTest::newRow("2: certified, the page") << 2 << 0 << ""
                                            << "id";
    QTest::newRow("another value") << 7 << 0 << "未知错误"
                                   << "";
    QTest::newRow("field absent") << -99 << 0 << "未知错误"
                                  << "";
    QTest::newRow("refusal: the server's text") << 2 << 3555 << "认证服务繁忙"
                                                << "";
}

void TstSafeChatChooser::statusTable()
{
    QFETCH(int, status);
    QFETCH(int, refusal);
    QFETCH(QString, toast);
    QFETCH(QString, opens);
    if (status == -99)
        VDevSafeChatCommands::setStatusOmitted(server(), true);
    else
        VDevRealNameCommands::setCertificationStatus(server(), QStringLiteral("10007"), status);
    if (refusal != 0)
        VDevSafeChatCommands::setStatusRefusal(server(), refusal, QStringLiteral("认证服务繁忙"));
    VSafeChatModeWidget* chooser = shownChooser();
    QVERIFY(chooser);
    clickChooser(chooser, "pushButton_checkId");
    QVERIFY(chooser->idPage());
    QTRY_COMPARE_WITH_TIMEOUT(server().requests(kStatusCommand).size(), 1, kWaitMs);
    if (!toast.isEmpty()) {
        QTRY_COMPARE_WITH_TIMEOUT(chooserToast(chooser), toast, kWaitMs);
        QVERIFY(chooser->isVisible());
        QVERIFY(!chooser->idPage()->isVisible());
        QVERIFY(shownForms().isEmpty());
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(!chooser->isVisible(), kWaitMs);
    if (opens == QLatin1String("id")) {
        QVERIFY(chooser->idPage()->isVisible());
        QCOMPARE(chooser->idPage()->findChild<QLineEdit*>(QStringLiteral("lineEdit_code"))->text(), QString());
        return;
    }
    QCOMPARE(shownForms().size(), 1);
    const QPointer<QWidget> first = shownForms().first();
    emit vSignalsMgr::getInstance()->sigSafeChatMode();
    clickChooser(chooser, "pushButton_checkId");
    QTRY_COMPARE_WITH_TIMEOUT(shownForms().size(), 2, kWaitMs);
    QVERIFY(shownForms().contains(first.data()));
}

// Clicks during the question are ignored; the button answers again after it.
void TstSafeChatChooser::statusButtonBlockedWhileAsking()
{
    VDevRealNameCommands::setCertificationStatus(server(), QStringLiteral("10007"), 0);
    server().setReplyDelay(kStatusCommand, 500);
    VSafeChatModeWidget* chooser = shownChooser();
    QVERIFY(chooser);
    clickChooser(chooser, "pushButton_checkId");
    clickChooser(chooser, "pushButton_checkId");
    QTRY_VERIFY_WITH_TIMEOUT(!chooserToast(chooser).isEmpty(), kWaitMs);
    QCOMPARE(server().requests(kStatusCommand).size(), 1);
    server().setReplyDelay(kStatusCommand, 0);
    clickChooser(chooser, "pushButton_checkId");
    QTRY_COMPARE_WITH_TIMEOUT(server().requests(kStatusCommand).size(), 2, kWaitMs);
}

void TstSafeChatChooser::pagesComeBack_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("SMS") << "pushButton_checkMsg";
    QTest::newRow("identity card") << "pushButton_checkId";
    QTest::newRow("past orders") << "pushButton_checkOrder";
}

// A page's back brings the chooser back, its close does not; the next visit
// reuses the page.
void TstSafeChatChooser::pagesComeBack()
{
    QFETCH(QString, button);
    VSafeChatModeWidget* chooser = shownChooser();
    QVERIFY(chooser);
    const auto page = [&]() -> QWidget* {
        if (button == QLatin1String("pushButton_checkMsg"))
            return chooser->msgPage();
        if (button == QLatin1String("pushButton_checkOrder"))
            return chooser->orderPage();
        return chooser->idPage();
    };
    const QByteArray name = button.toLatin1();
    clickChooser(chooser, name.constData());
    QTRY_VERIFY_WITH_TIMEOUT(page() && page()->isVisible(), kWaitMs);
    QVERIFY(!chooser->isVisible());
    QWidget* const first = page();
    clickChooser(first, "pushButton_back");
    QVERIFY(!first->isVisible());
    QVERIFY(chooser->isVisible());
    clickChooser(chooser, name.constData());
    QTRY_VERIFY_WITH_TIMEOUT(first->isVisible(), kWaitMs);
    QCOMPARE(page(), first);
    clickChooser(first, "pushButton_close");
    QVERIFY(!first->isVisible());
    QVERIFY(!chooser->isVisible());
}

// The signal raises the one chooser; an open page stays as it is.
void TstSafeChatChooser::safeModeSignalShowsTheOneChooser()
{
    VSafeChatModeWidget* chooser = shownChooser();
    QVERIFY(chooser);
    clickChooser(chooser, "pushButton_checkOrder");
    QVERIFY(chooser->orderPage()->isVisible());
    emit vSignalsMgr::getInstance()->sigSafeChatMode();
    QVERIFY(chooser->isVisible());
    QVERIFY(chooser->orderPage()->isVisible());
    QCOMPARE(VSafeChatModeWidget::getInstance(), chooser);
    int choosers = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        choosers += qobject_cast<VSafeChatModeWidget*>(widget) ? 1 : 0;
    QCOMPARE(choosers, 1);
}

// A refusal met in the room brings the chooser up over the room window,
// not in the middle of the screen.
void TstSafeChatChooser::chooserOpensOverTheRoom()
{
    FakeRoomWindow room;
    room.setGeometry(60, 40, 900, 640);
    room.show();
    QVERIFY(QTest::qWaitForWindowExposed(&room));
    VLiveMgr::getInstance()->roomPanel = &room;
    VSafeChatModeWidget* chooser = shownChooser();
    QVERIFY(chooser);
    QCOMPARE(chooser->frameGeometry().center(), room.frameGeometry().center());
    VLiveMgr::getInstance()->roomPanel = nullptr;
}

// A public line of an account in chat safe mode is answered 4013, which brings
// the chooser up; after an unlock the line passes.
void TstSafeChatChooser::filterRefusalShowsChooser()
{
    VSafeChatModeWidget* chooser = VSafeChatModeWidget::getInstance();
    QVERIFY(!chooser->isVisible());
    auto refused = trackPromise(
        VLiveMgr::getInstance()->sensitiveWordFilter(QStringLiteral("大家好"), QStringLiteral("10007"), {}, 0, 0));
    QTRY_VERIFY_WITH_TIMEOUT(refused->settled, kWaitMs);
    QVERIFY(refused->rejected);
    QCOMPARE(refused->errorCode, VDevSafeChatCommands::kChatSafeMode);
    QVERIFY(chooser->isVisible());
    chooser->close();
    VDevSafeChatCommands::setChatSafeMode(server(), QStringLiteral("10007"), false);
    auto passed = trackPromise(
        VLiveMgr::getInstance()->sensitiveWordFilter(QStringLiteral("大家好"), QStringLiteral("10007"), {}, 0, 0));
    QTRY_VERIFY_WITH_TIMEOUT(passed->settled, kWaitMs);
    QVERIFY(!passed->rejected);
    QVERIFY(!chooser->isVisible());
}

// The chooser reaches the customer-service window that exists when it is
// built, making it then; a link opens that window and the chooser stays open.
void TstSafeChatChooser::serviceLinkReachesTheWindowOfItsBuild()
{
    QPointer<FakeServiceChat> fake;
    int made = 0;
    vGlobalWidgetManager::getInstance()->setServiceChatWidgetMaker([&fake, &made] {
        ++made;
        fake = new FakeServiceChat;
        return fake.data();
    });
    VSafeChatModeWidget* chooser = VSafeChatModeWidget::getInstance();
    QVERIFY(fake);
    QVERIFY(!fake->isVisible());
    QCOMPARE(shownChooser(), chooser);
    auto* text = chooser->findChild<QLabel*>(QStringLiteral("label_txt"));
    QVERIFY(text->text().contains(QStringLiteral("href=\"kefu\"")));
    QSignalSpy asked(chooser, &VSafeChatModeWidget::sigServiceChat);
    emit text->linkActivated(QStringLiteral("kefu"));
    emit text->linkActivated(QStringLiteral("elsewhere"));
    QCOMPARE(asked.count(), 2);
    QCOMPARE(asked.first().first().toBool(), false);
    QCOMPARE(fake->calls, (QList<bool> { false, false }));
    QCOMPARE(made, 1);
    QVERIFY(chooser->isVisible());
    delete fake.data();
}

// Without a window when the chooser is built the link does nothing, silently.
void TstSafeChatChooser::serviceLinkWithoutWindow()
{
    vGlobalWidgetManager::getInstance()->setServiceChatWidgetMaker({});
    VSafeChatModeWidget* chooser = shownChooser();
    QVERIFY(chooser);
    CvLogCapture log;
    emit chooser->findChild<QLabel*>(QStringLiteral("label_txt"))->linkActivated(QStringLiteral("kefu"));
    QCOMPARE(log.joined(), QString());
    QVERIFY(chooser->isVisible());
}

void TstSafeChatChooser::chooserShot()
{
    VSafeChatModeWidget* chooser = shownChooser();
    QVERIFY(chooser);
    QVERIFY(QTest::qWaitForWindowExposed(chooser));
    QVERIFY(grabWindowShot(chooser, QStringLiteral("VSafeChatModeWidget")));
}

CV_TEST_MAIN(TstSafeChatChooser)
#include "tst_safechatchooser.moc"
