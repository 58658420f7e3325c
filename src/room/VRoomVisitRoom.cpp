// The entered room: its data (anchor level, online users, the anchor's live
// info, the fight data, the room base) and the room and no-room statuses.
// Replies of a room no longer shown are dropped.
#include "VRoomHeader.h"
#include "VRoomVisit.h"

#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "kxTRTCController.h"
#include "MyMessageBox.h"
#include "promiseErrorMessage.h"
#include "QMyButton.h"
#include "vActivityWebResultManager.h"
#include "vBanManager.h"
#include "VGlobalConfig.h"
#include "VHeadStampDataMgr.h"
#include "vLiveGradeButton.h"
#include "VLiveMgr.h"
#include "VLiveReplyText.h"
#include "vNewUserList.h"
#include "voteMenu.h"
#include "VProtoBufMessage.h"
#include "VPublicConfigMgr.h"
#include "VPushRules.h"
#include "VReplySettle.h"
#include "VRoomHost.h"
#include "vRoomInfo.h"
#include "vRoomInfoManager.h"
#include "vSignalsMgr.h"
#include "vUserInfoManager.h"
#include "vUserListModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtPromise>

namespace {

void setVisitShown(std::initializer_list<QWidget*> widgets, bool shown)
{
    for (QWidget* w : widgets) {
        if (w)
            w->setVisible(shown);
    }
}

const QString kClearRedPoint = QStringLiteral("QLabel { background-color: rgba(255, 255, 255, 0%); }");

} // namespace

QString VRoomVisit::shownRoomId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
}

// ---- The entered room's data ----

void VRoomVisit::loadRoomData(const QString& roomId, const QString& anchorId, bool playback, bool joined)
{
    VLiveMgr* live = VLiveMgr::getInstance();
    if (!playback) {
        live->updateRocketBoxInfo();
        live->updateHongBaoRainInfo();
    }
    if (live->currentUnionId.isEmpty())
        loadLiveRoomData(roomId, anchorId, playback);
    else
        loadUnionRoomData(roomId, joined);
}

void VRoomVisit::loadLiveRoomData(const QString& roomId, const QString& anchorId, bool playback)
{
    VLiveMgr* live = VLiveMgr::getInstance();
    const int generation = m_host.roomGeneration();
    m_w.gradeButton->reset();
    live->getCurrentAnchorLevel(roomId)
        .then(this,
              [this, generation](const KxServerResponse& reply) {
                  if (generation == m_host.roomGeneration())
                      onAnchorLevel(reply);
              })
        .fail([] {});
    requestRoomOnlineUsers(false);
    m_w.tyrantButton->show();
    m_w.nobilityButton->show();
    live->getLiveRoomRankList(roomId, 16, 1, 1).then([] { qInfo() << "初始化获取豪客日榜信息成功"; }).fail([] {
        qInfo() << "初始化获取豪客日榜信息失败";
    });
    requestAnchorLiveInfo(anchorId, roomId, true);
    emit live->sigUpdateFansGroupData();
    if (playback)
        return;
    const int pkState = live->fightData.state;
    if (pkState > 0)
        m_host.resumePkOfRoom();
    live->refreshRoomFightData(roomId, QString()).finally([self = QPointer<VRoomVisit>(this), pkState, generation] {
        if (self && generation == self->m_host.roomGeneration())
            self->afterFightData(pkState);
    });
}

// An entered room shows the no-anchor label by the state at entry; a joined
// one by the live list, and asks for the PK figures of the anchor on air.
void VRoomVisit::loadUnionRoomData(const QString& roomId, bool joined)
{
    VLiveMgr* live = VLiveMgr::getInstance();
    const int generation = m_host.roomGeneration();
    requestRoomBase(roomId, live->currentUnionId);
    requestRoomOnlineUsers(true);
    m_w.gradeButton->reset();
    live->getAnchorsLevel(false);
    live->getLiveRoomRankList(roomId, 19, 1, 1).then([] { qInfo() << "初始化获取豪客场榜信息成功"; }).fail([] {
        qInfo() << "初始化获取豪客场榜信息失败";
    });
    live->getLiveRoomLiveList(roomId)
        .then(this,
              [this, roomId, generation, joined] {
                  if (generation != m_host.roomGeneration())
                      return;
                  VLiveMgr* mgr = VLiveMgr::getInstance();
                  const QString liveAnchor = mgr->liveUserId;
                  if (!liveAnchor.isEmpty()) {
                      m_w.tyrantButton->show();
                      m_w.nobilityButton->show();
                  } else if (joined) {
                      emit mgr->sigShowLabelNoAnchor(true);
                  }
                  if (joined)
                      mgr->getAnchorFightInfo(liveAnchor).fail([] {});
                  requestAnchorLiveInfo(liveAnchor, roomId, false);
              })
        .fail([] {});
    emit live->sigUpdateFansGroupData();
    if (!joined && live->liveUserId.isEmpty())
        emit live->sigShowLabelNoAnchor(true);
}

void VRoomVisit::onAnchorLevel(const KxServerResponse& reply)
{
    if (reply.code != 1 || !reply.pbMsg)
        return;
    const VProtoBufMessage& msg = *reply.pbMsg;
    m_w.gradeButton->setProgress(static_cast<int>(msg.intValue(QStringLiteral("receivedMoney"))),
                                 static_cast<int>(msg.intValue(QStringLiteral("requireMoney"))));
    m_w.gradeButton->setGrade(static_cast<int>(msg.intValue(QStringLiteral("level"))));
    m_w.gradeButton->expand();
}

// The online users of the configured room; the mic list and the host seat
// follow whatever the request does.
void VRoomVisit::requestRoomOnlineUsers(bool unionRoom)
{
    const int generation = m_host.roomGeneration();
    VLiveMgr::getInstance()
        ->refreshOnlineMembers(shownRoomId())
        .then([unionRoom] {
            qInfo() << "获取已存在直播间的观众信息完成";
            if (unionRoom)
                emit VLiveMgr::getInstance()->sigGetOriginUnionFinished();
        })
        .fail([unionRoom](const KxPromiseError& e) {
            if (!unionRoom)
                MyMessageBox::information(nullptr, QStringLiteral("提示"), e.message(), false, QString());
        })
        .fail([unionRoom] {
            if (!unionRoom)
                MyMessageBox::information(nullptr, QStringLiteral("提示"), QStringLiteral("获取在线列表失败"), false,
                                          QString());
        })
        .finally([self = QPointer<VRoomVisit>(this), unionRoom, generation] {
            if (!self || generation != self->m_host.roomGeneration())
                return;
            VLiveMgr* live = VLiveMgr::getInstance();
            if (unionRoom)
                live->updateLiveRoomLiveList(0);
            live->updateLiveRoomMicList();
            if (unionRoom)
                live->getLiveRoomData();
            if (!live->micAdminId.isEmpty())
                self->m_host.showHosterOnMic(live->micAdminId);
        });
}

void VRoomVisit::requestAnchorLiveInfo(const QString& anchorId, const QString& roomId, bool liveRoom)
{
    const int generation = m_host.roomGeneration();
    VLiveMgr::getInstance()
        ->getLiveUserInfo(anchorId, roomId)
        .then(this,
              [this, liveRoom, generation](const KxServerResponse& reply) {
                  if (generation == m_host.roomGeneration())
                      onAnchorLiveInfo(reply, liveRoom);
              })
        .fail([] { qInfo() << "获取主播信息失败"; });
}

void VRoomVisit::onAnchorLiveInfo(const KxServerResponse& reply, bool liveRoom)
{
    if (reply.code != 1) {
        qInfo() << "获取主播信息失败";
        return;
    }
    if (!reply.pbMsg) {
        qDebug() << QStringLiteral("%1 %2 : ProtoMessage is null, state = %3!")
                        .arg(QLatin1String(Q_FUNC_INFO))
                        .arg(__LINE__)
                        .arg(reply.code);
        return;
    }
    vUserInfoManager::getInstance()->addMemberInfo(reply.pbMsg);
    if (m_host.takeGiftPanelRequest())
        emit vSignalsMgr::getInstance()->sigOpenSendGiftWidget(QString());
    const QString figure = VRoomHeader::groupThousands(reply.pbMsg->intValue(QStringLiteral("contribute")));
    if (liveRoom)
        m_host.sltSetLabelLocation(reply.pbMsg->stringValue(QStringLiteral("openLiveCity")));
    m_host.announceTodayPop(figure);
}

// A PK that ran when the room was entered and is over now closes its widgets.
void VRoomVisit::afterFightData(int pkStateAtEntry)
{
    VLiveMgr* live = VLiveMgr::getInstance();
    const int pkState = live->fightData.state;
    qInfo() << "getLiveRoomFightData_EnterLive again" << pkStateAtEntry << pkState;
    if (pkStateAtEntry > 0 && pkState == 0) {
        emit live->sigClosepkAllWidget();
        emit live->sigSetPanelStatusInClosePk();
    }
}

// The per-room data of the user and the room, after an entry or an opened live.
void VRoomVisit::refreshRoomData()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    if (live->roomType == 1) {
        refreshRoomBase(shownRoomId());
    } else if (live->roomType == 2) {
        vRoomInfoManager::getInstance()->requestChannelList(live->currentUnionId).fail([] {});
        vRoomInfoManager::getInstance()->requestUnionCuteInfo(live->currentUnionId);
    }
    vUserInfoManager* users = vUserInfoManager::getInstance();
    users->requestMyBubbleInfo();
    vActivityWebResultManager::getInstance()->requestEverChargeInfo().fail([] {});
    users->requestIsCustomerServiceVip().fail([] {});
    vBanManager::getInstance()->requestBanMask();
    users->requestWarriorCloak();
    m_host.roomWindow()->activateWindow();
    m_host.refreshDragon();
    // The room's waiting envelopes, also those sent before the entry, its
    // PK boxes and its annual boxes, whatever the kind of room.
    m_host.requestRoomRedPackets();
    m_host.requestPkBoxInfo(shownRoomId());
    m_host.requestAnnualRainInfo();
    const int bonusType = VPublicConfigMgr::getInstance()->getInfoByDefine(PUBLIC_BONUS_SKIN).intValue();
    if (bonusType != m_bonusAnimationType) {
        m_bonusAnimationType = bonusType;
        m_host.setBonusSkin(bonusType);
    }
    emit live->sigUpdateFansIcon();
}

// The room's title, decoded from percent-encoding, goes to the room cache.
void VRoomVisit::refreshRoomBase(const QString& roomId)
{
    VLiveMgr::getInstance()
        ->getRoomBase(roomId)
        .then(this,
              [roomId](const KxServerResponse& reply) {
                  if (reply.code != KxResultCode::Success) {
                      qInfo() << "请求房间标题失败" << roomId << reply.code << promiseErrorMessage(reply);
                      return;
                  }
                  const QSharedPointer<vRoomInfo> room = reply.pbMsg
                      ? vRoomInfoManager::getInstance()->findRoomInfo(roomId)
                      : QSharedPointer<vRoomInfo>();
                  if (room && reply.pbMsg->hasField(QStringLiteral("roomName")))
                      room->setRoomName(utf8Decoded(reply.pbMsg->stringValue(QStringLiteral("roomName"))));
              })
        .fail([roomId] { qInfo() << "请求房间标题失败" << roomId << vCurrentFailure().message(); });
}

void VRoomVisit::requestRoomBase(const QString& roomId, const QString& unionId)
{
    showRoomBaseName(roomId);
    m_host.updateRoomTitle(unionId);
}

// A channel room's name in the header. Failures only reach the log: a
// server refusal as fail1, a reply without message or name as fail2.
void VRoomVisit::showRoomBaseName(const QString& roomId)
{
    const int generation = m_host.roomGeneration();
    VLiveMgr::getInstance()
        ->getRoomBase(roomId)
        .then(this,
              [this, generation](const KxServerResponse& reply) {
                  const VProtoBufMessage& msg = liveVettedOrText(reply);
                  if (!msg.hasField(QStringLiteral("roomName")))
                      throw QStringLiteral("getRoomBase no roomName");
                  if (generation != m_host.roomGeneration() || VLiveMgr::getInstance()->roomType != 2)
                      return;
                  m_w.roomName->setTextFormat(Qt::PlainText);
                  m_w.roomName->setText(utf8Decoded(msg.stringValue(QStringLiteral("roomName"))));
              })
        .fail(
            [roomId](const KxPromiseError& e) { qInfo() << "getRoomBase fail1" << e.message() << e.code() << roomId; })
        .fail([roomId] { qInfo() << "getRoomBase fail2" << vCurrentFailure().message() << roomId; });
}

// ---- The room and no-room statuses ----

void VRoomVisit::setPanelStatusInOpenLive(bool bAudience, bool bPlayback)
{
    VLiveMgr* live = VLiveMgr::getInstance();
    voteMenu::getInstance()->resetVoteInfoRequest();
    m_w.onlineList->setRoom(shownRoomId());
    if (bAudience)
        m_w.closeLiveButton->setText(QStringLiteral("返回房间"));
    else
        emit live->sigGotoMicListTab();
    openLiveAudio();
    m_host.hideGoLivePanels();
    m_w.closeLiveButton->setEnabled(true);
    if (!live->inRoom && live->roomType == 2 && live->roleType != 1)
        m_w.unionLiveButton->show();
    m_host.openMicAvatars(live->roleType == 1 && !bAudience, !bAudience);
    m_host.showRoomBanners();
    const bool noAnchorShown
        = bAudience && live->roomType != 1 && !(live->roomType == 2 && !live->liveUserId.isEmpty());
    for (QWidget* figure : qAsConst(m_w.figures)) {
        if (figure)
            figure->setVisible(!noAnchorShown);
    }
    if (bPlayback)
        setVisitShown({ m_w.gradeButton, m_w.banner }, false);
    VHeadStampDataMgr::getInstance()->clearStamps();
    m_host.locateWidgets();
    m_host.requestHeadLine(shownRoomId());
    m_host.prepareQuickInputs();
    m_host.timeoutPkItem();
    m_host.requestRoomAngelInfo();
}

// Public send on, private send off; the audio switches start off.
void VRoomVisit::openLiveAudio()
{
    m_w.sendPublic->setEnabled(true);
    m_w.sendPrivate->setEnabled(false);
    m_w.microPhone->setEnabled(true);
    m_w.soundCatch->setEnabled(true);
    kxTRTCController* trtc = kxTRTCController::getInstance();
    m_w.aec->setChecked(false);
    m_w.ans->setChecked(false);
    m_w.agc->setChecked(false);
    trtc->enableAudioAEC(false);
    trtc->enableAudioANS(false);
    trtc->enableAudioAGC(false);
}

void VRoomVisit::setPanelStatusInCloseLive()
{
    closeLiveAudio();
    m_host.setOnlineCount(0);
    m_w.onlineCount->setText(QStringLiteral("(0)"));
    m_host.clearMicLists();
    vRoomInfoManager::getInstance()->clearAllRoomInfo();
    VLiveMgr::getInstance()->getOnlineUserModel()->clear();
    m_w.talkToPrivate->clear();
    m_w.talkToPrivate->setCurrentIndex(-1);
    resetCloseButton();
    m_host.hideGoLivePanels();
    m_host.clearLiveQueue();
    setVisitShown({ m_w.unionLiveButton, m_w.setMicButton, m_w.addAnchorButton }, false);
    m_host.hideMicAvatars();
    m_host.hideRoomBanners();
    m_host.resetPkMoveItem();
    setVisitShown({ m_w.gradeButton, m_w.tyrantButton, m_w.nobilityButton }, false);
    m_w.redPoint->setStyleSheet(kClearRedPoint);
    setRoomDecorationsShown(true);
    m_host.hideRoomOptionPanel();
    m_host.setMicMuted(false);
    m_host.closeRoomBoxes();
    m_w.onlineList->clear();
    vUserInfoManager::getInstance()->applyPendingWarriorCloak();
    VHeadStampDataMgr::getInstance()->clearStamps();
    m_host.closeRoomEffects();
    m_host.reloadChatPages();
    m_host.sltSetLabelLocation(QString());
}

void VRoomVisit::closeLiveAudio()
{
    m_w.sendPublic->setEnabled(false);
    m_w.sendPrivate->setEnabled(false);
    m_w.soundCatch->setEnabled(false);
    m_w.microPhone->setEnabled(false);
    m_w.soundCatch->setIcon(QIcon(QStringLiteral(":/soundCatch_Closed.png")));
    m_w.microPhone->setIcon(QIcon(QStringLiteral(":/microphone_closed.png")));
    m_w.soundCatch->setIconSize(QSize(25, 25));
    m_w.microPhone->setIconSize(QSize(25, 25));
}
