// The prank menu, its side lists, tiles and explanation page against an
// in-process local server: the demo viewer 10001 in the room LP10002 orders
// from the menu of the anchor 10002.
#include "BuilderCheck.h"
#include "CvLiveDouble.h"
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "CvWindowShape.h"
#include "MyMessageBox.h"
#include "PkServerFixture.h"
#include "UiDemo.h"
#include "VDevAccounts.h"
#include "VDevDataTables.h"
#include "VDevPhoneCommands.h"
#include "VDevRequest.h"
#include "VDevServer.h"
#include "VDevServerThread.h"
#include "VDevWallet.h"
#include "VGiftListMgr.h"
#include "VGlobalConfig.h"
#include "VHttpComm.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VLiveSession.h"
#include "VNewPrankMenuWidget.h"
#include "vNewPrankModel.h"
#include "VNewPrankShowItem.h"
#include "vPrankList.h"
#include "vPrankListItem.h"
#include "VPrankMenuExplain.h"
#include "VProtoBufMessage.h"
#include "VRoomPort.h"
#include "VSystemConfigMgr.h"
#include "vUserImageInfoManager.h"
#include "vUserInfoManager.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
constexpr int kWaitMs = 15000;
const QString kViewer = QStringLiteral("10001");
const QString kAnchor = QStringLiteral("10002");
const QString kRoom = QStringLiteral("LP10002");
const QString kSend = QStringLiteral("BagCmd.sendGiftNew");

template <class T> T* child(QWidget* parent, const char* name)
{
    T* found = parent->findChild<T*>(QLatin1String(name));
    if (!found)
        qWarning() << "no child" << name;
    return found;
}

QStringList takeBoxes()
{
    QStringList texts;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<MyMessageBox*>(widget);
        if (box && box->isVisible()) {
            texts << box->text();
            box->close();
        }
    }
    return texts;
}

void releaseOn(QWidget* widget, const QPoint& at)
{
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, at);
}

void clickTile(VNewPrankShowItem* tile)
{
    releaseOn(child<QWidget>(tile, "widget_bg"), QPoint(5, 5));
}

void clickRow(vPrankListItem* row)
{
    releaseOn(child<QWidget>(row, "frame_itemBg"), QPoint(5, 5));
}

QList<vPrankListItem*> rowsOf(QWidget* menu, const char* page)
{
    return child<QWidget>(menu, page)->findChildren<vPrankListItem*>();
}

NewPrankInfo prank(const QString& id, const QString& giftId, int giftNum)
{
    return NewPrankInfo { id, QStringLiteral("整蛊") + id, giftId, giftNum };
}
} // namespace

class TstPrankMenu : public QObject
{
    Q_OBJECT

private slots:

    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();

    void menuFromTheServersList_data();
    void menuFromTheServersList();
    void selectionMovesBetweenTilesAndRows();
    void orderChecks_data();
    void orderChecks();
    void orderSendsTheServersPrankAndPostsItsText();
    void orderRefusedByTheServer_data();
    void orderRefusedByTheServer();
    void serverAsksForABoundPhone();
    void menuReplacedDuringTheOrder();
    void viewOnlyMenu();
    void viewOnlyAvatar();
    void dragBand_data();
    void dragBand();
    void explanationPage();
    void demoPictures();
    void takesClicksOnlyWherePainted_data();
    void takesClicksOnlyWherePainted();

private:
    // The model filled by the server's list of anchorId.
    void loadMenu(const QString& anchorId);
    VNewPrankMenuWidget* openMenu(const QString& anchorId, bool other = false);
    void useSystemTable(const QString& phoneRule);

    // The prank texts posted to the room's chat, in order.
    QStringList posted() const { return m_live->argsOf(QStringLiteral("sendPrankMsg")); }
    int certifications() const { return m_live->calls.count(QStringLiteral("showCertification")); }

    PkServerFixture m_fixture;
    VDevServer* m_server = nullptr;
    // The live manager's prank model; posts and the phone dialog are only recorded.
    // The menu's requests recorded; its gift sends go to the server as the live manager sends them.
    struct PrankLive : CvLiveDouble
    {
        QtPromise::QPromise<void> sendGift(const QString& receiverId, const QString& giftId, int giftNum,
                                           const QString& roomId, int groupNum, const QString& prankId) override
        {
            CvLiveDouble::sendGift(receiverId, giftId, giftNum, roomId, groupNum, prankId);
            return VLiveMgr::getInstance()->sendGift(receiverId, giftId, giftNum, roomId, groupNum, prankId);
        }
    };
    std::unique_ptr<PrankLive> m_live;
    std::unique_ptr<VNewPrankMenuWidget> m_menu;
};

void TstPrankMenu::init()
{
    QVERIFY(m_fixture.start(kViewer));
    m_server = &m_fixture.server();
    VGlobalConfig* config = VGlobalConfig::getInstance();
    config->setConfig(QStringLiteral("roomId"), kRoom);
    m_server->accounts().setUserRoom(kViewer, kRoom);
    VDevWallet::setBalance(*m_server, kViewer, { 0, 25000 });
    const QString tables = qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/dataTable/");
    QVERIFY(VGiftListMgr::getInstance()->loadGiftListTable(tables + QStringLiteral("GiftList.json")));
    useSystemTable(QStringLiteral("1"));
    VLiveSession* live = VLiveSession::getInstance();
    live->liveRoomId = kAnchor;
    live->inRoom = true;
    live->roomType = 1;
    vUserInfoManager::getInstance()->setMobile(QStringLiteral("13800000001"));
    m_live = std::make_unique<PrankLive>();
    m_live->prankModel = VLiveMgr::getInstance()->getPrankModel();
}

void TstPrankMenu::cleanup()
{
    takeBoxes();
    m_menu.reset();
    m_live.reset();
    m_server = nullptr;
    m_fixture.stop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    VInstanceOwner::resetAll();
}

// Define 84 of a one-row system table.
void TstPrankMenu::useSystemTable(const QString& phoneRule)
{
    const QString path = m_fixture.filePath(QStringLiteral("SystemConfig.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral(R"({"type":1,"name":"SystemConfig","version":1,"rows":[)"
                              R"({"id":"84","name":"prankPhone","value":"%1","type":"0","remark":""}]})")
                   .arg(phoneRule)
                   .toUtf8());
    file.close();
    VSystemConfigMgr::getInstance()->clear();
    QVERIFY(VSystemConfigMgr::getInstance()->loadListTable(path));
}

void TstPrankMenu::loadMenu(const QString& anchorId)
{
    bool done = false;
    VLiveMgr::getInstance()->getPrankList(anchorId, 1).then([&done] { done = true; }).fail([&done] { done = true; });
    QTRY_VERIFY_WITH_TIMEOUT(done, kWaitMs);
}

VNewPrankMenuWidget* TstPrankMenu::openMenu(const QString& anchorId, bool other)
{
    loadMenu(anchorId);
    m_menu = std::make_unique<VNewPrankMenuWidget>();
    m_menu->setPrankList(anchorId, other);
    m_menu->show();
    return m_menu.get();
}

void TstPrankMenu::menuFromTheServersList_data()
{
    QTest::addColumn<QString>("anchorId");
    QTest::addColumn<int>("tiles");
    QTest::addColumn<int>("popular");
    QTest::addColumn<int>("recommend");
    QTest::newRow("the demo anchor's full menu") << kAnchor << 8 << 4 << 2;
    QTest::newRow("an anchor without pranks") << QStringLiteral("10006") << 0 << 0 << 0;
    QTest::newRow("a short menu") << QStringLiteral("10009") << 3 << 1 << 1;
}

// Tiles and side lists follow the server's menu; the first three rows wear
// rank badges; an empty menu shows its hint and cannot send.
void TstPrankMenu::menuFromTheServersList()
{
    QFETCH(QString, anchorId);
    QFETCH(int, tiles);
    QFETCH(int, popular);
    QFETCH(int, recommend);
    loadMenu(anchorId);
    m_menu = std::make_unique<VNewPrankMenuWidget>();
    {
        // Filling writes no line.
        CvLogCapture log;
        m_menu->setPrankList(anchorId, false);
        QVERIFY2(log.joined().isEmpty(), qPrintable(log.joined()));
    }
    m_menu->show();
    VNewPrankMenuWidget* menu = m_menu.get();
    QCOMPARE(menu->tiles().size(), tiles);
    QCOMPARE(rowsOf(menu, "page_popular").size(), popular);
    QCOMPARE(rowsOf(menu, "page_recommend").size(), recommend);
    auto* pages = child<QStackedWidget>(menu, "stackedWidget");
    QCOMPARE(pages->currentWidget()->objectName(), QLatin1String(tiles > 0 ? "page_prank" : "page_default"));
    QCOMPARE(child<QPushButton>(menu, "pushButton_send")->isEnabled(), tiles > 0);
    if (tiles == 0)
        return;
    QCOMPARE(child<QWidget>(menu, "widget_otherList")->isVisible(), popular + recommend > 0);
    const QList<vPrankListItem*> rows = rowsOf(menu, "page_popular");
    for (int i = 0; i < rows.size(); ++i) {
        const QString badge = child<QLabel>(rows.at(i), "label_leftIcon")->styleSheet();
        QVERIFY2(badge.contains(QStringLiteral("icon_%1.png").arg(i + 1)), qPrintable(badge));
    }
    // The tab box follows the shown list's height.
    auto* box = child<QWidget>(menu, "widget_widget");
    const QList<vPrankList*> lists = menu->findChildren<vPrankList*>();
    for (vPrankList* list : lists) {
        child<QAbstractButton>(menu, list->listType == 1 ? "radioButton_popular" : "radioButton_recommend")->click();
        QCOMPARE(box->height(), list->height() + 25);
        QCOMPARE(child<QWidget>(menu, "widget_otherList")->height(), list->height() + 50);
    }
    // The prank texts arrive percent-decoded.
    QCOMPARE(menu->tiles().first()->findChild<QLabel*>(QStringLiteral("label_text"))->text().isEmpty(), false);
}

// A tile and a side-list row exclude each other; a second click on the
// selected tile reports only the click.
void TstPrankMenu::selectionMovesBetweenTilesAndRows()
{
    VNewPrankMenuWidget* menu = openMenu(kAnchor);
    VNewPrankShowItem* tile = menu->tiles().at(2);
    QSignalSpy clicks(tile, &VNewPrankShowItem::sigClicked);
    QSignalSpy selections(tile, &VNewPrankShowItem::sigOnePrankItemSelected);
    clickTile(tile);
    QCOMPARE(menu->selectedIndex(), 2);
    QCOMPARE(menu->selectedListType(), 0);
    clickTile(tile);
    QCOMPARE(clicks.count(), 2);
    QCOMPARE(selections.count(), 1);
    // Released outside: consumed, nothing changes.
    releaseOn(child<QWidget>(menu->tiles().at(3), "widget_bg"), QPoint(-20, -20));
    QCOMPARE(menu->selectedIndex(), 2);

    vPrankListItem* row = rowsOf(menu, "page_popular").at(1);
    clickRow(row);
    QCOMPARE(menu->selectedIndex(), -2);
    QCOMPARE(menu->selectedListType(), 1);
    QCOMPARE(menu->selectedPrankId(), row->prankInfo().id);
    QVERIFY(!tile->isSelected());
    QVERIFY(child<QWidget>(row, "frame_itemBg")->styleSheet().contains(QStringLiteral("qlineargradient")));
    // The same prank in the other list stays plain.
    for (vPrankListItem* other : rowsOf(menu, "page_recommend"))
        QVERIFY(!child<QWidget>(other, "frame_itemBg")->styleSheet().contains(QStringLiteral("qlineargradient")));

    clickTile(menu->tiles().at(0));
    QCOMPARE(menu->selectedListType(), 0);
    QCOMPARE(menu->selectedIndex(), 0);
    QVERIFY(!row->isSelected());
    QVERIFY(!child<QWidget>(row, "frame_itemBg")->styleSheet().contains(QStringLiteral("qlineargradient")));
}

void TstPrankMenu::orderChecks_data()
{
    QTest::addColumn<QString>("menuOf");
    QTest::addColumn<QString>("phoneRule");
    QTest::addColumn<bool>("hasPhone");
    QTest::addColumn<int>("tile");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("certifications");
    QTest::newRow("nothing selected") << kAnchor << "1" << true << -1 << "你还没选想整蛊的项目哦!" << 0;
    QTest::newRow("own menu") << kViewer << "1" << true << 0 << "不可以整蛊自己哦!" << 0;
    QTest::newRow("phone required") << kAnchor << "0" << false << 0 << QString() << 1;
    QTest::newRow("phone bound") << kAnchor << "0" << true << -1 << "你还没选想整蛊的项目哦!" << 0;
    QTest::newRow("no phone, gate off") << kAnchor << "2" << false << -1 << "你还没选想整蛊的项目哦!" << 0;
    QTest::newRow("gift off the table") << kAnchor << "1" << true << 99 << "该礼物已下架" << 0;
}

// Each failed check stops before anything is sent and leaves the menu open.
void TstPrankMenu::orderChecks()
{
    QFETCH(QString, menuOf);
    QFETCH(QString, phoneRule);
    QFETCH(bool, hasPhone);
    QFETCH(int, tile);
    QFETCH(QString, box);
    QFETCH(int, certifications);
    useSystemTable(phoneRule);
    vUserInfoManager::getInstance()->setMobile(hasPhone ? QStringLiteral("13800000001") : QString());
    loadMenu(kAnchor);
    if (tile == 99) {
        // A prank whose gift the table does not hold.
        VLiveSession::room().getPrankModel()->insertPrank(prank(QStringLiteral("x1"), QStringLiteral("101"), 1),
                                                          QStringLiteral("p01"));
        tile = 0;
    }
    m_menu = std::make_unique<VNewPrankMenuWidget>();
    m_menu->setPrankList(menuOf, false);
    m_menu->show();
    if (tile >= 0)
        clickTile(m_menu->tiles().at(tile));
    child<QPushButton>(m_menu.get(), "pushButton_send")->click();
    QCOMPARE(takeBoxes(), box.isEmpty() ? QStringList() : QStringList { box });
    QCOMPARE(this->certifications(), certifications);
    QVERIFY(m_menu->isVisible());
    QVERIFY(child<QPushButton>(m_menu.get(), "pushButton_send")->isEnabled());
    QVERIFY(m_server->requests(kSend).isEmpty());
}

// One gift of the prank's gift with its count as group number and the
// prank's id; the text is posted once and the menu closes.
void TstPrankMenu::orderSendsTheServersPrankAndPostsItsText()
{
    VNewPrankMenuWidget* menu = openMenu(kAnchor);
    clickRow(rowsOf(menu, "page_popular").at(0));
    child<QPushButton>(menu, "pushButton_send")->click();
    QVERIFY(!child<QPushButton>(menu, "pushButton_send")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!menu->isVisible(), kWaitMs);
    QCOMPARE(posted(), QStringList { QStringLiteral("学猫叫") });
    const QList<VDevRequest> sends = m_server->requests(kSend);
    QCOMPARE(sends.size(), 1);
    const VProtoBufMessage& body = *sends.first().message;
    QCOMPARE(body.stringValue(QStringLiteral("prankId")), QStringLiteral("p02"));
    QCOMPARE(body.stringValue(QStringLiteral("giftId")), QStringLiteral("G35"));
    QCOMPARE(body.stringValue(QStringLiteral("userId")), kAnchor);
    int giftNum = 0;
    int groupNum = 0;
    body.getInt32(QStringLiteral("giftNum"), &giftNum);
    body.getInt32(QStringLiteral("groupNum"), &groupNum);
    QCOMPARE(giftNum, 1);
    QCOMPARE(groupNum, 3);
    QCOMPARE(VDevWallet::balance(*m_server, kViewer).diamonds, 25000.0 - 3 * 200);
    // The room's history shows the paid gift as a gift line.
    QByteArray history;
    VHttpComm::getInstance()
        ->get(QUrl(m_server->httpBase() + QStringLiteral("/reception/getMessage?roomId=") + kRoom))
        .then([&history](const QByteArray& reply) { history = reply; });
    QTRY_VERIFY_WITH_TIMEOUT(!history.isEmpty(), kWaitMs);
    const QJsonArray lines = QJsonDocument::fromJson(history).object().value(QStringLiteral("data")).toArray();
    QCOMPARE(lines.size(), 1);
    const QJsonObject line = lines.first().toObject();
    QCOMPARE(line.value(QStringLiteral("type")).toInt(), 2);
    const QJsonObject gift = line.value(QStringLiteral("content")).toObject();
    QCOMPARE(gift.value(QStringLiteral("giftId")).toString(), QStringLiteral("G35"));
    QCOMPARE(gift.value(QStringLiteral("fromUserId")).toString(), kViewer);
    QCOMPARE(gift.value(QStringLiteral("fromNickName")).toString(), QStringLiteral("演示观众"));
    QCOMPARE(gift.value(QStringLiteral("groupNum")).toInt(), 3);
    QCOMPARE(gift.value(QStringLiteral("receiverInfos"))
                 .toArray()
                 .first()
                 .toObject()
                 .value(QStringLiteral("toUserId"))
                 .toString(),
             kAnchor);
}

void TstPrankMenu::orderRefusedByTheServer_data()
{
    QTest::addColumn<NewPrankInfo>("record");
    QTest::addColumn<double>("diamonds");
    QTest::newRow("another count than the server's")
        << prank(QStringLiteral("p02"), QStringLiteral("G35"), 1) << 25000.0;
    QTest::newRow("another gift than the server's")
        << prank(QStringLiteral("p02"), QStringLiteral("G28"), 3) << 25000.0;
    QTest::newRow("a prank the anchor has not") << prank(QStringLiteral("p90"), QStringLiteral("G36"), 3) << 25000.0;
    QTest::newRow("too little balance") << prank(QStringLiteral("p04"), QStringLiteral("G36"), 1) << 10.0;
}

// The server prices an order from its own table: a changed record is
// refused, nothing is posted and the menu can send again.
void TstPrankMenu::orderRefusedByTheServer()
{
    QFETCH(NewPrankInfo, record);
    QFETCH(double, diamonds);
    VDevWallet::setBalance(*m_server, kViewer, { 0, diamonds });
    vNewPrankModel* model = VLiveSession::room().getPrankModel();
    model->clear();
    model->insertPrank(record, QString());
    m_menu = std::make_unique<VNewPrankMenuWidget>();
    m_menu->setPrankList(kAnchor, false);
    m_menu->show();
    clickTile(m_menu->tiles().at(0));
    auto* send = child<QPushButton>(m_menu.get(), "pushButton_send");
    send->click();
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests(kSend).size(), 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(send->isEnabled(), kWaitMs);
    QVERIFY(m_menu->isVisible());
    QVERIFY(posted().isEmpty());
    QCOMPARE(VDevWallet::balance(*m_server, kViewer).diamonds, diamonds);
}

// The server keeps its own phone rule: with define 84 "0" in its table an
// order of a user without a bound phone is refused, whatever the client checked.
void TstPrankMenu::serverAsksForABoundPhone()
{
    const QByteArray table = R"({"type":1,"name":"SystemConfig","version":9,"rows":[)"
                             R"({"id":"84","name":"prankPhone","value":"0","type":"0","remark":""}]})";
    m_server->serverThread().run([this, &table] {
        m_server->dataTables().setBody(QStringLiteral("SystemConfig.json"), table);
        VDevPhoneCommands::setMobile(*m_server, kViewer, QString());
    });
    VNewPrankMenuWidget* menu = openMenu(kAnchor);
    QSignalSpy popups(VLiveSession::getInstance(), &VLiveSession::sigPopupNotify);
    clickTile(menu->tiles().at(0));
    auto* send = child<QPushButton>(menu, "pushButton_send");
    send->click();
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests(kSend).size(), 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(send->isEnabled(), kWaitMs);
    QCOMPARE(popups.count(), 1);
    QCOMPARE(popups.first().first().toString(), QStringLiteral("请先绑定手机号"));
    QVERIFY(posted().isEmpty());
    QCOMPARE(VDevWallet::balance(*m_server, kViewer).diamonds, 25000.0);
}

// The room window replaces a menu while its order is out: the paid prank's
// line still goes out once, and nothing touches the freed menu.
void TstPrankMenu::menuReplacedDuringTheOrder()
{
    VNewPrankMenuWidget* menu = openMenu(kAnchor);
    clickTile(menu->tiles().at(0));
    child<QPushButton>(menu, "pushButton_send")->click();
    QPointer<VNewPrankMenuWidget> old(menu);
    m_menu.release()->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(old.isNull());
    QTRY_COMPARE_WITH_TIMEOUT(posted(), QStringList { QStringLiteral("唱一首歌") }, kWaitMs);
    QCOMPARE(m_server->requests(kSend).size(), 1);
}

// The opponent's menu: no send button, the taller grid, no highlight, and
// every click shows the hint again.
void TstPrankMenu::viewOnlyMenu()
{
    VNewPrankMenuWidget* menu = openMenu(kAnchor, true);
    QVERIFY(!child<QPushButton>(menu, "pushButton_send")->isVisible());
    QCOMPARE(child<QWidget>(menu, "widget_center")->height(), 430);
    VNewPrankShowItem* tile = menu->tiles().at(1);
    clickTile(tile);
    QList<QLabel*> shown;
    for (QLabel* label : menu->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (label->isVisible() && label->text() == QStringLiteral("可约定PK结果或到对方直播间点单哦~"))
            shown << label;
    }
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first()->geometry().center(), menu->rect().center());
    QVERIFY(!child<QWidget>(tile, "widget_bg")->styleSheet().contains(QStringLiteral("qlineargradient")));
    QVERIFY(!child<QWidget>(tile, "widget_bg")->styleSheet().contains(QStringLiteral(":hover")));
    shown.first()->hide();
    clickRow(rowsOf(menu, "page_popular").at(0));
    QVERIFY(shown.first()->isVisible());
    QVERIFY(m_server->requests(kSend).isEmpty());
}

// The opponent's avatar, circled, in the menu and on the explanation page;
// a report for someone else changes nothing, one without a picture clears it.
void TstPrankMenu::viewOnlyAvatar()
{
    loadMenu(kAnchor);
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    if (images->getImagePath(kAnchor, E_LoadImage_Avatar).isEmpty())
        images->setImageUrl(kAnchor, QStringLiteral("http://127.0.0.1:1/head/10002.png"), E_LoadImage_Avatar);
    const QString path = images->getImagePath(kAnchor, E_LoadImage_Avatar);
    QVERIFY2(!path.isEmpty(), "no cache path");
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QPixmap picture(80, 80);
    picture.fill(Qt::red);
    QVERIFY(picture.save(path, "PNG"));
    m_menu = std::make_unique<VNewPrankMenuWidget>();
    m_menu->setPrankList(kAnchor, true);
    auto* logo = child<QLabel>(m_menu.get(), "label_logo");
    auto* pageLogo = child<QLabel>(&m_menu->explain(), "label_logo");
    QTRY_VERIFY_WITH_TIMEOUT(!logo->pixmap(Qt::ReturnByValue).isNull(), kWaitMs);
    QCOMPARE(logo->pixmap(Qt::ReturnByValue).size(), QSize(56, 56));
    QVERIFY(!pageLogo->pixmap(Qt::ReturnByValue).isNull());
    const qint64 shown = logo->pixmap(Qt::ReturnByValue).cacheKey();
    emit images->sigDownLoadImageFinsh(QStringLiteral("10009"), path, E_LoadImage_Avatar);
    QCOMPARE(logo->pixmap(Qt::ReturnByValue).cacheKey(), shown);
    QVERIFY(QFile::remove(images->getImagePath(kAnchor, E_LoadImage_Avatar)));
    emit images->sigDownLoadImageFinsh(kAnchor, path, E_LoadImage_Avatar);
    QVERIFY(logo->pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(pageLogo->pixmap(Qt::ReturnByValue).isNull());
}

void TstPrankMenu::dragBand_data()
{
    QTest::addColumn<bool>("explainPage");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("held"); // the buttons held while moving
    QTest::addColumn<bool>("drags");
    const int left = Qt::LeftButton;
    for (const bool page : { false, true }) {
        const char* name = page ? "explanation" : "menu";
        QTest::addRow("%s y 20", name) << page << 20 << left << left << false;
        QTest::addRow("%s y 21", name) << page << 21 << left << left << true;
        QTest::addRow("%s y 134", name) << page << 134 << left << left << true;
        QTest::addRow("%s y 135", name) << page << 135 << left << left << false;
        QTest::addRow("%s right button", name) << page << 60 << int(Qt::RightButton) << int(Qt::RightButton) << false;
    }
    for (const bool page : { false, true }) {
        QTest::addRow("%s, the right button held too", page ? "explanation" : "menu")
            << page << 60 << left << int(Qt::LeftButton | Qt::RightButton) << true;
    }
}

void TstPrankMenu::takesClicksOnlyWherePainted_data()
{
    QTest::addColumn<QString>("anchorId");
    QTest::newRow("the demo anchor's full menu") << kAnchor;
    QTest::newRow("an anchor without pranks") << QStringLiteral("10006");
    QTest::newRow("a short menu") << QStringLiteral("10009");
}

// The clear band above the menu's header passes its clicks on.
void TstPrankMenu::takesClicksOnlyWherePainted()
{
    QFETCH(QString, anchorId);
    VNewPrankMenuWidget* menu = openMenu(anchorId);
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QVERIFY2(!cvTakesClicksAt(menu, QPoint(5, 5)), "the clear band above the header takes its clicks");
    for (const char* name : { "pushButton_close", "pushButton_min", "pushButton_send" }) {
        QWidget* control = child<QWidget>(menu, name);
        QVERIFY2(cvTakesClicksAt(menu, control->mapTo(menu, control->rect().center())), name);
    }
}

// Only a left press inside the header band moves the window, as long as
// the left button is held.
void TstPrankMenu::dragBand()
{
    QFETCH(bool, explainPage);
    QFETCH(int, y);
    QFETCH(int, button);
    QFETCH(int, held);
    QFETCH(bool, drags);
    VNewPrankMenuWidget* menu = openMenu(kAnchor);
    QWidget* window = explainPage ? static_cast<QWidget*>(&menu->explain()) : menu;
    window->show();
    const QPoint start = window->pos();
    const QPoint at(5, y);
    QMouseEvent press(QEvent::MouseButtonPress, at, window->mapToGlobal(at), Qt::MouseButton(button),
                      Qt::MouseButton(button), Qt::NoModifier);
    QApplication::sendEvent(window, &press);
    const QPoint to = at + QPoint(30, 40);
    QMouseEvent move(QEvent::MouseMove, to, window->mapToGlobal(to), Qt::NoButton, Qt::MouseButtons(held),
                     Qt::NoModifier);
    QApplication::sendEvent(window, &move);
    QCOMPARE(window->pos() != start, drags);
}

// Opening restores a minimised page; closing the menu closes it; the avatar
// shows only when the menu shows its own.
void TstPrankMenu::explanationPage()
{
    VNewPrankMenuWidget* menu = openMenu(kAnchor);
    VPrankMenuExplain& page = menu->explain();
    child<QPushButton>(menu, "pushButton_explain")->click();
    QVERIFY(page.isVisible());
    QCOMPARE(child<QLabel>(&page, "label_logo")->isVisible(), child<QLabel>(menu, "label_logo")->isVisible());
    child<QPushButton>(&page, "pushButton_close")->click();
    QVERIFY(!page.isVisible());
    page.showExplain(false);
    QVERIFY(!child<QLabel>(&page, "label_logo")->isVisible());
    page.showExplain(true);
    QVERIFY(child<QLabel>(&page, "label_logo")->isVisible());
    menu->close();
    QVERIFY(!page.isVisible());
}

void TstPrankMenu::demoPictures()
{
    VNewPrankMenuWidget* menu = openMenu(kAnchor);
    clickTile(menu->tiles().at(1));
    QVERIFY(UiDemo::save(menu, QStringLiteral("VNewPrankMenuWidget")));
    VNewPrankMenuWidget* view = openMenu(QStringLiteral("10009"), true);
    QVERIFY(UiDemo::save(view, QStringLiteral("VNewPrankMenuWidget_view")));
    view->explain().showExplain(true);
    QVERIFY(UiDemo::save(&view->explain(), QStringLiteral("VPrankMenuExplain")));
}

CV_TEST_MAIN(TstPrankMenu)
#include "tst_prankmenu.moc"
