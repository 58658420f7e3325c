// PK, anchor and user-data pushes, guard purchases and account notices.
#include "VLiveMgr.h"

#include "FansInfo.h"
#include "vBanManager.h"
#include "VFansModel.h"
#include "VLivePushFields.h"
#include "VProtoBufMessage.h"
#include "vSafeModePopup.h"
#include "vSignalsMgr.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <optional>

namespace {
// Attribute ids that processUpdateAttributesBroadcast acts on; it skips other ids.
constexpr int kDiamondAttr = 108;
constexpr int kBeanAttr = 103;

// The cached record of userId, null when the cache does not hold it (nothing is requested).
QSharedPointer<vUserInfo> cachedUserInfo(const QString& userId)
{
    vUserInfoManager* users = vUserInfoManager::getInstance();
    return users->hasUserInfo(userId) ? users->getUserInfo(userId) : QSharedPointer<vUserInfo>();
}

// The ban's "maskTime", none when extParam is no JSON object with a number there.
std::optional<int> pushedMaskTime(const QString& extParam)
{
    const QJsonDocument doc = QJsonDocument::fromJson(extParam.toUtf8());
    const QJsonValue maskTime = doc.object().value(QStringLiteral("maskTime"));
    // {"maskTime": 60} gives 60, while "60" as a string gives none. A fraction such as 1.5 passes
    // this test but yields 0, because QJsonValue::toInt falls back to its default for a number
    // that is not whole.
    if (!doc.isObject() || !maskTime.isDouble())
        return std::nullopt;
    return maskTime.toInt();
}
} // namespace

// Stores a fight record and announces it whichever anchor it belongs to. Only when it is the own
// user's record does the cached user's PK level follow the month level.
void VLiveMgr::handleAnchorFightInfo(int, VProtoMsgPtr pbMsg)
{
    // A reference, so the reads below write straight into the member; the signal is sent after the
    // last of them and carries the full record.
    PKLevelInfo& info = pkLevelInfo;
    pbMsg->getString(QStringLiteral("anchorId"), &info.anchorId);
    // Pairs each field name with the member that receives it. A further counter needs one more row
    // here and no other change.
    const std::pair<const char*, int*> counters[] = {
        { "dayCount", &info.dayCount },
        { "monthWinCount", &info.monthWinCount },
        { "monthCount", &info.monthCount },
        { "anchorStreakCount", &info.anchorStreakCount },
        { "fightMonthLevel", &info.fightMonthLevel },
        { "fightMonthScore", &info.fightMonthScore },
        { "fightMonthRank", &info.fightMonthRank },
        { "fightWeekScore", &info.fightWeekScore },
        { "fightWeekRank", &info.fightWeekRank },
        { "lastFightRank", &info.lastFightRank },
    };
    for (const auto& counter : counters)
        pbMsg->getInt32(QLatin1String(counter.first), counter.second);
    emit sigChangePkLevelInfo(info);
    if (info.anchorId != pushOwnId())
        return;
    const QSharedPointer<vUserInfo> own = cachedUserInfo(info.anchorId);
    // The setter is called only on a real change, and a user missing from the cache is left alone.
    if (own && own->getPkLevel() != info.fightMonthLevel)
        own->setPkLevel(info.fightMonthLevel);
}

void VLiveMgr::handleAnchorUpgradeBroadcast(int, VProtoMsgPtr pbMsg)
{
    // A push without showFlag counts as a request to show.
    const bool showFlag = pbMsg->boolValue(QStringLiteral("showFlag"), true);
    // Id and level are stored before the flag is looked at, so they change even when the push only
    // closes the flash, and they are in place when the show signal goes out.
    upgradeAnchorId = pbMsg->stringValue(QStringLiteral("anchorId"));
    upgradeLevel = int(pbMsg->intValue(QStringLiteral("upgradeLevel")));
    if (!showFlag)
        emit vSignalsMgr::getInstance()->sigCloseRoomTopFlash();
    else if (getCurrentRoomId() == upgradeAnchorId)
        emit vSignalsMgr::getInstance()->sigShowRoomTopFlash();
}

void VLiveMgr::handleIsExistGuardBroadcast(int, VProtoMsgPtr pbMsg)
{
    emit sigExistPKGuard(pbMsg->boolValue(QStringLiteral("status")));
}

void VLiveMgr::handlePkPropMessageBroadcast(int protoId, VProtoMsgPtr pbMsg)
{
    // The protocol id travels with the untouched message, so the receiver can tell which push it
    // came from.
    emit sigLivePkBonusResult(protoId, pbMsg);
}

void VLiveMgr::handleTrueLoveAndFreezeFrameCameraBroadcast(int, VProtoMsgPtr pbMsg)
{
    emit sigCapture(pbMsg->boolValue(QStringLiteral("status")));
}

void VLiveMgr::handleUpdateCheckSimplePassword(int, VProtoMsgPtr pbMsg)
{
    const bool check = pbMsg->boolValue(QStringLiteral("checkSimplePwd"));
    vUserInfoManager::getInstance()->setCheckSimplePwd(check);
}

// Forwards without testing the message, because processUserServiceBroadcast drops a null one
// itself.
void VLiveMgr::handleUserServiceBroadcast(int, VProtoMsgPtr pbMsg)
{
    processUserServiceBroadcast(pbMsg);
}

void VLiveMgr::handleCommonBroadCast(int, VProtoMsgPtr pbMsg)
{
    processCommonBroadcast(pbMsg);
}

void VLiveMgr::handleUpdateAttributes(int, VProtoMsgPtr pbMsg)
{
    processUpdateAttributesBroadcast(pbMsg);
}

void VLiveMgr::handleUserCommonInfoBroadcast(int, VProtoMsgPtr pbMsg)
{
    processUserCommonInfoBroadcast(pbMsg);
}

void VLiveMgr::handlePlatHonorVipBroadcast(int, VProtoMsgPtr pbMsg)
{
    updatePlatHonorVip(pbMsg);
}

void VLiveMgr::handleGetWarriorCloakPropBroadcast(int, VProtoMsgPtr pbMsg)
{
    processWarriorCloakPropBroadcast(pbMsg);
}

void VLiveMgr::handleLevelMedalChangeBroadcast(int, VProtoMsgPtr pbMsg)
{
    processLevelMedalChangeBroadcast(pbMsg);
}

void VLiveMgr::handleUserExceptionStatusBroadcast(int, VProtoMsgPtr pbMsg)
{
    processUserExceptionStatusBroadcast(pbMsg);
}

void VLiveMgr::handleSafeModeNoticeBroadcast(int, VProtoMsgPtr pbMsg)
{
    onSafeModeNoticeBroadcast(pbMsg);
}

void VLiveMgr::processActivityInTimeBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    const QString userId = pbMsg->stringValue(QStringLiteral("userId"));
    // Unlike cachedUserInfo, this asks the manager directly, without first testing whether the
    // user is held. A null result is logged and the medals in the push are dropped.
    if (const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(userId))
        user->updateMedals(pbMsg);
    else
        qInfo() << "处理活动通知：用户信息不存在!" << userId;
}

// noticType 1 is a guard purchase: userId bought a guard of targetId for param days.
void VLiveMgr::processCommonBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    QString userId;
    int noticType = 0;
    pbMsg->getString(QStringLiteral("userId"), &userId);
    pbMsg->getInt32(QStringLiteral("noticType"), &noticType);
    if (noticType == 1)
        readGuardPurchase(*pbMsg, userId);
}

// Spreads one purchase over several places. fansModel2 takes buyers of the own user's guard, the
// buyer's cached record gets the days for that target, and fansModel holds the guards shown with
// guardCount. A buyer already in fansModel counts as a renewal and changes only the days there.
void VLiveMgr::readGuardPurchase(const VProtoBufMessage& msg, const QString& userId)
{
    QString targetId;
    QString param;
    msg.getString(QStringLiteral("targetId"), &targetId);
    msg.getString(QStringLiteral("param"), &param);
    // Text that is no number gives 0 days, and the purchase is still processed.
    const int days = param.toInt();
    const QString ownId = pushOwnId();
    FansInfo bought;
    bought.userId = userId;
    bought.buyFansMaxDay = days;
    // A buyer already listed keeps the existing entry, days included; purchases for other targets
    // do not enter this model.
    if (!fansModel2->getIndex().contains(userId) && targetId == ownId)
        fansModel2->insertIndex(userId, bought);
    if (const QSharedPointer<vUserInfo> buyer = cachedUserInfo(userId)) {
        qInfo() << QStringLiteral("守护团通用通知! %1购买了%2").arg(userId, targetId);
        buyer->setFansClubDays(targetId, days);
    }
    QHash<QString, FansInfo>& guards = fansModel->getIndex();
    // Tested before the subscript below, since QHash's operator[] would insert an empty guard for
    // an unknown id.
    if (guards.contains(userId)) {
        FansInfo& guard = guards[userId];
        // The longer term wins: a guard with 30 days who buys 7 stays at 30, and one who buys 90
        // goes to 90. Returning here keeps a renewal from raising the count or sending the signals
        // below.
        guard.buyFansMaxDay = std::max(guard.buyFansMaxDay, days);
        return;
    }
    // The own user's purchase is not counted here, yet it is still inserted and announced. The
    // count changes before sigUpdateGuardsNum so listeners read the new number, and sigExistGuards
    // waits until the guard is in the model.
    if (userId != ownId)
        ++guardCount;
    emit sigUpdateGuardsNum(0);
    fansModel->insertIndex(userId, bought);
    emit sigExistGuards();
}

// Only the own medal is kept; a size that is not a number counts as 0.
void VLiveMgr::processLevelMedalChangeBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg || pbMsg->stringValue(QStringLiteral("userId")) != pushOwnId())
        return;
    LevelMedalInfo medal;
    medal.icon = pbMsg->stringValue(QStringLiteral("levelMedalIcon"));
    medal.level = int(pbMsg->intValue(QStringLiteral("userLevel")));
    medal.size = pbMsg->stringValue(QStringLiteral("levelMedalSize")).toInt();
    vUserInfoManager::getInstance()->setLevelMedal(medal);
}

// Values pair with ids by index; a longer list's extra entries are ignored.
void VLiveMgr::processUpdateAttributesBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    QVector<int> ids;
    QVector<qint64> values;
    pbMsg->getRepeatedInt32(QStringLiteral("attrIds"), ids);
    pbMsg->getRepeatedInt64(QStringLiteral("attrValues"), values);
    qInfo() << "更新配置属性" << ids << values;
    vUserInfoManager* users = vUserInfoManager::getInstance();
    // The shorter length bounds the loop, so at(i) is valid in both lists; if either list is
    // empty, nothing is set.
    const int count = std::min(ids.size(), values.size());
    for (int i = 0; i < count; ++i) {
        if (ids.at(i) == kDiamondAttr) {
            qInfo() << "更新配置：钻石" << values.at(i);
            users->setDiamondCount(values.at(i));
        } else if (ids.at(i) == kBeanAttr) {
            qInfo() << "更新配置：V币" << values.at(i);
            // The division is done on integers before the conversion, so 250 gives 2.0 and 99
            // gives 0.
            users->setBeansCount(double(values.at(i) / 100));
        }
    }
}

// Same pairing of ids and values as in processUpdateAttributesBroadcast, but the values are texts
// and are handed on unparsed. Ids other than 3 and 4 are skipped.
void VLiveMgr::processUserCommonInfoBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    QVector<int> ids;
    QStringList values;
    pbMsg->getRepeatedInt32(QStringLiteral("attrIds"), ids);
    pbMsg->getRepeatedString(QStringLiteral("attrValues"), values);
    qInfo() << "用户通用信息广播" << ids << values;
    vUserInfoManager* users = vUserInfoManager::getInstance();
    // With three ids and two values only the first two pairs are used.
    const int count = std::min(ids.size(), values.size());
    for (int i = 0; i < count; ++i) {
        if (ids.at(i) == 3)
            users->setUserAttr3(values.at(i));
        else if (ids.at(i) == 4)
            users->setUserAttr4(values.at(i));
    }
}

void VLiveMgr::processUserExceptionStatusBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    const QStringList userIds = pbMsg->getRepeatedString(QStringLiteral("userIds"));
    const int type = int(pbMsg->intValue(QStringLiteral("type")));
    const bool isException = pbMsg->boolValue(QStringLiteral("isException"));
    qInfo() << "用户异常状态广播" << userIds << type << isException;
    // Other types are logged and otherwise ignored.
    if (type != 1)
        return;
    for (const QString& userId : userIds) {
        // The flag is written in both directions, so a push with isException false lifts it again.
        // Users not in the cache are skipped rather than requested.
        if (const QSharedPointer<vUserInfo> user = cachedUserInfo(userId))
            user->setHighRiskProhibit(isException);
    }
    // The signal is sent only when the status is raised. It carries the full list from the push,
    // including users the cache does not hold.
    if (isException)
        emit sigDangerUserList(true, userIds);
}

// Dispatches on serviceType: 1 and 4 emit sigForceOffLine, 3 emits a system notice, and 7 is a
// mask ban. Other types end after the log line. The first three pass on the text without looking
// at userId.
void VLiveMgr::processUserServiceBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    int serviceType = 0;
    QString data;
    QString userId;
    QString extParam;
    pbMsg->getInt32(QStringLiteral("serviceType"), &serviceType);
    pbMsg->getString(QStringLiteral("data"), &data);
    pbMsg->getString(QStringLiteral("userId"), &userId);
    pbMsg->getString(QStringLiteral("extParam"), &extParam);
    qInfo() << "内容监管通知:" << serviceType << data << userId << extParam;
    const bool own = userId == pushOwnId();
    if (serviceType == 1 || serviceType == 4) {
        emit sigForceOffLine(data);
    } else if (serviceType == 3) {
        emit sigSystemNotify(data);
    } else if (serviceType == 7) {
        // The notice text is for the banned user alone, while the ban below is recorded for
        // whichever user the push names.
        if (own)
            emit sigSystemNotify(data);
        // The optional separates a missing time from a pushed 0: 0 still reaches setMaskBan, a
        // missing or non-numeric one leaves the ban state unchanged.
        if (const std::optional<int> maskTime = pushedMaskTime(extParam))
            vBanManager::getInstance()->setMaskBan(userId, *maskTime);
    }
}

void VLiveMgr::processWarriorCloakPropBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    const QString userId = pbMsg->stringValue(QStringLiteral("userId"));
    // The own user's cloak is announced by a signal only; the return keeps the own cached record
    // out of the step below.
    if (pushIsOwn(userId)) {
        emit vUserInfoManager::getInstance()->sigCloakVisible(true);
        return;
    }
    if (const QSharedPointer<vUserInfo> user = cachedUserInfo(userId))
        user->setWarriorCloak(false);
}

// One parentless pop-up for the live manager's life: closing only hides it,
// so its code countdown goes on and the next notice shows the same one.
void VLiveMgr::onSafeModeNoticeBroadcast(VProtoMsgPtr)
{
    showSafeModePopup();
}

void VLiveMgr::showSafeModePopup()
{
    if (!safeModePopup)
        safeModePopup.reset(new vSafeModePopup);
    // Placed before it is shown, so it appears at its final position.
    centerOnLivePanel(safeModePopup.data(), 0);
    // The pop-up is reused, so the page is set on each notice; otherwise it would reopen on the
    // page where it was left.
    safeModePopup->setPage(1);
    safeModePopup->raise();
    safeModePopup->activateWindow();
    safeModePopup->show();
}
