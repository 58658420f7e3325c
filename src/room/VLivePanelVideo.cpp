/*
 * Assigns users' streams to one main and one sub video render and opens or closes the matching
 * cameras. A stream that becomes available is placed by the room state, by who the user is and by
 * which renders are idle; a leaving user frees the render again. Both steps and the swap of the
 * two renders run under m_renderMutex, and signals that may lead back here are sent after it is
 * released. The local camera, the refusal of unsuitable video addresses and the joint video bar
 * are handled here too.
 */
#include "VLivePanel.h"

#include "KxPlayer.h"
#include "kxTRTCController.h"
#include "MyMessageBox.h"
#include "ui_VLivePanel.h"
#include "vBanManager.h"
#include "vBanTips.h"
#include "VCameraLoadingWidget.h"
#include "VConnMicUserAvatars.h"
#include "VGlobalConfig.h"
#include "VideoRender.h"
#include "vJointVideoWidget.h"
#include "VLiveMgr.h"
#include "vMultiAnchorMgr.h"
#include "VRoomMic.h"
#include "VRoomMultiMic.h"

#include <QDebug>
#include <QPointer>
#include <QUrl>

// Which user's stream each video render shows. Assigning a user id to a
// render is what routes that user's frames to it (onRenderVideoFrame).

namespace {

QString videoOwnId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
}

bool multiAnchorActive()
{
    // While several anchors are live, the seats choose their own streams, so the main and sub
    // placement and the hiding of the connect-mic video stand aside.
    return !vMultiAnchorMgr::instance()->isIdle();
}

} // namespace

void VLivePanel::openCamera()
{
    const QString own = videoOwnId();
    // A busy main render is only logged. The own user takes it over all the same.
    if (!m_mainRender->isIdle())
        qInfo() << "VLivePanel::openCamera mainCameraRender not free" << m_mainRender->userId() << own;
    // The render is assigned before the camera opens, so the first local frames already have a
    // place to go.
    m_mainRender->startRender(own);
    kxTRTCController::getInstance()->openLocalCamera(this);
    vBanManager::getInstance()->requestBanMask();
}

void VLivePanel::sltSDKLocalCameraReady(bool ready)
{
    // Only a failed camera matters here, and only while the main render shows the own user. If
    // somebody else is on it, their picture must stay.
    if (ready || m_mainRender->userId() != videoOwnId())
        return;
    kxTRTCController::getInstance()->closeLocalCamera();
    m_mainRender->clearRender();
    m_banTips->hide();
}

void VLivePanel::sltCameraOpenFailed()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    const QString micUser = live->micUserId;
    // When the own user is the one on the mic, a failed camera also ends the mic connection, since
    // there is no picture to send. Otherwise the message is enough.
    if (live->inRoom && !micUser.isEmpty() && micUser == videoOwnId()) {
        MyMessageBox::information(this, QStringLiteral("提示"),
                                  QStringLiteral("连麦失败，因为摄像头打开失败，请尝试重启开播工具！"), false);
        live->disconnectMic(micUser, live->micPosition, false, true).fail([] {});
        return;
    }
    MyMessageBox::information(this, QStringLiteral("提示"), QStringLiteral("摄像头打开失败，请尝试重启开播工具！"),
                              false);
}

// The signals go out once the lock is released: a slot reached directly may
// reassign the renders itself.
void VLivePanel::sltSDKRemoteAvailable(const QString& userId, bool available)
{
    SubRenderChange change = SubRenderChange::None;
    {
        QMutexLocker lock(&m_renderMutex);
        change = placeRemoteVideo(userId, available);
    }
    if (change == SubRenderChange::None)
        return;
    // A replaced stream keeps the sub render where it is, so only the PK check is needed. A newly
    // bound one has just become visible, and the layout must be worked out again.
    emit sigSubRenderCheckPK();
    if (change == SubRenderChange::Bound)
        emit sigLocateLater();
}

// The caller must hold m_renderMutex, as the ids and idle states read here have to stay true until
// the render is assigned. The result tells the caller which signals to send.
VLivePanel::SubRenderChange VLivePanel::placeRemoteVideo(const QString& userId, bool available)
{
    kxTRTCController* trtc = kxTRTCController::getInstance();
    if (multiAnchorActive()) {
        // The seats pick their streams by user id.
        trtc->openRemoteCamera(userId, this, true);
        return SubRenderChange::None;
    }
    const QString mainUid = m_mainRender->userId();
    const QString subUid = m_subRenders[0]->userId();
    // A stream that is no longer available changes nothing here; renders are freed when the user
    // leaves. A user who already has a render is not bound twice.
    if (!available || userId.isEmpty() || userId == mainUid || userId == subUid)
        return SubRenderChange::None;
    // Taken before any render changes and passed unchanged to openRemoteCamera: true while no PK
    // video is shown.
    const bool flag = !pkVideoShown();
    const bool inRoom = VLiveMgr::getInstance()->inRoom;
    const bool mainIdle = m_mainRender->isIdle();
    const bool subIdle = m_subRenders[0]->isIdle();
    const bool roomSide = isRoomSideUser(userId);
    // A guest whose stream comes before the anchor's goes to the sub render, which keeps the main
    // one free for the anchor. This needs a known anchor id; without one the guest falls through
    // to the main render.
    if (inRoom && mainIdle && subIdle && !roomSide && !m_anchorId.isEmpty())
        return bindSubRender(userId, flag);
    // The anchor is still absent and a guest holds the sub render: a further guest replaces that
    // one instead of taking the main render.
    if (inRoom && mainIdle && !subIdle && !roomSide)
        return rebindSubRender(userId, subUid, flag);
    if (inRoom && !mainIdle && roomSide) {
        // The anchor always takes the main video.
        rebindMainRender(userId, mainUid, flag);
        return SubRenderChange::None;
    }
    // Reached outside a room, or when the earlier cases do not apply. The main render fills first,
    // then the sub. With A on main and B on sub, a third user C replaces B.
    if (mainIdle) {
        bindMainRender(userId, flag);
        return SubRenderChange::None;
    }
    if (subIdle)
        return bindSubRender(userId, flag);
    return rebindSubRender(userId, subUid, flag);
}

bool VLivePanel::isRoomSideUser(const QString& userId) const
{
    // The room side is the anchor, the user whose id is the room id and, in a room of type 2, the
    // users in the live list and the current live user.
    if (userId == m_anchorId)
        return true;
    VLiveMgr* live = VLiveMgr::getInstance();
    const QString roomId = live->getCurrentRoomId();
    if (!roomId.isEmpty() && userId == roomId)
        return true;
    return live->inRoom && live->roomType == 2 && (live->liveList.contains(userId) || userId == live->liveUserId);
}

VLivePanel::SubRenderChange VLivePanel::bindSubRender(const QString& userId, bool flag)
{
    m_cameraLoading->hide();
    // Outside PK the mic part is told that a remote video is on; releaseLeavingUser takes this
    // back under the same condition.
    if (!pkVideoShown()) {
        m_mic->setRemoteVideoOn(true);
    }
    VideoRender* sub = m_subRenders[0];
    sub->show();
    sub->startRender(userId);
    kxTRTCController::getInstance()->openRemoteCamera(userId, this, flag);
    return SubRenderChange::Bound;
}

VLivePanel::SubRenderChange VLivePanel::rebindSubRender(const QString& userId, const QString& subUid, bool flag)
{
    qInfo() << "第三个流开启了，释放附属render，将第三个流绑定到附属render";
    kxTRTCController* trtc = kxTRTCController::getInstance();
    VideoRender* sub = m_subRenders[0];
    // The old user is cleared and their camera closed before the new one is bound. subUid is the
    // caller's copy, because the render no longer gives that id once it is cleared.
    sub->clearRender();
    trtc->closeRemoteCamera(subUid);
    sub->startRender(userId);
    trtc->openRemoteCamera(userId, this, flag);
    return SubRenderChange::Replaced;
}

void VLivePanel::bindMainRender(const QString& userId, bool flag)
{
    m_mainRender->startRender(userId);
    kxTRTCController::getInstance()->openRemoteCamera(userId, this, flag);
    m_subCameraLoading->hide();
    // With the main picture there and the sub render still idle, the loading view stands in for
    // the second picture, but only when PK or a video connection leads one to expect it.
    if (m_subRenders[0]->isIdle() && (pkVideoShown() || VLiveMgr::getInstance()->connectMicVideo))
        m_cameraLoading->show();
}

void VLivePanel::rebindMainRender(const QString& userId, const QString& mainUid, bool flag)
{
    // The former main user's stream is closed, not moved to the sub render.
    m_mainRender->clearRender();
    kxTRTCController::getInstance()->closeRemoteCamera(mainUid);
    bindMainRender(userId, flag);
}

void VLivePanel::sltSDKRemoteUserEnter(const QString& userId)
{
    Q_UNUSED(userId)
}

void VLivePanel::sltSDKRemoteUserLeave(const QString& userId)
{
    bool relocate = false;
    {
        QMutexLocker lock(&m_renderMutex);
        relocate = releaseLeavingUser(userId);
    }
    if (relocate)
        emit sigLocateLater();
}

// True when the sub render was released.
bool VLivePanel::releaseLeavingUser(const QString& userId)
{
    // The caller must hold m_renderMutex. Both ids are copied first, since clearing a render loses
    // them and the cameras are closed by id.
    const QString mainUid = m_mainRender->userId();
    const QString subUid = m_subRenders[0]->userId();
    if (userId.isEmpty())
        return false;
    const bool connectVideo = VLiveMgr::getInstance()->connectMicVideo;
    if (userId == mainUid) {
        m_mainRender->clearRender();
        kxTRTCController::getInstance()->closeRemoteCamera(mainUid);
        if (connectVideo)
            m_subCameraLoading->show();
        // While a video connection runs, the sub render keeps its user and only the loading view
        // marks the missing main picture. Without one, the sub render is released together with
        // the main.
        if (subUid.isEmpty() || connectVideo)
            return false;
        releaseSubRender(subUid);
        if (pkVideoShown())
            m_cameraLoading->show();
        return true;
    }
    if (userId != subUid)
        return false;
    releaseSubRender(subUid);
    // During PK the loading view takes the place of the lost picture and the mic part's remote
    // video flag is left alone.
    if (pkVideoShown()) {
        m_cameraLoading->show();
        return true;
    }
    if (connectVideo)
        m_cameraLoading->show();
    m_mic->setRemoteVideoOn(false);
    return true;
}

void VLivePanel::releaseSubRender(const QString& subUid)
{
    VideoRender* sub = m_subRenders[0];
    sub->clearRender();
    kxTRTCController::getInstance()->closeRemoteCamera(subUid);
    sub->hide();
}

// Only the assignment of users to renders swaps; the engine's views stay.
void VLivePanel::adjustVideoRender(const QString& mainUserId)
{
    if (mainUserId.isEmpty())
        return;
    QMutexLocker lock(&m_renderMutex);
    VideoRender* sub = m_subRenders[0];
    const QString mainUid = m_mainRender->userId();
    const QString subUid = sub->userId();
    if (mainUserId == mainUid)
        return;
    if (mainUserId != subUid) {
        qInfo() << "adjustVideoRender mainUserId not found" << mainUserId << mainUid << subUid;
        return;
    }
    // An idle main render has no user to hand over, so the sub render then stays cleared.
    const QString previous = m_mainRender->isIdle() ? QString() : mainUid;
    // Both are cleared before either is assigned, so no user is on two renders at once. With A on
    // main and B on sub, asking for B gives B on main and A on sub.
    m_mainRender->clearRender();
    sub->clearRender();
    m_mainRender->startRender(mainUserId);
    if (!previous.isEmpty())
        sub->startRender(previous);
    qInfo() << "adjustVideoRender" << mainUserId << mainUid << subUid;
}

void VLivePanel::sltHideConnectMicVideo()
{
    // PK, the multi-seat mic and several anchors have their own use for the video views, so the
    // connect-mic cleanup must not touch them.
    if (pkVideoShown() || m_multiMic->evenWheatVideoShown() || multiAnchorActive())
        return;
    VideoRender* sub = m_subRenders[0];
    // Read before the render is cleared: the id decides whether the local or a remote camera has
    // to be closed.
    const QString subUid = sub->userId();
    sub->clearRender();
    kxTRTCController* trtc = kxTRTCController::getInstance();
    if (subUid == videoOwnId())
        trtc->closeLocalCamera(); // the own connect-mic camera was on the sub render
    else if (!subUid.isEmpty())
        trtc->closeRemoteCamera(subUid);
    sub->hide();
    m_cameraLoading->hide();
    m_subCameraLoading->hide();
    locateWidgets();
}

// The local player's frames reach the main render through the player.
void VLivePanel::sltPlayback(const QImage& image)
{
    Q_UNUSED(image)
    m_mainRender->update();
}

bool VLivePanel::isWebMediaUrl(const QString& url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.host().isEmpty())
        return false;
    const QString scheme = parsed.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

void VLivePanel::playServerVideo(const QString& url)
{
    if (!isWebMediaUrl(url)) {
        // Only the start of the scheme is logged, not the refused address.
        qInfo().noquote() << "VLivePanel::playServerVideo refused" << QUrl(url).scheme().left(16);
        return;
    }
    m_kxPlayer->play(url);
}

vJointVideoWidget* VLivePanel::jointVideoWidget()
{
    // One bar is shared by all calls. It becomes a child of the camera container and is deleted
    // with it; the QPointer then turns null and the next call makes a new one.
    static QPointer<vJointVideoWidget> bar;
    if (!bar)
        bar = new vJointVideoWidget;
    return bar;
}

void VLivePanel::jointVideoWidgetUpdate(VProtoMsgPtr pbMsg, bool bFromBroadcast)
{
    if (!pbMsg)
        return;
    bool showBoxProcess = true;
    pbMsg->getBool(QStringLiteral("showBoxProcess"), showBoxProcess, true);
    vJointVideoWidget* bar = jointVideoWidget();
    QWidget* container = ui.widget_cameraContainer;
    // setParent hides a widget, which is why the visibility is set at the end, after size, place
    // and content.
    bar->setParent(container);
    // Leaves 13 pixels on each side: a container 1000 wide gives a bar 974 wide at x 13, resting
    // on the bottom edge.
    bar->resize(container->width() - 26, bar->height());
    bar->move(13, container->height() - bar->height());
    bar->updateBoxInfo(pbMsg, bFromBroadcast);
    bar->setVisible(showBoxProcess);
}
