/*
 * Implements the cloud as a thin front: a call that needs the engine copies its arguments into a
 * task, and schedule posts that task to the worker, which runs it against the engine. Render
 * views, volumes, devices and callback registration are handled directly on the calling thread,
 * and several settings are just logged. One shared instance lives in a mutex-guarded holder next
 * to the destroy listeners. It is made on first request and ends through an explicit destroy, the
 * application's post routine or static destruction.
 */
#include "VTrtcCloud.h"

#include "VTrtcCallbackHub.h"
#include "VTrtcDeviceManager.h"
#include "VTrtcEngine.h"
#include "VTrtcLogFile.h"
#include "VTrtcPresence.h"
#include "VTrtcRenderHub.h"
#include "VTrtcWorker.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QString>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <map>
#include <mutex>

using namespace liteav;

namespace {

const char kSdkVersion[] = "1.0.0.1-local";

// The shared cloud. It is stopped when the application object goes away, or
// at the latest when this holder is destroyed at exit.
struct SharedCloud
{
    // Runs before the first cloud is made. Any function-local static first built in here is
    // finished before this holder is, and so is destroyed after it.
    SharedCloud() { VTrtcLogFile::prepareCategory(); }
    // Without the exit routine (no application) the cloud goes with the
    // statics: its holders still hear of it first.
    ~SharedCloud()
    {
        // A null cloud means that none was made or that destroyShared has already told the
        // listeners. Otherwise they are called in the destructor body, because the members, and
        // the cloud with them, are destroyed after it.
        if (!cloud)
            return;
        for (const auto& entry : listeners)
            entry.second();
    }
    std::mutex mutex;
    std::unique_ptr<VTrtcCloud> cloud;
    std::map<int, std::function<void()>> listeners;
    int nextListener = 0;
};

SharedCloud& sharedCloud()
{
    // A function-local static is built on first use, and the language makes that first use
    // thread-safe.
    static SharedCloud shared;
    return shared;
}

// Building a std::string from a null pointer is undefined, so null becomes an empty string. The
// result owns its characters, which lets a queued task outlive the caller's buffer.
std::string text(const char* value)
{
    return value ? std::string(value) : std::string();
}

QString q(const char* value)
{
    return QString::fromUtf8(value ? value : "");
}

// "" when the configuration can be mixed.
std::string mixProblem(const TRTCTranscodingConfig& config)
{
    // This test comes first so that the loop below never indexes a null array. The first problem
    // found is the one returned.
    if (config.mixUsersArraySize > 0 && !config.mixUsersArray)
        return "mixUsersArray is null";
    if (config.mode == TRTCTranscodingConfigMode_Manual && config.mixUsersArraySize == 0)
        return "no mix users";
    for (uint32_t i = 0; i < config.mixUsersArraySize; ++i) {
        const TRTCMixUser& user = config.mixUsersArray[i];
        if (!user.userId || !*user.userId)
            return "mix user without userId";
        if (user.rect.right < user.rect.left || user.rect.bottom < user.rect.top)
            return "mix user with a bad rectangle";
    }
    return std::string();
}

} // namespace

VTrtcCloud::VTrtcCloud()
    : m_log(std::make_unique<VTrtcLogFile>())
    , m_callbacks(std::make_unique<VTrtcCallbackHub>())
    , m_renders(std::make_unique<VTrtcRenderHub>())
    , m_devices(std::make_unique<VTrtcDeviceManager>())
    , m_worker(std::make_unique<VTrtcWorker>())
{
    // The engine is given references to these four helpers, so they have to exist before it. The
    // worker starts once the engine is there, and the seeded users and the presence sink are
    // queued before the constructor returns.
    m_engine = std::make_unique<VTrtcEngine>(*m_worker, *m_callbacks, *m_renders, *m_log);
    m_worker->start();
    seedFromEnvironment();
    startPresence();
}

VTrtcCloud::~VTrtcCloud()
{
    // Stop the worker before anything else goes: queued tasks hold a raw pointer to the engine and
    // may post to m_presence.
    m_worker->stop();
    // A QObject has to be deleted in the thread it lives in. From another thread deleteLater
    // leaves that to the owning thread's event loop.
    if (m_presence && m_presence->thread() == QThread::currentThread())
        delete m_presence;
    else if (m_presence)
        m_presence->deleteLater();
    m_log->record(QStringLiteral("engine stopped"));
}

VTrtcCloud* VTrtcCloud::shared()
{
    SharedCloud& shared = sharedCloud();
    // Two first callers get the same cloud, since it is created under the lock. The mutex is not
    // recursive, so nothing the constructor runs on this thread may call shared().
    std::lock_guard<std::mutex> lock(shared.mutex);
    if (!shared.cloud) {
        shared.cloud = std::make_unique<VTrtcCloud>();
        // The flag outlives the cloud, so a second cloud made after a destroy does not add the
        // routine again.
        static std::once_flag postRoutine;
        std::call_once(postRoutine, [] { qAddPostRoutine(&VTrtcCloud::destroyShared); });
    }
    return shared.cloud.get();
}

void VTrtcCloud::destroyShared()
{
    SharedCloud& shared = sharedCloud();
    std::unique_ptr<VTrtcCloud> cloud;
    std::map<int, std::function<void()>> listeners;
    {
        std::lock_guard<std::mutex> lock(shared.mutex);
        // Destruction stops the worker, and a thread cannot wait for its own end. Such a call
        // returns with the cloud and its listeners still in place.
        if (shared.cloud && shared.cloud->isEngineThread()) {
            shared.cloud->m_log->warning(
                QStringLiteral("destroyTRTCShareInstance ignored: called from the engine thread"));
            return;
        }
        // After the move the holder is empty, so a second call finds no cloud and no listeners.
        cloud = std::move(shared.cloud);
        // one-shot: a holder of the next cloud registers again
        listeners.swap(shared.listeners);
    }
    // Called outside the lock, so a listener may register again without deadlock, and before the
    // reset, so the old cloud still exists while holders let go of it. The map is sorted by id,
    // which gives the order of registration.
    for (const auto& entry : listeners)
        entry.second();
    // stopped outside the lock: a callback still running may ask for the instance
    cloud.reset();
    // Simulated devices are kept through static calls and do not go with the cloud. Without this
    // the next cloud would seed its cameras on top of the old ones.
    VTrtcDeviceManager::clearSimulated();
}

void VTrtcCloud::seedFromEnvironment()
{
    // "user" or "roomId:user", comma separated
    const QStringList entries
        = qEnvironmentVariable("CV_TRTC_REMOTE_USERS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& entry : entries) {
        // "101:bob" gives room 101 and user bob, and "bob" alone leaves roomId at its default.
        // "x:bob" fails in toUInt and "a:b:c" has three parts, so both are skipped with a warning
        // while the remaining entries still count.
        const QStringList parts = entry.trimmed().split(QLatin1Char(':'));
        VTrtcEngine::SimUser user;
        bool ok = parts.size() <= 2;
        if (ok && parts.size() == 2)
            user.roomId = parts.first().trimmed().toUInt(&ok);
        user.userId = parts.last().trimmed().toUtf8().toStdString();
        if (!ok || user.userId.empty()) {
            m_log->warning(QStringLiteral("CV_TRTC_REMOTE_USERS: entry skipped"));
            continue;
        }
        schedule([user](VTrtcEngine& engine) { engine.addSimUser(user); });
    }
    // Cameras of a machine without one: names, comma separated; their
    // preview is the engine's test pattern.
    const QStringList cameras = qEnvironmentVariable("CV_TRTC_CAMERAS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (int i = 0; i < cameras.size(); ++i) {
        const std::string name = cameras.at(i).trimmed().toUtf8().toStdString();
        // The number follows the position in the list, counting names that are blank after
        // trimming: "A, ,B" gives sim-camera-1 and sim-camera-3. Fully empty parts were dropped by
        // split and use up no number.
        if (!name.empty())
            VTrtcDeviceManager::addSimulated(TXMediaDeviceTypeCamera, { name, "sim-camera-" + std::to_string(i + 1) });
    }
}

// Who publishes in the room comes from the local server, when the client's
// configuration names its presence channel.
void VTrtcCloud::startPresence()
{
    // Without an application object there is no thread to host the presence object, so none is
    // made and the engine gets no sink.
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    // Incoming user lists do not touch the engine from the presence object's thread; they are
    // copied into a task and take the same queue as the API calls.
    m_presence = new VTrtcPresence([this](uint32_t roomId, const std::vector<VTrtcEngine::SimUser>& users) {
        schedule([roomId, users](VTrtcEngine& engine) { engine.setPresence(roomId, users); });
    });
    // The cloud may be created on any thread, and queued calls to the presence object need a
    // running event loop, which the application's thread provides. moveToThread has to be called
    // from the object's current thread, which here is the creating one.
    m_presence->moveToThread(app->thread());
    VTrtcPresence* presence = m_presence;
    schedule([presence](VTrtcEngine& engine) {
        // The sink is called by the engine, so the state is copied and queued to the presence
        // object's thread. With presence as the context object, Qt drops calls still pending when
        // it is deleted.
        engine.setPresenceSink([presence](const VTrtcEngine::Presence& state) {
            QMetaObject::invokeMethod(
                presence, [presence, state] { presence->setState(state); }, Qt::QueuedConnection);
        });
    });
}

void VTrtcCloud::schedule(EngineTask task)
{
    // The task gets a raw engine pointer, which holds because the destructor stops the worker
    // before m_engine is freed. It runs after the caller has returned, so a task must capture
    // copies and never the caller's pointers or references.
    VTrtcEngine* engine = m_engine.get();
    m_worker->post([engine, task] { task(*engine); }, m_latency);
}

bool VTrtcCloud::scheduleAndWait(EngineTask task, int timeoutMs)
{
    VTrtcEngine* engine = m_engine.get();
    // On the engine thread the delay is 0, since waiting there would hold up the very thread that
    // has to run the task.
    return m_worker->runAndWait([engine, task] { task(*engine); }, isEngineThread() ? 0 : int(m_latency), timeoutMs);
}

void VTrtcCloud::setLatency(int ms)
{
    // Negative values count as 0. The delay is read when a task is posted, so a change applies to
    // later tasks.
    m_latency = std::max(0, ms);
}

int VTrtcCloud::latency() const
{
    return m_latency;
}

bool VTrtcCloud::isEngineThread() const
{
    return m_worker->isWorkerThread();
}

// ---- callbacks and rooms -----------------------------------------------------

void VTrtcCloud::addCallback(ITRTCCloudCallback* callback)
{
    m_callbacks->add(callback);
}

void VTrtcCloud::removeCallback(ITRTCCloudCallback* callback)
{
    // Not queued: the hub's lock makes this wait for a dispatch running on another thread, after
    // which the caller may delete the callback. Do not call it while holding a lock that a
    // callback also takes, or the two threads block each other.
    m_callbacks->remove(callback);
}

void VTrtcCloud::enterRoom(const TRTCParams& param, TRTCAppScene scene)
{
    VTrtcEngine::Entry entry;
    entry.sdkAppId = param.sdkAppId;
    entry.userId = text(param.userId);
    // Null and empty both count as no signature. The log line below leaves the signature out.
    entry.hasUserSig = param.userSig && *param.userSig;
    entry.userSig = text(param.userSig);
    entry.roomId = param.roomId;
    entry.strRoomId = text(param.strRoomId);
    // An unknown role number becomes anchor in the entry, while the log line shows the number as
    // it was given.
    entry.role = param.role == TRTCRoleAudience ? TRTCRoleAudience : TRTCRoleAnchor;
    // Stamped on the calling thread before the task is queued, so a time measured from here
    // includes the queue delay.
    entry.requested = VTrtcWorker::Clock::now();
    m_log->info(QStringLiteral("enterRoom sdkAppId %1 room %2%3 user %4 role %5 scene %6")
                    .arg(param.sdkAppId)
                    .arg(param.roomId)
                    .arg(q(param.strRoomId), q(param.userId))
                    .arg(int(param.role))
                    .arg(int(scene)));
    schedule([entry](VTrtcEngine& engine) { engine.enterRoom(entry); });
}

void VTrtcCloud::exitRoom()
{
    // The views are stopped at once on the calling thread, while leaving the room waits its turn
    // in the queue.
    m_renders->stopAllViews();
    m_log->info(QStringLiteral("exitRoom"));
    schedule([](VTrtcEngine& engine) { engine.exitRoom(); });
}

void VTrtcCloud::switchRole(TRTCRoleType role)
{
    m_log->info(QStringLiteral("switchRole %1").arg(int(role)));
    // The number goes on as given, unlike in enterRoom, so the engine sees an unknown role as
    // such.
    schedule([role](VTrtcEngine& engine) { engine.switchRole(int(role)); });
}

void VTrtcCloud::connectOtherRoom(const char* param)
{
    const std::string json = text(param);
    m_log->info(QStringLiteral("connectOtherRoom %1").arg(q(param)));
    schedule([json](VTrtcEngine& engine) { engine.connectOtherRoom(json); });
}

void VTrtcCloud::disconnectOtherRoom()
{
    m_log->info(QStringLiteral("disconnectOtherRoom"));
    schedule([](VTrtcEngine& engine) { engine.disconnectOtherRoom(); });
}

// ---- local video -------------------------------------------------------------

void VTrtcCloud::startLocalPreview(TXView view)
{
    (void)view; // pictures reach the local render callback only
    schedule([](VTrtcEngine& engine) { engine.startLocalPreview(); });
}

void VTrtcCloud::stopLocalPreview()
{
    schedule([](VTrtcEngine& engine) { engine.stopLocalPreview(); });
}

void VTrtcCloud::setLocalRenderParams(const TRTCRenderParams& params)
{
    m_log->debug(QStringLiteral("local render rotation %1 fill %2 mirror %3")
                     .arg(int(params.rotation))
                     .arg(int(params.fillMode))
                     .arg(int(params.mirrorType)));
}

void VTrtcCloud::setVideoEncoderParam(const TRTCVideoEncParam& param)
{
    // The record has no pointers, so capturing it by value is a full copy.
    schedule([param](VTrtcEngine& engine) { engine.setEncoderParam(param); });
}

void VTrtcCloud::setVideoEncoderMirror(bool mirror)
{
    m_log->debug(QStringLiteral("encoder mirror %1").arg(mirror));
}

void VTrtcCloud::setVideoEncoderRotation(TRTCVideoRotation rotation)
{
    m_log->debug(QStringLiteral("encoder rotation %1").arg(int(rotation)));
}

void VTrtcCloud::setNetworkQosParam(const TRTCNetworkQosParam& param)
{
    m_log->debug(QStringLiteral("qos preference %1 control %2").arg(int(param.preference)).arg(int(param.controlMode)));
}

void VTrtcCloud::enableSmallVideoStream(bool enable, const TRTCVideoEncParam& smallVideoEncParam)
{
    m_log->debug(QStringLiteral("small stream %1 resolution %2 %3 fps")
                     .arg(enable)
                     .arg(int(smallVideoEncParam.videoResolution))
                     .arg(smallVideoEncParam.videoFps));
}

int VTrtcCloud::setLocalVideoRenderCallback(TRTCVideoPixelFormat pixelFormat, TRTCVideoBufferType bufferType,
                                            ITRTCVideoRenderCallback* callback)
{
    // Done on the calling thread, because the result has to be returned to the caller.
    const int result = m_renders->setLocal(pixelFormat, bufferType, callback);
    m_log->debug(QStringLiteral("local render callback format %1 buffer %2: %3")
                     .arg(int(pixelFormat))
                     .arg(int(bufferType))
                     .arg(result));
    return result;
}

// ---- remote video ------------------------------------------------------------

void VTrtcCloud::startRemoteView(const char* userId, TRTCVideoStreamType streamType, TXView view)
{
    (void)view;
    // A view belongs to a user, so a null or empty id is logged and changes nothing.
    if (!userId || !*userId) {
        m_log->warning(QStringLiteral("startRemoteView without a user"));
        return;
    }
    m_renders->startView(userId, streamType);
    m_log->info(QStringLiteral("startRemoteView %1 stream %2").arg(q(userId)).arg(int(streamType)));
}

void VTrtcCloud::stopRemoteView(const char* userId, TRTCVideoStreamType streamType)
{
    m_renders->stopView(text(userId));
    m_log->info(QStringLiteral("stopRemoteView %1 stream %2").arg(q(userId)).arg(int(streamType)));
}

void VTrtcCloud::stopAllRemoteView()
{
    m_renders->stopAllViews();
    m_log->info(QStringLiteral("stopAllRemoteView"));
}

void VTrtcCloud::setRemoteRenderParams(const char* userId, TRTCVideoStreamType streamType,
                                       const TRTCRenderParams& params)
{
    m_log->debug(QStringLiteral("remote render %1 stream %2 fill %3")
                     .arg(q(userId))
                     .arg(int(streamType))
                     .arg(int(params.fillMode)));
}

int VTrtcCloud::setRemoteVideoRenderCallback(const char* userId, TRTCVideoPixelFormat pixelFormat,
                                             TRTCVideoBufferType bufferType, ITRTCVideoRenderCallback* callback)
{
    const int result = m_renders->setRemote(text(userId), pixelFormat, bufferType, callback);
    m_log->debug(QStringLiteral("remote render callback %1 format %2 buffer %3: %4")
                     .arg(q(userId))
                     .arg(int(pixelFormat))
                     .arg(int(bufferType))
                     .arg(result));
    return result;
}

// ---- audio -------------------------------------------------------------------

void VTrtcCloud::startLocalAudio(TRTCAudioQuality quality)
{
    m_log->debug(QStringLiteral("local audio quality %1").arg(int(quality)));
    schedule([](VTrtcEngine& engine) { engine.setLocalAudio(true); });
}

void VTrtcCloud::stopLocalAudio()
{
    schedule([](VTrtcEngine& engine) { engine.setLocalAudio(false); });
}

void VTrtcCloud::muteRemoteAudio(const char* userId, bool mute)
{
    const std::string user = text(userId);
    schedule([user, mute](VTrtcEngine& engine) { engine.muteRemoteAudio(user, mute); });
}

void VTrtcCloud::setAudioCaptureVolume(int volume)
{
    // Clamped to 0..150: -20 is kept as 0 and 200 as 150. No task is queued, so a get right after
    // a set already sees the new value.
    m_captureVolume = std::min(150, std::max(0, volume));
}

int VTrtcCloud::getAudioCaptureVolume()
{
    return m_captureVolume;
}

void VTrtcCloud::setAudioPlayoutVolume(int volume)
{
    // Same 0..150 range as the capture volume, and likewise set at once.
    m_playoutVolume = std::min(150, std::max(0, volume));
}

int VTrtcCloud::getAudioPlayoutVolume()
{
    return m_playoutVolume;
}

void VTrtcCloud::enableAudioVolumeEvaluation(uint32_t interval, bool enableVad)
{
    (void)enableVad;
    schedule([interval](VTrtcEngine& engine) { engine.setVolumeInterval(interval); });
}

void VTrtcCloud::startSystemAudioLoopback(const char* deviceName)
{
    m_log->warning(QStringLiteral("startSystemAudioLoopback(%1): system sound capture is not "
                                  "available in the local engine, ignored")
                       .arg(deviceName ? q(deviceName) : QStringLiteral("system")));
}

void VTrtcCloud::stopSystemAudioLoopback()
{
    m_log->info(QStringLiteral("stopSystemAudioLoopback: nothing to stop"));
}

void VTrtcCloud::setSystemAudioLoopbackVolume(uint32_t volume)
{
    m_log->debug(QStringLiteral("system loopback volume %1").arg(volume));
}

// ---- mixing, speed test, misc ------------------------------------------------

void VTrtcCloud::setMixTranscodingConfig(TRTCTranscodingConfig* config)
{
    VTrtcEngine::MixRequest request;
    // A null config leaves problem and users empty and just sets stop, so a stop request is never
    // refused by mixProblem.
    request.stop = config == nullptr;
    if (config) {
        // Checked here because the config's pointers are valid during this call alone. The problem
        // text travels with the request, since this method has no return value to report it
        // through.
        request.problem = mixProblem(*config);
        request.width = config->videoWidth;
        request.height = config->videoHeight;
        request.streamId = text(config->streamId);
        // With a problem set the loop does not start, so a null mixUsersArray with a size of 3 is
        // never indexed. Otherwise each userId is copied in the order of the array.
        for (uint32_t i = 0; request.problem.empty() && i < config->mixUsersArraySize; ++i)
            request.users.push_back(text(config->mixUsersArray[i].userId));
    }
    schedule([request](VTrtcEngine& engine) { engine.setMix(request); });
}

void VTrtcCloud::startSpeedTest(uint32_t sdkAppId, const char* userId, const char* userSig)
{
    // Judged before queueing, while the texts can still be read; the task carries just the
    // verdict.
    const bool valid = sdkAppId != 0 && userId && *userId && userSig && *userSig;
    m_log->info(QStringLiteral("startSpeedTest sdkAppId %1 user %2").arg(sdkAppId).arg(q(userId)));
    schedule([valid](VTrtcEngine& engine) { engine.startSpeedTest(valid); });
}

void VTrtcCloud::stopSpeedTest()
{
    schedule([](VTrtcEngine& engine) { engine.stopSpeedTest(); });
}

ITXDeviceManager* VTrtcCloud::getDeviceManager()
{
    // Owned by the cloud, so the pointer ends with it and must not be kept across a destroy.
    return m_devices.get();
}

const char* VTrtcCloud::getSDKVersion()
{
    // Points to a static array, so the text stays valid even after the cloud is gone.
    return kSdkVersion;
}

void VTrtcCloud::setLogDirPath(const char* path)
{
    // The tests run left to right, so setDirectory is tried just for a non-empty path. The warning
    // goes through q(), which prints a null path as an empty text.
    if (!path || !*path || !m_log->setDirectory(QString::fromUtf8(path))) {
        m_log->warning(QStringLiteral("setLogDirPath: cannot use \"%1\"").arg(q(path)));
        return;
    }
    m_log->info(QStringLiteral("local engine %1, log opened").arg(QLatin1String(kSdkVersion)));
}

void VTrtcCloud::callExperimentalAPI(const char* jsonStr)
{
    // The copy is needed because the engine reads the text later, on its own thread.
    const std::string json = text(jsonStr);
    m_log->debug(QStringLiteral("callExperimentalAPI %1").arg(q(jsonStr)));
    schedule([json](VTrtcEngine& engine) { engine.experimentalApi(json); });
}

void VTrtcCloud::setLocalViewFillMode(TRTCVideoFillMode mode)
{
    m_log->debug(QStringLiteral("local fill mode %1").arg(int(mode)));
}

void VTrtcCloud::setRemoteViewFillMode(const char* userId, TRTCVideoFillMode mode)
{
    m_log->debug(QStringLiteral("remote fill mode %1 %2").arg(q(userId)).arg(int(mode)));
}

void VTrtcCloud::setLocalViewMirror(bool mirror)
{
    m_log->debug(QStringLiteral("local view mirror %1").arg(mirror));
}

// ---- exported ----------------------------------------------------------------

ITRTCCloud* getTRTCShareInstance()
{
    return VTrtcCloud::shared();
}

void destroyTRTCShareInstance()
{
    VTrtcCloud::destroyShared();
}

int addTRTCShareInstanceListener(std::function<void()> onDestroyed)
{
    SharedCloud& shared = sharedCloud();
    std::lock_guard<std::mutex> lock(shared.mutex);
    // Ids count up from 1, and destroyShared does not reset the counter. A stale id from an
    // earlier cloud therefore cannot remove a newer listener.
    const int id = ++shared.nextListener;
    shared.listeners.emplace(id, std::move(onDestroyed));
    return id;
}

void removeTRTCShareInstanceListener(int id)
{
    SharedCloud& shared = sharedCloud();
    std::lock_guard<std::mutex> lock(shared.mutex);
    // Erasing an id that is not in the map does nothing, so removing a listener after a destroy
    // has used it up is allowed.
    shared.listeners.erase(id);
}
