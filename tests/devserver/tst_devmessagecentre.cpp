/*
 * Runs the local server's notice commands as a logged-in viewer and checks what the seeded notice
 * tabs answer. Helpers send one request each and reduce the reply to a page, an unread count or a
 * list of ids, so the tests compare plain values. Paging hangs on the id cursor: the last id of
 * one page asks for the next, and fetching a page also changes the unread counts. Each test
 * function or data row gets its own server from init, so what one row reads or answers is not seen
 * by the next.
 */
#include "Comlane.h"
#include "CvTestMain.h"
#include "DevPushLink.h"
#include "DevServerClient.h"
#include "VDevAccounts.h"
#include "VDevMessageCommands.h"
#include "VDevNoticeSeeds.h"
#include "VDevServer.h"
#include "VInstanceOwner.h"

#include <QDateTime>
#include <QTest>

#include <memory>

using namespace CvDevTest;

namespace {
const QString kViewer = QStringLiteral("10001");
const QString kNewMessage = QStringLiteral("MessageResult.NewMessageBroadcast");

struct Page
{
    int code = 0;
    QList<VProtoMsgPtr> list;
};

// An empty lastId asks for the first page; the last id of a page asks for the one after it.
// Fetching is not neutral: the notices returned become read, so a test that counts unread ones
// must count before it calls this.
Page pageOf(int tab, const QString& lastId, int count = 10)
{
    const KxServerResponse reply = requestFields(
        QStringLiteral("MessageCmd.getMsgList"),
        { { "lastId", lastId }, { "msgNum", count }, { "tabType", tab }, { "origin", tab == 2 ? 1 : 0 } });
    Page page;
    page.code = reply.code;
    // A reply without a body leaves the list empty, just like an empty tab, so callers that expect
    // no entries need the code to tell the two apart.
    if (reply.pbMsg)
        page.list = reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("list"));
    return page;
}

// Asks for a single tab, which makes the first entry of newNum that tab's count. Unlike a page
// request, it leaves the notices unread.
KxServerResponse lastNew(int tab)
{
    return requestFields(QStringLiteral("MessageCmd.getLastNewMsg"),
                         { { "tabTypes", QVariantList { tab } }, { "origin", tab == 2 ? 1 : 0 } });
}

int unreadOf(int tab)
{
    const KxServerResponse reply = lastNew(tab);
    QVector<int> counts;
    if (reply.pbMsg)
        reply.pbMsg->getRepeatedInt32(QStringLiteral("newNum"), counts);
    // -1 stands for a missing body or count, so a failed request cannot pass for a tab with
    // nothing unread.
    return counts.value(0, -1);
}

QStringList idsOf(const Page& page)
{
    QStringList ids;
    for (const VProtoMsgPtr& entry : page.list)
        ids << entry->stringValue(QStringLiteral("id"));
    return ids;
}
} // namespace

class TstDevMessageCentre : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyTabSeeded_data();
    void everyTabSeeded();
    void pagesOlderThanTheCursor();
    void pagesMarkRead();
    void seededRequestsAreAnswerable_data();
    void seededRequestsAreAnswerable();
    void newNoticePushed_data();
    void newNoticePushed();

private:
    std::unique_ptr<VDevServer> m_server;
};

void TstDevMessageCentre::initTestCase()
{
    initComlane();
}

// Qt Test calls this before each data row too. The server has to be up before the login, which
// goes through it.
void TstDevMessageCentre::init()
{
    m_server = startCommandServer();
    QVERIFY(m_server);
    QVERIFY(loginSession(kViewer, QStringLiteral("demo1234")));
}

void TstDevMessageCentre::cleanup()
{
    stopCommandServer(m_server);
}

// firstPage is what one page shows, not what the tab holds: the system tab has 13 notices and
// shows 10.
void TstDevMessageCentre::everyTabSeeded_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("firstPage");
    QTest::addColumn<QString>("newestMsgId");
    QTest::addColumn<QString>("newestThirdparty");
    QTest::newRow("friend requests") << 2 << 8 << "1001"
                                     << "";
    QTest::newRow("union") << 5 << 4 << "1004" << VDevNoticeSeeds::kUnionId;
    QTest::newRow("group") << 6 << 3 << "1007" << VDevNoticeSeeds::kGroupId;
    QTest::newRow("system, more than a page") << 16 << 10 << "103"
                                              << "";
    QTest::newRow("noble") << 17 << 3 << "105"
                           << "";
    QTest::newRow("subscription") << 18 << 2 << "107" << VDevNoticeSeeds::kShowConfigId;
    QTest::newRow("brothers group") << 20 << 3 << "12017" << VDevNoticeSeeds::broGroupOf(kViewer);
    QTest::newRow("user safety") << 21 << 3 << "12029"
                                 << "";
    QTest::newRow("live assistant: none") << 19 << 0 << ""
                                          << "";
}

// Newest first with ids and times falling; the latest notice is the page's first.
void TstDevMessageCentre::everyTabSeeded()
{
    QFETCH(int, tab);
    QFETCH(int, firstPage);
    QFETCH(QString, newestMsgId);
    QFETCH(QString, newestThirdparty);
    const KxServerResponse latest = lastNew(tab);
    QCOMPARE(latest.code, 1);
    QVERIFY(latest.pbMsg);
    const QList<VProtoMsgPtr> newest = latest.pbMsg->getMutableRepeatedPtrField(QStringLiteral("list"));
    QCOMPARE(newest.size(), firstPage > 0 ? 1 : 0);
    const Page page = pageOf(tab, QString());
    QCOMPARE(page.code, 1);
    QCOMPARE(page.list.size(), firstPage);
    // An empty tab is done here, since first() below must not be called on an empty list.
    if (firstPage == 0)
        return;
    QCOMPARE(newest.first()->stringValue(QStringLiteral("id")), page.list.first()->stringValue(QStringLiteral("id")));
    QCOMPARE(newest.first()->stringValue(QStringLiteral("msgId")), newestMsgId);
    QCOMPARE(newest.first()->stringValue(QStringLiteral("thirdpartyId")), newestThirdparty);
    // Taken after both replies, so a notice stamped while the server was answering still lies in
    // the past.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (int i = 0; i < page.list.size(); ++i) {
        const VProtoBufMessage& entry = *page.list.at(i);
        QCOMPARE(int(entry.intValue(QStringLiteral("tabType"))), tab);
        QCOMPARE(entry.stringValue(QStringLiteral("receiveId")), kViewer);
        QVERIFY(entry.hasField(QStringLiteral("thirdpartyId")));
        const qint64 created = entry.intValue(QStringLiteral("createTime"));
        // 60 days are 5184000000 milliseconds, more than 32 bits hold, hence the LL on the first
        // factor.
        QVERIFY2(created <= now && created > now - 60LL * 86400 * 1000, qPrintable(QString::number(created)));
        if (i == 0)
            continue;
        const VProtoBufMessage& newer = *page.list.at(i - 1);
        // Ids are compared as numbers because as text "9" would sort after "10". They must fall
        // strictly, while two notices may share a createTime.
        QVERIFY(entry.stringValue(QStringLiteral("id")).toLongLong()
                < newer.stringValue(QStringLiteral("id")).toLongLong());
        QVERIFY(created <= newer.intValue(QStringLiteral("createTime")));
    }
}

// Walks the 13 system notices with the cursor: 10, then 3, then an empty page. The cursor is
// exclusive, so the notice it names is not repeated.
void TstDevMessageCentre::pagesOlderThanTheCursor()
{
    const Page first = pageOf(16, QString());
    QCOMPARE(first.list.size(), VDevMessageCommands::kPageSize);
    const Page second = pageOf(16, idsOf(first).last());
    QCOMPARE(second.list.size(), 3);
    for (const QString& id : idsOf(second))
        QVERIFY(id.toLongLong() < idsOf(first).last().toLongLong());
    QCOMPARE(pageOf(16, idsOf(second).last()).list.size(), 0);
    // A larger ask still gets one page; a cursor that names no notice of the
    // tab still pages by age.
    QCOMPARE(pageOf(16, QString(), 50).list.size(), VDevMessageCommands::kPageSize);
    // One below the fifth id, then three notices: the page must hold entries six to eight. This
    // needs a gap in the ids after the fifth; if the sixth were exactly one lower, the cursor
    // would name it and the page would start at the seventh.
    const QString between = QString::number(idsOf(first).at(4).toLongLong() - 1);
    QCOMPARE(idsOf(pageOf(16, between, 3)), idsOf(first).mid(5, 3));
    // Text that is no number finds nothing, whereas an empty cursor gives the first page.
    QCOMPARE(pageOf(16, QStringLiteral("abc")).list.size(), 0);
}

// The notices handed out count as read in the latest notice's count.
void TstDevMessageCentre::pagesMarkRead()
{
    QCOMPARE(unreadOf(16), 13);
    const Page first = pageOf(16, QString());
    // The reply that marks notices as read still shows them as they were before it; the next
    // request for the same page shows them read.
    for (const VProtoMsgPtr& entry : first.list)
        QCOMPARE(entry->boolValue(QStringLiteral("read")), false);
    // 13 unread less the 10 handed out. Fetching the first page again below changes nothing, and
    // the second page takes the last 3.
    QCOMPARE(unreadOf(16), 3);
    QCOMPARE(pageOf(16, QString()).list.first()->boolValue(QStringLiteral("read")), true);
    pageOf(16, idsOf(first).last());
    QCOMPARE(unreadOf(16), 0);
    // Reading the system tab leaves the counts of other tabs alone.
    QCOMPARE(unreadOf(21), 3);
}

void TstDevMessageCentre::seededRequestsAreAnswerable_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("pending friend request")
        << "MyCmd.confirmAddFriend" << QVariantMap { { "friendId", "10010" }, { "passed", true } } << true;
    QTest::newRow("refused pending friend request")
        << "MyCmd.confirmAddFriend" << QVariantMap { { "friendId", "10006" }, { "passed", false } } << true;
    // The request of 10009 has already been answered, so accepting it again must fail.
    QTest::newRow("only an answered request")
        << "MyCmd.confirmAddFriend" << QVariantMap { { "friendId", "10009" }, { "passed", true } } << false;
    QTest::newRow("brothers-group claim") << "BroGroupCmd.audit4JoinGroup"
                                          << QVariantMap { { "broGroupId", VDevNoticeSeeds::broGroupOf(kViewer) },
                                                           { "claimerUserId", "10010" },
                                                           { "auditStatus", 1 },
                                                           { "auditType", 1 } }
                                          << true;
    // The same claimer and answer as the row above; the group alone makes it fail.
    QTest::newRow("claim of another group") << "BroGroupCmd.audit4JoinGroup"
                                            << QVariantMap { { "broGroupId", "B4001" },
                                                             { "claimerUserId", "10010" },
                                                             { "auditStatus", 1 },
                                                             { "auditType", 1 } }
                                            << false;
}

// The seeded pending requests are ones the answering commands know.
void TstDevMessageCentre::seededRequestsAreAnswerable()
{
    QFETCH(QString, command);
    QFETCH(QVariantMap, fields);
    QFETCH(bool, accepted);
    // The friend requests are listed before the answer, so the accepted rows also show that
    // handing a request out does not settle it.
    QCOMPARE(pageOf(2, QString()).code, 1);
    QCOMPARE(requestFields(command, fields).code == 1, accepted);
}

// msgId is text because a notice may be stored with an id that is no number. The push carries the
// id as an integer, so "NOTE" is stored but not pushed, while a number without a mapping still is.
void TstDevMessageCentre::newNoticePushed_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("msgId");
    QTest::addColumn<bool>("pushed");
    QTest::newRow("friend request tab") << 2 << "110" << true;
    QTest::newRow("union") << 5 << "1103" << true;
    QTest::newRow("group") << 6 << "101" << true;
    QTest::newRow("system") << 16 << "104" << true;
    QTest::newRow("noble") << 17 << "106" << true;
    QTest::newRow("subscription") << 18 << "107" << true;
    QTest::newRow("brothers group") << 20 << "108" << true;
    QTest::newRow("user safety") << 21 << "109" << true;
    QTest::newRow("unmapped id") << 16 << "99999" << true;
    QTest::newRow("no number") << 16 << "NOTE" << false;
}

// A stored notice reaches its receiver's push connections with code and parameters.
void TstDevMessageCentre::newNoticePushed()
{
    QFETCH(int, tab);
    QFETCH(QString, msgId);
    QFETCH(bool, pushed);
    const VDevAccounts::Session* session = m_server->accounts().openSession(kViewer);
    QVERIFY(session);
    PushLink link;
    // The link must be open before the notice is added, or there would be no connection to push
    // to.
    QVERIFY(link.open(*m_server, session->id));
    const QStringList params { QStringLiteral("甲 乙"), QStringLiteral("2") };
    const QString id = VDevMessageCommands::addMessage(*m_server, kViewer, tab, msgId, params);
    // Waits for the pushes under way; without it a late push would look like a missing one, and
    // the row that expects none would prove nothing.
    QVERIFY(link.settle(*m_server, session->id));
    QCOMPARE(link.pushNames().count(kNewMessage), pushed ? 1 : 0);
    if (pushed) {
        // pushNames and pushes run in step, so an index found in one serves the other.
        const VCommFrame& frame = link.pushes().at(link.pushNames().indexOf(kNewMessage));
        const VProtoMsgPtr push = PushLink::parsed(frame);
        QVERIFY(push);
        QCOMPARE(QString::number(push->intValue(QStringLiteral("msgId"))), msgId);
        QCOMPARE(push->getRepeatedString(QStringLiteral("msgParams")), params);
    }
    // Pushed or not, the notice must be stored as the newest of its tab.
    QCOMPARE(idsOf(pageOf(tab, QString())).first(), id);
}

CV_TEST_MAIN(TstDevMessageCentre)
#include "tst_devmessagecentre.moc"
