// The lobby's hall page of the local server: its files and the rooms it lists.
#include "CvTestMain.h"
#include "VDevHallPage.h"
#include "VDevServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

// liveRooms() is asked of a server that has only been constructed, while the file rows go through
// HTTP and need a started one; each test therefore builds its own VDevServer.
class TestDevHallPage : public QObject
{
    Q_OBJECT
private slots:
    void liveRoomsOncePerAnchor();
    void pageFiles_data();
    void pageFiles();
};

// Live rooms of room type 1 only, one card per anchor: the card enters the
// anchor's live room ("LP" + the anchor id).
void TestDevHallPage::liveRoomsOncePerAnchor()
{
    VDevServer server;
    const QJsonArray rooms = QJsonDocument::fromJson(VDevHallPage::liveRooms(server)).array();
    QCOMPARE(rooms.size(), 1);
    const QJsonObject room = rooms.first().toObject();
    QCOMPARE(room.value(QStringLiteral("anchorId")).toString(), QStringLiteral("10002"));
    QCOMPARE(room.value(QStringLiteral("title")).toString(), QStringLiteral("演示直播间"));
    QCOMPARE(room.value(QStringLiteral("onlineCount")).toInt(), 128);
}

void TestDevHallPage::pageFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("contains");
    // The query is part of the file column, so this row also shows that an address with parameters
    // still leads to the page itself.
    QTest::newRow("page") << "index.html?CS_AnchorLableList=3&SystemConfig=4"
                          << "hall.js";
    QTest::newRow("script") << "hall.js"
                            << "JsToCpp";
    QTest::newRow("channel script") << "qwebchannel.js"
                                    << "QWebChannel";
    QTest::newRow("rooms") << "rooms.json"
                           << "10002";
}

void TestDevHallPage::pageFiles()
{
    QFETCH(QString, file);
    QFETCH(QString, contains);
    VDevServer server;
    // Started with port 0, so the address is taken from httpBase() afterwards and no fixed port is
    // assumed.
    QVERIFY(server.start(0));
    QNetworkAccessManager network;
    QNetworkReply* reply
        = network.get(QNetworkRequest(QUrl(server.httpBase() + QStringLiteral("/h5/h5/pcVideoList/") + file)));
    // QTRY_ keeps the event loop running while it waits; without that the reply could not finish.
    QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 10000);
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    QVERIFY(QString::fromUtf8(reply->readAll()).contains(contains));
    // Requests are looked up by path alone and keep their query apart from it: the page row is
    // found under index.html, and its CS_AnchorLableList reads back as 3. The other rows fetch
    // other paths, so the check is limited to the page.
    const QList<VDevHttpRequest> served = server.httpRequests(QStringLiteral("/h5/h5/pcVideoList/index.html"));
    if (file.startsWith(QLatin1String("index.html"))) {
        QCOMPARE(served.size(), 1);
        QCOMPARE(served.first().query.queryItemValue(QStringLiteral("CS_AnchorLableList")), QStringLiteral("3"));
    }
    reply->deleteLater();
}

CV_TEST_MAIN(TestDevHallPage)
#include "tst_devhallpage.moc"
