/*
 * Plays the room service on the engine thread: requests change the state and answer through
 * notify(), which passes a call to the callback hub. Remote users come from the simulated world,
 * from connected rooms or from presence, and stay until their last source is dropped. Video,
 * volume and speed test run as tasks that post their own successor and carry a token; once the
 * stored token differs, the old chain ends at its next run. There is no lock, so all of this has
 * to stay on one thread. tellPresence() follows changes of room, role, camera and microphone and
 * forwards real differences only.
 */
#include "VTrtcEngine.h"
#include "VTrtcText.h"

#include "ITRTCCloudCallback.h"
#include "TXLiteAVCode.h"
#include "VTrtcCallbackHub.h"
#include "VTrtcLogFile.h"
#include "VTrtcRenderHub.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <algorithm>
#include <cmath>

using namespace liteav;
using Clock = VTrtcWorker::Clock;

using VTrtcText::q;
using VTrtcText::utf8;

namespace {

// Delay before each step, so the three results are out about 150 ms after the start.
constexpr int kSpeedTestStepMs = 50;

// Changing, deterministic speaking level of a user.
uint32_t levelOf(const std::string& userId, uint32_t tick)
{
    uint32_t hash = 5381;
    for (unsigned char c : userId)
        hash = hash * 33 + c;
    // The level lies between 10 and 89 and moves by 7 per tick until it wraps. An empty id hashes
    // to 5381, which gives 31 at tick 0 and 38 at tick 1. Overflow of the unsigned hash is
    // harmless.
    return 10 + (hash + tick * 7) % 80;
}

bool isRoomIdValue(double value)
{
    // JSON numbers arrive as doubles, so this makes the cast to uint32_t exact: 0, 12.5 and
    // 4294967296 are refused.
    return value >= 1 && value <= 4294967295.0 && std::floor(value) == value;
}

// "" when the text is a usable connectOtherRoom parameter.
std::string checkOtherRoomParam(const QJsonDocument& doc, std::string& userId, uint32_t& roomId)
{
    if (!doc.isObject())
        return "parameter is not a JSON object";
    const QJsonObject object = doc.object();
    // Filled before the room is checked, so the refusal can still name the user when only the room
    // is missing.
    userId = utf8(object.value(QStringLiteral("userId")).toString());
    if (userId.empty())
        return "userId missing";
    const double roomValue = object.value(QStringLiteral("roomId")).toDouble(0);
    // A numeric room is kept as a number. A room given only as strRoomId is accepted too but
    // leaves roomId at 0, which tellPresence() later skips.
    const bool numeric = isRoomIdValue(roomValue);
    roomId = numeric ? uint32_t(roomValue) : 0;
    const bool text = !object.value(QStringLiteral("strRoomId")).toString().isEmpty();
    if (!numeric && !text)
        return "roomId missing";
    return std::string();
}

const TRTCSpeedTestResult& speedTestResult(uint32_t index)
{
    static TRTCSpeedTestResult results[3];
    // The initializer of a local static runs once, so the table is filled on the first call and
    // afterwards only read.
    static const bool filled = [] {
        const char* ips[3] = { "127.0.0.1", "127.0.0.2", "127.0.0.3" };
        const TRTCQuality qualities[3] = { TRTCQuality_Excellent, TRTCQuality_Good, TRTCQuality_Excellent };
        const int rtts[3] = { 12, 35, 18 };
        for (int i = 0; i < 3; ++i) {
            results[i].ip = ips[i];
            results[i].quality = qualities[i];
            results[i].upLostRate = i == 1 ? 0.01f : 0.0f;
            results[i].downLostRate = i == 1 ? 0.02f : 0.0f;
            results[i].rtt = rtts[i];
        }
        return true;
    }();
    (void)filled;
    // The remainder keeps the index inside the table; index 4 would give entry 1.
    return results[index % 3];
}

} // namespace

// Only references are kept, so the four services must outlive the engine.
VTrtcEngine::VTrtcEngine(VTrtcWorker& worker, VTrtcCallbackHub& callbacks, VTrtcRenderHub& renders, VTrtcLogFile& log)
    : m_worker(worker)
    , m_callbacks(callbacks)
    , m_renders(renders)
    , m_log(log)
    , m_started(Clock::now())
    , m_localSource("local")
{
}

VTrtcEngine::~VTrtcEngine() = default;

void VTrtcEngine::notify(const Notice& notice)
{
    // Many notices capture locals by reference, so the hub has to be done with a notice before
    // dispatch() returns.
    m_callbacks.dispatch(notice);
}

void VTrtcEngine::frameSize(const TRTCVideoEncParam& param, uint32_t& width, uint32_t& height)
{
    switch (param.videoResolution) {
    case TRTCVideoResolution_640_480:
        width = 640;
        height = 480;
        break;
    case TRTCVideoResolution_960_720:
        width = 960;
        height = 720;
        break;
    case TRTCVideoResolution_960_540:
        width = 960;
        height = 540;
        break;
    case TRTCVideoResolution_1280_720:
        width = 1280;
        height = 720;
        break;
    case TRTCVideoResolution_1920_1080:
        width = 1920;
        height = 1080;
        break;
    case TRTCVideoResolution_640_360:
    // A resolution not listed above falls back to 640x360, so width and height are set in every
    // case.
    default:
        width = 640;
        height = 360;
        break;
    }
    // The table is in landscape; portrait turns 1280x720 into 720x1280.
    if (param.resMode == TRTCVideoResolutionModePortrait)
        std::swap(width, height);
}

// ---- room ------------------------------------------------------------------

bool VTrtcEngine::refuseEntry(const Entry& entry)
{
    // The checks run in a fixed order and the first problem wins: with neither an app id nor a
    // user id, only the app id is reported. A true result means that the caller must stop, because
    // both callbacks have already been sent.
    TXLiteAVError code = ERR_NULL;
    const char* message = "";
    if (entry.sdkAppId == 0) {
        code = ERR_INVALID_SDK_APPID;
        message = "enterRoom refused: invalid sdkAppId";
    } else if (entry.userId.empty()) {
        code = ERR_INVALID_USER_ID;
        message = "enterRoom refused: empty userId";
    } else if (!entry.hasUserSig) {
        code = ERR_INVALID_USER_SIG;
        message = "enterRoom refused: empty userSig";
    } else if (entry.roomId == 0 && entry.strRoomId.empty()) {
        code = ERR_INVALID_ROOM_ID;
        message = "enterRoom refused: no room id";
    }
    if (code == ERR_NULL)
        return false;
    m_log.warning(QStringLiteral("%1 (%2)").arg(QLatin1String(message)).arg(int(code)));
    notify([&](ITRTCCloudCallback* cb) { cb->onError(code, message, nullptr); });
    notify([&](ITRTCCloudCallback* cb) { cb->onEnterRoom(code); });
    return true;
}

bool VTrtcEngine::takeDrop(int kind)
{
    // Each armed drop is used up by one answer. The callers use 0 for entering, 1 for leaving and
    // 2 for the role.
    return m_dropAnswers.erase(kind) > 0;
}

void VTrtcEngine::enterRoom(const Entry& entry)
{
    if (refuseEntry(entry))
        return;
    // An armed failure hits one entry and is cleared before the callbacks go out. The present
    // room, if there is one, is left untouched.
    if (m_enterFailure != 0) {
        const TXLiteAVError code = TXLiteAVError(m_enterFailure);
        m_enterFailure = 0;
        m_log.warning(QStringLiteral("enterRoom failed (%1)").arg(int(code)));
        notify([&](ITRTCCloudCallback* cb) { cb->onError(code, "enterRoom failed", nullptr); });
        notify([&](ITRTCCloudCallback* cb) { cb->onEnterRoom(code); });
        return;
    }
    // Unlike the failure above, this error is only reported, and the entry then goes on and
    // succeeds.
    if (m_enterError != 0) {
        const TXLiteAVError code = TXLiteAVError(m_enterError);
        const std::string text = m_enterErrorText;
        m_enterError = 0;
        notify([&](ITRTCCloudCallback* cb) { cb->onError(code, text.c_str(), nullptr); });
    }
    // Taken only once the entry is certain to succeed, so a refused or failed one leaves the drop
    // armed for the next.
    const bool silent = takeDrop(0);
    // Has to be worked out before the members below are overwritten. Entering the same room again
    // updates user and role and answers, but keeps the remote users and does not announce them
    // twice.
    const bool sameRoom = m_inRoom && entry.roomId == m_roomId && entry.strRoomId == m_strRoomId;
    if (m_inRoom && !sameRoom)
        leaveCurrentRoom(true);
    m_inRoom = true;
    m_roomId = entry.roomId;
    m_strRoomId = entry.strRoomId;
    m_userId = entry.userId;
    m_role = entry.role;
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - entry.requested).count();
    // A positive value means success and gives the time in milliseconds, so an entry that took 0
    // ms is reported as 1.
    const int result = int(std::max<long long>(1, elapsed));
    m_log.info(QStringLiteral("entered room %1%2 as %3, role %4, %5 ms")
                   .arg(m_roomId)
                   .arg(q(m_strRoomId), q(m_userId))
                   .arg(int(m_role))
                   .arg(result));
    if (!silent)
        notify([&](ITRTCCloudCallback* cb) { cb->onEnterRoom(result); });
    if (!sameRoom)
        announceWorld();
    // The signature is part of the compared presence record, so it is stored before the record is
    // built.
    m_userSig = entry.userSig;
    tellPresence();
}

void VTrtcEngine::leaveCurrentRoom(bool announce)
{
    // Moving to another room reports each user as leaving; exitRoom() passes false and the users
    // vanish without callbacks of their own.
    if (announce) {
        // The ids are copied first because dropRemote() erases from the map, which would break a
        // loop over it.
        std::vector<std::string> users;
        for (const auto& remote : m_remotes)
            users.push_back(remote.first);
        for (const std::string& userId : users)
            dropRemote(userId);
    }
    m_remotes.clear();
    m_otherRoomUsers.clear();
    m_mixing = false;
    m_inRoom = false;
    m_roomId = 0;
    m_strRoomId.clear();
    // Reset so that the first frame sent in the next room is reported again.
    m_localSent = false;
    tellPresence();
}

void VTrtcEngine::exitRoom()
{
    if (m_inRoom) {
        m_log.info(QStringLiteral("left room %1%2").arg(m_roomId).arg(q(m_strRoomId)));
        leaveCurrentRoom(false);
    }
    // Answered even when there was no room to leave, so a caller waiting for onExitRoom is not
    // left hanging unless the drop was armed.
    if (!takeDrop(1))
        notify([](ITRTCCloudCallback* cb) { cb->onExitRoom(0); });
}

void VTrtcEngine::switchRole(int role)
{
    // A refused role keeps the old one and does not use up an armed drop.
    if (role != TRTCRoleAnchor && role != TRTCRoleAudience) {
        m_log.warning(QStringLiteral("switchRole refused: role %1").arg(role));
        notify([](ITRTCCloudCallback* cb) { cb->onSwitchRole(ERR_INVALID_ROLE, "invalid role"); });
        return;
    }
    m_role = TRTCRoleType(role);
    // An audience member sends nothing, so a later return to anchor reports its first sent frame
    // anew.
    if (m_role == TRTCRoleAudience)
        m_localSent = false;
    m_log.info(QStringLiteral("role %1").arg(role));
    tellPresence();
    if (!takeDrop(2))
        notify([](ITRTCCloudCallback* cb) { cb->onSwitchRole(ERR_NULL, ""); });
}

void VTrtcEngine::connectOtherRoom(const std::string& param)
{
    std::string userId;
    uint32_t roomId = 0;
    std::string problem
        = checkOtherRoomParam(QJsonDocument::fromJson(QByteArray::fromStdString(param)), userId, roomId);
    TXLiteAVError code = problem.empty() ? ERR_NULL : ERR_CONNECT_OTHER_ROOM_INVALID_PARAM;
    // The parameter is judged before the room, so a bad parameter outside a room is reported as a
    // bad parameter.
    if (code == ERR_NULL && !m_inRoom) {
        code = ERR_NOT_IN_ROOM;
        problem = "not in a room";
    }
    if (code != ERR_NULL) {
        m_log.warning(QStringLiteral("connectOtherRoom refused: %1").arg(q(problem)));
        notify([&](ITRTCCloudCallback* cb) { cb->onConnectOtherRoom(userId.c_str(), code, problem.c_str()); });
        return;
    }
    // Connecting again to the same user replaces the room number instead of adding a second entry.
    m_otherRoomUsers[userId] = roomId;
    m_log.info(QStringLiteral("connected to the room of %1").arg(q(userId)));
    notify([&](ITRTCCloudCallback* cb) { cb->onConnectOtherRoom(userId.c_str(), ERR_NULL, ""); });
    addRemote(userId, true, true, FromOtherRoom);
    tellPresence();
}

void VTrtcEngine::disconnectOtherRoom()
{
    const std::map<std::string, uint32_t> users = std::move(m_otherRoomUsers);
    // A moved-from map is valid but its content is unspecified, so it is emptied explicitly.
    m_otherRoomUsers.clear();
    // Only this source is withdrawn; a user who is also in the simulated world or in presence
    // stays.
    for (const auto& user : users)
        dropSource(user.first, FromOtherRoom);
    m_log.info(QStringLiteral("disconnected from %1 other room(s)").arg(users.size()));
    notify([](ITRTCCloudCallback* cb) { cb->onDisconnectOtherRoom(ERR_NULL, ""); });
    tellPresence();
}

// ---- remote users ----------------------------------------------------------

void VTrtcEngine::announceWorld()
{
    for (const auto& entry : m_world) {
        const SimUser& user = entry.second;
        // Room 0 marks a user who appears in any room, while one with room 7 appears only there.
        // The own id is left out. In a room known only by text m_roomId is 0, so just the room 0
        // users match.
        if (user.userId != m_userId && (user.roomId == 0 || user.roomId == m_roomId))
            addRemote(user.userId, user.video, user.audio, FromWorld);
    }
}

void VTrtcEngine::addRemote(const std::string& userId, bool video, bool audio, Source source)
{
    if (!m_inRoom)
        return;
    const auto known = m_remotes.find(userId);
    if (known != m_remotes.end()) {
        // A user already shown only gains another reason to stay; the audio and video state is
        // kept and nothing is announced again.
        known->second.sources |= source;
        return;
    }
    Remote& remote = m_remotes.emplace(userId, Remote(userId)).first->second;
    remote.audio = audio;
    remote.sources = source;
    // The entry is announced before audio and video, so the application knows the user when
    // streams become available.
    notify([&](ITRTCCloudCallback* cb) { cb->onRemoteUserEnterRoom(userId.c_str()); });
    notify([&](ITRTCCloudCallback* cb) { cb->onUserEnter(userId.c_str()); });
    if (audio)
        notify([&](ITRTCCloudCallback* cb) { cb->onUserAudioAvailable(userId.c_str(), true); });
    setRemoteVideo(remote, userId, video);
}

void VTrtcEngine::dropSource(const std::string& userId, Source source)
{
    const auto found = m_remotes.find(userId);
    if (found == m_remotes.end())
        return;
    // Sources are bits. A user shown by the world and by a connected room loses one bit here and
    // leaves only when none is left.
    found->second.sources &= ~unsigned(source);
    if (found->second.sources == 0)
        dropRemote(userId);
}

void VTrtcEngine::dropRemote(const std::string& userId)
{
    const auto found = m_remotes.find(userId);
    if (found == m_remotes.end())
        return;
    // The flags are copied because the entry is erased before the callbacks run. For the same
    // reason userId must not refer to the key inside the map, as it is read after the erase.
    const bool video = found->second.video;
    const bool audio = found->second.audio;
    m_remotes.erase(found);
    if (video)
        notify([&](ITRTCCloudCallback* cb) { cb->onUserVideoAvailable(userId.c_str(), false); });
    if (audio)
        notify([&](ITRTCCloudCallback* cb) { cb->onUserAudioAvailable(userId.c_str(), false); });
    notify([&](ITRTCCloudCallback* cb) { cb->onRemoteUserLeaveRoom(userId.c_str(), 0); });
    notify([&](ITRTCCloudCallback* cb) { cb->onUserExit(userId.c_str(), 0); });
}

void VTrtcEngine::setRemoteVideo(Remote& remote, const std::string& userId, bool available)
{
    // Without this check a repeated report would send the callback again and start a second frame
    // chain.
    if (remote.video == available)
        return;
    remote.video = available;
    remote.firstFrame = false;
    // A fresh number for each start means that a tick left over from an earlier stream of this
    // user no longer matches.
    remote.token = available ? m_nextToken++ : 0;
    notify([&](ITRTCCloudCallback* cb) { cb->onUserVideoAvailable(userId.c_str(), available); });
    if (available) {
        const uint64_t token = remote.token;
        m_worker.post([this, userId, token] { remoteTick(userId, token, Clock::now()); });
    }
}

// ---- video -----------------------------------------------------------------

Clock::time_point VTrtcEngine::nextDue(Clock::time_point due) const
{
    // Limits the rate to 1 to 60 frames, which also prevents a division by zero. At 15 fps the
    // step is 66666 microseconds.
    const uint32_t fps = std::min<uint32_t>(60, std::max<uint32_t>(1, m_encoder.videoFps));
    const Clock::time_point next = due + std::chrono::microseconds(1000000 / fps);
    const Clock::time_point now = Clock::now();
    // The step counts from the planned time, so small delays do not add up. When that moment has
    // already passed, the next frame is due now and the missed ones are not made up in a burst.
    return next < now ? now : next;
}

uint64_t VTrtcEngine::timestampMs() const
{
    return uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_started).count());
}

void VTrtcEngine::startLocalPreview()
{
    // Fails one start only. It is looked at before m_preview, so it is used up even while a
    // preview is running.
    if (m_cameraFailure != 0) {
        const TXLiteAVError code = TXLiteAVError(m_cameraFailure);
        m_cameraFailure = 0;
        m_log.warning(QStringLiteral("camera start failed (%1)").arg(int(code)));
        notify([code](ITRTCCloudCallback* cb) { cb->onError(code, "camera start failed", nullptr); });
        return;
    }
    if (m_preview)
        return;
    m_preview = true;
    // Stop and start may both fall between two ticks; the new token ends the old chain, so two
    // never run side by side.
    m_localToken = m_nextToken++;
    m_localFirstFrame = false;
    m_log.info(QStringLiteral("local preview started"));
    tellPresence();
    notify([](ITRTCCloudCallback* cb) { cb->onCameraDidReady(); });
    const uint64_t token = m_localToken;
    // The first tick is posted and not called directly, so onCameraDidReady goes out before any
    // frame.
    m_worker.post([this, token] { localTick(token, Clock::now()); });
}

void VTrtcEngine::stopLocalPreview()
{
    if (m_preview)
        m_log.info(QStringLiteral("local preview stopped"));
    m_preview = false;
    // A tick still in the queue finds the preview off or the token changed, and posts no
    // successor.
    m_localToken = 0;
    m_localSent = false;
    tellPresence();
}

void VTrtcEngine::setEncoderParam(const TRTCVideoEncParam& param)
{
    // Ticks read these settings each time, so a new size or rate applies from the next one. Remote
    // pictures use them as well.
    m_encoder = param;
    uint32_t width = 0;
    uint32_t height = 0;
    frameSize(param, width, height);
    m_log.debug(QStringLiteral("encoder %1x%2 %3 fps %4 kbps")
                    .arg(width)
                    .arg(height)
                    .arg(param.videoFps)
                    .arg(param.videoBitrate));
}

void VTrtcEngine::localTick(uint64_t token, Clock::time_point due)
{
    if (!m_preview || token != m_localToken)
        return;
    // No picture is made when nobody wants it, but the chain keeps running, so a render target
    // added later gets frames without a restart.
    if (m_renders.wantsLocal()) {
        uint32_t width = 0;
        uint32_t height = 0;
        frameSize(m_encoder, width, height);
        TRTCVideoFrame* frame = m_localSource.nextFrame(width, height, timestampMs());
        // First-frame callbacks depend on a real delivery, so a missing frame or one that was not
        // delivered leaves them for a later tick.
        if (frame && m_renders.deliverLocal(*frame)) {
            if (!m_localFirstFrame) {
                m_localFirstFrame = true;
                // The empty user id stands for the local user.
                notify([&](ITRTCCloudCallback* cb) {
                    cb->onFirstVideoFrame("", TRTCVideoStreamTypeBig, int(width), int(height));
                });
            }
            // Sending is simulated by this flag: it needs a room and the anchor role, and is
            // reported once until leaving, stopping the preview or turning audience resets it.
            if (m_inRoom && m_role == TRTCRoleAnchor && !m_localSent) {
                m_localSent = true;
                notify([](ITRTCCloudCallback* cb) { cb->onSendFirstLocalVideoFrame(TRTCVideoStreamTypeBig); });
            }
        }
    }
    const Clock::time_point next = nextDue(due);
    // The planned time travels with the task, because nextDue() counts from it and not from the
    // moment the task really runs.
    m_worker.postAt(next, [this, token, next] { localTick(token, next); });
}

void VTrtcEngine::remoteTick(const std::string& userId, uint64_t token, Clock::time_point due)
{
    // The user is looked up again on each tick because the entry may be gone by now. One who left
    // and came back has another token, so the old chain ends here.
    const auto found = m_remotes.find(userId);
    if (!m_inRoom || found == m_remotes.end() || found->second.token != token)
        return;
    Remote& remote = found->second;
    if (m_renders.wantsRemote(userId)) {
        uint32_t width = 0;
        uint32_t height = 0;
        // Remote users have no settings of their own; their frames take the size of the local
        // encoder.
        frameSize(m_encoder, width, height);
        TRTCVideoFrame* frame = remote.source.nextFrame(width, height, timestampMs());
        if (frame && m_renders.deliverRemote(userId, *frame) && !remote.firstFrame) {
            remote.firstFrame = true;
            notify([&](ITRTCCloudCallback* cb) {
                cb->onFirstVideoFrame(userId.c_str(), TRTCVideoStreamTypeBig, int(width), int(height));
            });
        }
    }
    const Clock::time_point next = nextDue(due);
    m_worker.postAt(next, [this, userId, token, next] { remoteTick(userId, token, next); });
}

// ---- audio -----------------------------------------------------------------

void VTrtcEngine::setLocalAudio(bool on)
{
    m_localAudio = on;
    m_log.info(on ? QStringLiteral("local audio started") : QStringLiteral("local audio stopped"));
    // Sent on each start, even when audio was already on.
    if (on)
        notify([](ITRTCCloudCallback* cb) { cb->onMicDidReady(); });
    tellPresence();
}

void VTrtcEngine::muteRemoteAudio(const std::string& userId, bool mute)
{
    // The id need not belong to a present user, and the set is not cleared on leaving a room, so a
    // mute can be given ahead and lasts. In volumeTick() a muted user is listed with level 0.
    if (mute)
        m_mutedRemotes.insert(userId);
    else
        m_mutedRemotes.erase(userId);
}

void VTrtcEngine::setVolumeInterval(uint32_t intervalMs)
{
    // 0 turns the reports off; other values are raised to at least 100 ms, so 30 becomes 100 and
    // 250 stays.
    m_volumeInterval = intervalMs == 0 ? 0 : std::max<uint32_t>(100, intervalMs);
    // The new token also ends the chain of the previous interval.
    m_volumeToken = m_volumeInterval == 0 ? 0 : m_nextToken++;
    m_log.info(m_volumeInterval == 0 ? QStringLiteral("volume evaluation off")
                                     : QStringLiteral("volume evaluation every %1 ms").arg(m_volumeInterval));
    if (m_volumeInterval != 0) {
        const uint64_t token = m_volumeToken;
        const Clock::time_point due = Clock::now() + std::chrono::milliseconds(m_volumeInterval);
        m_worker.postAt(due, [this, token, due] { volumeTick(token, 0, due); });
    }
}

void VTrtcEngine::volumeTick(uint64_t token, uint32_t tick, Clock::time_point due)
{
    if (token != m_volumeToken)
        return;
    if (m_localAudio || m_inRoom) {
        std::vector<TRTCVolumeInfo> volumes;
        uint32_t total = 0;
        // The entry with the empty id is the local user.
        if (m_localAudio)
            volumes.push_back({ "", levelOf(m_userId, tick) });
        for (const auto& remote : m_remotes) {
            if (!remote.second.audio)
                continue;
            const bool muted = m_mutedRemotes.count(remote.first) != 0;
            // Only a pointer to the key in m_remotes is stored, so the list is good for this call
            // and the map must not change before it is used.
            volumes.push_back({ remote.first.c_str(), muted ? 0u : levelOf(remote.first, tick) });
        }
        // The total is the loudest single level, not a sum: 31 and 60 give 60.
        for (const TRTCVolumeInfo& volume : volumes)
            total = std::max(total, volume.volume);
        notify([&](ITRTCCloudCallback* cb) {
            // Someone alone in a room without local audio still gets the report, with a null list,
            // count 0 and total 0.
            cb->onUserVoiceVolume(volumes.empty() ? nullptr : volumes.data(), uint32_t(volumes.size()), total);
        });
    }
    // A late tick is followed by the next one at once, without making up for several missed
    // intervals.
    const Clock::time_point next = std::max(due + std::chrono::milliseconds(m_volumeInterval), Clock::now());
    m_worker.postAt(next, [this, token, tick, next] { volumeTick(token, tick + 1, next); });
}

// ---- services --------------------------------------------------------------

void VTrtcEngine::setMix(const MixRequest& request)
{
    // Stopping is answered with success even if nothing was mixed or no room is entered.
    if (request.stop) {
        if (m_mixing)
            m_log.info(QStringLiteral("mixing stopped"));
        m_mixing = false;
        notify([](ITRTCCloudCallback* cb) { cb->onSetMixTranscodingConfig(ERR_NULL, ""); });
        return;
    }
    // The request arrives already checked, with its problem as text; a bad request is reported
    // ahead of a missing room.
    int code = request.problem.empty() ? ERR_NULL : ERR_MIX_INVALID_PARAM;
    std::string problem = request.problem;
    if (code == ERR_NULL && !m_inRoom) {
        code = ERR_NOT_IN_ROOM;
        problem = "not in a room";
    }
    if (code != ERR_NULL) {
        m_log.warning(QStringLiteral("mixing refused: %1").arg(q(problem)));
        notify([&](ITRTCCloudCallback* cb) { cb->onSetMixTranscodingConfig(code, problem.c_str()); });
        // A refused request leaves m_mixing as it was, so an earlier mix goes on.
        return;
    }
    m_mixing = true;
    m_log.info(QStringLiteral("mixing %1 user(s) on %2x%3 into %4")
                   .arg(request.users.size())
                   .arg(request.width)
                   .arg(request.height)
                   .arg(q(request.streamId)));
    notify([](ITRTCCloudCallback* cb) { cb->onSetMixTranscodingConfig(ERR_NULL, ""); });
}

void VTrtcEngine::startSpeedTest(bool valid)
{
    if (!valid) {
        m_log.warning(QStringLiteral("speed test refused: invalid parameters"));
        notify([](ITRTCCloudCallback* cb) {
            cb->onError(ERR_SPEED_TEST_INVALID_PARAM, "startSpeedTest refused: invalid parameters", nullptr);
        });
        return;
    }
    // Starting again replaces the token, so the earlier test stops and the results count from 1
    // once more.
    m_speedToken = m_nextToken++;
    const uint64_t token = m_speedToken;
    m_log.info(QStringLiteral("speed test started"));
    m_worker.post([this, token] { speedTestStep(token, 0); }, kSpeedTestStepMs);
}

void VTrtcEngine::stopSpeedTest()
{
    // The step still in the queue no longer matches and ends without a callback.
    m_speedToken = 0;
}

void VTrtcEngine::speedTestStep(uint64_t token, uint32_t index)
{
    if (token != m_speedToken)
        return;
    const uint32_t total = 3;
    const TRTCSpeedTestResult& result = speedTestResult(index);
    // The index starts at 0 but the count of finished results at 1, so the calls read 1 of 3, 2 of
    // 3 and 3 of 3.
    notify([&](ITRTCCloudCallback* cb) { cb->onSpeedTest(result, index + 1, total); });
    if (index + 1 < total)
        m_worker.post([this, token, index] { speedTestStep(token, index + 1); }, kSpeedTestStepMs);
    else
        m_speedToken = 0;
}

void VTrtcEngine::experimentalApi(const std::string& json)
{
    // Text that is not valid JSON gives an empty object here, and so ends in the ignored branch
    // below.
    const QJsonObject call = QJsonDocument::fromJson(QByteArray::fromStdString(json)).object();
    const QString api = call.value(QStringLiteral("api")).toString();
    const QJsonValue enable = call.value(QStringLiteral("params")).toObject().value(QStringLiteral("enable"));
    const bool known = api == QLatin1String("enableAudioAEC") || api == QLatin1String("enableAudioAGC")
        || api == QLatin1String("enableAudioANS");
    // Both the name and the kind of value must fit; an enable given as text such as "1" is ignored
    // with a warning.
    if (!known || !(enable.isDouble() || enable.isBool())) {
        m_log.warning(QStringLiteral("callExperimentalAPI ignored"));
        notify([](ITRTCCloudCallback* cb) {
            cb->onWarning(WARNING_EXPERIMENTAL_API_IGNORED, "callExperimentalAPI ignored", nullptr);
        });
        return;
    }
    // Reduced to 0 or 1: true and 2 become 1, false and 0 become 0.
    const int on = (enable.isBool() ? enable.toBool() : enable.toDouble() != 0) ? 1 : 0;
    m_audioProcessing[utf8(api)] = on;
    m_log.info(QStringLiteral("%1 %2").arg(api).arg(on));
}

// ---- presence --------------------------------------------------------------

bool VTrtcEngine::Presence::operator==(const Presence& other) const
{
    // tellPresence() stays silent when this is true, so a field left out of the comparison would
    // not reach the sink when it alone changes.
    return userId == other.userId && userSig == other.userSig && roomId == other.roomId && video == other.video
        && audio == other.audio && peers == other.peers;
}

void VTrtcEngine::setPresenceSink(const PresenceSink& sink)
{
    m_presenceSink = sink;
    // A sink set after the room was entered gets the present record at once, since tellPresence()
    // would see no change to report.
    if (m_presenceSink && m_toldPresence.roomId != 0)
        m_presenceSink(m_toldPresence);
}

// Publishing is sending as an anchor: the camera and the microphone.
void VTrtcEngine::tellPresence()
{
    // Built from scratch each time. Outside a room with a number, everything but the signature
    // keeps its default, which tells the sink that the user has left.
    Presence now;
    now.userSig = m_userSig;
    if (m_inRoom && m_roomId != 0) {
        now.userId = m_userId;
        now.roomId = m_roomId;
        now.video = m_role == TRTCRoleAnchor && m_preview;
        now.audio = m_role == TRTCRoleAnchor && m_localAudio;
        for (const auto& peer : m_otherRoomUsers) {
            // Peers connected only by a textual room have no number and are left out.
            if (peer.second != 0)
                now.peers.insert(peer);
        }
    }
    if (now == m_toldPresence)
        return;
    // Stored even without a sink, so setPresenceSink() can hand it over later, and before the
    // call, so a nested call compares with the new state.
    m_toldPresence = now;
    if (m_presenceSink)
        m_presenceSink(now);
}

void VTrtcEngine::setPresence(uint32_t roomId, const std::vector<SimUser>& users)
{
    // A list may arrive after the room has changed; one for another room is dropped, so its users
    // do not show up here.
    if (!m_inRoom || roomId != m_roomId)
        return;
    // Collects who is still present, so that the users missing from the list can be found
    // afterwards.
    std::set<std::string> listed;
    for (const SimUser& user : users) {
        if (user.userId.empty() || user.userId == m_userId)
            continue;
        listed.insert(user.userId);
        const auto known = m_remotes.find(user.userId);
        if (known == m_remotes.end()) {
            addRemote(user.userId, user.video, user.audio, FromPresence);
            continue;
        }
        Remote& remote = known->second;
        // The bit is set even if another source rules, so the user stays when that other source
        // goes away.
        remote.sources |= FromPresence;
        if (remote.sources != FromPresence)
            continue; // shown for another reason as well: that one rules
        setRemoteVideo(remote, user.userId, user.video);
        if (remote.audio != user.audio) {
            remote.audio = user.audio;
            const bool audio = user.audio;
            notify([&](ITRTCCloudCallback* cb) { cb->onUserAudioAvailable(user.userId.c_str(), audio); });
        }
    }
    // Gathered first because dropSource() may erase from the map. An empty list withdraws presence
    // from everybody, and those without another source leave.
    std::vector<std::string> gone;
    for (const auto& remote : m_remotes) {
        if ((remote.second.sources & FromPresence) && !listed.count(remote.first))
            gone.push_back(remote.first);
    }
    for (const std::string& userId : gone)
        dropSource(userId, FromPresence);
}

// ---- simulation ------------------------------------------------------------

void VTrtcEngine::addSimUser(const SimUser& user)
{
    if (user.userId.empty())
        return;
    // Kept whether or not there is a room; a user who does not fit now waits for announceWorld()
    // on a later entry.
    m_world[user.userId] = user;
    m_log.debug(QStringLiteral("simulated user %1 added").arg(q(user.userId)));
    if (m_inRoom && user.userId != m_userId && (user.roomId == 0 || user.roomId == m_roomId))
        addRemote(user.userId, user.video, user.audio, FromWorld);
}

void VTrtcEngine::removeSimUser(const std::string& userId)
{
    m_world.erase(userId);
    // A user who is also shown by presence or a connected room stays.
    dropSource(userId, FromWorld);
}

void VTrtcEngine::setSimVideo(const std::string& userId, bool available)
{
    const auto user = m_world.find(userId);
    // The stored user is changed for later rooms, and the shown one below for the present room;
    // either may be missing.
    if (user != m_world.end())
        user->second.video = available;
    const auto remote = m_remotes.find(userId);
    if (remote != m_remotes.end())
        setRemoteVideo(remote->second, userId, available);
}

void VTrtcEngine::raiseError(int code, const std::string& message)
{
    notify([&](ITRTCCloudCallback* cb) { cb->onError(TXLiteAVError(code), message.c_str(), nullptr); });
}

void VTrtcEngine::raiseDeviceChange(const std::string& deviceId, int type, int state)
{
    notify([&](ITRTCCloudCallback* cb) {
        cb->onDeviceChange(deviceId.c_str(), TXMediaDeviceType(type), TXMediaDeviceState(state));
    });
}

void VTrtcEngine::failNextCameraStart(int code)
{
    // Waits for the next startLocalPreview(); 0 disarms it.
    m_cameraFailure = code;
}

void VTrtcEngine::failNextEnter(int code)
{
    // Waits for the next entry that passes the parameter checks; 0 disarms it.
    m_enterFailure = code;
}

// If a failure is armed as well, that one ends its entry first and this error waits for the entry
// after it.
void VTrtcEngine::raiseErrorOnNextEnter(int code, const std::string& message)
{
    m_enterError = code;
    m_enterErrorText = message;
}

void VTrtcEngine::dropNextAnswer(int kind)
{
    // A set holds each kind once, so arming the same kind twice still drops a single answer.
    m_dropAnswers.insert(kind);
}

// Only the callbacks are played; room, users and running streams are unchanged.
void VTrtcEngine::loseConnection(int recoverAfterMs)
{
    m_log.warning(QStringLiteral("connection lost"));
    notify([](ITRTCCloudCallback* cb) { cb->onConnectionLost(); });
    notify([](ITRTCCloudCallback* cb) { cb->onTryToReconnect(); });
    // A negative delay means that no recovery follows; 0 posts it without extra delay.
    if (recoverAfterMs < 0)
        return;
    m_worker.post(
        [this] {
            m_log.info(QStringLiteral("connection recovered"));
            notify([](ITRTCCloudCallback* cb) { cb->onConnectionRecovery(); });
        },
        recoverAfterMs);
}

// ---- inspection ------------------------------------------------------------

std::vector<std::string> VTrtcEngine::remoteUsers() const
{
    std::vector<std::string> users;
    for (const auto& remote : m_remotes)
        users.push_back(remote.first);
    return users;
}

int VTrtcEngine::audioProcessing(const std::string& api) const
{
    const auto found = m_audioProcessing.find(api);
    // -1 means never set, which differs from 0 for switched off.
    return found == m_audioProcessing.end() ? -1 : found->second;
}

bool VTrtcEngine::isMixing() const
{
    return m_mixing;
}
