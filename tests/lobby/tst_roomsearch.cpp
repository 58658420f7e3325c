// The in-room search box against the room data of a logged-in client: users
// of a personal room, channels and users of a union room, the escaped
// highlights of a row and the selection by a row.
#include "LoginChainFixture.h"
#include "stRoomSearchItem.h"
#include "UiDemo.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "vRoomInfo.h"
#include "vRoomInfoManager.h"
#include "VRoomSearchComboBox.h"
#include "VRoomSearchResult.h"
#include "VRoomSearchResultItem.h"
#include "vUserInfoManager.h"
#include "WebEngineTestMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
using Hit = QPair<int, QString>;

stRoomSearchItem item(int type, const QString& id, const QString& pretty, const QString& name)
{
    stRoomSearchItem entry;
    entry.type = type;
    entry.id = id;
    entry.prettyNumber = pretty;
    entry.name = name;
    entry.roomId = QStringLiteral("R1");
    return entry;
}

QList<Hit> hitsOf(const VRoomSearchComboBox& box)
{
    QList<Hit> hits;
    for (VRoomSearchResultItem* row : box.resultRows())
        hits.append({ row->type(), row->id() });
    return hits;
}
} // namespace

class TstRoomSearch : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();
    void rowText_data();
    void rowText();
    void noRoomStaysIdle();
    void search_data();
    void search();
    void rowClickSelects();

private:
    // Room roomId of the given type with these members, their records loaded.
    void enterRoom(int type, const QString& roomId, const QStringList& members);
    std::unique_ptr<LoginChainFixture> m_fixture;
    std::unique_ptr<QWidget> m_roomWindow;
};

void TstRoomSearch::init()
{
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->start());
    QVERIFY(m_fixture->loginViewer());
    m_roomWindow = std::make_unique<QWidget>();
    m_roomWindow->resize(800, 600);
    VLiveMgr::getInstance()->roomPanel = m_roomWindow.get();
}

void TstRoomSearch::cleanup()
{
    m_fixture->stopServer();
    m_roomWindow.reset();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

void TstRoomSearch::enterRoom(int type, const QString& roomId, const QStringList& members)
{
    VLiveMgr::getInstance()->roomType = type;
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), roomId);
    vRoomInfoManager* rooms = vRoomInfoManager::getInstance();
    const QSharedPointer<vRoomInfo> room = rooms->getRoomInfo(roomId);
    vUserInfoManager* users = vUserInfoManager::getInstance();
    for (const QString& userId : members) {
        room->getRoomUserInfo(userId);
        users->getUserInfo(userId);
    }
    for (const QString& userId : members)
        QTRY_VERIFY_WITH_TIMEOUT(users->hasUserInfo(userId), 10000);
}

void TstRoomSearch::rowText_data()
{
    QTest::addColumn<stRoomSearchItem>("entry");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("text");
    QTest::newRow("three places") << item(3, "7", "", "abaca") << "a"
                                  << "(7)<font color=#0EF2D1>a</font>b<font color=#0EF2D1>a</font>c"
                                     "<font color=#0EF2D1>a</font>";
    QTest::newRow("other case") << item(3, "7", "", "ABACA") << "a"
                                << "(7)ABACA";
    QTest::newRow("pretty number") << item(3, "7", "888", "xy") << "y"
                                   << "<font color=#FF3863>(888)</font>x<font color=#0EF2D1>y</font>";
    QTest::newRow("markup in the name")
        << item(3, "7", "<i>1</i>", "<b>x</b>") << "b"
        << "<font color=#FF3863>(&lt;i&gt;1&lt;/i&gt;)</font>&lt;<font color=#0EF2D1>b</font>&gt;x&lt;/"
           "<font color=#0EF2D1>b</font>&gt;";
    QTest::newRow("markup in the keyword") << item(3, "7", "", "a<b>") << "<b>"
                                           << "(7)a<font color=#0EF2D1>&lt;b&gt;</font>";
    QTest::newRow("channel") << item(9, "880101", "", "一号厅") << "号"
                             << "一<font color=#0EF2D1>号</font>厅";
    QTest::newRow("channel without name") << item(9, "880101", "", "") << "8"
                                          << "(880101)";
}

void TstRoomSearch::rowText()
{
    QFETCH(stRoomSearchItem, entry);
    QFETCH(QString, keyword);
    QFETCH(QString, text);
    VRoomSearchResultItem row;
    row.setData(entry, keyword);
    auto* name = row.findChild<QLabel*>(QStringLiteral("label_name"));
    QCOMPARE(name->text(), text);
    QCOMPARE(name->textFormat(), Qt::RichText);
    // The rows keep the list's cursor.
    QVERIFY(!row.testAttribute(Qt::WA_SetCursor));
}

// With no room open a click makes the box idle and searches nothing.
void TstRoomSearch::noRoomStaysIdle()
{
    VLiveMgr::getInstance()->roomType = 0;
    VRoomSearchComboBox box(m_roomWindow.get());
    m_roomWindow->show();
    auto* edit = box.findChild<QLineEdit*>(QStringLiteral("lineEdit_search"));
    QCOMPARE(edit->placeholderText(), QStringLiteral("搜索"));
    QTest::mouseClick(edit, Qt::LeftButton);
    QVERIFY(!box.isActive());
    QVERIFY(box.findChild<QPushButton*>(QStringLiteral("pushButton_go"))->isHidden());
    VLiveMgr::getInstance()->roomType = 1;
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(10, 12));
    QVERIFY(box.isActive());
    QCOMPARE(edit->placeholderText(), QString());
}

void TstRoomSearch::search_data()
{
    QTest::addColumn<int>("roomType");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QList<Hit>>("hits");
    QTest::newRow("personal room: users only") << 1 << "演示" << QList<Hit> { { 3, "10002" } };
    QTest::newRow("union room: channels, then users") << 2 << "演示" << QList<Hit> { { 9, "880777" }, { 3, "10002" } };
    QTest::newRow("union room: ids") << 2 << "100" << QList<Hit> { { 3, "10002" }, { 3, "10003" }, { 3, "10010" } };
    QTest::newRow("pretty number") << 1 << "666" << QList<Hit> { { 3, "10010" } };
    QTest::newRow("no match") << 1 << "无人" << QList<Hit> {};
}

void TstRoomSearch::search()
{
    QFETCH(int, roomType);
    QFETCH(QString, keyword);
    QFETCH(QList<Hit>, hits);
    enterRoom(roomType, QStringLiteral("880002"),
              { QStringLiteral("10002"), QStringLiteral("10003"), QStringLiteral("10010") });
    vRoomInfoManager::getInstance()->getRoomInfo(QStringLiteral("880777"))->setRoomName(QStringLiteral("演示<厅>"));
    VRoomSearchComboBox box(m_roomWindow.get());
    box.move(10, 40);
    m_roomWindow->show();
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(10, 12));
    QVERIFY(box.isActive());
    box.sltTextChanged(keyword);
    VRoomSearchResult* popup = box.resultPopup();
    QTRY_COMPARE(popup->size(), QSize(270, 203));
    QCOMPARE(popup->pos(), QPoint(10, 64));
    QCOMPARE(hitsOf(box), hits);
    QCOMPARE(popup->widget_noFind->isHidden(), !hits.isEmpty());
    if (keyword == QStringLiteral("666"))
        QVERIFY(box.resultRows()
                    .first()
                    ->findChild<QLabel*>(QStringLiteral("label_name"))
                    ->text()
                    .startsWith(QStringLiteral("<font color=#FF3863>(6666)</font>")));
    if (roomType == 2 && keyword == QStringLiteral("演示"))
        QVERIFY(UiDemo::save(popup, QStringLiteral("VRoomSearchResult")));
    box.sltTextChanged(QString());
    QTRY_COMPARE(popup->size(), QSize(0, 0));
    QVERIFY(box.resultRows().isEmpty());
}

// A row press closes the popup, empties and idles the box and selects the user.
void TstRoomSearch::rowClickSelects()
{
    enterRoom(1, QStringLiteral("LP10002"), { QStringLiteral("10002") });
    VRoomSearchComboBox box(m_roomWindow.get());
    m_roomWindow->show();
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(10, 12));
    auto* edit = box.findChild<QLineEdit*>(QStringLiteral("lineEdit_search"));
    edit->setText(QStringLiteral("主播"));
    box.sltTextChanged(edit->text());
    QTRY_COMPARE(box.resultRows().size(), 1);
    qRegisterMetaType<int32_t>("int32_t");
    QSignalSpy selected(VLiveMgr::getInstance(), &VLiveMgr::sigSelectRoomLiveItem);
    QTest::mouseClick(box.resultRows().first(), Qt::LeftButton);
    QCOMPARE(selected.count(), 1);
    const QList<QVariant> args = selected.first();
    QCOMPARE(args.at(0).toInt(), 3);
    QCOMPARE(args.at(1).toString(), QStringLiteral("10002"));
    QCOMPARE(args.at(2).toString(), QStringLiteral("演示主播"));
    QCOMPARE(args.at(3).toString(), QStringLiteral("LP10002"));
    QVERIFY(!box.isActive());
    QVERIFY(edit->text().isEmpty());
    QTRY_COMPARE(box.resultPopup()->width(), 0);
    QTRY_VERIFY(box.resultRows().isEmpty());
}

CV_WEBENGINE_TEST_MAIN(TstRoomSearch)
#include "tst_roomsearch.moc"
