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

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestLauncher test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_launcher.moc"
