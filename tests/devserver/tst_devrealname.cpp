/*
 * Drives a local server through client requests and checks both the replies and the pushes that
 * arrive on a separate link. Tests that look at pushes log in through loginWithLink(), which opens
 * the link and keeps the session that pushesNamed() needs to settle it and pick out frames by
 * name. The others use a plain login or only fetch over HTTP. Server settings are made before the
 * request they influence, and several tests repeat or refuse a step first, so that the final count
 * of pushes also proves what was not sent.
 */
#include "Comlane.h"
#include "CvTestMain.h"
#include "DevHttpFetch.h"
#include "DevPushLink.h"
#include "DevServerClient.h"
#include "VDevAdminPush.h"
#include "VDevRealNameCommands.h"
#include "VDevServer.h"
#include "VInstanceOwner.h"
#include "VProtoBufMessage.h"

#include <QImage>
#include <QNetworkRequest>
#include <QTest>
#include <QVariantMap>

#include <memory>

using namespace CvDevTest;

// The real-name authentication of the local server: the entry push of a
// flagged account, the reward settings and their test modes, the approval
// step and the reward icons.
namespace {
// The account that gets the check on entering a room; 10001 serves as the counterexample in
// entryPush_data().
const QString kFlagged = QStringLiteral("10008");
const QString kFlaggedPassword = QStringLiteral("demo8888");
// Both the check on room entry and the notice after approval arrive under this name; type and
// status tell them apart.
const QString kTips = QStringLiteral("BroadcastResult.consumeTipsBroadCast");
const QString kRoom = QStringLiteral("LP10002");
} // namespace

class TstDevRealName : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initComlane(); }
    void init();
    void cleanup();

    void entryPush_data();
    void entryPush();
    void rewardModes_data();
    void rewardModes();
    void existModes_data();
    void existModes();
    void approval();
    void realNameTip();
    void rewardIcons();

private:
    bool loginWithLink(const QString& userId, const QString& password);
    QList<VProtoMsgPtr> pushesNamed(const QString& name);

    std::unique_ptr<VDevServer> m_server;
    std::unique_ptr<PushLink> m_link;
    // Written by loginWithLink() only, so pushesNamed() is of use only after that login.
    QString m_session;
};

void TstDevRealName::init()
{
    m_server = startCommandServer();
    QVERIFY(m_server);
}

void TstDevRealName::cleanup()
{
    // The link goes before the server it is connected to, and the shared instances are reset last.
    // In tests without a link this reset does nothing.
    m_link.reset();
    stopCommandServer(m_server);
    VInstanceOwner::resetAll();
}

bool TstDevRealName::loginWithLink(const QString& userId, const QString& password)
{
    // On a failed login no link is created and m_link stays null, so callers must check the result
    // before asking for pushes.
    if (!loginSession(userId, password))
        return false;
    // loginSession() reports only success or failure, so the session id is read back from the
    // client configuration.
    m_session = config()->getConfig(QStringLiteral("sessionId"));
    m_link = std::make_unique<PushLink>();
    return m_link->open(*m_server, m_session);
}

QList<VProtoMsgPtr> TstDevRealName::pushesNamed(const QString& name)
{
    QList<VProtoMsgPtr> found;
    // Settling comes first so that the frames are read afterwards. An empty result stands for a
    // failed settle as well as for no frame of that name.
    if (!m_link->settle(*m_server, m_session))
        return found;
    for (const VCommFrame& frame : m_link->pushes()) {
        if (frame.name == name)
            found << PushLink::parsed(frame);
    }
    return found;
}

void TstDevRealName::entryPush_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("type");
    // A QVariant gives the status three states: true, false, and invalid for a push that leaves
    // the field out.
    QTest::addColumn<QVariant>("status");
    QTest::addColumn<int>("pushes");
    QTest::newRow("flagged: type 2, true") << kFlagged << kFlaggedPassword << 2 << QVariant(true) << 1;
    QTest::newRow("without status") << kFlagged << kFlaggedPassword << 2 << QVariant() << 1;
    QTest::newRow("type 1") << kFlagged << kFlaggedPassword << 1 << QVariant(true) << 1;
    QTest::newRow("type 3") << kFlagged << kFlaggedPassword << 3 << QVariant(false) << 1;
    QTest::newRow("not flagged") << QStringLiteral("10001") << QStringLiteral("demo1234") << 2 << QVariant(true) << 0;
}

// The first room entry of the session pushes the check once; a second entry does not.
void TstDevRealName::entryPush()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(int, type);
    QFETCH(QVariant, status);
    QFETCH(int, pushes);
    VDevRealNameCommands::setEntryTips(*m_server, type, status);
    QVERIFY(loginWithLink(user, password));
    // The room is left and entered again on purpose. A server that pushed on each entry would give
    // two tips here, where flagged rows expect one.
    QCOMPARE(requestFields(QStringLiteral("RoomCmd.enter"), { { "roomId", kRoom } }).code, 1);
    QCOMPARE(requestFields(QStringLiteral("RoomCmd.leave"), { { "roomId", kRoom } }).code, 1);
    QCOMPARE(requestFields(QStringLiteral("RoomCmd.enter"), { { "roomId", kRoom } }).code, 1);
    const QList<VProtoMsgPtr> tips = pushesNamed(kTips);
    QCOMPARE(tips.size(), pushes);
    // The unflagged row has no push to inspect, and first() must not be called on an empty list.
    if (!pushes)
        return;
    // The parsed message is a pointer, so it is checked before its fields are read.
    QVERIFY(tips.first());
    QCOMPARE(int(tips.first()->intValue(QStringLiteral("type"))), type);
    // Presence is compared apart from the value. In the row without status both sides are false,
    // and the value check below is skipped.
    QCOMPARE(tips.first()->hasField(QStringLiteral("status")), status.isValid());
    if (status.isValid())
        QCOMPARE(tips.first()->boolValue(QStringLiteral("status")), status.toBool());
}

void TstDevRealName::rewardModes_data()
{
    // A count of -1 keeps the demo rewards and a refusal of 0 means none. Any other refusal is
    // itself the code expected in the reply, as with 3599.
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("refusal");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("entries");
    QTest::newRow("demo: three") << -1 << 0 << 1 << 3;
    for (int count : { 0, 4, 5, 7 })
        QTest::addRow("%d generated", count) << count << 0 << 1 << count;
    QTest::newRow("refused") << -1 << 3599 << 3599 << 0;
}

void TstDevRealName::rewardModes()
{
    QFETCH(int, count);
    QFETCH(int, refusal);
    QFETCH(int, code);
    QFETCH(int, entries);
    // Both settings are made for every row. The refusal text is passed even when the code is 0,
    // and is then not compared.
    VDevRealNameCommands::setRewardCount(*m_server, count);
    VDevRealNameCommands::setRewardRefusal(*m_server, refusal, QStringLiteral("奖励暂不可用"));
    QVERIFY(loginSession(kFlagged, kFlaggedPassword));
    const KxServerResponse reply
        = requestFields(QStringLiteral("UserItemsCmd.getRewardSettings"), { { "rewardType", 1 } });
    QCOMPARE(reply.code, code);
    if (code != 1) {
        QCOMPARE(reply.text, QStringLiteral("奖励暂不可用"));
        return;
    }
    QCOMPARE(reply.pbMsg->getFieldSize(QStringLiteral("reward")), entries);
    // Generated rewards are checked by number only; the contents below belong to the three demo
    // entries.
    if (count >= 0)
        return;
    const QList<VProtoMsgPtr> rewards = reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("reward"));
    // The demo data covers two forms of icon: a relative path here and, in the second entry, a
    // full address built from the base of the running server.
    QCOMPARE(rewards.at(0)->stringValue(QStringLiteral("icon")), QStringLiteral("reward/medal1.png"));
    QCOMPARE(rewards.at(0)->intValue(QStringLiteral("num")), 0);
    QCOMPARE(rewards.at(0)->intValue(QStringLiteral("effectiveDays")), 30);
    QCOMPARE(rewards.at(1)->stringValue(QStringLiteral("icon")),
             m_server->httpBase() + QStringLiteral("/res/reward/gift2.png"));
    QCOMPARE(rewards.at(2)->stringValue(QStringLiteral("name")).size(), 7);
}

void TstDevRealName::existModes_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    // The mode travels through the table as a plain int and is cast back to the enum in
    // existModes().
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("exists"); // "true", "false", "" for no message
    QTest::addColumn<bool>("underReview"); // a certification was submitted
    using Mode = VDevRealNameCommands::ExistMode;
    QTest::newRow("with rewards") << kFlagged << kFlaggedPassword << int(Mode::FromData) << 1 << "true" << false;
    QTest::newRow("without rewards") << "10002"
                                     << "anchor1234" << int(Mode::FromData) << 1 << "false" << false;
    QTest::newRow("forced false") << kFlagged << kFlaggedPassword << int(Mode::No) << 1 << "false" << false;
    QTest::newRow("refused") << kFlagged << kFlaggedPassword << int(Mode::Refused) << 3501 << "" << false;
    QTest::newRow("no message") << kFlagged << kFlaggedPassword << int(Mode::WithoutMessage) << 1 << "" << false;
    // Under review the user is told so instead of being offered the form again.
    QTest::newRow("under review") << kFlagged << kFlaggedPassword << int(Mode::FromData)
                                  << int(VDevRealNameCommands::kUnderReview) << "" << true;
}

void TstDevRealName::existModes()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(int, mode);
    QFETCH(int, code);
    QFETCH(QString, exists);
    QFETCH(bool, underReview);
    VDevRealNameCommands::setExistMode(*m_server, VDevRealNameCommands::ExistMode(mode));
    // Status 0 stands for a submitted certification under review; approval() reads -1 before and 2
    // after certifying.
    if (underReview)
        VDevRealNameCommands::setCertificationStatus(*m_server, user, 0);
    QVERIFY(loginSession(user, password));
    const KxServerResponse reply
        = requestFields(QStringLiteral("UserItemsCmd.getIsExistRewardSettings"), { { "rewardType", 1 } });
    QCOMPARE(reply.code, code);
    if (underReview)
        QCOMPARE(reply.text, QStringLiteral("实名认证审核中，请耐心等待"));
    // Every refusal must carry a text. The message is not looked at in these rows, which is why
    // their exists value is empty.
    if (code != 1) {
        QVERIFY(!reply.text.isEmpty());
        return;
    }
    // With code 1 an empty exists means that no message may come, so the "no message" row passes
    // only if pbMsg is null.
    QCOMPARE(bool(reply.pbMsg), !exists.isEmpty());
    if (reply.pbMsg)
        QCOMPARE(reply.pbMsg->boolValue(QStringLiteral("isExist")), exists == QLatin1String("true"));
}

// The admin step certifies with the admin token only and tells the user the check is over.
void TstDevRealName::approval()
{
    // The link must be open before the approval is posted, since the notice is looked for among
    // the pushes it receives.
    QVERIFY(loginWithLink(kFlagged, kFlaggedPassword));
    const QString url = m_server->httpBase() + QLatin1String(VDevRealNameCommands::kCertifyPath)
        + QStringLiteral("?userId=") + kFlagged;
    // The wrong token is tried first, while the status is still -1. Run after the valid call, it
    // could not show that a refused request changes nothing.
    QCOMPARE(post(url, QByteArray(), "text/plain", { { VDevAdminPush::kTokenHeader, "wrong" } }).status, 403);
    QCOMPARE(VDevRealNameCommands::certificationStatus(*m_server, kFlagged), -1);
    QCOMPARE(post(url, QByteArray(), "text/plain", { { VDevAdminPush::kTokenHeader, m_server->adminToken().toUtf8() } })
                 .status,
             200);
    QCOMPARE(VDevRealNameCommands::certificationStatus(*m_server, kFlagged), 2);
    const QList<VProtoMsgPtr> tips = pushesNamed(kTips);
    // No room has been entered, so the entry check cannot add to this count; the single tip comes
    // from the accepted post, none from the refused one.
    QCOMPARE(tips.size(), 1);
    QCOMPARE(tips.first()->intValue(QStringLiteral("type")), 2);
    // The field must be present as well as false, so that a tip without status is not mistaken for
    // one that ends the check.
    QVERIFY(tips.first()->hasField(QStringLiteral("status")));
    QVERIFY(!tips.first()->boolValue(QStringLiteral("status")));
    // A certified user cannot submit again.
    const KxServerResponse again = requestFields(QStringLiteral("UserCertificationCmd.postUserCertification"),
                                                 { { "idCard", "99010120991231006X" }, { "realName", "张三" } });
    QCOMPARE(again.code, int(VDevRealNameCommands::kCertified));
}

// The tip goes only to a user in a room.
void TstDevRealName::realNameTip()
{
    QVERIFY(loginWithLink(kFlagged, kFlaggedPassword));
    // The user is logged in and linked but in no room, so the call returns false. The count of 1
    // at the end confirms that this attempt sent nothing.
    QVERIFY(!VDevRealNameCommands::sendRealNameTip(*m_server, kFlagged));
    QCOMPARE(requestFields(QStringLiteral("RoomCmd.enter"), { { "roomId", kRoom } }).code, 1);
    QVERIFY(VDevRealNameCommands::sendRealNameTip(*m_server, kFlagged));
    QCOMPARE(pushesNamed(QStringLiteral("UserResult.RealNameTipBroadcast")).size(), 1);
}

void TstDevRealName::rewardIcons()
{
    for (const char* name : { "medal1.png", "gift2.png", "star3.png" }) {
        const Fetched icon = fetch(m_server->httpBase() + QStringLiteral("/res/reward/") + QLatin1String(name));
        QCOMPARE(icon.status, 200);
        // Data that is not a valid PNG gives a null image, whose size of 0 by 0 fails the next
        // comparison.
        const QImage image = QImage::fromData(icon.body, "PNG");
        QCOMPARE(image.size(), QSize(120, 120));
        // A visible centre and a clear corner together rule out both an empty picture and a filled
        // square.
        QVERIFY(image.pixelColor(60, 60).alpha() > 0);
        QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
    }
}

CV_TEST_MAIN(TstDevRealName)
#include "tst_devrealname.moc"
