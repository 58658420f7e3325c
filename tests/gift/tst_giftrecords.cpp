/*
 * Checks the gift records, the item maker, the lucky-bag model and the gift manager against an
 * in-process server that init() starts anew for each row. The record tests flatten a variant into
 * one line with recordLine(), so one string comparison covers a whole record and a failure prints
 * it. The send test takes the call itself as row data, runs it for a logged-in user, and compares
 * the settled promise and the commands the server saw with the row. The other tests ask the
 * manager for its start state, emit its signals through direct and queued connections, and build
 * bare panel widgets. They share the manager instance, so they depend on init() setting user 10001
 * and emptying the request list, and on cleanup() resetting the instances.
 */
#include "AuthorityGiftInfo.h"
#include "BuilderCheck.h"
#include "CooldownGiftType.h"
#include "CvLiveDouble.h"
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "GiftBaseInfo.h"
#include "GiftBoxInfo.h"
#include "PromiseOutcome.h"
#include "stCooldownGiftData.h"
#include "VBagGoodsInfo.h"
#include "VDevAccounts.h"
#include "VDevServer.h"
#include "vGiftManager.h"
#include "vGiftPanel.h"
#include "vGiftScroll.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "vLuckyBagModel.h"
#include "vPKGuardGiftTips.h"
#include "vSendGiftDelegate.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStandardItem>
#include <QTest>
#include <QVariant>

#include <functional>
#include <memory>

using GiftManagerSend = std::function<QtPromise::QPromise<void>(vGiftManager*)>;
// Lets addColumn() and QFETCH carry the callable as row data. The macro specialises a Qt template,
// so it has to stand at global scope, ahead of the first use of the type in a column.
Q_DECLARE_METATYPE(GiftManagerSend)

namespace {

// QString::arg() has no form for bool: a flag passed directly would turn into an int and print as
// 1 or 0, which could not be told from a number field in the line.
QString giftRecordsFlag(bool flag)
{
    return flag ? QStringLiteral("true") : QStringLiteral("false");
}

// The fields of a record held in a variant, as one line.
QString recordLine(const QVariant& value)
{
    // userType() gives the id of the registered type, which qMetaTypeId() yields for the same
    // type, so the chain of comparisons picks the branch without trying conversions.
    const int type = value.userType();
    if (type == qMetaTypeId<stCooldownGiftData>()) {
        const auto data = value.value<stCooldownGiftData>();
        return QStringLiteral("%1|%2|%3").arg(data.giftId).arg(data.count).arg(data.endTime);
    }
    if (type == qMetaTypeId<VBagGoodsInfo>()) {
        const auto info = value.value<VBagGoodsInfo>();
        // The first arg() call fills the three text markers in one pass; the calls after it fill
        // the lowest marker still left. Their order therefore has to follow the field order, or
        // two numbers would change places in the line unnoticed by the compiler.
        return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9|%10")
            .arg(info.key, info.goodsId, info.luckyBagScope)
            .arg(info.num)
            .arg(info.remainTime)
            .arg(info.coolingTime)
            .arg(info.goodsType)
            .arg(info.status)
            .arg(info.giftCanUse)
            .arg(giftRecordsFlag(info.isTimedGift));
    }
    if (type == qMetaTypeId<AuthorityGiftInfo>()) {
        const auto info = value.value<AuthorityGiftInfo>();
        // The fraction is printed in its shortest form: 0.5 gives "0.5" and a default of zero
        // gives "0", as the rows expect. An empty tag name leaves the line ending in a bar.
        return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
            .arg(info.giftId)
            .arg(info.levelType)
            .arg(info.levelLimit)
            .arg(giftRecordsFlag(info.isLock))
            .arg(info.giftRadio)
            .arg(info.releaseLockNobleId)
            .arg(info.tagName);
    }
    if (type == qMetaTypeId<GiftBaseInfo>()) {
        const auto info = value.value<GiftBaseInfo>();
        return info.giftName + QLatin1Char('|') + info.giftId;
    }
    if (type == qMetaTypeId<GiftBoxInfo>()) {
        const auto box = value.value<GiftBoxInfo>();
        QString line = QStringLiteral("%1|%2|%3").arg(box.giftName, box.giftId).arg(box.price);
        // Contained gifts go through this same function and take the GiftBaseInfo branch, which
        // does not recurse further. A box with two gifts thus gets four more parts after its
        // price, and a box without contents ends at the price.
        for (const GiftBaseInfo& gift : box.giftBoxGiftInfos)
            line += QLatin1Char('|') + recordLine(QVariant::fromValue(gift));
        return line;
    }
    if (type == qMetaTypeId<CooldownGiftType>())
        return QString::number(int(value.value<CooldownGiftType>()));
    // A type without a branch above gives a line that matches no expected text, so a row for a new
    // record fails and names the type until a branch is added.
    return QStringLiteral("unknown type %1").arg(QLatin1String(value.typeName()));
}

// The key is left at its default, so the line of this record begins with a bar. The expected line
// stands in recordsRoundTrip_data() and again in packageSignals(); a value changed here has to be
// changed in both.
VBagGoodsInfo giftRecordsTimedGift()
{
    VBagGoodsInfo info;
    info.goodsId = QStringLiteral("G100");
    info.luckyBagScope = QStringLiteral("1-99");
    info.num = 3;
    info.remainTime = 1893456000;
    info.coolingTime = 60;
    info.goodsType = 1001;
    info.status = 0;
    info.giftCanUse = -1;
    info.isTimedGift = true;
    return info;
}

} // namespace

// The shared gift records, the item maker and the gift manager's shells.
class TstGiftRecords : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    // Qt Test calls a slot ending in _data to fill the table for the slot of the same name, then
    // runs that slot once per row, with init() and cleanup() around each run.
    void recordsRoundTrip_data();
    void recordsRoundTrip();
    void giftBaseItemRoles_data();
    void giftBaseItemRoles();
    void luckyBagModelShell();
    void managerSendsSettle_data();
    void managerSendsSettle();
    void managerRequestsSendNothing();
    void managerStartsEmpty();
    void cooldownSignalsQueued();
    void packageSignals();
    void panelShells();

private:
    // Held by pointer so that init() can replace the server for each row and cleanup() can end it
    // before the instances are reset.
    std::unique_ptr<VDevServer> m_server;
    // The live manager's requests, answered empty.
    CvLiveDouble m_live;
};

void TstGiftRecords::init()
{
    m_server = std::make_unique<VDevServer>();
    QVERIFY(useBuilderServer(*m_server));
    // The rows that send to oneself use this same id, 10001, as the receiver. With another id here
    // they would no longer meet the refusal of a send to oneself.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QStringLiteral("10001"));
    vGiftManager::getInstance(); // registers the records by name
    // Cleared last, so that requests seen while the manager was being made do not count.
    // managerRequestsSendNothing() compares the list with an empty one.
    m_server->clearRequests();
}

void TstGiftRecords::cleanup()
{
    m_server.reset();
    VInstanceOwner::resetAll();
}

void TstGiftRecords::recordsRoundTrip_data()
{
    QTest::addColumn<QByteArray>("typeName");
    // A variant column lets one table hold rows of different record types; the type name beside it
    // says which one a row is about.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("line");
    QTest::newRow("cool-down default") << QByteArray("stCooldownGiftData") << QVariant::fromValue(stCooldownGiftData())
                                       << QStringLiteral("|0|0");
    // The end time needs more than 32 bits, so a field or conversion that cut it short would
    // change the printed number.
    QTest::newRow("cool-down free gift") << QByteArray("stCooldownGiftData")
                                         << QVariant::fromValue(stCooldownGiftData { QStringLiteral("G100"), 2,
                                                                                     Q_INT64_C(1766150000123) })
                                         << QStringLiteral("G100|2|1766150000123");
    // Here the defaults are not all zero: the ninth part, giftCanUse, starts at 1. The three
    // leading bars are the empty key, goods id and scope.
    QTest::newRow("goods default") << QByteArray("VBagGoodsInfo") << QVariant::fromValue(VBagGoodsInfo())
                                   << QStringLiteral("|||0|0|0|0|0|1|false");
    QTest::newRow("timed gift") << QByteArray("VBagGoodsInfo") << QVariant::fromValue(giftRecordsTimedGift())
                                << QStringLiteral("|G100|1-99|3|1893456000|60|1001|0|-1|true");
    // The third part shows that levelLimit starts at -1, which keeps "no limit set" apart from a
    // limit of 0.
    QTest::newRow("authority default") << QByteArray("AuthorityGiftInfo") << QVariant::fromValue(AuthorityGiftInfo())
                                       << QStringLiteral("|0|-1|false|0|0|");
    QTest::newRow("authority locked") << QByteArray("AuthorityGiftInfo")
                                      << QVariant::fromValue(AuthorityGiftInfo { QStringLiteral("L1"), 2, 5, true, 0.5,
                                                                                 4, QStringLiteral("伯爵") })
                                      << QStringLiteral("L1|2|5|true|0.5|4|伯爵");
    QTest::newRow("contained gift") << QByteArray(
        "GiftBaseInfo") << QVariant::fromValue(GiftBaseInfo { QStringLiteral("玫瑰"), QStringLiteral("G01") })
                                    << QStringLiteral("玫瑰|G01");
    QTest::newRow("box default") << QByteArray("GiftBoxInfo") << QVariant::fromValue(GiftBoxInfo())
                                 << QStringLiteral("||0");
    const GiftBoxInfo box { QStringLiteral("宝盒"),
                            QStringLiteral("A125G07"),
                            1000,
                            { { QStringLiteral("玫瑰"), QStringLiteral("G01") },
                              { QStringLiteral("火箭"), QStringLiteral("G09") } } };
    QTest::newRow("box with contents") << QByteArray("GiftBoxInfo") << QVariant::fromValue(box)
                                       << QStringLiteral("宝盒|A125G07|1000|玫瑰|G01|火箭|G09");
    // These two rows fix the numbers behind the enumerators, 0 and 1. cooldownSignalsQueued()
    // expects the same numbers when it stores the kind as an int.
    QTest::newRow("free kind") << QByteArray("CooldownGiftType") << QVariant::fromValue(CooldownFreeGift)
                               << QStringLiteral("0");
    QTest::newRow("interval kind") << QByteArray("CooldownGiftType") << QVariant::fromValue(CooldownIntervalGift)
                                   << QStringLiteral("1");
}

// Each record is known by its name and comes back whole from a variant copy.
void TstGiftRecords::recordsRoundTrip()
{
    QFETCH(QByteArray, typeName);
    QFETCH(QVariant, value);
    QFETCH(QString, line);
    // QMetaType::type() gives 0 for a name it does not know, and a variant made by fromValue() has
    // a non-zero type, so an unregistered name fails here.
    QCOMPARE(QMetaType::type(typeName.constData()), value.userType());
    // Building the variant from a type id and a raw pointer makes the meta-type system copy the
    // record. Assigning the variant could merely share its data and would prove nothing about the
    // copy.
    const QVariant copy(value.userType(), value.constData());
    QCOMPARE(recordLine(copy), line);
}

void TstGiftRecords::giftBaseItemRoles_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("giftId");
    QTest::newRow("gift box") << QStringLiteral("A125G07") << QStringLiteral("玫瑰") << QStringLiteral("G01");
    QTest::newRow("lucky bag") << QStringLiteral("LB3") << QStringLiteral("火箭") << QStringLiteral("G09");
    // An empty record must still come back as a GiftBaseInfo with empty fields, not as a missing
    // value; the key is set even then.
    QTest::newRow("empty record") << QStringLiteral("A125G08") << QString() << QString();
}

void TstGiftRecords::giftBaseItemRoles()
{
    QFETCH(QString, key);
    QFETCH(QString, name);
    QFETCH(QString, giftId);
    // Qt::UserRole is 256, so the two roles are the first and second after it. The numbers are
    // fixed here because code that reads an item with another number gets an invalid variant.
    QCOMPARE(int(GiftBaseInfoRole), 257);
    QCOMPARE(int(GiftBaseKeyRole), 258);
    QStandardItemModel model;
    // The tester follows the model's signals and reports inconsistent rows or indexes as test
    // failures. It is declared after the model and so is destroyed before it.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.appendRow(makeGiftBaseItem(key, GiftBaseInfo { name, giftId }));
    QCOMPARE(model.rowCount(), 1);
    const QModelIndex index = model.index(0, 0);
    QVERIFY(index.data(GiftBaseInfoRole).canConvert<GiftBaseInfo>());
    const auto info = index.data(GiftBaseInfoRole).value<GiftBaseInfo>();
    QCOMPARE(info.giftName, name);
    QCOMPARE(info.giftId, giftId);
    QCOMPARE(index.data(GiftBaseKeyRole).toString(), key);
    // The maker sets no display text, so whatever shows such an item has to take the name from the
    // record role.
    QVERIFY(!index.data(Qt::DisplayRole).isValid());
}

// The lucky-bag model: a standard model that takes made items and asks the
// server for a bag it does not know (an unknown bag answers no gifts).
void TstGiftRecords::luckyBagModelShell()
{
    QObject owner;
    // The model belongs to owner and is deleted with it. The tester below is declared later than
    // owner, so it goes first and never watches a deleted model.
    auto* model = new vLuckyBagModel(&owner);
    QCOMPARE(model->parent(), &owner);
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model->updateLuckyBag(QStringLiteral("LB3"));
    QCOMPARE(model->rowCount(), 0);
    // The request reaches the server on its own time, so the count is awaited, while the row count
    // above is checked at once.
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests(QStringLiteral("MyCmd.getLuckyBagInfo")).size(), 1, 30000);
    model->appendRow(
        makeGiftBaseItem(QStringLiteral("LB3"), GiftBaseInfo { QStringLiteral("火箭"), QStringLiteral("G09") }));
    QCOMPARE(model->index(0, 0).data(GiftBaseKeyRole).toString(), QStringLiteral("LB3"));
}

void TstGiftRecords::managerSendsSettle_data()
{
    QTest::addColumn<GiftManagerSend>("send");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("reason");
    // This test puts user 10001 in no room, so the two room sends reach the server and come back
    // with its refusal.
    const QString notInRoom = QStringLiteral("不在该房间");
    const QString self = QStringLiteral("不可以送给自己");
    QTest::newRow("sendGift") << GiftManagerSend([](vGiftManager* m) {
        return m->sendGift(QStringLiteral("10002"), QStringLiteral("G01"), 1, QStringLiteral("20001"), 1, QString());
    }) << QStringLiteral("BagCmd.sendGiftNew")
                              << notInRoom;
    QTest::newRow("sendGifts") << GiftManagerSend([](vGiftManager* m) {
        return m->sendGifts({ QStringLiteral("10002"), QStringLiteral("10003") }, QStringLiteral("G01"), 520,
                            QStringLiteral("20001"), 1);
    }) << QStringLiteral("BagCmd.sendGifts")
                               << notInRoom;
    QTest::newRow("chat to another") << GiftManagerSend(
        [](vGiftManager* m) { return m->sendGiftChat(QStringLiteral("10002"), QStringLiteral("G01"), 1, 0); })
                                     << QStringLiteral("BagCmd.sendGiftByChat") << QString();
    QTest::newRow("chat to self") << GiftManagerSend([](vGiftManager* m) {
        return m->sendGiftChat(QStringLiteral("10001"), QStringLiteral("G01"), 1, 0);
    }) << QString() << self;
    QTest::newRow("room chat to another") << GiftManagerSend([](vGiftManager* m) {
        return m->sendGiftRoomChat(QStringLiteral("B77"), QStringLiteral("10002"), QStringLiteral("G01"), 1, 1);
    }) << QStringLiteral("BagCmd.sendGiftByRoomChat")
                                          << QString();
    QTest::newRow("room chat to self") << GiftManagerSend([](vGiftManager* m) {
        return m->sendGiftRoomChat(QStringLiteral("B77"), QStringLiteral("10001"), QStringLiteral("G01"), 1, 1);
    }) << QString() << self;
}

// Every send settles: the server's answer (resolved, or its refusal's text), or
// the own refusal of a send to oneself, which sends nothing.
void TstGiftRecords::managerSendsSettle()
{
    QFETCH(GiftManagerSend, send);
    QFETCH(QString, command);
    QFETCH(QString, reason);
    // init() opens no session in this class. The send rows need one, so its id goes into the
    // configuration before the call is made.
    const VDevAccounts::Session* session = m_server->accounts().openSession(QStringLiteral("10001"));
    QVERIFY(session);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("sessionId"), session->id);
    const auto outcome = trackVoid(send(vGiftManager::getInstance()));
    QTRY_VERIFY_WITH_TIMEOUT(outcome->settled, 30000);
    // An empty reason stands for a resolved promise, so one column tells both whether the send is
    // rejected and with which text.
    QCOMPARE(outcome->rejected, !reason.isEmpty());
    QCOMPARE(outcome->text, reason);
    QStringList sent;
    for (const VDevRequest& request : m_server->requests()) {
        // Other commands the manager may issue around a send are left out. The comparison below is
        // with the full list of sends, so a send repeated by mistake fails too.
        if (request.command.startsWith(QLatin1String("BagCmd.send")))
            sent.append(request.command);
    }
    QCOMPARE(sent, command.isEmpty() ? QStringList() : QStringList { command });
}

// Hiding the panel before it exists makes none and sends nothing (the
// package and free-gift requests: tst_giftpackage).
void TstGiftRecords::managerRequestsSendNothing()
{
    vGiftManager* gifts = vGiftManager::getInstance();
    gifts->hideGiftPanel();
    QVERIFY(!gifts->getGiftPanel());
    QVERIFY(m_server->requests().isEmpty());
}

void TstGiftRecords::managerStartsEmpty()
{
    vGiftManager* gifts = vGiftManager::getInstance();
    QVERIFY(!gifts->getGiftPanel());
    QVERIFY(!gifts->getChatGiftPanel());
    QVERIFY(gifts->getAuthorityGiftList().isEmpty());
    QVERIFY(gifts->getGiftBoxInfos().isEmpty());
    QVERIFY(!gifts->isTrumpGift(QStringLiteral("G01")));
    QVERIFY(!gifts->isTrumpTitle(QStringLiteral("G01")));
    // An empty id is asked as well, since a lookup in a table not yet filled must not take it for
    // a match.
    QVERIFY(!gifts->isTrumpGift(QString()));
}

// The cool-down signals carry their records also through queued connections.
void TstGiftRecords::cooldownSignalsQueued()
{
    vGiftManager* gifts = vGiftManager::getInstance();
    // The context object of the three connections. A queued call is posted to its thread and
    // dropped if the receiver is gone.
    QObject receiver;
    QList<QVariantList> seen;
    connect(
        gifts, &vGiftManager::sigUpdateCooldownGiftData, &receiver,
        [&seen](CooldownGiftType type, const QString& giftId, bool enterRoom) {
            // The kind is stored as an int so that the lists compare by plain values and not by a
            // custom type.
            seen.append({ int(type), giftId, enterRoom });
        },
        Qt::QueuedConnection);
    connect(
        gifts, &vGiftManager::sigStopUpdateCooldownGiftData, &receiver,
        [&seen](CooldownGiftType type, const QString& giftId) {
            seen.append({ int(type), giftId });
        },
        Qt::QueuedConnection);
    connect(
        gifts, &vGiftManager::sigUpdateCooldownGiftInfo, &receiver,
        [&seen](const stCooldownGiftData& data) {
            seen.append({ data.giftId, data.count, data.endTime });
        },
        Qt::QueuedConnection);
    emit gifts->sigUpdateCooldownGiftData(CooldownIntervalGift, QStringLiteral("G08"), false);
    emit gifts->sigStopUpdateCooldownGiftData(CooldownFreeGift, QString());
    emit gifts->sigUpdateCooldownGiftInfo(stCooldownGiftData { QStringLiteral("G100"), 2, Q_INT64_C(1766150000123) });
    // None of the three has arrived before the event loop runs, which this wait does. Events for
    // one receiver come in the order they were posted, so the positions in the list follow the
    // emits.
    QTRY_COMPARE_WITH_TIMEOUT(seen.size(), 3, 30000);
    QCOMPARE(seen.at(0), (QVariantList { 1, QStringLiteral("G08"), false }));
    QCOMPARE(seen.at(1), (QVariantList { 0, QString() }));
    QCOMPARE(seen.at(2), (QVariantList { QStringLiteral("G100"), 2, Q_INT64_C(1766150000123) }));
}

void TstGiftRecords::packageSignals()
{
    vGiftManager* gifts = vGiftManager::getInstance();
    QSignalSpy item(gifts, &vGiftManager::sigPackageItemUpdate);
    QSignalSpy list(gifts, &vGiftManager::sigBagGoodsInfoUpdate);
    QVERIFY(item.isValid());
    emit gifts->sigPackageItemUpdate(giftRecordsTimedGift());
    emit gifts->sigBagGoodsInfoUpdate(QStringLiteral("G100"));
    // The spy is connected directly, so the count is right as soon as the emit returns and no wait
    // is needed.
    QCOMPARE(item.count(), 1);
    QCOMPARE(recordLine(item.first().first()), QStringLiteral("|G100|1-99|3|1893456000|60|1001|0|-1|true"));
    QCOMPARE(list.count(), 1);
    QCOMPARE(list.first().first().toString(), QStringLiteral("G100"));
}

void TstGiftRecords::panelShells()
{
    vGiftPanel panel;
    QVERIFY(panel.getSelectedUserId().isEmpty());
    QVERIFY(!panel.isSendAll());
    CvLogCapture log;
    // The slot is called by its name, and invokeMethod() gives false if no slot of that name takes
    // a QString. A renamed slot or changed parameter is thus caught here and not at compile time.
    QVERIFY(QMetaObject::invokeMethod(&panel, "sltGiftClicked", Q_ARG(QString, QStringLiteral("G01"))));
    QVERIFY2(!log.joined().contains(QStringLiteral("vGiftPanel::sltGiftClicked")), qPrintable(log.joined()));

    vGiftScroll scroll;
    QSignalSpy horn(&scroll, &vGiftScroll::useHorn);
    emit scroll.useHorn(QStringLiteral("G50"));
    QCOMPARE(horn.count(), 1);
    QCOMPARE(horn.first().first().toString(), QStringLiteral("G50"));

    QObject owner;
    auto* delegate = new vSendGiftDelegate(&owner);
    QCOMPARE(delegate->parent(), &owner);

    vPKGuardGiftTips tips;
    QVERIFY(tips.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(tips.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // The window type is a group of bits that Qt::Tool shares in part with Qt::Dialog and
    // Qt::Popup, so it is compared as a whole; testFlag() would also accept overlapping types.
    QCOMPARE(tips.windowType(), Qt::Tool);
    tips.showTips(QStringLiteral("G01"));
    QVERIFY(tips.isVisible());
}

// The include that follows brings in the generated meta-object code, which a Q_OBJECT class
// defined in a .cpp file needs after its definition.
CV_TEST_MAIN(TstGiftRecords)
#include "tst_giftrecords.moc"
