// What the brothers-group windows ask of the live manager: its browser
// signals, its room window and the friend chat window's conversations; the
// session's brothers-group signals are the live manager's.
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "KxPromiseError.h"
#include "vFriendChatManager.h"
#include "VGroupMgr.h"
#include "VImPort.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VLiveSession.h"
#include "VPagePort.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <memory>

// Each test acts through a port or the instance that VLiveSession hands out and then looks for the
// effect on VLiveMgr or vFriendChatManager. VLiveMgr is installed once, before the first test, and
// the tests depend on that. Qt Test runs cleanup() after each of them, also after a failed one, so
// a test sets up the panel or group it needs itself.
class TstBroGroupHooks : public QObject
{
    Q_OBJECT

private slots:

    void initTestCase() { VLiveMgr::install(); }
    void cleanup() { VInstanceOwner::resetAll(); }

    void openBrowserIsTheLiveManagersSignal();
    void roomWindowIsTheLiveManagersPanel();
    void openChatReachesTheFriendChatManager();
    void sessionSignalsAreTheLiveManagers();
    void groupSendersAreTheLiveManagers();
};

void TstBroGroupHooks::openBrowserIsTheLiveManagersSignal()
{
    const QString page = QStringLiteral("http://h5.example/h5/h5/brotherhood/index.html");
    // The spy has to exist before the call, as it records only what is emitted after its
    // construction. The size is compared without running the event loop, so the port must emit
    // directly.
    QSignalSpy opened(VLiveMgr::getInstance(), SIGNAL(sigOpenBrowser(QString, bool, bool)));
    VLiveSession::pages().openBrowser(page, false, false);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first(), (QVariantList { page, false, false }));
    QSignalSpy openedWide(VLiveMgr::getInstance(), SIGNAL(sigOpenBrowserSetWidth(QString, int, bool, bool)));
    VLiveSession::pages().openBrowserSetWidth(page, 800, true, false);
    QCOMPARE(openedWide.size(), 1);
    QCOMPARE(openedWide.first(), (QVariantList { page, 800, true, false }));
}

void TstBroGroupHooks::roomWindowIsTheLiveManagersPanel()
{
    // With no panel set the port answers null. The cast gives both sides of QCOMPARE the same
    // pointer type.
    QCOMPARE(VLiveSession::pages().roomWindow(), static_cast<QWidget*>(nullptr));
    QWidget room;
    VLiveMgr::getInstance()->roomPanel = &room;
    QCOMPARE(VLiveSession::pages().roomWindow(), &room);
}

void TstBroGroupHooks::openChatReachesTheFriendChatManager()
{
    BroGroupInfo group;
    group.roomId = QStringLiteral("B4001");
    VGroupMgr::getInstance()->updateBroGroup(group);
    VLiveSession::im().openChat(group.roomId, 2);
    // Looked up by the same room id right after the call, so openChat has to create the
    // conversation before it returns.
    QVERIFY(vFriendChatManager::getInstance()->chatWidget(group.roomId));
}

void TstBroGroupHooks::sessionSignalsAreTheLiveManagers()
{
    // The cast to the base class makes the pointers comparable: equal means one object serves both
    // classes.
    QCOMPARE(VLiveSession::getInstance(), static_cast<VLiveSession*>(VLiveMgr::getInstance()));
    QSignalSpy invited(VLiveMgr::getInstance(), SIGNAL(sigBroGroupYaoqing(int)));
    emit VLiveSession::getInstance()->sigBroGroupYaoqing(3);
    QCOMPARE(invited.size(), 1);
    VLiveMgr::getInstance()->curBroGroupId = QStringLiteral("B4001");
    QCOMPARE(VLiveSession::getInstance()->curBroGroupId, QStringLiteral("B4001"));
}

// Each sender is the live manager's own: its refusal of an empty message
// is a plain text that names the kind of group.
void TstBroGroupHooks::groupSendersAreTheLiveManagers()
{
    VImPort& im = VLiveSession::im();
    // The text is shared because the handler runs from the event loop, after this lambda has
    // returned. A rejection that isn't a QString ends in the second handler and leaves the text
    // empty.
    const auto refusal = [](const QtPromise::QPromise<void>& sent) {
        auto text = std::make_shared<QString>();
        sent.fail([text](const QString& refused) { *text = refused; }).fail([] {});
        return text;
    };
    const auto union_ = refusal(im.sendUnionGroupImMsg(nullptr));
    const auto bro = refusal(im.sendBroGroupImMsg(nullptr));
    QTRY_COMPARE(*union_, QStringLiteral("公会消息为空"));
    QTRY_COMPARE(*bro, QStringLiteral("兄弟团消息为空"));
    // Without the own user data there is no sender data.
    QCOMPARE(im.buildSenderJson(false), QString());
}

CV_TEST_MAIN(TstBroGroupHooks)
#include "tst_brogrouphooks.moc"
