// H5 addresses, pretty-number icons, grey pictures and room-role queries of
// the live manager.
#include "CvTestMain.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VLogRedactor.h"
#include "vRoomInfo.h"
#include "vRoomInfoManager.h"
#include "vRoomUserInfo.h"

#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

class TestLiveH5 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();
    void queryItemsInOrder();
    void anchorIdIsTheCurrentRoom_data();
    void anchorIdIsTheCurrentRoom();
    void secretsOnlyForOwnH5Hosts_data();
    void secretsOnlyForOwnH5Hosts();
    void secretsStayOutOfTheLog();
    void cuteIdIcons_data();
    void cuteIdIcons();
    void grayPixels_data();
    void grayPixels();
    void grayOfNothing();
    void channelManager_data();
    void channelManager();
};

namespace {
void setConfig(const char* key, const QString& value)
{
    VGlobalConfig::getInstance()->setConfig(QLatin1String(key), value);
}

QStringList queryKeys(const QUrl& url)
{
    QStringList keys;
    for (const auto& item : QUrlQuery(url).queryItems())
        keys << item.first;
    return keys;
}
} // namespace

void TestLiveH5::init()
{
    setConfig("userId", QStringLiteral("10001"));
    setConfig("roomId", QStringLiteral("LP10002"));
    setConfig("sessionId", QStringLiteral("S3cr3tSession"));
    setConfig("H5Server", QStringLiteral("https://h5.example.com//"));
    setConfig("H5WebServer", QStringLiteral("https://web.example.com/"));
    setConfig("ImageResServer", QStringLiteral("https://img.example.com/"));
    VLiveMgr::getInstance()->tickToken = QStringLiteral("T1ckT0ken");
}

void TestLiveH5::cleanup()
{
    VInstanceOwner::resetAll();
}

void TestLiveH5::queryItemsInOrder()
{
    QUrl url(QStringLiteral("https://h5.example.com/rank.html?userId=1&isPc=false&keep=yes#top"));
    VLiveMgr::buildH5Url(url);
    QCOMPARE(queryKeys(url),
             (QStringList { "keep", "userId", "isInApp", "roomId", "sessionId", "anchorId", "isPc", "channel",
                            "platformId", "h5Server", "LOGO_SERVER_ROOT", "tickToken", "notClickAvatar" }));
    const QUrlQuery query(url);
    QCOMPARE(query.queryItemValue("userId"), QStringLiteral("10001"));
    QCOMPARE(query.queryItemValue("isPc"), QStringLiteral("true"));
    QCOMPARE(query.queryItemValue("platformId"), QStringLiteral("pc_use"));
    QCOMPARE(query.queryItemValue("h5Server"), QStringLiteral("https://h5.example.com/"));
    QCOMPARE(query.queryItemValue("LOGO_SERVER_ROOT"), QStringLiteral("https://img.example.com/"));
    QCOMPARE(query.queryItemValue("notClickAvatar"), QStringLiteral("false"));
    QCOMPARE(url.path(), QStringLiteral("/rank.html"));
    QCOMPARE(url.fragment(), QStringLiteral("top"));
}

void TestLiveH5::anchorIdIsTheCurrentRoom_data()
{
    QTest::addColumn<int>("roomType");
    QTest::addColumn<bool>("inRoom");
    QTest::addColumn<QString>("anchorId");
    QTest::newRow("channel room") << 2 << true << "U7";
    QTest::newRow("another anchor's live room") << 1 << true << "LP42";
    QTest::newRow("own live room") << 1 << false << "10001";
    QTest::newRow("no room type") << 0 << false << "";
}

void TestLiveH5::anchorIdIsTheCurrentRoom()
{
    QFETCH(int, roomType);
    QFETCH(bool, inRoom);
    QFETCH(QString, anchorId);
    VLiveMgr* live = VLiveMgr::getInstance();
    live->roomType = roomType;
    live->inRoom = inRoom;
    live->liveRoomId = QStringLiteral("LP42");
    live->liveUserId = QStringLiteral("U7");
    QUrl url(QStringLiteral("https://h5.example.com/rank.html?anchorId=old"));
    VLiveMgr::buildH5Url(url);
    const QUrlQuery query(url);
    QCOMPARE(query.allQueryItemValues(QStringLiteral("anchorId")), QStringList { anchorId });
}

void TestLiveH5::secretsOnlyForOwnH5Hosts_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("own");
    QTest::newRow("H5Server host") << "https://h5.example.com/page.html" << true;
    QTest::newRow("H5WebServer host") << "https://web.example.com/hall.html" << true;
    QTest::newRow("other host") << "https://ads.example.net/page.html?sessionId=old" << false;
    QTest::newRow("look-alike host") << "https://h5.example.com.evil.net/page.html" << false;
    QTest::newRow("other scheme") << "http://h5.example.com/page.html" << false;
    QTest::newRow("other port") << "https://h5.example.com:8443/page.html" << false;
}

void TestLiveH5::secretsOnlyForOwnH5Hosts()
{
    QFETCH(QString, address);
    QFETCH(bool, own);
    QUrl url(address);
    VLiveMgr::buildH5Url(url);
    const QUrlQuery query(url);
    QCOMPARE(query.queryItemValue("sessionId"), own ? QStringLiteral("S3cr3tSession") : QString());
    QCOMPARE(query.queryItemValue("tickToken"), own ? QStringLiteral("T1ckT0ken") : QString());
    QCOMPARE(query.hasQueryItem("sessionId"), own);
    QCOMPARE(query.hasQueryItem("tickToken"), own);
    QCOMPARE(query.queryItemValue("userId"), QStringLiteral("10001"));
}

// An address with the secrets, logged the way windows log a page they open,
// reaches the daily log masked.
void TestLiveH5::secretsStayOutOfTheLog()
{
    QUrl url(QStringLiteral("https://h5.example.com/page.html"));
    VLiveMgr::buildH5Url(url);
    const QString text = VLogRedactor::redact(QStringLiteral("open page ") + url.toString());
    QVERIFY(text.contains(QStringLiteral("open page")));
    QVERIFY(text.contains(QStringLiteral("userId=10001")));
    QVERIFY2(!text.contains(QStringLiteral("S3cr3tSession")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("T1ckT0ken")), qPrintable(text));
}

void TestLiveH5::cuteIdIcons_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("icon");
    QTest::newRow("liang") << QStringLiteral("靓")
                           << QStringLiteral("https://img.example.com/app/images/cuteType/lianghao.png");
    QTest::newRow("zun") << QStringLiteral("尊")
                         << QStringLiteral("https://img.example.com/app/images/cuteType/zunlianghao.png");
    QTest::newRow("two characters") << QStringLiteral("靓号") << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestLiveH5::cuteIdIcons()
{
    QFETCH(QString, kind);
    QFETCH(QString, icon);
    QCOMPARE(VLiveMgr::getInstance()->getCuteIdIconUrl(kind), icon);
}

void TestLiveH5::grayPixels_data()
{
    QTest::addColumn<QRgb>("source");
    QTest::addColumn<QRgb>("gray");
    QTest::newRow("transparent") << qRgba(200, 10, 10, 0) << qRgba(0, 0, 0, 0);
    QTest::newRow("opaque white") << qRgba(255, 255, 255, 255) << qRgba(255, 255, 255, 255);
    QTest::newRow("opaque red") << qRgba(255, 0, 0, 255) << qRgba(87, 87, 87, 255);
    QTest::newRow("half transparent white") << qRgba(255, 255, 255, 128) << qRgba(255, 255, 255, 128);
}

// Straight alpha: a partly transparent pixel keeps its grey level and never
// gets more colour than alpha once premultiplied (no halo).
void TestLiveH5::grayPixels()
{
    QFETCH(QRgb, source);
    QFETCH(QRgb, gray);
    QImage image(2, 2, QImage::Format_ARGB32);
    image.fill(QColor::fromRgba(source));
    const QImage result = VLiveMgr::toGrayPixmap(QPixmap::fromImage(image)).toImage();
    const QRgb pixel = result.convertToFormat(QImage::Format_ARGB32).pixel(1, 1);
    QCOMPARE(qAlpha(pixel), qAlpha(gray));
    if (qAlpha(gray) > 0)
        QVERIFY(qAbs(qRed(pixel) - qRed(gray)) <= 1 && qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel));
    const QRgb premultiplied = result.convertToFormat(QImage::Format_ARGB32_Premultiplied).pixel(1, 1);
    QVERIFY(qRed(premultiplied) <= qAlpha(premultiplied));
}

void TestLiveH5::grayOfNothing()
{
    QVERIFY(VLiveMgr::toGrayPixmap(QPixmap()).isNull());
}

void TestLiveH5::channelManager_data()
{
    QTest::addColumn<int>("roomType");
    QTest::addColumn<int>("jobId");
    QTest::addColumn<bool>("member");
    QTest::addColumn<bool>("manager");
    QTest::newRow("live room, manager job") << 1 << 1 << true << false;
    QTest::newRow("channel, job 304") << 2 << 304 << true << true;
    QTest::newRow("channel, job -1") << 2 << -1 << true << true;
    QTest::newRow("channel, job 3") << 2 << 3 << true << true;
    QTest::newRow("channel, job 4") << 2 << 4 << true << false;
    QTest::newRow("channel, job 0") << 2 << 0 << true << false;
    QTest::newRow("channel, not a member") << 2 << 1 << false << false;
}

void TestLiveH5::channelManager()
{
    QFETCH(int, roomType);
    QFETCH(int, jobId);
    QFETCH(bool, member);
    QFETCH(bool, manager);
    VLiveMgr::getInstance()->roomType = roomType;
    if (member)
        vRoomInfoManager::getInstance()->getRoomUserInfo(QStringLiteral("LP10002"), QStringLiteral("10001"))->jobId
            = jobId;
    QCOMPARE(VLiveMgr::isChannelManager(), manager);
    // The anchor's absence is the member as it stands, either way.
    VLiveMgr::getInstance()->anchorAbsent = member;
    QCOMPARE(VLiveMgr::getInstance()->isAnchorAbsent(), member);
}

CV_TEST_MAIN(TestLiveH5)
#include "tst_liveh5.moc"
