#include "VLivePanel.h"

#include "FFPlayer.h"
#include "KxPlayer.h"
#include "kxTRTCController.h"
#include "ui_VLivePanel.h"
#include "vBlindBoxTaskPopup.h"
#include "VDisMicDialog.h"
#include "VGlobalConfig.h"
#include "VideoConnetMicFailWidget.h"
#include "VideoRender.h"
#include "VRoomActivities.h"
#include "VRoomGifts.h"
#include "VRoomMic.h"
#include "VRoomMultiMic.h"
#include "VRoomPassword.h"
#include "VRoomPk.h"
#include "VRoomVisit.h"
#include "vUnionLiveGrade.h"

// The engine's render callback and the window's teardown.

// Engine thread. Each render publishes its user id under its buffer lock and
// checks it in the same step as the copy, so a frame arriving while the GUI
// thread reassigns a render goes to the old or the new user, never further.
// No window lock is taken here: the engine holds its own lock while it
// delivers, and the GUI thread holds the window's while it opens views.
void VLivePanel::onRenderVideoFrame(const char* userId, liteav::TRTCVideoStreamType, liteav::TRTCVideoFrame* frame)
{
    if (!frame)
        return;
    QString id = userId ? QString::fromUtf8(userId) : QString();
    if (id.isEmpty())
        id = VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId")); // the own camera
    m_mainRender->onRenderFrame(id, frame);
    for (VideoRender* render : m_subRenders)
        render->onRenderFrame(id, frame);
}

VLivePanel::~VLivePanel()
{
    releaseRenders();
    if (m_blindBoxTaskPopup) {
        m_blindBoxTaskPopup->close();
        m_blindBoxTaskPopup = nullptr;
    }
}

// The engine forgets the window before its members go: once a callback is
// removed the engine delivers no further frame to it.
void VLivePanel::releaseRenders()
{
    kxTRTCController* trtc = kxTRTCController::getInstance();
    const QSet<QString> views = trtc->remoteViewUsers();
    for (const QString& userId : views)
        trtc->closeRemoteCamera(userId);
    trtc->closeLocalCamera();
    m_mainRender->clearRender();
    for (VideoRender* render : m_subRenders)
        render->clearRender();
}
