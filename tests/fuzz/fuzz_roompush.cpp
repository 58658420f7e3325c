// A push into the room window: the first byte picks one of the names the
// window registers (its rest over the name count picks the route), the rest
// is the message body, parsed with that name's schema as the push channel
// does. The message reaches one room window, made once per process, shown
// and subscribed to the pushes of its room, either by the live manager's
// forward or by the push channel, which the live manager also hears (and may
// forward the same message again). Windows a push opens are closed after
// it; more of them than a window keeps stops the run.

#include "FuzzSupport.h"
#include "RoomPushNames.h"
#include "VGlobalConfig.h"
#include "VLiveMgr.h"
#include "VLivePanel.h"
#include "VProtoBufMessage.h"
#include "VProtoKeyMgr.h"
#include "VWsComm.h"

#include <QApplication>
#include <QEvent>
#include <QSet>
#include <QWidget>

namespace {
// Windows the pushes may leave behind, closed, before they count as piling up.
constexpr int kMaxNewWindows = 32;

struct RoomUnderPush
{
    VLivePanel* panel = nullptr;
    int keys[kRoomPushCount] = {};
    QSet<QWidget*> ownWindows;
};

void makeWidgetApp()
{
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The page views of the window draw without OpenGL, which the offscreen platform lacks.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    qInstallMessageHandler(CvFuzz::quietMessages);
    // Left to the operating system at exit, as CvFuzz::app() does.
    new QApplication(CvFuzz::appArgc(), CvFuzz::appArgv());
}

// Queued calls run (also those a queued call queues) and the widgets let go of are deleted.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QSet<QWidget*> windowsNow()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return QSet<QWidget*>(windows.begin(), windows.end());
}

RoomUnderPush& room()
{
    static RoomUnderPush* made = nullptr;
    if (made)
        return *made;
    makeWidgetApp();
    VLiveMgr::install();
    if (!VProtoKeyMgr::getInstance()->loadProtoKeyFromFile(QStringLiteral(CV_FUZZ_PROTOKEY_FILE)))
        CvFuzz::fail("cannot load the push names");
    VGlobalConfig* config = VGlobalConfig::getInstance();
    config->setConfig(QStringLiteral("userId"), QStringLiteral("10001"));
    config->setConfig(QStringLiteral("roomId"), QStringLiteral("LP10002"));
    // No server: the requests a push makes fail at once instead of waiting on a clock.
    config->setConfig(QStringLiteral("KxServer"), QString());

    made = new RoomUnderPush;
    for (int i = 0; i < kRoomPushCount; ++i) {
        made->keys[i] = VProtoKeyMgr::getInstance()->value(QString::fromLatin1(kRoomPushes[i])).toInt();
        if (made->keys[i] == 0)
            CvFuzz::fail("a room push without key");
    }
    made->panel = new VLivePanel;
    made->panel->connectRoomPushes();
    made->panel->show();
    settle();
    made->ownWindows = windowsNow();
    return *made;
}

void closeNewWindows(const RoomUnderPush& r)
{
    int left = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (r.ownWindows.contains(w))
            continue;
        if (w->isVisible())
            w->close();
        ++left;
    }
    settle();
    if (left > kMaxNewWindows)
        CvFuzz::fail("the room's pushes pile up windows");
}
} // namespace

// The window is made before the first input, so that its first layout and
// paint (seconds under the sanitizers) do not count as that input's time.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    room();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    RoomUnderPush& r = room();
    const int index = data[0] % kRoomPushCount;
    const bool byPushChannel = (data[0] / kRoomPushCount) % 2 == 1;
    const VProtoMsgPtr msg = VProtoBufMessage::createByTypeName(QString::fromLatin1(kRoomPushes[index]));
    if (!msg || !msg->isValid())
        CvFuzz::fail("a room push without schema");
    // A body that does not parse is dropped by the push channel.
    if (!msg->parse(CvFuzz::bytesOf(data + 1, size - 1)))
        return 0;
    if (byPushChannel)
        emit VWsComm::getInstance()->sigRecvBroadCast(r.keys[index], msg);
    else
        emit VLiveMgr::getInstance()->sigTranRecvBroadCast(r.keys[index], msg);
    settle();
    closeNewWindows(r);
    return 0;
}
