// The big-spender panel against the in-process local server: the tab
// layouts per room state, a tab switch while a rank is slow, the podium,
// the avatar requests of the rows, the annual look and two panels.
#include "CvLiveDouble.h"
#include "CvLogCapture.h"
#include "LoginChainFixture.h"
#include "TyrantRankInfo.h"
#include "UiDemo.h"
#include "VDevRankCommands.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VSystemConfigMgr.h"
#include "VTyrantList.h"
#include "VTyrantRankDelegate.h"
#include "VTyrantRankModel.h"
#include "vUserImageInfoManager.h"
#include "WebEngineTestMain.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
const QString kRankCommand = QStringLiteral("CenterCmd.getLiveRoomRankList");
const QString kDecorationCommand = QStringLiteral("ActivityCmd.getRoomRankDecoration");

// A wrong name or type is written to the log before the null pointer goes back to the caller, so
// the output tells which child was looked for.
template <class T> T* child(QWidget& widget, const char* name)
{
    T* found = widget.findChild<T*>(QLatin1String(name));
    if (!found)
        qWarning() << "no child" << name;
    return found;
}

// Looked up at each call, so that no test holds the shared model across the reset in cleanup().
VTyrantRankModel* rankModel()
{
    return VLiveMgr::getInstance()->getTyrantRankModel();
}

// System configuration with define 168 at value.
bool loadDecorationDefine(const QTemporaryDir& dir, const QString& value)
{
    // The table holds this one row, so other defines are absent while it is loaded.
    const QJsonArray rows { QJsonObject { { "id", "168" }, { "name", "roomRankDecoration" }, { "value", value } } };
    const QString path = dir.filePath(QStringLiteral("SystemConfig.json"));
    QFile file(path);
    // Truncate matters because init() and the tests write the same path one after the other.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(
        QJsonDocument(QJsonObject { { "type", 1 }, { "name", "SystemConfig" }, { "version", 1 }, { "rows", rows } })
            .toJson());
    // Closing flushes the text to disk before the manager opens the file by its path.
    file.close();
    return VSystemConfigMgr::getInstance()->loadListTable(path);
}

// The list's rows as the panel paints them.
struct RankRows
{
    // The view owns neither model nor delegate: the model must outlive this object, and the
    // delegate is declared before the view so that it is destroyed after it.
    explicit RankRows(VTyrantRankModel& model)
    {
        view.setModel(&model);
        view.setItemDelegate(&delegate);
        view.resize(348, 280);
    }
    VTyrantRankDelegate delegate;
    QListView view;
};

// The picture path is derived from user id and address, the way the image cache names it;
// avatarAskedAtEveryPaint() replaces it afterwards. The score follows the rank, so rank 4 gets
// 4000.
TyrantRankInfo row(int rank, const QString& userId, const QString& url)
{
    TyrantRankInfo info;
    info.rank = rank;
    info.userId = userId;
    info.userName = QStringLiteral("用户") + userId;
    info.headUrl = url;
    info.headPath = vUserImageInfoManager::getImagePathByUrl(userId, url);
    info.rankScore = 1000 * rank;
    info.funLevel = 5;
    return info;
}
} // namespace

// Checks the panel through its named child widgets and through the requests the local server
// records. Each test starts with its own server, a logged-in viewer, the decoration define off and
// room state 2, and tests that need something else override it before they build or update the
// panel. Request counts run from the start of the server, so expected numbers are totals within
// one test. The rank model belongs to VLiveMgr and is shared by the panels; two avatar tests use a
// model of their own instead.
class TstTyrantList : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();
    void groupThousands_data();
    void groupThousands();
    void tabLayouts_data();
    void tabLayouts();
    void tabSwitchDuringSlowReply();
    void podiumAndList();
    void cardsOfNamedEntries();
    void avatarAskedAtEveryPaint();
    void avatarShownOnceStored();
    void annualLook_data();
    void annualLook();
    void twoPanelsBuiltAndDeleted();

private:
    void waitRankShown(VTyrantList& panel, int requests);
    std::unique_ptr<LoginChainFixture> m_fixture;
    QTemporaryDir m_tables;
};

// The define table is reloaded for every test and data row, because an earlier one may have left
// the value 1 behind.
void TstTyrantList::init()
{
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->start());
    QVERIFY(m_fixture->loginViewer());
    QVERIFY(loadDecorationDefine(m_tables, QStringLiteral("0")));
    VLiveMgr::getInstance()->roomState = 2;
}

// The fixture is needed for stopServer(), and it is released after the singletons have been reset.
void TstTyrantList::cleanup()
{
    m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

// The rank command answered `requests` times and the podium filled.
void TstTyrantList::waitRankShown(VTyrantList& panel, int requests)
{
    // The number is the total since the server started, not the requests since the last call. The
    // wait for the name follows because a recorded request does not mean that its reply is already
    // shown.
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->server().requests(kRankCommand).size(), requests, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(child<QLabel>(panel, "label_firstName")->text(), QStringLiteral("神秘人"), 10000);
}

void TstTyrantList::groupThousands_data()
{
    // Commas are placed every three digits from the right: 999 gets none, 1000 is the first with
    // one, and 1234567 gets two. An empty text stays empty.
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("grouped");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("0") << "0"
                       << "0";
    QTest::newRow("999") << "999"
                         << "999";
    QTest::newRow("1000") << "1000"
                          << "1,000";
    QTest::newRow("123456") << "123456"
                            << "123,456";
    QTest::newRow("1234567") << "1234567"
                             << "1,234,567";
}

void TstTyrantList::groupThousands()
{
    QFETCH(QString, digits);
    QFETCH(QString, grouped);
    QCOMPARE(VTyrantList::groupThousands(digits), grouped);
}

void TstTyrantList::tabLayouts_data()
{
    QTest::addColumn<int>("roomState");
    QTest::addColumn<bool>("showTab");
    QTest::addColumn<int>("todayX");
    QTest::addColumn<int>("weekX");
    QTest::addColumn<int>("rankType");
    // Without the list tab, today and week sit at other positions and today is the default, with
    // rank type 16. Room states 2 and 4 share one layout that starts on the list tab with type 19.
    QTest::newRow("personal live room") << 1 << false << 44 << 224 << 16;
    QTest::newRow("channel room") << 2 << true << 132 << 254 << 19;
    QTest::newRow("union live anchor") << 4 << true << 132 << 254 << 19;
}

// Every layout loads the selected tab, also when it was selected already.
void TstTyrantList::tabLayouts()
{
    QFETCH(int, roomState);
    QFETCH(bool, showTab);
    QFETCH(int, todayX);
    QFETCH(int, weekX);
    QFETCH(int, rankType);
    VLiveMgr::getInstance()->roomState = roomState;
    VTyrantList panel;
    panel.applyRoomMode();
    // The panel is never shown in this test, so isVisible() would be false for every child;
    // isHidden() tells whether the tab itself was hidden.
    QCOMPARE(!child<QRadioButton>(panel, "radioButton_list")->isHidden(), showTab);
    QCOMPARE(child<QRadioButton>(panel, "radioButton_today")->x(), todayX);
    QCOMPARE(child<QRadioButton>(panel, "radioButton_week")->x(), weekX);
    QCOMPARE(child<QRadioButton>(panel, showTab ? "radioButton_list" : "radioButton_today")->isChecked(), true);
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->server().requests(kRankCommand).size(), 1, 10000);
    // The tab is checked already, and checking it again emits no toggled signal, so the second
    // request shows that loading does not rely on that signal.
    panel.applyRoomMode();
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->server().requests(kRankCommand).size(), 2, 10000);
    // Both loads must ask for the same rank type and the full range, ranks 1 to 50.
    for (const VDevRequest& request : m_fixture->server().requests(kRankCommand)) {
        QCOMPARE(requestInt(request, "rankType"), rankType);
        QCOMPARE(requestInt(request, "start"), 1);
        QCOMPARE(requestInt(request, "end"), 50);
    }
    QVERIFY(child<QLabel>(panel, "label_list")->styleSheet().contains(QLatin1String("rgba(76, 88, 255, 100%)")));
}

// The show rank is still out when the week tab is chosen: only the week
// rank (its users the other way round) fills the list.
void TstTyrantList::tabSwitchDuringSlowReply()
{
    CvLogCapture log;
    // Has to be set before applyRoomMode(), which sends the show rank request that is meant to
    // stay open.
    VDevRankCommands::setSlow(m_fixture->server(), true);
    VTyrantList panel;
    QAbstractItemModelTester tester(rankModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    panel.applyRoomMode();
    child<QRadioButton>(panel, "radioButton_week")->setChecked(true);
    // Two recorded requests show that the show rank had really been asked for and was not just
    // skipped by the switch.
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->server().requests(kRankCommand).size(), 2, 10000);
    // This log line marks the moment the week rank is in; the model is read after it.
    QTRY_VERIFY_WITH_TIMEOUT(log.joined().contains(QStringLiteral("获取豪客周榜信息成功")), 10000);
    VTyrantRankModel* model = rankModel();
    // Week: 10010 down to 10001 from rank 2; the show rank has 10003 at rank 4.
    QCOMPARE(model->getTopUserId(2), QStringLiteral("10010"));
    QCOMPARE(model->index(0).data().value<TyrantRankInfo>().userId, QStringLiteral("10008"));
    // The superseded page is dropped without a line of its own.
    QVERIFY(!log.joined().contains(QLatin1String("getTyrantRankData")));
    QVERIFY(child<QLabel>(panel, "label_week")->styleSheet().contains(QLatin1String("rgba(76, 88, 255, 100%)")));
}

// Anonymous first place: no badge, contribution higher up, no card; a
// seven-digit score with two separators; the rows below the podium.
void TstTyrantList::podiumAndList()
{
    VTyrantList panel;
    panel.applyRoomMode();
    waitRankShown(panel, 1);
    // A user name is shown as typed, so markup in it must not be interpreted.
    QCOMPARE(child<QLabel>(panel, "label_firstName")->textFormat(), Qt::PlainText);
    QVERIFY(child<QWidget>(panel, "firstWidget")->isHidden());
    QCOMPARE(child<QLabel>(panel, "label_firstNum")->text(), QStringLiteral("贡献1,234,567"));
    // With the badge hidden the contribution moves up to y 88; second place, which has a badge,
    // keeps it at 108.
    QCOMPARE(child<QLabel>(panel, "label_firstNum")->y(), 88);
    QVERIFY(!child<QWidget>(panel, "secondWidget")->isHidden());
    QCOMPARE(child<QLabel>(panel, "label_secondNum")->y(), 108);
    QCOMPARE(child<QLabel>(panel, "label_secondName")->text(), QStringLiteral("演示观众"));
    QCOMPARE(child<QLabel>(panel, "label_secondNum")->text(), QStringLiteral("贡献50,000"));
    QCOMPARE(child<QLabel>(panel, "label_giftNum")->text(), QStringLiteral("2,345,678"));
    QVERIFY(rankModel()->rowCount() > 0);
    QVERIFY(!child<QListView>(panel, "listView")->isHidden());
    QVERIFY(child<QLabel>(panel, "label_info")->isHidden());
    // The avatar is downloaded after the rank has arrived, so it is waited for. Until then the
    // label returns a null pixmap.
    QTRY_VERIFY_WITH_TIMEOUT(!child<QLabel>(panel, "label_secLogo")->pixmap(Qt::ReturnByValue).isNull(), 10000);
    QVERIFY(UiDemo::save(&panel, QStringLiteral("VTyrantList")));
}

// A podium press or a row release opens the user's card, never an
// anonymous entry's.
void TstTyrantList::cardsOfNamedEntries()
{
    const QString detail = QStringLiteral("MyCmd.getUserDetail");
    // The live area's room button on a card asks for the user's details on a
    // timer of its own; the double's plain one leaves the card's requests alone.
    CvLiveDouble ports;
    VTyrantList panel;
    // Mouse clicks need real geometry, so the panel gets its preferred size and is shown.
    panel.resize(panel.sizeHint());
    panel.applyRoomMode();
    panel.show();
    waitRankShown(panel, 1);
    // First place is anonymous and must send nothing. If it did, the count would pass 1 or the
    // first request would name another user than 10001.
    QTest::mouseClick(child<QWidget>(panel, "widget_first"), Qt::LeftButton);
    QTest::mouseClick(child<QWidget>(panel, "widget_second"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->server().requests(detail).size(), 1, 10000);
    QCOMPARE(requestText(m_fixture->server().requests(detail).first(), "userId"), QStringLiteral("10001"));
    auto* list = child<QListView>(panel, "listView");
    // visualRect() is in viewport coordinates, so the click goes to the viewport and not to the
    // list widget.
    const QRect rowRect = list->visualRect(rankModel()->index(0));
    // mouseClick sends a press and a release; the release is what opens the card of a row.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowRect.center());
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->server().requests(detail).size(), 2, 10000);
    QCOMPARE(requestText(m_fixture->server().requests(detail).last(), "userId"),
             rankModel()->index(0).data().value<TyrantRankInfo>().userId);
}

// A row whose avatar file is missing asks for it at every paint, also after
// a failed download.
void TstTyrantList::avatarAskedAtEveryPaint()
{
    // Files outside the image cache are refused at once, each time asked.
    VTyrantRankModel model;
    for (const char* name : { "a1.png", "a2.png" }) {
        // The row count is 0 and then 1, which gives rank 4 with user 20001 and rank 5 with user
        // 20002.
        TyrantRankInfo info = row(model.rowCount() + 4, QStringLiteral("2000%1").arg(model.rowCount() + 1),
                                  m_fixture->server().httpBase() + QStringLiteral("/res/avatar/") + name);
        info.headPath = QStringLiteral("elsewhere/") + QLatin1String(name);
        model.appendData(info);
    }
    RankRows rows(model);
    QListView& view = rows.view;
    // The first paint lays the rows out.
    view.grab();
    // Lets the work queued by the first paint finish before the log is captured, so the counts
    // below start from zero.
    QCoreApplication::processEvents();
    CvLogCapture log;
    // Two paints follow each other directly, and the third comes after the event loop has run.
    // With three lines per file, neither a request just made nor a finished failure keeps a paint
    // from asking.
    view.grab();
    view.grab();
    QCoreApplication::processEvents();
    view.grab();
    const QStringList asked = log.takeLines().filter(QStringLiteral("elsewhere/"));
    for (const char* name : { "a1.png", "a2.png" })
        QCOMPARE(asked.filter(QLatin1String(name)).size(), 3);
}

// Once the file is stored, paints draw it and ask nothing more.
void TstTyrantList::avatarShownOnceStored()
{
    const QString path = QStringLiteral("/res/avatar/a1.png");
    VTyrantRankModel model;
    model.appendData(row(4, QStringLiteral("20001"), m_fixture->server().httpBase() + path));
    const QString file = model.index(0).data().value<TyrantRankInfo>().headPath;
    // A file stored by an earlier run would be drawn at once, and the download would never start.
    QFile::remove(file);
    RankRows rows(model);
    QListView& view = rows.view;
    // This paint finds no file and starts the download that the next line waits for.
    view.grab();
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(file), 10000);
    // Several paints may have asked before the file arrived, so the count is a baseline of at
    // least 1 and not an exact number.
    const int asked = m_fixture->server().httpRequests(path).size();
    QVERIFY(asked >= 1);
    view.grab();
    view.grab();
    // Two further paints leave the request count unchanged, so the rows now come from the stored
    // file.
    QCOMPARE(m_fixture->server().httpRequests(path).size(), asked);
}

void TstTyrantList::annualLook_data()
{
    QTest::addColumn<QString>("define");
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<int>("background"); // 0: the standard look
    // Odd levels have a look: 1, 3 and 5 map to backgrounds 1, 2 and 3. Level 2 and a room without
    // a level keep the standard look. The last row reuses the room of level 3 to show that the
    // define alone can switch the look off.
    QTest::newRow("level 1") << "1"
                             << "880001" << 1;
    QTest::newRow("level 3") << "1"
                             << "880002" << 2;
    QTest::newRow("level 5") << "1"
                             << "880003" << 3;
    QTest::newRow("level 2") << "1"
                             << "880004" << 0;
    QTest::newRow("no level") << "1"
                              << "880005" << 0;
    QTest::newRow("define off") << "0"
                                << "880002" << 0;
}

void TstTyrantList::annualLook()
{
    QFETCH(QString, define);
    QFETCH(QString, roomId);
    QFETCH(int, background);
    // Replaces the 0 loaded by init(), and must happen before the panel is shown and looks at the
    // define.
    QVERIFY(loadDecorationDefine(m_tables, define));
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), roomId);
    VTyrantList panel;
    // The decoration goes first, so its answer is in when the rank shows.
    panel.show();
    panel.applyRoomMode();
    auto* wing = child<QWidget>(panel, "widget_annualWing1");
    auto* second = child<QWidget>(panel, "widget_second");
    // With the define off no decoration request is sent, so waiting for one would time out.
    if (define == QLatin1String("1"))
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture->server().requests(kDecorationCommand).size(), 1, 10000);
    if (background > 0) {
        QTRY_VERIFY_WITH_TIMEOUT(!wing->isHidden(), 10000);
        QVERIFY(child<QWidget>(panel, "widget_background")
                    ->styleSheet()
                    .contains(QStringLiteral("rankBg%1.png").arg(background)));
        QVERIFY(child<QLabel>(panel, "label_jiantou")->isHidden());
        // The annual look moves second place up to y 20; in the standard look it sits at 40.
        QCOMPARE(second->y(), 20);
        waitRankShown(panel, 1);
        QCOMPARE(child<QLabel>(panel, "label_firstName")->styleSheet(), QStringLiteral("color: white;"));
        // The annual icon is a picture that arrives later, so it is waited for and not read at
        // once.
        QTRY_VERIFY_WITH_TIMEOUT(!child<QLabel>(panel, "label_annualIcon2")->pixmap(Qt::ReturnByValue).isNull(), 10000);
        if (background == 2)
            QVERIFY(UiDemo::save(&panel, QStringLiteral("VTyrantList_annual")));
        return;
    }
    // Nothing signals that a look was not applied, so the shown rank serves as the point after
    // which the negative checks are made.
    waitRankShown(panel, 1);
    QVERIFY(wing->isHidden());
    QVERIFY(child<QWidget>(panel, "widget_background")->styleSheet().isEmpty());
    QVERIFY(!child<QLabel>(panel, "label_jiantou")->isHidden());
    QCOMPARE(second->y(), 40);
    if (define != QLatin1String("1"))
        QCOMPARE(m_fixture->server().requests(kDecorationCommand).size(), 0);
}

// The standard-look snapshot is each panel's own: a second panel returns
// from the annual look after the first is gone.
void TstTyrantList::twoPanelsBuiltAndDeleted()
{
    QVERIFY(loadDecorationDefine(m_tables, QStringLiteral("1")));
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QStringLiteral("880002"));
    auto first = std::make_unique<VTyrantList>();
    auto second = std::make_unique<VTyrantList>();
    // Showing a panel is enough to load its decoration; the rank is loaded by applyRoomMode(),
    // which comes much later here.
    first->show();
    second->show();
    QTRY_VERIFY_WITH_TIMEOUT(!child<QWidget>(*first, "widget_annualWing1")->isHidden(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!child<QWidget>(*second, "widget_annualWing1")->isHidden(), 10000);
    // The first panel goes while the second still wears the annual look, so the values the second
    // returns to cannot depend on the first.
    first.reset();
    // Level 2 has no annual look, as in the annualLook() rows, so the next answer must bring the
    // standard one back.
    VDevRankCommands::setDecoration(m_fixture->server(), QStringLiteral("880002"), 2);
    // show() on a visible widget does nothing, so the panel is hidden first to make it ask for the
    // decoration again.
    second->hide();
    second->show();
    QTRY_VERIFY_WITH_TIMEOUT(child<QWidget>(*second, "widget_annualWing1")->isHidden(), 10000);
    QCOMPARE(child<QWidget>(*second, "widget_second")->y(), 40);
    QVERIFY(child<QWidget>(*second, "widget_background")->styleSheet().isEmpty());
    // Back in the standard look the podium names are dark again.
    second->applyRoomMode();
    // One request is the right total although two panels were shown, because none of the earlier
    // show() calls loads a rank.
    waitRankShown(*second, 1);
    QCOMPARE(child<QLabel>(*second, "label_firstName")->styleSheet(), QStringLiteral("color: #222324;"));
    QCOMPARE(child<QLabel>(*second, "label_list")->styleSheet(),
             QStringLiteral("QLabel { background-color:rgba(76, 88, 255, 100%); }"));
}

// The macro takes the test class by name; the .moc include after it supplies the meta-object code
// for the Q_OBJECT class defined above.
CV_WEBENGINE_TEST_MAIN(TstTyrantList)
#include "tst_tyrantlist.moc"
