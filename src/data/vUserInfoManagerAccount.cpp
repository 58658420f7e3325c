// vUserInfoManager: wallet, chat bubble, warrior cloak, fans groups, noble
// tips and the account checks.
#include "vUserInfoManager.h"

#include "BagCmd.h"
#include "LiveRoomCmd.h"
#include "MyCmd.h"
#include "MyMessageBox.h"
#include "stTRTCStreamIds.h"
#include "UserCmd.h"
#include "UserDetailCmd.h"
#include "UserItemsCmd.h"
#include "VCommandSend.h"
#include "VGlobalConfig.h"
#include "VReplySettle.h"
#include "vSignalsMgr.h"
#include "vUserInfo.h"
#include "VUserRequestFailures.h"

#include <QPointer>

namespace {

constexpr int kCloakRefused = 1911;

QString noblePlainName(int nobleId)
{
    static const char* const names[] = { "青铜贵族", "白银贵族", "黄金贵族", "铂金贵族", "钻石贵族", "九五至尊" };
    return nobleId >= 1 && nobleId <= 6 ? QString::fromUtf8(names[nobleId - 1]) : QString();
}

} // namespace

void vUserInfoManager::requestWallet()
{
    const QPointer<vUserInfoManager> self(this);
    BagCmd_getWallet()
        .then([self](const KxServerResponse& reply) {
            if (!self)
                return;
            if (reply.code != KxResultCode::Success)
                throw KxPromiseError(reply.text, reply.code);
            if (!reply.pbMsg)
                return;
            reply.pbMsg->getDouble(QStringLiteral("blackBean"), &self->m_beansCount);
            if (reply.pbMsg->hasField(QStringLiteral("diamond")))
                self->m_diamondCount = qint64(reply.pbMsg->doubleValue(QStringLiteral("diamond")));
            qInfo() << "blackBean" << self->m_beansCount;
            emit self->sigBeansCountUpdate(qlonglong(self->m_beansCount));
            qInfo() << "diamondCount" << self->m_diamondCount;
            emit self->sigDiamondCountUpdate(self->m_diamondCount);
        })
        .fail([](const KxPromiseError& error) {
            qInfo().noquote() << QStringLiteral("获取钱包数据失败===>%1 %2").arg(error.code()).arg(error.message());
        })
        .fail([] { qInfo() << "获取钱包数据失败===>unknown error"; });
}

void vUserInfoManager::readBubbleInfo(const VProtoBufMessage& reply)
{
    m_bubble = stBubbleId();
    reply.getString(QStringLiteral("useBubble"), &m_bubble.bubbleId);
    if (m_bubble.bubbleId.isEmpty())
        m_bubble.bubbleId = QStringLiteral("0");
    if (reply.getFiledSize(QStringLiteral("bubbleList")) >= 1)
        m_bubble.bubbleList = reply.getRepeatedString(QStringLiteral("bubbleList"));
    qInfo() << "更新气泡配置信息" << m_bubble.bubbleId << m_bubble.bubbleList;
}

void vUserInfoManager::requestMyBubbleInfo()
{
    const QPointer<vUserInfoManager> self(this);
    sendEmptyCommand(QStringLiteral("MyCmd.getMyBubbleInfo"))
        .then([self](const KxServerResponse& reply) {
            vCheckCode(reply);
            if (!reply.pbMsg)
                throw QStringLiteral("ProtoMessage is null, state = %1").arg(reply.code);
            if (self)
                self->readBubbleInfo(*reply.pbMsg);
        })
        .fail([](const KxPromiseError& error) { qInfo() << "更新气泡配置信息" << error.message() << error.code(); })
        .fail([] { qInfo() << "更新气泡配置信息"; });
}

void vUserInfoManager::setUseBubble(const QString& bubbleId)
{
    const QPointer<vUserInfoManager> self(this);
    const QString command = QStringLiteral("MyCmd.setUseBubble");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("bubbleId"), bubbleId);
    sendCommand(msg, command)
        .then([self, bubbleId](const KxServerResponse& reply) {
            if (!self)
                return;
            if (reply.code == KxResultCode::Success) {
                self->m_bubble.bubbleId = bubbleId;
                qInfo() << "设置气泡类型成功" << bubbleId;
                emit self->sigSetBubbleConfig(true);
                return;
            }
            qInfo() << "设置气泡类型失败" << bubbleId << reply.code << promiseErrorMessage(reply);
            emit self->sigSetBubbleConfig(false);
        })
        .fail([](const KxPromiseError& error) { qInfo() << "设置气泡类型失败" << error.message() << error.code(); })
        .fail([] { qInfo() << "设置气泡类型失败"; });
}

void vUserInfoManager::requestWarriorCloak()
{
    const QPointer<vUserInfoManager> self(this);
    UserCmd_getWarriorCloak()
        .then([self](const KxServerResponse& reply) {
            if (!self || reply.code != KxResultCode::Success || !reply.pbMsg)
                return;
            const bool cloak = reply.pbMsg->boolValue(QStringLiteral("warriorCloak"));
            const bool visible = reply.pbMsg->boolValue(QStringLiteral("warriorCloakProp"));
            if (const auto mine = self->getMyUserInfo())
                mine->setWarriorCloak(cloak);
            emit self->sigCloakVisible(visible);
        })
        .fail([] { qInfo() << "请求隐身斗篷失败"; });
}

void vUserInfoManager::updateWarriorCloak(bool state)
{
    const QPointer<vUserInfoManager> self(this);
    UserCmd_updateWarriorCloak(state)
        .then([self, state](const KxServerResponse& reply) {
            if (!self)
                return;
            vCheckCode(reply);
            if (const auto mine = self->getMyUserInfo())
                mine->setWarriorCloak(state);
        })
        .fail([self](const KxPromiseError& error) {
            if (!self)
                return;
            if (error.code() == kCloakRefused)
                emit self->sigCloakVisible(false);
            emit vSignalsMgr::getInstance()->sigAudiencePanelShowToast(error.message());
        })
        .fail([state] { qInfo() << "修改隐身斗篷失败" << (state ? 1 : 0); });
}

void vUserInfoManager::toggleWarriorCloak()
{
    const bool current = isMyWarriorCloak();
    if (!VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId")).isEmpty()) {
        MyMessageBox::information(nullptr, QStringLiteral("提示"),
                                  QStringLiteral("你当前在房间内，请退出房间后再修改勇士斗篷状态"), false, QString());
        return;
    }
    updateWarriorCloak(!current);
}

void vUserInfoManager::applyPendingWarriorCloak()
{
    if (!m_cloakPending)
        return;
    m_cloakPending = false;
    updateWarriorCloak(m_pendingCloakState);
}

void vUserInfoManager::readFansGroups(VProtoBufMessage& reply)
{
    const QString me = VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    const auto mine = m_users.value(me);
    if (!mine)
        throw QStringLiteral("当前用户信息不存在");
    QMap<QString, int> days;
    for (const VProtoMsgPtr& entry : reply.getMutableRepeatedPtrField(QStringLiteral("list"))) {
        const QString anchorId = entry->stringValue(QStringLiteral("anchorId"));
        if (!anchorId.isEmpty())
            days.insert(anchorId, int(entry->intValue(QStringLiteral("buyFansMaxDay"))));
    }
    mine->setFansDays(days);
}

QtPromise::QPromise<void> vUserInfoManager::requestMyFansGroupData()
{
    const QPointer<vUserInfoManager> self(this);
    return QtPromise::QPromise<void>(
        [self](const QtPromise::QPromiseResolve<void>& resolve, const QtPromise::QPromiseReject<void>&) {
            auto chain = LiveRoomCmd_getMyFansGroupData().then([self, resolve](const KxServerResponse& reply) {
                vCheckCode(reply);
                if (!reply.pbMsg)
                    throw QStringLiteral("ProtoMessage为空，status = %1!").arg(reply.code);
                if (!self)
                    throw QStringLiteral("当前用户信息不存在");
                self->readFansGroups(*reply.pbMsg);
                resolve();
            });
            vUserRequestFailures(
                chain,
                { QStringLiteral("请求守护信息失败===>%1 %2"), QStringLiteral("请求守护信息失败===>%1"),
                  QStringLiteral("请求守护信息失败===>unknown error"), QString() },
                // Logged and done: callers cannot tell a failure from success.
                [resolve](const auto&) { resolve(); }, QStringLiteral("unknown error"));
        });
}

QtPromise::QPromise<int> vUserInfoManager::isInFansGroup(const QString& liveUserId, const QString& targetId)
{
    if (liveUserId.isEmpty() || targetId.isEmpty())
        return QtPromise::resolve(0);
    return QtPromise::QPromise<int>(
        [=](const QtPromise::QPromiseResolve<int>& resolve, const QtPromise::QPromiseReject<int>& reject) {
            auto chain = LiveRoomCmd_isInFansGroup(liveUserId, targetId).then([resolve](const KxServerResponse& reply) {
                vCheckCode(reply);
                resolve(reply.pbMsg ? int(reply.pbMsg->intValue(QStringLiteral("buyFansMaxDay"))) : 0);
            });
            vUserRequestFailures(
                chain,
                { QStringLiteral("请求指定守护信息失败===>%1 %2"), QStringLiteral("请求指定守护信息失败===>%1"),
                  QStringLiteral("请求指定守护信息失败===>unknown error"), QString() },
                [reject](const auto& failure) { reject(failure); }, QStringLiteral("获取守护信息失败: 未知错误"));
        });
}

QtPromise::QPromise<QString> vUserInfoManager::getNobleTips(int nobleId)
{
    if (nobleId < 90)
        return QtPromise::resolve(noblePlainName(nobleId));
    return UserItemsCmd_getNobleVipMedalShowTips(nobleId).then([](const KxServerResponse& reply) {
        vCheckCode(reply);
        return reply.pbMsg ? reply.pbMsg->stringValue(QStringLiteral("data")) : QString();
    });
}

QtPromise::QPromise<void> vUserInfoManager::requestMuteMsg()
{
    const QPointer<vUserInfoManager> self(this);
    return UserDetailCmd_getMuteMsg().then([self](const KxServerResponse& reply) {
        if (reply.code != KxResultCode::Success || !reply.pbMsg) {
            qInfo() << "请求禁言信息失败" << reply.code << reply.text;
            return;
        }
        if (!self)
            return;
        reply.pbMsg->getString(QStringLiteral("muteMsg"), &self->m_userAttr4);
        reply.pbMsg->getString(QStringLiteral("publicMuteMsg"), &self->m_userAttr3);
    });
}

QtPromise::QPromise<void> vUserInfoManager::requestIsCustomerServiceVip()
{
    const QPointer<vUserInfoManager> self(this);
    return MyCmd_getIsCustomerServiceVip()
        .then([self](const KxServerResponse& reply) {
            if (!self)
                return;
            vCheckCode(reply);
            if (reply.pbMsg)
                self->setIsVipService(reply.pbMsg->boolValue(QStringLiteral("data")));
        })
        .fail([] {
            // One line per failure; the flag keeps its value.
            try {
                throw;
            } catch (const KxPromiseError& error) {
                qInfo() << "请求专属客服失败" << error.message() << error.code();
            } catch (...) {
                qInfo() << "请求专属客服失败";
            }
        });
}

QtPromise::QPromise<void> vUserInfoManager::checkSimplePwd()
{
    if (!m_checkSimplePwd)
        return QtPromise::resolve();
    qInfo() << "request MyCmd_checkSimplePwd";
    return MyCmd_checkSimplePwd()
        .then([](const KxServerResponse& reply) {
            if (reply.code != KxResultCode::Success || !reply.pbMsg)
                qInfo() << "request MyCmd_checkSimplePwd Fail" << reply.code << reply.text;
        })
        .fail([] {
            // One line per failure, and nothing more.
            try {
                throw;
            } catch (const KxPromiseError& error) {
                qInfo() << "request MyCmd_checkSimplePwd Fail" << error.code() << error.message();
            } catch (...) {
                qInfo() << "request MyCmd_checkSimplePwd Fail: unkonwn error";
            }
        });
}

QtPromise::QPromise<void> vUserInfoManager::requestSinglePushUrl(const QString& roomId)
{
    if (roomId.isEmpty())
        return QtPromise::QPromise<void>::reject(QStringLiteral("房间ID为空!"));
    const QPointer<vUserInfoManager> self(this);
    // Settles once the reply was handled, whatever its code.
    return LiveRoomCmd_getSinglePushUrl(roomId).then([self](const KxServerResponse& reply) {
        if (!self || reply.code != KxResultCode::Success || !reply.pbMsg)
            return;
        const VProtoBufMessage& msg = *reply.pbMsg;
        stTRTCStreamIds ids;
        ids.pushSingle = msg.boolValue(QStringLiteral("pushSignle"));
        ids.mainStreamId = msg.stringValue(QStringLiteral("mainStreamId"));
        ids.streamId = msg.stringValue(QStringLiteral("streamId"));
        ids.singleStreamId = msg.stringValue(QStringLiteral("singleStreamId"));
        ids.mixStreamId = msg.stringValue(QStringLiteral("mixStreamId"));
        emit self->sigStreamIdsUpdate(ids);
    });
}
