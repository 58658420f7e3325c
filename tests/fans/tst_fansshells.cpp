#include "OnlineBroGroupInfo.h"
#include "RoomBorUserInfo.h"
#include "VInstanceOwner.h"
#include "vBroRoomUserListWidget.h"

#include <QTest>

namespace {
BroMemberEntry member(const QString& userId)
{
    BroMemberEntry entry;
    entry.userId = userId;
    return entry;
}
} // namespace

class TstFansShells : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void listFromArrival();
    void listFromOnlineGroup();
};

void TstFansShells::cleanup()
{
    VInstanceOwner::resetAll();
}

void TstFansShells::listFromArrival()
{
    QWidget room;
    auto* list = new vBroRoomUserListWidget(&room);
    room.show();
    RoomBorUserInfo arrival;
    arrival.groupName = QStringLiteral("group A");
    arrival.brotherList = {member(QStringLiteral("1")), member(QStringLiteral("2"))};
    list->setGroupInfo(arrival);
    QVERIFY(list->isVisible());
    QCOMPARE(list->groupName(), QStringLiteral("group A"));
    QCOMPARE(list->members().size(), 2);
}

void TstFansShells::listFromOnlineGroup()
{
    vBroRoomUserListWidget list;
    OnlineBroGroupInfo group;
    group.broGroupName = QStringLiteral("group B");
    group.broId = QStringLiteral("77");
    group.info = {member(QStringLiteral("3"))};
    list.setGroupInfo(group);
    QVERIFY(list.isVisible());
    QCOMPARE(list.groupName(), QStringLiteral("group B"));
    QCOMPARE(list.members().first().userId, QStringLiteral("3"));
}

QTEST_MAIN(TstFansShells)
#include "tst_fansshells.moc"
