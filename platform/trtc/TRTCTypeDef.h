/*
 * Plain value types for the cloud interface: unscoped enums with fixed numbers, and records whose
 * members have defaults, so a default-constructed record is fully initialised. Texts and arrays
 * are bare pointers, and copying a record copies the pointer alone, so a kept copy is good just as
 * long as the caller's buffer. VTrtcCloud therefore turns the texts it needs into std::string
 * before it queues work, while a record of plain numbers such as TRTCVideoEncParam is captured by
 * value.
 */
#pragma once

#include <cstdint>

namespace liteav {

// A native view handle; the local engine never draws into one (pass null).
typedef void* TXView;

enum TRTCAppScene
{
    TRTCAppSceneVideoCall = 0,
    TRTCAppSceneLIVE = 1,
    TRTCAppSceneAudioCall = 2,
    TRTCAppSceneVoiceChatRoom = 3,
};

// The numbers start at 20, so a zeroed variable is neither role. VTrtcCloud::enterRoom treats a
// value other than TRTCRoleAudience as anchor, while switchRole passes the number on unchanged.
enum TRTCRoleType
{
    TRTCRoleAnchor = 20,
    TRTCRoleAudience = 21,
};

enum TRTCVideoResolution
{
    TRTCVideoResolution_640_480 = 62,
    TRTCVideoResolution_960_720 = 64,
    TRTCVideoResolution_640_360 = 108,
    TRTCVideoResolution_960_540 = 110,
    TRTCVideoResolution_1280_720 = 112,
    TRTCVideoResolution_1920_1080 = 114,
};

enum TRTCVideoResolutionMode
{
    TRTCVideoResolutionModeLandscape = 0,
    TRTCVideoResolutionModePortrait = 1,
};

enum TRTCVideoStreamType
{
    TRTCVideoStreamTypeBig = 0,
    TRTCVideoStreamTypeSmall = 1,
    TRTCVideoStreamTypeSub = 2,
};

enum TRTCVideoFillMode
{
    TRTCVideoFillMode_Fill = 0,
    TRTCVideoFillMode_Fit = 1,
};

// The values count quarter turns, not degrees: TRTCVideoRotation270 is 3, and 3 * 90 = 270.
enum TRTCVideoRotation
{
    TRTCVideoRotation0 = 0,
    TRTCVideoRotation90 = 1,
    TRTCVideoRotation180 = 2,
    TRTCVideoRotation270 = 3,
};

enum TRTCVideoMirrorType
{
    TRTCVideoMirrorType_Auto = 0,
    TRTCVideoMirrorType_Enable = 1,
    TRTCVideoMirrorType_Disable = 2,
};

enum TRTCVideoBufferType
{
    TRTCVideoBufferType_Unknown = 0,
    TRTCVideoBufferType_Buffer = 1,
    TRTCVideoBufferType_Texture = 2,
};

enum TRTCVideoPixelFormat
{
    TRTCVideoPixelFormat_Unknown = 0,
    TRTCVideoPixelFormat_I420 = 1,
    TRTCVideoPixelFormat_Texture_2D = 2,
    TRTCVideoPixelFormat_BGRA32 = 3,
};

// No enumerator is 0, so a zeroed variable matches neither; TRTCNetworkQosParam starts with Clear.
enum TRTCVideoQosPreference
{
    TRTCVideoQosPreferenceSmooth = 1,
    TRTCVideoQosPreferenceClear = 2,
};

enum TRTCQosControlMode
{
    TRTCQosControlModeClient = 0,
    TRTCQosControlModeServer = 1,
};

enum TRTCAudioQuality
{
    TRTCAudioQualitySpeech = 1,
    TRTCAudioQualityDefault = 2,
    TRTCAudioQualityMusic = 3,
};

enum TRTCQuality
{
    TRTCQuality_Unknown = 0,
    TRTCQuality_Excellent = 1,
    TRTCQuality_Good = 2,
    TRTCQuality_Poor = 3,
    TRTCQuality_Bad = 4,
    TRTCQuality_Vbad = 5,
    TRTCQuality_Down = 6,
};

enum TRTCTranscodingConfigMode
{
    TRTCTranscodingConfigMode_Unknown = 0,
    TRTCTranscodingConfigMode_Manual = 1,
    TRTCTranscodingConfigMode_Template_PureAudio = 2,
    TRTCTranscodingConfigMode_Template_PresetLayout = 3,
};

enum TRTCMixInputType
{
    TRTCMixInputTypeUndefined = 0,
    TRTCMixInputTypeAudioVideo = 1,
    TRTCMixInputTypePureVideo = 2,
    TRTCMixInputTypePureAudio = 3,
};

// Unknown is -1, so check the value before using it as an array index; the known kinds run from 0
// to 2.
enum TXMediaDeviceType
{
    TXMediaDeviceTypeUnknown = -1,
    TXMediaDeviceTypeMic = 0,
    TXMediaDeviceTypeSpeaker = 1,
    TXMediaDeviceTypeCamera = 2,
};

enum TXMediaDeviceState
{
    TXMediaDeviceStateAdd = 0,
    TXMediaDeviceStateRemove = 1,
    TXMediaDeviceStateActive = 2,
};

// Room entry. The texts are read during enterRoom only.
struct TRTCParams
{
    uint32_t sdkAppId = 0;
    const char* userId = nullptr;
    const char* userSig = nullptr;
    uint32_t roomId = 0;
    // Null and an empty text reach the engine alike, since enterRoom turns null into an empty
    // string.
    const char* strRoomId = nullptr;
    TRTCRoleType role = TRTCRoleAnchor;
    const char* streamId = nullptr;
    const char* userDefineRecordId = nullptr;
    const char* privateMapKey = nullptr;
    const char* businessInfo = nullptr;
};

struct TRTCVideoEncParam
{
    TRTCVideoResolution videoResolution = TRTCVideoResolution_640_360;
    TRTCVideoResolutionMode resMode = TRTCVideoResolutionModeLandscape;
    uint32_t videoFps = 15;
    uint32_t videoBitrate = 550;
    uint32_t minVideoBitrate = 0;
    bool enableAdjustRes = false;
};

struct TRTCNetworkQosParam
{
    TRTCVideoQosPreference preference = TRTCVideoQosPreferenceClear;
    TRTCQosControlMode controlMode = TRTCQosControlModeServer;
};

struct TRTCRenderParams
{
    TRTCVideoRotation rotation = TRTCVideoRotation0;
    TRTCVideoFillMode fillMode = TRTCVideoFillMode_Fit;
    TRTCVideoMirrorType mirrorType = TRTCVideoMirrorType_Auto;
};

// A rectangle in canvas pixels.
struct TRTCRect
{
    // Edges, not a size: left 10 and right 330 span 320 pixels. The all-zero default has no area
    // but still passes mixProblem, which refuses right < left or bottom < top.
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct TRTCMixUser
{
    // Required: one null or empty userId makes mixProblem refuse the whole configuration.
    const char* userId = nullptr;
    const char* roomId = nullptr; // null: the own room
    TRTCRect rect;
    int zOrder = 0;
    TRTCVideoStreamType streamType = TRTCVideoStreamTypeBig;
    bool pureAudio = false;
    TRTCMixInputType inputType = TRTCMixInputTypeUndefined;
    uint32_t renderMode = 0;
    uint32_t soundLevel = 100;
    const char* image = nullptr;
};

// Server-side mixing. The texts and the user array are read during
// setMixTranscodingConfig only.
struct TRTCTranscodingConfig
{
    // Manual mode needs at least one mix user; in the other modes an empty list is accepted.
    TRTCTranscodingConfigMode mode = TRTCTranscodingConfigMode_Unknown;
    uint32_t appId = 0;
    uint32_t bizId = 0;
    uint32_t videoWidth = 0;
    uint32_t videoHeight = 0;
    uint32_t videoBitrate = 0;
    uint32_t videoFramerate = 15;
    uint32_t videoGOP = 2;
    uint32_t backgroundColor = 0;
    const char* backgroundImage = nullptr;
    uint32_t audioSampleRate = 48000;
    uint32_t audioBitrate = 64;
    uint32_t audioChannels = 1;
    // Borrowed, and must hold mixUsersArraySize entries. Null is accepted just when that size is
    // 0.
    TRTCMixUser* mixUsersArray = nullptr;
    uint32_t mixUsersArraySize = 0;
    const char* streamId = nullptr;
};

// One entry of onUserVoiceVolume; an empty userId is the local user.
struct TRTCVolumeInfo
{
    const char* userId = nullptr;
    uint32_t volume = 0; // 0..100
};

// ip points to text that lives as long as the program.
struct TRTCSpeedTestResult
{
    const char* ip = nullptr;
    TRTCQuality quality = TRTCQuality_Unknown;
    float upLostRate = 0.0f;
    float downLostRate = 0.0f;
    int rtt = 0;
};

struct TRTCQualityInfo
{
    const char* userId = nullptr;
    TRTCQuality quality = TRTCQuality_Unknown;
};

struct TRTCStatistics
{
    uint32_t appCpu = 0;
    uint32_t systemCpu = 0;
    uint32_t rtt = 0;
    uint32_t upLoss = 0;
    uint32_t downLoss = 0;
    // A 32-bit byte count would wrap past 4 GiB, which at 500000 bytes a second takes about 2.4
    // hours.
    uint64_t sentBytes = 0;
    uint64_t receivedBytes = 0;
};

// A decoded picture handed to ITRTCVideoRenderCallback. data and the texts
// are valid during the callback only.
struct TRTCVideoFrame
{
    TRTCVideoPixelFormat videoFormat = TRTCVideoPixelFormat_Unknown;
    TRTCVideoBufferType bufferType = TRTCVideoBufferType_Unknown;
    // Raw pixel bytes and not a text, so zeros occur inside and the size has to come from length.
    // BGRA32 takes four bytes a pixel: an unpadded 640 x 360 picture has 640 * 360 * 4 = 921600
    // bytes.
    char* data = nullptr;
    uint32_t textureId = 0;
    uint32_t length = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint64_t timestamp = 0; // milliseconds
    TRTCVideoRotation rotation = TRTCVideoRotation0;
};

} // namespace liteav
