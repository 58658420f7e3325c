/*
 * Checks how requests of vUserInfoManager settle. Each row pairs a command name with the call that
 * belongs to it. One table goes to addShellRows; the other holds calls that must end before
 * anything is sent, and for those the test compares the promise's outcome and text, then asks the
 * server whether the command arrived.
 */
#include "CvTestMain.h"
#include "ShellRequestCheck.h"
#include "ShellRequestFixture.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QTest>

class TstRequests : public ShellRequestFixture
{
    Q_OBJECT

private slots:
    void settles_data();
    void emptyIdsRefuseWithoutSending_data();
    void emptyIdsRefuseWithoutSending();
};

void TstRequests::settles_data()
{
    // The manager is looked up when a row's call runs, so the table keeps no pointer to an
    // instance from the time it was built.
    const auto users = [] { return vUserInfoManager::getInstance(); };
    addShellRows({
        // An empty user list is refused: there is no record to fill.
        { { "MyCmd.getUserOptList", [users] { return users()->requestUserInfo(QStringLiteral("10002")); } }, true },
        { { "NobleCmd.getNobleInfo",
            [users] {
                // The record has to exist first: for an unknown id requestNobleInfo refuses before
                // it sends, as the row for user 9 shows.
                users()->addUserInfo(QSharedPointer<vUserInfo>(new vUserInfo(QStringLiteral("10003"))));
                return users()->requestNobleInfo(QStringLiteral("10003"));
            } },
          false },
        // The mute, customer-service and simple-password requests only log
        // their failures (tst_userrequests accountRequestsOnlyLog).
    });
}

void TstRequests::emptyIdsRefuseWithoutSending_data()
{
    QTest::addColumn<ShellRequest>("request");
    QTest::addColumn<QString>("text");
    const auto users = [] { return vUserInfoManager::getInstance(); };
    QTest::newRow("user info") << ShellRequest { "MyCmd.getUserOptList",
                                                 [users] { return users()->requestUserInfo(QString()); } }
                               << QStringLiteral("用户ID为空!");
    QTest::newRow("noble of an unknown user")
        << ShellRequest { "NobleCmd.getNobleInfo", [users] { return users()->requestNobleInfo(QStringLiteral("9")); } }
        << QStringLiteral("用户ID不存在:9");
    QTest::newRow("stream ids") << ShellRequest { "LiveRoomCmd.getSinglePushUrl",
                                                  [users] { return users()->requestSinglePushUrl(QString()); } }
                                << QStringLiteral("房间ID为空!");
    // An empty text marks a row that resolves: the call sends nothing and still ends without a
    // rejection.
    QTest::newRow("simple password off") << ShellRequest { "MyCmd.checkSimplePwd",
                                                           [users] { return users()->checkSimplePwd(); } }
                                         << QString();
}

void TstRequests::emptyIdsRefuseWithoutSending()
{
    QFETCH(ShellRequest, request);
    QFETCH(QString, text);
    const auto outcome = trackVoid(request.call());
    QTRY_VERIFY(outcome->settled);
    QCOMPARE(outcome->rejected, !text.isEmpty());
    QCOMPARE(outcome->text, text);
    // Counted after the promise has settled, and only for the row's own command.
    QCOMPARE(server().requests(request.command).size(), 0);
}

CV_TEST_GUILESS_MAIN(TstRequests)
#include "tst_requests.moc"
