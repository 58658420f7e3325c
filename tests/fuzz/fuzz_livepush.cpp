// A push body into the live manager (built once per process) through its
// dispatch: the push websocket's push signal, queued to the push table.
// Input: byte 0 picks a push name among those the live manager handles (its
// push table over the shipped config/ProtoKey.json, sorted by name), byte 1
// is the room state (LiveStateBits in FuzzLivePushes.h), the rest is the
// message of that push name's schema. Whatever the push opens is closed
// after it, as the user would, and the windows must not pile up across inputs.

#include "CvShownWindows.h"
#include "FuzzLivePushes.h"
#include "KxServerComm.h"
#include "vActivityWebResultManager.h"
#include "VGlobalConfig.h"
#include "VH5PageWindow.h"
#include "VLiveMgr.h"
#include "VProtoBufMessage.h"
#include "VProtoKeyMgr.h"
#include "VWsComm.h"

#include <QApplication>

#include <algorithm>

namespace {
using namespace CvFuzz;

// Windows a push kind may keep for reuse, over those after the first input.
constexpr int kKeptWindows = 16;

const QString kOwnId = QStringLiteral("10001");
const QString kAnchorId = QStringLiteral("10002");
const QString kRoomId = QStringLiteral("LP10002");
const QString kLiveRoomId = QStringLiteral("10002");

QApplication* widgetApp()
{
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return existing;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietMessages);
    return new QApplication(appArgc(), appArgv());
}

void applyState(VLiveMgr* live, unsigned state)
{
    VGlobalConfig* config = VGlobalConfig::getInstance();
    const bool inRoom = state & kStateInRoom;
    live->currentRoomId = inRoom ? kRoomId : QString();
    live->inRoom = inRoom;
    live->roomEntered = inRoom;
    config->setConfig(QStringLiteral("roomId"), inRoom ? kRoomId : QString());
    live->playback = state & kStatePlayback;
    live->roomType = int((state >> kStateRoomTypeShift) & 0x3);
    live->liveRoomId = (state & kStateLiveRoom) ? kLiveRoomId : QString();
    live->liveUserId = (state & kStateLiveUser) ? kAnchorId : QString();
    live->roomState = (state & kStateRoomOpen) ? 1 : 0;
    config->setConfig(QStringLiteral("userId"), (state & kStateOwnIsAnchor) ? kAnchorId : kOwnId);
}

// The shared browser of the pushes' pages: it takes each address and loads
// nothing.
class UnloadedPages : public VH5PageWindow
{
public:
    void loadUrl(const QString&, bool) override { }
};

bool webEngineStarted()
{
    const QWidgetList widgets = QApplication::allWidgets();
    return std::any_of(widgets.cbegin(), widgets.cend(),
                       [](const QWidget* w) { return w->inherits("QWebEngineView"); });
}

// Closes every shown window as its close button does, fails what the push
// asked of the (absent) server and runs what that leaves to do.
int settle()
{
    QCoreApplication::processEvents();
    KxServerComm::getInstance()->shutdown();
    QCoreApplication::processEvents();
    if (webEngineStarted())
        fail("a push started the web engine");
    return closeShownWindows();
}

VLiveMgr* liveMgr()
{
    static VLiveMgr* live = nullptr;
    if (live)
        return live;
    if (!VProtoKeyMgr::getInstance()->loadProtoKeyFromFile(QStringLiteral(CV_FUZZ_PROTOKEY_FILE)))
        fail("cannot load the push names");
    VGlobalConfig* config = VGlobalConfig::getInstance();
    config->setConfig(QStringLiteral("userId"), kOwnId);
    // Pages are resolved against this server, then dropped: no web engine
    // starts (settle() fails an input that starts it).
    config->setConfig(QStringLiteral("H5WebServer"), QStringLiteral("http://h5.invalid/h5/"));
    VLiveMgr::install();
    live = VLiveMgr::getInstance();
    live->setActivityPageHook([](const QString&, bool) {});
    vActivityWebResultManager::getInstance()->setBrowserMaker([] { return new UnloadedPages; });
    return live;
}

const LivePushes& pushes()
{
    static const LivePushes handled = [] {
        LivePushes found = handledLivePushes(liveMgr(), QStringLiteral(CV_FUZZ_PROTOKEY_FILE));
        if (found.names.isEmpty())
            fail("the live manager handles no push");
        return found;
    }();
    return handled;
}

int& windowsAfterFirst()
{
    static int count = -1;
    return count;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    widgetApp();
    VLiveMgr* live = liveMgr();
    const LivePushes& handled = pushes();
    if (size < size_t(kLivePushHeaderBytes))
        return 0;
    const int index = data[0] % handled.names.size();
    const VProtoMsgPtr msg = VProtoBufMessage::createByTypeName(handled.names.at(index));
    if (!msg || !msg->isValid())
        fail("a handled push name has no schema");
    // The websocket drops a body that does not parse; so does this.
    if (!msg->parse(bytesOf(data + kLivePushHeaderBytes, size - kLivePushHeaderBytes)))
        return 0;
    applyState(live, data[1]);
    emit VWsComm::getInstance()->sigRecvBroadCast(handled.keys.at(index), msg);
    const int windows = settle();
    if (windowsAfterFirst() < 0)
        windowsAfterFirst() = windows;
    else if (windows > windowsAfterFirst() + kKeptWindows)
        fail("closed pop-up windows pile up");
    return 0;
}
