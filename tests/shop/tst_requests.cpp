// The recharge options against the in-process server: what goes out, how the
// replies are read and stored, one fetch at a time and the late data announced.
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "PromiseOutcome.h"
#include "RechargeCmd.h"
#include "ShellRequestCheck.h"
#include "ShellRequestFixture.h"
#include "VDevAccounts.h"
#include "VDevRechargeCommands.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "vPayMentMgr.h"

#include <QSignalSpy>
#include <QTest>

namespace {
constexpr int kWaitMs = 30000;
const QString kRechargeCommand = QLatin1String(VDevRechargeCommands::kCommand);

using Mode = VDevRechargeCommands::Mode;
} // namespace

Q_DECLARE_METATYPE(VDevRechargeCommands::Mode)

class TstRequests : public ShellRequestFixture
{
    Q_OBJECT

private slots:
    void settles_data();
    void oneRequestPerType();
    void parsesReplies_data();
    void parsesReplies();
    void gearFieldsAsSent();
    void duplicateIdsKeepBoth();
    void itemWithoutFieldsKeepsDefaults();
    void failureLogsTypeCodeAndText();
    void overlappingCallsFetchAgain();
    void lateDataAnnounced();
    void unknownTypeIsNoList();
    void serverChecksTheAsk_data();
    void serverChecksTheAsk();

private:
    // The server's own answers for a session of 10001.
    void useRechargeServer();
    // A settled fetch of both types with the type's answers in mode; the
    // record stored for the type (null also when the fetch did not settle).
    QSharedPointer<stRechargeData> fetchWith(int type, Mode mode);
    vPayMentMgr* payment() const { return vPayMentMgr::getInstance(); }
};

void TstRequests::useRechargeServer()
{
    const VDevAccounts::Session* session = server().accounts().openSession(QStringLiteral("10001"));
    QVERIFY(session);
    VGlobalConfig* config = VGlobalConfig::getInstance();
    config->setConfig(QStringLiteral("sessionId"), session->id);
    config->setConfig(QStringLiteral("RequestTimeoutMs"), QStringLiteral("60000"));
}

QSharedPointer<stRechargeData> TstRequests::fetchWith(int type, Mode mode)
{
    useRechargeServer();
    VDevRechargeCommands::setMode(server(), type, mode);
    const auto outcome = trackVoid(payment()->requestRechargeData());
    if (!QTest::qWaitFor([&outcome] { return outcome->settled; }, kWaitMs))
        return {};
    return payment()->getRechargeList(type);
}

void TstRequests::settles_data()
{
    addShellRows(
        { { { kRechargeCommand, [] { return vPayMentMgr::getInstance()->requestRechargeType(1); } }, false } });
}

// One request per type with the desktop's fields; the update signal once.
void TstRequests::oneRequestPerType()
{
    useRechargeServer();
    QSignalSpy updated(payment(), &vPayMentMgr::sigPayMentUpdate);
    CvLogCapture log;
    const auto outcome = trackVoid(payment()->requestRechargeData());
    QTRY_VERIFY_WITH_TIMEOUT(outcome->settled, kWaitMs);
    QVERIFY(!outcome->rejected);
    // A stored reply writes no line of the manager's.
    QVERIFY2(!log.joined().contains(QStringLiteral("requestRechargeType")), qPrintable(log.joined()));
    const QList<VDevRequest> requests = server().requests(kRechargeCommand);
    QCOMPARE(requests.size(), 2);
    QList<int> types;
    for (const VDevRequest& request : requests) {
        QVERIFY(request.message);
        types << int(request.message->intValue(QStringLiteral("type")));
        QCOMPARE(request.message->intValue(QStringLiteral("os")), 1);
        QVERIFY(request.message->hasField(QStringLiteral("oepe")));
        QCOMPARE(request.message->boolValue(QStringLiteral("oepe"), true), false);
        QCOMPARE(request.message->stringValue(QStringLiteral("appId")), QStringLiteral("PC004"));
    }
    std::sort(types.begin(), types.end());
    QCOMPARE(types, (QList<int> { 1, 2 }));
    QCOMPARE(updated.count(), 1);
    QVERIFY(payment()->getRechargeList(1));
    QVERIFY(payment()->getRechargeList(2));
}

void TstRequests::parsesReplies_data()
{
    QTest::addColumn<Mode>("beanMode");
    QTest::addColumn<Mode>("diamondMode");
    QTest::addColumn<int>("beanGears"); // -1: no record
    QTest::addColumn<int>("diamondGears"); // -1: no record
    QTest::addColumn<bool>("rejected");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    const int table = VDevRechargeCommands::gears(1).size();
    QTest::newRow("both tables") << Mode::Gears << Mode::Gears << table << table << false << 0 << QString();
    QTest::newRow("empty list: type absent")
        << Mode::EmptyList << Mode::Gears << -1 << table << false << 0 << QString();
    QTest::newRow("every id empty: a record without gears")
        << Mode::Gears << Mode::EmptyIds << table << 0 << false << 0 << QString();
    QTest::newRow("a nameless item dropped, equal ids both kept")
        << Mode::DuplicateIds << Mode::Gears << 2 << table << false << 0 << QString();
    QTest::newRow("type 2 refused, type 1 kept")
        << Mode::Gears << Mode::Refused << table << -1 << true << VDevRechargeCommands::kGearsRefused
        << QStringLiteral("充值档位暂不可用，请稍后再试");
    QTest::newRow("type 1 without a message") << Mode::NoMessage << Mode::Gears << -1 << table << true << 0
                                              << QStringLiteral("ProtoMessage为空，status = 1!");
}

void TstRequests::parsesReplies()
{
    QFETCH(Mode, beanMode);
    QFETCH(Mode, diamondMode);
    QFETCH(int, beanGears);
    QFETCH(int, diamondGears);
    QFETCH(bool, rejected);
    QFETCH(int, code);
    QFETCH(QString, text);
    useRechargeServer();
    VDevRechargeCommands::setMode(server(), 1, beanMode);
    VDevRechargeCommands::setMode(server(), 2, diamondMode);
    const auto outcome = trackVoid(payment()->requestRechargeData());
    QTRY_VERIFY_WITH_TIMEOUT(outcome->settled, kWaitMs);
    // The other type's reply is stored whatever the combined outcome.
    QTRY_VERIFY_WITH_TIMEOUT(!payment()->isRequestPending(), kWaitMs);
    QCOMPARE(outcome->rejected, rejected);
    QCOMPARE(outcome->code, code);
    QCOMPARE(outcome->text, text);
    const QList<QPair<int, int>> expected { { 1, beanGears }, { 2, diamondGears } };
    for (const auto& entry : expected) {
        const QSharedPointer<stRechargeData> data = payment()->getRechargeList(entry.first);
        QCOMPARE(bool(data), entry.second >= 0);
        if (!data)
            continue;
        QCOMPARE(data->gearList.size(), entry.second);
        QCOMPARE(data->exchangeDiamond, VDevRechargeCommands::kDiamondsPerUnit);
    }
}

// Each gear field as the server's table has it, in table order.
void TstRequests::gearFieldsAsSent()
{
    QVERIFY(fetchWith(1, Mode::Gears));
    for (int type : { 1, 2 }) {
        const QSharedPointer<stRechargeData> data = payment()->getRechargeList(type);
        QVERIFY(data);
        const QList<VDevRechargeCommands::Gear> table = VDevRechargeCommands::gears(type);
        QCOMPARE(data->gearList.size(), table.size());
        QCOMPARE(data->gearMap.size(), table.size());
        for (int i = 0; i < table.size(); ++i) {
            const stRechargeGear& gear = *data->gearList.at(i);
            QCOMPARE(gear.id, table.at(i).id);
            QCOMPARE(gear.productId, table.at(i).productId);
            QCOMPARE(gear.blackBean, table.at(i).blackBean);
            QCOMPARE(gear.addBlackBean, table.at(i).addBlackBean);
            QCOMPARE(gear.price, table.at(i).price);
            QCOMPARE(gear.showTips, table.at(i).showTips);
            QCOMPARE(data->gearMap.value(gear.id), data->gearList.at(i));
        }
    }
    // 晶豆 gears carry their 晶豆, diamond gears their text.
    QVERIFY(payment()->getRechargeList(1)->gearList.first()->blackBean > 0);
    QVERIFY(payment()->getRechargeList(1)->gearList.first()->showTips.isEmpty());
    QVERIFY(!payment()->getRechargeList(2)->gearList.first()->showTips.isEmpty());
}

void TstRequests::duplicateIdsKeepBoth()
{
    const QSharedPointer<stRechargeData> data = fetchWith(2, Mode::DuplicateIds);
    QVERIFY(data);
    QCOMPARE(data->gearList.size(), 2);
    QCOMPARE(data->gearList.at(0)->id, data->gearList.at(1)->id);
    QVERIFY(data->gearList.at(0)->price != data->gearList.at(1)->price);
    QCOMPARE(data->gearMap.size(), 1);
    QCOMPARE(data->gearMap.value(data->gearList.at(0)->id), data->gearList.at(1));
}

void TstRequests::itemWithoutFieldsKeepsDefaults()
{
    const QSharedPointer<stRechargeData> data = fetchWith(1, Mode::SparseItems);
    QVERIFY(data);
    QVERIFY(!data->gearList.isEmpty());
    for (const QSharedPointer<stRechargeGear>& gear : data->gearList) {
        QVERIFY(!gear->id.isEmpty());
        QCOMPARE(gear->price, 0);
        QCOMPARE(gear->showTips, QString());
        QCOMPARE(gear->productId, QString());
        QCOMPARE(gear->blackBean, 0.0);
        QCOMPARE(gear->addBlackBean, 0.0);
    }
}

void TstRequests::failureLogsTypeCodeAndText()
{
    useRechargeServer();
    VDevRechargeCommands::setMode(server(), 2, Mode::Refused);
    CvLogCapture log;
    const auto outcome = trackVoid(payment()->requestRechargeType(2));
    QTRY_VERIFY_WITH_TIMEOUT(outcome->settled, kWaitMs);
    QVERIFY(outcome->kxError);
    QVERIFY2(log.joined().contains(QStringLiteral("获取指定充值列表失败===>2 %1 充值档位暂不可用，请稍后再试")
                                       .arg(VDevRechargeCommands::kGearsRefused)),
             qPrintable(log.joined()));
    QVERIFY(!payment()->getRechargeList(2));
}

// Every call drops the options and fetches both types again, also while an
// earlier fetch runs; every reply that arrives is stored.
void TstRequests::overlappingCallsFetchAgain()
{
    useRechargeServer();
    server().setReplyDelay(kRechargeCommand, 1500);
    QSignalSpy updated(payment(), &vPayMentMgr::sigPayMentUpdate);
    const auto first = trackVoid(payment()->requestRechargeData());
    QTRY_COMPARE_WITH_TIMEOUT(server().requests(kRechargeCommand).size(), 2, kWaitMs);
    const auto second = trackVoid(payment()->requestRechargeData());
    QCOMPARE(updated.count(), 2);
    QVERIFY(!payment()->getRechargeList(1));
    QVERIFY(!payment()->getRechargeList(2));
    QTRY_COMPARE_WITH_TIMEOUT(server().requests(kRechargeCommand).size(), 4, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(first->settled && second->settled, kWaitMs);
    QVERIFY(!first->rejected);
    QVERIFY(!second->rejected);
    QTRY_VERIFY_WITH_TIMEOUT(!payment()->isRequestPending(), kWaitMs);
    server().setReplyDelay(kRechargeCommand, 0);
    QVERIFY(payment()->getRechargeList(1));
    QVERIFY(payment()->getRechargeList(2));
}

// Before the replies both types are absent; each stored type is announced.
void TstRequests::lateDataAnnounced()
{
    useRechargeServer();
    const auto seed = trackVoid(payment()->requestRechargeData());
    QTRY_VERIFY_WITH_TIMEOUT(seed->settled, kWaitMs);
    QVERIFY(payment()->getRechargeList(1));
    QSignalSpy updated(payment(), &vPayMentMgr::sigPayMentUpdate);
    QSignalSpy stored(payment(), &vPayMentMgr::sigRechargeListUpdated);
    const auto outcome = trackVoid(payment()->requestRechargeData());
    QCOMPARE(updated.count(), 1);
    QCOMPARE(stored.count(), 0);
    QVERIFY(!payment()->getRechargeList(1));
    QVERIFY(!payment()->getRechargeList(2));
    QTRY_COMPARE_WITH_TIMEOUT(stored.count(), 2, kWaitMs);
    QList<int> types { stored.at(0).at(0).toInt(), stored.at(1).at(0).toInt() };
    std::sort(types.begin(), types.end());
    QCOMPARE(types, (QList<int> { 1, 2 }));
    for (const QList<QVariant>& call : stored)
        QVERIFY(payment()->getRechargeList(call.at(0).toInt()));
    QTRY_VERIFY_WITH_TIMEOUT(outcome->settled, kWaitMs);
    QCOMPARE(updated.count(), 1);
}

// Only types 1 and 2 have records; the server refuses any other type.
void TstRequests::unknownTypeIsNoList()
{
    useRechargeServer();
    const auto outcome = trackVoid(payment()->requestRechargeType(3));
    QTRY_VERIFY_WITH_TIMEOUT(outcome->settled, kWaitMs);
    QVERIFY(outcome->rejected);
    QCOMPARE(outcome->code, VDevRechargeCommands::kUnknownType);
    QVERIFY(!payment()->getRechargeList(3));
    QVERIFY(!payment()->getRechargeList(0));
}

void TstRequests::serverChecksTheAsk_data()
{
    QTest::addColumn<bool>("session");
    QTest::addColumn<QString>("appId");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("code");
    QTest::newRow("the desktop's ask") << true << "PC004" << 2 << 1;
    QTest::newRow("another application") << true << "PC001" << 2 << VDevRechargeCommands::kUnknownApp;
    QTest::newRow("no application") << true << "" << 1 << VDevRechargeCommands::kUnknownApp;
    QTest::newRow("type 0") << true << "PC004" << 0 << VDevRechargeCommands::kUnknownType;
    QTest::newRow("without a session") << false << "PC004" << 1 << VDevServer::kInvalidSession;
}

// The server answers only a live session's ask for its types and application.
void TstRequests::serverChecksTheAsk()
{
    QFETCH(bool, session);
    QFETCH(QString, appId);
    QFETCH(int, type);
    QFETCH(int, code);
    if (session)
        useRechargeServer();
    const auto outcome = trackPromise(RechargeCmd_getRechargeData(1, type, false, appId));
    QTRY_VERIFY_WITH_TIMEOUT(outcome->settled, kWaitMs);
    QVERIFY(!outcome->rejected);
    QCOMPARE(outcome->value.code, code);
    QCOMPARE(bool(outcome->value.pbMsg) && outcome->value.pbMsg->getFieldSize(QStringLiteral("list")) > 0, code == 1);
}

CV_TEST_MAIN(TstRequests)
#include "tst_requests.moc"
