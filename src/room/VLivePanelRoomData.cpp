// What a room shows once it is entered: anchor level, online users, rank
// lists, the anchor's live info and the fight data. Replies of a room the
// window no longer shows are dropped.
#include "VLivePanel.h"

#include "ActivityCmd.h"
#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "MyMessageBox.h"
#include "promiseErrorMessage.h"
#include "QMyButton.h"
#include "ui_VLivePanel.h"
#include "vActivityWebResultManager.h"
#include "vAnnualBox.h"
#include "vBanManager.h"
#include "vBonusBox.h"
#include "VGlobalConfig.h"
#include "vLiveGradeButton.h"
#include "VLiveMgr.h"
#include "VLiveReplyText.h"
#include "VLiveRequest.h"
#include "vPKBox.h"
#include "VProtoBufMessage.h"
#include "VPublicConfigMgr.h"
#include "VPushRules.h"
#include "VReplySettle.h"
#include "VRoomHeader.h"
#include "vRoomInfo.h"
#include "vRoomInfoManager.h"
#include "VRoomPk.h"
#include "vSignalsMgr.h"
#include "vUserInfoManager.h"

#include <QDebug>
#include <QLabel>
#include <QPointer>

namespace {

// Read from the configuration at each call, so after a room change it can differ from a room id
// that a caller was given earlier.
QString shownRoomId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
}

} // namespace

// Starts the requests of a newly entered room. An empty union id takes the single live room path,
// otherwise the union path runs; the playback flag matters just to the first.
void VLivePanel::loadRoomData(const QString& roomId, const QString& anchorId, bool playback)
{
    VLiveMgr* live = VLiveMgr::getInstance();
    if (!playback) {
        live->updateRocketBoxInfo();
        live->updateHongBaoRainInfo();
    }
    // Outside the playback test: the annual box asks for its rain in a playback as well.
    m_annualBox->requestRainInfo(shownRoomId());
    if (live->currentUnionId.isEmpty())
        loadLiveRoomData(roomId, anchorId, playback);
    else
        loadUnionRoomData(roomId);
}

void VLivePanel::loadLiveRoomData(const QString& roomId, const QString& anchorId, bool playback)
{
    VLiveMgr* live = VLiveMgr::getInstance();
    // Taken before the first request and compared in the replies. If it was 4 here and the member
    // is 5 when a reply arrives, the window has moved on and the reply is dropped.
    const int generation = m_roomGeneration;
    // Reset before asking, so the grade of the previous room does not stay on show while the reply
    // is under way or when it fails.
    m_header->liveGradeButton()->reset();
    live->getCurrentAnchorLevel(roomId)
        .then(this,
              [this, generation](const KxServerResponse& reply) {
                  if (generation == m_roomGeneration)
                      onAnchorLevel(reply);
              })
        .fail([] {});
    requestRoomOnlineUsers(false);
    m_header->tyrantButton()->show();
    m_header->nobilityButton()->show();
    // The result is not read here; success and failure just reach the log.
    live->getLiveRoomRankList(roomId, 16, 1, 1).then([] { qInfo() << "初始化获取豪客日榜信息成功"; }).fail([] {
        qInfo() << "初始化获取豪客日榜信息失败";
    });
    requestAnchorLiveInfo(anchorId, roomId, true);
    emit live->sigUpdateFansGroupData();
    // A playback ends here: neither the PK box nor the fight data is requested for it.
    if (playback)
        return;
    m_pk->pkBox()->requestBoxInfo(roomId);
    // Kept before the refresh, which may change the state. afterFightData needs the old value to
    // tell a PK that has ended from one that was not running.
    const int pkState = live->fightData.state;
    if (pkState > 0)
        m_pk->resumePkOfRoom();
    // Runs after a failed refresh too, comparing with whatever state then stands. The lambda gets
    // no context object, hence the guarded pointer, which must be tested before the generation is
    // read through it.
    live->refreshRoomFightData(roomId, QString()).finally([self = QPointer<VLivePanel>(this), pkState, generation] {
        if (self && generation == self->m_roomGeneration)
            self->afterFightData(pkState);
    });
}

// The union counterpart of loadLiveRoomData. The anchor is not passed in: it is taken from the
// live manager once the live list has been loaded.
void VLivePanel::loadUnionRoomData(const QString& roomId)
{
    VLiveMgr* live = VLiveMgr::getInstance();
    const int generation = m_roomGeneration;
    requestRoomBase(roomId, live->currentUnionId);
    requestRoomOnlineUsers(true);
    m_header->liveGradeButton()->reset();
    live->getAnchorsLevel(false);
    live->getLiveRoomRankList(roomId, 19, 1, 1).then([] { qInfo() << "初始化获取豪客场榜信息成功"; }).fail([] {
        qInfo() << "初始化获取豪客场榜信息失败";
    });
    live->getLiveRoomLiveList(roomId)
        .then(this,
              [this, roomId, generation] {
                  if (generation != m_roomGeneration)
                      return;
                  // Read inside the reply and not captured earlier, because loading the list may
                  // change who is live. With nobody live the two buttons are not shown from here.
                  const QString liveAnchor = VLiveMgr::getInstance()->liveUserId;
                  if (!liveAnchor.isEmpty()) {
                      m_header->tyrantButton()->show();
                      m_header->nobilityButton()->show();
                  }
                  // The false keeps the location label as it is, unlike the request of a single
                  // live room.
                  requestAnchorLiveInfo(liveAnchor, roomId, false);
              })
        .fail([] {});
    emit live->sigUpdateFansGroupData();
    // Tested right away with the anchor known so far; it does not wait for the list requested
    // above.
    if (live->liveUserId.isEmpty())
        emit live->sigShowLabelNoAnchor(true);
}

void VLivePanel::onAnchorLevel(const KxServerResponse& reply)
{
    // A refused or empty reply leaves the button as the reset left it.
    if (reply.code != 1 || !reply.pbMsg)
        return;
    const VProtoBufMessage& msg = *reply.pbMsg;
    m_header->liveGradeButton()->setProgress(static_cast<int>(msg.intValue(QStringLiteral("receivedMoney"))),
                                             static_cast<int>(msg.intValue(QStringLiteral("requireMoney"))));
    m_header->liveGradeButton()->setGrade(static_cast<int>(msg.intValue(QStringLiteral("level"))));
    // Expanded last, once progress and level both belong to the new room.
    m_header->liveGradeButton()->expand();
}

// The online users of the configured room; the mic list and the host seat
// follow whatever the request does.
void VLivePanel::requestRoomOnlineUsers(bool unionRoom)
{
    const int generation = m_roomGeneration;
    // Failures are handled before finally, so that last step runs whether the list was loaded or
    // not. In a union room a failure shows no box and leaves no log line here.
    VLiveMgr::getInstance()
        ->refreshOnlineMembers(shownRoomId())
        .then([unionRoom] {
            qInfo() << "获取已存在直播间的观众信息完成";
            if (unionRoom)
                emit VLiveMgr::getInstance()->sigGetOriginUnionFinished();
        })
        .fail([unionRoom](const KxPromiseError& e) {
            // A server error brings its own text; the handler after this one takes other failures,
            // which have none, and shows a fixed sentence.
            if (!unionRoom)
                MyMessageBox::information(nullptr, QStringLiteral("提示"), e.message(), false, QString());
        })
        .fail([unionRoom] {
            if (!unionRoom)
                MyMessageBox::information(nullptr, QStringLiteral("提示"), QStringLiteral("获取在线列表失败"), false,
                                          QString());
        })
        .finally([self = QPointer<VLivePanel>(this), unionRoom, generation] {
            // The lists below are those of the current room, so a late reply of an earlier one
            // must not trigger them.
            if (!self || generation != self->m_roomGeneration)
                return;
            VLiveMgr* live = VLiveMgr::getInstance();
            // In a union room the live list is updated ahead of the mic list, and the live room
            // data is fetched after both.
            if (unionRoom)
                live->updateLiveRoomLiveList(0);
            live->updateLiveRoomMicList();
            if (unionRoom)
                live->getLiveRoomData();
            // Without a mic administrator the host seat is left alone.
            if (!live->micAdminId.isEmpty())
                self->sltHosterUpMicSuccess(live->micAdminId);
        });
}

// The liveRoom flag travels with the request and is used in onAnchorLiveInfo, where it decides
// whether the city is shown.
void VLivePanel::requestAnchorLiveInfo(const QString& anchorId, const QString& roomId, bool liveRoom)
{
    const int generation = m_roomGeneration;
    VLiveMgr::getInstance()
        ->getLiveUserInfo(anchorId, roomId)
        .then(this,
              [this, liveRoom, generation](const KxServerResponse& reply) {
                  if (generation == m_roomGeneration)
                      onAnchorLiveInfo(reply, liveRoom);
              })
        .fail([] { qInfo() << "获取主播信息失败"; });
}

// Handles a reply already known to belong to the current room. Both early returns come before
// anything is stored, so a failed reply also leaves a pending gift panel pending for the next good
// one.
void VLivePanel::onAnchorLiveInfo(const KxServerResponse& reply, bool liveRoom)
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
    // Stored before the gift panel is opened, so listeners of that signal run with the anchor's
    // data already handed over.
    vUserInfoManager::getInstance()->addMemberInfo(reply.pbMsg);
    if (m_openGiftPanelPending) {
        // Cleared before the signal: the panel opens once per request, even if a listener leads
        // back here.
        m_openGiftPanelPending = false;
        emit vSignalsMgr::getInstance()->sigOpenSendGiftWidget(QString());
    }
    const QString figure = VRoomHeader::groupThousands(reply.pbMsg->intValue(QStringLiteral("contribute")));
    // The city goes with a single live room; a union room keeps its label unchanged.
    if (liveRoom)
        sltSetLabelLocation(reply.pbMsg->stringValue(QStringLiteral("openLiveCity")));
    emit sigChangeTodayPop(figure);
}

// A PK that ran when the room was entered and is over now closes its widgets.
void VLivePanel::afterFightData(int pkStateAtEntry)
{
    VLiveMgr* live = VLiveMgr::getInstance();
    const int pkState = live->fightData.state;
    qInfo() << "getLiveRoomFightData_EnterLive again" << pkStateAtEntry << pkState;
    // Going from 2 to 0 closes the widgets. From 0 to 0 there is nothing to close, and from 1 to 2
    // the PK still runs, so both do nothing.
    if (pkStateAtEntry > 0 && pkState == 0) {
        emit live->sigClosepkAllWidget();
        emit live->sigSetPanelStatusInClosePk();
    }
}

// The per-room data of the user and the room, after an entry or an opened live.
void VLivePanel::refreshRoomData()
{
    // The requests below are independent of one another, and those with an empty fail handler
    // ignore their errors, so one failure does not hold up the rest.
    VLiveMgr* live = VLiveMgr::getInstance();
    // Type 1 refreshes the title of the room, type 2 the channel list and union data. Other types
    // skip this step and still get the rest.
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
    activateWindow();
    initDragon();
    // The room's waiting envelopes, also those sent before the entry.
    m_bonusBox->requestRoomRedPackets(shownRoomId());
    const int bonusType = VPublicConfigMgr::getInstance()->getInfoByDefine(PUBLIC_BONUS_SKIN).intValue();
    // The last applied value is remembered so that the button is set just when the configuration
    // changes. With 1 stored, a configured 1 does nothing; a 2 is stored and applied.
    if (bonusType != m_bonusAnimationType) {
        m_bonusAnimationType = bonusType;
        setBonusButtonState(bonusType);
    }
    emit live->sigUpdateFansIcon();
}

// The room's title, decoded from percent-encoding, goes to the room cache.
void VLivePanel::refreshRoomBase(const QString& roomId)
{
    // No generation test is needed: the reply goes to the cache entry of the room id captured here
    // and not to a widget, so a late one still reaches the right room.
    VLiveMgr::getInstance()
        ->getRoomBase(roomId)
        .then(this,
              [roomId](const KxServerResponse& reply) {
                  if (reply.code != KxResultCode::Success) {
                      qInfo() << "请求房间标题失败" << roomId << reply.code << promiseErrorMessage(reply);
                      return;
                  }
                  // A missing message gives a null room, so the single test of room below also
                  // guarantees that reply.pbMsg can be read.
                  const QSharedPointer<vRoomInfo> room = reply.pbMsg
                      ? vRoomInfoManager::getInstance()->findRoomInfo(roomId)
                      : QSharedPointer<vRoomInfo>();
                  // A reply without the field keeps the cached name instead of overwriting it with
                  // an empty one.
                  if (room && reply.pbMsg->hasField(QStringLiteral("roomName")))
                      room->setRoomName(utf8Decoded(reply.pbMsg->stringValue(QStringLiteral("roomName"))));
              })
        .fail([roomId] { qInfo() << "请求房间标题失败" << roomId << vCurrentFailure().message(); });
}

// Two separate steps: the name is fetched from the server by room id, the title is updated by
// union id, and neither waits for the other's result.
void VLivePanel::requestRoomBase(const QString& roomId, const QString& unionId)
{
    showRoomBaseName(roomId);
    updateRoomTitle(unionId);
}

// A channel room's name in the header. Failures only reach the log: a
// server refusal as fail1, a reply without message or name as fail2.
void VLivePanel::showRoomBaseName(const QString& roomId)
{
    const int generation = m_roomGeneration;
    VLiveMgr::getInstance()
        ->getRoomBase(roomId)
        .then(this,
              [this, generation](const KxServerResponse& reply) {
                  const VProtoBufMessage& msg = liveVettedOrText(reply);
                  // Thrown as a string, so it passes by the handler for KxPromiseError and ends in
                  // the general one, logged as fail2.
                  if (!msg.hasField(QStringLiteral("roomName")))
                      throw QStringLiteral("getRoomBase no roomName");
                  // Placed after the checks of the reply, so a bad reply is logged even when the
                  // room has changed. The type test also keeps the name out of the header of a
                  // room that is not of type 2.
                  if (generation != m_roomGeneration || VLiveMgr::getInstance()->roomType != 2)
                      return;
                  // A label left on automatic format would render a name that looks like markup;
                  // plain text shows it as typed.
                  ui.label_liveRoomName->setTextFormat(Qt::PlainText);
                  ui.label_liveRoomName->setText(utf8Decoded(msg.stringValue(QStringLiteral("roomName"))));
              })
        .fail(
            [roomId](const KxPromiseError& e) { qInfo() << "getRoomBase fail1" << e.message() << e.code() << roomId; })
        .fail([roomId] { qInfo() << "getRoomBase fail2" << vCurrentFailure().message() << roomId; });
}

// The room angel titles of the room now shown.
void VLivePanel::requestRoomAngelInfo()
{
    const QPointer<VLivePanel> self(this);
    const int generation = m_roomGeneration;
    // Captured at the request, so the log lines name the room that was asked for, even after a
    // change.
    const QString roomId = VLiveMgr::getInstance()->currentRoomId;
    ActivityCmd_getRoomAngelInfo(roomId)
        .then([self, generation, roomId](const KxServerResponse& reply) {
            // The pointer is tested first because the generation is read through it.
            if (!self || generation != self->m_roomGeneration)
                return;
            // A refusal and a reply without a message end the same way: one log line, and the
            // titles are not touched from here.
            if (reply.code != 1 || !reply.pbMsg) {
                qInfo() << "getRoomAngelInfo fail" << reply.code << roomId;
                return;
            }
            self->handleRoomAngelInfo(reply.pbMsg);
        })
        .fail([roomId] { qInfo() << "getRoomAngelInfo fail" << roomId; });
}
