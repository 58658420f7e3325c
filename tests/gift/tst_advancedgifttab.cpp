// The advanced-gift tab: unlocked gifts placed first, the group counts a gift
// offers, where a send goes, and the nobility level a locked gift opens.
#include "BagCmd.h"
#include "BuilderCheck.h"
#include "CvLiveDouble.h"
#include "CvLogCapture.h"
#include "CvResources.h"
#include "CvTestFiles.h"
#include "CvTestMain.h"
#include "PromiseOutcome.h"
#include "vAdvancedGiftItem.h"
#include "vAdvancedGiftScroll.h"
#include "VDevAccounts.h"
#include "VDevServer.h"
#include "VEverCharge.h"
#include "VGiftListMgr.h"
#include "vGiftManager.h"
#include "vGiftPanel.h"
#include "VGlobalConfig.h"
#include "vH5WebConfigMgr.h"
#include "VLiveSession.h"
#include "VNobilityListMgr.h"
#include "VPublicConfigMgr.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Upper bound for the polling waits. QTRY macros return as soon as their condition holds, so a
// large value costs time only in a failing run.
constexpr int kWaitMs = 30000;
// The account whose session init() opens. Sends to the whole mic must leave this id out, which is
// why sendGoesTo_data() puts it among the anchors.
const QString kOwn = QStringLiteral("10001");
// The expected send lines in sendGoesTo_data() spell this id out as 880001, so the two have to
// change together.
const QString kRoom = QStringLiteral("880001");
// Server time of the tests, inside every sale window but the expired one.
constexpr qint64 kNowSeconds = 1800000000;

// Fields in extra win over the defaults, because QJsonObject::insert() replaces the value of an
// existing key. With { maxGroup: 1 } the row holds 1 instead of 99, while { displayState: 2 } adds
// a field the default row lacks.
QJsonObject giftRow(const QString& id, const QString& name, QJsonObject extra = {})
{
    QJsonObject row { { QStringLiteral("id"), id },
                      { QStringLiteral("name"), name },
                      { QStringLiteral("price"), 100 },
                      { QStringLiteral("image"), id + QStringLiteral(".png") },
                      { QStringLiteral("maxGroup"), 99 } };
    for (auto it = extra.begin(); it != extra.end(); ++it)
        row.insert(it.key(), it.value());
    return row;
}

// Each id stands for one case. U2 is inside a window of 60 seconds either side of the test clock
// and OLD ended one second before it. The placement test expects displayState 2 to stay visible
// and 1 to be dropped. Ids starting with L become locked in record(), so a new unlocked gift needs
// another first letter.
QJsonArray giftRows()
{
    return QJsonArray {
        giftRow(QStringLiteral("U1"), QStringLiteral("开心果")),
        giftRow(QStringLiteral("U2"), QStringLiteral("水晶鞋"),
                { { QStringLiteral("startTime"), kNowSeconds - 60 }, { QStringLiteral("endTime"), kNowSeconds + 60 } }),
        giftRow(QStringLiteral("U3"), QStringLiteral("金话筒"), { { QStringLiteral("displayState"), 2 } }),
        giftRow(QStringLiteral("L1"), QStringLiteral("皇冠")),
        giftRow(QStringLiteral("L2"), QStringLiteral("权杖")),
        giftRow(QStringLiteral("OLD"), QStringLiteral("过期"), { { QStringLiteral("endTime"), kNowSeconds - 1 } }),
        giftRow(QStringLiteral("HID"), QStringLiteral("隐藏"), { { QStringLiteral("displayState"), 1 } }),
        giftRow(QStringLiteral("C1"), QStringLiteral("一个"), { { QStringLiteral("maxGroup"), 1 } }),
        giftRow(QStringLiteral("C0"), QStringLiteral("零个"), { { QStringLiteral("maxGroup"), 0 } }),
        giftRow(QStringLiteral("CN"), QStringLiteral("不限"), { { QStringLiteral("maxGroup"), -1 } }),
        giftRow(QStringLiteral("C520"), QStringLiteral("我爱你"), { { QStringLiteral("maxGroup"), 520 } }),
        giftRow(QStringLiteral("C9999"), QStringLiteral("很多"), { { QStringLiteral("maxGroup"), 9999 } }),
        giftRow(QStringLiteral("T1"), QStringLiteral("限时"), { { QStringLiteral("sendInterval"), 10 } }),
    };
}

// Wraps the rows in the envelope the table loaders are given here. A false result means the file
// was not written, so callers check it before loading. Rewriting a path changes nothing in a
// manager until its load call runs again.
bool writeTable(const QString& path, int type, const QString& name, const QJsonArray& rows)
{
    const QJsonObject table { { QStringLiteral("type"), type },
                              { QStringLiteral("name"), name },
                              { QStringLiteral("version"), 1 },
                              { QStringLiteral("rows"), rows } };
    return CvTestFiles::writeFile(path, QJsonDocument(table).toJson());
}

// "U1" unlocked, "L1" (any id starting with L) locked, wealth level gate.
AuthorityGiftInfo record(const QString& id, int levelType = 1)
{
    AuthorityGiftInfo info;
    info.giftId = id;
    info.levelType = levelType;
    // The limit and the noble id below differ on purpose for the checks: useOpensNobleLevel() sees
    // 30 or 3 in the opened window's arguments and so can tell which field was used.
    info.levelLimit = 30;
    // The lock follows from the id alone, so "L1" is locked and "U1" is not, with no second list
    // to keep in step.
    info.isLock = id.startsWith(QLatin1Char('L'));
    info.giftRadio = 1.5;
    info.releaseLockNobleId = 3;
    return info;
}

QJsonObject configRow(int id, const QString& value)
{
    return QJsonObject { { QStringLiteral("id"), QString::number(id) }, { QStringLiteral("value"), value } };
}

// Keeps the order of the ids, which stands for the order of the server's reply. The placement test
// depends on that order surviving up to reload().
QList<AuthorityGiftInfo> records(const QStringList& ids)
{
    QList<AuthorityGiftInfo> list;
    for (const QString& id : ids)
        list.append(record(id));
    return list;
}

} // namespace

// Qt Test runs initTestCase() once and init() and cleanup() around each data row. Server, panel
// and tab are therefore new for each row, while the managers, the configuration and the live
// session are singletons whose state carries over. A test that changes a singleton must either
// have it reset in cleanup() or set what it needs itself.
class TstAdvancedGiftTab : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void placement_data();
    void placement();
    void groupCounts_data();
    void groupCounts();
    void sendGoesTo_data();
    void sendGoesTo();
    void sendNeedsReceiver();
    void sendWhileCoolingDown_data();
    void sendWhileCoolingDown();
    void wealthTip_data();
    void wealthTip();
    void useOpensNobleLevel_data();
    void useOpensNobleLevel();
    void selectIndexOutOfRange_data();
    void selectIndexOutOfRange();
    void rechargeLevelButton();
    void rechargeLevelPage_data();
    void rechargeLevelPage();

private:
    void build(const QStringList& ids);
    // Looked up by object name at each call, so it follows the tab of the current row. Renaming
    // the widget makes this return null.
    QComboBox* combo() const { return m_tab->findChild<QComboBox*>(QStringLiteral("comboBoxNum")); }
    QPushButton* button(const char* name) const { return m_tab->findChild<QPushButton*>(QLatin1String(name)); }

    // The sends so far of a command: receivers, gift, count, room, group count.
    QStringList sentLines(const QString& command) const;
    // Waits for an answer sent now: every earlier command has arrived.
    void settleServer();

    // Tests fill anchorIds to say who is on the mic and read calls to see which windows or pages
    // were asked for. It lives as long as the test object, so both lists have to be cleared
    // between uses.
    CvLiveDouble m_live;
    QTemporaryDir m_dir;
    // Replaced for each row, so the requests that sentLines() reads belong to the current row.
    std::unique_ptr<VDevServer> m_server;
    std::unique_ptr<vGiftPanel> m_panel;
    // The panel owns the tab as its parent. QPointer turns null when the panel is destroyed, so no
    // dangling pointer is left between rows.
    QPointer<vAdvancedGiftScroll> m_tab;
};

void TstAdvancedGiftTab::initTestCase()
{
    QCOMPARE(cv::resourcesAnchor(), 1);
    QVERIFY(m_dir.isValid());
    QVERIFY(writeTable(m_dir.filePath(QStringLiteral("GiftList.json")), 24, QStringLiteral("GiftList"), giftRows()));
    QVERIFY(VGiftListMgr::getInstance()->loadGiftListTable(m_dir.filePath(QStringLiteral("GiftList.json"))));
    // CV_SOURCE_DIR must name the source tree. Without it the path starts at /config, the load
    // fails and the whole run stops here.
    const QString nobles
        = qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/dataTable/NobleConsume.json");
    QVERIFY(VNobilityListMgr::getInstance()->loadNobleConsumeInfoListTable(nobles));
    VGlobalConfig* config = VGlobalConfig::getInstance();
    config->setConfig(QStringLiteral("userId"), kOwn);
    config->setConfig(QStringLiteral("roomId"), kRoom);
    // The session clock takes milliseconds, while the sale windows in the gift rows are in
    // seconds, hence the factor of 1000.
    VLiveSession::getInstance()->updateServerClock(kNowSeconds * 1000);
}

// The order matters: server, then session id, then panel, because building the panel already sends
// requests that need the first two. A failed check here skips the test body of the row.
void TstAdvancedGiftTab::init()
{
    m_server = std::make_unique<VDevServer>();
    QVERIFY(useBuilderServer(*m_server));
    // Sessions belong to the server just created, so the id stored by the previous row is of no
    // use and has to be replaced in the configuration.
    const VDevAccounts::Session* session = m_server->accounts().openSession(kOwn);
    QVERIFY(session);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("sessionId"), session->id);
    m_panel = std::make_unique<vGiftPanel>();
    m_tab = new vAdvancedGiftScroll(m_panel.get());
    m_panel->resize(440, 320);
    m_tab->resize(420, 300);
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
    // The panel asks the server at construction: the connection to the last row's server is gone first.
    settleServer();
}

// The panel goes before the server, so the widgets are destroyed while the server they talk to
// still exists. The gift list and the anchors outlive the row and are emptied here; otherwise the
// next row would start with them.
void TstAdvancedGiftTab::cleanup()
{
    m_panel.reset();
    vGiftManager::getInstance()->setAuthorityGiftList({});
    m_live.anchorIds.clear();
    m_server.reset();
}

// Turns each recorded request into one line that can be compared as text. A send of U1 to two
// receivers in a group of 10 reads "20001,20002 U1 1 880001 10".
QStringList TstAdvancedGiftTab::sentLines(const QString& command) const
{
    QStringList lines;
    for (const VDevRequest& request : m_server->requests(command)) {
        const VProtoBufMessage& m = *request.message;
        // BagCmd.sendGifts carries userId as a repeated field, while the other send command
        // carries a single one. Both become a list, so the line format below is the same.
        const QStringList receivers = command == QLatin1String("BagCmd.sendGifts")
            ? m.getRepeatedString(QStringLiteral("userId"))
            : QStringList { m.stringValue(QStringLiteral("userId")) };
        // The two-argument arg() fills %1 and %2 in one pass. Each later arg() takes the lowest
        // marker still left, so the calls must stay in the order of the fields.
        lines.append(QStringLiteral("%1 %2 %3 %4 %5")
                         .arg(receivers.join(QLatin1Char(',')), m.stringValue(QStringLiteral("giftId")))
                         .arg(m.intValue(QStringLiteral("giftNum")))
                         .arg(m.stringValue(QStringLiteral("roomId")))
                         .arg(m.intValue(QStringLiteral("groupNum"))));
    }
    return lines;
}

// A check that no command was sent means little while one could still be on its way. On timeout
// the macro leaves only this helper: the row is marked failed, but the caller runs on.
void TstAdvancedGiftTab::settleServer()
{
    const auto probe = trackPromise(BagCmd_getWeekStarGiftList());
    QTRY_VERIFY_WITH_TIMEOUT(probe->settled, kWaitMs);
}

// Stores the list first, since reload() takes no arguments and lays out what the manager holds.
// New cells replace the old ones, so cell pointers and selections must be taken after this call.
void TstAdvancedGiftTab::build(const QStringList& ids)
{
    vGiftManager::getInstance()->setAuthorityGiftList(records(ids));
    m_tab->reload();
}

void TstAdvancedGiftTab::placement_data()
{
    QTest::addColumn<QStringList>("reply");
    QTest::addColumn<QStringList>("grid");
    // Locked and unlocked gifts each keep their reply order: L1 U1 L2 U2 U3 becomes U1 U2 U3
    // followed by L1 L2.
    QTest::newRow("unlocked first") << QStringList { "L1", "U1", "L2", "U2", "U3" }
                                    << QStringList { "U1", "U2", "U3", "L1", "L2" };
    QTest::newRow("expired and hidden dropped")
        << QStringList { "OLD", "L1", "HID", "U1" } << QStringList { "U1", "L1" };
    QTest::newRow("none left") << QStringList { "OLD", "HID" } << QStringList {};
    QTest::newRow("empty list") << QStringList {} << QStringList {};
}

void TstAdvancedGiftTab::placement()
{
    QFETCH(QStringList, reply);
    QFETCH(QStringList, grid);
    vGiftManager::getInstance()->setAuthorityGiftList(records(reply));
    // A second reload replaces the cells instead of adding to them.
    m_tab->reload();
    QCOMPARE(m_tab->reload(), grid.size());
    // Counted without returning to the event loop, so the cells of the first reload must have left
    // the tab by now. Cells merely waiting for deleteLater() would still be children and be
    // counted.
    QCOMPARE(m_tab->findChildren<vAdvancedGiftItem*>().size(), grid.size());
    auto* layout = m_tab->findChild<QGridLayout*>(QStringLiteral("gridLayoutGift"));
    QVERIFY(layout);
    for (int i = 0; i < grid.size(); ++i) {
        // The grid is four columns wide and filled row by row: index 3 is row 0, column 3, and
        // index 4 is row 1, column 0.
        QLayoutItem* item = layout->itemAtPosition(i / 4, i % 4);
        QVERIFY2(item && item->widget(), qPrintable(QString::number(i)));
        QCOMPARE(item->widget()->property("giftId").toString(), grid.at(i));
        QCOMPARE(item->widget()->property("sendType").toInt(), 0);
        QCOMPARE(qobject_cast<vAdvancedGiftItem*>(item->widget())->data().isLock, grid.at(i).startsWith('L'));
    }
}

void TstAdvancedGiftTab::groupCounts_data()
{
    QTest::addColumn<QString>("giftId");
    QTest::addColumn<QStringList>("texts");
    // Each text is a name, a space and the count, and the test cuts the number out after that
    // space. The list is ascending, so each expected result is its first few entries.
    const QStringList all { "一心一意 1", "十全十美 10",   "好运连连 66",   "要抱抱 188",
                            "我爱你 520", "一生一世 1314", "生生世世 3344", "发发发 8888" };
    QTest::newRow("max group 1") << "C1" << QStringList(all.mid(0, 1));
    QTest::newRow("max group 0") << "C0" << QStringList(all.mid(0, 1));
    QTest::newRow("no max group") << "CN" << QStringList(all.mid(0, 1));
    // The limit is inclusive. A maximum of 99 stops after 66 because 188 is too large, while a
    // maximum of 520 still offers 520. Maximums of 1, 0 and -1 all leave the single count 1.
    QTest::newRow("max group 99") << "U1" << QStringList(all.mid(0, 3));
    QTest::newRow("max group 520") << "C520" << QStringList(all.mid(0, 5));
    QTest::newRow("max group 9999") << "C9999" << all;
}

void TstAdvancedGiftTab::groupCounts()
{
    QFETCH(QString, giftId);
    QFETCH(QStringList, texts);
    build({ giftId });
    QSignalSpy clicked(m_tab.data(), &vAdvancedGiftScroll::sigGiftClicked);
    m_tab->selectIndex(0);
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.at(0).at(0).toString(), giftId);
    QStringList shown;
    for (int i = 0; i < combo()->count(); ++i) {
        shown.append(combo()->itemText(i));
        // The item data must carry the same number as the text, for example 10 for "十全十美 10".
        QCOMPARE(combo()->itemData(i).toInt(), texts.at(i).section(' ', 1).toInt());
    }
    QCOMPARE(shown, texts);
    // The label over the combo shows the chosen count.
    combo()->setCurrentIndex(combo()->count() - 1);
    // The label is found by type alone, as a child of the combo. Its text is polled because it may
    // change only after events have run.
    auto* count = combo()->findChild<QLabel*>();
    QVERIFY(count);
    QTRY_COMPARE_WITH_TIMEOUT(count->text(), texts.last().section(' ', 1), kWaitMs);
}

void TstAdvancedGiftTab::sendGoesTo_data()
{
    QTest::addColumn<bool>("sendAll");
    QTest::addColumn<QStringList>("anchors");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("sends");
    // Own id is removed both times it occurs and the others keep their order. In the line, 1 is
    // the gift count and 10 the group count chosen in the combo.
    QTest::newRow("whole mic, own id twice") << true << QStringList { kOwn, "20001", kOwn, "20002" }
                                             << "BagCmd.sendGifts" << QStringList { "20001,20002 U1 1 880001 10" };
    QTest::newRow("whole mic, own id only") << true << QStringList { kOwn } << "BagCmd.sendGifts" << QStringList();
    // With sending to all switched off the anchors play no part: the gift goes to 30003, the
    // selected user. That user is selected in the other rows too, which shows that a send to the
    // whole mic ignores the selection.
    QTest::newRow("chosen receiver") << false << QStringList { kOwn, "20001" } << "BagCmd.sendGiftNew"
                                     << QStringList { "30003 U1 1 880001 10" };
}

void TstAdvancedGiftTab::sendGoesTo()
{
    QFETCH(bool, sendAll);
    QFETCH(QStringList, anchors);
    QFETCH(QString, command);
    QFETCH(QStringList, sends);
    m_live.anchorIds = anchors;
    m_panel->setSendAll(sendAll);
    m_panel->setSelectedUserId(QStringLiteral("30003"));
    build({ "U1" });
    m_tab->selectIndex(0);
    // Index 1 is the count 10, as U1 has a maximum group of 99 and offers 1, 10 and 66.
    combo()->setCurrentIndex(1);
    QTest::mouseClick(button("pushButton_send"), Qt::LeftButton);
    // The send is in flight, then settled (the server knows no gift U1): the button comes back.
    QVERIFY(!button("pushButton_send")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(button("pushButton_send")->isEnabled(), kWaitMs);
    // Needed most by the row without a receiver: only after a later request has been answered does
    // an empty list show that nothing was sent.
    settleServer();
    QCOMPARE(sentLines(command), sends);
}

// Covers the two guards in turn. Without a selected gift the slot shows a toast. With a gift but
// no receiver it raises a popup, and the captured log shows that the gift manager's send was not
// reached. No receiver is chosen here because the panel is new.
void TstAdvancedGiftTab::sendNeedsReceiver()
{
    QSignalSpy notices(VLiveSession::getInstance(), &VLiveSession::sigPopupNotify);
    QSignalSpy toasts(VLiveSession::getInstance(), &VLiveSession::sigShowToast);
    build({ "U1" });
    m_tab->sltSendGift();
    QCOMPARE(toasts.size(), 1);
    QCOMPARE(toasts.at(0).at(0).toString(), QStringLiteral("请选择礼物"));
    m_tab->selectIndex(0);
    CvLogCapture log;
    QTest::mouseClick(button("pushButton_send"), Qt::LeftButton);
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices.at(0).at(0).toString(), QStringLiteral("未选择送礼对象"));
    QVERIFY(!log.joined().contains(QStringLiteral("vGiftManager::sendGift")));
}

void TstAdvancedGiftTab::sendWhileCoolingDown_data()
{
    QTest::addColumn<QString>("giftId");
    QTest::addColumn<QVariant>("coolingDown");
    QTest::addColumn<bool>("sent");
    QTest::newRow("cooling down") << "T1" << QVariant(true) << false;
    QTest::newRow("interval over") << "T1" << QVariant(false) << true;
    // An invalid QVariant stands for a cell without the flag, which is different from a flag set
    // to false.
    QTest::newRow("no interval") << "U1" << QVariant() << true;
}

void TstAdvancedGiftTab::sendWhileCoolingDown()
{
    QFETCH(QString, giftId);
    QFETCH(QVariant, coolingDown);
    QFETCH(bool, sent);
    m_panel->setSelectedUserId(QStringLiteral("30003"));
    build({ giftId });
    auto* cell = m_tab->findChild<vAdvancedGiftItem*>();
    QVERIFY(cell);
    // The table's send interval gives the cell its cool-down flag, off at first.
    QCOMPARE(cell->property("sendTimeInterval"), giftId == QLatin1String("T1") ? QVariant(false) : QVariant());
    // Set after build(), since a reload would create a new cell. Setting a dynamic property to an
    // invalid QVariant removes it, so the U1 row keeps its cell without a flag.
    cell->setProperty("sendTimeInterval", coolingDown);
    m_tab->selectIndex(0);
    QSignalSpy cooldowns(vGiftManager::getInstance(), &vGiftManager::sigUpdateCooldownGiftData);
    CvLogCapture log;
    QTest::mouseClick(button("pushButton_send"), Qt::LeftButton);
    // The log line marks the branch that stops at the cool-down, so it must appear exactly when
    // nothing is sent.
    QCOMPARE(log.joined().contains(QStringLiteral("sendGift cooldown true")), !sent);
    // The server refuses the unknown gift: the button comes back, and no cool-down starts.
    QTRY_VERIFY_WITH_TIMEOUT(button("pushButton_send")->isEnabled(), kWaitMs);
    settleServer();
    QCOMPARE(sentLines(QStringLiteral("BagCmd.sendGiftNew")).size(), sent ? 1 : 0);
    QCOMPARE(cooldowns.size(), 0);
}

void TstAdvancedGiftTab::wealthTip_data()
{
    QTest::addColumn<QString>("giftId");
    QTest::addColumn<double>("radio");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("use");
    // The factor is printed without needless decimals: 1.5 stays 1.5, while 2.0 becomes 2. A
    // locked gift shows the nobility hint instead and its factor is not printed.
    QTest::newRow("unlocked 1.5") << "U1" << 1.5 << "赠送开心果可获得1.5倍财富值" << QString();
    QTest::newRow("unlocked 2") << "U1" << 2.0 << "赠送开心果可获得2倍财富值" << QString();
    QTest::newRow("locked") << "L1" << 2.0 << "开通男爵获得等级加持"
                            << "财富等级LV30解锁";
}

void TstAdvancedGiftTab::wealthTip()
{
    QFETCH(QString, giftId);
    QFETCH(double, radio);
    QFETCH(QString, tip);
    QFETCH(QString, use);
    AuthorityGiftInfo info = record(giftId);
    info.giftRadio = radio;
    vGiftManager::getInstance()->setAuthorityGiftList({ info });
    m_tab->reload();
    QSignalSpy canSendAll(m_tab.data(), &vAdvancedGiftScroll::sigCanSendAll);
    m_tab->selectIndex(0);
    QLabel* shown = nullptr;
    // The tip label is recognised by being visible, and the last visible one wins. Another visible
    // label placed directly on the tab could be taken for the tip.
    for (QLabel* label : m_tab->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (label->isVisibleTo(m_tab))
            shown = label;
    }
    QVERIFY(shown);
    QCOMPARE(shown->text(), tip);
    // The unlock button and the send frame exclude each other: a locked gift shows the first, an
    // unlocked one the second.
    QCOMPARE(button("pushButton_use")->isVisibleTo(m_tab), !use.isEmpty());
    QCOMPARE(m_tab->findChild<QFrame*>(QStringLiteral("frame_send"))->isVisibleTo(m_tab), use.isEmpty());
    if (!use.isEmpty())
        QCOMPARE(button("pushButton_use")->text(), use);
    QCOMPARE(canSendAll.size(), 1);
    QCOMPARE(canSendAll.at(0).at(0).toBool(), true);
}

// A level of -1 means that no noble window may open. Level type 1 opens the noble id that releases
// the gift, 3 in record(), while type 2 opens the level limit, 30.
void TstAdvancedGiftTab::useOpensNobleLevel_data()
{
    QTest::addColumn<int>("levelType");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("use");
    QTest::newRow("wealth level opens the releasing noble") << 1 << 3 << "财富等级LV30解锁";
    QTest::newRow("nobility opens its limit") << 2 << 30 << "开通贵族";
    QTest::newRow("guard group opens nothing") << 3 << -1 << "加入TA的守护团";
    QTest::newRow("vip opens nothing") << 5 << -1 << "未达到赠送条件";
}

void TstAdvancedGiftTab::useOpensNobleLevel()
{
    QFETCH(int, levelType);
    QFETCH(int, level);
    QFETCH(QString, use);
    vGiftManager::getInstance()->setAuthorityGiftList({ record(QStringLiteral("L1"), levelType) });
    m_tab->reload();
    m_tab->selectIndex(0);
    QCOMPARE(button("pushButton_use")->text(), use);
    // Calls noted while the panel was built or the gift selected would otherwise be counted as
    // results of the click.
    m_live.calls.clear();
    QTest::mouseClick(button("pushButton_use"), Qt::LeftButton);
    const QStringList opened = m_live.calls.filter(QStringLiteral("openNobleWindow"));
    if (level < 0)
        QVERIFY(opened.isEmpty());
    else
        QCOMPARE(opened, QStringList { QStringLiteral("openNobleWindow %1, false").arg(level) });
}

void TstAdvancedGiftTab::selectIndexOutOfRange_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("minus one") << -1;
    // Two gifts are placed, so 0 and 1 are valid and 2 is the first index past the end.
    QTest::newRow("past the last") << 2;
}

void TstAdvancedGiftTab::selectIndexOutOfRange()
{
    QFETCH(int, index);
    build({ "U1", "U2" });
    // A valid selection comes first, so the check at the end proves that a bad index clears the
    // earlier choice rather than leaving it. The spy is created afterwards and does not see this
    // selection.
    m_tab->selectIndex(1);
    QSignalSpy clicked(m_tab.data(), &vAdvancedGiftScroll::sigGiftClicked);
    m_tab->selectIndex(index);
    QCOMPARE(clicked.size(), 0);
    for (vAdvancedGiftItem* cell : m_tab->findChildren<vAdvancedGiftItem*>())
        QVERIFY(!cell->isChecked());
}

// Steps through one shared state, so the order is fixed. Config row 433 set to 1 shows the pack
// icon; set to 0 it shows the icon of the recharge level. The recharges change a singleton that
// cleanup() does not reset, so later tests find both levels already used.
void TstAdvancedGiftTab::rechargeLevelButton()
{
    QPushButton* level = button("pushButton_everCharge");
    const QString path = m_dir.filePath(QStringLiteral("PublicConfig.json"));
    QVERIFY(writeTable(path, 0, QStringLiteral("PublicConfig"), { configRow(433, QStringLiteral("1")) }));
    QVERIFY(VPublicConfigMgr::getInstance()->loadListTable(path));
    m_tab->sltEverChargeChange();
    QCOMPARE(level->styleSheet(), QStringLiteral("border-image: url(:/gift/gift/special_gift_pack_icon.png);"));
    QVERIFY(writeTable(path, 0, QStringLiteral("PublicConfig"), { configRow(433, QStringLiteral("0")) }));
    QVERIFY(VPublicConfigMgr::getInstance()->loadListTable(path));
    // Shown level 1 at start, 2 after the first recharge, none after both.
    VEverCharge* charges = VEverCharge::getInstance();
    // The steps below need the singleton still at its first level, so no earlier test may report a
    // recharge.
    QCOMPARE(charges->everChargeLevel(), 1);
    m_tab->sltEverChargeChange();
    const QString shown = QStringLiteral("border-image: url(:/gift/gift/everChargeLv%1.png);");
    QCOMPARE(level->styleSheet(), shown.arg(1));
    QVERIFY(level->isVisibleTo(m_tab));
    // The slot is not called by hand here: the button has to follow the recharge by itself.
    charges->updateEverCharge(1);
    QCOMPARE(level->styleSheet(), shown.arg(2));
    QVERIFY(level->isVisibleTo(m_tab));
    // A style sheet with a wrong image path still compares equal as text, so the two pictures are
    // loaded directly to prove that they exist.
    for (int lv : { 1, 2 })
        QVERIFY(!QPixmap(QStringLiteral(":/gift/gift/everChargeLv%1.png").arg(lv)).isNull());
    charges->updateEverCharge(2);
    QVERIFY(!level->isVisibleTo(m_tab));
    QVERIFY(!m_tab->findChild<QLabel*>(QStringLiteral("label"))->pixmap(Qt::ReturnByValue).isNull());
    // For a look at the tab (not a check): CV_SHOT_DIR names a folder for the picture.
    if (qEnvironmentVariableIsSet("CV_SHOT_DIR")) {
        build({ "L1", "U1", "U2", "U3", "L2" });
        m_tab->selectIndex(0);
        // Cells added to a shown page show a moment later.
        QTRY_VERIFY_WITH_TIMEOUT(m_tab->findChildren<vAdvancedGiftItem*>().last()->isVisible(), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!combo()->findChild<QLabel*>()->text().isEmpty(), kWaitMs);
        // The gift panel's dark ground, which the tab lies on.
        m_panel->setStyleSheet(QStringLiteral("vGiftPanel{background-color: #1E1E20;}"));
        m_panel->setAttribute(Qt::WA_StyledBackground);
        m_panel->grab().save(qEnvironmentVariable("CV_SHOT_DIR") + QStringLiteral("/advancedgifttab.png"));
    }
}

void TstAdvancedGiftTab::rechargeLevelPage_data()
{
    QTest::addColumn<QString>("pack");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("levelPack");
    QTest::addColumn<QString>("opened");
    QTest::newRow("level page") << "0"
                                << "recharge/level.html"
                                << "recharge/levelPack.html"
                                << "http://h5.test/h5/recharge/level.html";
    QTest::newRow("level pack page") << "1"
                                     << "recharge/level.html"
                                     << "recharge/levelPack.html"
                                     << "http://h5.test/h5/recharge/levelPack.html";
    QTest::newRow("other host dropped") << "0"
                                        << "http://other.test/h5/recharge/level.html"
                                        << "recharge/levelPack.html" << QString();
    QTest::newRow("outside the folder dropped") << "1"
                                                << "recharge/level.html"
                                                << "http://h5.test/admin/pack.html" << QString();
}

void TstAdvancedGiftTab::rechargeLevelPage()
{
    QFETCH(QString, pack);
    QFETCH(QString, level);
    QFETCH(QString, levelPack);
    QFETCH(QString, opened);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("H5WebServer"), QStringLiteral("http://h5.test/h5/"));
    const QString config = m_dir.filePath(QStringLiteral("PublicConfig.json"));
    QVERIFY(writeTable(config, 0, QStringLiteral("PublicConfig"), { configRow(433, pack) }));
    QVERIFY(VPublicConfigMgr::getInstance()->loadListTable(config));
    const QString pages = m_dir.filePath(QStringLiteral("H5WebConfig.json"));
    // Id 26 holds the level page and id 54 the pack page. Both are written each time, so a wrong
    // choice between them shows up as the wrong address.
    QVERIFY(writeTable(pages, 21, QStringLiteral("H5WebConfig"),
                       { QJsonObject { { QStringLiteral("id"), 26 }, { QStringLiteral("url"), level } },
                         QJsonObject { { QStringLiteral("id"), 54 }, { QStringLiteral("url"), levelPack } } }));
    QVERIFY(vH5WebConfigMgr::getInstance()->loadListTable(pages));
    m_live.calls.clear();
    // click() works on an enabled button even when it is hidden. The test thus does not depend on
    // the recharge state left behind by rechargeLevelButton().
    button("pushButton_everCharge")->click();
    // Full size, without the toast.
    QCOMPARE(m_live.calls.filter(QRegularExpression(QStringLiteral("^openBrowser "))),
             opened.isEmpty() ? QStringList()
                              : QStringList { QStringLiteral("openBrowser ") + opened + ", false, false" });
}

// The test class is declared in a .cpp file, so its generated meta-object code has to be included
// at the end of this same file.
CV_TEST_MAIN(TstAdvancedGiftTab)
#include "tst_advancedgifttab.moc"
