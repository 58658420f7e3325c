/*
 * Turns static calls into tasks for the engine behind the shared cloud. Commands convert their
 * text to UTF-8, capture copies and return once the task is scheduled, so the caller does not
 * learn the outcome. Queries wait for their task through scheduleAndWait and fall back to a
 * default when it reports false. The latency and the list of simulated devices are reached
 * directly, without a task, and reading a frame counter needs no cloud at all.
 */
#include "VTrtcSimulator.h"
#include "VTrtcText.h"

#include "VTrtcCloud.h"
#include "VTrtcDeviceManager.h"
#include "VTrtcEngine.h"
#include "VTrtcVideoSource.h"

#include <memory>

using VTrtcText::utf8;

namespace {

// Longest time in milliseconds that a query may block its caller.
constexpr int kQueryTimeoutMs = 2000;

} // namespace

void VTrtcSimulator::addRemoteUser(const QString& userId, bool video, bool audio, uint32_t roomId)
{
    VTrtcEngine::SimUser user;
    user.userId = utf8(userId);
    user.roomId = roomId;
    user.video = video;
    user.audio = audio;
    // Captured by value, because the task may run after this function has returned.
    VTrtcCloud::shared()->schedule([user](VTrtcEngine& engine) { engine.addSimUser(user); });
}

void VTrtcSimulator::removeRemoteUser(const QString& userId)
{
    const std::string user = utf8(userId);
    VTrtcCloud::shared()->schedule([user](VTrtcEngine& engine) { engine.removeSimUser(user); });
}

void VTrtcSimulator::setRemoteVideo(const QString& userId, bool available)
{
    const std::string user = utf8(userId);
    VTrtcCloud::shared()->schedule([user, available](VTrtcEngine& engine) { engine.setSimVideo(user, available); });
}

void VTrtcSimulator::raiseError(int code, const QString& message)
{
    const std::string text = utf8(message);
    VTrtcCloud::shared()->schedule([code, text](VTrtcEngine& engine) { engine.raiseError(code, text); });
}

void VTrtcSimulator::raiseDeviceChange(const QString& deviceId, int type, int state)
{
    const std::string id = utf8(deviceId);
    VTrtcCloud::shared()->schedule(
        [id, type, state](VTrtcEngine& engine) { engine.raiseDeviceChange(id, type, state); });
}

void VTrtcSimulator::addDevice(int type, const QString& name, const QString& deviceId)
{
    // The result is not used: the call only makes sure the cloud exists before the device is
    // added.
    VTrtcCloud::shared();
    // No device change is scheduled here, unlike in removeDevice; a caller that wants one calls
    // raiseDeviceChange.
    VTrtcDeviceManager::addSimulated(liteav::TXMediaDeviceType(type), { utf8(name), utf8(deviceId) });
}

void VTrtcSimulator::removeDevice(const QString& deviceId)
{
    // The caller gives only the id, so removeSimulated fills in the type that the report needs.
    liteav::TXMediaDeviceType type = liteav::TXMediaDeviceTypeUnknown;
    if (VTrtcDeviceManager::removeSimulated(utf8(deviceId), &type))
        raiseDeviceChange(deviceId, int(type), int(liteav::TXMediaDeviceStateRemove));
}

void VTrtcSimulator::failNextCameraStart(int code)
{
    VTrtcCloud::shared()->schedule([code](VTrtcEngine& engine) { engine.failNextCameraStart(code); });
}

void VTrtcSimulator::failNextEnterRoom(int code)
{
    VTrtcCloud::shared()->schedule([code](VTrtcEngine& engine) { engine.failNextEnter(code); });
}

void VTrtcSimulator::raiseErrorOnNextEnter(int code, const QString& message)
{
    const std::string text = utf8(message);
    VTrtcCloud::shared()->schedule([code, text](VTrtcEngine& engine) { engine.raiseErrorOnNextEnter(code, text); });
}

void VTrtcSimulator::dropNextAnswer(Answer answer)
{
    // The engine receives the plain number, so the order of the enumerators matters: EnterRoom is
    // 0, ExitRoom 1, SwitchRole 2.
    const int kind = int(answer);
    VTrtcCloud::shared()->schedule([kind](VTrtcEngine& engine) { engine.dropNextAnswer(kind); });
}

void VTrtcSimulator::loseConnection(int recoverAfterMs)
{
    VTrtcCloud::shared()->schedule([recoverAfterMs](VTrtcEngine& engine) { engine.loseConnection(recoverAfterMs); });
}

void VTrtcSimulator::setLatency(int ms)
{
    // Set directly and not as a task, so it does not queue behind the commands scheduled before
    // it.
    VTrtcCloud::shared()->setLatency(ms);
}

int VTrtcSimulator::latency()
{
    return VTrtcCloud::shared()->latency();
}

QStringList VTrtcSimulator::remoteUsers()
{
    // shared: a late answer after a time-out must not write into this frame
    auto users = std::make_shared<QStringList>();
    const bool done = VTrtcCloud::shared()->scheduleAndWait(
        [users](VTrtcEngine& engine) {
            for (const std::string& user : engine.remoteUsers())
                *users << QString::fromStdString(user);
        },
        kQueryTimeoutMs);
    // After a time-out the list is not read, since the task may be filling it on the other thread
    // at that moment.
    return done ? *users : QStringList();
}

int VTrtcSimulator::audioProcessing(const QString& api)
{
    const std::string name = utf8(api);
    // Shared with the task for the same reason as in remoteUsers; the queries below do likewise.
    auto value = std::make_shared<int>(-1);
    const bool done = VTrtcCloud::shared()->scheduleAndWait(
        [value, name](VTrtcEngine& engine) { *value = engine.audioProcessing(name); }, kQueryTimeoutMs);
    return done ? *value : -1;
}

bool VTrtcSimulator::isMixing()
{
    auto mixing = std::make_shared<bool>(false);
    const bool done = VTrtcCloud::shared()->scheduleAndWait(
        [mixing](VTrtcEngine& engine) { *mixing = engine.isMixing(); }, kQueryTimeoutMs);
    return done && *mixing;
}

bool VTrtcSimulator::isInRoom()
{
    auto inRoom = std::make_shared<bool>(false);
    const bool done = VTrtcCloud::shared()->scheduleAndWait(
        [inRoom](VTrtcEngine& engine) { *inRoom = engine.isInRoom(); }, kQueryTimeoutMs);
    return done && *inRoom;
}

bool VTrtcSimulator::sync(int timeoutMs)
{
    // An empty task is enough: tasks are handled in order, so once it has run the earlier ones
    // have too.
    return VTrtcCloud::shared()->scheduleAndWait([](VTrtcEngine&) {}, timeoutMs);
}

qint64 VTrtcSimulator::frameCounterOf(const liteav::TRTCVideoFrame& frame)
{
    return VTrtcVideoSource::counterOf(frame.data, frame.length, frame.width, frame.height);
}
