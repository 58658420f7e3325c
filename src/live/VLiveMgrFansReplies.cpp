// Fans-group and brothers-group requests of the live manager.
#include "VLiveMgr.h"

#include "BroGroupCmd.h"
#include "E_LoadImageType.h"
#include "FansInfo.h"
#include "VFansModel.h"
#include "VGlobalConfig.h"
#include "VLiveReplyText.h"
#include "VLiveRequest.h"
#include "vUserImageInfoManager.h"

#include <QDebug>

#include <memory>

namespace {
using QtPromise::QPromise;

// Reads the id from the configuration at each call; the replies below compare it with the anchor
// to tell the user's own group.
QString ownUserId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
}

// The user fields come from "baseVo" when the item nests them.
FansInfo fansMemberOf(VProtoBufMessage& item)
{
    FansInfo info;
    // A member the reply does not say is shown openly is shown behind the cloak.
    info.userIsWarriorCloak = item.boolValue(QStringLiteral("userIsWarriorCloak"), true);
    info.isWarriorCloak = item.boolValue(QStringLiteral("isWarriorCloak"));
    item.getInt32(QStringLiteral("contribute"), &info.contribute);
    item.getInt32(QStringLiteral("buyFansMaxDay"), &info.buyFansMaxDay);
    // Without "baseVo" the pointer stays empty and the user fields are read from the item itself.
    // The cloak flags, the contribution and the day count come from the item in both cases.
    const VProtoMsgPtr base
        = item.hasField(QStringLiteral("baseVo")) ? item.getMutableMessage(QStringLiteral("baseVo")) : VProtoMsgPtr();
    const VProtoBufMessage& user = base ? *base : item;
    // Read before the image calls below, which all use this id as their key.
    user.getString(QStringLiteral("userId"), &info.userId);
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    if (user.hasField(QStringLiteral("headUrl"))) {
        info.headUrl = user.stringValue(QStringLiteral("headUrl"));
        // The address is registered before the path is looked up and the load requested, so both
        // work with the one from this reply.
        images->setImageUrl(info.userId, info.headUrl, E_LoadImage_Avatar);
    }
    if (user.hasField(QStringLiteral("nickName")))
        info.nickName = livePercentDecoded(user.stringValue(QStringLiteral("nickName")));
    info.headPath = images->getImagePath(info.userId, E_LoadImage_Avatar);
    // The load runs on its own; a failure is dropped and the member is still listed.
    images->requestLoadImage(info.userId, E_LoadImage_Avatar, true).fail([]() {});
    return info;
}

} // namespace

// A page is added only to the list it was asked for: the model has not been
// emptied since and shows the same anchor; a member already listed is skipped.
QPromise<void> VLiveMgr::getFansGroupList(const QString& liveUserId, int start, int end)
{
    auto request = liveSend(QStringLiteral("LiveRoomCmd.getFansGroupList"), [=](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("liveUserId"), liveUserId);
        msg.setInt32(QStringLiteral("start"), start);
        msg.setInt32(QStringLiteral("end"), end);
    });
    // Remembered at the request and compared at the reply. If the model was at 3 here and has been
    // emptied since, the numbers differ and the page is not added to it.
    const quint64 generation = fansModel->generation();
    // A model without an anchor takes on this one. A model that already shows another anchor keeps
    // it, and the page then fails the comparison in the reply.
    if (fansModel->anchorId().isEmpty())
        fansModel->setAnchorId(liveUserId);
    return liveSettleByKind<void>(
        request, this,
        [this, liveUserId, generation](const KxServerResponse& reply) {
            const auto list = liveVettedOrText(reply).getMutableRepeatedPtrField(QStringLiteral("list"));
            // Evaluated once, before rows are added, so that the whole page is either taken or
            // left out.
            const bool current = fansModel->generation() == generation && fansModel->anchorId() == liveUserId;
            if (list.isEmpty())
                return;
            // The user's own group is also kept in fansModel2. That list does not depend on the
            // comparison above, so a page that came too late for fansModel is still added there.
            const bool own = liveUserId == ownUserId();
            for (const VProtoMsgPtr& item : list) {
                const FansInfo info = fansMemberOf(*item);
                // Pages may overlap: after 1 to 20, a request for 20 to 40 can bring member 20
                // again, and this test keeps the row single.
                if (current && !fansModel->holdsRow(info.userId))
                    fansModel->appendData(info);
                if (own && !fansModel2->holdsRow(info.userId))
                    fansModel2->appendData(info);
            }
            if (!current)
                return;
            // Sorted once after the loop instead of at each row. The signal below depends on the
            // model's total, so it is also sent when the page held nothing but known members.
            fansModel->sortData();
            if (fansModel->rowCount() > 0)
                emit sigExistGuards();
        },
        {});
}

QPromise<void> VLiveMgr::getFansGroupData(const QString& liveUserId)
{
    auto request = liveSend(QStringLiteral("LiveRoomCmd.getFansGroupData"), [liveUserId](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("liveUserId"), liveUserId);
    });
    return liveSettleByKind<void>(request, this,
                                  [this, liveUserId](const KxServerResponse& reply) {
                                      const VProtoBufMessage& body = liveVettedOrText(reply);
                                      // Another anchor's group starts from nothing, never from the last one's values.
                                      if (fansGroupData.liveUserId != liveUserId)
                                          fansGroupData = FansGroupData();
                                      if (body.hasField(QStringLiteral("fansGroupName")))
                                          fansGroupData.fansGroupName
                                              = livePercentDecoded(body.stringValue(QStringLiteral("fansGroupName")));
                                      body.getInt64(QStringLiteral("fansGroupCount"), &fansGroupData.fansGroupCount);
                                      body.getInt64(QStringLiteral("myOvertime"), &fansGroupData.myOvertime);
                                      fansGroupData.liveUserId = liveUserId;
                                      // Copied after all fields are set, so that the own group's
                                      // copy matches fansGroupData as a whole.
                                      if (liveUserId == ownUserId())
                                          ownFansGroupData = fansGroupData;
                                  },
                                  {});
}

QPromise<void> VLiveMgr::setFansGroupName(const QString& name)
{
    auto request = liveSend(QStringLiteral("LiveRoomCmd.setFansGroupName"),
                            [name](VProtoBufMessage& msg) { msg.setString(QStringLiteral("name"), name); });
    // vCheckCode turns a refused code into an error, so a refusal and a failed send meet in the
    // one handler below. It uses a guarded pointer, as the manager may be gone by then; the log
    // line needs no manager and is written either way.
    return request.then([](const KxServerResponse& reply) { vCheckCode(reply); })
        .fail([guard = QPointer<VLiveMgr>(this), name](const KxPromiseError& e) {
            // Code 2000 is not toasted, but it is logged and rejected like the others.
            if (e.code() != 2000 && guard)
                emit guard->sigShowToast(e.message());
            qInfo() << "修改守护团名称失败" << e.code() << e.message() << name;
            throw e;
        });
}

QPromise<void> VLiveMgr::auditJoinBroGroup(const QString& broGroupId, const QString& claimerUserId, int auditStatus,
                                           int auditType)
{
    auto request = liveSend(QStringLiteral("BroGroupCmd.audit4JoinGroup"), [=](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("broGroupId"), broGroupId);
        msg.setString(QStringLiteral("claimerUserId"), claimerUserId);
        msg.setInt32(QStringLiteral("auditStatus"), auditStatus);
        msg.setInt32(QStringLiteral("auditType"), auditType);
    });
    // A refused code is boxed by the reply, any other failure by the handler: one box each.
    auto boxed = std::make_shared<bool>(false);
    // The flag sits behind a shared pointer because both handlers must see the same value. On a
    // refusal the first sets it and the second stays quiet; when the send fails, the first never
    // runs, the flag stays false and the second shows the box.
    return request
        .then(this,
              [this, boxed](const KxServerResponse& reply) {
                  *boxed = reply.code != KxResultCode::Success;
                  checkBoxed(reply);
              })
        .fail([guard = QPointer<VLiveMgr>(this), boxed](const KxPromiseError& e) {
            if (!*boxed && guard)
                guard->showBox(e.message());
            qInfo() << "BroGroupCmd.audit4JoinGroup fail" << e.message() << e.code();
            // Rethrown so that the caller still sees the rejection after the box was shown.
            throw e;
        });
}

void VLiveMgr::requestBroGroupBaseData()
{
    BroGroupCmd_getBroGroupBaseData()
        .then(this,
              [this](const KxServerResponse& reply) {
                  // Comes before any write, so a refused request leaves the stored group data as
                  // it was.
                  vCheckCode(reply);
                  // A success without a body clears the stored data instead of keeping that of an
                  // earlier reply.
                  if (!reply.pbMsg) {
                      broGroupBase = BroGroupBaseData();
                      return;
                  }
                  const VProtoBufMessage& body = *reply.pbMsg;
                  body.getInt32(QStringLiteral("level"), &broGroupBase.level);
                  body.getString(QStringLiteral("broGroupName"), &broGroupBase.broGroupName);
                  body.getBool(QStringLiteral("medalStatus"), &broGroupBase.medalStatus);
                  body.getString(QStringLiteral("medalIcon"), &broGroupBase.medalIcon);
              })
        .fail([] {}); // a refusal goes no further
}
