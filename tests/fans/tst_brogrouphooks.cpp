// The brothers-group windows' hooks as the live area fills them: the live
// manager's browser signal, its room window and the friend chat window's
// conversations; the session's brothers-group signals are the live manager's.
#include "CvLogCapture.h"
#include "VBroGroupHooks.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VLiveSession.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

class TstBroGroupHooks : public QObject
{
    Q_OBJECT

private slots:
    void init() { registerBroGroupHooks(); }
    void cleanup() { VInstanceOwner::resetAll(); }

    void openBrowserIsTheLiveManagersSignal();
    void roomWindowIsTheLiveManagersPanel();
    void openChatReachesTheFriendChatManager();
    void sessionSignalsAreTheLiveManagers();
};

void TstBroGroupHooks::openBrowserIsTheLiveManagersSignal()
{
    QSignalSpy opened(VLiveMgr::getInstance(), SIGNAL(sigOpenBrowser(QString, bool, bool)));
    VBroGroupHooks::getInstance()->openBrowser(QStringLiteral("http://h5.example/h5/h5/brotherhood/index.html"), false,
                                                false);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first(),
             (QVariantList{QStringLiteral("http://h5.example/h5/h5/brotherhood/index.html"), false, false}));
}

void TstBroGroupHooks::roomWindowIsTheLiveManagersPanel()
{
    VBroGroupHooks* hooks = VBroGroupHooks::getInstance();
    QCOMPARE(hooks->roomWindow(), static_cast<QWidget*>(nullptr));
    QWidget room;
    VLiveMgr::getInstance()->roomPanel = &room;
    QCOMPARE(hooks->roomWindow(), &room);
}

void TstBroGroupHooks::openChatReachesTheFriendChatManager()
{
    CvLogCapture log;
    VBroGroupHooks::getInstance()->openChat(QStringLiteral("B4001"), 2);
    QVERIFY(log.joined().contains(QStringLiteral("vFriendChatManager::openChat \"B4001\" 2")));
}

void TstBroGroupHooks::sessionSignalsAreTheLiveManagers()
{
    QCOMPARE(VLiveSession::getInstance(), static_cast<VLiveSession*>(VLiveMgr::getInstance()));
    QSignalSpy invited(VLiveMgr::getInstance(), SIGNAL(sigBroGroupYaoqing(int)));
    emit VLiveSession::getInstance()->sigBroGroupYaoqing(3);
    QCOMPARE(invited.size(), 1);
    VLiveMgr::getInstance()->curBroGroupId = QStringLiteral("B4001");
    QCOMPARE(VLiveSession::getInstance()->curBroGroupId, QStringLiteral("B4001"));
}

QTEST_MAIN(TstBroGroupHooks)
#include "tst_brogrouphooks.moc"
