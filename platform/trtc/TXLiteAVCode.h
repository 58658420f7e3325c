#pragma once

namespace liteav {

// Error codes reported through onError, onEnterRoom and the other answers.
// The camera codes follow the platform; the rest belong to the local engine.
enum TXLiteAVError
{
    ERR_NULL = 0,

    ERR_CAMERA_START_FAIL = -1301,
    ERR_CAMERA_OCCUPY = -1316,

    // room entry refused: bad parameters
    ERR_INVALID_SDK_APPID = -3401,
    ERR_INVALID_USER_ID = -3402,
    ERR_INVALID_USER_SIG = -3403,
    ERR_INVALID_ROOM_ID = -3404,

    // the operation needs a room
    ERR_NOT_IN_ROOM = -3405,
    ERR_INVALID_ROLE = -3406,

    ERR_CONNECT_OTHER_ROOM_INVALID_PARAM = -3411,
    ERR_MIX_INVALID_PARAM = -3421,
    ERR_SPEED_TEST_INVALID_PARAM = -3431,

    // return values of the render-callback setters
    ERR_RENDER_FORMAT_UNSUPPORTED = -3441,
    ERR_RENDER_INVALID_USER = -3442,

    // return values of the device manager
    ERR_DEVICE_INVALID_TYPE = -3451,
    ERR_DEVICE_INVALID_ID = -3452,
};

enum TXLiteAVWarning
{
    WARNING_NULL = 0,
    // callExperimentalAPI got a call it does not know; nothing changed
    WARNING_EXPERIMENTAL_API_IGNORED = 1401,
};

} // namespace liteav
