// The notice items as a person meets them, logged in as 10001 against the
// in-process local server and hosted in a top-level window of their own:
// the request rows with agree and refuse, and the template rows with their
// link word and jump.
#include "ActivityCmd.h"
#include "CvLogCapture.h"
#include "CvShownWindows.h"
#include "LargeRecharge.h"
#include "LoginChainFixture.h"
#include "stEnterRoom.h"
#include "vActivityWebResultManager.h"
#include "VDevContactCommands.h"
#include "VDevFansCommands.h"
#include "VDevMessageCommands.h"
#include "VDevReplyOf.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "vGlobalWidgetManager.h"
#include "vH5WebConfigMgr.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VMessageItem.h"
#include "VMessageMgr.h"
#include "VMessageWarnItem.h"
#include "vSignalsMgr.h"
#include "VStartup.h"
#include "vUserInfoPanelManager.h"
#include "WebEngineTestMain.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <memory>

namespace {
// Upper limit for a wait on a server answer; the waits end as soon as their condition holds.
constexpr int kWaitMs = 20000;
const QString kMe = QStringLiteral("10001");
const QString kAnchor = QStringLiteral("10002");
const QString kAnchorName = QStringLiteral("演示主播");
// A nickname that is itself a link, aimed at the same address the real customer-service link uses.
// If it were taken as markup, a click on the name could open the service chat.
const QString kMarkupName = QStringLiteral("<a href=\"联系客服\">x</a>");

// The defaults give a pending notice from the anchor to the logged-in user. Its age of three hours
// is what templateRow() later reads as "3小时前".
MessageInfo notice(const QString& id, int tab, const QString& msgId, int status = 0,
                   const QString& thirdpartyId = QString(), const QStringList& params = {})
{
    MessageInfo info;
    info.id = id;
    info.receiveId = kMe;
    info.senderId = kAnchor;
    info.thirdpartyId = thirdpartyId;
    info.status = status;
    info.tabType = tab;
    info.msgId = msgId;
    info.msgParams = params;
    info.createTime = QDateTime::currentMSecsSinceEpoch() - 3 * 3600 * 1000;
    return info;
}

// The name must equal the widget's object name and T its type. findChild() returns null otherwise,
// and the callers use the result at once.
template <class T = QWidget> T* part(QWidget* item, const char* name)
{
    return item->findChild<T*>(QLatin1String(name));
}

// What the answer area shows: "agree", "refuse" and the result text, each when visible.
QStringList answerArea(QWidget* item)
{
    // isHidden() reports a widget's own hidden flag, whereas isVisible() also depends on its
    // parents being shown. The answer area can thus be read right after the item is made. The
    // fixed order agree, refuse, result lets tests compare whole lists.
    QStringList shown;
    if (!part(item, "pushButton_agree")->isHidden())
        shown << QStringLiteral("agree");
    if (!part(item, "pushButton_refuse")->isHidden())
        shown << QStringLiteral("refuse");
    if (auto* result = part<QLabel>(item, "label_result"); !result->isHidden())
        shown << result->text();
    return shown;
}

// The links of a text browser's document.
QStringList anchorsOf(QTextBrowser* browser)
{
    // Reads the parsed document, not the HTML handed in, so it reports what can really be clicked.
    // Markup shown as plain characters gives no entry.
    QStringList anchors;
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isAnchor())
                anchors << it.fragment().charFormat().anchorHref();
    return anchors;
}

// The customer-service window as the items find it, noting each opening.
class ServiceDesk : public QWidget
{
    Q_OBJECT

public:
    // Q_INVOKABLE makes the method callable by name through the meta object, without the caller
    // knowing this class. It records the argument, so a test can check both how often and with
    // which source the chat was opened.
    Q_INVOKABLE void openServiceChat(bool isNeedSource) { opened << isNeedSource; }
    QList<bool> opened;
};
} // namespace

// Tests create real items in a shown window, click them or call their slots, and then look at
// three sides: the widgets, the signals of the managers, and the requests the local server
// received. init() and cleanup() rebuild server, login and window around each test and data row.
class TstNoticeItems : public QObject
{
    Q_OBJECT

private slots:

    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();

    void answerAreaByKindAndStatus_data();
    void answerAreaByKindAndStatus();
    void textCut_data();
    void textCut();
    void shownTextOfAName_data();
    void shownTextOfAName();
    void answerSendsTheTabsCommand_data();
    void answerSendsTheTabsCommand();
    void friendAnswerReachesEveryItemOfTheSender();
    void friendAnswerAfterTheItemIsGone();
    void everyClickSendsAnAnswer();
    void senderDataReplacesTheFixedLook();
    void safetyNotice();
    void markupInANameStaysText();

    void displayText_data();
    void displayText();
    void templateRow();
    void jumpSignals_data();
    void jumpSignals();
    void serviceChatJumps();
    void rowPressAndHandCursor();
    void showConfigReplies_data();
    void showConfigReplies();

private:
    VDevServer& server() { return m_fixture->server(); }
    VMessageWarnItem* warnItem(const MessageInfo& info);
    VMessageItem* messageItem(const MessageInfo& info, int tab);
    void shot(const QString& name);

    // The fixture must outlive the host window, whose items talk to the managers and the server.
    // m_layout belongs to the host and is replaced with it in init().
    std::unique_ptr<LoginChainFixture> m_fixture;
    std::unique_ptr<QWidget> m_host;
    QVBoxLayout* m_layout = nullptr;
};

// The server has to run before the login, and the message table must be loaded before items are
// made, since their texts are built from its templates. CV_SOURCE_DIR has to name the source
// folder for the table to be found.
void TstNoticeItems::init()
{
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->start());
    VStartup::registerPageActionsAndMakers();
    QVERIFY(m_fixture->loginViewer());
    QVERIFY(VMessageMgr::getInstance()->loadMessageListTable(qEnvironmentVariable("CV_SOURCE_DIR")
                                                             + QStringLiteral("/config/dataTable/Message.json")));
    m_host = std::make_unique<QWidget>();
    m_host->setWindowTitle(QStringLiteral("notice items"));
    // The object name is what the #host selector matches. It limits the dark background to this
    // window, so the items inside keep their own look.
    m_host->setObjectName(QStringLiteral("host"));
    m_host->setStyleSheet(QStringLiteral("#host{background:#2B2F38;}"));
    m_host->resize(460, 600);
    m_layout = new QVBoxLayout(m_host.get());
    m_host->show();
}

// Taken down from the outside in: the items go with the host while the managers still exist, then
// the server stops, then the shared instances are reset, and the fixture goes last.
void TstNoticeItems::cleanup()
{
    m_host.reset();
    closeShownWindows();
    if (m_fixture)
        m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

// The item starts without a parent; addWidget() hands it to the host, which deletes it in
// cleanup(). A test may delete it earlier, because a destroyed widget leaves its parent and layout
// by itself.
VMessageWarnItem* TstNoticeItems::warnItem(const MessageInfo& info)
{
    auto* item = new VMessageWarnItem();
    item->setMessageInfo(info);
    m_layout->addWidget(item);
    return item;
}

// The tab is passed on its own besides the one inside info. Callers give the same number in both
// places.
VMessageItem* TstNoticeItems::messageItem(const MessageInfo& info, int tab)
{
    auto* item = new VMessageItem();
    item->setMessageInfo(info, tab);
    m_layout->addWidget(item);
    return item;
}

// Does nothing unless CV_NOTICEITEMS_SHOT names a folder. The folder must exist already, because
// save() does not create it, and its result is not checked.
void TstNoticeItems::shot(const QString& name)
{
    const QString folder = qEnvironmentVariable("CV_NOTICEITEMS_SHOT");
    if (!folder.isEmpty())
        m_host->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Status 0 offers buttons and the msgId decides which: 1001 and 12017 can be refused, while 12024,
// 1004 and 1007 can just be agreed to. Statuses 1 and 3 both read as agreed, 2 as refused and 4 as
// expired.
void TstNoticeItems::answerAreaByKindAndStatus_data()
{
    QTest::addColumn<QString>("msgId");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("shown");
    const QStringList both { "agree", "refuse" };
    const QStringList agreeOnly { "agree" };
    QTest::newRow("friend request pending") << "1001" << 0 << both;
    QTest::newRow("brothers group 12017 pending") << "12017" << 0 << both;
    QTest::newRow("brothers group 12024 pending") << "12024" << 0 << agreeOnly;
    QTest::newRow("union pending") << "1004" << 0 << agreeOnly;
    QTest::newRow("group pending") << "1007" << 0 << agreeOnly;
    QTest::newRow("agreed") << "1001" << 1 << QStringList { "已同意" };
    QTest::newRow("agreed (3)") << "1004" << 3 << QStringList { "已同意" };
    QTest::newRow("refused") << "12017" << 2 << QStringList { "已拒绝" };
    QTest::newRow("expired") << "1001" << 4 << QStringList { "已过期" };
    QTest::newRow("unknown status keeps the form") << "1001" << 7 << QStringList { "agree", "refuse", "已同意" };
    QTest::newRow("plain notice") << "110" << 0 << QStringList();
}

void TstNoticeItems::answerAreaByKindAndStatus()
{
    QFETCH(QString, msgId);
    QFETCH(int, status);
    QFETCH(QStringList, shown);
    // The tab stays 2 for all rows, so the differences come from msgId and status alone.
    VMessageWarnItem* item = warnItem(notice(QStringLiteral("1"), 2, msgId, status, QString(), { kAnchorName }));
    QCOMPARE(answerArea(item), shown);
}

void TstNoticeItems::textCut_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("shownEnd");
    QTest::newRow("49 characters whole") << 49 << "个c";
    QTest::newRow("50 characters cut") << 50 << "...";
}

// "{1}送给你{2}个{3}": four fixed characters and three parameters.
void TstNoticeItems::textCut()
{
    QFETCH(int, length);
    QFETCH(QString, shownEnd);
    // The template's four characters plus "b" and "c" make six, so the name fills up the rest: 43
    // letters for a length of 49, 44 for 50.
    const QStringList params { QString(length - 6, QLatin1Char('a')), QStringLiteral("b"), QStringLiteral("c") };
    const QString text = VMessageWarnItem::formatNoticeText(QStringLiteral("110"), params, true);
    QVERIFY2(text.endsWith(shownEnd), qPrintable(text));
    // At 50 the text keeps its first 49 characters and gains three dots, 52 in all. The last
    // parameter "c" is what falls away.
    QCOMPARE(text.size(), length == 49 ? 49 : 52);
    // A request kind shows its own words.
    QCOMPARE(VMessageWarnItem::formatNoticeText(QStringLiteral("1004"), { kAnchorName }, true),
             QStringLiteral("申请加入公会"));
    // With the last argument false the full sentence appears, with the name in front and the union
    // at the end; with true both are left out.
    QCOMPARE(VMessageWarnItem::formatNoticeText(QStringLiteral("1004"), { kAnchorName, QStringLiteral("星光") }, false),
             QStringLiteral("演示主播申请加入公会星光"));
}

// The row shows a name as it was typed, and the cut counts the characters
// the template and its parameters give, whatever a character is.
void TstNoticeItems::shownTextOfAName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    const QString tail = QStringLiteral("送给你b个c");
    QTest::newRow("ampersand") << "A&B" << QStringLiteral("A&B") + tail;
    QTest::newRow("quotes") << "\"小鱼\"" << QStringLiteral("\"小鱼\"") + tail;
    QTest::newRow("apostrophe and angle") << "a'b>c" << QStringLiteral("a'b>c") + tail;
    // 43 characters and the tail's six make 49. Counting after HTML escaping would give five
    // characters for each ampersand and cut this text far too early.
    QTest::newRow("ampersands, 49 characters whole")
        << QString(43, QLatin1Char('&')) << QString(43, QLatin1Char('&')) + tail;
    QTest::newRow("angles, 49 characters whole")
        << QString(43, QLatin1Char('<')) << QString(43, QLatin1Char('<')) + tail;
    // One more character makes 50, so the last one gives way to the dots: 44 ampersands and the
    // five characters up to "个" remain.
    QTest::newRow("ampersands, 50 characters cut")
        << QString(44, QLatin1Char('&')) << QString(44, QLatin1Char('&')) + QStringLiteral("送给你b个...");
    // The name has 46 characters, so three of the tail fit into the 49. The ampersand close to the
    // cut must come out whole, not as part of an escape sequence.
    QTest::newRow("ampersand at the cut") << QString(43, QLatin1Char('a')) + QStringLiteral("x&y")
                                          << QString(43, QLatin1Char('a')) + QStringLiteral("x&y送给你...");
}

void TstNoticeItems::shownTextOfAName()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    VMessageWarnItem* item = warnItem(notice(QStringLiteral("7"), 2, QStringLiteral("110"), 0, QString(),
                                             { name, QStringLiteral("b"), QStringLiteral("c") }));
    // toPlainText() returns what the reader sees, so it catches both a name that was taken as
    // markup and one that was escaped twice.
    QCOMPARE(part<QTextBrowser>(item, "textBrowser")->toPlainText(), shown);
}

// Tab 2 answers with a passed flag, tabs 5 and 6 with status 1 or 2, and tab 20 with auditStatus 1
// or 2. The fields are a selection: the test looks up the listed ones and ignores others in the
// request.
void TstNoticeItems::answerSendsTheTabsCommand_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("msgId");
    QTest::addColumn<bool>("agree");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QVariantMap>("fields");
    QTest::newRow("friend agree") << 2 << "1001" << true << "MyCmd.confirmAddFriend"
                                  << QVariantMap { { "friendId", kAnchor }, { "passed", "true" } };
    QTest::newRow("friend refuse") << 2 << "1001" << false << "MyCmd.confirmAddFriend"
                                   << QVariantMap { { "friendId", kAnchor }, { "passed", "false" } };
    QTest::newRow("union agree") << 5 << "1004" << true << "MessageCmd.opMsg"
                                 << QVariantMap { { "msgId", "1004" },
                                                  { "receiveId", kMe },
                                                  { "senderId", kAnchor },
                                                  { "thirdpartyId", "U5001" },
                                                  { "status", "1" } };
    QTest::newRow("group agree") << 6 << "1007" << true << "MessageCmd.opMsg"
                                 << QVariantMap { { "msgId", "1007" }, { "thirdpartyId", "U5001" }, { "status", "1" } };
    QTest::newRow("group refuse") << 6 << "1007" << false << "MessageCmd.opMsg"
                                  << QVariantMap { { "thirdpartyId", "U5001" }, { "status", "2" } };
    // The msgId also picks the auditType: 2 for 12024, 1 for 12017.
    QTest::newRow("brothers 12024 agree")
        << 20 << "12024" << true << "BroGroupCmd.audit4JoinGroup"
        << QVariantMap {
               { "broGroupId", "U5001" }, { "claimerUserId", kAnchor }, { "auditStatus", "1" }, { "auditType", "2" }
           };
    QTest::newRow("brothers 12017 refuse")
        << 20 << "12017" << false << "BroGroupCmd.audit4JoinGroup"
        << QVariantMap {
               { "broGroupId", "U5001" }, { "claimerUserId", kAnchor }, { "auditStatus", "2" }, { "auditType", "1" }
           };
}

// The command follows the item's tab; the server agrees and the row shows the answer.
void TstNoticeItems::answerSendsTheTabsCommand()
{
    QFETCH(int, tab);
    QFETCH(QString, msgId);
    QFETCH(bool, agree);
    QFETCH(QString, command);
    QFETCH(QVariantMap, fields);
    const QString group = QStringLiteral("U5001");
    QString id;
    // The server needs a matching request of its own to answer. For a friend the application
    // itself yields the notice id; the other kinds get a notice added directly.
    if (tab == 2) {
        id = VDevContactCommands::applyFriend(server(), kAnchor, kMe);
    } else {
        // A brothers group answer is about a claim to join, so the claim is entered besides the
        // notice.
        if (tab == 20)
            VDevFansCommands::addClaim(server(), group, kMe, kAnchor);
        id = VDevMessageCommands::addNotice(server(), kMe, tab, msgId, kAnchor, group, { kAnchorName });
    }
    QVERIFY(!id.isEmpty());
    VMessageWarnItem* item = warnItem(notice(id, tab, msgId, 0, group, { kAnchorName }));
    // Cleared right before the click, so that the count below covers this answer and not the
    // preparation.
    server().clearRequests();
    part<QPushButton>(item, agree ? "pushButton_agree" : "pushButton_refuse")->click();
    const QString shown = agree ? QStringLiteral("已同意") : QStringLiteral("已拒绝");
    QTRY_COMPARE_WITH_TIMEOUT(answerArea(item), QStringList { shown }, kWaitMs);
    const QList<VDevRequest> sent = server().requests(command);
    QCOMPARE(sent.size(), 1);
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        QCOMPARE(sent.first().message->stringValue(it.key()), it.value().toString());
    // The notice id is created at run time and cannot stand in the data table, so it is compared
    // here.
    if (command == QLatin1String("MessageCmd.opMsg"))
        QCOMPARE(sent.first().message->stringValue(QStringLiteral("id")), id);
    // Checks the server's own record as well, since the row's text alone would not prove that the
    // answer was stored.
    QCOMPARE(VDevMessageCommands::noticeStatus(server(), kMe, id), agree ? 1 : 2);
    // A successful answer raises no notice to the user. Refused ones do, as
    // everyClickSendsAnAnswer() shows.
    QCOMPARE(m_fixture->notices.size(), 0);
}

// Two requests come from the same sender and the newer is answered. The older row must follow,
// because the answer is spread by sender and not by notice id, while the row of 10003 keeps its
// buttons.
void TstNoticeItems::friendAnswerReachesEveryItemOfTheSender()
{
    const QString first = VDevContactCommands::applyFriend(server(), kAnchor, kMe);
    const QString second = VDevContactCommands::applyFriend(server(), kAnchor, kMe);
    VMessageWarnItem* older = warnItem(notice(first, 2, QStringLiteral("1001")));
    VMessageWarnItem* newer = warnItem(notice(second, 2, QStringLiteral("1001")));
    MessageInfo otherSender = notice(QStringLiteral("77"), 2, QStringLiteral("1001"));
    otherSender.senderId = QStringLiteral("10003");
    VMessageWarnItem* other = warnItem(otherSender);
    // The spy must exist before the click, or a signal sent in between would be missed.
    QSignalSpy sendText(VLiveMgr::getInstance(), &VLiveMgr::sigToSendFriText);
    shot(QStringLiteral("requests-before"));
    part<QPushButton>(newer, "pushButton_agree")->click();
    QVERIFY(sendText.wait(kWaitMs));
    QCOMPARE(sendText.first().first().toString(), kAnchor);
    QCOMPARE(answerArea(older), QStringList { QStringLiteral("已同意") });
    QCOMPARE(answerArea(newer), QStringList { QStringLiteral("已同意") });
    // The extra parentheses keep the preprocessor from reading the comma inside the braces as a
    // further macro argument.
    QCOMPARE(answerArea(other), (QStringList { QStringLiteral("agree"), QStringLiteral("refuse") }));
    shot(QStringLiteral("requests-after"));
}

// The sender's other rows still hear the answer.
void TstNoticeItems::friendAnswerAfterTheItemIsGone()
{
    const QString id = VDevContactCommands::applyFriend(server(), kAnchor, kMe);
    VMessageWarnItem* item = warnItem(notice(id, 2, QStringLiteral("1001")));
    QSignalSpy changed(vSignalsMgr::getInstance(), &vSignalsMgr::sigFirToChangeWidget);
    QSignalSpy sendText(VLiveMgr::getInstance(), &VLiveMgr::sigToSendFriText);
    CvLogCapture log;
    part<QPushButton>(item, "pushButton_agree")->click();
    // Deleted before the event loop runs again, so the reply finds no item. Whatever follows the
    // reply must therefore work from the sender's id and not from the widget.
    delete item;
    QVERIFY(changed.wait(kWaitMs));
    QCOMPARE(changed.first(), (QVariantList { kAnchor, true }));
    // The wait above ended with the other signal. This one gets its own wait, so the test does not
    // depend on which of the two comes first.
    QTRY_COMPARE_WITH_TIMEOUT(sendText.size(), 1, kWaitMs);
    QVERIFY2(log.joined().contains(QStringLiteral("同意好友申请： ") + kAnchor), qPrintable(log.joined()));
}

// The buttons stay enabled while an answer runs: every click sends its own
// request; a refused answer leaves the item as it was.
void TstNoticeItems::everyClickSendsAnAnswer()
{
    const QString id
        = VDevMessageCommands::addNotice(server(), kMe, 5, QStringLiteral("1004"), kAnchor, QStringLiteral("U5001"));
    // The row names U5002 while the server stored the notice under U5001. The mismatch is what
    // gets both answers refused.
    VMessageWarnItem* item = warnItem(notice(id, 5, QStringLiteral("1004"), 0, QStringLiteral("U5002")));
    auto* agree = part<QPushButton>(item, "pushButton_agree");
    server().clearRequests();
    agree->click();
    QVERIFY(agree->isEnabled());
    agree->click();
    // Two refusals bring two notices, one for each click. Waiting for both ensures that the checks
    // below see the state after the replies.
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->notices.size(), 2, kWaitMs);
    QVERIFY(agree->isEnabled());
    QCOMPARE(server().requests(QStringLiteral("MessageCmd.opMsg")).size(), 2);
    QCOMPARE(answerArea(item), QStringList { QStringLiteral("agree") });
    QCOMPARE(VDevMessageCommands::noticeStatus(server(), kMe, id), 0);
}

void TstNoticeItems::senderDataReplacesTheFixedLook()
{
    VMessageWarnItem* item = warnItem(notice(QStringLiteral("5"), 5, QStringLiteral("1005"), 0, QString(), { "星光" }));
    auto* name = part<QLabel>(item, "label_userName");
    // The sender's data may already be there when the item is built, so either name is accepted at
    // first. The wait further down settles on the real one.
    QVERIFY(name->text() == QStringLiteral("公会消息") || name->text() == kAnchorName);
    QVERIFY(answerArea(item).isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(name->text(), kAnchorName, kWaitMs);
    QCOMPARE(part<QTextBrowser>(item, "textBrowser")->toPlainText(), QStringLiteral("你已成功加入公会星光"));
}

void TstNoticeItems::safetyNotice()
{
    VMessageWarnItem* item
        = warnItem(notice(QStringLiteral("9"), 21, QStringLiteral("12029"), 0, QString(), { "陌生人" }));
    QCOMPARE(part<QLabel>(item, "label_userName")->text(), QStringLiteral("安全小助手"));
    QVERIFY(answerArea(item).isEmpty());
    QVERIFY(part<QTextBrowser>(item, "textBrowser")->toPlainText().startsWith(QStringLiteral("检测到陌生人")));
    // The sender's data, loaded for another row, leaves the assistant as it is.
    VMessageWarnItem* plain = warnItem(notice(QStringLiteral("10"), 6, QStringLiteral("1008"), 0, QString(), { "x" }));
    // The second row has the same sender, so its changed name proves that the data have arrived.
    // Checked earlier, the assistant's name could look right merely because nothing had been
    // loaded yet.
    QTRY_COMPARE_WITH_TIMEOUT(part<QLabel>(plain, "label_userName")->text(), kAnchorName, kWaitMs);
    QCOMPARE(part<QLabel>(item, "label_userName")->text(), QStringLiteral("安全小助手"));
}

// A nickname with markup shows as its characters in both kinds of rows.
void TstNoticeItems::markupInANameStaysText()
{
    VMessageWarnItem* warn
        = warnItem(notice(QStringLiteral("3"), 6, QStringLiteral("102"), 0, QString(), { kMarkupName }));
    auto* warnText = part<QTextBrowser>(warn, "textBrowser");
    QCOMPARE(warnText->toPlainText(), kMarkupName + QStringLiteral("关注了你"));
    QVERIFY(anchorsOf(warnText).isEmpty());

    VMessageItem* row
        = messageItem(notice(QStringLiteral("4"), 16, QStringLiteral("102"), 0, kAnchor, { kMarkupName }), 16);
    auto* rowText = part<QTextBrowser>(row, "textBrowser");
    // The row's own link is the sole anchor left, so the markup in the name added none.
    QCOMPARE(anchorsOf(rowText), QStringList { QStringLiteral("点击查看个人资料") });
    QVERIFY(rowText->toPlainText().startsWith(kMarkupName));
    QSignalSpy panels(VLiveMgr::getInstance(),
                      qOverload<QString, bool, E_IntoRoomType>(&VLiveMgr::sigEnterRoomByPanelExt));
    CvLogCapture log;
    // Emits the click with the address from the nickname, as if the name had become a link. Since
    // the template of this row offers no service link, neither the chat nor the user card may
    // react.
    emit rowText->anchorClicked(QUrl(QStringLiteral("联系客服")));
    QVERIFY(!log.joined().contains(QStringLiteral("service chat")));
    QVERIFY(!log.joined().contains(QStringLiteral("查看资料")));
    QCOMPARE(panels.size(), 0);
}

void TstNoticeItems::displayText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("jump");
    QTest::addColumn<bool>("personal");
    QTest::addColumn<QString>("shown");
    // arg() replaces both %1, so the link's address is the shown word itself. This is why the
    // tests call sltOpenURL() with the word as the URL.
    const QString a = QStringLiteral("<a style='color:#5998FF;text-decoration:none;'href=\"%1\">%1</a>");
    QTest::newRow("inside, jump") << "快去进入直播间看看"
                                  << "进入直播间" << 1 << false << "快去" + a.arg("进入直播间") + "看看";
    // With jump 0 the word is taken out of the sentence instead of staying as plain text.
    QTest::newRow("inside, jump 0") << "快去进入直播间看看"
                                    << "进入直播间" << 0 << false << "快去看看";
    QTest::newRow("at the end") << "了解特权 "
                                << "特权" << 3 << false << "了解" + a.arg("特权") + " ";
    QTest::newRow("absent: appended") << "你的举报已受理"
                                      << "查看进度" << 8 << false << "你的举报已受理" + a.arg("查看进度");
    QTest::newRow("absent, jump 0") << "你的举报已受理"
                                    << "查看进度" << 0 << false << "你的举报已受理";
    // The first occurrence becomes the link and the second is dropped, so the row does not show
    // the word again without a link.
    QTest::newRow("twice") << "看A看"
                           << "看" << 7 << false << a.arg("看") + "A";
    // Without a link word the text is trimmed at both ends. The row "at the end" keeps its
    // trailing space.
    QTest::newRow("no link word") << " 点击本条 "
                                  << "" << 5 << false << "点击本条";
    // The bracketed marker turns into a link even at jump 0 and without a link word. It loses its
    // brackets and carries no style.
    QTest::newRow("service marker") << "请[联系客服]"
                                    << "" << 0 << false << "请<a href=\"联系客服\">联系客服</a>";
    // In the personal form the given word "查看资料" is not used; a comma and a fixed link text follow
    // the sentence.
    QTest::newRow("personal data link") << "甲查看了你"
                                        << "查看资料" << 2 << true << "甲查看了你，" + a.arg("点击查看个人资料");
}

void TstNoticeItems::displayText()
{
    QFETCH(QString, text);
    QFETCH(QString, link);
    QFETCH(int, jump);
    QFETCH(bool, personal);
    QFETCH(QString, shown);
    QCOMPARE(VMessageItem::displayText(text, link, jump, personal), shown);
}

void TstNoticeItems::templateRow()
{
    // The two parameters fill the places in the template in order: the noble title first, then the
    // date.
    VMessageItem* row = messageItem(notice(QStringLiteral("8"), 17, QStringLiteral("2004"), 0, QString(),
                                           { QStringLiteral("伯爵"), QStringLiteral("2026-12-31") }),
                                    17);
    QCOMPARE(part<QLabel>(row, "label_text")->text(), QStringLiteral("贵族管家"));
    QCOMPARE(part<QLabel>(row, "label_time")->text(), QStringLiteral("3小时前"));
    QVERIFY(part<QLabel>(row, "label_logo")->styleSheet().contains(QStringLiteral(":/messageIcon/gz_ic_gzgj.png")));
    auto* text = part<QTextBrowser>(row, "textBrowser");
    QCOMPARE(text->toPlainText(), QStringLiteral("你的伯爵贵族将于2026-12-31到期，立即续费可保留全部特权"));
    QCOMPARE(anchorsOf(text), QStringList { QStringLiteral("立即续费") });
    // These two rows are there for the picture; nothing is checked on them.
    messageItem(notice(QStringLiteral("9"), 16, QStringLiteral("2002"), 0, kAnchor, { kAnchorName }), 16);
    messageItem(notice(QStringLiteral("10"), 18, QStringLiteral("2001"), 0, kAnchor, { kAnchorName }), 18);
    QTRY_VERIFY(row->isVisible());
    QTRY_VERIFY(row->height() >= 20 + 30);
    shot(QStringLiteral("template-rows"));
}

void TstNoticeItems::jumpSignals_data()
{
    QTest::addColumn<QString>("msgId");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("click");
    QTest::newRow("1 enters the anchor's room") << "2001" << 18 << "进入直播间";
    QTest::newRow("2 opens the user card") << "2002" << 16 << "点击查看个人资料";
    QTest::newRow("3 noble introduction") << "2003" << 17 << "了解贵族特权";
    QTest::newRow("4 noble purchase") << "2004" << 17 << "立即续费";
    // This template has no link word, so the empty click equals linkText() and counts as a hit.
    QTest::newRow("5 large recharge") << "2005" << 17 << "";
    QTest::newRow("7 H5 page") << "2007" << 16 << "活动详情";
    QTest::newRow("another word does nothing") << "2001" << 18 << "看看吧";
    QTest::newRow("jump 0 does nothing") << "2000" << 16 << "查看详情";
}

// Every target is watched in every row, so a jump that also set off a second one would fail. The
// clicks go straight to the slot, as a link in the text would deliver them.
void TstNoticeItems::jumpSignals()
{
    QFETCH(QString, msgId);
    QFETCH(int, tab);
    QFETCH(QString, click);
    VLiveMgr* live = VLiveMgr::getInstance();
    QSignalSpy rooms(live, qOverload<QString, bool, E_IntoRoomType>(&VLiveMgr::sigEnterRoomByPanelExt));
    QSignalSpy nobles(live, &VLiveMgr::sigOpenNobleIntroduce);
    QSignalSpy pages(live, &VLiveMgr::sigOpenBrowser);
    VMessageItem* row = messageItem(notice(QStringLiteral("11"), tab, msgId, 0, kAnchor, { kAnchorName, "x" }), tab);
    CvLogCapture log;
    row->sltOpenURL(QUrl(click));
    // Clicking something other than the row's link word must act like jump 0. For 2001 the word is
    // "进入直播间", so "看看吧" gives 0 and all counts below are expected to be zero.
    const int jump = row->linkText() == click ? row->jumpType() : 0;
    QCOMPARE(log.takeLines().contains(QStringLiteral("查看资料 ") + kAnchor), jump == 2);
    QCOMPARE(rooms.size(), jump == 1 ? 1 : 0);
    if (jump == 1)
        QCOMPARE(rooms.first(), (QVariantList { kAnchor, false, QVariant::fromValue(E_IntoRoomType(0)) }));
    // The card comes up some time after the click, so it is waited for, unlike the signals, which
    // are compared at once.
    if (jump == 2)
        QTRY_VERIFY_WITH_TIMEOUT(vUserInfoPanelManager::getInstance()->panelOf(kAnchor), kWaitMs);
    // Introduction and purchase share one signal; its second argument tells them apart, false for
    // jump 3 and true for jump 4.
    QCOMPARE(nobles.size(), jump == 3 || jump == 4 ? 1 : 0);
    if (jump == 3)
        QCOMPARE(nobles.first(), (QVariantList { 0, false }));
    if (jump == 4)
        QCOMPARE(nobles.first().at(1).toBool(), true);
    QCOMPARE(LargeRecharge::getInstance()->isVisible(), jump == 5);
    QCOMPARE(pages.size(), jump == 7 ? 1 : 0);
    if (jump == 7)
        QCOMPARE(pages.first(),
                 (QVariantList { VGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer"))
                                     + QStringLiteral("activity/anniversary.html"),
                                 false, false }));
    // The window is one shared instance, so it is hidden again to keep later visibility checks
    // about their own click.
    LargeRecharge::getInstance()->hide();
}

// Jump 8 opens the desk with the report source; the "联系客服" link of
// another jump without it, after that jump.
void TstNoticeItems::serviceChatJumps()
{
    VMessageItem* report = messageItem(notice(QStringLiteral("15"), 16, QStringLiteral("2008")), 16);
    {
        // Without a window the jump does nothing, silently.
        vGlobalWidgetManager::getInstance()->setServiceChatWidgetMaker({});
        // Started after the maker was emptied, so the comparison with an empty log covers the
        // click alone.
        CvLogCapture log;
        report->sltOpenURL(QUrl(QStringLiteral("查看进度")));
        QCOMPARE(log.joined(), QString());
    }
    auto* desk = new ServiceDesk();
    // The maker hands out the same desk at each call, which is why its list collects both openings
    // of this test in order.
    vGlobalWidgetManager::getInstance()->setServiceChatWidgetMaker([desk] { return desk; });
    report->sltOpenURL(QUrl(QStringLiteral("查看进度")));
    QCOMPARE(desk->opened, QList<bool> { true });
    VMessageItem* large
        = messageItem(notice(QStringLiteral("16"), 17, QStringLiteral("2010"), 0, QString(), { "5000" }), 17);
    QCOMPARE(anchorsOf(part<QTextBrowser>(large, "textBrowser")), QStringList { QStringLiteral("联系客服") });
    large->sltOpenURL(QUrl(QStringLiteral("联系客服")));
    // The second entry is false because this chat was opened by the service link and not by a
    // report. The same click also carries out the row's own jump, the large recharge window.
    QCOMPARE(desk->opened, (QList<bool> { true, false }));
    QVERIFY(LargeRecharge::getInstance()->isVisible());
    LargeRecharge::getInstance()->hide();
}

// An item without a link word jumps on a press of the row and shows the
// hand while the pointer is over it; going, it gives the cursor back.
void TstNoticeItems::rowPressAndHandCursor()
{
    VMessageItem* row
        = messageItem(notice(QStringLiteral("12"), 17, QStringLiteral("2005"), 0, QString(), { "5000" }), 17);
    // Override cursors belong to the whole application, so one left over from elsewhere would
    // falsify the checks below.
    QVERIFY(!QApplication::overrideCursor());
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(row, &enter);
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
    QTest::mousePress(row, Qt::LeftButton, {}, QPoint(1, 1));
    QVERIFY(LargeRecharge::getInstance()->isVisible());
    LargeRecharge::getInstance()->hide();
    // The row goes while the pointer is still over it, without a leave event. Its destructor has
    // to take the hand back, or the cursor would stay for the whole application.
    delete row;
    QVERIFY(!QApplication::overrideCursor());

    // A system message never takes the hand.
    VMessageItem* system
        = messageItem(notice(QStringLiteral("13"), 16, QStringLiteral("2005"), 0, QString(), { "1" }), 16);
    // Same msgId as above and again no link word; the tab, 16 instead of 17, makes the difference.
    QCoreApplication::sendEvent(system, &enter);
    QVERIFY(!QApplication::overrideCursor());
}

void TstNoticeItems::showConfigReplies_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("4177 toast") << 4177 << "toast";
    QTest::newRow("4176 preview page") << 4176 << "page";
    QTest::newRow("other code logged") << 4100 << "log";
    QTest::newRow("1 without data") << 1 << "";
}

void TstNoticeItems::showConfigReplies()
{
    QFETCH(int, code);
    QFETCH(QString, outcome);
    const QString text = QStringLiteral("节目尚未开始");
    // The handler replaces the server's normal answer: code 1 succeeds with empty data, other
    // codes are refusals with the text. It captures by value because the server keeps it after
    // this function has returned.
    server().setHandler(QStringLiteral("ActivityCmd.getShowConfigOpenLiveRoomId"), [code, text](const VDevRequest& r) {
        return code == 1 ? replyOf(r, {}) : refusalOf(code, text);
    });
    QSignalSpy toasts(vSignalsMgr::getInstance(), &vSignalsMgr::sigMessageShowToast);
    QSignalSpy pages(VLiveMgr::getInstance(), &VLiveMgr::sigOpenBrowser);
    QSignalSpy rooms(VLiveMgr::getInstance(), &VLiveMgr::sigEnterRoomByPanel);
    CvLogCapture log;
    VMessageItem* row = messageItem(
        notice(QStringLiteral("14"), 18, QStringLiteral("2006"), 0, QStringLiteral("77"), { QStringLiteral("星光夜") }),
        18);
    server().clearRequests();
    row->sltOpenURL(QUrl(QStringLiteral("去观看")));
    QTRY_COMPARE_WITH_TIMEOUT(server().requests(QStringLiteral("ActivityCmd.getShowConfigOpenLiveRoomId")).size(), 1,
                              kWaitMs);
    // The configId asked for is the notice's thirdpartyId, here 77.
    QCOMPARE(server()
                 .requests(QStringLiteral("ActivityCmd.getShowConfigOpenLiveRoomId"))
                 .first()
                 .message->stringValue(QStringLiteral("configId")),
             QStringLiteral("77"));
    // Replies come in order: once a later request settled, the item's reply was handled.
    bool later = false;
    // Sent after the request count was compared, because it uses the same command and would make
    // it two. It is needed for the checks that expect nothing to happen, which would otherwise
    // pass before the reply had been handled.
    ActivityCmd_getShowConfigOpenLiveRoomId(0).then([&later](const KxServerResponse&) { later = true; });
    QTRY_VERIFY_WITH_TIMEOUT(later, kWaitMs);
    // For 4100 the line ends in "77 4100 节目尚未开始". It is expected for that code and must be absent
    // for the codes that have their own reaction and for the success without data.
    const QString logLine = QStringLiteral("根据节目演出id获取开播房间id===>77 %1 %2").arg(code).arg(text);
    QCOMPARE(toasts.size(), outcome == QLatin1String("toast") ? 1 : 0);
    if (outcome == QLatin1String("toast"))
        QCOMPARE(toasts.first().first().toString(), text);
    QCOMPARE(pages.size(), outcome == QLatin1String("page") ? 1 : 0);
    if (outcome == QLatin1String("page")) {
        // The refusal text is not part of the page's address; it is left with the result manager
        // as the pending message.
        QCOMPARE(pages.first(), (QVariantList { vH5WebConfigMgr::getInstance()->getURLByDefine(41), true, true }));
        QCOMPARE(vActivityWebResultManager::getInstance()->pendingMessage(), text);
    }
    QCOMPARE(log.joined().contains(logLine), outcome == QLatin1String("log"));
    // No case delivers a room id, not even code 1, so no room may be entered.
    QCOMPARE(rooms.size(), 0);
}

// The test classes are defined in this .cpp with Q_OBJECT, so the moc output has to be included
// here, after their definitions.
CV_WEBENGINE_TEST_MAIN(TstNoticeItems)
#include "tst_noticeitems.moc"
