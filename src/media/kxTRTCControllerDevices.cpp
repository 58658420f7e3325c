// Devices, pictures, audio and encoder settings of the audio/video wrapper.
#include "kxTRTCController.h"

#include "IniSettings.h"
#include "ITRTCCloud.h"
#include "kxTRTCLog.h"
#include "SharedTables.h"

#include <QMap>

namespace {

struct VResolutionRow
{
    int width;
    int height;
    int aspect;
    const char* label;
    int bitrate;
    int fps;
};

// Lookup that cannot fail: id 112 gives 1280 by 720, while an id outside the map, say 5, gives the
// 640 by 480 fallback with bitrate 550 and 15 frames. Both the map and the fallback are static and
// const, so the returned reference stays valid after the call.
const VResolutionRow& resolutionRow(int id)
{
    static const QMap<int, VResolutionRow> rows = {
        { 62, { 640, 480, 1, "标清%1*%2(4:3)", 600, 15 } },     { 64, { 960, 720, 1, "高清%1*%2(4:3)", 1200, 20 } },
        { 108, { 640, 360, 2, "标清%1*%2(16:9)", 550, 15 } },   { 110, { 960, 540, 2, "标清%1*%2(16:9)", 850, 15 } },
        { 112, { 1280, 720, 2, "高清%1*%2(16:9)", 1600, 20 } }, { 114, { 1920, 1080, 2, "超清%1*%2(16:9)", 2000, 20 } },
    };
    static const VResolutionRow other = { 640, 480, 1, "%1*%2", 550, 15 };
    const auto it = rows.constFind(id);
    return it == rows.constEnd() ? other : it.value();
}

} // namespace

int kxTRTCController::resolutionWidth(int id)
{
    return resolutionRow(id).width;
}

int kxTRTCController::resolutionHeight(int id)
{
    return resolutionRow(id).height;
}

int kxTRTCController::resolutionAspects(int id)
{
    return resolutionRow(id).aspect;
}

QString kxTRTCController::resolutionName(int id)
{
    const VResolutionRow& row = resolutionRow(id);
    // For 110 this gives 标清960*540(16:9); for an unknown id just 640*480.
    return QString::fromUtf8(row.label).arg(row.width).arg(row.height);
}

// The id is stored as given, even when the table lacks it; only frame rate and bitrate then come
// from the fallback row. With 64 the result carries 20 frames and bitrate 1200.
liteav::TRTCVideoEncParam kxTRTCController::defaultEncParams(int id)
{
    liteav::TRTCVideoEncParam param;
    param.videoResolution = liteav::TRTCVideoResolution(id);
    param.resMode = liteav::TRTCVideoResolutionModeLandscape;
    param.videoFps = uint32_t(resolutionRow(id).fps);
    param.videoBitrate = uint32_t(resolutionRow(id).bitrate);
    param.minVideoBitrate = 0;
    param.enableAdjustRes = false;
    return param;
}

// Overwrites the saved fields and the two fixed ones at the end, but leaves minVideoBitrate as the
// caller had it.
void kxTRTCController::readVideoSettings(const QString& fileName, liteav::TRTCVideoEncParam& param)
{
    const IniSettings settings(fileName);
    const QString group = QStringLiteral("VideoParams");
    // This is a position in resolutionList, not a resolution id: 4 means its fifth entry. An index
    // outside the list leaves param.videoResolution untouched.
    const int index = settings.getInt(group, QStringLiteral("Resolution"), 4);
    const int fps = settings.getInt(group, QStringLiteral("FPS"), 15);
    const int bitrate = settings.getInt(group, QStringLiteral("Bitrate"), 600);
    // The saved index counts in the program's shared resolution order.
    if (index >= 0 && index < resolutionList.size())
        param.videoResolution = liteav::TRTCVideoResolution(resolutionList.at(index));
    param.videoFps = uint32_t(fps);
    param.videoBitrate = uint32_t(bitrate);
    param.resMode = liteav::TRTCVideoResolutionModeLandscape;
    param.enableAdjustRes = true;
}

void kxTRTCController::loadVideoSettings()
{
    readVideoSettings(QStringLiteral("Cvsetting.ini"), m_encParam);
}

void kxTRTCController::applyRenderParams()
{
    if (!m_cloud)
        return;
    liteav::TRTCRenderParams params;
    params.rotation = liteav::TRTCVideoRotation0;
    params.fillMode = liteav::TRTCVideoFillMode(m_fillMode);
    params.mirrorType = m_mirror ? liteav::TRTCVideoMirrorType_Enable : liteav::TRTCVideoMirrorType_Disable;
    m_cloud->setLocalRenderParams(params);
}

// Common end of the encoder setters: they change m_encParam first, then call this. The signal goes
// out even without a cloud, because the stored values have changed.
void kxTRTCController::applyEncParam()
{
    if (m_cloud)
        m_cloud->setVideoEncoderParam(m_encParam);
    emit sigVideoParamUpdate();
}

// ---- devices ----

kxTRTCController::DeviceList kxTRTCController::listDevices(int type, const QString& logText, DeviceList& store)
{
    // store is one of the list members, passed by reference, so the refresh is kept as well as
    // returned. It is emptied first: without a cloud or a collection the result is an empty list,
    // not the previous one.
    store.clear();
    if (!m_cloud)
        return store;
    kxTrtcLog(logText);
    liteav::ITXDeviceCollection* devices = m_cloud->getDeviceManager()->getDevicesList(liteav::TXMediaDeviceType(type));
    if (!devices)
        return store;
    // In each pair first is the device name and second the id that the setCurrent methods expect.
    // fromUtf8 copies both, so the collection can be released after the loop.
    for (uint32_t i = 0; i < devices->getCount(); ++i)
        store.append({ QString::fromUtf8(devices->getDeviceName(i)), QString::fromUtf8(devices->getDevicePID(i)) });
    devices->release();
    return store;
}

kxTRTCController::DeviceList kxTRTCController::getCameraList()
{
    if (!hasCloud("getCameraList"))
        m_cameraList.clear();
    return listDevices(liteav::TXMediaDeviceTypeCamera, QStringLiteral("获取摄像头列表"), m_cameraList);
}

kxTRTCController::DeviceList kxTRTCController::getMicList()
{
    if (!hasCloud("getMicList"))
        m_micList.clear();
    return listDevices(liteav::TXMediaDeviceTypeMic, QStringLiteral("获取麦克风列表"), m_micList);
}

kxTRTCController::DeviceList kxTRTCController::getSpeakList()
{
    if (!hasCloud("getSpeakList"))
        m_speakerList.clear();
    return listDevices(liteav::TXMediaDeviceTypeSpeaker, QStringLiteral("获取扬声器列表"), m_speakerList);
}

// Only a device from the last getCameraList is accepted; an unknown id is logged and leaves the
// earlier choice. The stored id is what openLocalCamera opens and what onDeviceChange compares
// with a removed device.
void kxTRTCController::setCurrentCamera(const QString& deviceId)
{
    for (const auto& camera : qAsConst(m_cameraList)) {
        if (camera.second != deviceId)
            continue;
        m_cameraName = camera.first;
        m_cameraId = camera.second;
        if (m_cloud) {
            kxTrtcLog(QStringLiteral("请求切换摄像头:%1").arg(m_cameraName));
            m_cloud->getDeviceManager()->setCurrentDevice(liteav::TXMediaDeviceTypeCamera,
                                                          deviceId.toUtf8().constData());
        }
        return;
    }
    kxTrtcLog(QStringLiteral("未找到摄像头:%1").arg(deviceId));
}

void kxTRTCController::setCurrentMic(const QString& deviceId)
{
    if (!m_cloud)
        return;
    kxTrtcLog(QStringLiteral("请求切换麦克风:%1").arg(deviceId));
    m_cloud->getDeviceManager()->setCurrentDevice(liteav::TXMediaDeviceTypeMic, deviceId.toUtf8().constData());
}

void kxTRTCController::setCurrentSpeaker(const QString& deviceId)
{
    if (!m_cloud)
        return;
    kxTrtcLog(QStringLiteral("请求切换扬声器:%1").arg(deviceId));
    m_cloud->getDeviceManager()->setCurrentDevice(liteav::TXMediaDeviceTypeSpeaker, deviceId.toUtf8().constData());
}

// Null without a cloud. Otherwise the engine's pointer is passed on and not released here.
liteav::ITXDeviceInfo* kxTRTCController::currentMicDevice()
{
    return m_cloud ? m_cloud->getDeviceManager()->getCurrentDevice(liteav::TXMediaDeviceTypeMic) : nullptr;
}

liteav::ITXDeviceInfo* kxTRTCController::currentSpeakerDevice()
{
    return m_cloud ? m_cloud->getDeviceManager()->getCurrentDevice(liteav::TXMediaDeviceTypeSpeaker) : nullptr;
}

// ---- pictures ----

void kxTRTCController::openLocalCamera(liteav::ITRTCVideoRenderCallback* render)
{
    if (m_cameraId.isNull()) {
        kxTrtcLog(QStringLiteral("尚未选择摄像头"));
        return;
    }
    if (!render) {
        kxTrtcLog(QStringLiteral("本地渲染窗口为空"));
        return;
    }
    if (!hasCloud("openLocalCamera"))
        return;
    kxTrtcLog(QStringLiteral("请求播放本地视频:%1").arg(m_cameraName));
    m_cloud->getDeviceManager()->setCurrentDevice(liteav::TXMediaDeviceTypeCamera, m_cameraId.toUtf8().constData());
    // loadVideoSettings only fills m_encParam, so a preview opened before any room gets the saved
    // settings from here.
    m_cloud->setVideoEncoderParam(m_encParam);
    // The callback is set before the preview starts, so the first frame already has a receiver.
    const int result = m_cloud->setLocalVideoRenderCallback(liteav::TRTCVideoPixelFormat_BGRA32,
                                                            liteav::TRTCVideoBufferType_Buffer, render);
    if (result != 0) {
        kxTrtcLog(QStringLiteral("请求播放本地视频失败 %1").arg(result));
        emit sigCameraReady(false);
        return;
    }
    // No window is passed, as the frames go to render. Success is not reported here:
    // sigCameraReady(true) follows from onCameraDidReady.
    m_cloud->startLocalPreview(nullptr);
}

void kxTRTCController::closeLocalCamera()
{
    if (!hasCloud("closeLocalCamera"))
        return;
    kxTrtcLog(QStringLiteral("请求关闭本地视频"));
    // The null callback detaches the render object before the preview stops. m_cameraId is kept,
    // so openLocalCamera can start the same camera again.
    m_cloud->setLocalVideoRenderCallback(liteav::TRTCVideoPixelFormat_Unknown, liteav::TRTCVideoBufferType_Unknown,
                                         nullptr);
    m_cloud->stopLocalPreview();
    if (m_mixing)
        stopMixInfo();
}

void kxTRTCController::setLocalFillMode(bool fill)
{
    // Reaches the local picture now and a remote one at its next openRemoteCamera; this method
    // does not touch remote views already open.
    m_fillMode = fill ? liteav::TRTCVideoFillMode_Fill : liteav::TRTCVideoFillMode_Fit;
    applyRenderParams();
}

// flag is only written to the log. A user whose callback is refused is not added to m_remoteViews,
// so pausing and resuming do not pick that user up.
void kxTRTCController::openRemoteCamera(const QString& userId, liteav::ITRTCVideoRenderCallback* render, bool flag)
{
    if (!hasCloud("openRemoteCamera"))
        return;
    kxTrtcLog(QStringLiteral("请求播放远程视频:%1 %2 %3").arg(userId).arg(flag).arg(m_fillMode));
    const QByteArray user = userId.toUtf8();
    m_cloud->setRemoteViewFillMode(user.constData(), liteav::TRTCVideoFillMode(m_fillMode));
    const int result = m_cloud->setRemoteVideoRenderCallback(user.constData(), liteav::TRTCVideoPixelFormat_BGRA32,
                                                             liteav::TRTCVideoBufferType_Buffer, render);
    if (result != 0) {
        kxTrtcLog(QStringLiteral("请求播放远程视频失败 %1").arg(result));
        return;
    }
    // While paused only the callback is registered. The user still joins m_remoteViews, and
    // setRemoteViewsPaused(false) starts the picture.
    if (!m_viewsPaused)
        m_cloud->startRemoteView(user.constData(), liteav::TRTCVideoStreamTypeBig, nullptr);
    m_remoteViews.insert(userId);
    m_cloud->setVideoEncoderMirror(false);
    m_cloud->setLocalViewMirror(false);
}

void kxTRTCController::closeRemoteCamera(const QString& userId)
{
    if (!hasCloud("closeRemoteCamera"))
        return;
    kxTrtcLog(QStringLiteral("请求关闭远程视频:%1").arg(userId));
    const QByteArray user = userId.toUtf8();
    m_cloud->setRemoteVideoRenderCallback(user.constData(), liteav::TRTCVideoPixelFormat_Unknown,
                                          liteav::TRTCVideoBufferType_Unknown, nullptr);
    m_cloud->stopRemoteView(user.constData(), liteav::TRTCVideoStreamTypeBig);
    // The user must leave the set too, or the next resume would start a view that has no callback.
    m_remoteViews.remove(userId);
}

void kxTRTCController::setRemoteViewsPaused(bool paused)
{
    if (paused == m_viewsPaused)
        return;
    // Also read by later opens. With A and B open, pausing stops both; C opened meanwhile only
    // joins the set; resuming starts all three.
    m_viewsPaused = paused;
    if (!m_cloud)
        return;
    for (const QString& userId : qAsConst(m_remoteViews)) {
        const QByteArray user = userId.toUtf8();
        if (paused)
            m_cloud->stopRemoteView(user.constData(), liteav::TRTCVideoStreamTypeBig);
        else
            m_cloud->startRemoteView(user.constData(), liteav::TRTCVideoStreamTypeBig, nullptr);
    }
}

// ---- audio ----

void kxTRTCController::muteRemoteAudio(const QString& userId, bool mute)
{
    if (!hasCloud("muteRemoteAudio"))
        return;
    kxTrtcLog(QStringLiteral("请求%1远端音频:%2").arg(mute ? QStringLiteral("暂停") : QStringLiteral("恢复"), userId));
    m_cloud->muteRemoteAudio(userId.toUtf8().constData(), mute);
}

void kxTRTCController::setMicVoice(int volume)
{
    if (hasCloud("setMicVoice"))
        m_cloud->setAudioCaptureVolume(volume);
}

void kxTRTCController::setSpeakerVoice(int volume)
{
    if (hasCloud("setSpeakerVoice"))
        m_cloud->setAudioPlayoutVolume(volume);
}

void kxTRTCController::setSystemVoice(int volume)
{
    if (hasCloud("setSystemVoice"))
        m_cloud->setSystemAudioLoopbackVolume(uint32_t(volume));
}

void kxTRTCController::audioProcessing(const char* api, const QString& logText, bool on)
{
    kxTrtcLog(QStringLiteral("%1 %2").arg(logText).arg(on));
    if (!m_cloud)
        return;
    // For AEC switched on the text is {"api":"enableAudioAEC","params":{"enable":1}}. The switch
    // is written as 1 or 0, and api goes in unescaped, so it has to be a plain name.
    const QString json
        = QStringLiteral("{\"api\":\"%1\",\"params\":{\"enable\":%2}}").arg(QLatin1String(api)).arg(on ? 1 : 0);
    m_cloud->callExperimentalAPI(json.toUtf8().constData());
}

void kxTRTCController::enableAudioAEC(bool on)
{
    audioProcessing("enableAudioAEC", QStringLiteral("设置AEC"), on);
}

void kxTRTCController::enableAudioAGC(bool on)
{
    audioProcessing("enableAudioAGC", QStringLiteral("设置AGC"), on);
}

void kxTRTCController::enableAudioANS(bool on)
{
    audioProcessing("enableAudioANS", QStringLiteral("设置ANS"), on);
}

// ---- encoder ----

void kxTRTCController::setBoundedParam(const QString& label, const QString& refusal, int value, int low, int high,
                                       uint32_t& field)
{
    kxTrtcLog(QStringLiteral("%1 %2").arg(label).arg(value));
    // Both limits are allowed values: with 100 to 3000, 3000 passes and 3001 is refused. The test
    // is made on the signed value before the cast, so -1 is refused instead of turning into a
    // large unsigned number. A refusal leaves the old value and sends no signal.
    if (value < low || value > high) {
        kxTrtcLog(refusal);
        return;
    }
    field = uint32_t(value);
    applyEncParam();
}

void kxTRTCController::setVideoBitrate(int kbps)
{
    setBoundedParam(QStringLiteral("设置码率"), QStringLiteral("码率设置错误"), kbps, 100, 3000,
                    m_encParam.videoBitrate);
}

void kxTRTCController::setVideoFps(int fps)
{
    setBoundedParam(QStringLiteral("设置帧率"), QStringLiteral("帧率设置错误"), fps, 5, 25, m_encParam.videoFps);
}

void kxTRTCController::setVideoResolution(int id)
{
    kxTrtcLog(QStringLiteral("设置分辨率 %1 %2 %3").arg(id).arg(resolutionWidth(id)).arg(resolutionHeight(id)));
    // The id is not checked: one missing from the table is logged as 640 by 480 but stored as
    // given. Frame rate and bitrate stay as they were; defaultEncParams has the values that go
    // with a size.
    m_encParam.videoResolution = liteav::TRTCVideoResolution(id);
    applyEncParam();
}

void kxTRTCController::setResolutionMode(int mode)
{
    kxTrtcLog(QStringLiteral("分辨率模式（横屏分辨率 - 竖屏分辨率） %1").arg(mode));
    m_encParam.resMode = liteav::TRTCVideoResolutionMode(mode);
    applyEncParam();
}

void kxTRTCController::setVideoEncParam(const liteav::TRTCVideoEncParam& param)
{
    const int id = int(param.videoResolution);
    kxTrtcLog(QStringLiteral("设置帧率 %1  设置码率 %2 设置分辨率 %3 %4 %5")
                  .arg(param.videoFps)
                  .arg(param.videoBitrate)
                  .arg(id)
                  .arg(resolutionWidth(id))
                  .arg(resolutionHeight(id)));
    // Copied field by field, so enableAdjustRes keeps its present value; assigning the whole
    // struct would overwrite it. The single applyEncParam at the end means one engine call and one
    // signal for all five fields.
    m_encParam.videoResolution = param.videoResolution;
    m_encParam.resMode = param.resMode;
    m_encParam.videoFps = param.videoFps;
    m_encParam.videoBitrate = param.videoBitrate;
    m_encParam.minVideoBitrate = param.minVideoBitrate;
    applyEncParam();
}

void kxTRTCController::setSmallVideo(bool enable)
{
    if (!hasCloud("setSmallVideo"))
        return;
    kxTrtcLog(QStringLiteral("设置小屏参数 %1").arg(enable));
    liteav::TRTCVideoEncParam small;
    // Keeps the shape of the main picture: id 64 is 4:3 and gives 640 by 480, id 112 is 16:9 and
    // gives 640 by 360. The shape is read at this moment, and the encoder setters above do not
    // send the small stream again.
    small.videoResolution = resolutionAspects(int(m_encParam.videoResolution)) == 1
        ? liteav::TRTCVideoResolution_640_480
        : liteav::TRTCVideoResolution_640_360;
    small.resMode = liteav::TRTCVideoResolutionModeLandscape;
    small.videoFps = 10;
    small.videoBitrate = 900;
    small.minVideoBitrate = 0;
    small.enableAdjustRes = true;
    m_cloud->enableSmallVideoStream(enable, small);
}
