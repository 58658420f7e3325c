// The animations and pages the local server makes for what its data name:
// the gift table's animations, the pages the tables and the demo data name
// below the H5 server, and the page that is not there.
#include "CvTestMain.h"
#include "DevHttpFetch.h"
#include "DevZipFrames.h"
#include "VDevDataTables.h"
#include "VDevServer.h"
#include "VInstanceOwner.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <memory>

using CvDevTest::fetch;
using CvDevTest::Fetched;

// Fetches animations and pages over HTTP from a freshly started server and checks status, content
// type and body. init() and cleanup() give every data row its own server, and the tests share
// nothing but m_server. Most tests are pairs of a _data function with the paths and a body that
// asks for one of them. Names found in the data must give a real zip or a titled page, while
// unknown ones must give a 404 with a Chinese text.
class TstDevNamedAssets : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void giftAnimations_data();
    void giftAnimations();
    void animationsNoRowNames_data();
    void animationsNoRowNames();
    void pagesNamedByData_data();
    void pagesNamedByData();
    void newTableRowsPageIsServed();
    void missingPageSaysSoInChinese_data();
    void missingPageSaysSoInChinese();

private:
    std::unique_ptr<VDevServer> m_server;
};

// Runs before every data row. If the server does not start, QTest skips the test function, so the
// tests can use m_server without checking it.
void TstDevNamedAssets::init()
{
    m_server = std::make_unique<VDevServer>();
    QVERIFY(m_server->start());
}

void TstDevNamedAssets::cleanup()
{
    // The server goes first, so that its destructor does not meet instances that were already
    // reset.
    m_server.reset();
    VInstanceOwner::resetAll();
}

void TstDevNamedAssets::giftAnimations_data()
{
    // "name" is the file name without folder and ".zip"; zipFrames() needs it to find the images.
    // Frame count and size go with the kind: both gifts have 20 frames of 280 x 280, the
    // background 12 of 340 x 120.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("frames");
    QTest::addColumn<QSize>("size");
    // 跑车: its gift animation and the glow behind it.
    QTest::newRow("gift") << "/res/app/flash/gift/gift_g09.zip"
                          << "gift_g09" << 20 << QSize(280, 280);
    QTest::newRow("background") << "/res/app/flash/giftbg/giftbg_g09.zip"
                                << "giftbg_g09" << 12 << QSize(340, 120);
    QTest::newRow("gift of an activity") << "/res/app/flash/gift/gift_a184g001.zip"
                                         << "gift_a184g001" << 20 << QSize(280, 280);
}

void TstDevNamedAssets::giftAnimations()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QFETCH(int, frames);
    QFETCH(QSize, size);
    const Fetched zip = fetch(m_server->httpBase() + path);
    QCOMPARE(zip.status, 200);
    QCOMPARE(zip.type, QByteArray("application/zip"));
    const QList<QImage> shown = CvDevTest::zipFrames(zip.body, name);
    // Has to stay before first() and last() below, which must not be called on an empty list. A
    // wrong count ends the test here.
    QCOMPARE(shown.size(), frames);
    for (const QImage& frame : shown)
        QCOMPARE(frame.size(), size);
    // It moves: the first and the last frame differ.
    QVERIFY(shown.first() != shown.last());
}

void TstDevNamedAssets::animationsNoRowNames_data()
{
    // Apart from the first, the rows use names that exist but in the wrong place or form: the
    // other kind's folder, no suffix, an extra folder. Finding the gift's name somewhere in the
    // path is therefore not enough for an answer.
    QTest::addColumn<QString>("path");
    QTest::newRow("unknown gift animation") << "/res/app/flash/gift/gift_nosuch.zip";
    QTest::newRow("a background asked as a gift") << "/res/app/flash/gift/giftbg_g09.zip";
    QTest::newRow("a gift asked as a background") << "/res/app/flash/giftbg/gift_g09.zip";
    QTest::newRow("without .zip") << "/res/app/flash/gift/gift_g09";
    QTest::newRow("a folder below") << "/res/app/flash/gift/x/gift_g09.zip";
}

void TstDevNamedAssets::animationsNoRowNames()
{
    QFETCH(QString, path);
    const Fetched answer = fetch(m_server->httpBase() + path);
    QCOMPARE(answer.status, 404);
    // The whole body is compared, not just a part of it, and it differs from the texts that
    // missingPageSaysSoInChinese() expects for pages and other addresses.
    QCOMPARE(QString::fromUtf8(answer.body), QStringLiteral("动画不存在"));
}

void TstDevNamedAssets::pagesNamedByData_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    // The voice room's banner pages and its H5 banner, titled by their rows.
    QTest::newRow("voice banner jump") << "/h5/voice/activity.html"
                                       << "语音活动";
    QTest::newRow("voice H5 banner") << "/h5/voice/banner.html"
                                     << "语音H5";
    // The query must not take part in the lookup: the page is found as /h5/goods/props.html.
    QTest::newRow("H5 define with a query") << "/h5/goods/props.html?from=pc"
                                            << "道具说明";
    QTest::newRow("gift description") << "/h5/2023/qixi/index.html"
                                      << "七夕福袋";
    QTest::newRow("message jump") << "/h5/square/index.html"
                                  << "扩列广场";
}

void TstDevNamedAssets::pagesNamedByData()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    const Fetched page = fetch(m_server->httpBase() + path);
    QCOMPARE(page.status, 200);
    // Only the start of the type is compared, so a charset may follow it.
    QVERIFY2(page.type.startsWith("text/html"), page.type.constData());
    QVERIFY2(QString::fromUtf8(page.body).contains(QStringLiteral("<h1>%1</h1>").arg(title)), page.body.constData());
}

// A page a table names from now on is served at once, titled and escaped.
void TstDevNamedAssets::newTableRowsPageIsServed()
{
    const QString path = m_server->httpBase() + QStringLiteral("/h5/voice/new.html");
    // Shows that the page is missing before its row exists; otherwise the 200 below would not
    // prove that the new row brought it.
    QCOMPARE(fetch(path).status, 404);
    QJsonObject table
        = QJsonDocument::fromJson(m_server->dataTables().body(QStringLiteral("VoiceBanner.json"))).object();
    // toArray() returns a copy. The longer array has to be put back into the table, and the table
    // back into the server, before the row counts. The rows already there are kept.
    QJsonArray rows = table.value(QStringLiteral("rows")).toArray();
    // The jumpUrl is relative to the H5 root: "voice/new.html" is served as /h5/voice/new.html.
    // The angle brackets in the title are there to test the escaping.
    rows.append(QJsonObject { { QStringLiteral("id"), 299 },
                              { QStringLiteral("title"), QStringLiteral("新<活动>") },
                              { QStringLiteral("jumpUrl"), QStringLiteral("voice/new.html") } });
    table.insert(QStringLiteral("rows"), rows);
    m_server->dataTables().setBody(QStringLiteral("VoiceBanner.json"), QJsonDocument(table).toJson());
    // Same server and same address as the first fetch, with no restart between them, so an earlier
    // 404 must not be remembered.
    const Fetched page = fetch(path);
    QCOMPARE(page.status, 200);
    QVERIFY2(QString::fromUtf8(page.body).contains(QStringLiteral("<h1>新&lt;活动&gt;</h1>")), page.body.constData());
}

void TstDevNamedAssets::missingPageSaysSoInChinese_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QString>("text");
    // Below /h5 the answer is an HTML page, even for a path no table folder covers; elsewhere it
    // is plain text with different words.
    QTest::newRow("page below the H5 server") << "/h5/voice/nosuch.html" << QByteArray("text/html") << "页面不存在";
    QTest::newRow("page outside the tables' folders") << "/h5/a/b/c" << QByteArray("text/html") << "页面不存在";
    QTest::newRow("no route at all") << "/nosuch/address" << QByteArray("text/plain") << "资源不存在";
}

void TstDevNamedAssets::missingPageSaysSoInChinese()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, type);
    QFETCH(QString, text);
    const Fetched answer = fetch(m_server->httpBase() + path);
    QCOMPARE(answer.status, 404);
    QVERIFY2(answer.type.startsWith(type), answer.type.constData());
    const QString body = QString::fromUtf8(answer.body);
    QVERIFY2(body.contains(text), qPrintable(body));
    // Guards against an English default text being sent along with the Chinese one, in any mix of
    // upper and lower case.
    QVERIFY2(!body.contains(QStringLiteral("not found"), Qt::CaseInsensitive), qPrintable(body));
}

CV_TEST_MAIN(TstDevNamedAssets)
#include "tst_devnamedassets.moc"
