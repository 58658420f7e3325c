#include "CvTestMain.h"
#include "OnlineBroGroupInfo.h"
#include "RoomBorUserInfo.h"
#include "vBroGroupEntryEffect.h"
#include "vBroRoomUserListWidget.h"
#include "vFlashManager.h"
#include "VInstanceOwner.h"

#include <QLabel>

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
    void entryEffect_data();
    void entryEffect();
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
    arrival.brotherList = { member(QStringLiteral("1")), member(QStringLiteral("2")) };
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
    group.info = { member(QStringLiteral("3")) };
    list.setGroupInfo(group);
    QVERIFY(list.isVisible());
    QCOMPARE(list.groupName(), QStringLiteral("group B"));
    QCOMPARE(list.members().first().userId, QStringLiteral("3"));
}

void TstFansShells::entryEffect_data()
{
    QTest::addColumn<QString>("groupName");
    QTest::addColumn<QVariantList>("cloaks");
    QTest::newRow("markup as text, a cloaked member")
        << QStringLiteral("<b>兄弟会</b>") << QVariantList { false, true };
    QTest::newRow("no members") << QStringLiteral("G") << QVariantList {};
}

// The arrival keeps its record, shows "%1降临" as plain text centred on the
// room window and closes once its animation has ended.
void TstFansShells::entryEffect()
{
    QFETCH(QString, groupName);
    QFETCH(QVariantList, cloaks);
    QWidget room;
    room.resize(1001, 701);
    auto* effect = new vBroGroupEntryEffect(&room);
    auto* queue = effect->findChild<vFlashManager*>(QStringLiteral("widget_flash"));
    QVERIFY(queue);
    queue->setTimeouts(300, 300);
    room.show();
    RoomBorUserInfo arrival;
    arrival.groupName = groupName;
    arrival.level = 3;
    arrival.flagEffect = QStringLiteral("broflag01");
    for (int i = 0; i < cloaks.size(); ++i) {
        BroMemberEntry entry = member(QString::number(i + 1));
        entry.warriorCloak = cloaks.at(i).toBool();
        arrival.brotherList << entry;
    }
    QVERIFY(!effect->isVisible());
    effect->showEffect(arrival);
    QVERIFY(effect->isVisible());
    QCOMPARE(effect->info().groupName, groupName);
    QCOMPARE(effect->info().brotherList.size(), cloaks.size());
    auto* text = effect->findChild<QLabel*>(QStringLiteral("label_Text"));
    QVERIFY(text);
    QCOMPARE(text->textFormat(), Qt::PlainText);
    QCOMPARE(text->text(), groupName + QStringLiteral("降临"));
    // Centred, within the pixel on each axis that halving an odd size leaves.
    const QPoint offset = effect->geometry().center() - room.rect().center();
    QVERIFY2(qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1,
             qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
    QTRY_VERIFY_WITH_TIMEOUT(!effect->isVisible(), 30000);
    QVERIFY(effect->arrivals().isEmpty());
}

CV_TEST_MAIN(TstFansShells)
#include "tst_fansshells.moc"
