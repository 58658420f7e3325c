#include "VLiveMgr.h"

#include "E_LoadImageType.h"
#include "LiveRoomCmd.h"
#include "NobleUserInfo.h"
#include "TyrantRankInfo.h"
#include "UrlCodec.h"
#include "VFollowAnchorInfoModel.h"
#include "VGlobalConfig.h"
#include "VLiveContactIds.h"
#include "VLiveReplyText.h"
#include "VLiveRequest.h"
#include "vNobleUserListModel.h"
#include "VSearchUserInfoModel.h"
#include "VTyrantRankModel.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "vUserListModel.h"

#include <QDebug>

namespace {
QString configuredText(const char* key)
{
    return VGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}

// A relative head address is on the resource server.
QString rankHeadUrl(const QString& url)
{
    return url.startsWith(QLatin1String("http")) ? url : configuredText("ImageResServer") + url;
}

VLiveFill roomIdField(const QString& roomId)
{
    return [roomId](VProtoBufMessage& msg) { msg.setString(QStringLiteral("roomId"), roomId); };
}

VLiveFill rankFields(const QString& roomId, int rankType, int start, int end)
{
    return [=](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("roomId"), roomId);
        msg.setInt32(QStringLiteral("rankType"), rankType);
        msg.setInt32(QStringLiteral("start"), start);
        msg.setInt32(QStringLiteral("end"), end);
    };
}

VFollowAnchorInfo followRecord(const VProtoBufMessage& entry)
{
    VFollowAnchorInfo info;
    info.anchorId = entry.stringValue(QStringLiteral("anchorId"));
    info.roomTitle = livePercentDecoded(entry.stringValue(QStringLiteral("roomTitle")));
    info.anchorName = livePercentDecoded(entry.stringValue(QStringLiteral("anchorName")));
    if (entry.hasField(QStringLiteral("anchorLogo"))) {
        info.anchorLogo = entry.stringValue(QStringLiteral("anchorLogo"));
        vUserImageInfoManager::getInstance()->setImageUrl(info.anchorId, info.anchorLogo, E_LoadImage_Avatar);
    }
    info.id = entry.stringValue(QStringLiteral("id"));
    return info;
}

TyrantRankInfo tyrantRecord(const VProtoBufMessage& entry)
{
    TyrantRankInfo info;
    info.rank = int(entry.intValue(QStringLiteral("rank")));
    info.rankScore = entry.doubleValue(QStringLiteral("rankScore"));
    info.userId = entry.stringValue(QStringLiteral("userId"));
    info.roomId = entry.stringValue(QStringLiteral("roomId"));
    info.funLevel = int(entry.intValue(QStringLiteral("funLevel")));
    info.vipLevel = int(entry.intValue(QStringLiteral("vipLevel")));
    info.isAnonymous = entry.boolValue(QStringLiteral("isAnonymous"));
    info.userName = livePercentDecoded(entry.stringValue(QStringLiteral("userName")));
    if (!entry.hasField(QStringLiteral("headUrl")))
        return info;
    info.headUrl = entry.stringValue(QStringLiteral("headUrl"));
    if (info.isAnonymous) {
        info.headPath = QStringLiteral(":/Room/RoomInfo/smr.png");
        return info;
    }
    info.headUrl = rankHeadUrl(info.headUrl);
    // The image cache's avatar file: a user id unfit for a file name is hashed there.
    info.headPath = vUserImageInfoManager::getImagePathByUrl(info.userId, info.headUrl);
    return info;
}
} // namespace

QtPromise::QPromise<void> VLiveMgr::addFollow(const QString& userId, bool flag)
{
    auto request = liveSend(QStringLiteral("LiveRoomCmd.addFollow"), [userId, flag](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("userId"), userId);
        msg.setBool(QStringLiteral("flag"), flag);
    });
    return liveSettleByKind<void>(request, this,
                                  [this, userId, flag](KxServerResponse reply) {
                                      if (reply.code == kFollowAlreadySet)
                                          reply.code = KxResultCode::Success;
                                      checkBoxed(reply);
                                      // A user the cache does not know yet gets no record here.
                                      vUserInfoManager* users = vUserInfoManager::getInstance();
                                      if (users->hasUserInfo(userId))
                                          users->getUserInfo(userId)->setLiveFocus(flag);
                                      emit sigAddFollow(userId, flag);
                                      emit sigShowToast(flag ? QStringLiteral("关注成功")
                                                             : QStringLiteral("已取消关注"));
                                  },
                                  { QStringLiteral("addFollow fail"), QString(), VLiveFailures::Text::Passed });
}

QtPromise::QPromise<void> VLiveMgr::getMyFollowListInfo(const QString& userId, const QString& lastId, int type,
                                                        int pageSize)
{
    auto request = liveSend(QStringLiteral("LiveRoomCmd.getMyFollowListInfo"), [=](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("userId"), userId);
        msg.setInt32(QStringLiteral("type"), type);
        msg.setInt32(QStringLiteral("pageSize"), pageSize);
        msg.setString(QStringLiteral("lastId"), lastId);
    });
    return liveSettleByKind<void>(
        request, this,
        [this](const KxServerResponse& reply) {
            vCheckCode(reply);
            if (reply.pbMsg)
                readFollowList(*reply.pbMsg);
        },
        { QStringLiteral("getMyFollowListInfo fail"), QStringLiteral("获取用户关注主播列表失败: ") });
}

void VLiveMgr::readFollowList(VProtoBufMessage& reply)
{
    const int livingType = int(reply.intValue(QStringLiteral("livingType")));
    for (const VProtoMsgPtr& entry : reply.getMutableRepeatedPtrField(QStringLiteral("anchorList"))) {
        VFollowAnchorInfo info = followRecord(*entry);
        if (livingType == 1 && !liveFollowModel->contains(info.anchorId)) {
            info.roomId = entry->stringValue(QStringLiteral("roomId"));
            info.roomType = int(entry->intValue(QStringLiteral("roomType")));
            liveFollowModel->appendData(info);
        } else if (livingType == 2 && !unLiveFollowModel->contains(info.anchorId)) {
            info.closeTime = entry->stringValue(QStringLiteral("closeTime"));
            unLiveFollowModel->appendData(info);
        }
    }
}

QtPromise::QPromise<void> VLiveMgr::getRecommendUserInfoList(const QString& overLookUserId, const QString& keyword,
                                                             int start, int end, bool emitNoStyle)
{
    auto request = liveSend(QStringLiteral("CenterCmd.getRecommendUserInfoList"), [=](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("overLookUserId"), overLookUserId);
        msg.setString(QStringLiteral("keyword"), keyword);
        msg.setInt32(QStringLiteral("start"), start);
        msg.setInt32(QStringLiteral("end"), end);
    });
    return liveSettleByKind<void>(
        request, this,
        [this, emitNoStyle](const KxServerResponse& reply) {
            if (reply.code == KxResultCode::Success && !reply.pbMsg)
                emit sigUpdateSearchNoStyle();
            const auto list = liveVettedOrText(reply).getMutableRepeatedPtrField(QStringLiteral("list"));
            for (const VProtoMsgPtr& entry : list)
                addSearchResult(*entry);
            if (list.isEmpty() || emitNoStyle)
                emit sigUpdateSearchNoStyle();
        },
        { QStringLiteral("getRecommendUserInfoList fail"), QStringLiteral("搜索用户信息列表失败: ") });
}

void VLiveMgr::addSearchResult(const VProtoBufMessage& entry)
{
    VSearchUserInfo info;
    info.userId = entry.stringValue(QStringLiteral("userId"));
    info.userIdCute = entry.stringValue(QStringLiteral("userIdCute"));
    info.nickname = entry.stringValue(QStringLiteral("nickname"));
    info.headUrl = entry.stringValue(QStringLiteral("headUrl"));
    info.sex = int(entry.intValue(QStringLiteral("sex")));
    info.age = int(entry.intValue(QStringLiteral("age")));
    info.isFriend = isFriendOrSelf(info.userId);
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    if (entry.hasField(QStringLiteral("headUrl")))
        images->setImageUrl(info.userId, info.headUrl, E_LoadImage_Avatar);
    info.headPath = images->getImagePath(info.userId, E_LoadImage_Avatar);
    // Announced by signal: the search rows repaint once the avatar is there.
    images->downLoadImageBySignals(info.userId, E_LoadImage_Avatar, true);
    searchUserModel->appendData(info);
}

bool VLiveMgr::isFriendOrSelf(const QString& userId) const
{
    return friendModel->contains(userId) || closeFriendModel->contains(userId) || userId == configuredText("userId");
}

QtPromise::QPromise<void> VLiveMgr::getLiveRoomRankList(const QString& roomId, int rankType, int start, int end)
{
    auto request = liveSend(QStringLiteral("CenterCmd.getLiveRoomRankList"), rankFields(roomId, rankType, start, end));
    return liveSettleByKind<void>(request, this,
                                  [this](const KxServerResponse& reply) {
                                      const auto list
                                          = liveVettedOrText(reply).getMutableRepeatedPtrField(QStringLiteral("list"));
                                      if (list.isEmpty())
                                          topRankUserId.clear();
                                      for (const VProtoMsgPtr& entry : list) {
                                          if (entry->intValue(QStringLiteral("rank")) == 1) {
                                              topRankUserId = entry->stringValue(QStringLiteral("userId"));
                                              break;
                                          }
                                      }
                                  },
                                  { QStringLiteral("获取getLiveRoomRankList失败") });
}

QtPromise::QPromise<void> VLiveMgr::getTyrantRankData(int rankType, int start, int end)
{
    tyrantRankModel->clear();
    const quint64 number = ++tyrantRankRequest;
    const QString roomId = roomState == 1 ? currentRoomId : QStringLiteral("LP") + getCurrentRoomId();
    auto request = liveSend(QStringLiteral("CenterCmd.getLiveRoomRankList"), rankFields(roomId, rankType, start, end));
    return liveSettleByKind<void>(request, this,
                                  [this, number](const KxServerResponse& reply) {
                                      VProtoBufMessage& msg = liveVettedOrText(reply);
                                      // A tab switched meanwhile: only the newest rank is shown.
                                      if (number != tyrantRankRequest)
                                          return;
                                      tyrantRankModel->clear();
                                      if (msg.hasField(QStringLiteral("totalRank")))
                                          tyrantRankModel->setCount(int(msg.intValue(QStringLiteral("totalRank"))));
                                      vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
                                      for (const VProtoMsgPtr& entry :
                                           msg.getMutableRepeatedPtrField(QStringLiteral("list"))) {
                                          const TyrantRankInfo info = tyrantRecord(*entry);
                                          tyrantRankModel->appendData(info);
                                          // The top three come with the room's header pictures.
                                          if (info.rank > 3 && !info.isAnonymous && !info.headPath.isEmpty())
                                              images->requestImage(info.headPath, info.headUrl, true).fail([]() {});
                                      }
                                  },
                                  { QStringLiteral("getTyrankRankData fail"), QStringLiteral("获取豪客榜失败: ") });
}

QtPromise::QPromise<void> VLiveMgr::getNobleList(const QString& roomId, int index)
{
    auto request = liveSend(QStringLiteral("RoomCmd.getNobleList"), [roomId, index](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("roomId"), roomId);
        msg.setInt32(QStringLiteral("index"), index);
    });
    return request
        .then(this,
              [this](const KxServerResponse& reply) {
                  vCheckCode(reply);
                  // Code 1 without a message changes nothing.
                  if (reply.pbMsg)
                      readNobleList(*reply.pbMsg);
              })
        .fail([]() {
            try {
                throw;
            } catch (const KxPromiseError&) {
                throw;
            } catch (...) {
            }
            qInfo() << "获取贵族列表失败: ";
            throw KxPromiseError(QStringLiteral("未知错误"), 0);
        });
}

// A page without "nobleSizeNew" goes on from the count the last page left.
void VLiveMgr::readNobleList(VProtoBufMessage& reply)
{
    reply.getInt32(QStringLiteral("nobleSizeNew"), &nobleCount);
    if (nobleCount <= 0)
        return;
    for (const VProtoMsgPtr& entry : reply.getMutableRepeatedPtrField(QStringLiteral("nobleList"))) {
        if (!entry)
            continue;
        NobleUserInfo info;
        info.isWarriorCloak = entry->boolValue(QStringLiteral("isWarriorCloak"));
        // RoomCmd.proto keeps the noble and wealth levels beside "userBase".
        entry->getInt32(QStringLiteral("nobleId"), &info.nobleId);
        entry->getInt32(QStringLiteral("funLevel"), &info.funLevel);
        const VProtoMsgPtr user = entry->hasField(QStringLiteral("userBase"))
            ? entry->getMutableMessage(QStringLiteral("userBase"))
            : VProtoMsgPtr();
        if (!user)
            continue;
        readNobleUser(*user, info);
        if (info.nobleId == 0) {
            --nobleCount;
            continue;
        }
        if (!info.isWarriorCloak)
            nobleUserModel->appendData(info);
    }
}

// The user fields of a noble; its avatar and head frame are loaded when named.
void VLiveMgr::readNobleUser(const VProtoBufMessage& user, NobleUserInfo& info)
{
    user.getString(QStringLiteral("userId"), &info.userId);
    if (user.hasField(QStringLiteral("nickName")))
        info.nickName = urlDecode(user.stringValue(QStringLiteral("nickName")));
    user.getString(QStringLiteral("headUrl"), &info.headUrl);
    user.getString(QStringLiteral("headFrameId"), &info.headFrameId);
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    if (!info.headUrl.isEmpty()) {
        // The cache names the path after the address: the address goes in first.
        images->setImageUrl(info.userId, info.headUrl, E_LoadImage_Avatar);
        info.headPath = images->getImagePath(info.userId, E_LoadImage_Avatar);
        images->requestLoadImage(info.userId, E_LoadImage_Avatar, true).fail([]() {});
    }
    if (!info.headFrameId.isEmpty()) {
        images->setHeadFrameId(info.userId, info.headFrameId);
        images->requestLoadImage(info.userId, E_LoadImage_HeadFrame, true).fail([]() {});
    }
}

QtPromise::QPromise<int> VLiveMgr::getLiveRoomSpeakSpend(const QString& roomId)
{
    auto request = liveSend(QStringLiteral("RoomCmd.getLiveRoomSpeakSpend"), roomIdField(roomId));
    return liveSettleByKind<int>(
        request, this,
        [](const KxServerResponse& reply) { return int(liveVettedOrText(reply).intValue(QStringLiteral("data"))); },
        { QStringLiteral("getLiveRoomSpeakSpend fail"), QStringLiteral("获取个人开播私聊最低消费失败: ") });
}

QtPromise::QPromise<void> VLiveMgr::getLiveRoomLiveList(const QString& roomId)
{
    return liveSettleByKind<void>(
        LiveRoomCmd_getLiveRoomLiveList(roomId), this,
        [this](const KxServerResponse& reply) {
            liveUserId = liveVettedOrText(reply).stringValue(QStringLiteral("liveUserId"));
        },
        { QStringLiteral("getLiveRoomLiveList fail"), QStringLiteral("获取公会在播主播列表失败: ") });
}

// The anchor live in a union room; an empty text on any failure.
QtPromise::QPromise<QString> VLiveMgr::getUnionLiveUserId(const QString& roomId)
{
    return LiveRoomCmd_getLiveRoomLiveList(roomId)
        .then([](const KxServerResponse& reply) {
            return liveVettedOrText(reply).stringValue(QStringLiteral("liveUserId"));
        })
        .fail([](const KxPromiseError& error) {
            qInfo().noquote() << "getLiveRoomLiveList fail(liveUserId)" << error.message() << error.code();
            return QString();
        })
        .fail([](const QString& text) {
            qInfo().noquote() << "获取公会在播主播列表失败: (liveUserId)" << text;
            return QString();
        })
        .fail([]() {
            qInfo() << "获取公会在播主播列表失败: (liveUserId)";
            return QString();
        });
}

QtPromise::QPromise<int> VLiveMgr::getUserForbidTime(const QString& userId, const QString& roomId)
{
    return liveSettleByKind<int>(LiveRoomCmd_getLiveUserInfo(userId, roomId), this,
                                 [userId, roomId](const KxServerResponse& reply) {
                                     if (reply.code != KxResultCode::Success)
                                         qInfo() << "判断用户是否禁言失败: " << userId << roomId
                                                 << promiseErrorMessage(reply) << reply.code;
                                     return int(liveVetted(reply).intValue(QStringLiteral("forbidTime")));
                                 },
                                 { QString(), QString(), VLiveFailures::Text::Passed });
}

void VLiveMgr::sltInputRoomPassword(QString password)
{
    roomPassword = password;
}

// A failed reply of a boxed row: the text in a box, then the failure.
void VLiveMgr::checkBoxed(const KxServerResponse& reply)
{
    if (reply.code != KxResultCode::Success)
        showBox(promiseErrorMessage(reply));
    vCheckCode(reply);
}

void VLiveMgr::showBox(const QString& text)
{
    showTitledBox(QStringLiteral("提示"), text);
}
