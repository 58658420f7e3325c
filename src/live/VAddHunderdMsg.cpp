/*
 * Fetches a room's earlier messages over HTTP and turns them into JSON lines for the public chat
 * page, each sent out through sigInsertWebPublic. getHunderdMsg starts the request and parseJson
 * walks the reply, handing chat content and gift content to separate builders; the chat builder
 * first lets the prank builder claim the message. Replies that a newer request has overtaken are
 * dropped by comparing the call number and room id. The helpers above the class decide how missing
 * or wrongly typed values appear in a line.
 */
#include "VAddHunderdMsg.h"

#include "VBubbleConfigMgr.h"
#include "VGlobalConfig.h"
#include "VHttpComm.h"
#include "VImageFrameInfoListMgr.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "VMedalMgr.h"
#include "VPagePictures.h"
#include "VPrankMarkers.h"
#include "VRoomGifts.h"
#include "vUserInfoManager.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include <initializer_list>
#include <utility>

namespace {
const QString kHundredSelfName = QStringLiteral("你");
// The placeholder takes a name that is already escaped, so these font tags are the only markup
// added to the text.
const char kHundredMentionMarkup[] = "<font color = #FF0000 >%1</font>";

QString hundredConfig(const char* key)
{
    return VGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}

// The value as it came; a missing one is written as null.
QJsonValue copied(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    // Inserting an undefined value into a QJsonObject would leave the key out; null keeps it in
    // the line.
    return value.isUndefined() ? QJsonValue(QJsonValue::Null) : value;
}

// A number only when it is a JSON number, else 0.
int numberOf(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    // A number sent as text, such as "5", also gives 0.
    return value.isDouble() ? value.toInt() : 0;
}

// The integer a text holds; 0 for a text that is not one.
int integerOfText(const QString& text)
{
    bool ok = false;
    const int number = text.toInt(&ok);
    // Text too large for an int fails the conversion and gives 0 as well.
    return ok ? number : 0;
}

QString completedAddress(const QString& address)
{
    return VPagePictures::resourceUrl("ImageResServer", address);
}

// The fields of data that a prank notice carries, each only when data has it.
void copyPresent(QJsonObject& target, const QJsonObject& data,
                 std::initializer_list<std::pair<const char*, const char*>> keys)
{
    // Each pair is target key first, source key second: { "author", "userName" } reads userName
    // and writes author.
    for (const auto& key : keys) {
        const QString from = QLatin1String(key.second);
        if (data.contains(from))
            target.insert(QLatin1String(key.first), data.value(from));
    }
}

// A missing list gives an empty array, and entries that are not objects are skipped.
QJsonArray medalListOf(const QJsonObject& data)
{
    QJsonArray medals;
    for (const QJsonValue& value : data.value(QStringLiteral("activityMedalIdList")).toArray()) {
        if (!value.isObject())
            continue;
        const QJsonObject entry = value.toObject();
        // The size rule and the picture lookup use the id only when it is text; a numeric id
        // counts as empty for them, though the line still carries it as it came.
        const QString id
            = entry.value(QStringLiteral("id")).isString() ? entry.value(QStringLiteral("id")).toString() : QString();
        const bool small = id == QLatin1String("386") || id == QLatin1String("310");
        medals.append(
            QJsonObject { { QStringLiteral("id"), copied(entry, QStringLiteral("id")) },
                          { QStringLiteral("type"), copied(entry, QStringLiteral("type")) },
                          { QStringLiteral("showUserId"), copied(entry, QStringLiteral("showUserId")) },
                          { QStringLiteral("size"),
                            small ? QJsonValue(QStringLiteral("20")) : copied(entry, QStringLiteral("size")) },
                          { QStringLiteral("url"), VMedalMgr::getInstance()->getMedalImageUrlById(id) } });
    }
    return medals;
}

// The room medal's keys, written only for a render kind of 2 or more.
void addRoomMedal(QJsonObject& line, const QJsonObject& data)
{
    // A missing or non-numeric renderMedal counts as 0, so such a line gets none of the medal
    // keys.
    if (numberOf(data, QStringLiteral("renderMedal")) < 2)
        return;
    for (const char* key : { "medalLevel", "medalName", "isCustomMedal" })
        line.insert(QLatin1String(key), copied(data, QLatin1String(key)));
    for (const char* key : { "medalIcon", "medalBg" }) {
        const QJsonValue value = data.value(QLatin1String(key));
        line.insert(QLatin1String(key), completedAddress(value.isString() ? value.toString() : QString()));
    }
    // Only a JSON true passes; the number 1 or the text "true" ends here, with the plain medal
    // keys already written.
    if (!data.value(QStringLiteral("isCustomMedal")).toBool())
        return;
    const QJsonValue custom = data.value(QStringLiteral("customMedalIcon"));
    line.insert(QStringLiteral("customMedalIcon"), completedAddress(custom.isString() ? custom.toString() : QString()));
    const QJsonValue levelValue = data.value(QStringLiteral("medalLevel"));
    const QString levelText = levelValue.isString() ? levelValue.toString() : QString();
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    // The level must be text made of digits. The pattern turns away forms that toInt alone would
    // take, such as "+5", and those count as 0.
    const int level = digits.match(levelText).hasMatch() ? integerOfText(levelText) : 0;
    const QString digit = hundredConfig("ImageResServer") + QStringLiteral("rn/images/wrh/cjtx/sz_%1@3x.png");
    // One picture is used per digit: level "12" gives shiPic for 1 and gePic for 2, while level
    // "7" gives gePic alone.
    if (level >= 10) {
        line.insert(QStringLiteral("shiPic"), digit.arg(level / 10));
        line.insert(QStringLiteral("gePic"), digit.arg(level % 10));
    } else {
        line.insert(QStringLiteral("gePic"), digit.arg(level));
    }
}

QString broUrlOf(const QJsonObject& data)
{
    const QJsonValue iconValue = data.value(QStringLiteral("broMedalIcon"));
    const QString icon = iconValue.isString() ? iconValue.toString() : QString();
    // Trimming serves the test only, so that an icon of nothing but spaces falls back to the level
    // picture; a real icon is passed on untrimmed.
    if (!icon.trimmed().isEmpty())
        return VPagePictures::resourceUrl("KxResServer", icon);
    // Level 3 leads to brother_call_lv3.png, and a missing level to brother_call_lv0.png.
    return VPagePictures::resourceUrl("KxResServer",
                                      QStringLiteral("rn/images/zur/brother/brother_call_lv%1.png")
                                          .arg(numberOf(data, QStringLiteral("broGroupLevel"))));
}
} // namespace

VAddHunderdMsg* VAddHunderdMsg::instance()
{
    return VInstanceOwner::instance<VAddHunderdMsg>();
}

VAddHunderdMsg::VAddHunderdMsg() = default;

VAddHunderdMsg::~VAddHunderdMsg() = default;

void VAddHunderdMsg::getHunderdMsg(const QString& roomId)
{
    latestRoomId = roomId;
    // Numbers each request so that its reply can be told from later ones. If room A is asked for
    // and then room B, A's late reply carries call 1 while latestCall is 2, and is dropped. The
    // same holds for two requests for one room, which would otherwise put its lines in twice.
    const quint64 call = ++latestCall;
    QUrl address(hundredConfig("receptionServer") + QStringLiteral("/reception/getMessage"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("roomId"), roomId);
    address.setQuery(query);
    qInfo().noquote() << "VAddHunderdMsg::getHunderdMsg"
                      << "url = " << VHttpComm::safeUrlText(address);
    VHttpComm::getInstance()
        ->get(address)
        .then(this,
              [this, roomId, call](const QByteArray& body) {
                  if (call == latestCall && roomId == latestRoomId)
                      parseJson(body);
              })
        .fail([] {});
}

// Returns -1 for a missing or non-numeric value, which matches neither message type in parseJson.
int VAddHunderdMsg::jsonIntValue(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    return value.isDouble() ? value.toInt() : -1;
}

// A value that is not text, a number included, reads as empty.
QString VAddHunderdMsg::jsonStringValue(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString() : QString();
}

// The page puts each object at its head, so the latest message goes first.
void VAddHunderdMsg::parseJson(const QByteArray& body)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError) {
        qInfo() << "VAddHunderdMsg::parseJson"
                << "error: " << error.error << error.errorString();
        return;
    }
    const QJsonValue data = doc.object().value(QStringLiteral("data"));
    // A body that is an array or lacks a data array is dropped whole.
    if (!doc.isObject() || !data.isArray())
        return;
    const QJsonArray messages = data.toArray();
    // Of three messages, index 2 is sent first and index 0 last. As each goes in at the head, the
    // page ends up in the reply's own order.
    for (int i = messages.size() - 1; i >= 0; --i) {
        const QJsonObject message = messages.at(i).toObject();
        const int type = jsonIntValue(message, QStringLiteral("type"));
        const QJsonValue content = message.value(QStringLiteral("content"));
        if (!content.isObject())
            continue;
        // Other types, including the -1 of a missing one, add no line.
        if (type == 1)
            insertChatInfoToWebPublic(content.toObject());
        else if (type == 2)
            insertGiftInfoToWebPublic(content.toObject());
    }
}

// Needs msgContent with a non-empty desc and a data object; if one is missing, the message is
// logged and left out.
void VAddHunderdMsg::insertChatInfoToWebPublic(const QJsonObject& content)
{
    const QJsonValue msgValue = content.value(QStringLiteral("msgContent"));
    if (!msgValue.isObject()) {
        qInfo() << "VAddHunderdMsg::insertChatInfoToWebPublic"
                << "contentObj is not object";
        return;
    }
    const QJsonObject msgContent = msgValue.toObject();
    const QString desc = jsonStringValue(msgContent, QStringLiteral("desc"));
    if (desc.isEmpty()) {
        qInfo() << "VAddHunderdMsg::insertChatInfoToWebPublic"
                << "descText is empty" << desc;
        return;
    }
    const QJsonValue dataValue = msgContent.value(QStringLiteral("data"));
    if (!dataValue.isObject()) {
        qInfo() << "VAddHunderdMsg::insertChatInfoToWebPublic"
                << "msgContent_object is not object";
        return;
    }
    // Tested before the ordinary line is built, because a prank text carries a marker that would
    // otherwise show up as chat. The call has already sent its own notice when it returns true.
    if (insertPrankInfoToWebPublic(msgContent))
        return;
    const QJsonObject data = dataValue.toObject();
    const QString senderId = jsonStringValue(data, QStringLiteral("userId"));
    // The page shows the text as rich text: only our markup stays markup.
    QString text = desc.toHtmlEscaped();

    bool isAt = false;
    const QJsonObject mentions = data.value(QStringLiteral("extAt")).toObject();
    if (!mentions.isEmpty()) {
        const QString me = hundredConfig("userId");
        const QJsonArray ids = mentions.value(QStringLiteral("atIds")).toArray();
        const QJsonArray names = mentions.value(QStringLiteral("atNames")).toArray();
        // Ids and names belong together by position, so the walk stops at the end of the shorter
        // list.
        for (int i = 0; i < ids.size() && i < names.size(); ++i) {
            const QString id = ids.at(i).toString();
            // The name is escaped like the text, or a name containing an ampersand would no longer
            // be found in it.
            const QString name = names.at(i).toString().toHtmlEscaped();
            // Names are coloured only for the sender and the user mentioned, not for other
            // readers. The empty name is kept out because QString::replace would insert the markup
            // around every character.
            if ((senderId == me || id == me) && !name.isEmpty())
                text.replace(name, QString::fromUtf8(kHundredMentionMarkup).arg(name));
            // Stands apart from the colouring, so the user counts as mentioned even when the name
            // is empty.
            if (id == me)
                isAt = true;
        }
    }

    const QString bubbleId = jsonStringValue(data, QStringLiteral("chatBubbleId"));
    // Values taken through copied() appear as null when absent, whereas the addresses and flags
    // are worked out here. isUnion comes from the session's present room type, not from the
    // message, and isVip needs viplv to be a JSON number above 0.
    QJsonObject line {
        { QStringLiteral("type"), 10 },
        { QStringLiteral("text"), text },
        { QStringLiteral("isError"), true },
        { QStringLiteral("insertHead"), true },
        { QStringLiteral("userId"), senderId },
        { QStringLiteral("author"), copied(data, QStringLiteral("userName")) },
        { QStringLiteral("cloak"), data.value(QStringLiteral("warriorCloak")).toBool() },
        { QStringLiteral("logoUrl"), completedAddress(jsonStringValue(data, QStringLiteral("thirdIconurl"))) },
        { QStringLiteral("headFrameUrl"),
          VImageFrameInfoListMgr::getInstance()->getFrameUrlById(
              integerOfText(jsonStringValue(data, QStringLiteral("headFrameId")))) },
        { QStringLiteral("jobId"), copied(data, QStringLiteral("jobId")) },
        { QStringLiteral("sex"), copied(data, QStringLiteral("sex")) },
        { QStringLiteral("nobleLevel"), copied(data, QStringLiteral("nobleId")) },
        { QStringLiteral("charmLevel"), copied(data, QStringLiteral("charmLevel")) },
        { QStringLiteral("fansGuardName"), copied(data, QStringLiteral("fansGroupName")) },
        { QStringLiteral("fansGuardLevel"), copied(data, QStringLiteral("buyFansMaxDay")) },
        { QStringLiteral("isUnion"), VLiveSession::getInstance()->roomType == 2 },
        { QStringLiteral("isVip"), numberOf(data, QStringLiteral("viplv")) > 0 },
        { QStringLiteral("bubbleUrl"),
          integerOfText(bubbleId) > 0 ? VBubbleConfigMgr::getInstance().getImageUrlById(bubbleId) : QString() },
        { QStringLiteral("bubbleId"), copied(data, QStringLiteral("chatBubbleId")) },
        { QStringLiteral("stampName"), copied(data, QStringLiteral("stampName")) },
        { QStringLiteral("medalList"), medalListOf(data) },
        { QStringLiteral("isAt"), isAt },
        { QStringLiteral("renderMedal"), copied(data, QStringLiteral("renderMedal")) },
        { QStringLiteral("broGroupLevel"), copied(data, QStringLiteral("broGroupLevel")) },
        { QStringLiteral("broUrl"), broUrlOf(data) },
        { QStringLiteral("broGroupName"), copied(data, QStringLiteral("broGroupName")) },
        { QStringLiteral("showBroMedal"), copied(data, QStringLiteral("showBroMedal")) }
    };
    // funLevel wins over level when both are there. With neither, the key stays out of the line
    // instead of becoming null.
    if (data.contains(QStringLiteral("funLevel")))
        line.insert(QStringLiteral("funLevel"), data.value(QStringLiteral("funLevel")));
    else if (data.contains(QStringLiteral("level")))
        line.insert(QStringLiteral("funLevel"), data.value(QStringLiteral("level")));
    if (data.contains(QStringLiteral("vipType")))
        line.insert(QStringLiteral("vipType"), numberOf(data, QStringLiteral("vipType")));
    // Has to run before the emit, since it adds its keys to this same object.
    addRoomMedal(line, data);
    emit sigInsertWebPublic(line);
}

// Returns true only after sending a notice, which tells the caller to stop; false means the
// message is still to be shown as chat.
bool VAddHunderdMsg::insertPrankInfoToWebPublic(const QJsonObject& msgContent)
{
    if (msgContent.isEmpty())
        return false;
    QString desc = jsonStringValue(msgContent, QStringLiteral("desc"));
    const QJsonObject data = msgContent.value(QStringLiteral("data")).toObject();
    // The message marker takes precedence: a desc holding both markers becomes type 24, and type
    // 23 is left for the menu marker alone.
    const bool message = desc.contains(kPrankMessageMarker);
    if (!message && !desc.contains(kPrankMenuMarker))
        return false;
    QJsonObject notice { { QStringLiteral("type"), message ? 24 : 23 }, { QStringLiteral("insertHead"), true } };
    copyPresent(
        notice, data,
        { { "userId", "userId" }, { "author", "userName" }, { "level", "funLevel" }, { "charmLevel", "charmLevel" } });
    if (message) {
        copyPresent(notice, data, { { "isCloak", "isCloak" } });
        // The marker is removed before escaping, while the text still has the form in which it was
        // matched. A menu notice carries no content key.
        notice.insert(QStringLiteral("content"), desc.remove(kPrankMessageMarker).toHtmlEscaped());
    }
    emit sigInsertWebPublic(notice);
    return true;
}

// Builds one gift line from sender, receivers and gift keys. In both places the user's own id is
// shown under the fixed self name instead of the nickname.
void VAddHunderdMsg::insertGiftInfoToWebPublic(const QJsonObject& content)
{
    const QString me = hundredConfig("userId");
    const QString fromId = jsonStringValue(content, QStringLiteral("fromUserId"));
    // The line has no cloak of its sender: the user data knows it, as for the live lines.
    const vUserInfoManager* users = vUserInfoManager::getInstance();
    const QString fromName = users->shownName(fromId, jsonStringValue(content, QStringLiteral("fromNickName")));
    const QJsonObject fromInfo { { QStringLiteral("userId"), fromId },
                                 { QStringLiteral("nickName"), fromId == me ? kHundredSelfName : fromName },
                                 { QStringLiteral("funLevel"), copied(content, QStringLiteral("fromFunlevel")) },
                                 { QStringLiteral("cloak"), users->wearsCloak(fromId) } };
    // Every receiver writes into the one object; the last one stays.
    QJsonObject toInfo;
    // With no usable receiver toInfo stays an empty object. Level and cloak are read from the
    // message, not from the receiver entry, so they are the same for each receiver.
    for (const QJsonValue& value : content.value(QStringLiteral("receiverInfos")).toArray()) {
        if (!value.isObject())
            continue;
        const QJsonObject receiver = value.toObject();
        const QString toId = jsonStringValue(receiver, QStringLiteral("toUserId"));
        toInfo.insert(QStringLiteral("userId"), toId);
        toInfo.insert(QStringLiteral("nickName"),
                      toId == me ? kHundredSelfName : jsonStringValue(receiver, QStringLiteral("toNickName")));
        toInfo.insert(QStringLiteral("funLevel"), copied(content, QStringLiteral("toFunlevel")));
        toInfo.insert(QStringLiteral("cloak"), copied(content, QStringLiteral("warriorCloak")));
    }
    // Names and pictures of the gifts as the room's live gift lines have them.
    QJsonObject line = VRoomGifts::webLineGiftKeys(jsonStringValue(content, QStringLiteral("giftId")),
                                                   jsonStringValue(content, QStringLiteral("luckyGiftId")));
    // insert replaces an existing key, so the values set from here on win over equal keys from
    // webLineGiftKeys.
    line.insert(QStringLiteral("type"), 2);
    line.insert(QStringLiteral("insertHead"), true);
    line.insert(QStringLiteral("fromInfo"), fromInfo);
    line.insert(QStringLiteral("toInfo"), toInfo);
    // A count that the message lacks goes out as null rather than 0.
    for (const char* key : { "giftNum", "groupNum", "giftCombo", "sendAllMic" })
        line.insert(QLatin1String(key), copied(content, QLatin1String(key)));
    emit sigInsertWebPublic(line);
}
