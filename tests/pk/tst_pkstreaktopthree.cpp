#include "CvLogCapture.h"
#include "CvRawServer.h"
#include "CvResources.h"
#include "CvTestMain.h"
#include "E_LoadImageType.h"
#include "UiDemo.h"
#include "VAsynLabelManager.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "VPkRepeatWin.h"
#include "VpkTopThreeTyrant.h"
#include "vUserImageInfoManager.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kTopWaitMs = 30000;
const QString kTopRoom = QStringLiteral("LP10002");
const QString kTopPeerRoom = QStringLiteral("LP10006");

QByteArray topPng(const QColor& colour)
{
    QImage image(128, 128, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void topWrite(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

stFightUser topUser(const QString& id, const QString& path)
{
    stFightUser user;
    user.userId = id;
    user.imagePath = path;
    user.userName = QStringLiteral("粉丝") + id;
    user.score = 100;
    return user;
}

QColor topCentre(const QLabel* label)
{
    const QImage image = label->pixmap(Qt::ReturnByValue).toImage();
    return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
}

// Serves body as the avatar of 20001 and answers the local file it maps to
// (removed first).
QString topServeAvatar(CvRawServer& server)
{
    if (!server.listen())
        return QString();
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    images->setImageUrl(QStringLiteral("20001"), server.url(QStringLiteral("http"), "/fan.png"), E_LoadImage_Avatar);
    const QString path = images->getImagePath(QStringLiteral("20001"), E_LoadImage_Avatar);
    QFile::remove(path);
    return path;
}

CvRawServer::Handler topAnswer(const QByteArray& body)
{
    return [body](QTcpSocket* socket, const QByteArray&) {
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: " + QByteArray::number(body.size())
                      + "\r\nConnection: close\r\n\r\n" + body);
    };
}

void topBackdrop(QWidget& widget)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, QColor(32, 36, 44));
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

} // namespace

class TstPkStreakTopThree : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void imagesAreOurs();
    void streak_data();
    void streak();
    void streakReset();
    void streakLetsClicksThrough();
    void seatFromFile_data();
    void seatFromFile();
    void unusableFileKeepsPicture();
    void fallbackToStoredSeats();
    void onlyFirstThree();
    void clearThenClose();
    void lateAvatar_data();
    void lateAvatar();
    void sharedPathGoesToLastBound();
    void pictures();

private:
    QTemporaryDir m_files;
};

void TstPkStreakTopThree::initTestCase()
{
    QCOMPARE(cv::resourcesAnchor(), 1);
    QVERIFY(m_files.isValid());
    QDir(QStringLiteral("res")).removeRecursively();
}

void TstPkStreakTopThree::cleanup()
{
    VInstanceOwner::resetAll();
}

void TstPkStreakTopThree::imagesAreOurs()
{
    for (const char* name : { ":/pk_ic_ls.png", ":/pk_ic_lb.png", ":/shafa_left_1th.png", ":/shafa_right_1th.png",
                              ":/shafa_left_2th_3th.png", ":/shafa_right_2th_3th.png", ":/shafa1_top.png",
                              ":/shafa2_top.png", ":/default.jpg" })
        QVERIFY2(!QPixmap(QLatin1String(name)).isNull(), name);
}

void TstPkStreakTopThree::streak_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("colour");
    QTest::newRow("win 2") << 2 << true << QStringLiteral("已连胜：2") << QStringLiteral("255, 22, 105");
    QTest::newRow("win 7") << 7 << true << QStringLiteral("已连胜：7") << QStringLiteral("255, 22, 105");
    QTest::newRow("loss 2") << -2 << true << QStringLiteral("已连败：2") << QStringLiteral("35, 104, 255");
    QTest::newRow("loss 5") << -5 << true << QStringLiteral("已连败：5") << QStringLiteral("35, 104, 255");
    QTest::newRow("1") << 1 << false << QString() << QString();
    QTest::newRow("0") << 0 << false << QString() << QString();
    QTest::newRow("-1") << -1 << false << QString() << QString();
}

// Each half follows the kind of streak, on either side.
void TstPkStreakTopThree::streak()
{
    QFETCH(int, value);
    QFETCH(bool, shown);
    QFETCH(QString, text);
    QFETCH(QString, colour);
    QWidget room;
    auto* badge = new VPkRepeatWin(&room);
    room.show();
    badge->show();
    for (bool own : { true, false }) {
        badge->setScore(own ? value : 0, own ? 0 : value);
        QVERIFY(badge->isShowing());
        auto* score
            = badge->findChild<QLabel*>(own ? QStringLiteral("label_myscore") : QStringLiteral("label_peerscore"));
        auto* icon = badge->findChild<QLabel*>(own ? QStringLiteral("label_myicon") : QStringLiteral("label_peericon"));
        auto* other
            = badge->findChild<QLabel*>(own ? QStringLiteral("label_peerscore") : QStringLiteral("label_myscore"));
        QCOMPARE(score->isVisible(), shown);
        QCOMPARE(icon->isVisible(), shown);
        QCOMPARE(score->text(), text);
        QVERIFY(!other->isVisible());
        if (shown)
            QVERIFY2(score->styleSheet().contains(colour), qPrintable(score->styleSheet()));
    }
}

void TstPkStreakTopThree::streakReset()
{
    QWidget room;
    auto* badge = new VPkRepeatWin(&room);
    room.show();
    badge->show();
    QVERIFY(!badge->isShowing());
    badge->setScore(3, -4);
    badge->reset();
    QVERIFY(!badge->isShowing());
    for (const char* name : { "label_myscore", "label_peerscore", "label_myicon", "label_peericon" }) {
        auto* label = badge->findChild<QLabel*>(QLatin1String(name));
        QVERIFY2(!label->isVisible(), name);
    }
    QCOMPARE(badge->findChild<QLabel*>(QStringLiteral("label_myscore"))->text(), QString());
    QCOMPARE(badge->findChild<QLabel*>(QStringLiteral("label_peerscore"))->text(), QString());
}

void TstPkStreakTopThree::streakLetsClicksThrough()
{
    VPkRepeatWin badge;
    QVERIFY(badge.testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(badge.minimumSize(), QSize(700, 30));
    QCOMPARE(badge.maximumHeight(), 30);
}

void TstPkStreakTopThree::seatFromFile_data()
{
    QTest::addColumn<bool>("own");
    QTest::newRow("own room") << true;
    QTest::newRow("peer room") << false;
}

// One entry with a usable file: first seat shows it at 36 px, seats 2 and 3
// keep their pictures, the other side is untouched.
void TstPkStreakTopThree::seatFromFile()
{
    QFETCH(bool, own);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kTopRoom);
    const QString path = m_files.filePath(QStringLiteral("green.png"));
    topWrite(path, topPng(QColor(0, 160, 90)));
    VpkTopThreeTyrant strip;
    const int first = own ? 0 : 3;
    const int other = own ? 3 : 0;
    QPixmap marker(10, 10);
    marker.fill(Qt::blue);
    strip.seatLabel(first + 1)->setPixmap(marker);
    CvLogCapture capture;
    const QList<stFightUser> list { topUser(QStringLiteral("20001"), path) };
    const QString room = own ? kTopRoom : kTopPeerRoom;
    strip.setTopThree(room, list);
    strip.updateSide(room, list);
    const QPixmap shown = strip.seatLabel(first)->pixmap(Qt::ReturnByValue);
    QCOMPARE(shown.size(), QSize(36, 36));
    QCOMPARE(topCentre(strip.seatLabel(first)), QColor(0, 160, 90));
    QCOMPARE(strip.seatLabel(first + 1)->pixmap(Qt::ReturnByValue).size(), QSize(10, 10));
    QVERIFY(strip.seatLabel(first + 2)->pixmap(Qt::ReturnByValue).isNull());
    for (int k = 0; k < 3; ++k)
        QVERIFY(strip.seatLabel(other + k)->pixmap(Qt::ReturnByValue).isNull());
    // The seat's line is the only one: storing and showing a side write none.
    QCOMPARE(capture.takeLines(),
             QStringList { (own ? QStringLiteral("我方沙发一图片 ") : QStringLiteral("对方沙发一图片 ")) + path });
    QCOMPARE(strip.seat(first).userName, QStringLiteral("粉丝20001"));
}

void TstPkStreakTopThree::unusableFileKeepsPicture()
{
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kTopRoom);
    const QString path = m_files.filePath(QStringLiteral("notapicture.png"));
    topWrite(path, "plain text, no picture");
    VpkTopThreeTyrant strip;
    QPixmap marker(10, 10);
    marker.fill(Qt::blue);
    strip.seatLabel(0)->setPixmap(marker);
    CvLogCapture capture;
    strip.updateSide(kTopRoom, { topUser(QStringLiteral("20001"), path) });
    QCOMPARE(strip.seatLabel(0)->pixmap(Qt::ReturnByValue).size(), QSize(10, 10));
    QVERIFY(capture.joined().contains(QStringLiteral("我方沙发一图片不存在 ") + path));
    QVERIFY(!VLiveSession::getInstance()->asynLabelManager->hasKey(path));
}

// An empty list shows the stored seats; setTopThree of the other side has
// cleared their paths, so nothing changes then.
void TstPkStreakTopThree::fallbackToStoredSeats()
{
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kTopRoom);
    const QString path = m_files.filePath(QStringLiteral("green.png"));
    topWrite(path, topPng(QColor(0, 160, 90)));
    VpkTopThreeTyrant strip;
    strip.setTopThree(kTopRoom, { topUser(QStringLiteral("20001"), path), topUser(QStringLiteral("20002"), path) });
    strip.updateSide(kTopRoom, {});
    QCOMPARE(strip.seatLabel(0)->pixmap(Qt::ReturnByValue).size(), QSize(36, 36));
    QCOMPARE(strip.seatLabel(1)->pixmap(Qt::ReturnByValue).size(), QSize(26, 26));
    strip.clear();
    strip.setTopThree(kTopPeerRoom, { topUser(QStringLiteral("20003"), path) });
    strip.updateSide(kTopRoom, {});
    QVERIFY(strip.seatLabel(0)->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(strip.seat(0).userId, QStringLiteral("20001"));
    QCOMPARE(strip.seat(0).imagePath, QString());
    // An unknown room is the peer side.
    strip.updateSide(QStringLiteral("LP99999"), {});
    QCOMPARE(strip.seatLabel(3)->pixmap(Qt::ReturnByValue).size(), QSize(36, 36));
}

void TstPkStreakTopThree::onlyFirstThree()
{
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kTopRoom);
    const QString path = m_files.filePath(QStringLiteral("green.png"));
    topWrite(path, topPng(QColor(0, 160, 90)));
    VpkTopThreeTyrant strip;
    QList<stFightUser> five;
    for (int i = 1; i <= 5; ++i)
        five << topUser(QString::number(20000 + i), path);
    strip.setTopThree(kTopPeerRoom, five);
    strip.updateSide(kTopPeerRoom, five);
    QCOMPARE(strip.topThree(kTopPeerRoom).size(), 3);
    QCOMPARE(strip.seat(5).userId, QStringLiteral("20003"));
    QCOMPARE(strip.seatLabel(3)->pixmap(Qt::ReturnByValue).size(), QSize(36, 36));
    QCOMPARE(strip.seatLabel(5)->pixmap(Qt::ReturnByValue).size(), QSize(26, 26));
    QVERIFY(strip.topThree(kTopRoom).isEmpty());
}

void TstPkStreakTopThree::clearThenClose()
{
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kTopRoom);
    const QString path = m_files.filePath(QStringLiteral("green.png"));
    topWrite(path, topPng(QColor(0, 160, 90)));
    VpkTopThreeTyrant strip;
    const QList<stFightUser> three { topUser(QStringLiteral("20001"), path), topUser(QStringLiteral("20002"), path),
                                     topUser(QStringLiteral("20003"), path) };
    strip.setTopThree(kTopRoom, three);
    strip.updateSide(kTopRoom, three);
    CvLogCapture capture;
    strip.clear();
    for (int k = 0; k < 6; ++k)
        QVERIFY(strip.seatLabel(k)->pixmap(Qt::ReturnByValue).isNull());
    strip.show();
    strip.close();
    strip.updateSide(kTopRoom, {});
    QVERIFY(strip.seatLabel(0)->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(capture.takeLines(), QStringList());
    QCOMPARE(strip.seat(2).userId, QStringLiteral("20003"));
    strip.updateSide(kTopRoom, three);
    for (int k = 0; k < 3; ++k)
        QVERIFY(!strip.seatLabel(k)->pixmap(Qt::ReturnByValue).isNull());
}

void TstPkStreakTopThree::lateAvatar_data()
{
    QTest::addColumn<bool>("pkVideo");
    QTest::addColumn<QString>("log");
    QTest::newRow("during a PK") << true << QStringLiteral("我方沙发一图片异步");
    QTest::newRow("after the PK video") << false << QStringLiteral("图片异步被忽略当非PK");
}

// A missing file shows the default at once; the download replaces it only
// while the PK video runs.
void TstPkStreakTopThree::lateAvatar()
{
    QFETCH(bool, pkVideo);
    QFETCH(QString, log);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kTopRoom);
    CvRawServer server(topAnswer(topPng(QColor(0, 160, 90))));
    const QString path = topServeAvatar(server);
    QVERIFY(!path.isEmpty());
    VLiveSession::getInstance()->isInPkVideo = pkVideo;
    VpkTopThreeTyrant strip;
    CvLogCapture capture;
    strip.updateSide(kTopRoom, { topUser(QStringLiteral("20001"), path) });
    const QColor fallback = topCentre(strip.seatLabel(0));
    QVERIFY(fallback.isValid());
    QVERIFY(fallback != QColor(0, 160, 90));
    QTRY_VERIFY_WITH_TIMEOUT(capture.joined().contains(log), kTopWaitMs);
    QCOMPARE(topCentre(strip.seatLabel(0)) == QColor(0, 160, 90), pkVideo);
    QFile::remove(path);
}

void TstPkStreakTopThree::sharedPathGoesToLastBound()
{
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kTopRoom);
    CvRawServer server(topAnswer(topPng(QColor(0, 160, 90))));
    const QString path = topServeAvatar(server);
    QVERIFY(!path.isEmpty());
    VLiveSession::getInstance()->isInPkVideo = true;
    VpkTopThreeTyrant strip;
    CvLogCapture capture;
    strip.updateSide(kTopRoom, { topUser(QStringLiteral("20001"), path), topUser(QStringLiteral("20001"), path) });
    QTRY_VERIFY_WITH_TIMEOUT(capture.joined().contains(QStringLiteral("我方沙发二图片异步")), kTopWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(topCentre(strip.seatLabel(1)), QColor(0, 160, 90), kTopWaitMs);
    QVERIFY(topCentre(strip.seatLabel(0)) != QColor(0, 160, 90));
    QFile::remove(path);
}

void TstPkStreakTopThree::pictures()
{
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kTopRoom);
    const QColor colours[] = { QColor(230, 120, 60), QColor(90, 160, 220), QColor(200, 90, 180) };
    QList<stFightUser> own;
    QList<stFightUser> peer;
    for (int i = 0; i < 3; ++i) {
        const QString path = m_files.filePath(QStringLiteral("fan%1.png").arg(i));
        topWrite(path, topPng(colours[i]));
        own << topUser(QString::number(20001 + i), path);
        peer << topUser(QString::number(20011 + i), path);
    }
    QWidget room;
    topBackdrop(room);
    room.resize(700, 90);
    auto* strip = new VpkTopThreeTyrant(&room);
    strip->setGeometry(0, 0, 700, 46);
    strip->setTopThree(kTopRoom, own);
    strip->updateSide(kTopRoom, own);
    strip->setTopThree(kTopPeerRoom, peer);
    strip->updateSide(kTopPeerRoom, peer);
    strip->show();
    QVERIFY(UiDemo::save(&room, QStringLiteral("VpkTopThreeTyrant")));
    QWidget backdrop;
    topBackdrop(backdrop);
    backdrop.resize(700, 30);
    auto* badge = new VPkRepeatWin(&backdrop);
    badge->setGeometry(0, 0, 700, 30);
    badge->setScore(3, -2);
    badge->show();
    QVERIFY(UiDemo::save(&backdrop, QStringLiteral("VPkRepeatWin")));
}

CV_TEST_MAIN(TstPkStreakTopThree)
#include "tst_pkstreaktopthree.moc"
