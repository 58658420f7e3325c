// Answers to the message centre's requests on the local server: friend
// requests and their notices, "MessageCmd.opMsg" on the right notice only,
// and the brothers-group audit's notice.
#include "Comlane.h"
#include "CvTestMain.h"
#include "DevPushLink.h"
#include "DevServerClient.h"
#include "VDevContactCommands.h"
#include "VDevFansCommands.h"
#include "VDevMessageCommands.h"
#include "VDevServer.h"
#include "VInstanceOwner.h"

#include <QTest>

#include <memory>

using namespace CvDevTest;

namespace {
const QString kViewer = QStringLiteral("10001");
const QString kAnchor = QStringLiteral("10002");
const QString kSimple = QStringLiteral("10003");
const QString kAnchorPassword = QStringLiteral("anchor1234");
const QString kSimplePassword = QStringLiteral("123456");

// The user's notices of a tab, newest first: (id, msgId, senderId, status).
QList<QStringList> noticesOfTab(int tab)
{
    const KxServerResponse reply
        = requestFields(QStringLiteral("MessageCmd.getMsgList"),
                        { { "lastId", "" }, { "msgNum", 10 }, { "tabType", tab }, { "origin", 1 } });
    QList<QStringList> rows;
    if (reply.code != 1 || !reply.pbMsg)
        return rows;
    for (const VProtoMsgPtr& entry : reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("list"))) {
        rows << QStringList { entry->stringValue(QStringLiteral("id")), entry->stringValue(QStringLiteral("msgId")),
                              entry->stringValue(QStringLiteral("senderId")),
                              QString::number(entry->intValue(QStringLiteral("status"))) };
    }
    return rows;
}

// Status values of the friend pushes a link got.
QList<int> friendStatusPushes(const PushLink& link)
{
    QList<int> statuses;
    for (const VCommFrame& frame : link.pushes()) {
        if (frame.name != QLatin1String("UserResult.ChangeUserFriendStatus"))
            continue;
        const VProtoMsgPtr push = PushLink::parsed(frame);
        statuses << (push ? int(push->intValue(QStringLiteral("status"))) : -1);
    }
    return statuses;
}
} // namespace

class TstDevNoticeAnswers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initComlane(); }
    void init();
    void cleanup() { stopCommandServer(m_server); }

    void friendRequestNotice_data();
    void friendRequestNotice();
    void askingBackAgrees();
    void opMsgOnlyOnThePendingNotice_data();
    void opMsgOnlyOnThePendingNotice();
    void auditStoresTheNoticeStatus_data();
    void auditStoresTheNoticeStatus();

private:
    QString loginAs(const QString& userId, const QString& password);

    std::unique_ptr<VDevServer> m_server;
};

void TstDevNoticeAnswers::init()
{
    m_server = startCommandServer();
    QVERIFY(m_server);
}

QString TstDevNoticeAnswers::loginAs(const QString& userId, const QString& password)
{
    const KxServerResponse login = loginWithSession(userId, password);
    return login.code == 1 && login.pbMsg ? login.pbMsg->stringValue(QStringLiteral("sessionId")) : QString();
}

void TstDevNoticeAnswers::friendRequestNotice_data()
{
    QTest::addColumn<bool>("passed");
    QTest::addColumn<int>("status");
    QTest::newRow("agreed") << true << 1;
    QTest::newRow("refused") << false << 2;
}

// 10002 asks 10003: 10003 gets a pending "1001" from 10002; the answer
// stores its status, and only an agreement tells both that they are friends.
void TstDevNoticeAnswers::friendRequestNotice()
{
    QFETCH(bool, passed);
    QFETCH(int, status);
    const QString asker = loginAs(kAnchor, kAnchorPassword);
    QVERIFY(!asker.isEmpty());
    PushLink askerLink;
    QVERIFY(askerLink.open(*m_server, asker));
    QCOMPARE(requestFields(QStringLiteral("MyCmd.addFriend"), { { "friendId", kSimple } }).code, 1);

    const QString asked = loginAs(kSimple, kSimplePassword);
    QVERIFY(!asked.isEmpty());
    PushLink askedLink;
    askedLink.setIndex(1);
    QVERIFY(askedLink.open(*m_server, asked));
    QList<QStringList> notices = noticesOfTab(2);
    QVERIFY(!notices.isEmpty());
    QCOMPARE(notices.first().mid(1), (QStringList { QStringLiteral("1001"), kAnchor, QStringLiteral("0") }));
    const QString noticeId = notices.first().first();

    QCOMPARE(
        requestFields(QStringLiteral("MyCmd.confirmAddFriend"), { { "friendId", kAnchor }, { "passed", passed } }).code,
        1);
    QCOMPARE(VDevMessageCommands::noticeStatus(*m_server, kSimple, noticeId), status);
    QCOMPARE(noticesOfTab(2).first().last(), QString::number(status));
    QVERIFY(askerLink.settle(*m_server, asker));
    QVERIFY(askedLink.settle(*m_server, asked));
    const QList<int> expected = passed ? QList<int> { 1, 2 } : QList<int> { 1 };
    QCOMPARE(friendStatusPushes(askerLink), expected);
    QCOMPARE(friendStatusPushes(askedLink), passed ? QList<int> { 2 } : QList<int> {});
    QCOMPARE(VDevContactCommands::friendStanding(*m_server, kSimple, kAnchor),
             int(passed ? VDevContactCommands::kFriends : VDevContactCommands::kStrangers));
}

// Asking back answers the request: its notice shows agreed.
void TstDevNoticeAnswers::askingBackAgrees()
{
    const QString noticeId = VDevContactCommands::applyFriend(*m_server, kAnchor, kSimple);
    QVERIFY(!noticeId.isEmpty());
    QVERIFY(!loginAs(kSimple, kSimplePassword).isEmpty());
    QCOMPARE(requestFields(QStringLiteral("MyCmd.addFriend"), { { "friendId", kAnchor } }).code, 1);
    QCOMPARE(VDevMessageCommands::noticeStatus(*m_server, kSimple, noticeId), 1);
    QCOMPARE(VDevContactCommands::friendStanding(*m_server, kSimple, kAnchor), int(VDevContactCommands::kFriends));
}

void TstDevNoticeAnswers::opMsgOnlyOnThePendingNotice_data()
{
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("thirdpartyId");
    QTest::addColumn<bool>("answeredBefore");
    QTest::addColumn<int>("code");
    QTest::newRow("own pending notice") << kSimple << "U7001" << false << 1;
    QTest::newRow("answered already") << kSimple << "U7001" << true << int(VDevMessageCommands::kNotPending);
    QTest::newRow("another thirdpartyId") << kSimple << "U7002" << false << int(VDevMessageCommands::kNotPending);
    QTest::newRow("empty thirdpartyId") << kSimple << "" << false << int(VDevMessageCommands::kNotPending);
    QTest::newRow("another user's notice") << kViewer << "U7001" << false << int(VDevMessageCommands::kNoSuchMessage);
}

void TstDevNoticeAnswers::opMsgOnlyOnThePendingNotice()
{
    QFETCH(QString, owner);
    QFETCH(QString, thirdpartyId);
    QFETCH(bool, answeredBefore);
    QFETCH(int, code);
    const QString id = VDevMessageCommands::addNotice(*m_server, owner, 5, QStringLiteral("1004"), kAnchor,
                                                      QStringLiteral("U7001"), { QStringLiteral("演示主播") });
    QVERIFY(!loginAs(kSimple, kSimplePassword).isEmpty());
    const QVariantMap fields { { "id", id },
                               { "msgId", "1004" },
                               { "receiveId", owner },
                               { "senderId", kAnchor },
                               { "thirdpartyId", thirdpartyId },
                               { "status", 1 } };
    if (answeredBefore) {
        QVariantMap first = fields;
        first.insert(QStringLiteral("status"), 2);
        QCOMPARE(requestFields(QStringLiteral("MessageCmd.opMsg"), first).code, 1);
    }
    QCOMPARE(requestFields(QStringLiteral("MessageCmd.opMsg"), fields).code, code);
    const int expected = code == 1 ? 1 : (answeredBefore ? 2 : 0);
    QCOMPARE(VDevMessageCommands::noticeStatus(*m_server, owner, id), expected);
}

void TstDevNoticeAnswers::auditStoresTheNoticeStatus_data()
{
    QTest::addColumn<int>("auditStatus");
    QTest::newRow("agreed") << 1;
    QTest::newRow("refused") << 2;
}

// Only the claim's notice (that claimer, that group) takes the status.
void TstDevNoticeAnswers::auditStoresTheNoticeStatus()
{
    QFETCH(int, auditStatus);
    VDevFansCommands::addClaim(*m_server, QStringLiteral("B9001"), kSimple, kViewer);
    const QString claim = VDevMessageCommands::addNotice(*m_server, kSimple, 20, QStringLiteral("12017"), kViewer,
                                                         QStringLiteral("B9001"));
    const QString otherGroup = VDevMessageCommands::addNotice(*m_server, kSimple, 20, QStringLiteral("12017"), kViewer,
                                                              QStringLiteral("B9002"));
    QVERIFY(!loginAs(kSimple, kSimplePassword).isEmpty());
    const QVariantMap fields {
        { "broGroupId", "B9001" }, { "claimerUserId", kViewer }, { "auditStatus", auditStatus }, { "auditType", 1 }
    };
    QCOMPARE(requestFields(QStringLiteral("BroGroupCmd.audit4JoinGroup"), fields).code, 1);
    QCOMPARE(VDevMessageCommands::noticeStatus(*m_server, kSimple, claim), auditStatus);
    QCOMPARE(VDevMessageCommands::noticeStatus(*m_server, kSimple, otherGroup), 0);
    QCOMPARE(requestFields(QStringLiteral("BroGroupCmd.audit4JoinGroup"), fields).code,
             int(VDevFansCommands::kNoSuchClaim));
}

CV_TEST_MAIN(TstDevNoticeAnswers)
#include "tst_devnoticeanswers.moc"
