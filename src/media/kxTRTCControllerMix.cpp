// Stream mixing, the cross-room connection and the speed test.
#include "kxTRTCController.h"

#include "ITRTCCloud.h"
#include "kxTRTCLog.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

#include <vector>

namespace {

// The arguments are edges in canvas pixels, not a corner plus a size: mixRect(640, 480, 1280, 960)
// is a box 640 wide and 480 high.
liteav::TRTCRect mixRect(int left, int top, int right, int bottom)
{
    liteav::TRTCRect rect;
    rect.left = left;
    rect.top = top;
    rect.right = right;
    rect.bottom = bottom;
    return rect;
}

// Default-constructed, so applyMix finds it empty and leaves roomId at the record's default. It
// marks the user's own entry.
const QString kMixSameRoom;

} // namespace

// Sends the complete layout on every call; nothing is merged with an earlier one. The rectangles
// in entries must fit the canvas that wide selects: 1280 by 960, or 640 by 480 without it.
void kxTRTCController::applyMix(const QVector<MixEntry>& entries, bool wide, const QString& logText)
{
    // The texts stay alive until the cloud has copied the record.
    QList<QByteArray> texts;
    std::vector<liteav::TRTCMixUser> users;
    users.reserve(size_t(entries.size()));
    for (const MixEntry& entry : entries) {
        liteav::TRTCMixUser user;
        // The record holds a bare pointer, so the bytes need an owner. When texts grows it moves
        // its QByteArray handles, not their character data, so pointers taken in earlier rounds
        // stay valid.
        texts.append(entry.userId.toUtf8());
        user.userId = texts.last().constData();
        if (!entry.roomId.isEmpty()) {
            texts.append(entry.roomId.toUtf8());
            user.roomId = texts.last().constData();
        }
        user.rect = entry.rect;
        user.zOrder = entry.zOrder;
        user.streamType = liteav::TRTCVideoStreamTypeBig;
        user.pureAudio = false;
        users.push_back(user);
    }
    // A named local, because config keeps a pointer into it until setMixTranscodingConfig has
    // returned.
    const QByteArray streamId = m_streams.mixStreamId.toUtf8();
    liteav::TRTCTranscodingConfig config;
    config.mode = liteav::TRTCTranscodingConfigMode_Manual;
    config.appId = m_login.appId;
    config.bizId = m_login.bizId;
    config.videoWidth = wide ? 1280 : 640;
    config.videoHeight = wide ? 960 : 480;
    config.videoBitrate = wide ? 1500 : 1000;
    config.videoFramerate = 15;
    config.videoGOP = 3;
    config.audioSampleRate = 48000;
    config.audioBitrate = 64;
    config.audioChannels = 1;
    // Points into the vector's storage: users must not grow after this line.
    config.mixUsersArray = users.data();
    config.mixUsersArraySize = uint32_t(users.size());
    config.streamId = streamId.constData();
    // Without a cloud nothing is sent or logged, and m_mixing keeps its value.
    if (!m_cloud)
        return;
    kxTrtcLog(logText + m_streams.mixStreamId);
    m_cloud->setMixTranscodingConfig(&config);
    // Set when the request goes out, not when it is confirmed: onSetMixTranscodingConfig logs the
    // result and leaves this flag alone.
    m_mixing = true;
}

// One partner: two halves of 640 by 960 side by side, with ownOnLeft choosing the user's side. A
// null cloud is handled in applyMix.
void kxTRTCController::startMixStream(const QString& userId, const QString& roomId, bool ownOnLeft)
{
    // Without a stream id there is nothing to mix into. A running mix is ended, and m_mixing keeps
    // a needless stop from being sent when none was started.
    if (m_streams.mixStreamId.isEmpty()) {
        if (m_mixing)
            stopMixInfo();
        return;
    }
    const liteav::TRTCRect left = mixRect(0, 0, 640, 960);
    const liteav::TRTCRect right = mixRect(640, 0, 1280, 960);
    applyMix({ { m_login.userId, kMixSameRoom, ownOnLeft ? left : right, 1 },
               { userId, roomId, ownOnLeft ? right : left, 2 } },
             true, QStringLiteral("开启混流 "));
}

// Takes up to two partners and ignores further ones. The user keeps the left half; the partners
// share the right half.
void kxTRTCController::startMixStream(const MixPartners& partners)
{
    if (m_streams.mixStreamId.isEmpty()) {
        if (m_mixing)
            stopMixInfo();
        return;
    }
    // Decides between half and quarter. Partners A and B get the upper and lower right quarters; A
    // with an empty second id gets the whole right half, 640,0 to 1280,960.
    const bool two = partners.size() > 1 && !partners.at(0).first.isEmpty() && !partners.at(1).first.isEmpty();
    QVector<MixEntry> entries { { m_login.userId, kMixSameRoom, mixRect(0, 0, 640, 960), 1 } };
    for (int i = 0; i < partners.size() && i < 2; ++i) {
        const auto& partner = partners.at(i);
        if (partner.first.isEmpty())
            continue;
        liteav::TRTCRect rect = mixRect(640, 0, 1280, 960);
        if (two)
            rect = i == 0 ? mixRect(640, 0, 1280, 480) : mixRect(640, 480, 1280, 960);
        else if (i == 1 && partners.size() > 1)
            rect = mixRect(640, 480, 1280, 960); // the second of two alone: the lower right quarter
        // The size is read before the append, so the partners get zOrder 2 and 3. A skipped
        // partner leaves no gap: if the first id is empty, the second partner gets 2.
        entries.append({ partner.first, partner.second, rect, entries.size() + 1 });
    }
    applyMix(entries, true, QStringLiteral("开启混流 "));
}

// The user's picture fills the small canvas. The stream id is not tested here; restartMix does
// that before it calls.
void kxTRTCController::startMixAlone()
{
    applyMix({ { m_login.userId, kMixSameRoom, mixRect(0, 0, 640, 480), 1 } }, false,
             QStringLiteral("开启混流空画面:"));
}

// Partner layouts are not remembered, so a restart returns to the user's picture alone; a caller
// wanting partners must call startMixStream again. Without a stream id the stop is sent even if
// m_mixing is false.
void kxTRTCController::restartMix()
{
    if (!m_streams.mixStreamId.isEmpty())
        startMixAlone();
    else
        stopMixInfo();
}

void kxTRTCController::stopMixInfo()
{
    if (!hasCloud("stopMixInfo"))
        return;
    kxTrtcLog(QStringLiteral("关闭混流"));
    // A null configuration is the cloud's way to cancel the mix.
    m_cloud->setMixTranscodingConfig(nullptr);
    m_mixing = false;
}

// Builds the JSON the cloud expects, with the room as a number: room "123" and user "u1" give
// {"roomId":123,"userId":"u1"}. An empty result means the room id cannot be used.
QByteArray kxTRTCController::otherRoomParam(const QString& userId, const QString& roomId)
{
    bool numeric = false;
    const qint64 number = roomId.toLongLong(&numeric);
    // Room numbers are unsigned 32-bit values: 4294967295 passes, while 4294967296, "-1" and "abc"
    // are refused.
    if (!numeric || number < 0 || number > 0xFFFFFFFFLL)
        return QByteArray();
    QJsonObject param;
    param.insert(QStringLiteral("roomId"), number);
    param.insert(QStringLiteral("userId"), userId);
    return QJsonDocument(param).toJson(QJsonDocument::Compact);
}

void kxTRTCController::connectOtherSDKRoom(const QString& userId, const QString& roomId)
{
    if (!hasCloud("connectOtherSDKRoom"))
        return;
    const QByteArray param = otherRoomParam(userId, roomId);
    if (param.isEmpty()) {
        kxTrtcLog(QStringLiteral("跨房房间号无效:%1").arg(roomId));
        // The refusal goes through post like the cloud's own answers, so receivers of
        // sigConnectOtherRoom learn of it the same way as of a failed connection.
        post([this, userId] {
            emit sigConnectOtherRoom(userId, liteav::ERR_CONNECT_OTHER_ROOM_INVALID_PARAM,
                                     QStringLiteral("invalid room id"));
        });
        return;
    }
    // Remembered before the call because the answer names the user but not the room;
    // handleConnectOtherRoom takes the room from here.
    m_pkRequestUserId = userId;
    m_pkRequestRoomId = roomId;
    kxTrtcLog(QStringLiteral("请求进入PK房间: %1 %2").arg(roomId, userId));
    m_cloud->connectOtherRoom(param.constData());
}

void kxTRTCController::disconnectOtherSDKRoom()
{
    if (!hasCloud("disconnectOtherSDKRoom"))
        return;
    // Drops the request but keeps m_pkUserId and m_pkRoomId, which describe the standing
    // connection until handleDisconnectOtherRoom sees success.
    m_pkRequestUserId.clear();
    m_pkRequestRoomId.clear();
    kxTrtcLog(QStringLiteral("请求断开PK房间"));
    m_cloud->disconnectOtherRoom();
}

void kxTRTCController::startSpeedTest()
{
    if (!hasCloud("startSpeedTest"))
        return;
    kxTrtcLog(QStringLiteral("开始测速"));
    // The temporary byte arrays live until the end of this statement, so the pointers hold for the
    // duration of the call.
    m_cloud->startSpeedTest(uint32_t(m_login.sdkAppId), m_login.userId.toUtf8().constData(),
                            m_login.userSig.toUtf8().constData());
}

// ---- callbacks ----

void kxTRTCController::onConnectOtherRoom(const char* userId, liteav::TXLiteAVError errCode, const char* errMsg)
{
    // The texts are copied before post because the cloud's pointers need not outlive the callback.
    // Null becomes an empty string.
    const QString user = userId ? QString::fromUtf8(userId) : QString();
    const QString text = errMsg ? QString::fromUtf8(errMsg) : QString();
    const int code = int(errCode);
    post([this, user, code, text] { handleConnectOtherRoom(user, code, text); });
}

void kxTRTCController::handleConnectOtherRoom(const QString& userId, int errCode, const QString& errMsg)
{
    if (errCode == 0) {
        m_pkUserId = userId;
        // The remembered room belongs to the user last asked for, so it is taken over only when
        // the answer names that user.
        if (m_pkUserId == m_pkRequestUserId)
            m_pkRoomId = m_pkRequestRoomId;
        kxTrtcLog(QStringLiteral("跨房(%1 %2)成功").arg(m_pkUserId, m_pkRoomId));
    } else {
        kxTrtcLog(QStringLiteral("onConnectOtherRoom userId[%1], errCode[%2], errMsg[%3]")
                      .arg(userId)
                      .arg(errCode)
                      .arg(errMsg));
    }
    // Emitted for success and failure alike; receivers tell them apart by errCode, 0 being
    // success.
    emit sigConnectOtherRoom(userId, errCode, errMsg);
}

void kxTRTCController::onDisconnectOtherRoom(liteav::TXLiteAVError errCode, const char* errMsg)
{
    const QString text = errMsg ? QString::fromUtf8(errMsg) : QString();
    const int code = int(errCode);
    post([this, code, text] { handleDisconnectOtherRoom(code, text); });
}

void kxTRTCController::handleDisconnectOtherRoom(int errCode, const QString& errMsg)
{
    if (errCode == 0) {
        // Logged before the clearing, since the line names the pair being dropped. After a failure
        // the pair stays as it was.
        kxTrtcLog(QStringLiteral("断开跨房(%1 %2)成功").arg(m_pkUserId, m_pkRoomId));
        m_pkUserId.clear();
        m_pkRoomId.clear();
    } else {
        kxTrtcLog(QStringLiteral("onDisconnectOtherRoom errCode[%1], errMsg[%2]").arg(errCode).arg(errMsg));
    }
    emit sigDisconnectOtherRoom(errCode, errMsg);
}

void kxTRTCController::onSetMixTranscodingConfig(int err, const char* errMsg)
{
    const QString text = errMsg ? QString::fromUtf8(errMsg) : QString();
    post([err, text] {
        if (err == 0)
            kxTrtcLog(QStringLiteral("onSetMixTranscodingConfig success"));
        else
            kxTrtcLog(QStringLiteral("onSetMixTranscodingConfig errCode[%1], errMsg[%2]").arg(err).arg(text));
    });
}

void kxTRTCController::onSpeedTest(const liteav::TRTCSpeedTestResult& currentResult, uint32_t finishedCount,
                                   uint32_t totalCount)
{
    const QByteArray ip = currentResult.ip ? QByteArray(currentResult.ip) : QByteArray();
    // Copies the record but not the text behind ip, which is why the bytes were saved separately
    // above.
    const liteav::TRTCSpeedTestResult result = currentResult;
    post([this, ip, result, finishedCount, totalCount] {
        // A member owns the bytes, so the pointer in the emitted record stays valid until the next
        // result replaces them.
        m_speedIp = ip;
        liteav::TRTCSpeedTestResult copy = result;
        copy.ip = m_speedIp.constData();
        kxTrtcLog(QStringLiteral("测速统计 %1 / %2\nip= %3 quality= %4 upLostRate= %5 downLostRate= %6 rtt= %7")
                      .arg(finishedCount)
                      .arg(totalCount)
                      .arg(QString::fromUtf8(ip))
                      .arg(int(copy.quality))
                      .arg(double(copy.upLostRate))
                      .arg(double(copy.downLostRate))
                      .arg(copy.rtt));
        emit sigSpeedResult(copy, finishedCount, totalCount);
    });
}
