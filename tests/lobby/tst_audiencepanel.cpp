#include "VAudiencePanel.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VLoginHooks.h"
#include "WebEngineTestMain.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>
#include <QUrlQuery>
#include <QWebEngineView>

class TestAudiencePanel : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void registersWithTheLiveManager();
    void trayEntries();
    void noTrayWhenTheFlagIsOff();
    void trayReopens_data();
    void trayReopens();
    void trayExitLogsOutThenEnds();

private:
    QList<int> m_exits;
    VDevServer m_server;
};

void TestAudiencePanel::init()
{
    QVERIFY(m_server.isListening() || m_server.start(0));
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("H5WebServer"), m_server.httpBase() + QStringLiteral("/h5/"));
    m_exits.clear();
    VLoginHooks::getInstance()->exitProcess = [this](int status) { m_exits.append(status); };
}

void TestAudiencePanel::cleanup()
{
    VInstanceOwner::resetAll();
}

void TestAudiencePanel::registersWithTheLiveManager()
{
    VAudiencePanel lobby;
    QCOMPARE(VLiveMgr::getInstance()->audiencePanel.data(), &lobby);
    for (const char* name : {"pushButton_min", "pushButton_max", "pushButton_close"})
        QVERIFY2(lobby.findChild<QPushButton*>(QLatin1String(name)), name);
    QVERIFY(lobby.findChild<QRadioButton*>(QStringLiteral("radioButton_refresh")));
    QWebEngineView* hall = lobby.findChild<QWebEngineView*>(QStringLiteral("webEngineView"));
    QVERIFY(hall);
    QSignalSpy loaded(hall, &QWebEngineView::loadFinished);
    QVERIFY(loaded.wait(20000));
    QCOMPARE(loaded.first().first().toBool(), true);
    QCOMPARE(hall->url().path(), QStringLiteral("/h5/hall.html"));
    QCOMPARE(QUrlQuery(hall->url()).queryItemValue(QStringLiteral("isPc")), QStringLiteral("true"));
    QCOMPARE(hall->title(), QStringLiteral("大厅"));
}

void TestAudiencePanel::trayEntries()
{
    VAudiencePanel lobby;
    QMenu* menu = VLiveMgr::getInstance()->getTrayMenu();
    QVERIFY(menu);
    const QList<QAction*> actions = menu->actions();
    QCOMPARE(actions.size(), 2);
    QCOMPARE(actions.at(0)->text(), QStringLiteral("打开主窗口"));
    QCOMPARE(actions.at(1)->text(), QStringLiteral("退出"));
    QVERIFY(!actions.at(1)->icon().isNull());
    QSystemTrayIcon* tray = VLiveMgr::getInstance()->getTrayIcon();
    QVERIFY(!tray->icon().isNull());
    QCOMPARE(tray->contextMenu(), menu);
}

void TestAudiencePanel::noTrayWhenTheFlagIsOff()
{
    VLiveMgr::getInstance()->trayEnabled = false;
    VAudiencePanel lobby;
    QVERIFY(VLiveMgr::getInstance()->getTrayMenu()->actions().isEmpty());
}

void TestAudiencePanel::trayReopens_data()
{
    QTest::addColumn<bool>("byMenu");
    QTest::newRow("menu entry") << true;
    QTest::newRow("tray click") << false;
}

void TestAudiencePanel::trayReopens()
{
    QFETCH(bool, byMenu);
    VAudiencePanel lobby;
    lobby.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lobby));
    lobby.hide();
    if (byMenu)
        VLiveMgr::getInstance()->getTrayMenu()->actions().at(0)->trigger();
    else
        emit VLiveMgr::getInstance()->getTrayIcon()->activated(QSystemTrayIcon::Trigger);
    QVERIFY(lobby.isVisible());
    QVERIFY(m_exits.isEmpty());
}

// Without a server the logout settles at once; the client then ends.
void TestAudiencePanel::trayExitLogsOutThenEnds()
{
    VAudiencePanel lobby;
    lobby.show();
    VLiveMgr::getInstance()->getTrayMenu()->actions().at(1)->trigger();
    QVERIFY(!lobby.isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(m_exits, QList<int>{0}, 20000);
}

CV_WEBENGINE_TEST_MAIN(TestAudiencePanel)
#include "tst_audiencepanel.moc"
