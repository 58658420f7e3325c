// The group records' replacing updates and the toast's log line (the group
// requests against the server: tst_groupmgr).
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "VGlobalConfig.h"
#include "VGroupMgr.h"
#include "VInstanceOwner.h"
#include "VToast.h"

#include <QSignalSpy>
#include <QTest>

// Exercises the in-memory group records and the toast's silence in the log. The record tests store
// through an update call, then fill only the key of an empty record and hand it to a lookup, which
// completes it in place and tells by its result whether a match was found. All of it runs on
// shared singletons, so they are dropped after each test to keep one test's groups out of the
// next.
class TstRequests : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void updateReplacesById();
    void memberMapTravelsWithTheGroup();
    void toastShellWritesNoLog();
};

void TstRequests::cleanup()
{
    // QtTest calls cleanup after each test function, a failed one included.
    VInstanceOwner::resetAll();
}

void TstRequests::updateReplacesById()
{
    VGroupMgr* groups = VGroupMgr::getInstance();
    QVERIFY(VGroupMgr::isGroupId(QStringLiteral("G12")));
    QVERIFY(!VGroupMgr::isGroupId(QStringLiteral("B12")));
    GroupInfo group;
    group.roomId = QStringLiteral("G1");
    group.unionId = QStringLiteral("U1");
    group.roomName = QStringLiteral("one");
    groups->updateGroup(group);
    group.roomName = QStringLiteral("two");
    groups->updateGroup(group);
    QCOMPARE(groups->groupList().size(), 1);
    // Only the union id is set: the lookup has to find the group without its roomId.
    GroupInfo byUnion;
    byUnion.unionId = QStringLiteral("U1");
    QVERIFY(groups->getGroupInfo(byUnion));
    QCOMPARE(byUnion.roomName, QStringLiteral("two"));

    BroGroupInfo bro;
    bro.roomId = QStringLiteral("B1");
    groups->updateBroGroup(bro);
    bro.nameplate = QStringLiteral("np");
    groups->updateBroGroup(bro);
    QCOMPARE(groups->broGroupList().size(), 1);
    BroGroupInfo found;
    // A group is stored, but the empty roomId matches none.
    QVERIFY(!groups->getBroGroupInfo(found));
    found.roomId = QStringLiteral("B1");
    QVERIFY(groups->getBroGroupInfo(found));
    QCOMPARE(found.nameplate, QStringLiteral("np"));
}

// A lookup copies the group's members; a replacing update replaces them as a whole.
void TstRequests::memberMapTravelsWithTheGroup()
{
    // The default of 360 differs from the 90 stored below, so reading back 90 proves that the
    // value was kept.
    const BroGroupMember fresh;
    QCOMPARE(fresh.vipType, 360);
    QVERIFY(!fresh.isVip);
    QCOMPARE(fresh.memberType, 0);
    QCOMPARE(fresh.exp, Q_INT64_C(0));

    VGroupMgr* groups = VGroupMgr::getInstance();
    BroGroupInfo bro;
    bro.roomId = QStringLiteral("B1");
    BroGroupMember member;
    member.userId = QStringLiteral("10002");
    member.nickName = QStringLiteral("演示主播");
    member.memberType = 8;
    member.vipType = 90;
    bro.memberMap.insert(member.userId, member);
    groups->updateBroGroup(bro);

    BroGroupInfo found;
    found.roomId = QStringLiteral("B1");
    QVERIFY(groups->getBroGroupInfo(found));
    QCOMPARE(found.memberMap.keys(), QStringList { QStringLiteral("10002") });
    QCOMPARE(found.memberMap.value(QStringLiteral("10002")).nickName, QStringLiteral("演示主播"));
    QCOMPARE(found.memberMap.value(QStringLiteral("10002")).vipType, 90);

    // The roomId is still B1, so this update hits the stored group. The map in found still holds
    // 10002 from the first lookup and must be emptied too.
    bro.memberMap.clear();
    groups->updateBroGroup(bro);
    QVERIFY(groups->getBroGroupInfo(found));
    QVERIFY(found.memberMap.isEmpty());
}

// The toast shows its text and writes nothing to the log.
void TstRequests::toastShellWritesNoLog()
{
    // The capture has to exist before the toast is shown.
    CvLogCapture log;
    VToast::getInstance()->showToast(QStringLiteral("不可以送给自己"), 2000);
    QCOMPARE(VToast::getInstance()->label()->text(), QStringLiteral("不可以送给自己"));
    QVERIFY2(!log.joined().contains(QStringLiteral("不可以送给自己")), qPrintable(log.joined()));
}

CV_TEST_MAIN(TstRequests)
#include "tst_requests.moc"
