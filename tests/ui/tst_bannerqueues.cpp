// Banner queues: order, display times, what a new item does while one is
// shown, looks, clicks, avatars and background downloads.
#include "CvLogCapture.h"
#include "CvRawServer.h"
#include "CvTestMain.h"
#include "MoveBannerItem.h"
#include "ScrollBannerItem.h"
#include "VInstanceOwner.h"
#include "VMarqueeLabel.h"
#include "VMoveAnimation.h"
#include "VScrollAnimation.h"
#include "VUiServices.h"

#include "FlashView.h"
#include "VGlobalConfig.h"
#include "VImageLoader.h"

#include <QBuffer>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWindow>

namespace {

// Encodes a single-colour picture in memory. Encoding the same colour and size again gives the
// same number of bytes, which scrollDownloadsAvatarAndBackground relies on when it compares the
// logged download size with a picture it encodes itself.
QByteArray pngBytes(const QColor& color, const QSize& size = QSize(64, 64))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    // The buffer writes straight into bytes, so bytes must outlive it and already holds the whole
    // PNG once save() returns.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Serves one picture for every GET on 127.0.0.1, or keeps every request
// waiting when silent.
class PictureServer : public QObject
{
public:
    explicit PictureServer(bool silent)
        : m_silent(silent)
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // Takes every connection that is pending at this moment. The sockets are children of
            // m_server and go away with it, so nothing here deletes them.
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                m_sockets << socket;
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
                // Counts clients that went away. With a silent server this shows that the client
                // itself dropped the connection, because answer() then never closes it.
                connect(socket, &QTcpSocket::disconnected, this, [this] { ++disconnects; });
            }
        });
        // Port 0 lets the system pick a free port, so parallel runs do not collide; base() reads
        // the chosen port back.
        m_server.listen(QHostAddress::LocalHost, 0);
    }

    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }

    // Requested paths in order of arrival. Parallel downloads can arrive in any order, so a test
    // that compares several of them has to sort first.
    QStringList paths;
    int disconnects = 0;

private:
    // Records the requested path before looking at m_silent, so a test can wait for a request to
    // arrive even when it is left without an answer.
    void answer(QTcpSocket* socket)
    {
        const QByteArray request = socket->readAll();
        // A request line such as "GET /bg.png HTTP/1.1" splits at the spaces into "GET", "/bg.png"
        // and the rest, so the word at index 1 is the path.
        const QList<QByteArray> words = request.split(' ');
        if (words.size() > 1)
            paths << QString::fromLatin1(words.at(1));
        if (m_silent)
            return;
        const QByteArray body = pngBytes(Qt::green);
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\nContent-Length: "
                      + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        // disconnectFromHost() first lets the bytes already written go out, so the client still
        // gets the full body before the connection closes.
        socket->disconnectFromHost();
    }

    bool m_silent;
    QTcpServer m_server;
    QList<QTcpSocket*> m_sockets;
};

// Builds an item that is sure to be shown: moveLooks expects a plain item with a value of 4999 or
// less to leave the frame hidden, and 100000 lies well above that. Tests about the looks set their
// own value afterwards.
MoveBannerItem moveItem(const QString& text, const QString& roomId = QString())
{
    MoveBannerItem item;
    item.text = text;
    item.roomId = roomId;
    item.value = 100000;
    return item;
}

ScrollBannerItem scrollItem(const QString& text)
{
    ScrollBannerItem item;
    item.text = text;
    return item;
}

// The label must exist under that object name, since the result of findChild is used without a
// check. The template keyword is needed because W is a template parameter.
template <class W> QString headText(W& w, const char* label)
{
    return w.template findChild<QLabel*>(label)->text();
}

// Ends the shown item at once instead of waiting for its timer. The slot is called by name, so one
// helper serves both banner classes, and the direct connection makes it finish before the next
// check runs. A failed QVERIFY here leaves this helper but not the test that called it.
void stopHead(QObject* banner)
{
    QVERIFY(QMetaObject::invokeMethod(banner, "sltStopAnimation", Qt::DirectConnection));
}

// Reads the labels in layout order, which is the order on screen. A label left in the layout from
// an earlier item would turn up here as an extra text, and an item that is not a QLabel would
// break the read.
QStringList multiTexts(VMoveAnimation& banner)
{
    QStringList texts;
    auto* row = banner.findChild<QWidget*>("widget_multiText")->layout();
    for (int i = 0; i < row->count(); ++i)
        texts << qobject_cast<QLabel*>(row->itemAt(i)->widget())->text();
    return texts;
}

} // namespace

class TestBannerQueues : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void moveShowsInOrderNineSecondsEach();
    void moveNewItemWaitsForTheShownOne();
    void moveCountAndMultiple_data();
    void moveCountAndMultiple();
    void moveMultiTextRow();
    void moveLooks_data();
    void moveLooks();
    void moveClearQueue();
    void moveClickEntersRoom_data();
    void moveClickEntersRoom();
    void moveRealTimerAdvances();
    void moveQueueCapped();
    void moveIdleLetsClicksThrough();

    void scrollShowsHeadForOnePass();
    void scrollShownWhileIdleDrawsNoBar();
    void scrollIdleLetsClicksThrough();
    void scrollExclusiveReplacesWaiting();
    void scrollPersistentStays();
    void scrollClearBanner();
    void scrollDefaultLayout_data();
    void scrollDefaultLayout();
    void scrollStyleTextMask();
    void scrollLocalAvatars();
    void scrollDownloadsAvatarAndBackground();
    void scrollDestroyAbortsDownloads();
    void scrollClickEntersRoom();
    void scrollQueueCapped();
    void scrollDownloadsCappedAndTimed_data();
    void scrollDownloadsCappedAndTimed();

private:
    // Holds the pictures for the local avatar test; the directory is removed together with the
    // test object.
    QTemporaryDir m_dir;
    // Room ids passed to the enter-room callback since init(), in click order. An empty list means
    // that no click asked to enter a room.
    QStringList m_entered;
    // The answer of the in-room callback. It is read at each call, so a test can change it while a
    // banner is already shown.
    bool m_inRoom = true;
};

// Runs before each test function and each data row, so clicks and the in-room state do not carry
// over from one to the next.
void TestBannerQueues::init()
{
    m_entered.clear();
    m_inRoom = true;
    VUiServices::setInRoom([this] { return m_inRoom; });
    VUiServices::setEnterRoomByPanel([this](const QString& roomId) { m_entered << roomId; });
}

// Runs after each test function and each data row, also after a failed one. The callbacks from
// init() capture this object, so they are taken out again here.
void TestBannerQueues::cleanup()
{
    VUiServices::reset();
    VInstanceOwner::resetAll();
}

// Queues three items at once and ends them one by one. The start signal must come once for each
// item that gets shown, not once for each item added.
void TestBannerQueues::moveShowsInOrderNineSecondsEach()
{
    VMoveAnimation banner;
    banner.show();
    QSignalSpy shown(&banner, &VMoveAnimation::sigStartMoveScroll);
    auto* frame = banner.findChild<QFrame*>("frame");
    QVERIFY(frame->isHidden());

    banner.addItem(moveItem("一号"));
    banner.addItem(moveItem("二号"));
    banner.addItem(moveItem("三号"));
    // The shown item counts as part of the queue: three items added give a size of 3 although the
    // first is already on screen, and the start signal has come once.
    QCOMPARE(banner.queueSize(), 3);
    QCOMPARE(shown.count(), 1);

    const QStringList order { "一号", "二号", "三号" };
    for (int i = 0; i < order.size(); ++i) {
        QCOMPARE(headText(banner, "labelText1"), order.at(i));
        QVERIFY(frame->isVisible());
        QVERIFY(banner.stopTimer().isActive());
        QVERIFY(banner.stopTimer().isSingleShot());
        QCOMPARE(banner.stopTimer().interval(), 9000);
        // At i = 0 the signal count is 1 from the first addItem(). Each stopHead() shows the next
        // item and raises it, so it is 2 at i = 1 and 3 at i = 2. The last stopHead() finds
        // nothing to show and the count stays at 3.
        QCOMPARE(shown.count(), i + 1);
        stopHead(&banner);
    }
    QCOMPARE(banner.queueSize(), 0);
    QVERIFY(frame->isHidden());
    QCOMPARE(shown.count(), 3);
    // An empty queue stays idle.
    stopHead(&banner);
    QVERIFY(frame->isHidden());
}

void TestBannerQueues::moveNewItemWaitsForTheShownOne()
{
    VMoveAnimation banner;
    banner.addItem(moveItem("先"));
    const int fresh = banner.stopTimer().remainingTime();
    // Waits until some time has really passed. Without this, a timer that was wrongly restarted by
    // the second item would show the same remaining time and go unnoticed.
    QTRY_VERIFY(banner.stopTimer().remainingTime() < fresh);
    const int left = banner.stopTimer().remainingTime();
    banner.addItem(moveItem("后"));
    // The shown banner keeps its text and its time.
    QCOMPARE(headText(banner, "labelText1"), QString("先"));
    // A restart would put the remaining time back to the full 9000 ms, above the value read just
    // before the second item was added.
    QVERIFY(banner.stopTimer().remainingTime() <= left);
    stopHead(&banner);
    QCOMPARE(headText(banner, "labelText1"), QString("后"));
}

// The text leaves out a part that equals 1: count 5 with multiple 1 gives "5", count 1 with
// multiple 3 gives "x3", and 2 with 4 gives "2x4". With both at 1 the label stays visible but
// empty; count 0 hides it whatever the multiple is.
void TestBannerQueues::moveCountAndMultiple_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("multiple");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("text");
    QTest::newRow("count 1 multiple 3: only the multiplier") << 1 << 3 << true << "x3";
    QTest::newRow("count 5 multiple 1: only the number") << 5 << 1 << true << "5";
    QTest::newRow("count 2 multiple 4: both") << 2 << 4 << true << "2x4";
    QTest::newRow("count 1 multiple 1: empty but shown") << 1 << 1 << true << "";
    QTest::newRow("count 0 hides it") << 0 << 9 << false << "";
}

void TestBannerQueues::moveCountAndMultiple()
{
    QFETCH(int, count);
    QFETCH(int, multiple);
    QFETCH(bool, visible);
    QFETCH(QString, text);

    VMoveAnimation banner;
    // isVisible() is true only if the parents are shown as well, so the visible rows need the
    // banner itself on screen.
    banner.show();
    MoveBannerItem item = moveItem("礼物");
    item.count = count;
    item.multiple = multiple;
    banner.addItem(item);
    auto* label = banner.findChild<QLabel*>("labelText2");
    QCOMPARE(label->isVisible(), visible);
    QCOMPARE(label->text(), text);
}

// Three items in turn switch the banner from a row of three texts to a row of one and then to the
// single label, so that leftovers of an earlier item would be seen.
void TestBannerQueues::moveMultiTextRow()
{
    VMoveAnimation banner;
    banner.show();
    MoveBannerItem three = moveItem("unused");
    // When texts is filled, the row shows it and the single label is hidden, so text plays no part
    // here.
    three.texts = QStringList { "甲", "乙", "丙" };
    MoveBannerItem one = moveItem("unused");
    one.texts = QStringList { "丁" };
    banner.addItem(three);
    banner.addItem(one);
    banner.addItem(moveItem("单行"));

    auto* row = banner.findChild<QWidget*>("widget_multiText");
    auto* single = banner.findChild<QLabel*>("labelText1");
    QVERIFY(row->isVisible());
    QVERIFY(!single->isVisible());
    QCOMPARE(multiTexts(banner), three.texts);

    stopHead(&banner);
    // Going from three texts to one shows that surplus labels leave the layout, and the next line
    // that the remaining one carries the object name label_multiText.
    QCOMPARE(multiTexts(banner), one.texts);
    QCOMPARE(row->layout()->itemAt(0)->widget()->objectName(), QString("label_multiText"));

    stopHead(&banner);
    QVERIFY(!row->isVisible());
    QVERIFY(single->isVisible());
    QCOMPARE(single->text(), QString("单行"));
}

// The rows sit on both sides of the value limits: 4999 and 5000, 9599 and 9600, 99899 and 99900.
// Kinds -2 and -1 get a look of their own even at a low value, but a value above 499999 decides
// before kind -1 does.
void TestBannerQueues::moveLooks_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("look"); // part of the frame's style; empty: unchanged and not shown
    QTest::newRow("kind -2") << -2 << 0 << "stop : 0 #0DA7FF, stop:1 #2BD9FF);border-radius: 16px;border:2px solid";
    QTest::newRow("kind -1 low value") << -1 << 10 << "stop : 0 #FE7B57, stop:1 #F53B1E); border-radius: 16px;}";
    QTest::newRow("plain low value") << 0 << 4999 << "";
    QTest::newRow("above 4999") << 0 << 5000 << "stop : 0 #000000, stop:1 #000000); border-radius: 16px;}";
    QTest::newRow("9599 is still the first tier")
        << 0 << 9599 << "stop : 0 #000000, stop:1 #000000); border-radius: 16px;}";
    QTest::newRow("above 9599") << 0 << 9600 << "#000000); border-radius: 16px; border: 1px solid rgb(0, 120, 255);}";
    QTest::newRow("above 49999")
        << 0 << 50000
        << "stop : 0 #9F1BFF, stop:1 #F831FE); border-radius: 16px; border: 1px solid rgb(212, 132, 255);}";
    QTest::newRow("99899 is the third tier") << 0 << 99899 << "#9F1BFF";
    QTest::newRow("above 99899")
        << 0 << 99900
        << "stop : 0 #FF425E, stop:1 #FF44DA); border-radius: 16px; border: 1px solid rgb(255, 129, 196);}";
    QTest::newRow("above 499999 beats kind -1")
        << -1 << 500000
        << "stop : 0 #FF8444, stop:1 #FEB800); border-radius: 16px; border: 1px solid rgb(255, 202, 151);}";
}

void TestBannerQueues::moveLooks()
{
    QFETCH(int, kind);
    QFETCH(int, value);
    QFETCH(QString, look);

    VMoveAnimation banner;
    banner.show();
    auto* frame = banner.findChild<QFrame*>("frame");
    // Taken before the item is added, so the row with an empty look can prove that the style was
    // left untouched.
    const QString initial = frame->styleSheet();
    MoveBannerItem item = moveItem("样式");
    item.kind = kind;
    item.value = value;
    banner.addItem(item);
    if (look.isEmpty()) {
        QCOMPARE(frame->styleSheet(), initial);
        QVERIFY(frame->isHidden());
    } else {
        // Only a part of the style is compared; on failure the whole style sheet is printed, since
        // the row name alone would not show what was set.
        QVERIFY2(frame->styleSheet().contains(look), qPrintable(frame->styleSheet()));
        QVERIFY(frame->isVisible());
    }
}

// Clears while one item is shown and one waits; both must go, and the display timer must stop.
void TestBannerQueues::moveClearQueue()
{
    VMoveAnimation banner;
    banner.show();
    banner.addItem(moveItem("a"));
    banner.addItem(moveItem("b"));
    banner.clearQueue();
    QCOMPARE(banner.queueSize(), 0);
    QVERIFY(!banner.stopTimer().isActive());
    QVERIFY(banner.findChild<QFrame*>("frame")->isHidden());
    // The next item shows at once again.
    banner.addItem(moveItem("c"));
    // If clearing left the banner believing that an item is still on screen, "c" would wait in the
    // queue and the label would keep the old text.
    QCOMPARE(headText(banner, "labelText1"), QString("c"));
}

// Entering a room needs three things together: an item with a room id, a viewer who is in a room,
// and the left button. Each of the last three rows takes away one of them and expects no call.
void TestBannerQueues::moveClickEntersRoom_data()
{
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<bool>("inRoom");
    QTest::addColumn<int>("button");
    QTest::addColumn<QStringList>("entered");
    QTest::newRow("in a room") << "LR1001" << true << int(Qt::LeftButton) << QStringList { "LR1001" };
    QTest::newRow("no room id") << "" << true << int(Qt::LeftButton) << QStringList {};
    QTest::newRow("viewer in no room") << "LR1001" << false << int(Qt::LeftButton) << QStringList {};
    QTest::newRow("right button") << "LR1001" << true << int(Qt::RightButton) << QStringList {};
}

void TestBannerQueues::moveClickEntersRoom()
{
    QFETCH(QString, roomId);
    QFETCH(bool, inRoom);
    QFETCH(int, button);
    QFETCH(QStringList, entered);

    // Set per row after init() has put it back to true; the callback reads it when the click is
    // handled.
    m_inRoom = inRoom;
    VMoveAnimation banner;
    banner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&banner));
    banner.addItem(moveItem("点我", roomId));
    QTest::mouseClick(&banner, Qt::MouseButton(button), {}, QPoint(20, 16));
    QCOMPARE(m_entered, entered);
}

void TestBannerQueues::moveRealTimerAdvances()
{
    // The timer's own timeout drops the head (fired early here).
    VMoveAnimation banner;
    banner.addItem(moveItem("x"));
    banner.addItem(moveItem("y"));
    // The accessor gives a const timer, so the cast is needed to shorten the running display time.
    QTimer& timer = const_cast<QTimer&>(banner.stopTimer());
    // start(30) restarts the timer and also changes its interval to 30 ms. The later check for
    // 9000 therefore proves that showing "y" set the full display time anew.
    timer.start(30);
    QTRY_COMPARE(headText(banner, "labelText1"), QString("y"));
    QCOMPARE(banner.queueSize(), 1);
    QCOMPARE(banner.stopTimer().interval(), 9000);
}

// The room window shows its banner before anything is queued: no empty bar.
void TestBannerQueues::scrollShownWhileIdleDrawsNoBar()
{
    VScrollAnimation banner;
    banner.resize(400, 100);
    banner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&banner));
    auto* frame = banner.findChild<QFrame*>("frameStyle");
    QVERIFY(frame);
    QVERIFY(!frame->isVisible());
    QVERIFY(!banner.findChild<QLabel*>("labelHorn")->isVisible());
}

// Shown idle over the room window's title strip, the banner leaves the press
// to what lies under it; one that shows an item takes it.
void TestBannerQueues::scrollIdleLetsClicksThrough()
{
    QWidget room;
    room.resize(900, 300);
    auto* title = new QWidget(&room);
    // The title covers y 0 to 44 and was created before the banner, so the banner lies on top of
    // it where the two overlap.
    title->setGeometry(0, 0, 900, 45);
    auto* banner = new VScrollAnimation(&room);
    banner->setGeometry(250, 0, 400, 100);
    room.show();
    QVERIFY(QTest::qWaitForWindowExposed(&room));
    banner->show();
    // Inside both widgets: the banner starts at x = 250, so this is (200, 20) in its own
    // coordinates, while the title reaches down to y = 44.
    const QPoint middle(450, 20);
    QCOMPARE(room.childAt(middle), title);
    banner->addBannerItem(scrollItem("横幅"));
    QWidget* hit = room.childAt(middle);
    // childAt() returns the deepest child at the point, which may be a label within the banner
    // rather than the banner itself.
    QVERIFY(hit == banner || banner->isAncestorOf(hit));
    banner->clearBanner();
    // Clearing hides the banner, so it has to be shown again to test the idle but visible state; a
    // hidden one would let the point through anyway.
    banner->show();
    QCOMPARE(room.childAt(middle), title);
}

// An item stays for one pass of its text, so the display time follows from the text length. The
// banner shows itself when the first item arrives and hides after the last one.
void TestBannerQueues::scrollShowsHeadForOnePass()
{
    VScrollAnimation banner;
    QVERIFY(banner.isHidden());
    // The interval before any item was shown; it is replaced by the scroll duration as soon as a
    // head is on screen.
    QCOMPARE(banner.displayTimer().interval(), 10000);

    banner.addBannerItem(scrollItem("第一条横幅"));
    banner.addBannerItem(scrollItem("第二条"));
    QVERIFY(banner.isVisible());
    auto* text = banner.findChild<VMarqueeLabel*>("labelText");
    QCOMPARE(text->text(), QString("第一条横幅"));
    QVERIFY(banner.displayTimer().isActive());
    QCOMPARE(banner.displayTimer().interval(), text->scrollDuration(60));

    stopHead(&banner);
    QCOMPARE(text->text(), QString("第二条"));
    // Compared again because the second text is shorter: the interval has to be worked out anew
    // for each head, not kept from the first.
    QCOMPARE(banner.displayTimer().interval(), text->scrollDuration(60));
    stopHead(&banner);
    QVERIFY(banner.isEmpty());
    QVERIFY(banner.isHidden());
    QVERIFY(text->text().isEmpty());
}

// An exclusive item throws out the shown item as well as the waiting ones: the queue goes from 3
// to 1 and the new text appears at once.
void TestBannerQueues::scrollExclusiveReplacesWaiting()
{
    VScrollAnimation banner;
    banner.addBannerItem(scrollItem("a"));
    banner.addBannerItem(scrollItem("b"));
    banner.addBannerItem(scrollItem("c"));
    // Three ordinary items are queued, yet this is false; it turns true with the exclusive item
    // below, so it does not simply tell whether something waits.
    QVERIFY(!banner.hasPendingItem());

    QSignalSpy aborted(&banner, &VScrollAnimation::sigAbortRequest);
    ScrollBannerItem only = scrollItem("独占");
    only.exclusive = true;
    banner.addBannerItem(only);
    // Dropping the old items must cancel their downloads. The test asks for at least one signal
    // and leaves the exact number open.
    QVERIFY(aborted.count() >= 1);
    QCOMPARE(banner.queueSize(), 1);
    QVERIFY(banner.hasPendingItem());
    QCOMPARE(banner.findChild<VMarqueeLabel*>("labelText")->text(), QString("独占"));

    // A later ordinary item waits behind it.
    banner.addBannerItem(scrollItem("d"));
    QCOMPARE(banner.findChild<VMarqueeLabel*>("labelText")->text(), QString("独占"));
    QCOMPARE(banner.queueSize(), 2);
}

// Ending a persistent head leaves it in place with no timer running, so the waiting item does not
// get its turn. A new exclusive item still replaces both, which is why the queue size ends at 1.
void TestBannerQueues::scrollPersistentStays()
{
    VScrollAnimation banner;
    ScrollBannerItem stay = scrollItem("常驻");
    stay.persistent = true;
    banner.addBannerItem(stay);
    banner.addBannerItem(scrollItem("等待"));

    stopHead(&banner);
    stopHead(&banner);
    auto* text = banner.findChild<VMarqueeLabel*>("labelText");
    QCOMPARE(text->text(), QString("常驻"));
    QVERIFY(banner.isVisible());
    QVERIFY(!banner.displayTimer().isActive());

    ScrollBannerItem next = scrollItem("新的独占");
    next.exclusive = true;
    banner.addBannerItem(next);
    QCOMPARE(text->text(), QString("新的独占"));
    QCOMPARE(banner.queueSize(), 1);
}

void TestBannerQueues::scrollClearBanner()
{
    VScrollAnimation banner;
    ScrollBannerItem stay = scrollItem("常驻");
    stay.persistent = true;
    banner.addBannerItem(stay);
    banner.clearBanner();
    QVERIFY(banner.isEmpty());
    QVERIFY(banner.isHidden());
    QVERIFY(!banner.displayTimer().isActive());
    QVERIFY(banner.findChild<VMarqueeLabel*>("labelText")->text().isEmpty());
}

// An empty textRect selects the default place of the text. Its width is 200, but 160 when there is
// an animation without a picture; adding a picture brings it back to 200. A rectangle given by the
// item is used as it stands.
void TestBannerQueues::scrollDefaultLayout_data()
{
    QTest::addColumn<QString>("animationName");
    QTest::addColumn<QString>("imageUrl");
    QTest::addColumn<QRect>("textRect");
    QTest::addColumn<QRect>("expectedText");
    QTest::newRow("text only") << ""
                               << "" << QRect() << QRect(110, 52, 200, 20);
    QTest::newRow("animation without picture") << "fx"
                                               << "" << QRect() << QRect(110, 52, 160, 20);
    QTest::newRow("animation and picture") << "fx"
                                           << "http://127.0.0.1:1/bg.png" << QRect() << QRect(110, 52, 200, 20);
    QTest::newRow("own text rectangle") << ""
                                        << "" << QRect(12, 30, 320, 50) << QRect(12, 30, 320, 50);
}

void TestBannerQueues::scrollDefaultLayout()
{
    QFETCH(QString, animationName);
    QFETCH(QString, imageUrl);
    QFETCH(QRect, textRect);
    QFETCH(QRect, expectedText);

    VScrollAnimation banner;
    ScrollBannerItem item = scrollItem("布局");
    item.animationName = animationName;
    item.imageUrl = imageUrl;
    item.textRect = textRect;
    banner.addBannerItem(item);
    // The geometry is read straight after adding, before the event loop runs, so the picture
    // address only has to be non-empty and no download has to succeed.
    QCOMPARE(banner.findChild<VMarqueeLabel*>("labelText")->geometry(), expectedText);
    QCOMPARE(banner.findChild<QLabel*>("labelImage")->geometry(), QRect(0, 22, 350, 76));
    QCOMPARE(banner.findChild<FlashView*>("widgetFlash")->geometry(), QRect(0, -20, 340, 120));
    QCOMPARE(banner.findChild<QLabel*>("labelLogo")->geometry(), QRect(40, 40, 40, 40));
    // The mask joins the picture and the animation area, in the banner's own coordinates. The
    // picture reaches further right (350 against 340) and the animation starts higher (-20 against
    // 22), so neither rectangle alone would do.
    QCOMPARE(banner.mask(), QRegion(QRect(0, 22, 350, 76)).united(QRect(0, -20, 340, 120)));
}

// A styled text item uses a label of its own within the frame. The ordinary label stays empty, the
// mask shrinks to the frame, and the display time comes from the label that really scrolls.
void TestBannerQueues::scrollStyleTextMask()
{
    VScrollAnimation banner;
    banner.resize(400, 100);
    ScrollBannerItem item = scrollItem("纯文字横幅");
    item.styleText = true;
    item.roomId = "LR7";
    banner.addBannerItem(item);
    auto* frame = banner.findChild<QFrame*>("frameStyle");
    QVERIFY(frame->isVisible());
    QCOMPARE(banner.findChild<VMarqueeLabel*>("labelStyleText")->text(), QString("纯文字横幅"));
    QVERIFY(banner.findChild<VMarqueeLabel*>("labelText")->text().isEmpty());
    QCOMPARE(banner.mask(), QRegion(frame->geometry()));
    QCOMPARE(banner.displayTimer().interval(), banner.findChild<VMarqueeLabel*>("labelStyleText")->scrollDuration(60));
}

// Covers two local avatars first and then a file that does not exist, on the same banner, so the
// second part also shows that the old pictures are taken away.
void TestBannerQueues::scrollLocalAvatars()
{
    QVERIFY(m_dir.isValid());
    const QString first = m_dir.filePath("a.png");
    const QString second = m_dir.filePath("b.png");
    QVERIFY(QImage::fromData(pngBytes(Qt::red)).save(first));
    QVERIFY(QImage::fromData(pngBytes(Qt::blue)).save(second));

    VScrollAnimation banner;
    ScrollBannerItem item = scrollItem("两位用户");
    item.avatarKind = 1;
    item.avatarPath = first;
    item.avatarPathCP = second;
    item.avatarRect = QRect(30, 30, 36, 36);
    banner.addBannerItem(item);

    // Decoded on a pool thread.
    QTRY_VERIFY(!banner.findChild<QLabel*>("labelLogo")->pixmap(Qt::ReturnByValue).isNull());
    QTRY_VERIFY(!banner.findChild<QLabel*>("labelLogoCP")->pixmap(Qt::ReturnByValue).isNull());
    const QPixmap one = banner.findChild<QLabel*>("labelLogo")->pixmap(Qt::ReturnByValue);
    const QPixmap two = banner.findChild<QLabel*>("labelLogoCP")->pixmap(Qt::ReturnByValue);
    QCOMPARE(banner.findChild<QLabel*>("labelLogo")->geometry(), QRect(30, 30, 36, 36));
    // The 64 by 64 source is scaled to the avatar rectangle of 36 by 36.
    QCOMPARE(one.size(), QSize(36, 36));
    // Round: the corners are empty, the centre has the picture.
    const QImage a = one.toImage();
    const QImage b = two.toImage();
    // The circle has its centre at (18, 18) and a radius of 18. The corner lies about 25 pixels
    // away from it and stays transparent.
    QCOMPARE(qAlpha(a.pixel(0, 0)), 0);
    QCOMPARE(QColor(a.pixel(18, 18)), QColor(Qt::red));
    QCOMPARE(QColor(b.pixel(18, 18)), QColor(Qt::blue));

    // A missing file leaves an empty picture, is logged, and the banner shows anyway.
    banner.clearBanner();
    // Created only now, so it holds nothing from the successful loads above.
    CvLogCapture log;
    item.avatarPath = m_dir.filePath("missing.png");
    // Leaves one failing file, so the later count of exactly one log line refers to that file
    // alone.
    item.avatarPathCP.clear();
    banner.addBannerItem(item);
    // Checked without waiting: the red avatar of the earlier item must already be gone when the
    // new one is shown.
    QVERIFY(banner.findChild<QLabel*>("labelLogo")->pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(banner.isVisible());
    QTRY_VERIFY(log.joined().contains(QStringLiteral("滚动横幅头像图片不存在")));
    QVERIFY(log.joined().contains(item.avatarPath));
    // One line for the failure: the continuations after it log nothing.
    for (int round = 0; round < 5; ++round)
        QCoreApplication::processEvents();
    QCOMPARE(log.joined().count(QStringLiteral("滚动横幅头像图片不存在")), 1);
    QVERIFY2(!log.joined().contains(QStringLiteral("横幅图片加载失败")), qPrintable(log.joined()));
}

// Three pictures are fetched for one item: one by a relative path, two by full addresses.
void TestBannerQueues::scrollDownloadsAvatarAndBackground()
{
    PictureServer server(false);
    // Relative avatar paths are put behind this base, so "user/1.png" is requested as
    // "/img/user/1.png". It has to be set before the item is added, since that starts the
    // downloads.
    VGlobalConfig::getInstance()->setConfig("ImageResServer", server.base() + "/img/");

    CvLogCapture log;
    VScrollAnimation banner;
    ScrollBannerItem item = scrollItem("下载头像");
    item.avatarKind = 2;
    item.avatarPath = "user/1.png"; // below the image server
    item.avatarPathCP = server.base() + "/cp/2.png"; // full address
    item.imageUrl = server.base() + "/bg.png";
    banner.addBannerItem(item);

    auto* logo = banner.findChild<QLabel*>("labelLogo");
    auto* logoCP = banner.findChild<QLabel*>("labelLogoCP");
    auto* image = banner.findChild<QLabel*>("labelImage");
    QTRY_VERIFY_WITH_TIMEOUT(!logo->pixmap(Qt::ReturnByValue).isNull(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!logoCP->pixmap(Qt::ReturnByValue).isNull(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!image->pixmap(Qt::ReturnByValue).isNull(), 10000);
    QCOMPARE(QColor(image->pixmap(Qt::ReturnByValue).toImage().pixel(5, 5)), QColor(Qt::green));
    // The item gives no avatarRect, so the 64 by 64 picture is scaled to the default logo size of
    // 40 by 40.
    QCOMPARE(logo->pixmap(Qt::ReturnByValue).size(), QSize(40, 40));
    // The first avatar's download is logged with its size in bytes.
    const QString done = QStringLiteral("横幅的头像请求完成。大小：%1。 错误码：").arg(pngBytes(Qt::green).size());
    QVERIFY2(log.joined().contains(QStringLiteral("开始请求横幅的头像")), qPrintable(log.joined()));
    QVERIFY2(log.joined().contains(done), qPrintable(log.joined()));
    // Downloaded pictures are decoded off the GUI thread.
    QVERIFY(VImageLoader::lastDecodingThread() != QThread::currentThread());
    // The three requests run side by side and may arrive in any order.
    server.paths.sort();
    QCOMPARE(server.paths, (QStringList { "/bg.png", "/cp/2.png", "/img/user/1.png" }));
}

// The silent server keeps the download open, so the banner is certain to be destroyed while a
// request is still in progress.
void TestBannerQueues::scrollDestroyAbortsDownloads()
{
    PictureServer server(true);
    auto* banner = new VScrollAnimation;
    ScrollBannerItem item = scrollItem("慢");
    item.avatarKind = 2;
    item.avatarPath = server.base() + "/slow.png";
    banner->addBannerItem(item);
    // Waits until the server has seen the request; deleting earlier could end the banner before a
    // connection exists, and the disconnect awaited below might then not come.
    QTRY_COMPARE_WITH_TIMEOUT(server.paths.size(), 1, 10000);

    // Created after the request has started, so it counts only the signal sent while the banner is
    // being destroyed.
    QSignalSpy aborted(banner, &VScrollAnimation::sigAbortRequest);
    delete banner;
    QCOMPARE(aborted.count(), 1);
    // The connection is dropped, nothing touches the gone banner.
    QTRY_COMPARE_WITH_TIMEOUT(server.disconnects, 1, 10000);
}

void TestBannerQueues::scrollClickEntersRoom()
{
    VScrollAnimation banner;
    banner.resize(400, 100);
    ScrollBannerItem item = scrollItem("点击进房");
    item.roomId = "LR9";
    banner.addBannerItem(item);
    // The banner is not shown explicitly: adding the item does it, so the wait has to come after
    // addBannerItem().
    QVERIFY(QTest::qWaitForWindowExposed(&banner));
    QTest::mouseClick(&banner, Qt::LeftButton, {}, QPoint(100, 50));
    QCOMPARE(m_entered, QStringList { "LR9" });

    m_inRoom = false;
    QTest::mouseClick(&banner, Qt::LeftButton, {}, QPoint(100, 50));
    // Still one entry: the second click, made while the viewer is in no room, adds nothing to the
    // list.
    QCOMPARE(m_entered, QStringList { "LR9" });
}

// The shown banner stays; the oldest waiting ones make room.
// As a window of its own over the room window (its title strip), the banner
// takes clicks only while it shows one: idle, they reach the window under it.
void TestBannerQueues::moveIdleLetsClicksThrough()
{
    QWidget room;
    room.setGeometry(200, 200, 600, 400);
    room.show();
    QVERIFY(QTest::qWaitForWindowExposed(&room));
    auto* banner = new VMoveAnimation(&room);
    banner->setAttribute(Qt::WA_TranslucentBackground);
    // Turns the child into a window of its own. Changing window flags hides a widget, so show()
    // has to follow, and only then is there a window handle for clicksThrough to read.
    banner->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    banner->move(room.mapToGlobal(QPoint(200, 8)));
    banner->show();
    QVERIFY(QTest::qWaitForWindowExposed(banner));
    // Asks the native window rather than the widget, because its flag decides whether input goes
    // to the window below. The handle is fetched on each call, so a window made anew in between is
    // handled too.
    const auto clicksThrough
        = [banner] { return banner->windowHandle()->flags().testFlag(Qt::WindowTransparentForInput); };
    QVERIFY(clicksThrough());
    banner->addItem(moveItem("a", QStringLiteral("880001")));
    QVERIFY(banner->findChild<QFrame*>("frame")->isVisible());
    QVERIFY(!clicksThrough());
    QVERIFY(QMetaObject::invokeMethod(banner, "sltStopAnimation", Qt::DirectConnection));
    QVERIFY(clicksThrough());
    banner->addItem(moveItem("b", QStringLiteral("880001")));
    QVERIFY(!clicksThrough());
    banner->clearQueue();
    // Clearing is a second way to become idle besides ending the last item, and it has to make the
    // window transparent for input as well.
    QVERIFY(clicksThrough());
    // Shown again with the room window, still idle.
    banner->hide();
    banner->show();
    QVERIFY(QTest::qWaitForWindowExposed(banner));
    QVERIFY(clicksThrough());
}

// The limit includes the shown item. Each of the last five additions drops the oldest waiting one,
// so m1 to m5 go while m0 stays on screen, and m6 (extra + 1) follows it.
void TestBannerQueues::moveQueueCapped()
{
    VMoveAnimation banner;
    const int extra = 5;
    for (int i = 0; i < VMoveAnimation::kMaxQueued + extra; ++i)
        banner.addItem(moveItem(QStringLiteral("m%1").arg(i)));
    QCOMPARE(banner.queueSize(), VMoveAnimation::kMaxQueued);
    QCOMPARE(headText(banner, "labelText1"), QStringLiteral("m0"));
    stopHead(&banner);
    QCOMPARE(headText(banner, "labelText1"), QStringLiteral("m%1").arg(extra + 1));
    QCOMPARE(banner.queueSize(), VMoveAnimation::kMaxQueued - 1);
}

// Same rule as in moveQueueCapped: s0 stays, s1 to s5 are dropped and s6 comes next.
void TestBannerQueues::scrollQueueCapped()
{
    VScrollAnimation banner;
    const int extra = 5;
    for (int i = 0; i < VScrollAnimation::kMaxQueued + extra; ++i)
        banner.addBannerItem(scrollItem(QStringLiteral("s%1").arg(i)));
    QCOMPARE(banner.queueSize(), VScrollAnimation::kMaxQueued);
    auto* text = banner.findChild<VMarqueeLabel*>("labelText");
    QCOMPARE(text->text(), QStringLiteral("s0"));
    stopHead(&banner);
    QCOMPARE(text->text(), QStringLiteral("s%1").arg(extra + 1));
    QCOMPARE(banner.queueSize(), VScrollAnimation::kMaxQueued - 1);
}

// The first row must be stopped by its announced length, since just 1024 bytes of body follow. The
// second announces nothing, so the received bytes have to be counted, and one byte over the cap is
// enough. The third sends nothing and can end only by time-out.
void TestBannerQueues::scrollDownloadsCappedAndTimed_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<qint64>("sent");
    const qint64 over = VScrollAnimation::kMaxPictureBytes + 1;
    QTest::newRow("Content-Length over the cap")
        << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(over) + "\r\n\r\n") << qint64(1024);
    QTest::newRow("no length, body over the cap")
        << QByteArray("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\n\r\n") << over;
    QTest::newRow("never answers") << QByteArray() << qint64(0);
}

// Each reply stays open: only the cap or the time-out can end it.
void TestBannerQueues::scrollDownloadsCappedAndTimed()
{
    QFETCH(QByteArray, head);
    QFETCH(qint64, sent);
    const bool silent = head.isEmpty();
    // 200 ms makes the silent row end quickly. For the other rows ten minutes lie far beyond the
    // 10 second waits below, so a disconnect there must come from the size cap.
    VGlobalConfig::getInstance()->setConfig("HttpTimeoutMs", silent ? "200" : "600000");
    // Handles each connection alike and does not close it. In the silent row both writes are
    // empty, so the client gets no bytes at all.
    CvRawServer server([head, sent](QTcpSocket* socket, const QByteArray&) {
        socket->write(head);
        socket->write(QByteArray(sent, 'p'));
    });
    QVERIFY(server.listen());

    VScrollAnimation banner;
    ScrollBannerItem item = scrollItem("大图");
    item.persistent = true; // its end would abort the downloads too
    item.avatarKind = 2;
    item.avatarPath = server.url("http", "/avatar.png");
    item.imageUrl = server.url("http", "/bg.png");
    banner.addBannerItem(item);
    // One connection for the avatar and one for the background; both must open before both can be
    // seen to end.
    QTRY_COMPARE_WITH_TIMEOUT(server.connections(), 2, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(server.disconnects(), 2, 10000);
    // A download that was cut off must leave no picture behind, neither as avatar nor as
    // background.
    QVERIFY(banner.findChild<QLabel*>("labelLogo")->pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(banner.findChild<QLabel*>("labelImage")->pixmap(Qt::ReturnByValue).isNull());
}

// The moc file is included below because the class with Q_OBJECT is declared in this source file
// and not in a header.
CV_TEST_MAIN(TestBannerQueues)
#include "tst_bannerqueues.moc"
