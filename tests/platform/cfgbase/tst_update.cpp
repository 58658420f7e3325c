#include "CfgTestSupport.h"
#include "CvTestMain.h"
#include "VInstanceOwner.h"

#include "Comlane.h"
#include "CvLogCapture.h"
#include "CvRawServer.h"
#include "EDataTable.h"
#include "VBannerMgr.h"
#include "VBubbleConfigMgr.h"
#include "VDataTableMgr.h"
#include "VDevDataTables.h"
#include "VDevServer.h"
#include "VFlashConfigMgr.h"
#include "VGiftListMgr.h"
#include "VGlobalConfig.h"
#include "VImageFetcher.h"
#include "VNobilityListMgr.h"
#include "vNoblePrivilegeMgr.h"
#include "VPCSkinMgr.h"
#include "VPublicConfigMgr.h"
#include "vTidyMgr.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace CfgTest;

namespace {
const QString kGifts = QStringLiteral("GiftList.json");
constexpr int kWaitMs = 8000;

// The shipped gift table with a new version and one renamed gift.
QByteArray newerGifts(const QByteArray& shipped, int version, const QString& newName)
{
    QJsonObject root = tableObject(shipped);
    QJsonArray rows = root.value("rows").toArray();
    for (int i = 0; i < rows.size(); ++i) {
        QJsonObject row = rows.at(i).toObject();
        if (row.value("id").toString() == QLatin1String("G01")) {
            row.insert("name", newName);
            rows[i] = row;
        }
    }
    root.insert("rows", rows);
    root.insert("version", version);
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}
} // namespace

class TstUpdate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void upToDateTablesAreNotFetched();
    void newerTableIsFetchedAndReloaded();
    void missingFileIsFetched();
    void loginVersionsDriveTheUpdate();
    void badDownloadKeepsOldFile_data();
    void badDownloadKeepsOldFile();
    void oneTableUpdate();
    void concurrentUpdatesShareOneFetch();
    void updateAskedDuringAFailedFetchFetchesAgain();
    void updateRefusals_data();
    void updateRefusals();
    void picturesArriveThenSignal();
    void failedPictureStillSignals();
    void oversizedPictureAbortedAsItArrives_data();
    void oversizedPictureAbortedAsItArrives();
    void loadAllRunsAfterLoadActions_data();
    void loadAllRunsAfterLoadActions();
    void tidyRemovesStaleLeftovers();

private:
    QStringList tableRequests() const;
    void servePicture(const QString& path, int status = 200);

    std::unique_ptr<VDevServer> m_server;
};

void TstUpdate::initTestCase()
{
    initComlane();
}

void TstUpdate::init()
{
    QVERIFY(installShippedTables());
    QDir(VCfgPaths::cacheDir()).removeRecursively();
    m_server = std::make_unique<VDevServer>();
    QVERIFY(m_server->start());
    QVERIFY(m_server->dataTables().contains(kGifts));
    VGlobalConfig* config = VGlobalConfig::getInstance();
    config->setConfig(QStringLiteral("HttpTimeoutMs"), QStringLiteral("10000"));
    config->setConfig(QStringLiteral("DataTableServer"), m_server->httpBase() + QStringLiteral("/datatable/"));
    config->setConfig(QStringLiteral("ImageResServer"), QString());
    VDataTableMgr::getInstance()->clear();
}

void TstUpdate::cleanup()
{
    VHttpComm::getInstance()->abortAll();
    m_server.reset();
    VInstanceOwner::resetAll();
}

QStringList TstUpdate::tableRequests() const
{
    QStringList paths;
    for (const VDevHttpRequest& request : m_server->httpRequests()) {
        if (request.path.startsWith(QLatin1String("/datatable/")))
            paths << request.path.mid(11);
    }
    return paths;
}

void TstUpdate::servePicture(const QString& path, int status)
{
    m_server->setHttpRoute(QStringLiteral("GET"), QStringLiteral("/res/") + path, [status](const VDevHttpRequest&) {
        VDevHttpReply reply;
        reply.status = status;
        reply.contentType = "image/png";
        reply.body = status == 200 ? tinyPng() : QByteArray("gone");
        return reply;
    });
}

void TstUpdate::upToDateTablesAreNotFetched()
{
    // The server offers exactly the shipped versions.
    VDataTableMgr::getInstance()->setTableVersions(m_server->dataTables().versionInfo());
    const auto outcome = track(VDataTableMgr::getInstance()->updateDataTable());
    QTRY_VERIFY_WITH_TIMEOUT(outcome->settled, kWaitMs);
    QVERIFY(!outcome->rejected);
    QCOMPARE(tableRequests(), QStringList());
}

void TstUpdate::newerTableIsFetchedAndReloaded()
{
    QVERIFY(VDataTableMgr::getInstance()->loadAllTables());
    QCOMPARE(VGiftListMgr::getInstance()->getGiftNameById(QStringLiteral("G01")), QStringLiteral("棒棒糖"));
    const QByteArray served = newerGifts(m_server->dataTables().body(kGifts), 9, QStringLiteral("新棒棒糖"));
    m_server->dataTables().setBody(kGifts, served);
    VDataTableMgr::getInstance()->setTableVersions(m_server->dataTables().versionInfo());
    QCOMPARE(VDataTableMgr::getInstance()->getTableVersion(EDataTable::GiftList), 9);

    QSignalSpy updated(VDataTableMgr::getInstance(), &VDataTableMgr::sigTableUpdated);
    const auto outcome = track(VDataTableMgr::getInstance()->updateDataTable());
    QTRY_VERIFY_WITH_TIMEOUT(outcome->settled, kWaitMs);
    QVERIFY2(!outcome->rejected, qPrintable(outcome->text));
    QCOMPARE(tableRequests(), QStringList { kGifts });
    QCOMPARE(m_server->httpRequests().last().query.queryItemValue(QStringLiteral("version")), QStringLiteral("9"));
    QCOMPARE(updated.count(), 1);
    QCOMPARE(updated.first().value(0).toInt(), int(EDataTable::GiftList));
    QCOMPARE(readAll(tablePath(kGifts)), served);
    QCOMPARE(VDataTableMgr::getInstance()->getFileVersion(EDataTable::GiftList), 9);

    QVERIFY(VDataTableMgr::getInstance()->loadAllTables());
    QCOMPARE(VGiftListMgr::getInstance()->getGiftNameById(QStringLiteral("G01")), QStringLiteral("新棒棒糖"));
}

void TstUpdate::missingFileIsFetched()
{
    QVERIFY(QFile::remove(tablePath(QStringLiteral("Medal.json"))));
    const auto outcome = track(VDataTableMgr::getInstance()->updateDataTable());
    QTRY_VERIFY_WITH_TIMEOUT(outcome->settled, kWaitMs);
    QVERIFY2(!outcome->rejected, qPrintable(outcome->text));
    QCOMPARE(tableRequests(), QStringList { QStringLiteral("Medal.json") });
    QCOMPARE(readAll(tablePath(QStringLiteral("Medal.json"))),
             m_server->dataTables().body(QStringLiteral("Medal.json")));
}

// The login reply names every served table with its version; the client
// stores them, then the update fetches the tables that moved on.
void TstUpdate::loginVersionsDriveTheUpdate()
{
    VDevDataTables& served = m_server->dataTables();
    QVERIFY(served.setVersion(QStringLiteral("Banner.json"), 40));
    QVERIFY(served.setVersion(QStringLiteral("PublicConfig.json"), 41));
    const QJsonObject loginVersions = QJsonDocument::fromJson(served.versionInfoText().toUtf8()).object();
    QCOMPARE(loginVersions.value(QStringLiteral("Banner")).toInt(), 40);
    QCOMPARE(VDataTableMgr::getInstance()->setTableVersions(loginVersions), VDataTableMgr::knownTables().size());

    const auto outcome = track(VDataTableMgr::getInstance()->updateDataTable());
    QTRY_VERIFY_WITH_TIMEOUT(outcome->settled, kWaitMs);
    QVERIFY2(!outcome->rejected, qPrintable(outcome->text));
    QStringList fetched = tableRequests();
    fetched.sort();
    QCOMPARE(fetched, (QStringList { QStringLiteral("Banner.json"), QStringLiteral("PublicConfig.json") }));
    QCOMPARE(VDataTableMgr::getInstance()->getFileVersion(EDataTable::PublicConfig), 41);
}

void TstUpdate::badDownloadKeepsOldFile_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<QByteArray>("body"); // replaces the served table when not empty
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<int>("code");
    const QByteArray otherTable = tableBytes(EDataTable::SystemConfig, "SystemConfig", 99, QJsonArray());
    const QByteArray noRows("{\"type\":24,\"name\":\"GiftList\",\"version\":99}");
    QTest::newRow("malformed") << int(VDevDataTables::Malformed) << QByteArray() << 0 << VDataTableMgr::kErrorMalformed;
    QTest::newRow("cut off") << int(VDevDataTables::CutOff) << QByteArray() << 0 << KxResultCode::NetworkError;
    QTest::newRow("another table") << int(VDevDataTables::NoFault) << otherTable << 0 << VDataTableMgr::kErrorMalformed;
    QTest::newRow("no rows") << int(VDevDataTables::NoFault) << noRows << 0 << VDataTableMgr::kErrorMalformed;
    QTest::newRow("not JSON") << int(VDevDataTables::NoFault) << QByteArray("<html>busy</html>") << 0
                              << VDataTableMgr::kErrorMalformed;
    QTest::newRow("too slow") << int(VDevDataTables::NoFault) << QByteArray() << 5000 << KxResultCode::Timeout;
}

void TstUpdate::badDownloadKeepsOldFile()
{
    QFETCH(int, fault);
    QFETCH(QByteArray, body);
    QFETCH(int, delayMs);
    QFETCH(int, code);
    if (delayMs > 0)
        VGlobalConfig::getInstance()->setConfig(QStringLiteral("HttpTimeoutMs"), QStringLiteral("500"));
    const QByteArray before = readAll(tablePath(kGifts));
    VDevDataTables& served = m_server->dataTables();
    if (!body.isEmpty())
        served.setBody(kGifts, body);
    QVERIFY(served.setVersion(kGifts, 50) || !body.isEmpty());
    served.setFault(kGifts, static_cast<VDevDataTables::Fault>(fault));
    served.setDelay(kGifts, delayMs);
    QVERIFY(VDataTableMgr::getInstance()->setTableVersion(EDataTable::GiftList, 50));

    QSignalSpy updated(VDataTableMgr::getInstance(), &VDataTableMgr::sigTableUpdated);
    const auto outcome = track(VDataTableMgr::getInstance()->updateDataTable(EDataTable::GiftList));
    QTRY_VERIFY_WITH_TIMEOUT(outcome->settled, kWaitMs);
    QVERIFY(outcome->rejected);
    QVERIFY(!outcome->text.isEmpty());
    QCOMPARE(outcome->code, code);
    QCOMPARE(updated.count(), 0);
    QCOMPARE(readAll(tablePath(kGifts)), before);
    QVERIFY(VGiftListMgr::getInstance()->loadGiftListTable(tablePath(kGifts)));
    QVERIFY(!VGiftListMgr::getInstance()->getGiftList().isEmpty());
    // Nothing half-written is left next to the table.
    const QStringList leftovers
        = QDir(VCfgPaths::tableDir()).entryList({ QStringLiteral("GiftList.json?*") }, QDir::Files);
    QCOMPARE(leftovers, QStringList());
}

void TstUpdate::oneTableUpdate()
{
    QVERIFY(m_server->dataTables().setVersion(QStringLiteral("Banner.json"), 7));
    QVERIFY(m_server->dataTables().setVersion(kGifts, 70));
    VDataTableMgr* tables = VDataTableMgr::getInstance();
    tables->setTableVersions(m_server->dataTables().versionInfo());

    QVERIFY(tables->loadAllTables());
    const auto outcome = track(tables->updateDataTable(EDataTable::Banner));
    QTRY_VERIFY_WITH_TIMEOUT(outcome->settled, kWaitMs);
    QVERIFY2(!outcome->rejected, qPrintable(outcome->text));
    QCOMPARE(tableRequests(), QStringList { QStringLiteral("Banner.json") });
    QCOMPARE(tables->getFileVersion(EDataTable::Banner), 7);
    QVERIFY(tables->getFileVersion(EDataTable::GiftList) < 70);

    // The banner manager reloads the new file.
    QSignalSpy refilled(VBannerMgr::getInstance(), &VBannerMgr::sigUpdate);
    QVERIFY(VBannerMgr::getInstance()->loadBannerListTable(tablePath(QStringLiteral("Banner.json")), false));
    QCOMPARE(refilled.count(), 1);

    // Up to date now: a second call fetches nothing.
    const auto again = track(tables->updateDataTable(EDataTable::Banner));
    QTRY_VERIFY_WITH_TIMEOUT(again->settled, kWaitMs);
    QVERIFY(!again->rejected);
    QCOMPARE(tableRequests().size(), 1);
}

void TstUpdate::concurrentUpdatesShareOneFetch()
{
    QVERIFY(m_server->dataTables().setVersion(kGifts, 80));
    m_server->dataTables().setDelay(kGifts, 200);
    VDataTableMgr::getInstance()->setTableVersion(EDataTable::GiftList, 80);
    const auto first = track(VDataTableMgr::getInstance()->updateDataTable(EDataTable::GiftList));
    const auto second = track(VDataTableMgr::getInstance()->updateDataTable(24));
    QTRY_VERIFY_WITH_TIMEOUT(first->settled && second->settled, kWaitMs);
    QVERIFY(!first->rejected && !second->rejected);
    QCOMPARE(tableRequests(), QStringList { kGifts });
    QCOMPARE(VDataTableMgr::getInstance()->getFileVersion(EDataTable::GiftList), 80);
}

// A second update asked while a fetch runs that then fails is not lost with
// it: it fetches again.
void TstUpdate::updateAskedDuringAFailedFetchFetchesAgain()
{
    VDevDataTables& served = m_server->dataTables();
    QVERIFY(served.setVersion(kGifts, 81));
    served.setFault(kGifts, VDevDataTables::Malformed);
    served.setDelay(kGifts, 1500);
    VDataTableMgr* tables = VDataTableMgr::getInstance();
    tables->setTableVersion(EDataTable::GiftList, 81);
    const auto first = track(tables->updateDataTable(EDataTable::GiftList));
    QTRY_COMPARE_WITH_TIMEOUT(tableRequests().size(), 1, kWaitMs);
    served.setFault(kGifts, VDevDataTables::NoFault);
    served.setDelay(kGifts, 0);
    const auto second = track(tables->updateDataTable(EDataTable::GiftList));
    QTRY_VERIFY_WITH_TIMEOUT(first->settled && second->settled, kWaitMs);
    QVERIFY(first->rejected);
    QVERIFY2(!second->rejected, qPrintable(second->text));
    QCOMPARE(tableRequests(), QStringList({ kGifts, kGifts }));
    QCOMPARE(tables->getFileVersion(EDataTable::GiftList), 81);
}

void TstUpdate::updateRefusals_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("code");
    QTest::newRow("no table server") << QString() << int(EDataTable::GiftList) << VDataTableMgr::kErrorNoServer;
    QTest::newRow("no such table") << "ok" << 7 << VDataTableMgr::kErrorUnknownTable;
    QTest::newRow("server refuses") << "closed" << int(EDataTable::GiftList) << KxResultCode::NetworkError;
}

void TstUpdate::updateRefusals()
{
    QFETCH(QString, server);
    QFETCH(int, type);
    QFETCH(int, code);
    VGlobalConfig* config = VGlobalConfig::getInstance();
    if (server.isEmpty())
        config->setConfig(QStringLiteral("DataTableServer"), QString());
    if (server == QLatin1String("closed"))
        m_server->stop();
    const QByteArray before = readAll(tablePath(kGifts));
    VDataTableMgr::getInstance()->setTableVersion(EDataTable::GiftList, 99);
    const auto outcome = track(VDataTableMgr::getInstance()->updateDataTable(type));
    QTRY_VERIFY_WITH_TIMEOUT(outcome->settled, kWaitMs);
    QVERIFY(outcome->rejected);
    QCOMPARE(outcome->code, code);
    QCOMPARE(readAll(tablePath(kGifts)), before);

    // The update of all tables rejects the same way.
    if (type == EDataTable::GiftList) {
        const auto all = track(VDataTableMgr::getInstance()->updateDataTable());
        QTRY_VERIFY_WITH_TIMEOUT(all->settled, kWaitMs);
        QVERIFY(all->rejected);
    }
}

void TstUpdate::picturesArriveThenSignal()
{
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("ImageResServer"), m_server->httpBase() + "/res/");
    const QJsonArray gifts
        = { QJsonObject { { "id", "P1" }, { "name", "a" }, { "image", "p1.png" }, { "showTabIcon", "tab_p1.png" } },
            QJsonObject { { "id", "P2" }, { "name", "b" }, { "image", "p2.png" } } };
    QVERIFY(writeFile(tablePath(kGifts), tableBytes(EDataTable::GiftList, "GiftList", 1, gifts)));
    servePicture(QStringLiteral("app/images/gift/p1.png"));
    servePicture(QStringLiteral("app/images/gift/p2.png"));
    servePicture(QStringLiteral("app/images/gift/tab/tab_p1.png"));

    VGiftListMgr* manager = VGiftListMgr::getInstance();
    QVERIFY(manager->loadGiftListTable(tablePath(kGifts)));
    // The paths are known before the files exist.
    const QString p1 = manager->getGiftImagePathById(QStringLiteral("P1"));
    QVERIFY(!p1.isEmpty() && !QFile::exists(p1));

    QSignalSpy arrived(manager, &VGiftListMgr::sigDownloadImages);
    manager->loadGiftImages();
    QCOMPARE(arrived.count(), 0); // never inside the call
    QVERIFY(arrived.wait(kWaitMs));
    QCOMPARE(readAll(p1), tinyPng());
    QCOMPARE(readAll(manager->getGiftImagePathById(QStringLiteral("P2"))), tinyPng());
    QCOMPARE(readAll(manager->getGiftShowTabIconPathById(QStringLiteral("P1"))), tinyPng());
    const int requests = m_server->httpRequests().size();

    // Present files are not fetched again; the signal still comes.
    manager->loadGiftImages();
    QVERIFY(arrived.wait(kWaitMs));
    QCOMPARE(m_server->httpRequests().size(), requests);

    // Bubbles: the thumbnail file is the image path + "_thumb_enable".
    const QJsonArray bubbles = { QJsonObject {
        { "id", "3" }, { "name", "b" }, { "image", "bubble_3.png" }, { "chatImage", "bubble_3_chat.png" } } };
    QVERIFY(
        writeFile(tablePath("BubbleConfig.json"), tableBytes(EDataTable::BubbleConfig, "BubbleConfig", 1, bubbles)));
    servePicture(QStringLiteral("app/images/bubble/3_thumb_enable.png"));
    servePicture(QStringLiteral("app/images/bubble/bubble_3_chat.png"));
    QVERIFY(VBubbleConfigMgr::getInstance().loadListTable(tablePath("BubbleConfig.json")));
    QSignalSpy bubbleReady(VBubbleConfigMgr::getInstance(), &VBubbleConfigMgr::sigBubbleLoadFinish);
    VBubbleConfigMgr::getInstance()->loadBubbleImages();
    QVERIFY(bubbleReady.wait(kWaitMs));
    const QString base = VBubbleConfigMgr::getInstance().getImagePathById(QStringLiteral("3"));
    QCOMPARE(readAll(base + QStringLiteral("_thumb_enable")), tinyPng());
    QCOMPARE(readAll(VBubbleConfigMgr::getInstance().getChatPathById(QStringLiteral("3"))), tinyPng());

    // Skins.
    servePicture(QStringLiteral("app/images/skin/skin_border.png"));
    servePicture(QStringLiteral("app/images/skin/skin_overlay.png"));
    servePicture(QStringLiteral("app/images/skin/skin_border_2023.png"));
    QVERIFY(VPCSkinMgr::getInstance()->loadListTable(tablePath("PCSkin.json")));
    QSignalSpy skins(VPCSkinMgr::getInstance(), &VPCSkinMgr::sigDownloadImages);
    VPCSkinMgr::getInstance()->loadPCSkinImages();
    QVERIFY(skins.wait(kWaitMs));
    QCOMPARE(readAll(VPCSkinMgr::getInstance()->getSkinPath(0)), tinyPng());
}

void TstUpdate::failedPictureStillSignals()
{
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("ImageResServer"), m_server->httpBase() + "/res/");
    const QJsonArray gifts = { QJsonObject { { "id", "Q1" }, { "image", "q1.png" } },
                               QJsonObject { { "id", "Q2" }, { "image", "q2.png" } } };
    QVERIFY(writeFile(tablePath(kGifts), tableBytes(EDataTable::GiftList, "GiftList", 1, gifts)));
    servePicture(QStringLiteral("app/images/gift/q1.png"));
    servePicture(QStringLiteral("app/images/gift/q2.png"), 404);
    QVERIFY(VGiftListMgr::getInstance()->loadGiftListTable(tablePath(kGifts)));

    QSignalSpy arrived(VGiftListMgr::getInstance(), &VGiftListMgr::sigDownloadImages);
    VGiftListMgr::getInstance()->loadGiftImages();
    QVERIFY(arrived.wait(kWaitMs));
    QCOMPARE(arrived.count(), 1);
    QVERIFY(QFile::exists(VGiftListMgr::getInstance()->getGiftImagePathById(QStringLiteral("Q1"))));
    QVERIFY(!QFile::exists(VGiftListMgr::getInstance()->getGiftImagePathById(QStringLiteral("Q2"))));
    QCOMPARE(VImageFetcher::getInstance()->runningCount(), 0);
}

void TstUpdate::oversizedPictureAbortedAsItArrives_data()
{
    QTest::addColumn<bool>("declared");
    QTest::newRow("Content-Length over the cap") << true;
    QTest::newRow("no length, body over the cap") << false;
}

void TstUpdate::oversizedPictureAbortedAsItArrives()
{
    QFETCH(bool, declared);
    // Only the cap can end these replies: the server never finishes them and
    // "HttpTimeoutMs" is long.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("HttpTimeoutMs"), QStringLiteral("600000"));
    const qint64 over = VImageFetcher::kMaxBytes + 1;
    CvRawServer server([declared, over](QTcpSocket* socket, const QByteArray&) {
        if (declared) {
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(over) + "\r\n\r\n");
            socket->write(QByteArray(1024, 'p'));
        } else {
            socket->write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
            socket->write(QByteArray(over, 'p'));
        }
    });
    QVERIFY(server.listen());
    const QString path = VCfgPaths::cacheFile(QStringLiteral("gift"), QStringLiteral("huge.png"));
    CvLogCapture log;
    int fetched = -1;
    int failed = -1;
    VImageFetcher::getInstance()->fetch({ { server.url(QStringLiteral("http"), QStringLiteral("/huge.png")), path } },
                                        this, [&fetched, &failed](int ok, int bad) {
                                            fetched = ok;
                                            failed = bad;
                                        });
    QTRY_VERIFY_WITH_TIMEOUT(failed >= 0, kWaitMs);
    QCOMPARE(fetched, 0);
    QCOMPARE(failed, 1);
    QVERIFY(!QFile::exists(path));
    QVERIFY2(log.joined().contains(QStringLiteral("超过大小限制")), qPrintable(log.joined()));
}

void TstUpdate::loadAllRunsAfterLoadActions_data()
{
    QTest::addColumn<QString>("broken"); // a table file spoiled before the load
    QTest::newRow("all tables good") << QString();
    QTest::newRow("gift table broken") << kGifts;
    QTest::newRow("privilege table broken") << QStringLiteral("NoblePrivilege.json");
    QTest::newRow("noble configuration broken") << QStringLiteral("NobleConfig.json");
}

// Gift, bubble, banner and skin pictures are reloaded whether the load
// worked or not; animations, noble pictures and privilege icons only after
// a successful load.
void TstUpdate::loadAllRunsAfterLoadActions()
{
    QFETCH(QString, broken);
    if (!broken.isEmpty())
        QVERIFY(writeFile(tablePath(broken), "{ broken"));
    QSignalSpy gifts(VGiftListMgr::getInstance(), &VGiftListMgr::sigDownloadImages);
    QSignalSpy bubbles(VBubbleConfigMgr::getInstance(), &VBubbleConfigMgr::sigBubbleLoadFinish);
    QSignalSpy banners(VBannerMgr::getInstance(), &VBannerMgr::sigDownloadImages);
    QSignalSpy skins(VPCSkinMgr::getInstance(), &VPCSkinMgr::sigDownloadImages);
    QSignalSpy flashes(VFlashConfigMgr::getInstance(), &VFlashConfigMgr::sigLoadFlash);
    QSignalSpy nobles(VNobilityListMgr::getInstance(), &VNobilityListMgr::sigNobleConfigLoaded);
    QSignalSpy icons(vNoblePrivilegeMgr::getInstance(), &vNoblePrivilegeMgr::sigDownloadImages);

    QCOMPARE(VDataTableMgr::getInstance()->loadAllTables(), broken != kGifts);
    QCOMPARE(flashes.count(), 1);
    QCOMPARE(nobles.count(), broken == QLatin1String("NobleConfig.json") ? 0 : 1);
    QTRY_COMPARE_WITH_TIMEOUT(gifts.count(), 1, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(bubbles.count(), 1, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(banners.count(), 2, kWaitMs); // tables 40 and 82
    QTRY_COMPARE_WITH_TIMEOUT(skins.count(), 1, kWaitMs);
    // Normal and grey icons, after a successful load only.
    const int iconBatches = broken == QLatin1String("NoblePrivilege.json") ? 0 : 2;
    QTRY_COMPARE_WITH_TIMEOUT(icons.count(), iconBatches, kWaitMs);
    // Every picture batch asked for during the load has settled once the
    // downloads are over and a batch asked for now has reported.
    VImageFetcher* fetcher = VImageFetcher::getInstance();
    QTRY_COMPARE_WITH_TIMEOUT(fetcher->runningCount(), 0, kWaitMs);
    bool markerDone = false;
    fetcher->fetch({}, this, [&markerDone](int, int) { markerDone = true; });
    QTRY_VERIFY_WITH_TIMEOUT(markerDone, kWaitMs);
    QCOMPARE(icons.count(), iconBatches);
}

void TstUpdate::tidyRemovesStaleLeftovers()
{
    const QString stale = tablePath(QStringLiteral("GiftList.json.AbC123"));
    const QString staleImage = VCfgPaths::cacheFile(QStringLiteral("gift"), QStringLiteral("G01.png.x1Y2z3"));
    const QString fresh = tablePath(QStringLiteral("Banner.json.Zz9876"));
    const QString keep = VCfgPaths::cacheFile(QStringLiteral("gift"), QStringLiteral("notes.backup"));
    for (const QString& path : { stale, staleImage, fresh, keep })
        QVERIFY(writeFile(path, "x"));
    const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
    for (const QString& path : { stale, staleImage, keep }) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
    }

    vTidyMgr& tidy = vTidyMgr::getInstance();
    tidy.setStaleSeconds(600);
    QSignalSpy finished(tidy, &vTidyMgr::sigTidyFinished);
    QVERIFY(vTidyMgr::getInstance().startThread());
    QVERIFY(finished.wait(kWaitMs));
    QCOMPARE(finished.first().value(0).toInt(), 2);
    QVERIFY(!QFile::exists(stale));
    QVERIFY(!QFile::exists(staleImage));
    QVERIFY(QFile::exists(fresh));
    QVERIFY(QFile::exists(keep));
    QVERIFY(QFile::exists(tablePath(kGifts)));
    QTRY_VERIFY(!vTidyMgr::getInstance()->isRunning());
}

CV_TEST_GUILESS_MAIN(TstUpdate)
#include "tst_update.moc"
