// The corner countdown boxes on the local server: their clock animations
// (the size of each box, moving from frame to frame) and their activity
// pages.

#include "CvTestMain.h"
#include "DevHttpFetch.h"
#include "DevZipFrames.h"
#include "VDevCornerBoxes.h"
#include "VDevFlashRoutes.h"
#include "VDevHttpReply.h"
#include "VDevHttpRequest.h"
#include "VDevServer.h"

#include <QImage>
#include <QTest>

// Two data-driven tests, each fed by the rows of its _data companion. The clock test hands a
// request straight to the route code, without server or socket, unpacks the frames from the zipped
// reply and probes single pixels. The page test starts a real server, asks it for its own base
// address and fetches each page over HTTP.
class TstDevCornerBoxes : public QObject
{
    Q_OBJECT

private slots:
    void clockAnimations_data();
    void clockAnimations();
    void pages_data();
    void pages();
};

void TstDevCornerBoxes::clockAnimations_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("digitCell");
    // The last column is a pixel inside one digit's dark cell. The rows probe different columns,
    // so cells at several places of the ribbon are covered.
    QTest::newRow("love box") << "/res/app/logo/flash/app_love_clock"
                              << "app_love_clock" << QSize(110, 36) << QPoint(36, 19);
    // The doubled slash and the .zip ending must lead to the same animation as the row above,
    // hence the same name and size.
    QTest::newRow("love box, zip name") << "/res//app/logo/flash/app_love_clock.zip"
                                        << "app_love_clock" << QSize(110, 36) << QPoint(76, 19);
    QTest::newRow("countdown box") << "/res//app/logo/flash/app_countdown_clock"
                                   << "app_countdown_clock" << QSize(138, 36) << QPoint(103, 19);
}

void TstDevCornerBoxes::clockAnimations()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(QPoint, digitCell);
    VDevHttpRequest request;
    request.method = QStringLiteral("GET");
    request.path = path;
    const VDevHttpReply reply = VDevFlashRoutes::answer(request);
    QCOMPARE(reply.status, 200);
    const QList<QImage> frames = CvDevTest::zipFrames(reply.body, name);
    // Pinned before the loop: an empty list would skip every pixel check, and the last line needs
    // at least two frames.
    QCOMPARE(frames.size(), int(VDevCornerBoxes::kClockFrames));
    for (const QImage& frame : frames) {
        QCOMPARE(frame.size(), size);
        // Round ends, a solid ribbon, a darker cell under each digit.
        QCOMPARE(frame.pixelColor(0, 0).alpha(), 0);
        // Halfway across and near the top, above the digit cells: (55, 3) in the 110 wide box,
        // (69, 3) in the 138 wide one.
        QCOMPARE(frame.pixelColor(size.width() / 2, 3).alpha(), 255);
        // Compared within one column, (36, 19) against (36, 5) in the first row, so the check
        // holds whatever colour the ribbon has.
        QVERIFY(frame.pixelColor(digitCell).lightness() < frame.pixelColor(digitCell.x(), 5).lightness());
    }
    // A clock that stands still would pass all the checks above.
    QVERIFY(frames.first() != frames.at(1));
}

void TstDevCornerBoxes::pages_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("countdown box") << QStringLiteral("/h5/") + VDevCornerBoxes::kCountDownPage << "倒计时宝箱";
    QTest::newRow("love box") << QStringLiteral("/h5/") + VDevCornerBoxes::kLovePage << "福袋翻倍";
}

void TstDevCornerBoxes::pages()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    VDevServer server;
    QVERIFY(server.start(0));
    const CvDevTest::Fetched got = CvDevTest::fetch(server.httpBase() + path + QStringLiteral("?roomId=880001"));
    QCOMPARE(got.status, 200);
    // Only the start is compared, so a charset may follow the type.
    QVERIFY(got.type.startsWith("text/html"));
    // The room's anchor by name.
    QVERIFY(got.body.contains(title.toUtf8()));
    QVERIFY(got.body.contains("演示主播"));
}

// Without a GUI application, as cvdevserver runs: the pictures draw no text.
CV_TEST_GUILESS_MAIN(TstDevCornerBoxes)
#include "tst_devcornerboxes.moc"
