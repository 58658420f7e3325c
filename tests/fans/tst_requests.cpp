#include "ShellRequestCheck.h"
#include "ShellRequestFixture.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VGroupMgr.h"

#include <QSignalSpy>
#include <QTest>

class TstRequests : public ShellRequestFixture
{
    Q_OBJECT

private slots:
    void settles_data();
    void updateReplacesById();
};

void TstRequests::settles_data()
{
    addShellRows({{{"ContactCmd.getMyGroupInfoForContact", [] { return VGroupMgr::getInstance()->requestMyGroups(); }}, false}});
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
    QVERIFY(!groups->getBroGroupInfo(found));
    found.roomId = QStringLiteral("B1");
    QVERIFY(groups->getBroGroupInfo(found));
    QCOMPARE(found.nameplate, QStringLiteral("np"));
}
QTEST_MAIN(TstRequests)
#include "tst_requests.moc"
