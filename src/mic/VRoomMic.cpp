/*
 * Drives the mic side of a live room: application rows, live queue, seated avatars, control-mic
 * button and the user's own connect-mic video. Lists arrive as complete snapshots and are drawn
 * anew, while seat and stream events change widgets in place. VLiveSession is the shared state
 * that selects lists, roles and button texts, and some methods write to it before they signal.
 * Image loads and the go-live question finish later, so they carry the room generation and are
 * dropped once it has changed. initMicLists and initConnectMicWidgets must run before the slots
 * that use their widgets.
 */
#include "VRoomMic.h"

#include "getWaistcoatImage.h"
#include "kxTRTCController.h"
#include "MyMessageBox.h"
#include "VConnectMicBroadCast.h"
#include "VConnectMicResult.h"
#include "VConnMicUserAvatars.h"
#include "VGlobalConfig.h"
#include "VideoRender.h"
#include "VLiveListItem.h"
#include "VLiveSession.h"
#include "VMicListItem.h"
#include "VPagePort.h"
#include "VPanelChildren.h"
#include "VRoomHost.h"
#include "vRoomInfoManager.h"
#include "VRoomPort.h"
#include "vRoomUserInfo.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "VUserMicListWidget.h"
#include "VWidgetListView.h"

#include <QDebug>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kMicOnMicStatus = 2;
constexpr int kMicInvitedStatus = 4;
constexpr int kMicVoiceType = 1;
constexpr int kMicVideoType = 2;
constexpr int kMicAnchorRole = 20;
constexpr int kMicAudienceRole = 21;
// The avatars' y while an own connect-mic video shows, and otherwise.
constexpr int kMicAvatarsVideoY = 70;
const char kMicStatusProperty[] = "status";

QString micOwnUserId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
}

// A user's nickname, or the id when the cache has no record or no name.
QString micNameOf(const QString& userId)
{
    const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(userId);
    const QString name = user ? user->getNickName() : QString();
    return name.isEmpty() ? userId : name;
}
} // namespace

VRoomMic::VRoomMic(VRoomHost& host)
    : m_host(host)
{
    QWidget* window = host.roomWindow();
    m_connMicAvatars = makeHiddenChild<VConnMicUserAvatars>(window);
    m_connectMicBroadCast = makeHiddenChild<VConnectMicBroadCast>(window);
}

VRoomMic::~VRoomMic() = default;

void VRoomMic::initMicLists(const VRoomMicForm& form)
{
    m_form = form;
    const auto listLayout = [](VUserMicListWidget* list) {
        auto* layout = new QVBoxLayout(list->micListContents());
        layout->setAlignment(Qt::AlignTop);
        return layout;
    };
    // showMicList adds its rows to these layouts. A widget holds one layout, so a second call with
    // the same lists would leave the new layouts uninstalled.
    m_micListLayout = listLayout(form.micList);
    m_micList2Layout = listLayout(form.micList2);
}

void VRoomMic::initConnectMicWidgets(QWidget* leftColumn, QWidget* cameraContainer)
{
    m_connectMicBroadCast->setParent(leftColumn);
    m_connectMicBroadCast->hide();
    m_connectMicResult = makeSharedWidget<VConnectMicResult>(cameraContainer);
    m_connectMicResult->hide();
}

// ---- Mic rows ----

void VRoomMic::clearMicRows()
{
    for (auto* rows : { &m_micListItems, &m_micList2Items }) {
        for (VMicListItem* row : qAsConst(*rows)) {
            // Taken out of the layout and hidden at once, because deleteLater keeps the row alive
            // until the event loop runs; otherwise old and new rows could show together. The delay
            // also lets a rebuild start from a row's own handler.
            if (row->parentWidget() && row->parentWidget()->layout())
                row->parentWidget()->layout()->removeWidget(row);
            row->hide();
            row->deleteLater();
        }
        rows->clear();
    }
    setMicButtonsText(0);
}

void VRoomMic::setMicButtonsText(int count)
{
    const QString text = QStringLiteral("连麦申请(%1)").arg(count);
    for (VUserMicListWidget* list : { m_form.micList, m_form.micList2 }) {
        if (list)
            list->micButton()->setText(text);
    }
}

void VRoomMic::showMicList(const QVector<MicListEntry>& entries)
{
    clearMicRows();
    VLiveSession* session = VLiveSession::getInstance();
    const QString roomId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    for (const MicListEntry& entry : entries) {
        const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(entry.userId);
        QString name = user ? user->getNickName() : QString();
        // The cloak text replaces the nickname ahead of the id fallback, so the row is given
        // neither the name nor the id as its caption.
        if (entry.isWarriorCloak)
            name = QStringLiteral("身披隐身斗篷的用户");
        if (name.isEmpty())
            name = entry.userId;
        // Created without a parent; addWidget below gives the row to the list's contents widget,
        // which then owns it.
        auto* row = new VMicListItem(entry.userId, name, entry.micType, entry.anchorForbidMic, nullptr);
        if (session->roomType == 2) {
            const QSharedPointer<vRoomUserInfo> member
                = vRoomInfoManager::getInstance()->getRoomUserInfo(roomId, entry.userId);
            if (member && user)
                row->setWaistcoatImage(getWaistcoatImage(member->jobId, user->getSex()));
        }
        // Room type 1 uses the second list, every other type the first.
        if (session->roomType == 1) {
            m_micList2Layout->addWidget(row);
            m_micList2Items.append(row);
        } else {
            m_micListLayout->addWidget(row);
            m_micListItems.append(row);
        }
        if (entry.status == kMicOnMicStatus) {
            row->setWaitSeconds(entry.micTime);
            if (session->inRoom) {
                // sltAudienceUpMicSuccess reads micPosition to choose between avatar and mixed
                // stream, so it must be set before the call.
                session->micPosition = entry.micType;
                sltAudienceUpMicSuccess(entry.userId);
            }
        } else if (entry.status == kMicInvitedStatus) {
            row->disableAccept();
        }
    }
    // Counts connected viewers too: one on the mic and two waiting give 3.
    setMicButtonsText(entries.size());
}

// ---- Live queue ----

void VRoomMic::showLiveList(const QStringList& applicants)
{
    VLiveSession* session = VLiveSession::getInstance();
    VWidgetListView* list = m_form.liveOrderList;
    list->clearWidgets();
    const QString liveId = session->liveUserId;
    const int seconds = session->liveTime;
    const auto addRow = [list, seconds](const QString& name, int order, const QString& userId) {
        auto* row = new VLiveListItem(name, seconds, order, userId, nullptr);
        list->setContentsMargins(0, 9, 9, 9);
        list->addWidget(row);
        return row;
    };
    if (!liveId.isEmpty())
        addRow(micNameOf(liveId), 1, liveId)->showAsLive();
    // Cleans the shared session list itself, not a copy. With A live and a list of B, A, B, C, the
    // duplicates go first (B, A, C), then A, leaving B and C. The rows read A 1, B 2, C 3, and the
    // count is 1 + 2 = 3.
    session->liveList.removeDuplicates();
    session->liveList.removeAll(liveId);
    int order = 2;
    for (const QString& queued : qAsConst(session->liveList))
        addRow(micNameOf(queued), order++, queued);
    const QString own = micOwnUserId();
    // Applicants get order -1 and stay out of the count. In roles other than 1 the user sees just
    // their own application.
    if (applicants.contains(own)) {
        const QSharedPointer<vUserInfo> me = vUserInfoManager::getInstance()->getMyUserInfo();
        const QString name = me && !me->getNickName().isEmpty() ? me->getNickName() : own;
        addRow(name, -1, own);
    }
    if (session->roleType == 1) {
        for (const QString& applicant : applicants)
            addRow(micNameOf(applicant), -1, applicant);
    }
    m_form.liveListCount->setText(QStringLiteral("(%1)").arg((liveId.isEmpty() ? 0 : 1) + session->liveList.size()));
    // States not listed keep the text the button already had.
    switch (session->roomState) {
    case 2:
        m_form.unionLiveButton->setText(QStringLiteral("排麦"));
        break;
    case 3:
        m_form.unionLiveButton->setText(QStringLiteral("退出排麦"));
        break;
    case 4:
        m_form.unionLiveButton->setText(QStringLiteral("下播"));
        break;
    default:
        break;
    }
    VLiveSession::pages().closeWishPoolPanel();
}

// ---- Avatars ----

void VRoomMic::sltAudienceUpMicSuccess(const QString& userId)
{
    VLiveSession* session = VLiveSession::getInstance();
    qInfo() << "VLivePanel::sltAudienceUpMicSuccess" << userId << session->micPosition;
    // Relies on micPosition being set by the caller. Voice shows an avatar; video starts the mixed
    // stream and leaves the avatars alone.
    if (session->micPosition == kMicVoiceType) {
        const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(userId);
        if (!user)
            return;
        if (user->isWarriorCloak()) {
            m_connMicAvatars->setMicUser(userId, QStringLiteral(":/Activity/Activity/annual_logo.png"));
            m_connMicAvatars->show();
            return;
        }
        // Remembered before the load: if it starts in generation 3 and ends in 4,
        // onAudienceHeadLoaded drops it, so a viewer of the old room isn't seated in the new one.
        // A failed load changes nothing.
        const int generation = m_host.roomGeneration();
        vUserImageInfoManager::getInstance()
            ->requestLoadImage(userId, E_LoadImage_Avatar, true)
            .then(this, [this, userId, generation] { onAudienceHeadLoaded(userId, generation); })
            .fail([] {});
    } else if (session->micPosition == kMicVideoType) {
        const int sdkRoomId = VLiveSession::room().currentSdkRoomId();
        kxTRTCController::getInstance()->startMixStream(session->getCurrentRoomId(), QString::number(sdkRoomId), false);
    }
}

void VRoomMic::onAudienceHeadLoaded(const QString& userId, int generation)
{
    if (generation != m_host.roomGeneration())
        return;
    m_connMicAvatars->setMicUser(userId,
                                 vUserImageInfoManager::getInstance()->getImagePath(userId, E_LoadImage_Avatar));
    m_connMicAvatars->show();
}

void VRoomMic::sltAudienceDownMicSuccess(const QString& userId)
{
    // The viewer seat is cleared whoever the id names.
    Q_UNUSED(userId)
    m_connMicAvatars->clearMicUser();
}

void VRoomMic::sltHosterUpMicSuccess(const QString& userId)
{
    if (!vUserInfoManager::getInstance()->getUserInfo(userId))
        return;
    const int generation = m_host.roomGeneration();
    vUserImageInfoManager::getInstance()
        ->requestLoadImage(userId, E_LoadImage_Avatar, true)
        .then(this, [this, userId, generation] { onHostHeadLoaded(userId, generation); })
        .fail([] {});
}

void VRoomMic::onHostHeadLoaded(const QString& userId, int generation)
{
    if (generation != m_host.roomGeneration())
        return;
    m_connMicAvatars->setHostUser(userId,
                                  vUserImageInfoManager::getInstance()->getImagePath(userId, E_LoadImage_Avatar));
    m_connMicAvatars->show();
    VLiveSession* session = VLiveSession::getInstance();
    // The avatar above is shown to any user; the buttons below are for the mic admin, and not
    // while inRoom is set.
    if (micOwnUserId() != session->micAdminId || session->inRoom)
        return;
    m_form.setMicButton->setProperty(kMicStatusProperty, false);
    m_form.setMicButton->setText(QStringLiteral("控麦"));
    m_form.setMicButton->show();
    m_form.addAnchorButton->show();
    // Set before the signal, so directly connected slots read the new value.
    session->hosterOnMic = true;
    emit sigHostSeatChanged();
}

void VRoomMic::sltHosterDownMicSuccess(const QString& userId)
{
    Q_UNUSED(userId)
    m_connMicAvatars->clearHostUser();
    VLiveSession* session = VLiveSession::getInstance();
    if (session->roleType != 1 || session->inRoom)
        return;
    m_connMicAvatars->resetHostAvatar();
    m_connMicAvatars->show();
    m_form.setMicButton->hide();
    m_form.addAnchorButton->hide();
    session->hosterOnMic = false;
    emit sigHostSeatChanged();
}

// ---- The host's invitation to go live ----

void VRoomMic::sltApplyUpLive()
{
    // One question at a time: an invitation that comes while the box is open is ignored.
    if (m_holdUpAsking)
        return;
    m_holdUpAsking = true;
    auto* box = new MyMessageBox(m_host.roomWindow(), QStringLiteral("提示"),
                                 QStringLiteral("主持人要抱你上播，是否同意？"), QString(), QString(),
                                 QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::NoButton);
    box->setObjectName(QStringLiteral("holdUpLiveQuestion"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once, so the room can change before the answer comes; the captured
    // generation reveals that.
    const int generation = m_host.roomGeneration();
    connect(box, &QDialog::finished, this, [this, generation](int answer) { onHoldUpAnswered(answer, generation); });
    box->open();
}

void VRoomMic::onHoldUpAnswered(int answer, int generation)
{
    // Cleared before the generation check: a stale answer would otherwise leave the flag set and
    // block every later invitation.
    m_holdUpAsking = false;
    if (generation != m_host.roomGeneration())
        return;
    // Anything but Yes counts as a refusal.
    const bool agree = answer == QDialogButtonBox::Yes;
    qInfo() << (agree ? "同意抱上播" : "拒绝抱上播");
    emit sigHoldUpLiveAnswer(agree);
}

// ---- Control mic ----

void VRoomMic::sltControlMic(bool flag)
{
    m_form.setMicButton->setProperty(kMicStatusProperty, flag);
    m_form.setMicButton->setText(flag ? QStringLiteral("放麦") : QStringLiteral("控麦"));
}

// The state lives on the button as a dynamic property, so there is no second copy to keep in step.
// Until it is first set, the property is invalid and reads as false.
bool VRoomMic::controlMicStatus() const
{
    return m_form.setMicButton->property(kMicStatusProperty).toBool();
}

// ---- Connect-mic request and notice ----

void VRoomMic::sltConfirmRequestConnectMic(int connType, const QString& anchorId, bool bInvite)
{
    m_connectMicBroadCast->setRequest(anchorId, connType, micNameOf(anchorId), bInvite);
    m_connectMicBroadCast->show();
    m_connectMicBroadCast->activateWindow();
}

void VRoomMic::sltAskMsgToConnetMic(const QString& content)
{
    m_connectMicResult->showText(content);
    m_connectMicResult->show();
}

// ---- Own connect-mic stream and camera ----

void VRoomMic::placeAvatars(bool ownVideoShown)
{
    QWidget* cam = m_host.cameraContainer();
    // Aligned to the right edge: a container 900 wide and avatars 160 wide give x = 740. The
    // present widths are used, so a resize calls for placing again; locateAvatars does that from
    // the stored flags.
    m_connMicAvatars->move(cam->width() - m_connMicAvatars->width(), ownVideoShown ? kMicAvatarsVideoY : 0);
}

void VRoomMic::locateLater()
{
    // Queued, so locateWidgets runs after the current handler has finished changing widgets; the
    // call is dropped if this object is gone by then.
    QMetaObject::invokeMethod(
        this, [this] { m_host.locateWidgets(); }, Qt::QueuedConnection);
}

void VRoomMic::locateAvatars()
{
    placeAvatars(m_remoteVideoOn || m_connMicCameraOn);
}

void VRoomMic::clearStreamFlags()
{
    // Changes the flags alone; the avatars stay put until they are placed again.
    m_remoteVideoOn = false;
    m_connMicCameraOn = false;
}

void VRoomMic::setRemoteVideoOn(bool on)
{
    m_remoteVideoOn = on;
    placeAvatars(on);
}

void VRoomMic::startOwnStream()
{
    kxTRTCController::getInstance()->switchSDKRole(kMicAnchorRole);
    setRemoteVideoOn(true);
}

void VRoomMic::sltConnectMicStopStream()
{
    qInfo() << "VLivePanel::sltConnectMicStopStream";
    // The camera closes while the user still has the anchor role; the audience role, which can't
    // send in TRTC, comes after.
    closeConnMicCamera();
    kxTRTCController::getInstance()->switchSDKRole(kMicAudienceRole);
    setRemoteVideoOn(false);
}

void VRoomMic::sltConnectMicSwitchCamera(const QString& userId, int connType, const QString& cameraId)
{
    if (connType == kMicVoiceType) {
        qInfo() << "VLivePanel::sltConnectMicSwitchCamera voice ignore" << userId << connType << cameraId;
        return;
    }
    if (cameraId.isEmpty()) {
        qInfo() << "VLivePanel::sltConnectMicSwitchCamera video close" << userId << connType << cameraId;
        closeConnMicCamera();
        return;
    }
    qInfo() << "VLivePanel::sltConnectMicSwitchCamera video open" << userId << connType << cameraId;
    // Changing cameras is a close followed by an open; with an idle sub render the close does
    // nothing.
    closeConnMicCamera();
    kxTRTCController* trtc = kxTRTCController::getInstance();
    trtc->setCurrentCamera(cameraId);
    m_form.subRender->show();
    m_form.subRender->startRender(userId);
    trtc->openLocalCamera(m_form.renderCallback);
    m_connMicCameraOn = true;
    placeAvatars(true);
    locateLater();
}

void VRoomMic::closeConnMicCamera()
{
    VideoRender* sub = m_form.subRender;
    // A missing or idle sub render ends the call before the camera or the avatars are touched.
    if (!sub || sub->isIdle())
        return;
    kxTRTCController::getInstance()->closeLocalCamera();
    // While isInPkVideo is set, the sub render keeps its picture and stays visible; just the local
    // camera stops.
    if (!VLiveSession::getInstance()->isInPkVideo) {
        sub->clearRender();
        sub->hide();
    }
    m_connMicCameraOn = false;
    placeAvatars(false);
    locateLater();
}
