#pragma once

#include "TRTCTypeDef.h"
#include "VTrtcVideoSource.h"
#include "VTrtcWorker.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

class VTrtcCallbackHub;
class VTrtcLogFile;
class VTrtcRenderHub;

namespace liteav {
class ITRTCCloudCallback;
}

// The simulated room service behind the cloud. Every member runs on the
// worker thread; the cloud posts the calls in order.
class VTrtcEngine
{
public:
    struct Entry
    {
        uint32_t sdkAppId = 0;
        std::string userId;
        bool hasUserSig = false;
        std::string userSig;
        uint32_t roomId = 0;
        std::string strRoomId;
        liteav::TRTCRoleType role = liteav::TRTCRoleAnchor;
        VTrtcWorker::Clock::time_point requested;
    };

    struct MixRequest
    {
        bool stop = false; // a null configuration
        std::string problem; // not empty: refused with this text
        uint32_t width = 0;
        uint32_t height = 0;
        std::string streamId;
        std::vector<std::string> users;
    };

    // A remote user of the simulated world; roomId 0 means every room.
    struct SimUser
    {
        std::string userId;
        uint32_t roomId = 0;
        bool video = true;
        bool audio = true;
    };

    // What this client publishes where, for the local server's presence
    // channel (VTrtcPresence): told on every change.
    struct Presence
    {
        std::string userId;
        std::string userSig;
        uint32_t roomId = 0; // 0: in no room
        bool video = false;
        bool audio = false;
        std::map<std::string, uint32_t> peers; // connected other rooms: anchor -> room
        bool operator==(const Presence& other) const;
    };
    using PresenceSink = std::function<void(const Presence&)>;

    VTrtcEngine(VTrtcWorker& worker, VTrtcCallbackHub& callbacks, VTrtcRenderHub& renders, VTrtcLogFile& log);
    ~VTrtcEngine();
    VTrtcEngine(const VTrtcEngine&) = delete;
    VTrtcEngine& operator=(const VTrtcEngine&) = delete;

    // Room
    void enterRoom(const Entry& entry);
    void exitRoom();
    void switchRole(int role);
    void connectOtherRoom(const std::string& param);
    void disconnectOtherRoom();

    // Video and audio
    void startLocalPreview();
    void stopLocalPreview();
    void setEncoderParam(const liteav::TRTCVideoEncParam& param);
    void setLocalAudio(bool on);
    void muteRemoteAudio(const std::string& userId, bool mute);
    void setVolumeInterval(uint32_t intervalMs);

    // Services
    void setMix(const MixRequest& request);
    void startSpeedTest(bool valid);
    void stopSpeedTest();
    void experimentalApi(const std::string& json);

    // Presence: the sink hears this client's state; setPresence gives the
    // users the server sees publishing in roomId.
    void setPresenceSink(const PresenceSink& sink);
    void setPresence(uint32_t roomId, const std::vector<SimUser>& users);

    // Simulation
    void addSimUser(const SimUser& user);
    void removeSimUser(const std::string& userId);
    void setSimVideo(const std::string& userId, bool available);
    void raiseError(int code, const std::string& message);
    void raiseDeviceChange(const std::string& deviceId, int type, int state);
    void failNextCameraStart(int code);
    void failNextEnter(int code);
    void raiseErrorOnNextEnter(int code, const std::string& message);
    // kind: 0 enter, 1 exit, 2 role switch (VTrtcSimulator::Answer).
    void dropNextAnswer(int kind);
    void loseConnection(int recoverAfterMs);

    // Inspection
    std::vector<std::string> remoteUsers() const;
    int audioProcessing(const std::string& api) const;
    bool isMixing() const;
    bool isInRoom() const { return m_inRoom; }

    // Frame size of the encoder setting (portrait swaps the sides).
    static void frameSize(const liteav::TRTCVideoEncParam& param, uint32_t& width, uint32_t& height);

private:
    struct Remote
    {
        explicit Remote(const std::string& userId)
            : source(userId, userId)
        {
        }
        bool video = false;
        bool audio = false;
        unsigned sources = 0; // Source bits: who wants the user shown
        bool firstFrame = false;
        uint64_t token = 0;
        VTrtcVideoSource source;
    };

    enum Source : unsigned
    {
        FromWorld = 1,
        FromOtherRoom = 2,
        FromPresence = 4
    };

    using Notice = std::function<void(liteav::ITRTCCloudCallback*)>;
    void notify(const Notice& notice);
    bool refuseEntry(const Entry& entry);
    bool takeDrop(int kind);
    void leaveCurrentRoom(bool announce);
    void announceWorld();
    void addRemote(const std::string& userId, bool video, bool audio, Source source);
    // The source no longer wants the user; the last one drops it.
    void dropSource(const std::string& userId, Source source);
    void dropRemote(const std::string& userId);
    void tellPresence();
    void setRemoteVideo(Remote& remote, const std::string& userId, bool available);

    VTrtcWorker::Clock::time_point nextDue(VTrtcWorker::Clock::time_point due) const;
    uint64_t timestampMs() const;
    void localTick(uint64_t token, VTrtcWorker::Clock::time_point due);
    void remoteTick(const std::string& userId, uint64_t token, VTrtcWorker::Clock::time_point due);
    void volumeTick(uint64_t token, uint32_t tick, VTrtcWorker::Clock::time_point due);
    void speedTestStep(uint64_t token, uint32_t index);

    VTrtcWorker& m_worker;
    VTrtcCallbackHub& m_callbacks;
    VTrtcRenderHub& m_renders;
    VTrtcLogFile& m_log;
    const VTrtcWorker::Clock::time_point m_started;
    uint64_t m_nextToken = 1;

    bool m_inRoom = false;
    uint32_t m_roomId = 0;
    std::string m_strRoomId;
    std::string m_userId;
    std::string m_userSig;
    liteav::TRTCRoleType m_role = liteav::TRTCRoleAnchor;
    std::map<std::string, Remote> m_remotes;
    std::map<std::string, uint32_t> m_otherRoomUsers; // anchor -> room (0: named by text)
    PresenceSink m_presenceSink;
    Presence m_toldPresence;
    std::map<std::string, SimUser> m_world;

    liteav::TRTCVideoEncParam m_encoder;
    bool m_preview = false;
    uint64_t m_localToken = 0;
    bool m_localFirstFrame = false;
    bool m_localSent = false;
    int m_cameraFailure = 0;
    int m_enterFailure = 0;
    int m_enterError = 0;
    std::string m_enterErrorText;
    std::set<int> m_dropAnswers;
    VTrtcVideoSource m_localSource;

    bool m_localAudio = false;
    std::set<std::string> m_mutedRemotes;
    uint32_t m_volumeInterval = 0;
    uint64_t m_volumeToken = 0;

    uint64_t m_speedToken = 0;
    bool m_mixing = false;
    std::map<std::string, int> m_audioProcessing;
};
