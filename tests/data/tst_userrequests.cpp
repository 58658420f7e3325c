// The user registry's requests against the local server and its demo users.
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "PromiseOutcome.h"
#include "stTRTCStreamIds.h"
#include "UserDataServer.h"
#include "VCommFrame.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "vSignalsMgr.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWebSocket>
#include <QWidget>

#include <functional>

namespace {

const QString kViewer = QStringLiteral("10001");
const QString kAnchor = QStringLiteral("10002");
const QString kRich = QStringLiteral("10010");
const QString kUserList = QStringLiteral("MyCmd.getUserOptList");
const QString kLevels = QStringLiteral("MyCmd.getMyLevelInfo");

vUserInfoManager* users()
{
    return vUserInfoManager::getInstance();
}

// Settles the promise and gives whether it resolved.
bool settle(const QtPromise::QPromise<void>& promise, std::shared_ptr<VoidOutcome>* out = nullptr)
{
    const auto outcome = trackVoid(promise);
    if (out)
        *out = outcome;
    if (!QTest::qWaitFor([&outcome] { return outcome->settled; }, 10000))
        return false;
    return !outcome->rejected;
}

} // namespace

class TstUserRequests : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void eachLookupAsksAndReadsTheDemoUser();
    void failedLookupAsksAgain();
    void ownUserUpdatesInPlaceAndFetchesLevels();
    void otherUserFreshRecordIsAnnounced();
    void emptyListRejects();
    void readingWithoutNotifications();
    void detailRefusal_data();
    void detailRefusal();
    void nobleInfo();
    void levelRecordEmptiedBeforeReply();
    void wallet_data();
    void wallet();
    void bubbles();
    void warriorCloakRead();
    void warriorCloakUpdateReply();
    void warriorCloakRefusals_data();
    void warriorCloakRefusals();
    void cloakToggleAndPending();
    void cloakLooksTheOwnUserUp_data();
    void cloakLooksTheOwnUserUp();
    void fansGroups();
    void isInFansGroup();
    void nobleTips_data();
    void nobleTips();
    void muteMessages();
    void accountChecks();
    void accountRequestsOnlyLog_data();
    void accountRequestsOnlyLog();
    void pushStreamIds();
    void pushStreamIdsAnsweredLate();
    void pushStreamIdsUnanswered();
    void undecodableBodiesAreAnswered_data();
    void undecodableBodiesAreAnswered();

private:
    std::unique_ptr<UserDataServer> m_server;
    void loginAs(const QString& userId)
    {
        m_server.reset();
        m_server = std::make_unique<UserDataServer>(userId);
    }
};

void TstUserRequests::init()
{
    loginAs(kViewer);
}

void TstUserRequests::cleanup()
{
    // The message box that a refused cloak toggle shows.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->inherits("MyMessageBox"))
            delete window;
    }
    m_server.reset();
    VInstanceOwner::resetAll();
}

void TstUserRequests::eachLookupAsksAndReadsTheDemoUser()
{
    QSignalSpy announced(users(), SIGNAL(sigUserInfoDataChanged(QString, E_DataUpdateType)));
    // No list of lookups in flight: each call for an unknown id asks once more.
    for (int i = 0; i < 5; ++i)
        QVERIFY(!users()->getUserInfo(kRich));
    QTRY_COMPARE(m_server->count(kUserList), 5);
    QTRY_VERIFY(users()->hasUserInfo(kRich));
    QVERIFY(!announced.isEmpty());
    QCOMPARE(announced.first().at(0).toString(), kRich);
    QCOMPARE(announced.first().at(1).value<E_DataUpdateType>(), E_DataUpdate_Data);
    QCOMPARE((*m_server)->requests(kUserList).first().message->intValue(QStringLiteral("type")),
             vUserInfoManager::kUserOptType);

    const auto rich = users()->getUserInfo(kRich);
    QCOMPARE(users()->getUserInfo(kRich), rich);
    QCOMPARE(rich->getNickName(), QStringLiteral("小红"));
    QCOMPARE(rich->getFriendRemark(), QStringLiteral("红红"));
    QCOMPARE(rich->getFunLevel(), 7);
    QCOMPARE(rich->getVipLevel(), 1);
    QCOMPARE(rich->getStampId(), 3);
    QCOMPARE(rich->getCuteNumber(), QStringLiteral("6666"));
    QVERIFY(rich->isWarriorCloak());
    QCOMPARE(rich->getMedalInfo().medals.size(), 2);
    QCOMPARE(rich->getFansDays().value(kAnchor), 90);
    QCOMPARE(rich->getRoomId(), QStringLiteral("LP10002"));
    QCOMPARE(rich->getHeadUrl(), QStringLiteral("/app/logo/user/randomFemale/F007"));
    // A registered id asks for nothing.
    QCOMPARE(m_server->count(kUserList), 5);
}

void TstUserRequests::failedLookupAsksAgain()
{
    CvLogCapture log;
    const QString unknown = QStringLiteral("99999");
    const QString failed = QStringLiteral("请求用户信息失败===>99999 用户列表为空");
    QVERIFY(!users()->getUserInfo(unknown));
    QTRY_COMPARE(log.joined().count(failed), 1);
    // Right after the failure every lookup sends a new request.
    for (int i = 0; i < 3; ++i)
        QVERIFY(!users()->getUserInfo(unknown));
    QTRY_COMPARE(m_server->count(kUserList), 4);
    QTRY_COMPARE(log.joined().count(failed), 4);
}

void TstUserRequests::ownUserUpdatesInPlaceAndFetchesLevels()
{
    QSignalSpy levels(vSignalsMgr::getInstance(), &vSignalsMgr::sigUpdateMyLevelInfo);
    QVERIFY(settle(users()->requestUserInfo(kViewer)));
    const auto mine = users()->getMyUserInfo();
    QVERIFY(mine);
    QVERIFY(settle(users()->requestUserInfo(kViewer, false, false)));
    QCOMPARE(users()->getMyUserInfo(), mine);
    QTRY_COMPARE(levels.count(), 2);
    QCOMPARE(m_server->count(kLevels), 2);
    QCOMPARE(users()->getBadgeRecord().userLevelName, QStringLiteral("平民"));
    QCOMPARE(users()->getBadgeRecord().vipRate, 1.5);
}

void TstUserRequests::otherUserFreshRecordIsAnnounced()
{
    QVERIFY(settle(users()->requestUserInfo(kAnchor)));
    const auto first = users()->getUserInfo(kAnchor);
    QSignalSpy announced(users(), SIGNAL(sigUserInfoDataChanged(QString, E_DataUpdateType)));
    QVERIFY(settle(users()->requestUserInfo(kAnchor, false, false)));
    const auto fresh = users()->getUserInfo(kAnchor);
    QVERIFY(fresh != first);
    // Holders of the old record learn of the replacement from the registry.
    QVERIFY(!announced.isEmpty());
    QCOMPARE(announced.last().at(0).toString(), kAnchor);
    QCOMPARE(announced.last().at(1).value<E_DataUpdateType>(), E_DataUpdate_Data);
    QCOMPARE(m_server->count(kLevels), 0);
}

void TstUserRequests::emptyListRejects()
{
    std::shared_ptr<VoidOutcome> outcome;
    QVERIFY(!settle(users()->requestUserInfo(QStringLiteral("99999")), &outcome));
    QCOMPARE(outcome->text, QStringLiteral("用户列表为空"));
    QVERIFY(!users()->hasUserInfo(QStringLiteral("99999")));
    QVERIFY(!settle(users()->requestUserInfo(QString()), &outcome));
    QCOMPARE(outcome->text, QStringLiteral("用户ID为空!"));
}

void TstUserRequests::readingWithoutNotifications()
{
    QVERIFY(settle(users()->requestUserInfo(kRich)));
    const auto rich = users()->getUserInfo(kRich);
    QSignalSpy changed(rich.data(), SIGNAL(dataChanged(E_DataUpdateType)));
    QVERIFY(settle(users()->requestUserInfo(kRich, true, false, false)));
    QCOMPARE(changed.count(), 0);
    QVERIFY(rich->isNotifyEnabled());
    QVERIFY(settle(users()->requestUserInfo(kRich, true, false, true)));
    QVERIFY(changed.count() > 0);
}

void TstUserRequests::detailRefusal_data()
{
    QTest::addColumn<QString>("serverText");
    QTest::addColumn<QString>("shown");
    QTest::newRow("names the viewer") << "你被对方拉黑，你被限制查看资料"
                                      << "该用户被对方拉黑，该用户被限制查看资料";
    QTest::newRow("names nobody") << "资料暂不可见"
                                  << "资料暂不可见";
}

void TstUserRequests::detailRefusal()
{
    QFETCH(QString, serverText);
    QFETCH(QString, shown);
    m_server->answer(QStringLiteral("MyCmd.getUserDetail"), {}, 4062, serverText);
    std::shared_ptr<VoidOutcome> outcome;
    QVERIFY(!settle(users()->requestUserDetail(QStringLiteral("10005")), &outcome));
    QVERIFY(outcome->kxError);
    QCOMPARE(outcome->code, 4062);
    QCOMPARE(outcome->text, shown);
    QVERIFY(!users()->hasUserInfo(QStringLiteral("10005")));
}

void TstUserRequests::nobleInfo()
{
    std::shared_ptr<VoidOutcome> outcome;
    QVERIFY(!settle(users()->requestNobleInfo(kRich), &outcome));
    QCOMPARE(outcome->text, QStringLiteral("用户ID不存在:10010"));
    QCOMPARE(m_server->count(QStringLiteral("NobleCmd.getNobleInfo")), 0);
    QVERIFY(settle(users()->requestUserDetail(kRich)));
    const auto rich = users()->getUserInfo(kRich);
    // The nobility's "userBase" carries the user's own level.
    rich->setLevel(1);
    QVERIFY(settle(users()->requestNobleInfo(kRich)));
    QCOMPARE(rich->getNobleInfo()->nobleId, 3);
    QCOMPARE(rich->getNobleInfo()->nobleList, (QVector<int> { 2, 3 }));
    QVERIFY(rich->getNobleInfo()->autoRenew);
    QCOMPARE(rich->getLevel(), 12);
    QCOMPARE(rich->getHeadFrameId(), QStringLiteral("2"));
}

void TstUserRequests::levelRecordEmptiedBeforeReply()
{
    QVERIFY(settle(users()->requestMyLevelInfo()));
    QCOMPARE(users()->getBadgeRecord().vipRate, 1.5);
    m_server->answer(kLevels, { { QStringLiteral("userLevelName"), QStringLiteral("新手") } });
    const auto pending = users()->requestMyLevelInfo();
    QVERIFY(users()->getBadgeRecord().userLevelName.isNull());
    QCOMPARE(users()->getBadgeRecord().vipRate, 0.0);
    QVERIFY(settle(pending));
    QCOMPARE(users()->getBadgeRecord().userLevelName, QStringLiteral("新手"));
    QCOMPARE(users()->getBadgeRecord().vipRate, 0.0);
}

void TstUserRequests::wallet_data()
{
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<int>("code");
    QTest::addColumn<qlonglong>("diamonds");
    QTest::addColumn<double>("beans");
    QTest::addColumn<int>("emitted");
    // The purse starts with 5 diamonds and 3.5 beans.
    QTest::newRow("diamonds only") << QVariantMap { { "diamond", 12.9 } } << 1 << qlonglong(12) << 3.5 << 1;
    QTest::newRow("both") << QVariantMap { { "diamond", 1.0 }, { "blackBean", 8.75 } } << 1 << qlonglong(1) << 8.75
                          << 1;
    QTest::newRow("no fields") << QVariantMap() << 1 << qlonglong(5) << 3.5 << 1;
    QTest::newRow("refused") << QVariantMap() << 1099 << qlonglong(5) << 3.5 << 0;
}

void TstUserRequests::wallet()
{
    QFETCH(QVariantMap, fields);
    QFETCH(int, code);
    QFETCH(qlonglong, diamonds);
    QFETCH(double, beans);
    QFETCH(int, emitted);
    CvLogCapture log;
    users()->setDiamondCount(5);
    users()->setBeansCount(3.5);
    QSignalSpy diamondSignal(users(), &vUserInfoManager::sigDiamondCountUpdate);
    QSignalSpy beanSignal(users(), &vUserInfoManager::sigBeansCountUpdate);
    m_server->answer(QStringLiteral("BagCmd.getWallet"), fields, code, QStringLiteral("钱包不可用"));
    users()->requestWallet();
    if (emitted)
        QTRY_COMPARE(diamondSignal.count(), 1);
    else
        QTRY_VERIFY(log.joined().contains(QStringLiteral("获取钱包数据失败===>1099 钱包不可用")));
    QCOMPARE(beanSignal.count(), emitted);
    QCOMPARE(users()->getDiamondCount(), qint64(diamonds));
    QCOMPARE(users()->getBeansCount(), beans);
}

void TstUserRequests::bubbles()
{
    QSignalSpy config(users(), &vUserInfoManager::sigSetBubbleConfig);
    users()->requestMyBubbleInfo();
    QTRY_COMPARE(users()->getBubbleId().bubbleId, QStringLiteral("2"));
    QCOMPARE(users()->getBubbleId().bubbleList, (QStringList { "1", "2" }));
    users()->setUseBubble(QStringLiteral("9"));
    QTRY_COMPARE(config.count(), 1);
    QCOMPARE(config.first().first().toBool(), false);
    QCOMPARE(users()->getBubbleId().bubbleId, QStringLiteral("2"));
    users()->setUseBubble(QStringLiteral("1"));
    QTRY_COMPARE(config.count(), 2);
    QCOMPARE(config.last().first().toBool(), true);
    QCOMPARE(users()->getBubbleId().bubbleId, QStringLiteral("1"));

    m_server->answer(QStringLiteral("MyCmd.getMyBubbleInfo"), { { QStringLiteral("useBubble"), QString() } });
    users()->requestMyBubbleInfo();
    QTRY_COMPARE(users()->getBubbleId().bubbleId, QStringLiteral("0"));
    QVERIFY(users()->getBubbleId().bubbleList.isEmpty());
}

void TstUserRequests::warriorCloakRead()
{
    loginAs(kRich);
    QVERIFY(settle(users()->requestUserInfo(kRich)));
    users()->getMyUserInfo()->setWarriorCloak(false);
    QSignalSpy visible(users(), &vUserInfoManager::sigCloakVisible);
    users()->requestWarriorCloak();
    QTRY_COMPARE(visible.count(), 1);
    QVERIFY(visible.first().first().toBool());
    QVERIFY(users()->isMyWarriorCloak());

    CvLogCapture log;
    m_server->answer(QStringLiteral("UserCmd.getWarriorCloak"), {}, 1099);
    users()->requestWarriorCloak();
    QTRY_COMPARE(m_server->count(QStringLiteral("UserCmd.getWarriorCloak")), 2);
    QVERIFY(!log.joined().contains(QStringLiteral("隐身斗篷")));
    QCOMPARE(visible.count(), 1);
    // A refusal for want of the prop is ignored as well: the next answer,
    // handled after it, is the only one announced.
    m_server->answer(QStringLiteral("UserCmd.getWarriorCloak"), {}, 1911);
    users()->requestWarriorCloak();
    QTRY_COMPARE(m_server->count(QStringLiteral("UserCmd.getWarriorCloak")), 3);
    m_server->answer(QStringLiteral("UserCmd.getWarriorCloak"),
                     { { QStringLiteral("warriorCloak"), true }, { QStringLiteral("warriorCloakProp"), true } });
    users()->requestWarriorCloak();
    QTRY_COMPARE(visible.count(), 2);
    QVERIFY(visible.last().first().toBool());
}

// A granted switch stores the state asked for and announces it, whatever the
// reply carries; the prop's visibility is not touched.
void TstUserRequests::warriorCloakUpdateReply()
{
    loginAs(kRich);
    QVERIFY(settle(users()->requestUserInfo(kRich)));
    users()->getMyUserInfo()->setWarriorCloak(true);
    m_server->answer(QStringLiteral("UserCmd.updateWarriorCloak"),
                     { { QStringLiteral("warriorCloak"), false }, { QStringLiteral("warriorCloakProp"), false } });
    QSignalSpy visible(users(), &vUserInfoManager::sigCloakVisible);
    QSignalSpy changed(users(), &vUserInfoManager::sigUserInfoDataChanged);
    users()->updateWarriorCloak(true);
    QTRY_COMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).toString(), kRich);
    QCOMPARE(changed.first().at(1).value<E_DataUpdateType>(), E_DataUpdate_Data);
    QVERIFY(users()->isMyWarriorCloak());
    QCOMPARE(visible.count(), 0);
}

void TstUserRequests::warriorCloakRefusals_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("hidden");
    QTest::newRow("no cloak prop") << 1911 << 1;
    QTest::newRow("other refusal") << 1500 << 0;
}

void TstUserRequests::warriorCloakRefusals()
{
    QFETCH(int, code);
    QFETCH(int, hidden);
    m_server->answer(QStringLiteral("UserCmd.updateWarriorCloak"), {}, code, QStringLiteral("斗篷不可用"));
    QSignalSpy visible(users(), &vUserInfoManager::sigCloakVisible);
    QSignalSpy toast(vSignalsMgr::getInstance(), &vSignalsMgr::sigAudiencePanelShowToast);
    users()->updateWarriorCloak(true);
    QTRY_COMPARE(toast.count(), 1);
    QCOMPARE(toast.first().first().toString(), QStringLiteral("斗篷不可用"));
    QCOMPARE(visible.count(), hidden);
}

void TstUserRequests::cloakToggleAndPending()
{
    const QString update = QStringLiteral("UserCmd.updateWarriorCloak");
    loginAs(kRich);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QStringLiteral("LP10002"));
    users()->toggleWarriorCloak();
    QCOMPARE(m_server->count(update), 0);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QString());
    // No record yet: the cloak counts as off, so the toggle switches it on.
    users()->toggleWarriorCloak();
    QTRY_COMPARE(m_server->count(update), 1);
    QVERIFY((*m_server)->requests(update).first().message->boolValue(QStringLiteral("warriorCloak")));

    users()->setPendingWarriorCloak(false);
    users()->applyPendingWarriorCloak();
    users()->applyPendingWarriorCloak();
    QTRY_COMPARE(m_server->count(update), 2);
    QVERIFY(!(*m_server)->requests(update).last().message->boolValue(QStringLiteral("warriorCloak")));
    QVERIFY(settle(users()->requestUserInfo(kRich)));
    QVERIFY(!users()->isMyWarriorCloak());
}

void TstUserRequests::cloakLooksTheOwnUserUp_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("roomId");
    QTest::newRow("cloak read") << "read" << QString();
    QTest::newRow("cloak switched") << "update" << QString();
    QTest::newRow("toggle outside a room") << "toggle" << QString();
    QTest::newRow("toggle inside a room") << "toggle"
                                          << "LP10002";
}

// The own record is looked up as any other: an unregistered own id is asked for.
void TstUserRequests::cloakLooksTheOwnUserUp()
{
    QFETCH(QString, step);
    QFETCH(QString, roomId);
    loginAs(kRich);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), roomId);
    QVERIFY(!users()->hasUserInfo(kRich));
    if (step == "read")
        users()->requestWarriorCloak();
    else if (step == "update")
        users()->updateWarriorCloak(true);
    else
        users()->toggleWarriorCloak();
    QTRY_VERIFY(m_server->count(kUserList) > 0);
    QTRY_VERIFY(users()->hasUserInfo(kRich));
}

void TstUserRequests::fansGroups()
{
    const QString command = QStringLiteral("LiveRoomCmd.getMyFansGroupData");
    std::shared_ptr<VoidOutcome> outcome;
    loginAs(kRich);
    // A failure is logged and then resolves: callers cannot tell it from success.
    CvLogCapture log;
    QVERIFY(settle(users()->requestMyFansGroupData(), &outcome));
    QCOMPARE(log.joined().count(QStringLiteral("请求守护信息失败===>当前用户信息不存在")), 1);
    QVERIFY(settle(users()->requestUserInfo(kRich)));
    const auto mine = users()->getMyUserInfo();
    QVERIFY(settle(users()->requestMyFansGroupData()));
    QCOMPARE(mine->getFansDays(), (QMap<QString, int> { { kAnchor, 90 } }));

    m_server->answer(command, {}, 1099, QStringLiteral("守护数据不可用"));
    QVERIFY(settle(users()->requestMyFansGroupData(), &outcome));
    QCOMPARE(log.joined().count(QStringLiteral("请求守护信息失败===>1099 守护数据不可用")), 1);
    QCOMPARE(log.joined().count(QStringLiteral("请求守护信息失败")), 2);
    QCOMPARE(mine->getFansDays().size(), 1);

    m_server->answer(
        command,
        { { QStringLiteral("list"), QVariantList { QVariantMap { { "anchorId", "" }, { "buyFansMaxDay", 3 } } } } });
    QVERIFY(settle(users()->requestMyFansGroupData()));
    QVERIFY(mine->getFansDays().isEmpty());
}

void TstUserRequests::isInFansGroup()
{
    const auto none = trackPromise(vUserInfoManager::isInFansGroup(kAnchor, QString()));
    QTRY_VERIFY(none->settled);
    QCOMPARE(none->value, 0);
    QCOMPARE(m_server->count(QStringLiteral("LiveRoomCmd.isInFansGroup")), 0);
    const auto days = trackPromise(vUserInfoManager::isInFansGroup(kAnchor, kRich));
    QTRY_VERIFY(days->settled);
    QCOMPARE(days->value, 90);
}

void TstUserRequests::nobleTips_data()
{
    QTest::addColumn<int>("nobleId");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("asked");
    QTest::newRow("bronze") << 1 << "青铜贵族" << false;
    QTest::newRow("supreme") << 6 << "九五至尊" << false;
    QTest::newRow("beyond the names") << 7 << "" << false;
    QTest::newRow("none") << 0 << "" << false;
    QTest::newRow("VIP medal") << 90 << "尊贵VIP90级勋章" << true;
}

void TstUserRequests::nobleTips()
{
    QFETCH(int, nobleId);
    QFETCH(QString, text);
    QFETCH(bool, asked);
    const auto tip = trackPromise(users()->getNobleTips(nobleId));
    QTRY_VERIFY(tip->settled);
    QCOMPARE(tip->value, text);
    QCOMPARE(m_server->count(QStringLiteral("UserItemsCmd.getNobleVipMedalShowTips")), asked ? 1 : 0);
}

void TstUserRequests::muteMessages()
{
    users()->setUserAttr4(QStringLiteral("旧的禁言"));
    m_server->answer(QStringLiteral("UserDetailCmd.getMuteMsg"),
                     { { QStringLiteral("publicMuteMsg"), QStringLiteral("全员禁言") } });
    QVERIFY(settle(users()->requestMuteMsg()));
    QCOMPARE(users()->getUserAttr3(), QStringLiteral("全员禁言"));
    QCOMPARE(users()->getUserAttr4(), QStringLiteral("旧的禁言"));
}

void TstUserRequests::accountChecks()
{
    loginAs(kRich);
    QSignalSpy vip(users(), &vUserInfoManager::sigIsVipService);
    QVERIFY(settle(users()->requestIsCustomerServiceVip()));
    QCOMPARE(vip.count(), 1);
    QVERIFY(users()->isVipService());

    CvLogCapture log;
    QVERIFY(settle(users()->checkSimplePwd()));
    QCOMPARE(m_server->count(QStringLiteral("MyCmd.checkSimplePwd")), 0);
    QVERIFY(!log.joined().contains(QStringLiteral("checkSimplePwd")));
    users()->setCheckSimplePwd(true);
    QVERIFY(settle(users()->checkSimplePwd()));
    QCOMPARE(m_server->count(QStringLiteral("MyCmd.checkSimplePwd")), 1);
    QVERIFY(log.joined().contains(QStringLiteral("request MyCmd_checkSimplePwd")));
}

void TstUserRequests::accountRequestsOnlyLog_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("request");
    QTest::addColumn<bool>("serverGone");
    QTest::addColumn<QString>("line");
    const struct
    {
        const char* command;
        const char* line;
    } requests[] = { { "UserDetailCmd.getMuteMsg", "请求禁言信息失败" },
                     { "MyCmd.getIsCustomerServiceVip", "请求专属客服失败" },
                     { "MyCmd.checkSimplePwd", "request MyCmd_checkSimplePwd Fail" } };
    for (int i = 0; i < 3; ++i) {
        QTest::newRow(qPrintable(QStringLiteral("%1 refused").arg(QLatin1String(requests[i].command))))
            << QString::fromLatin1(requests[i].command) << i << false << QString::fromUtf8(requests[i].line);
        // The mute request has no failure handler of its own.
        if (i > 0)
            QTest::newRow(qPrintable(QStringLiteral("%1 server gone").arg(QLatin1String(requests[i].command))))
                << QString::fromLatin1(requests[i].command) << i << true << QString::fromUtf8(requests[i].line);
    }
}

// The account requests of the login and the room window log one line per
// failure and settle as if nothing happened.
void TstUserRequests::accountRequestsOnlyLog()
{
    QFETCH(QString, command);
    QFETCH(int, request);
    QFETCH(bool, serverGone);
    QFETCH(QString, line);
    users()->setCheckSimplePwd(true);
    if (serverGone)
        (*m_server)->stop();
    else
        m_server->answer(command, {}, 1099, QStringLiteral("服务器拒绝"));
    CvLogCapture log;
    const std::function<QtPromise::QPromise<void>()> calls[]
        = { [] { return users()->requestMuteMsg(); }, [] { return users()->requestIsCustomerServiceVip(); },
            [] { return users()->checkSimplePwd(); } };
    QVERIFY(settle(calls[request]()));
    QCOMPARE(log.joined().count(line), 1);
    if (!serverGone)
        QVERIFY(log.joined().contains(QStringLiteral("服务器拒绝")));
}

void TstUserRequests::pushStreamIds()
{
    QSignalSpy read(users(), &vUserInfoManager::sigStreamIdsUpdate);
    std::shared_ptr<VoidOutcome> outcome;
    QVERIFY(!settle(users()->requestSinglePushUrl(QString()), &outcome));
    QCOMPARE(outcome->text, QStringLiteral("房间ID为空!"));
    QVERIFY(settle(users()->requestSinglePushUrl(QStringLiteral("LP10002"))));
    QCOMPARE(read.count(), 1);
    const auto ids = read.takeFirst().at(0).value<stTRTCStreamIds>();
    QVERIFY(ids.pushSingle);
    QCOMPARE(ids.mainStreamId, QStringLiteral("main_LP10002"));
    QCOMPARE(ids.mixStreamId, QStringLiteral("mix_LP10002"));
    m_server->answer(QStringLiteral("LiveRoomCmd.getSinglePushUrl"), {}, 1099);
    QVERIFY(settle(users()->requestSinglePushUrl(QStringLiteral("LP9"))));
    QCOMPARE(read.count(), 0);
}

// A late answer is waited for and used: the request sets no deadline of its own.
void TstUserRequests::pushStreamIdsAnsweredLate()
{
    (*m_server)->setReplyDelay(QStringLiteral("LiveRoomCmd.getSinglePushUrl"), 2000);
    QSignalSpy read(users(), &vUserInfoManager::sigStreamIdsUpdate);
    QVERIFY(settle(users()->requestSinglePushUrl(QStringLiteral("LP10002"))));
    QCOMPARE(read.count(), 1);
}

// The channel's no-answer code is a reply like any other: the ids stay as
// they were and the request resolves.
void TstUserRequests::pushStreamIdsUnanswered()
{
    const QString before = VGlobalConfig::getInstance()->getConfig(QStringLiteral("RequestTimeoutMs"));
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("RequestTimeoutMs"), QStringLiteral("3000"));
    (*m_server)->setSilent(QStringLiteral("LiveRoomCmd.getSinglePushUrl"), true);
    QSignalSpy read(users(), &vUserInfoManager::sigStreamIdsUpdate);
    std::shared_ptr<VoidOutcome> outcome;
    const bool resolved = settle(users()->requestSinglePushUrl(QStringLiteral("LP10002")), &outcome);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("RequestTimeoutMs"), before);
    QVERIFY(outcome->settled);
    QVERIFY(resolved);
    QCOMPARE(read.count(), 0);
}

void TstUserRequests::undecodableBodiesAreAnswered_data()
{
    QTest::addColumn<QString>("command");
    for (const char* command :
         { "LiveRoomCmd.isInFansGroup", "LiveRoomCmd.getSinglePushUrl", "UserItemsCmd.getNobleVipMedalShowTips",
           "MyCmd.getUserOptList", "MyCmd.getUserDetail", "MyCmd.setUseBubble", "UserCmd.updateWarriorCloak",
           "RoomCmd.getOnlines", "RoomCmd.getOnlineMembers" })
        QTest::newRow(command) << QString::fromLatin1(command);
}

// A body that does not decode reaches the handlers without a message; the
// server still answers the request.
void TstUserRequests::undecodableBodiesAreAnswered()
{
    QFETCH(QString, command);
    QWebSocket socket;
    QSignalSpy connected(&socket, &QWebSocket::connected);
    QSignalSpy received(&socket, &QWebSocket::binaryMessageReceived);
    socket.open(QUrl((*m_server)->wsBase() + QStringLiteral("/cmd")));
    QVERIFY(connected.wait());
    VCommFrame frame;
    frame.kind = VCommFrame::Request;
    frame.seq = 7;
    frame.name = command;
    frame.body = QByteArray("\xff\xff\xff", 3);
    frame.session = VGlobalConfig::getInstance()->getConfig(QStringLiteral("sessionId"));
    socket.sendBinaryMessage(frame.encode());
    const auto replied = [&received] {
        for (const QList<QVariant>& message : received) {
            VCommFrame answer;
            if (VCommFrame::decode(message.at(0).toByteArray(), answer) && answer.kind == VCommFrame::Reply)
                return answer.seq == 7;
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(replied(), 10000);
}

CV_TEST_MAIN(TstUserRequests)
#include "tst_userrequests.moc"
