#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "LiveTestSupport.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VRoomPassword.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>

// The live manager's widgets go when the application is about to quit, while
// QApplication still exists, not with the static objects after it.
class TestLiveQuit : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void widgetsGoOnAboutToQuit();
};

void TestLiveQuit::cleanup()
{
    VInstanceOwner::resetAll();
}

void TestLiveQuit::widgetsGoOnAboutToQuit()
{
    loadLivePushKeys();
    VLiveMgr* live = VLiveMgr::getInstance();
    QPointer<QMenu> menu = live->getTrayMenu();
    QPointer<VRoomPassword> dialog = live->getRoomPasswordDialog();
    QVERIFY(menu);
    QVERIFY(dialog);
    QVERIFY(live->getTrayIcon());
    // The lobby window gives the icon its menu, only while the tray is enabled.
    QVERIFY(!live->getTrayIcon()->contextMenu());

    bool seenAtQuit = false;
    connect(qApp, &QCoreApplication::aboutToQuit, this, [&] { seenAtQuit = menu.isNull() && dialog.isNull(); });
    CvLogCapture log;
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    QVERIFY(seenAtQuit);
    // Releasing them is no event of the session: nothing is logged.
    QVERIFY2(!log.joined().contains(QLatin1String("releaseWidgets")), qPrintable(log.joined()));
    QVERIFY(!live->getTrayIcon());
    QVERIFY(QApplication::instance());
}

CV_TEST_MAIN(TestLiveQuit)
#include "tst_livequit.moc"
