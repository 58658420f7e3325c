#include "VInstanceOwner.h"
#include "VLauncher.h"
#include "VLoginWidget.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTest>

class TestLauncher : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void loginWindowShownOnce();
    void loginFinishedAfterTheWindowClosed();
};

void TestLauncher::cleanup()
{
    VInstanceOwner::resetAll();
}

void TestLauncher::loginWindowShownOnce()
{
    VLauncher* launcher = VLauncher::instance();
    launcher->sltStart();
    const QPointer<VLoginWidget> login = launcher->loginWidget();
    QVERIFY(login);
    QVERIFY(login->isVisible());
    launcher->sltStart();
    QCOMPARE(launcher->loginWidget(), login.data());
    delete login.data();
}

// The window deletes itself on close; a login result still on its way then
// finds no window.
void TestLauncher::loginFinishedAfterTheWindowClosed()
{
    VLauncher* launcher = VLauncher::instance();
    launcher->sltStart();
    const QPointer<VLoginWidget> login = launcher->loginWidget();
    QVERIFY(login);
    emit login->sigLoginFinished(true); // queued to the launcher
    QVERIFY(login->close());
    QCoreApplication::sendPostedEvents(login.data(), QEvent::DeferredDelete);
    QVERIFY(login.isNull());
    QCOMPARE(launcher->loginWidget(), nullptr);

    QCoreApplication::sendPostedEvents(launcher);
    QCOMPARE(launcher->loginWidget(), nullptr);
}

QTEST_MAIN(TestLauncher)
#include "tst_launcher.moc"
