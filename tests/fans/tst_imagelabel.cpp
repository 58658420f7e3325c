// The circular avatar label against the local server's pictures: cached
// files, downloads, failures, a reused label and a label gone mid-download.
#include "BroGroupFixture.h"
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "UiDemo.h"
#include "VImageLabel.h"
#include "vUserImageInfoManager.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QTest>
#include <QtPromise>
#include <QUrl>

#include <memory>

// Drives a VImageLabel against the fixture's HTTP server and checks the picture it ends up with,
// the cache file on disk and the requests the server saw. A test gets a fresh fixture from init(),
// so request counts can be compared as absolute numbers. cachePath() and writeCached() use the
// same file name as the label is expected to, which lets a test plant a file beforehand or look
// for it afterwards. Where the label must not change, downloadSettled() has to run before the
// check: an unchanged picture could otherwise just mean that the download was still under way.
class TstImageLabel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void cachedDiscOfWidth_data();
    void cachedDiscOfWidth();
    void downloadsThenShows();
    void namesKeepFilesApart();
    void failureKeepsPicture_data();
    void failureKeepsPicture();
    void emptyUrlAsksTheBareServer();
    void unreadableFileShowsNothing();
    void latestCallWins();
    void deletedLabelUntouched();
    void demoPicture();

private:
    QString avatarUrl(const QString& name) const;
    static QString cachePath(const QString& url, const QString& name);
    static void writeCached(const QString& url, const QString& name, const QColor& colour);
    // Waits for the download of the file (running or done): the continuations
    // of earlier callers have run by then.
    static bool downloadSettled(const QString& url, const QString& name);

    // Held by pointer so that cleanup() can destroy the server at a chosen moment, ahead of
    // resetAll(); null between tests.
    std::unique_ptr<BroGroupFixture> m_fixture;
};

namespace {

// A green picture set before the call under test: if it is still there afterwards, the label was
// left alone.
QPixmap marker()
{
    QPixmap pixmap(10, 10);
    pixmap.fill(Qt::green);
    return pixmap;
}

} // namespace

// Qt Test runs this before each data row too, and skips the test body when the QVERIFY fails.
void TstImageLabel::init()
{
    m_fixture = std::make_unique<BroGroupFixture>();
    QVERIFY(m_fixture->start());
}

void TstImageLabel::cleanup()
{
    m_fixture.reset();
    VInstanceOwner::resetAll();
}

// Gives a relative address, such as app/avatar/fresh.png for "fresh"; the server sees it below
// /res/.
QString TstImageLabel::avatarUrl(const QString& name) const
{
    return QStringLiteral("app/avatar/%1.png").arg(name);
}

// The path depends on the completed address and on the name. completeUrl() changes its argument in
// place, hence the local copy.
QString TstImageLabel::cachePath(const QString& url, const QString& name)
{
    QString full = url;
    vUserImageInfoManager::completeUrl(full);
    return vUserImageInfoManager::getImagePathByUrl(name, full);
}

void TstImageLabel::writeCached(const QString& url, const QString& name, const QColor& colour)
{
    const QString path = cachePath(url, name);
    // QImage::save() does not create missing folders, so the folder has to exist first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // 50 matches none of the label widths used here, so a disc of the right size also proves the
    // scaling.
    QImage image(50, 50, QImage::Format_ARGB32);
    image.fill(colour);
    QVERIFY(image.save(path, "PNG"));
}

bool TstImageLabel::downloadSettled(const QString& url, const QString& name)
{
    QString full = url;
    vUserImageInfoManager::completeUrl(full);
    // Shared with the continuation because the promise may end after a timeout has left this
    // function, when a plain local would be gone.
    auto settled = std::make_shared<bool>(false);
    // finally() runs after success and after failure, so a failed download settles as well.
    vUserImageInfoManager::downloadImageFile(cachePath(url, name), full, true).finally([settled] { *settled = true; });
    if (!QTest::qWaitFor([settled] { return *settled; }, BroGroupFixture::kWaitMs))
        return false;
    QCoreApplication::processEvents();
    return true;
}

void TstImageLabel::cachedDiscOfWidth_data()
{
    QTest::addColumn<QSize>("labelSize");
    QTest::newRow("60 square") << QSize(60, 60);
    QTest::newRow("61 odd") << QSize(61, 61);
    // The default QSize is invalid (-1 x -1), which tells the test to leave the label at the size
    // it was built with.
    QTest::newRow("initial 94x74") << QSize();
}

// A cached file is shown at once as a disc of the label's width, read from
// disk on every call without a download.
void TstImageLabel::cachedDiscOfWidth()
{
    QFETCH(QSize, labelSize);
    const QString url = avatarUrl(QStringLiteral("cached"));
    writeCached(url, QStringLiteral("10001"), Qt::blue);
    VImageLabel label;
    if (labelSize.isValid())
        label.resize(labelSize);
    const int side = label.width();
    // The marker is set again in the second round, so a label that ignored a repeated address
    // would fail here.
    for (int round = 0; round < 2; ++round) {
        label.setPixmap(marker());
        label.setImageUrl(url, QStringLiteral("10001"));
        const QImage shown = label.pixmap(Qt::ReturnByValue).toImage();
        QCOMPARE(shown.size(), QSize(side, side));
        QCOMPARE(shown.pixelColor(side / 2, side / 2), QColor(Qt::blue));
        // The disc leaves the corners of its square free: at side 60 this pixel lies about 40 from
        // the centre, beyond the radius of 30.
        QCOMPARE(shown.pixelColor(1, 1).alpha(), 0);
        QCOMPARE(shown.pixelColor(side - 2, side - 2).alpha(), 0);
    }
    QCOMPARE(label.windowTitle(), QStringLiteral("VImageLabel"));
    // A request would go out through the event loop, so pending events run before the count is
    // taken.
    QCoreApplication::processEvents();
    QCOMPARE(m_fixture->server().httpRequests().size(), 0);
}

// No file is planted, so setImageUrl() returns before the picture is there and the test has to
// poll for it.
void TstImageLabel::downloadsThenShows()
{
    VImageLabel label;
    label.resize(40, 40);
    const QString url = avatarUrl(QStringLiteral("fresh"));
    label.setImageUrl(url, QStringLiteral("10002"));
    QTRY_VERIFY_WITH_TIMEOUT(!label.pixmap(Qt::ReturnByValue).isNull(), BroGroupFixture::kWaitMs);
    QCOMPARE(label.pixmap(Qt::ReturnByValue).size(), QSize(40, 40));
    QVERIFY(QFileInfo::exists(cachePath(url, QStringLiteral("10002"))));
    QCOMPARE(m_fixture->server().httpRequests(QStringLiteral("/res/") + url).size(), 1);
}

// One address under two names must give two paths, and both downloads must end in files of their
// own.
void TstImageLabel::namesKeepFilesApart()
{
    const QString url = avatarUrl(QStringLiteral("shared"));
    QVERIFY(cachePath(url, QStringLiteral("10001")) != cachePath(url, QStringLiteral("10003")));
    VImageLabel first;
    VImageLabel second;
    first.setImageUrl(url, QStringLiteral("10001"));
    second.setImageUrl(url, QStringLiteral("10003"));
    QTRY_VERIFY_WITH_TIMEOUT(!first.pixmap(Qt::ReturnByValue).isNull() && !second.pixmap(Qt::ReturnByValue).isNull(),
                             BroGroupFixture::kWaitMs);
    QVERIFY(QFileInfo::exists(cachePath(url, QStringLiteral("10001"))));
    QVERIFY(QFileInfo::exists(cachePath(url, QStringLiteral("10003"))));
}

void TstImageLabel::failureKeepsPicture_data()
{
    QTest::addColumn<QString>("url");
    QTest::newRow("404") << QStringLiteral("test/missing.png");
    QTest::newRow("not a picture") << QStringLiteral("test/notimage.png");
}

// A failed download is logged and leaves the marker in place, with no cache file that a later call
// would take for a picture.
void TstImageLabel::failureKeepsPicture()
{
    QFETCH(QString, url);
    CvLogCapture log;
    VImageLabel label;
    label.setPixmap(marker());
    label.setImageUrl(url, QStringLiteral("10001"));
    QVERIFY(downloadSettled(url, QStringLiteral("10001")));
    QVERIFY(log.joined().contains(QStringLiteral("图片下载失败")));
    QCOMPARE(label.pixmap(Qt::ReturnByValue).toImage(), marker().toImage());
    QVERIFY(!QFileInfo::exists(cachePath(url, QStringLiteral("10001"))));
}

// An empty address completes to the bare image server, which is asked for
// the picture.
void TstImageLabel::emptyUrlAsksTheBareServer()
{
    VImageLabel label;
    label.setPixmap(marker());
    label.setImageUrl(QString(), QStringLiteral("10001"));
    QString bare;
    vUserImageInfoManager::completeUrl(bare);
    QVERIFY(!bare.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->server().httpRequests().size(), 1, BroGroupFixture::kWaitMs);
    QCOMPARE(m_fixture->server().httpRequests().first().path, QUrl(bare).path());
}

// A cached file that is no picture is shown as what it gives: nothing, in
// place of the picture the label had.
void TstImageLabel::unreadableFileShowsNothing()
{
    const QString url = avatarUrl(QStringLiteral("broken"));
    const QString path = cachePath(url, QStringLiteral("10001"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file exists, which is enough to count as cached, although it cannot be decoded; so no
    // request may follow.
    file.write("not a picture");
    file.close();
    VImageLabel label;
    label.setPixmap(marker());
    label.setImageUrl(url, QStringLiteral("10001"));
    QVERIFY(label.pixmap(Qt::ReturnByValue).isNull());
    QCoreApplication::processEvents();
    QCOMPARE(m_fixture->server().httpRequests().size(), 0);
}

// A reused label: the first address still downloads when the second is
// shown from the cache; the first download's end changes nothing.
void TstImageLabel::latestCallWins()
{
    const QString older = avatarUrl(QStringLiteral("older"));
    const QString newer = avatarUrl(QStringLiteral("newer"));
    writeCached(newer, QStringLiteral("10003"), Qt::blue);
    VImageLabel label;
    label.resize(30, 30);
    label.setImageUrl(older, QStringLiteral("10002"));
    // Served from the planted file within the call, so the blue disc is there while the older
    // download still runs.
    label.setImageUrl(newer, QStringLiteral("10003"));
    const QImage shown = label.pixmap(Qt::ReturnByValue).toImage();
    QCOMPARE(shown.pixelColor(15, 15), QColor(Qt::blue));
    QVERIFY(downloadSettled(older, QStringLiteral("10002")));
    QVERIFY(QFileInfo::exists(cachePath(older, QStringLiteral("10002"))));
    QCOMPARE(label.pixmap(Qt::ReturnByValue).toImage(), shown);
}

// The download has to finish and store its file without the label that asked for it.
void TstImageLabel::deletedLabelUntouched()
{
    const QString url = avatarUrl(QStringLiteral("gone"));
    QPointer<VImageLabel> label = new VImageLabel;
    label->setImageUrl(url, QStringLiteral("10002"));
    delete label;
    QVERIFY(downloadSettled(url, QStringLiteral("10002")));
    QVERIFY(QFileInfo::exists(cachePath(url, QStringLiteral("10002"))));
    VImageLabel later;
    later.setImageUrl(url, QStringLiteral("10002"));
    // No waiting here: a cached file must be shown within the call itself.
    QVERIFY(!later.pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(label.isNull());
}

// With CV_UI_DEMO set: two avatar discs of the server's pictures.
void TstImageLabel::demoPicture()
{
    if (UiDemo::folder().isEmpty())
        QSKIP("demo mode off");
    QWidget host;
    // Makes the plain host widget paint the background of its style sheet.
    host.setAttribute(Qt::WA_StyledBackground);
    host.setStyleSheet(QStringLiteral("background: #1f2433;"));
    host.resize(200, 100);
    auto* first = new VImageLabel(&host);
    first->setGeometry(10, 10, 80, 80);
    first->setImageUrl(QStringLiteral("avatar/10002"), QStringLiteral("10002"));
    auto* second = new VImageLabel(&host);
    second->setGeometry(110, 20, 60, 60);
    second->setImageUrl(QStringLiteral("avatar/10001"), QStringLiteral("10001"));
    QTRY_VERIFY_WITH_TIMEOUT(!first->pixmap(Qt::ReturnByValue).isNull() && !second->pixmap(Qt::ReturnByValue).isNull(),
                             BroGroupFixture::kWaitMs);
    QVERIFY(UiDemo::save(&host, QStringLiteral("VImageLabel"), 2));
}

CV_TEST_MAIN(TstImageLabel)
#include "tst_imagelabel.moc"
