// The gift window of the friend chat: which gifts it lists and how, the
// receivers of a brothers group, the partner of a private chat, the sends
// that reach the gift manager and the server, the
// diamond balance, closing on deactivation and dragging.
#include "BroGroupInfo.h"
#include "BuilderCheck.h"
#include "CvLiveDouble.h"
#include "CvLogCapture.h"
#include "CvResources.h"
#include "CvTestFiles.h"
#include "CvTestMain.h"
#include "PromiseOutcome.h"
#include "vChatGiftPanel.h"
#include "VDevAccounts.h"
#include "VDevServer.h"
#include "vGiftItem.h"
#include "VGiftListMgr.h"
#include "vGiftManager.h"
#include "VGlobalConfig.h"
#include "VGroupMgr.h"
#include "VInstanceOwner.h"
#include "VProtoBufMessage.h"
#include "vSendGiftDelegate.h"
#include "VToast.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString kOwn = QStringLiteral("10001");
const QString kGroup = QStringLiteral("B77");

using MemberList = QList<QPair<QString, int>>; // user id, member status

// Builds a table row that the panel lists as it stands, then lays the extra fields over it: a key
// already there is replaced, a new one such as endTime is added. A row thus names just what sets
// it apart, and F06 needs nothing.
QJsonObject chatGiftRow(const QString& id, const QString& name, QJsonObject extra = {})
{
    // The defaults matter to listedCells(): with maxGroup -1 or sendInterval 0 the cell carries no
    // such property. A maxGroup of 0 is a real value and is kept, as F03 shows.
    QJsonObject row { { QStringLiteral("id"), id },          { QStringLiteral("name"), name },
                      { QStringLiteral("kind"), 0 },         { QStringLiteral("showTab"), 3 },
                      { QStringLiteral("isShow"), true },    { QStringLiteral("maxGroup"), -1 },
                      { QStringLiteral("sendInterval"), 0 }, { QStringLiteral("image"), id + QStringLiteral(".png") } };
    for (auto it = extra.begin(); it != extra.end(); ++it)
        row.insert(it.key(), it.value());
    return row;
}

// Six chat gifts (F01-F06) between gifts the panel never lists.
QJsonArray chatGiftRows()
{
    // Each unlisted row differs from the default in one respect: G01 in its tab, R01 and P01 in
    // their kind, H01 in isShow, E01 in a period that has ended. F04 and F05 are the counterparts
    // that stay listed despite a displayState or a period. F05's endTime is written as a double
    // because it is beyond a 32-bit int.
    return QJsonArray {
        chatGiftRow(QStringLiteral("F01"), QStringLiteral("早安"), { { QStringLiteral("maxGroup"), 99 } }),
        chatGiftRow(QStringLiteral("G01"), QStringLiteral("棒棒糖"), { { QStringLiteral("showTab"), 0 } }),
        chatGiftRow(QStringLiteral("F02"), QStringLiteral("整蛊"),
                    { { QStringLiteral("kind"), 1 }, { QStringLiteral("sendInterval"), 10 } }),
        chatGiftRow(QStringLiteral("R01"), QStringLiteral("救援"), { { QStringLiteral("kind"), 2 } }),
        chatGiftRow(QStringLiteral("F03"), QStringLiteral("特别"),
                    { { QStringLiteral("kind"), 3 }, { QStringLiteral("maxGroup"), 0 } }),
        chatGiftRow(QStringLiteral("P01"), QStringLiteral("道具"), { { QStringLiteral("kind"), 4 } }),
        chatGiftRow(QStringLiteral("H01"), QStringLiteral("不列出"), { { QStringLiteral("isShow"), false } }),
        chatGiftRow(QStringLiteral("E01"), QStringLiteral("过期"),
                    { { QStringLiteral("startTime"), 1672531200 }, { QStringLiteral("endTime"), 1700000000 } }),
        chatGiftRow(QStringLiteral("F04"), QStringLiteral("下架也列"), { { QStringLiteral("displayState"), 1 } }),
        chatGiftRow(QStringLiteral("F05"), QStringLiteral("限时"),
                    { { QStringLiteral("startTime"), 1672531200 },
                      { QStringLiteral("endTime"), 4102444800.0 },
                      { QStringLiteral("maxGroup"), 1314 } }),
        chatGiftRow(QStringLiteral("F06"), QStringLiteral("抱抱")),
    };
}

// Wraps the rows in the table object that init() has VGiftListMgr load, and passes on whether the
// file could be written.
bool writeGiftTable(const QString& path)
{
    const QJsonObject table { { QStringLiteral("type"), 24 },
                              { QStringLiteral("name"), QStringLiteral("GiftList") },
                              { QStringLiteral("version"), 1 },
                              { QStringLiteral("rows"), chatGiftRows() } };
    return CvTestFiles::writeFile(path, QJsonDocument(table).toJson());
}

// Puts a user into the manager's store. The nickname goes in through a message of the type
// UserBase.UserEntry; the cloak is set after that, so nothing in the entry can change it.
void addUser(const QString& userId, const QString& nickName, bool warriorCloak = false)
{
    auto user = QSharedPointer<vUserInfo>::create(userId);
    const VProtoMsgPtr entry = VProtoBufMessage::createByTypeName(QStringLiteral("UserBase.UserEntry"));
    entry->setString(QStringLiteral("nickName"), nickName);
    user->updateUserInfo(entry);
    user->setWarriorCloak(warriorCloak);
    vUserInfoManager::getInstance()->addUserInfo(user);
}

// Members are stored under their user id, so an id given twice keeps its last status. The order of
// the list passed in is not kept as such; groupReceivers() checks the order that results.
void addBroGroup(const QString& groupId, const MemberList& members)
{
    BroGroupInfo group;
    group.roomId = groupId;
    group.roomName = QStringLiteral("兄弟团");
    for (const auto& member : members) {
        BroGroupMember record;
        record.userId = member.first;
        record.memberStatus = member.second;
        group.memberMap.insert(member.first, record);
    }
    VGroupMgr::getInstance()->updateBroGroup(group);
}

// The texts in row order. groupReceivers() compares them with user ids: the item text is the id,
// while the nickname is shown by the overlay label.
QStringList comboItems(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i));
    return items;
}

// The receiver overlay labels: the avatar at x 4, the name at x 30.
QLabel* overlay(QComboBox* combo, int x)
{
    // The labels are told apart by their x position. The search stays with direct children, so
    // labels deeper inside the combo, such as in its popup, cannot match. Null means that no label
    // stands at that x.
    for (QLabel* label : combo->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (label->x() == x)
            return label;
    }
    return nullptr;
}

// Screenshots go to the directory named by the environment variable, or to the temporary directory
// without one. The directory is created if needed, since saving a picture does not create it.
QString shotPath(const QString& name)
{
    const QString shots = qEnvironmentVariable("CV_SCREENSHOT_DIR", QDir::tempPath());
    QDir().mkpath(shots);
    return QDir(shots).filePath(name);
}

} // namespace

namespace {

// The global toast shows text for two seconds.
bool globalToastShows(const QString& text)
{
    // All three conditions count: a hidden toast may still hold an earlier text, and the timer's
    // interval shows the duration without waiting for it to pass.
    VToast* toast = VToast::getInstance();
    return toast->isVisible() && toast->label()->text() == text && toast->hideTimer().interval() == 2000;
}

} // namespace

// Tests open the panel through vGiftManager, as 1 for a private chat or 2 for a group, pick a cell
// and send. The outcome is read from the panel's child widgets, the global toast and the requests
// the server recorded. Users, gift table and server are made anew for each test, while the
// temporary directory and the live double stay for the whole run.
class TstChatGiftPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void listedCells();
    void reopenReplacesCells();
    void groupReceivers_data();
    void groupReceivers();
    void groupOtherReceiver();
    void privateSend_data();
    void privateSend();
    void sendWithoutGift();
    void partnerShown_data();
    void partnerShown();
    void diamondBalance();
    void rechargeOpensPayment();
    void managerHoldsOnePanel();
    void closesOnDeactivation();
    void dragsWithLeftButton();

private:
    vChatGiftPanel* panel();
    // The own user's session: sends reach the server's rules.
    void openSession();
    // Waits for a real command's answer, so that anything sent before it has arrived.
    void settleServer();
    QStringList commandsSeen() const;
    // The gift sends among them, after the manager's own first look-up.
    QStringList sendsSeen() const;
    vGiftItem* cell(const QString& giftId);

    QTemporaryDir m_dir;
    // Server and log are pointers so that init() and cleanup() can renew them around each test
    // function.
    std::unique_ptr<VDevServer> m_server;
    std::unique_ptr<CvLogCapture> m_log;
    // The live manager's requests, answered empty.
    CvLiveDouble m_live;
};

void TstChatGiftPanel::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QCOMPARE(cv::resourcesAnchor(), 1); // the icons are embedded resources
}

void TstChatGiftPanel::init()
{
    m_server = std::make_unique<VDevServer>();
    QVERIFY(useBuilderServer(*m_server));
    // The own id must be known before a panel is opened: it is left out of the group's receivers,
    // and a private send to it is refused.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kOwn);
    const QString table = m_dir.filePath(QStringLiteral("GiftList.json"));
    QVERIFY(writeGiftTable(table));
    // The table is loaded before any test opens the panel, because opening is what builds the
    // cells from it.
    QVERIFY(VGiftListMgr::getInstance()->loadGiftListTable(table));
    addUser(kOwn, QStringLiteral("我自己"));
    addUser(QStringLiteral("10002"), QStringLiteral("小明"));
    addUser(QStringLiteral("10003"), QStringLiteral("小红"));
    addUser(QStringLiteral("10010"), QStringLiteral("小刚"));
    addUser(QStringLiteral("10005"), QStringLiteral("小丽"));
    // Requests caused by the preparation are dropped here, and the log capture starts after it, so
    // both hold just what the test does.
    m_server->clearRequests();
    m_log = std::make_unique<CvLogCapture>();
}

void TstChatGiftPanel::cleanup()
{
    // The log capture and the server go first, the shared instances last. The panel belongs to the
    // manager and not to this class, so it has no line of its own here.
    m_log.reset();
    m_server.reset();
    VInstanceOwner::resetAll();
}

vChatGiftPanel* TstChatGiftPanel::panel()
{
    // Null until the first showChatGiftPanel(), as managerHoldsOnePanel() checks. Tests therefore
    // open the panel before they call this or cell().
    return vGiftManager::getInstance()->getChatGiftPanel().data();
}

// Needed where a send has to be accepted, for instance to see the wallet being fetched afterwards.
// groupOtherReceiver() just looks at the requests that arrive and does without it.
void TstChatGiftPanel::openSession()
{
    const VDevAccounts::Session* session = m_server->accounts().openSession(kOwn);
    QVERIFY(session);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("sessionId"), session->id);
}

void TstChatGiftPanel::settleServer()
{
    // The request behind this call serves as the probe. It does not begin with "BagCmd.send", so
    // sendsSeen() never counts it as a gift.
    const auto outcome = trackVoid(vGiftManager::getInstance()->updateWeekStarTag());
    QTRY_VERIFY_WITH_TIMEOUT(outcome->settled, 30000);
}

// The commands the server saw, without the user data's own look-ups (the
// user's own record is never cached before the login fills it).
QStringList TstChatGiftPanel::commandsSeen() const
{
    QStringList commands;
    // The group manager fetches a new group's data on its own.
    for (const VDevRequest& request : m_server->requests()) {
        // These look-ups come at times the test does not control. Left in, one of them could stand
        // first and upset the check on the first command in sendsSeen().
        if (request.command != QLatin1String("MyCmd.getUserOptList")
            && !request.command.startsWith(QLatin1String("BroGroupCmd.")))
            commands.append(request.command);
    }
    return commands;
}

QStringList TstChatGiftPanel::sendsSeen() const
{
    const QStringList commands = commandsSeen();
    // value(0) gives an empty string for an empty list, so "nothing sent at all" ends here too.
    // The returned text is no command name; it makes the caller's comparison fail and shows the
    // reason in its output.
    if (commands.value(0) != QLatin1String("BagCmd.getWeekStarGiftList"))
        return { QStringLiteral("not first: BagCmd.getWeekStarGiftList") };
    QStringList sends;
    for (const QString& command : commands) {
        // Keeps the gift sends and drops the rest. A list of getWeekStarGiftList, sendGiftByChat
        // and getWallet comes out as sendGiftByChat alone.
        if (command.startsWith(QLatin1String("BagCmd.send")))
            sends.append(command);
    }
    return sends;
}

vGiftItem* TstChatGiftPanel::cell(const QString& giftId)
{
    // Searches anew on each call, because opening the panel replaces the cells; a pointer kept
    // across an opening would dangle. Null means that the gift is not listed.
    for (vGiftItem* item : panel()->findChildren<vGiftItem*>()) {
        if (item->property("giftId").toString() == giftId)
            return item;
    }
    return nullptr;
}

// Listed: kinds 0, 1 and 3 of the chat tab, shown, valid now (hidden ones too);
// four to a row in table order, with the properties the send reads.
void TstChatGiftPanel::listedCells()
{
    CvLogCapture log;
    vGiftManager::getInstance()->showChatGiftPanel(QStringLiteral("10002"), 1);
    // The manager writes no line of its own.
    QVERIFY(!log.joined().contains(QStringLiteral("vGiftManager::showChatGiftPanel")));
    auto* grid = panel()->findChild<QGridLayout*>(QStringLiteral("gridLayoutGift"));
    QVERIFY(grid);
    // Table order with the unlisted rows taken out. G01 stands between F01 and F02 in the table
    // and must leave no gap in the grid.
    const QStringList expected { QStringLiteral("F01"), QStringLiteral("F02"), QStringLiteral("F03"),
                                 QStringLiteral("F04"), QStringLiteral("F05"), QStringLiteral("F06") };
    QCOMPARE(grid->count(), expected.size());
    struct Shown
    {
        QString giftType;
        QVariant maxGroup;
        QVariant interval;
    };
    // An empty QVariant stands for a property that was never set, which is what property() returns
    // then. F02 has a send interval, so its property exists and starts as false.
    const QHash<QString, Shown> shown {
        { QStringLiteral("F01"), { QStringLiteral("0"), 99, {} } },
        { QStringLiteral("F02"), { QStringLiteral("1"), {}, false } },
        { QStringLiteral("F03"), { QStringLiteral("3"), 0, {} } },
        { QStringLiteral("F04"), { QStringLiteral("0"), {}, {} } },
        { QStringLiteral("F05"), { QStringLiteral("0"), 1314, {} } },
        { QStringLiteral("F06"), { QStringLiteral("0"), {}, {} } },
    };
    for (int i = 0; i < grid->count(); ++i) {
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        QWidget* widget = grid->itemAt(i)->widget();
        const QString giftId = widget->property("giftId").toString();
        QCOMPARE(giftId, expected.at(i));
        // Four columns: F04 at index 3 ends row 0, and F05 at index 4 begins row 1 at column 0.
        QCOMPARE(row, i / 4);
        QCOMPARE(column, i % 4);
        QCOMPARE(widget->property("giftName").toString(), VGiftListMgr::getInstance()->getGiftNameById(giftId));
        QCOMPARE(widget->property("sendType"), QVariant(0));
        QCOMPARE(widget->property("giftType").toString(), shown.value(giftId).giftType);
        QCOMPARE(widget->property("maxGroup"), shown.value(giftId).maxGroup);
        QCOMPARE(widget->property("sendTimeInterval"), shown.value(giftId).interval);
        QVERIFY(qobject_cast<vGiftItem*>(widget));
    }
    cell(QStringLiteral("F02"))->click();
    QVERIFY(cell(QStringLiteral("F02"))->isChecked());
    // Picking a second gift has to release the first, so there is at most one gift to send.
    cell(QStringLiteral("F05"))->click();
    QVERIFY(!cell(QStringLiteral("F02"))->isChecked());
    // The window has to be on screen before its picture is taken.
    QVERIFY(QTest::qWaitForWindowExposed(panel()));
    QVERIFY(panel()->grab().save(shotPath(QStringLiteral("chat-gift-panel-private.png"))));
}

// Each opening rebuilds the grid: a cell checked before is gone.
void TstChatGiftPanel::reopenReplacesCells()
{
    vGiftManager* gifts = vGiftManager::getInstance();
    gifts->showChatGiftPanel(QStringLiteral("10002"), 1);
    QPointer<vGiftItem> before = cell(QStringLiteral("F03"));
    QVERIFY(before);
    before->click();
    gifts->showChatGiftPanel(QStringLiteral("10003"), 1);
    // The QPointer turns null when its cell is deleted. It is checked without returning to the
    // event loop, so the old cells must be deleted during the opening and not by deleteLater().
    QVERIFY(!before);
    // Six and not twelve: the old cells are gone from the panel as well as from the grid.
    QCOMPARE(panel()->findChildren<vGiftItem*>().size(), 6);
    for (vGiftItem* item : panel()->findChildren<vGiftItem*>())
        QVERIFY(!item->isChecked());
    m_log->takeLines();
    // F03 was picked before the second opening. If the panel remembered that pick, this would send
    // it instead of asking for a gift.
    panel()->sltSend();
    QVERIFY2(globalToastShows(QStringLiteral("请选择礼物")), qPrintable(m_log->joined()));
}

void TstChatGiftPanel::groupReceivers_data()
{
    QTest::addColumn<MemberList>("members");
    QTest::addColumn<QString>("groupId");
    QTest::addColumn<QStringList>("receivers");
    QTest::addColumn<QString>("shownName");
    const QString none;
    // The members are given as 10005, 10002, 10003 and expected sorted by id, so the receiver
    // chosen first is 10002 and not the first one added.
    QTest::newRow("member map order")
        << MemberList { { QStringLiteral("10005"), 1 }, { QStringLiteral("10002"), 1 }, { QStringLiteral("10003"), 1 } }
        << kGroup << QStringList { QStringLiteral("10002"), QStringLiteral("10003"), QStringLiteral("10005") }
        << QStringLiteral("小明");
    QTest::newRow("own id left out") << MemberList { { kOwn, 1 },
                                                     { QStringLiteral("10010"), 1 },
                                                     { QStringLiteral("10003"), 1 } }
                                     << kGroup << QStringList { QStringLiteral("10003"), QStringLiteral("10010") }
                                     << QStringLiteral("小红");
    // Statuses 0 and 2 are both left out, so a check for "not 0" would not be enough.
    QTest::newRow("only status 1") << MemberList { { QStringLiteral("10002"), 0 },
                                                   { QStringLiteral("10003"), 2 },
                                                   { QStringLiteral("10010"), 1 } }
                                   << kGroup << QStringList { QStringLiteral("10010") } << QStringLiteral("小刚");
    QTest::newRow("only the user") << MemberList { { kOwn, 1 }, { QStringLiteral("10002"), 0 } } << kGroup
                                   << QStringList() << none;
    // The record is stored for B77 but the panel is opened for G501, which has none; the member
    // 10002 must not show up.
    QTest::newRow("no brothers group") << MemberList { { QStringLiteral("10002"), 1 } } << QStringLiteral("G501")
                                       << QStringList() << none;
}

// The combo lists the group's other members of status 1; the first becomes
// the receiver; a send goes to it with the group as room and reaches the
// server, an empty list refuses and sends nothing.
void TstChatGiftPanel::groupReceivers()
{
    QFETCH(MemberList, members);
    QFETCH(QString, groupId);
    QFETCH(QStringList, receivers);
    QFETCH(QString, shownName);
    openSession();
    addBroGroup(kGroup, members);
    // Opened as a group chat: the second argument is 2 here and 1 for a private chat, where the id
    // names the partner instead.
    vGiftManager::getInstance()->showChatGiftPanel(groupId, 2);
    auto* combo = panel()->findChild<QComboBox*>(QStringLiteral("comboBox_user"));
    QVERIFY(combo);
    QCOMPARE(comboItems(combo), receivers);
    QLabel* name = overlay(combo, 30);
    QVERIFY(name);
    if (!receivers.isEmpty())
        QTRY_COMPARE_WITH_TIMEOUT(name->text(), shownName, 30000);
    cell(QStringLiteral("F01"))->click();
    m_log->takeLines();
    panel()->sltSend();
    const QString lines = m_log->joined();
    if (receivers.isEmpty()) {
        QVERIFY2(globalToastShows(QStringLiteral("请选择送礼对象")), qPrintable(lines));
        QVERIFY(name->text().isEmpty());
    }
    // The id is searched together with its quotes, so it matches as a whole value and not as part
    // of a longer number.
    QVERIFY2(!lines.contains(QStringLiteral("\"") + kOwn + QStringLiteral("\"")), qPrintable(lines));
    // Needed above all for the rows without receivers: that no send arrived means something only
    // once a later request has been answered.
    settleServer();
    const QString room = QStringLiteral("BagCmd.sendGiftByRoomChat");
    QCOMPARE(sendsSeen(), receivers.isEmpty() ? QStringList() : QStringList { room });
    if (!receivers.isEmpty()) {
        // The comparison above has established that there is exactly one such send, so first() has
        // an element to give.
        const VProtoMsgPtr sent = m_server->requests(room).first().message;
        QCOMPARE(sent->stringValue(QStringLiteral("roomId")), groupId);
        QCOMPARE(sent->stringValue(QStringLiteral("receiverId")), receivers.first());
        QCOMPARE(sent->stringValue(QStringLiteral("giftId")), QStringLiteral("F01"));
        // Accepted: the manager refreshes the wallet.
        QTRY_VERIFY_WITH_TIMEOUT(!m_server->requests(QStringLiteral("BagCmd.getWallet")).isEmpty(), 30000);
    }
}

// Choosing another member shows it and sends to it.
void TstChatGiftPanel::groupOtherReceiver()
{
    addBroGroup(kGroup,
                { { QStringLiteral("10002"), 1 }, { QStringLiteral("10003"), 1 }, { QStringLiteral("10010"), 1 } });
    vGiftManager::getInstance()->showChatGiftPanel(kGroup, 2);
    auto* combo = panel()->findChild<QComboBox*>(QStringLiteral("comboBox_user"));
    QLabel* name = overlay(combo, 30);
    QTRY_COMPARE_WITH_TIMEOUT(name->text(), QStringLiteral("小明"), 30000);
    // Index 2 is the third member in id order, 10010, after 10002 and 10003.
    combo->setCurrentIndex(2);
    QTRY_COMPARE_WITH_TIMEOUT(name->text(), QStringLiteral("小刚"), 30000);
    cell(QStringLiteral("F06"))->click();
    panel()->sltSend();
    // Sent twice without picking again: neither the open panel nor the choice of gift and receiver
    // may be lost after a send.
    panel()->sltSend();
    const QString room = QStringLiteral("BagCmd.sendGiftByRoomChat");
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests(room).size(), 2, 30000);
    for (const VDevRequest& sent : m_server->requests(room)) {
        QCOMPARE(sent.message->stringValue(QStringLiteral("roomId")), kGroup);
        QCOMPARE(sent.message->stringValue(QStringLiteral("receiverId")), QStringLiteral("10010"));
        QCOMPARE(sent.message->stringValue(QStringLiteral("giftId")), QStringLiteral("F06"));
    }
    QVERIFY(panel()->isVisible());
    QVERIFY(cell(QStringLiteral("F06"))->isChecked());
    QVERIFY(QTest::qWaitForWindowExposed(panel()));
    QVERIFY(panel()->grab().save(shotPath(QStringLiteral("chat-gift-panel-group.png"))));

    // A group without a record empties the combo and the overlays.
    vGiftManager::getInstance()->showChatGiftPanel(QStringLiteral("G501"), 2);
    // The combo and label pointers from the first opening are still used here. Opening again
    // replaces the gift cells but keeps these widgets.
    QCOMPARE(combo->count(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(name->text().isEmpty(), 30000);
    QVERIFY(overlay(combo, 4)->pixmap(Qt::ReturnByValue).isNull());
}

void TstChatGiftPanel::privateSend_data()
{
    QTest::addColumn<QString>("partner");
    QTest::addColumn<QString>("giftId");
    QTest::newRow("to the partner") << QStringLiteral("10002") << QStringLiteral("F02");
    QTest::newRow("to the user himself") << kOwn << QStringLiteral("F04");
}

// A private chat sends to the partner, whatever the combo holds, and the send
// reaches the server; the gift manager refuses the user himself and sends nothing.
void TstChatGiftPanel::privateSend()
{
    QFETCH(QString, partner);
    QFETCH(QString, giftId);
    openSession();
    addBroGroup(kGroup, { { QStringLiteral("10003"), 1 } });
    vGiftManager* gifts = vGiftManager::getInstance();
    // The group is opened first so that the combo holds 10003. The private opening must clear that
    // receiver, or the gift would go to 10003 instead of the partner.
    gifts->showChatGiftPanel(kGroup, 2);
    gifts->showChatGiftPanel(partner, 1);
    auto* combo = panel()->findChild<QComboBox*>(QStringLiteral("comboBox_user"));
    QCOMPARE(combo->count(), 0);
    cell(giftId)->click();
    panel()->sltSend();
    // The private send refuses the user himself with its own toast.
    QCOMPARE(globalToastShows(QStringLiteral("不可以送给自己")), partner == kOwn);
    // Makes the empty result for the own id meaningful: a send started by the call above would
    // have arrived by now.
    settleServer();
    const QString chat = QStringLiteral("BagCmd.sendGiftByChat");
    QCOMPARE(sendsSeen(), partner == kOwn ? QStringList() : QStringList { chat });
    if (partner != kOwn) {
        const VProtoMsgPtr sent = m_server->requests(chat).first().message;
        QCOMPARE(sent->stringValue(QStringLiteral("receiverId")), partner);
        QCOMPARE(sent->stringValue(QStringLiteral("giftId")), giftId);
        // A private send carries a count of one. The cast gives both sides of the comparison the
        // same type, which QCOMPARE needs.
        QCOMPARE(int(sent->intValue(QStringLiteral("giftNum"))), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!m_server->requests(QStringLiteral("BagCmd.getWallet")).isEmpty(), 30000);
    }
}

void TstChatGiftPanel::sendWithoutGift()
{
    addBroGroup(kGroup, { { QStringLiteral("10003"), 1 } });
    vGiftManager::getInstance()->showChatGiftPanel(kGroup, 2);
    m_log->takeLines();
    // Clicks the real button where most tests call sltSend() directly, so the link between button
    // and slot is covered too. A receiver is present, so the missing gift is the sole reason to
    // refuse.
    panel()->findChild<QPushButton*>(QStringLiteral("pushButton_send"))->click();
    const QString lines = m_log->joined();
    QVERIFY2(globalToastShows(QStringLiteral("请选择礼物")), qPrintable(lines));
    QVERIFY2(!lines.contains(QStringLiteral("vGiftManager::sendGift")), qPrintable(lines));
}

void TstChatGiftPanel::partnerShown_data()
{
    QTest::addColumn<QString>("nickName");
    QTest::addColumn<bool>("cloak");
    QTest::addColumn<QString>("shown");
    // Whether the name is too wide for the overlay and must end in an ellipsis. The cloak's text
    // is long enough to be cut, and it is the one row with a picture.
    QTest::addColumn<bool>("cut");
    QTest::addColumn<bool>("avatar");
    const QString cloakText = QStringLiteral("身披勇士斗篷的用户");
    QTest::newRow("nickname, no avatar file")
        << QStringLiteral("小明") << false << QStringLiteral("小明") << false << false;
    QTest::newRow("warrior cloak") << QStringLiteral("小明") << true << cloakText << true << true;
    const QString longName = QStringLiteral("一个非常非常非常长的昵称");
    QTest::newRow("long nickname") << longName << false << longName << true << false;
    // The name looks like markup and must appear letter for letter, hence the check for the plain
    // text format in partnerShown().
    QTest::newRow("markup as text") << QStringLiteral("<u>明") << false << QStringLiteral("<u>明") << false << false;
}

// The partner in the overlays: the nickname or the cloak's text, cut at the
// overlay's right edge; the cloak's picture, no picture without an avatar file.
void TstChatGiftPanel::partnerShown()
{
    QFETCH(QString, nickName);
    QFETCH(bool, cloak);
    QFETCH(QString, shown);
    QFETCH(bool, cut);
    QFETCH(bool, avatar);
    // 10009 is not among the users that init() adds, so each row brings its own nickname and cloak
    // before the panel looks the user up.
    addUser(QStringLiteral("10009"), nickName, cloak);
    vGiftManager::getInstance()->showChatGiftPanel(QStringLiteral("10009"), 1);
    auto* combo = panel()->findChild<QComboBox*>(QStringLiteral("comboBox_user"));
    QCOMPARE(combo->count(), 0);
    QLabel* name = overlay(combo, 30);
    QVERIFY(name->isVisible());
    QVERIFY(overlay(combo, 4)->isVisible());
    QCOMPARE(!overlay(combo, 4)->pixmap(Qt::ReturnByValue).isNull(), avatar);
    // The expected text is cut with the label's own font and width, so it fits whatever font is
    // installed. The next check, on the ellipsis U+2026, makes sure that a row meant to be cut
    // really is.
    QCOMPARE(name->text(), name->fontMetrics().elidedText(shown, Qt::ElideRight, name->width()));
    QCOMPARE(name->text().endsWith(QChar(0x2026)), cut);
    // The first two characters must survive the cut, which rules out an overlay so narrow that
    // little more than the ellipsis is left.
    QVERIFY(name->text().startsWith(shown.left(2)));
    QCOMPARE(name->textFormat(), Qt::PlainText);
}

void TstChatGiftPanel::diamondBalance()
{
    // Set before the panel exists, so the panel has to read the balance when it opens and cannot
    // rely on a change signal alone.
    vUserInfoManager::getInstance()->setDiamondCount(75);
    vGiftManager::getInstance()->showChatGiftPanel(QStringLiteral("10002"), 1);
    auto* label = panel()->findChild<QLabel*>(QStringLiteral("label_diamond"));
    QCOMPARE(label->text(), QStringLiteral("75"));
    QVERIFY(!panel()->findChild<QLabel*>(QStringLiteral("label_2"))->pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(!panel()->findChild<QPushButton*>(QStringLiteral("pushButton_charge"))->icon().isNull());
    panel()->hide();
    // The balance changes while the panel is hidden and the label must follow at once, without
    // another opening.
    vUserInfoManager::getInstance()->setDiamondCount(1234567);
    QCOMPARE(label->text(), QStringLiteral("1234567"));
}

void TstChatGiftPanel::rechargeOpensPayment()
{
    vGiftManager::getInstance()->showChatGiftPanel(QStringLiteral("10002"), 1);
    panel()->findChild<QPushButton*>(QStringLiteral("pushButton_charge"))->click();
    // The filter leaves out other calls the double has recorded. Comparing with a list of one
    // entry checks the argument 2 and that a single click asks just once.
    QCOMPARE(m_live.calls.filter(QStringLiteral("showPayment")), QStringList { QStringLiteral("showPayment 2") });
}

void TstChatGiftPanel::managerHoldsOnePanel()
{
    vGiftManager* gifts = vGiftManager::getInstance();
    // The panel is made on first use; asking the manager for it must not create one.
    QVERIFY(!gifts->getChatGiftPanel());
    gifts->showChatGiftPanel(QStringLiteral("10002"), 1);
    QVERIFY2(!m_log->joined().contains(QStringLiteral("vGiftManager::showChatGiftPanel")), qPrintable(m_log->joined()));
    QPointer<vChatGiftPanel> first = panel();
    QVERIFY(first);
    // Without a parent the panel is a window of its own, so no other widget deletes it along with
    // itself.
    QVERIFY(!first->parent());
    QVERIFY(first->isWindow());
    QVERIFY(first->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(first->testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(first->size(), QSize(389, 399));
    QCOMPARE(first->windowTitle(), QStringLiteral("礼物面板"));
    QVERIFY(first->isVisible());
    // Closing must hide the panel and not delete it: the next opening has to bring back the same
    // object, with the connections it already has.
    first->close();
    gifts->showChatGiftPanel(QStringLiteral("10003"), 1);
    QCOMPARE(panel(), first.data());
    QVERIFY(first->isVisible());
    QVERIFY(!first->findChild<QWidget*>(QStringLiteral("snowWidget"))->isVisible());
    auto* combo = first->findChild<QComboBox*>(QStringLiteral("comboBox_user"));
    QVERIFY(qobject_cast<vSendGiftDelegate*>(combo->itemDelegate()));
    QCOMPARE(combo->view()->width(), 147);
    // QComboBox places its list view in a container widget, and that container is the popup
    // window. The window flags and the transparency must therefore be set on it and not on the
    // view.
    QWidget* popup = combo->view()->parentWidget();
    QVERIFY(popup);
    QCOMPARE(popup->windowType(), Qt::Popup);
    QVERIFY(popup->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(popup->testAttribute(Qt::WA_TranslucentBackground));
}

void TstChatGiftPanel::closesOnDeactivation()
{
    vGiftManager::getInstance()->showChatGiftPanel(QStringLiteral("10002"), 1);
    QPointer<vChatGiftPanel> shown = panel();
    QEvent deactivate(QEvent::WindowDeactivate);
    QVERIFY(QApplication::sendEvent(shown, &deactivate));
    // Still visible straight after the event: the panel closes later, from the event loop, and not
    // inside the event handler.
    QVERIFY(shown->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!shown->isVisible(), 30000);
    // The QPointer would be null had the panel been deleted; it is hidden and stays ready for the
    // next opening.
    QVERIFY(shown);
}

void TstChatGiftPanel::dragsWithLeftButton()
{
    vGiftManager::getInstance()->showChatGiftPanel(QStringLiteral("10002"), 1);
    vChatGiftPanel* shown = panel();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    shown->move(200, 150);
    // The window system may apply a move later, so the position is polled before it serves as the
    // start of the drag.
    QTRY_COMPARE_WITH_TIMEOUT(shown->frameGeometry().topLeft(), QPoint(200, 150), 30000);
    const QPoint local(40, 80);
    // The press point on the screen: (200, 150) + (40, 80) = (240, 230). Its distance from the
    // panel's corner is what the drag must keep.
    const QPoint start = shown->frameGeometry().topLeft() + local;
    QMouseEvent press(QEvent::MouseButtonPress, local, start, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(shown, &press);
    // In a move event the held buttons stand in the fifth argument, and the button that caused the
    // event is none. The mouse goes to (270, 250), less (40, 80) leaves the corner at (230, 170).
    QMouseEvent move(QEvent::MouseMove, local, start + QPoint(30, 20), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(shown, &move);
    QTRY_COMPARE_WITH_TIMEOUT(shown->frameGeometry().topLeft(), QPoint(230, 170), 30000);
    QMouseEvent release(QEvent::MouseButtonRelease, local, start + QPoint(30, 20), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(shown, &release);
    // This move claims that the left button is held although it was released. The panel must stay,
    // so the held buttons alone do not decide: a press has to begin the drag and the release has
    // to end it.
    QMouseEvent after(QEvent::MouseMove, local, start + QPoint(90, 90), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(shown, &after);
    // Lets a wrongly started move take effect first, so that the unchanged position is a real
    // result.
    QCoreApplication::processEvents();
    QCOMPARE(shown->frameGeometry().topLeft(), QPoint(230, 170));
    QMouseEvent rightPress(QEvent::MouseButtonPress, local, start, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(shown, &rightPress);
    QMouseEvent rightMove(QEvent::MouseMove, local, start + QPoint(50, 50), Qt::NoButton, Qt::RightButton,
                          Qt::NoModifier);
    QApplication::sendEvent(shown, &rightMove);
    QCoreApplication::processEvents();
    QCOMPARE(shown->frameGeometry().topLeft(), QPoint(230, 170));
    // Ends the right-button sequence, so that the next press begins from a state with no button
    // down.
    QMouseEvent rightRelease(QEvent::MouseButtonRelease, local, start + QPoint(50, 50), Qt::RightButton, Qt::NoButton,
                             Qt::NoModifier);
    QApplication::sendEvent(shown, &rightRelease);
    // The left button held among others still drags.
    const QPoint again = shown->frameGeometry().topLeft() + local;
    QMouseEvent leftPress(QEvent::MouseButtonPress, local, again, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(shown, &leftPress);
    // Both buttons are held, so the panel must test for the left one among them and not for
    // equality. The press was at (270, 250); the move to (250, 260) less (40, 80) gives (210,
    // 180).
    QMouseEvent bothMove(QEvent::MouseMove, local, again + QPoint(-20, 10), Qt::NoButton,
                         Qt::LeftButton | Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(shown, &bothMove);
    QTRY_COMPARE_WITH_TIMEOUT(shown->frameGeometry().topLeft(), QPoint(210, 180), 30000);
}

CV_TEST_MAIN(TstChatGiftPanel)
#include "tst_chatgiftpanel.moc"
