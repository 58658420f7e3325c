// The windows the live manager's pushes open, through its push dispatch with
// the real windows: after a burst of one kind and the user closing what
// shows, the windows are gone, not kept hidden.
#include "CvShownWindows.h"
#include "LiveTestSupport.h"
#include "VGlobalConfig.h"
#include "VH5PageWindow.h"
#include "VLiveMgr.h"
#include "WebEngineTestMain.h"

#include <QApplication>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <functional>
#include <memory>

namespace {
const QString kOwnId = QStringLiteral("10001");
constexpr int kBurst = 1000;
// A page window holds a web view, a tenth of a second and more to make on a
// loaded machine: fewer of them, still far more than a kind may keep.
constexpr int kPageBurst = 200;
// The failed loads of a burst of pages on a loaded machine.
constexpr int kSettleMs = 180000;
// Windows a kind may keep for reuse.
constexpr int kKeptWindows = 2;

using Fill = std::function<void(VProtoBufMessage&, int)>;

// A row of the burst tests. send() builds a new message by name for each push and lets fill write
// into it with the push's index; an empty fill sends the message as it was built. The index lets a
// row vary its pushes, so that a burst is not one window asked for again and again.
struct PopupPush
{
    const char* tag;
    QString name;
    Fill fill;
    // Also decides which test runs the row: addRows() takes a burst equal to kPageBurst as the
    // mark of a page row. A row without pages that was given 200 would move to the page test.
    int burst = kBurst;
    // Pages come from a server that answers (else one that refuses).
    bool served = false;
};

const QList<PopupPush>& popupPushes()
{
    // Built on the first call and kept to the end of the program, so the reference to a row that
    // burstThenClose() holds stays valid through the whole burst.
    static const QList<PopupPush> pushes = {
        { "toast box", QStringLiteral("BroadcastResult.ToastBroadcast"),
          [](VProtoBufMessage& m, int i) { m.setInt32(QStringLiteral("code"), 5000 + i); } },
        { "activity page", QStringLiteral("ActivityResult.PopupBox"),
          [](VProtoBufMessage& m, int i) {
              // The address is relative; burstThenClose() points H5WebServer at the row's server
              // before the burst. The index makes each page a different one, from act/box0.html to
              // act/box199.html.
              m.setString(QStringLiteral("url"), QStringLiteral("act/box%1.html").arg(i));
          },
          kPageBurst },
        { "activity page that loads", QStringLiteral("ActivityResult.PopupBox"),
          [](VProtoBufMessage& m, int i) {
              m.setString(QStringLiteral("url"), QStringLiteral("act/ok%1.html").arg(i));
          },
          kPageBurst, true },
        { "activity pages", QStringLiteral("ActivityResult.PopupBoxs"),
          [](VProtoBufMessage& m, int i) {
              m.addString(QStringLiteral("urls"), QStringList { QStringLiteral("act/boxs%1.html").arg(i) });
          },
          kPageBurst },
        { "pop-up box page", QStringLiteral("BroadcastResult.PopupBoxBroadcast"),
          [](VProtoBufMessage& m, int i) {
              m.setString(QStringLiteral("url"), QStringLiteral("act/pb%1.html").arg(i));
          },
          kPageBurst },
        { "big-shot level page", QStringLiteral("BroadcastResult.PKBigShotLevelUpBroadCast"),
          [](VProtoBufMessage& m, int i) {
              m.setString(QStringLiteral("detailUrl"), QStringLiteral("act/pk%1.html").arg(i));
          },
          kPageBurst },
        { "god-noble tip", QStringLiteral("NobleResult.GodNobleNotifyBroadcast"),
          [](VProtoBufMessage& m, int) { m.setString(QStringLiteral("userId"), kOwnId); } },
        { "safe-mode pop-up", QStringLiteral("BroadcastResult.SafeModeNoticeBroadcast"), Fill() },
        { "consumption limit", QStringLiteral("BroadcastResult.consumeTipsBroadCast"),
          [](VProtoBufMessage& m, int) { m.setInt32(QStringLiteral("type"), 1); } },
        { "confirm window", QStringLiteral("BroadcastResult.ShowConfirmWindowsBroadcast"),
          [](VProtoBufMessage& m, int i) {
              m.setInt32(QStringLiteral("type"), 1);
              m.setString(QStringLiteral("title"), QStringLiteral("确认%1").arg(i));
          } },
        { "summon notice", QStringLiteral("BrotherGroupResult.summerBroBroadcast"),
          [](VProtoBufMessage& m, int i) { m.setString(QStringLiteral("roomId"), QString::number(110032000 + i)); } },
        { "room mode box", QStringLiteral("LiveResult.UpdateRoomModeBroadcast"),
          [](VProtoBufMessage& m, int i) { m.setInt32(QStringLiteral("roomMode"), i % 2 ? 6 : 0); } },
        { "dialog or toast", QStringLiteral("MessageResult.ShowDialoagOrToastBroadcast"),
          [](VProtoBufMessage& m, int i) {
              // Alternates 1, 2, 1, 2 over the burst, so both values come 500 times in 1000 pushes
              // and the limit on kept windows holds for the mix.
              m.setInt32(QStringLiteral("showType"), 1 + i % 2);
              m.setString(QStringLiteral("content"), QStringLiteral("提示%1").arg(i));
          } },
    };
    return pushes;
}

// A local port that refuses: the page loads fail at once.
quint16 refusingPort()
{
    // Listens without naming a port, so the system picks a free one, and then closes, which leaves
    // a number nobody listens on. 0 tells initTestCase() that listening failed.
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost))
        return 0;
    // Read before close(): a server that does not listen reports port 0.
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

// A burst logs thousands of lines; only warnings and worse are kept.
QtMessageHandler g_testLog = nullptr;

// Names the two kinds to drop instead of comparing numbers, since QtInfoMsg (4) stands above
// QtFatalMsg (3) in the enumeration. The check of g_testLog covers a message that comes before
// initTestCase() has stored the previous handler.
void warningsOnly(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtDebugMsg && type != QtInfoMsg && g_testLog)
        g_testLog(type, context, text);
}

// Answers every request with a small page and closes the connection.
class PageServer : public QTcpServer
{
public:
    PageServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several waiting connections, so the loop
            // takes them until there is none.
            while (QTcpSocket* socket = nextPendingConnection()) {
                // A request may arrive in several reads. The buffer is shared because the lambda
                // is const and is copied into the connection; it collects bytes until the blank
                // line that ends the headers.
                const auto request = std::make_shared<QByteArray>();
                connect(socket, &QTcpSocket::readyRead, socket, [socket, request] {
                    request->append(socket->readAll());
                    if (!request->contains("\r\n\r\n"))
                        return;
                    const QByteArray page = "<html><body><p>activity</p></body></html>";
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: "
                                  + QByteArray::number(page.size()) + "\r\n\r\n" + page);
                    // Closes after the written bytes have gone out, so the page is not cut off.
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
};

QSet<QWidget*> topLevels()
{
    const QWidgetList widgets = QApplication::topLevelWidgets();
    return QSet<QWidget*>(widgets.cbegin(), widgets.cend());
}
} // namespace

class TestLivePopups : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void closedPopupsAreFreed_data() { addRows(false); }
    void closedPopupsAreFreed() { burstThenClose(); }
    void closedPageWindowsAreFreed_data() { addRows(true); }
    void closedPageWindowsAreFreed() { burstThenClose(); }

private:
    static void addRows(bool pages);
    void burstThenClose();
    void send(const PopupPush& push, int i);
    PageServer pageServer;
    QString refusingServer;
};

void TestLivePopups::initTestCase()
{
    g_testLog = qInstallMessageHandler(warningsOnly);
    loadLivePushKeys();
    const quint16 port = refusingPort();
    QVERIFY(port != 0);
    refusingServer = QStringLiteral("http://127.0.0.1:%1/").arg(port);
    QVERIFY(pageServer.listen(QHostAddress::LocalHost));
}

void TestLivePopups::init()
{
    VGlobalConfig* config = VGlobalConfig::getInstance();
    config->setConfig(QStringLiteral("userId"), kOwnId);
    config->setConfig(QStringLiteral("roomId"), QString());
    // The real windows, not a recorder.
    VLiveMgr::getInstance()->setActivityPageHook(nullptr);
    VLiveMgr::getInstance()->setNoticeHook(nullptr);
}

// Page windows whose loads are still under way when the last row passed
// (a row allows a few): their web pages must go before the web engine does.
void TestLivePopups::cleanupTestCase()
{
    // Iterates over a copy of the widget list, so a deletion does not disturb the loop. A page
    // window that is not set to delete itself on close is left alone.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<VH5PageWindow*>(widget) && widget->testAttribute(Qt::WA_DeleteOnClose))
            delete widget;
    }
}

void TestLivePopups::send(const PopupPush& push, int i)
{
    const VProtoMsgPtr msg = makeLivePush(push.name);
    QVERIFY(msg && msg->isValid());
    if (push.fill)
        push.fill(*msg, i);
    // A direct call: the handler has run when this returns, so the windows of push i are asked for
    // before push i + 1 is built.
    QVERIFY(QMetaObject::invokeMethod(VLiveMgr::getInstance(), "sltRecvBroadCast", Qt::DirectConnection,
                                      Q_ARG(int, livePushKey(push.name)), Q_ARG(VProtoMsgPtr, msg)));
}

void TestLivePopups::addRows(bool pages)
{
    QTest::addColumn<int>("row");
    for (int row = 0; row < popupPushes().size(); ++row) {
        // Both sides are booleans: with pages true the page rows pass, with pages false the
        // others, so no row runs in both tests.
        if ((popupPushes().at(row).burst == kPageBurst) == pages)
            QTest::newRow(popupPushes().at(row).tag) << row;
    }
}

void TestLivePopups::burstThenClose()
{
    QFETCH(int, row);
    const PopupPush& push = popupPushes().at(row);
    QVERIFY(livePushKey(push.name) != 0);
    // Without a handler the burst would open nothing, and the count at the end would pass without
    // having tested anything.
    QVERIFY(VLiveMgr::getInstance()->hasPushHandler(livePushKey(push.name)));
    const QString server = QStringLiteral("http://127.0.0.1:%1/").arg(pageServer.serverPort());
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("H5WebServer"), push.served ? server : refusingServer);

    // Taken for each row, so windows kept from an earlier row belong to the base and are not
    // charged to this one.
    const QSet<QWidget*> before = topLevels();
    const int windowsBefore = before.size();
    for (int i = 0; i < push.burst; ++i) {
        send(push, i);
        // A failed check in send() returns from send() only; without this look the loop would go
        // on through the rest of the burst.
        if (QTest::currentTestFailed())
            return;
    }
    // The expression is evaluated again while events run, so windows that appear or are freed late
    // are still dealt with. With 3 windows before the burst, at most 5 may remain, whether 200 or
    // 1000 pushes were sent.
    QTRY_VERIFY2_WITH_TIMEOUT(closeShownWindows(before) <= windowsBefore + kKeptWindows,
                              qPrintable(QStringLiteral("%1 windows before the pushes, %2 after")
                                             .arg(windowsBefore)
                                             .arg(QApplication::topLevelWidgets().size())),
                              kSettleMs);
}

CV_WEBENGINE_TEST_MAIN(TestLivePopups)
#include "tst_livepopups.moc"
