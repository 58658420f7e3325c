/*
 * Checks that the protobuf schemas agree with the names the client relies on: the push types keyed
 * in config/ProtoKey.json, the fields listed here for push and reply types, and the field names
 * written out in the sources under src. initTestCase loads the push names once into m_pushNames,
 * which the push tests share, so nothing they report means much unless it succeeded. Push and
 * reply tests work on descriptors from the schema pool, while the last test matches .proto and C++
 * files as plain text. Tests that loop over all push names or source files gather their failures
 * and assert once at the end, so one run shows the full list.
 */
#include "CvTestMain.h"
#include "VInstanceOwner.h"
#include "VProtoBufMessage.h"
#include "VProtoSchemaPool.h"

#include <google/protobuf/descriptor.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTest>

namespace {
// Callers have to treat a null result as "no such type". The reply tests use this lookup too, so a
// name passed here need not be a key of ProtoKey.json. The descriptor is borrowed from protobuf's
// pool and must not be deleted.
const google::protobuf::Descriptor* pushType(const QString& name)
{
    return VProtoSchemaPool::getInstance()->findMessageByTypeName(name);
}

// Every field of the type and of the message types it nests, with its type.
void collectFields(const google::protobuf::Descriptor* type, QList<const google::protobuf::FieldDescriptor*>& out,
                   QSet<const google::protobuf::Descriptor*>& seen)
{
    // message_type() is null for a scalar field, so this test ends the recursion at the leaves.
    // The seen half stops a type that contains itself, directly or through another type, from
    // recursing forever.
    if (!type || seen.contains(type))
        return;
    // The type has to be marked before its fields are visited; marked afterwards, a field of the
    // type's own type would enter it again. As seen is shared by the whole walk, two fields of the
    // same message type add that type's inner fields to out only once.
    seen.insert(type);
    for (int i = 0; i < type->field_count(); ++i) {
        const google::protobuf::FieldDescriptor* field = type->field(i);
        // The order is depth first: a field comes just before the fields of its message type. A
        // message field is itself listed too, so checks on names and labels cover it as well as
        // its contents.
        out.append(field);
        collectFields(field->message_type(), out, seen);
    }
}
} // namespace

// Qt Test runs the private slots in the order they are declared, apart from the specially named
// ones: initTestCase once before the tests and cleanup after each of them. Because the class has
// Q_OBJECT and is declared in a .cpp file, the moc output has to be included at the end of this
// file.
class TstPushSchemas : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void everyPushNameHasSchema();
    // A slot with the _data suffix isn't run as a test. Qt Test calls it to fill the table for the
    // slot of the same name without the suffix, so the two names must be changed together.
    void registeredPushFields_data();
    void registeredPushFields();
    void idFieldsAreText();
    void fieldsAreNeverRequired();
    void replyFields_data();
    void replyFields();
    void clientReadsNamesOfTheSchemas();

private:
    // Top-level keys of ProtoKey.json, each a full type name such as RoomResult.MemberInfo.
    // Written only by initTestCase; the tests only read it.
    QStringList m_pushNames;
};

// A failed check here makes Qt Test skip the test functions, so they never run on an empty list,
// where a loop over the names would pass without checking anything.
void TstPushSchemas::initTestCase()
{
    // With CV_SOURCE_DIR unset the path becomes /config/ProtoKey.json, and the failed open below
    // prints it, which points to the missing variable.
    const QString path = qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/ProtoKey.json");
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    // Malformed JSON, or a root that isn't an object, gives an empty object and so no keys; it is
    // the size check on the next line that turns this into a failure. Only the keys matter here,
    // the values are ignored.
    m_pushNames = QJsonDocument::fromJson(file.readAll()).object().keys();
    // This is a floor and not an exact count: new push names can be added freely, but a file that
    // shrinks below 139 keys fails.
    QVERIFY(m_pushNames.size() >= 139);
}

// Runs after every test function and, for the table-driven ones, after every row. No descriptor or
// message is kept in a member, so a test must look its types up afresh and not carry pointers over
// from an earlier one.
void TstPushSchemas::cleanup()
{
    VInstanceOwner::resetAll();
}

// Takes each name through message creation and not just the descriptor lookup, so a name passes
// only if a message object comes back and reports exactly the name that was asked for.
void TstPushSchemas::everyPushNameHasSchema()
{
    QStringList missing;
    for (const QString& name : qAsConst(m_pushNames)) {
        // The lookup the push channel makes for each frame.
        const VProtoMsgPtr msg = VProtoBufMessage::createByTypeName(name);
        // The null test must come first, since typeName() is called on the result. The comparison
        // also catches a message that was created under another type name.
        if (!msg || msg->typeName() != name)
            missing.append(name);
    }
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("no schema: ") + missing.join(QStringLiteral(", "))));
}

// Each row holds a push type and the fields that must exist in it. The list is a minimum: fields
// the schema has beyond it aren't reported, and the types of the fields aren't compared here.
// Names are matched exactly, including case, so both Broadcast and BroadCast endings have to be
// kept as they are written.
void TstPushSchemas::registeredPushFields_data()
{
    // Columns must be declared before the first row, and each row must stream its values in this
    // order and with these exact types, a QString and then a QStringList. QFETCH finds them again
    // by the column names.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("RoomResult.EnterRoomBroadcast")
        << QStringLiteral("RoomResult.EnterRoomBroadcast")
        << QStringList { "userId", "roomId",   "buyFansMaxDay", "identity", "jobId",   "score",        "nickName",
                         "sex",    "funLevel", "liveLevel",     "vipLv",    "nobleId", "thirdIconurl", "headFrameId" };
    QTest::newRow("RoomResult.LeaveRoomBroadcast")
        << QStringLiteral("RoomResult.LeaveRoomBroadcast") << QStringList { "userId", "roomId" };
    QTest::newRow("RoomResult.RoomActionBroadcast")
        << QStringLiteral("RoomResult.RoomActionBroadcast")
        << QStringList { "roomId", "actType", "userId", "targetId", "position", "totalValue" };
    // Only direct fields can be listed in this table, because registeredPushFields looks each
    // entry up in the push type itself. For receiverInfos that proves the field exists but says
    // nothing about what its elements contain.
    QTest::newRow("LiveResult.LiveRoomSendGiftsBroadcast")
        << QStringLiteral("LiveResult.LiveRoomSendGiftsBroadcast")
        << QStringList { "sendAllMic",   "receiverInfos", "luckyGiftId",   "spGiftType",
                         "roomId",       "type",          "fromUserId",    "fromNickName",
                         "giftId",       "giftNum",       "groupNum",      "income",
                         "fromFunlevel", "fromLiveLevel", "fromUserVipLv", "totalGiftDiamond",
                         "isAnonymous",  "bubbleName",    "msgTemplate" };
    QTest::newRow("LiveResult.LiveRoomManagerMicBroadcast")
        << QStringLiteral("LiveResult.LiveRoomManagerMicBroadcast") << QStringList { "flag", "managerId" };
    QTest::newRow("LiveResult.LiveRoomControlMicBroadcast")
        << QStringLiteral("LiveResult.LiveRoomControlMicBroadcast") << QStringList { "flag", "controlUserId" };
    QTest::newRow("LiveResult.UpdateRoomModeBroadcast")
        << QStringLiteral("LiveResult.UpdateRoomModeBroadcast") << QStringList { "roomMode" };
    QTest::newRow("MessageResult.ChatMsgBroadcast") << QStringLiteral("MessageResult.ChatMsgBroadcast")
                                                    << QStringList { "userId", "receiveId", "msg", "type", "roomId" };
    QTest::newRow("UserResult.UserServiceBroadcast") << QStringLiteral("UserResult.UserServiceBroadcast")
                                                     << QStringList { "serviceType", "data", "userId", "extParam" };
    QTest::newRow("UserResult.ChangeUserFriendStatus") << QStringLiteral("UserResult.ChangeUserFriendStatus")
                                                       << QStringList { "initiator", "accepter", "status", "nickName" };
    QTest::newRow("BroadcastResult.OfficialBroadcast")
        << QStringLiteral("BroadcastResult.OfficialBroadcast") << QStringList { "content", "playCount" };
    QTest::newRow("UserResult.UserOnlineOrNot")
        << QStringLiteral("UserResult.UserOnlineOrNot") << QStringList { "userId", "isOnline" };
    QTest::newRow("PetResult.FriendInfo") << QStringLiteral("PetResult.FriendInfo") << QStringList { "userId" };
    QTest::newRow("RoomResult.HandleRoomReportBroadcast")
        << QStringLiteral("RoomResult.HandleRoomReportBroadcast")
        << QStringList { "userId", "roomId", "handType", "prohibitionType", "content" };
    QTest::newRow("ActivityResult.ActivityInTimeBroadcat")
        << QStringLiteral("ActivityResult.ActivityInTimeBroadcat")
        << QStringList { "userId",         "medals",   "activityEffectTargetId", "hasFreeGift", "forWhoUserId",
                         "forWhoNickName", "fontColor" };
    QTest::newRow("BroadcastResult.CommonBroadCast")
        << QStringLiteral("BroadcastResult.CommonBroadCast")
        << QStringList { "userId",        "noticType",   "inRoomId",    "targetId",        "param",
                         "buyFansMaxDay", "avatar",      "nickName",    "playType",        "resourceName",
                         "text",          "noAvatar",    "activityNum", "ratedParameters", "msgParam",
                         "effectIcon",    "effectDescs", "effectFlash", "isWarriorCloak" };
    QTest::newRow("NobleResult.NobleBroadcastResult")
        << QStringLiteral("NobleResult.NobleBroadcastResult")
        << QStringList { "userId", "roomId", "msgId", "nobleId", "params", "nobleInfo" };
    QTest::newRow("LiveResult.UserGuardBroadcast")
        << QStringLiteral("LiveResult.UserGuardBroadcast")
        << QStringList { "userId",       "giftId", "useName",     "anchorName", "propName",
                         "resourceName", "text",   "streakCount", "type" };
    QTest::newRow("UserResult.UserLevelChangeBroadcast")
        << QStringLiteral("UserResult.UserLevelChangeBroadcast") << QStringList { "type", "curLevel", "userId" };
    QTest::newRow("AchievementResult.RoomInnerFinishNotice")
        << QStringLiteral("AchievementResult.RoomInnerFinishNotice")
        << QStringList { "level", "userId", "content", "userName", "isWarriorCloak" };
    QTest::newRow("UserResult.IngotsDealBroadcast")
        << QStringLiteral("UserResult.IngotsDealBroadcast")
        << QStringList { "source",       "target",      "ingots",        "num",       "nextNum",   "nextIngots",
                         "nextOverDays", "otherIngots", "otherOverDays", "nextCarId", "otherCarId" };
    QTest::newRow("BroadcastResult.CPMData") << QStringLiteral("BroadcastResult.CPMData") << QStringList { "text" };
    QTest::newRow("UserResult.UpdateAttributes")
        << QStringLiteral("UserResult.UpdateAttributes") << QStringList { "attrIds", "attrValues" };
    QTest::newRow("MessageResult.ShowMessageBroadcast")
        << QStringLiteral("MessageResult.ShowMessageBroadcast") << QStringList { "msgId", "msgParams" };
    QTest::newRow("LiveResult.AnchorFightInfo")
        << QStringLiteral("LiveResult.AnchorFightInfo")
        << QStringList { "anchorId",        "fightMonthLevel",   "lastFightRank",  "dayCount",
                         "monthCount",      "anchorStreakCount", "fightWeekScore", "fightWeekRank",
                         "fightMonthScore", "fightMonthRank",    "monthWinCount" };
    QTest::newRow("CommonResult.UploadLogBroadcast")
        << QStringLiteral("CommonResult.UploadLogBroadcast") << QStringList { "type", "params" };
    QTest::newRow("MessageResult.NewMessageBroadcast")
        << QStringLiteral("MessageResult.NewMessageBroadcast") << QStringList { "msgId", "msgParams" };
    QTest::newRow("BroadcastResult.ToastBroadcast")
        << QStringLiteral("BroadcastResult.ToastBroadcast") << QStringList { "code", "fromAct" };
    QTest::newRow("RoomResult.MemberInfo")
        << QStringLiteral("RoomResult.MemberInfo") << QStringList { "memberId", "roomId", "score" };
    QTest::newRow("RoomResult.AmendRoomOnlinesBroadcast")
        << QStringLiteral("RoomResult.AmendRoomOnlinesBroadcast") << QStringList { "roomId", "onlineNum" };
    QTest::newRow("ActivityResult.PopupBox") << QStringLiteral("ActivityResult.PopupBox") << QStringList { "url" };
    QTest::newRow("ActivityResult.PopupBoxs") << QStringLiteral("ActivityResult.PopupBoxs") << QStringList { "urls" };
    QTest::newRow("BroadcastResult.PopupBoxBroadcast")
        << QStringLiteral("BroadcastResult.PopupBoxBroadcast") << QStringList { "url" };
    QTest::newRow("MessageResult.ShowDialoagOrToastBroadcast")
        << QStringLiteral("MessageResult.ShowDialoagOrToastBroadcast") << QStringList { "showType", "content" };
    QTest::newRow("UserResult.UserCommonInfoBroadcast")
        << QStringLiteral("UserResult.UserCommonInfoBroadcast") << QStringList { "attrIds", "attrValues" };
    QTest::newRow("BroadcastResult.FirstRechargeBroadcast")
        << QStringLiteral("BroadcastResult.FirstRechargeBroadcast") << QStringList { "level", "isFirst" };
    QTest::newRow("BroadcastResult.ShowConfirmWindowsBroadcast")
        << QStringLiteral("BroadcastResult.ShowConfirmWindowsBroadcast")
        << QStringList { "type", "title", "content", "confirmBtn", "cancelBtn", "serverParams" };
    QTest::newRow("BroadcastResult.UpdateCheckSimplePassword")
        << QStringLiteral("BroadcastResult.UpdateCheckSimplePassword") << QStringList { "checkSimplePwd" };
    QTest::newRow("UserResult.PlatHonorVipBroadcast")
        << QStringLiteral("UserResult.PlatHonorVipBroadcast") << QStringList { "userId", "isVip" };
    QTest::newRow("InteractiveResult.IntimateBroadcast") << QStringLiteral("InteractiveResult.IntimateBroadcast")
                                                         << QStringList { "userId", "receiveId", "intimateNum" };
    QTest::newRow("LiveResult.IsExistGuardBroadcast")
        << QStringLiteral("LiveResult.IsExistGuardBroadcast") << QStringList { "status" };
    QTest::newRow("BroadcastResult.getWarriorCloakPropBroadcast")
        << QStringLiteral("BroadcastResult.getWarriorCloakPropBroadcast") << QStringList { "userId" };
    QTest::newRow("BroadcastResult.LevelMedalChangeBroadcast")
        << QStringLiteral("BroadcastResult.LevelMedalChangeBroadcast")
        << QStringList { "userId", "levelMedalIcon", "userLevel", "levelMedalSize" };
    QTest::newRow("BroadcastResult.UserExceptionStatusBroadcast")
        << QStringLiteral("BroadcastResult.UserExceptionStatusBroadcast")
        << QStringList { "userIds", "type", "isException" };
    // With an empty list the field loop does nothing, but the row still checks that the type is a
    // key of ProtoKey.json and has a schema.
    QTest::newRow("LiveResult.PkPropMessageBroadcast")
        << QStringLiteral("LiveResult.PkPropMessageBroadcast") << QStringList {};
    QTest::newRow("BroadcastResult.AnchorUpgradeBroadcast") << QStringLiteral("BroadcastResult.AnchorUpgradeBroadcast")
                                                            << QStringList { "showFlag", "anchorId", "upgradeLevel" };
    QTest::newRow("BroadcastResult.BroGroupUpdateDataBroadCast")
        << QStringLiteral("BroadcastResult.BroGroupUpdateDataBroadCast") << QStringList {};
    QTest::newRow("BroadcastResult.consumeTipsBroadCast")
        << QStringLiteral("BroadcastResult.consumeTipsBroadCast") << QStringList { "type", "status" };
    QTest::newRow("BrotherGroupResult.summerBroBroadcast")
        << QStringLiteral("BrotherGroupResult.summerBroBroadcast")
        << QStringList { "userId", "userHead", "groupName", "nickName", "anchorId", "roomId", "anchorName" };
    QTest::newRow("BrotherGroupResult.broGroupArrivalBroadcast")
        << QStringLiteral("BrotherGroupResult.broGroupArrivalBroadcast")
        << QStringList { "groupName",   "roomId",   "level",      "senderName",
                         "summonCount", "isSummon", "flagEffect", "brotherList" };
    QTest::newRow("ActivityResult.ActivityHoldingTimeNotifyBroadcast")
        << QStringLiteral("ActivityResult.ActivityHoldingTimeNotifyBroadcast") << QStringList {};
    QTest::newRow("BroadcastResult.SafeModeNoticeBroadcast")
        << QStringLiteral("BroadcastResult.SafeModeNoticeBroadcast") << QStringList {};
    QTest::newRow("BrotherGroupResult.updateBroGroupBroadcast")
        << QStringLiteral("BrotherGroupResult.updateBroGroupBroadcast") << QStringList { "broGroupId" };
    QTest::newRow("NobleResult.GodNobleNotifyBroadcast")
        << QStringLiteral("NobleResult.GodNobleNotifyBroadcast") << QStringList { "userId" };
    QTest::newRow("BroadcastResult.PKBigShotLevelUpBroadCast")
        << QStringLiteral("BroadcastResult.PKBigShotLevelUpBroadCast") << QStringList { "detailUrl" };
    QTest::newRow("ActivityResult.RoomBuoyInfo") << QStringLiteral("ActivityResult.RoomBuoyInfo") << QStringList {};
    QTest::newRow("ActivityResult.CommonCountDownTipsBroadcast")
        << QStringLiteral("ActivityResult.CommonCountDownTipsBroadcast")
        << QStringList { "actId", "doubleRemainSecond", "h5url", "pcShowClock" };
    QTest::newRow("BroadcastResult.TrueLoveAndFreezeFrameCameraBroadcast")
        << QStringLiteral("BroadcastResult.TrueLoveAndFreezeFrameCameraBroadcast") << QStringList { "status" };
    QTest::newRow("CommonResult.SyncDataBroadcast")
        << QStringLiteral("CommonResult.SyncDataBroadcast") << QStringList { "name", "version" };
}

// Runs once per row and stops at the first failure, so of several absent fields in one row only
// the first is named; other rows still run.
void TstPushSchemas::registeredPushFields()
{
    QFETCH(QString, name);
    QFETCH(QStringList, fields);
    // The key file and the schemas are separate sources, so both are checked: this line fails if
    // the name was dropped from the key file even though its schema still exists.
    QVERIFY2(m_pushNames.contains(name), qPrintable(name + QStringLiteral(" is not in ProtoKey.json")));
    const google::protobuf::Descriptor* type = pushType(name);
    // Must stay ahead of the loop, which dereferences type. QVERIFY2 returns from the slot when it
    // fails.
    QVERIFY2(type, qPrintable(name));
    for (const QString& field : qAsConst(fields))
        QVERIFY2(type->FindFieldByName(field.toStdString()), qPrintable(name + QLatin1Char('.') + field));
}

// Requires fields with these names to be declared string wherever they occur in a push type or in
// a message nested in it. An int64 userId three levels down is reported just like one at the top.
void TstPushSchemas::idFieldsAreText()
{
    // Names are compared whole, not by their ending, so ids that aren't in the set, such as
    // nobleId or jobId, may have any type. A new id that has to be text must be added here by
    // hand.
    static const QSet<QString> idNames
        = { "userId",    "roomId",   "targetId",   "anchorId", "memberId", "managerId",  "controlUserId", "receiveId",
            "initiator", "accepter", "fromUserId", "toUserId", "giftId",   "broGroupId", "userIds" };
    QStringList wrong;
    for (const QString& name : qAsConst(m_pushNames)) {
        QList<const google::protobuf::FieldDescriptor*> fields;
        // Both containers start empty for each push name. A nested type shared by two pushes is
        // therefore walked twice, and a bad field in it appears twice in the message.
        QSet<const google::protobuf::Descriptor*> seen;
        // A push name without a schema gives a null type and adds no fields, so it passes this
        // test quietly; everyPushNameHasSchema is the one that reports it.
        collectFields(pushType(name), fields, seen);
        for (const google::protobuf::FieldDescriptor* field : qAsConst(fields)) {
            // type() leaves out the label, so a repeated string such as userIds passes as well.
            // TYPE_BYTES doesn't count as text here and is reported.
            if (idNames.contains(QString::fromStdString(field->name()))
                && field->type() != google::protobuf::FieldDescriptor::TYPE_STRING)
                wrong.append(QString::fromStdString(field->full_name()));
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
}

// In protobuf a message that lacks a required field counts as uninitialized, and the ordinary
// parse calls reject it. With no required field anywhere in a push type, a frame that leaves a
// field out can't fail for that reason. Nested types count too, since one required field inside a
// submessage that is present has the same effect.
void TstPushSchemas::fieldsAreNeverRequired()
{
    QStringList required;
    for (const QString& name : qAsConst(m_pushNames)) {
        QList<const google::protobuf::FieldDescriptor*> fields;
        QSet<const google::protobuf::Descriptor*> seen;
        collectFields(pushType(name), fields, seen);
        for (const google::protobuf::FieldDescriptor* field : qAsConst(fields)) {
            // full_name() includes the enclosing message, so an entry reads like
            // RoomResult.MemberInfo.score and shows which type to look in, even when the field was
            // reached through another push.
            if (field->is_required())
                required.append(QString::fromStdString(field->full_name()));
        }
    }
    QVERIFY2(required.isEmpty(), qPrintable(required.join(QStringLiteral(", "))));
}

// The reply fields the activity results read; "a.b" names b of a's message type.
void TstPushSchemas::replyFields_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("fields");
    // Here the row label is only a description for the test log, and the type name is the first
    // value. A part before a dot may be a repeated field: its message type is the same as for a
    // single one, so rankList.userId needs no index.
    QTest::newRow("red-envelope-rain result")
        << QStringLiteral("HongBaoRainCmd.getHongBaoRainResultInfoReply")
        << QStringList { "hongbaoId", "level", "userId",          "anchorId",          "userName",        "anchorName",
                         "image",     "text",  "rankList.userId", "rankList.nickName", "rankList.headUrl" };
    QTest::newRow("activity-rain award detail") << QStringLiteral("ActivityRainCmd.getRainAwardDetailReply")
                                                << QStringList { "rainId",
                                                                 "awardId",
                                                                 "awardImage",
                                                                 "awardName",
                                                                 "awardTime",
                                                                 "sendThanksMsg",
                                                                 "userId",
                                                                 "userName",
                                                                 "anchorId",
                                                                 "anchorName",
                                                                 "turnOffIcon",
                                                                 "successBg",
                                                                 "buttonIcon",
                                                                 "awardFontColor",
                                                                 "rankFontColor",
                                                                 "userNameColor",
                                                                 "rankList.userId",
                                                                 "rankList.nickName",
                                                                 "rankList.headUrl",
                                                                 "rankList.awardId",
                                                                 "rankList.awardImage",
                                                                 "rankList.awardName",
                                                                 "rankList.awardTime" };
    QTest::newRow("room rain list") << QStringLiteral("HongBaoRainCmd.getRoomHongBaoListReply")
                                    << QStringList { "list.hongbaoId", "list.texts", "list.level" };
    QTest::newRow("award list") << QStringLiteral("ActivityCmd.getActivityAwardResultInfoReply")
                                << QStringList { "userId",
                                                 "awardImage",
                                                 "awardDesc",
                                                 "userIcon",
                                                 "rankList.memberId",
                                                 "rankList.memberName",
                                                 "rankList.memberIcon" };
    QTest::newRow("headline result") << QStringLiteral("HeadLineCmd.getParticipateResultInfoReply")
                                     << QStringList { "image", "text", "rankList.userId", "rankList.nickName",
                                                      "rankList.headUrl" };
    QTest::newRow("recharge progress") << QStringLiteral("MyCmd.getUserOptListReply")
                                       << QStringList { "list.bEverCharge", "list.bEverCharge98" };
}

// Walks each dotted path through the descriptors, one part at a time. Unlike the push table, these
// type names aren't looked for in ProtoKey.json.
void TstPushSchemas::replyFields()
{
    QFETCH(QString, name);
    QFETCH(QStringList, fields);
    const google::protobuf::Descriptor* reply = pushType(name);
    QVERIFY2(reply, qPrintable(name));
    for (const QString& path : qAsConst(fields)) {
        const google::protobuf::Descriptor* type = reply;
        const google::protobuf::FieldDescriptor* field = nullptr;
        // For rankList.userId the first part finds rankList in the reply and moves type to its
        // message type, then userId is looked up there. A path without a dot makes one pass. The
        // split gives at least one part, so field is always set by the loop.
        for (const QString& part : path.split(QLatin1Char('.'))) {
            field = type ? type->FindFieldByName(part.toStdString()) : nullptr;
            // A missing field, or a scalar in the middle of a path, leaves type null, which makes
            // the next lookup null as well. A failure therefore carries through to the last part
            // and is seen by the one check after the loop. After the last part a null type is
            // fine, since only field is tested.
            type = field ? field->message_type() : nullptr;
        }
        QVERIFY2(field, qPrintable(name + QLatin1Char('.') + path));
    }
}

namespace {
// A file that can't be opened gives an empty string, which simply yields no matches. The caller
// relies on its minimum counts to notice when nothing much was read.
QString sourceText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
} // namespace

// Every field name the client reads of a message by a written-out name is a
// field of some schema. Which message type a read addresses shows only at run
// time: the test support fails a test that reads a field its message's schema
// lacks (CvFieldCheck.h); this covers the reads no test reaches.
void TstPushSchemas::clientReadsNamesOfTheSchemas()
{
    const QString source = qEnvironmentVariable("CV_SOURCE_DIR");
    // Matches one labelled field declaration per line: "repeated Item rankList = 5;" captures
    // rankList. The label is mandatory in the pattern, so a field written without one isn't
    // collected. MultilineOption is needed for ^ to match at each line start and not just at the
    // start of the file.
    const QRegularExpression fieldLine(
        QStringLiteral(R"(^\s*(?:optional|repeated|required)\s+[\w.]+\s+(\w+)\s*=\s*\d+)"),
        QRegularExpression::MultilineOption);
    // One set for all schemas, with no record of which message a name came from. A read passes if
    // its name is a field anywhere.
    QSet<QString> fields;
    const QDir schemas(source + QStringLiteral("/proto"));
    // Only .proto files directly in the proto directory are taken; entryList doesn't descend into
    // subdirectories, unlike the source scan below.
    for (const QString& name : schemas.entryList({ QStringLiteral("*.proto") }, QDir::Files)) {
        QRegularExpressionMatchIterator it = fieldLine.globalMatch(sourceText(schemas.filePath(name)));
        while (it.hasNext())
            fields.insert(it.next().captured(1));
    }
    // Counts distinct names, since fields is a set. Without this floor, a wrong directory or a
    // pattern that stopped matching would surface later as a long list of unknown reads.
    QVERIFY(fields.size() > 500);

    // Finds accessor calls whose first argument is a literal in a Qt string wrapper:
    // msg->stringValue(QStringLiteral("userId")) captures userId. Names passed in a variable are
    // not seen. The receiver's class is unknown here, so any object's method with a listed name
    // counts. An accessor added to the client must be added to this list to be covered. The last
    // piece uses the re delimiter because the pattern itself contains a closing parenthesis
    // followed by a quote, which would end a plain raw string.
    const QRegularExpression read(QStringLiteral(
        R"((?:->|\.)(?:stringValue|bytesValue|intValue|uintValue|boolValue|doubleValue|getString|getInt32|getInt64|)"
        R"(getBool|getDouble|hasField|getFiledSize|getFieldSize|getRepeatedString|getRepeatedInt32|getRepeatedInt64|)"
        R"(getRepeatedBool|MutableRepeatedMessage|MutableRepeatedPtrField|mutableMessage|getMutableMessage|)"
        R"re(getMutableRepeatedPtrField)\(\s*(?:QStringLiteral|QLatin1String|QString)\(\s*"(\w+)")re"));
    int reads = 0;
    QStringList unknown;
    QDirIterator files(source + QStringLiteral("/src"), { QStringLiteral("*.cpp"), QStringLiteral("*.h") }, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        // Searching line by line gives the line number for the report, at the price that a call is
        // only seen if its method name and its literal stand on the same line.
        const QStringList lines = sourceText(path).split(QLatin1Char('\n'));
        for (int line = 0; line < lines.size(); ++line) {
            QRegularExpressionMatchIterator it = read.globalMatch(lines.at(line));
            while (it.hasNext()) {
                const QString name = it.next().captured(1);
                ++reads;
                // The entry is meant to be opened directly: a match at index 11 of src/a.cpp is
                // listed as src/a.cpp:12 followed by the name. The same unknown name is listed
                // once for each place that reads it.
                if (!fields.contains(name))
                    unknown
                        << QStringLiteral("%1:%2 %3").arg(QDir(source).relativeFilePath(path)).arg(line + 1).arg(name);
            }
        }
    }
    // Counts every matched call, repeats included. It keeps the test from passing on nothing: if
    // src isn't found or the pattern no longer fits the accessors, unknown would be empty and the
    // next check would succeed.
    QVERIFY2(reads > 1000, qPrintable(QString::number(reads)));
    QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(QStringLiteral(", "))));
}

CV_TEST_GUILESS_MAIN(TstPushSchemas)
#include "tst_pushschemas.moc"
