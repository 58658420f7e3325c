#include "CvTestMain.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "vNewUserList.h"
#include "VNobilityList.h"
#include "VTyrantList.h"

#include <QEvent>
#include <QLabel>
#include <QListView>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

class TstRoomPopups : public QObject
{
    Q_OBJECT

private slots:

    void initTestCase() { VLiveMgr::install(); }
    void cleanup();
    void arrowAndHover_data();
    void arrowAndHover();
    void onlineListRoom();
};

void TstRoomPopups::cleanup()
{
    VInstanceOwner::resetAll();
}

void TstRoomPopups::arrowAndHover_data()
{
    QTest::addColumn<bool>("tyrant");
    QTest::newRow("tyrant list") << true;
    QTest::newRow("nobility list") << false;
}

void TstRoomPopups::arrowAndHover()
{
    QFETCH(bool, tyrant);
    VTyrantList tyrants;
    VNobilityList nobles;
    VArrowPopup* popup = tyrant ? static_cast<VArrowPopup*>(&tyrants) : &nobles;
    popup->arrow()->move(3, 9);
    popup->setArrowX(57);
    QCOMPARE(popup->arrow()->pos(), QPoint(57, 0));
    QSignalSpy shown(popup, &VArrowPopup::WidgetShow);
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(popup, &enter);
    QCOMPARE(shown.count(), 1);
}

// Without a room type nothing is bound; clear() blanks the room's labels.
void TstRoomPopups::onlineListRoom()
{
    vNewUserList list;
    QCOMPARE(list.objectName(), QStringLiteral("vNewUserList"));
    auto* users = list.findChild<QLabel*>(QStringLiteral("labelOnlinesUser"));
    QCOMPARE(users->text(), QStringLiteral("在线列表()"));
    list.setRoom(QStringLiteral("R7"));
    QVERIFY(!list.findChild<QListView*>(QStringLiteral("listViewLive"))->model());
    QVERIFY(!list.findChild<QTreeView*>(QStringLiteral("treeView"))->model());
    list.clear();
    QVERIFY(list.findChild<QLabel*>(QStringLiteral("labelOnlines"))->text().isEmpty());
    QCOMPARE(users->text(), QStringLiteral("在线列表()"));
}

CV_TEST_MAIN(TstRoomPopups)
#include "tst_roompopups.moc"
