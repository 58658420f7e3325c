// The sender labels of brothers-group messages against the local server's
// B4001: the first text from the known members, the text after the chat
// member reply, outside names escaped, one request per sender in flight.
#include "CvTestMain.h"
#include "GroupMgrFixture.h"
#include "VImMsg.h"

#include <QLabel>
#include <QTest>

#include <memory>

class TstChatMembers : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void senderLabels_data();
    void senderLabels();
    void eachRowAsks();
    void unknownGroupKeepsId();
    void unionSenderLabels_data();
    void unionSenderLabels();

private:
    std::unique_ptr<GroupMgrFixture> m_fixture;
};

namespace {

const QString kBro = QStringLiteral("B4001");
constexpr int kWait = BroGroupFixture::kWaitMs;

QSharedPointer<VImMsg> messageFrom(const QString& groupId, const QString& userId)
{
    auto msg = QSharedPointer<VImMsg>::create();
    msg->setConvId(groupId);
    msg->setSenderId(userId);
    msg->setConvType(2);
    msg->addTextItem(QStringLiteral("你好"));
    return msg;
}

QString plain(const QString& name, const QString& icon)
{
    return QStringLiteral("<p><span style=\"font-size:10px; color:white; vertical-align:top;\">%1 </span>"
                          "<img src=\":/BroGroup/BroGroup/%2.png\" style=\"vertical-align: top;\"></p>")
        .arg(name, icon);
}

QString vip(const QString& days, const QString& rgb, const QString& name, const QString& icon)
{
    return QStringLiteral("<p><img src=\":/vip/vip/vip%1.png\" style=\"vertical-align: top;\">"
                          "<span style=\"font-size:10px; color :rgb(%2); vertical-align:top;\">%3 </span>"
                          "<img src=\":/BroGroup/BroGroup/%4.png\" style=\"vertical-align: top;\"></p>")
        .arg(days, rgb, name, icon);
}

QString whiteVip(const QString& days, const QString& name, const QString& icon)
{
    return QStringLiteral("<p><img src=\":/vip/vip/vip%1.png\" style=\"vertical-align: top;\">"
                          "<span style=\"font-size:10px; color:white; vertical-align:top;\">%2 </span>"
                          "<img src=\":/BroGroup/BroGroup/%3.png\" style=\"vertical-align: top;\"></p>")
        .arg(days, name, icon);
}

QString firstText(const QString& userId)
{
    return QStringLiteral("<span style=\"font-size:10px; color:#ffffff; \">%1</span>").arg(userId);
}

BroGroupInfo broGroup()
{
    BroGroupInfo group;
    group.roomId = kBro;
    VGroupMgr::getInstance()->getBroGroupInfo(group);
    return group;
}

BroGroupMember member(const QString& userId, const QString& nickName, int memberType, bool isVip, int vipType)
{
    BroGroupMember entry;
    entry.userId = userId;
    entry.nickName = nickName;
    entry.memberType = memberType;
    entry.isVip = isVip;
    entry.vipType = vipType;
    return entry;
}

} // namespace

void TstChatMembers::init()
{
    m_fixture = std::make_unique<GroupMgrFixture>();
    QVERIFY(m_fixture->startGroups());
    QVERIFY(m_fixture->loadGroups());
    QTRY_VERIFY_WITH_TIMEOUT(broGroup().memberMap.size() == 3, kWait);
}

void TstChatMembers::cleanup()
{
    m_fixture->stopGroups();
    m_fixture.reset();
}

void TstChatMembers::senderLabels_data()
{
    QTest::addColumn<QString>("sender");
    // The sender's entry before the message ("" userId: none).
    QTest::addColumn<BroGroupMember>("known");
    QTest::addColumn<QString>("serverName");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("after");

    const QString leader = QStringLiteral("10002");
    const QString viewer = QStringLiteral("10001");
    const QString adviser = QStringLiteral("10003");
    QTest::newRow("leader, VIP 360: the first look stays")
        << leader << member(leader, QStringLiteral("旧主播"), 1, true, 360) << QStringLiteral("演示主播")
        << vip("360", "255, 69, 237", "旧主播", "brogrouper") << vip("360", "255, 69, 237", "旧主播", "brogrouper");
    QTest::newRow("member without VIP: the new name")
        << viewer << member(viewer, QStringLiteral("旧观众"), 8, false, 30) << QStringLiteral("演示观众")
        << plain("旧观众", "brogroup_user") << plain("演示观众", "brogroup_user");
    QTest::newRow("not known yet: id, then name without VIP mark")
        << adviser << BroGroupMember() << QStringLiteral("简单密码用户") << firstText(adviser)
        << plain("简单密码用户", "sorvick");
    QTest::newRow("VIP 30 of another type: wholly the older entry")
        << adviser << member(adviser, QStringLiteral("旧名"), 8, true, 30) << QStringLiteral("简单密码用户")
        << vip("30", "143, 255, 138", "旧名", "brogroup_user") << vip("30", "143, 255, 138", "旧名", "brogroup_user");
    QTest::newRow("VIP 60: white, picture path without picture")
        << adviser << member(adviser, QStringLiteral("六十"), 2, true, 60) << QStringLiteral("简单密码用户")
        << whiteVip("60", "六十", "brogrouper_vice") << whiteVip("60", "六十", "brogrouper_vice");
    const QString markup = QStringLiteral("<img src=':/BroGroup/BroGroup/brogrouper.png'>");
    QTest::newRow("markup in a name is text")
        << adviser << member(adviser, markup, 3, false, 360) << QStringLiteral("简单密码用户")
        << QStringLiteral("<p><span style=\"font-size:10px; color:white; vertical-align:top;\">"
                          "&lt;img src=':/BroGroup/BroGroup/brogrouper.png'&gt; </span></p>")
        << plain("简单密码用户", "sorvick");
}

void TstChatMembers::senderLabels()
{
    QFETCH(QString, sender);
    QFETCH(BroGroupMember, known);
    QFETCH(QString, serverName);
    QFETCH(QString, first);
    QFETCH(QString, after);
    BroGroupInfo group = broGroup();
    group.memberMap.remove(sender);
    if (!known.userId.isEmpty())
        group.memberMap.insert(sender, known);
    VGroupMgr::getInstance()->updateBroGroup(group);

    QLabel label;
    VGroupMgr::getInstance()->requestChatMembers(messageFrom(kBro, sender), &label);
    QCOMPARE(label.text(), first);
    QTRY_COMPARE_WITH_TIMEOUT(broGroup().memberMap.value(sender).nickName, serverName, kWait);
    QCOMPARE(label.text(), after);
    QCOMPARE(m_fixture->requestCount(QStringLiteral("BroGroupCmd.getBroGroupChatMemberList")), 1);
    const VDevRequest request
        = m_fixture->server().requests(QStringLiteral("BroGroupCmd.getBroGroupChatMemberList")).first();
    QCOMPARE(request.message->stringValue(QStringLiteral("broGroupId")), kBro);
    QCOMPARE(request.message->getRepeatedString(QStringLiteral("userIdList")), QStringList { sender });
}

// A page of rows from one sender: each row sends its own request and is
// filled by its answer.
void TstChatMembers::eachRowAsks()
{
    BroGroupInfo group = broGroup();
    group.memberMap.remove(QStringLiteral("10003"));
    VGroupMgr::getInstance()->updateBroGroup(group);
    QVector<QLabel*> rows;
    QWidget page;
    for (int i = 0; i < 20; ++i) {
        rows << new QLabel(&page);
        VGroupMgr::getInstance()->requestChatMembers(messageFrom(kBro, QStringLiteral("10003")), rows.last());
    }
    auto* other = new QLabel(&page);
    VGroupMgr::getInstance()->requestChatMembers(messageFrom(kBro, QStringLiteral("10001")), other);
    // A row gone before the answer is left alone.
    delete rows.takeLast();
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->requestCount(QStringLiteral("BroGroupCmd.getBroGroupChatMemberList")), 21,
                              kWait);
    const QString expected = plain(QStringLiteral("简单密码用户"), QStringLiteral("sorvick"));
    for (const QLabel* row : qAsConst(rows))
        QTRY_COMPARE_WITH_TIMEOUT(row->text(), expected, kWait);
    QTRY_COMPARE_WITH_TIMEOUT(other->text(), plain(QStringLiteral("演示观众"), QStringLiteral("brogroup_user")), kWait);
}

void TstChatMembers::unknownGroupKeepsId()
{
    QLabel label;
    label.setText(QStringLiteral("before"));
    VGroupMgr::getInstance()->requestChatMembers(messageFrom(QStringLiteral("B9999"), QStringLiteral("<b>1</b>")),
                                                 &label);
    QCOMPARE(label.text(), firstText(QStringLiteral("&lt;b&gt;1&lt;/b&gt;")));
    VGroupMgr::getInstance()->requestChatMembers(QSharedPointer<VImMsg>(), &label);
    QCOMPARE(label.text(), firstText(QStringLiteral("&lt;b&gt;1&lt;/b&gt;")));
    QCoreApplication::processEvents();
    QCOMPARE(m_fixture->requestCount(QStringLiteral("BroGroupCmd.getBroGroupChatMemberList")), 0);
}

void TstChatMembers::unionSenderLabels_data()
{
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("after");
    QTest::newRow("VIP level 3, plan 90")
        << QStringLiteral("10010")
        << QStringLiteral("<img src=\":/vip/vip/vip90.png\" style=\"vertical-align: top;\">"
                          "<span style=\"font-size:10px; color :rgb(23, 191, 255); \">小红</span>");
    QTest::newRow("no VIP") << QStringLiteral("10002")
                            << QStringLiteral("<span style=\"font-size:10px; color: white; \">演示主播</span>");
}

// A union sender: the id first, the user data's name and VIP look once fetched.
void TstChatMembers::unionSenderLabels()
{
    QFETCH(QString, sender);
    QFETCH(QString, after);
    QLabel label;
    VGroupMgr::getInstance()->requestChatMembers(messageFrom(QStringLiteral("G3001"), sender), &label);
    QCOMPARE(label.text(), firstText(sender));
    QTRY_COMPARE_WITH_TIMEOUT(label.text(), after, kWait);
    QCOMPARE(m_fixture->requestCount(QStringLiteral("BroGroupCmd.getBroGroupChatMemberList")), 0);
}

CV_TEST_MAIN(TstChatMembers)
#include "tst_chatmembers.moc"
