/*
 * Builds the JSON objects the chat page draws for a public room message and for a private message.
 * For a public line the sender's stored record, or a blank one, and the message's decorations go
 * through a row of helpers that add their keys to one shared object, and the message text is
 * escaped and marked up last. A private line is put together in one method from the other party's
 * record and the decoded message elements. Nothing is kept between calls but the clock text of the
 * current second.
 */
#include "VRoomChatLines.h"

#include "kxFaceElem.h"
#include "kxMessageParser.h"
#include "kxTextElem.h"
#include "SharedTables.h"
#include "UrlCodec.h"
#include "VBubbleConfigMgr.h"
#include "VGlobalConfig.h"
#include "VImageFrameInfoListMgr.h"
#include "VImMsg.h"
#include "VLiveMgr.h"
#include "VMedalMgr.h"
#include "VPagePictures.h"
#include "vRoomInfoManager.h"
#include "vRoomUserInfo.h"
#include "vUserImageInfo.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "VUserStampMgr.h"

#include <QDateTime>
#include <QJsonArray>

#include <algorithm>

namespace {
// Held as UTF-8 bytes, so it has to be read with fromUtf8; a Latin-1 conversion would garble it.
const char kCloakName[] = "身披勇士斗篷的用户";
// The name put in for %1 must be escaped before, because the result goes into the line as markup.
const char kMentionMarkup[] = "<font color = #FF0000 >%1</font>";
// Keeps a custom medal's level within two digits, one picture for the tens and one for the ones.
constexpr int kMaxMedalLevel = 99;

QString lineConfig(const char* key)
{
    return VGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}

// The lines of one second share its text: local time is costly to work out
// for every line of a busy room.
QString serverClock()
{
    // Being thread-local, the second and its text need no lock. The start value -1 differs from a
    // real server second, so the first call formats the text.
    thread_local qint64 shownSecond = -1;
    thread_local QString shown;
    const qint64 second = VLiveMgr::getInstance()->getServerTime();
    if (second != shownSecond) {
        // The server's second is turned into the viewer's local time zone, not the server's.
        shown = QDateTime::fromSecsSinceEpoch(second).toString(QStringLiteral("HH:mm:ss"));
        shownSecond = second;
    }
    return shown;
}

// The cloak is tested first, so a cloaked user's nickname and id stay out of the returned name.
// Without a cloak an empty nickname gives way to the user id.
QString displayName(const vUserInfo& user, bool cloak)
{
    if (cloak)
        return QString::fromUtf8(kCloakName);
    const QString name = user.getNickName();
    return name.isEmpty() ? user.getUserId() : name;
}

QJsonArray medalsOf(const vUserInfo& user)
{
    QJsonArray medals;
    for (const stUserMedal& medal : user.getMedalInfo().medals) {
        // These two medals get size "20" whatever their record says; the others keep the size of
        // the record.
        const bool small = medal.id == QLatin1String("386") || medal.id == QLatin1String("310");
        medals.append(
            QJsonObject { { QStringLiteral("id"), medal.id },
                          { QStringLiteral("type"), medal.type },
                          { QStringLiteral("showUserId"), medal.showUserId },
                          { QStringLiteral("size"), small ? QStringLiteral("20") : medal.size },
                          { QStringLiteral("url"), VMedalMgr::getInstance()->getMedalImageUrlById(medal.id) } });
    }
    return medals;
}

// Levels, VIP, stamp, avatar and frame of the sender's record.
void addRecordKeys(QJsonObject& line, const vUserInfo& user)
{
    line.insert(QStringLiteral("logoUrl"), VPagePictures::resourceUrl("ImageResServer", user.getHeadUrl()));
    // The frame id is stored as text; toInt turns an empty or non-numeric one into 0, and the
    // lookup then runs with 0.
    line.insert(QStringLiteral("headFrameUrl"),
                VImageFrameInfoListMgr::getInstance()->getFrameUrlById(user.getHeadFrameId().toInt()));
    line.insert(QStringLiteral("sex"), user.getSex());
    line.insert(QStringLiteral("nobleLevel"), user.getNobleId());
    line.insert(QStringLiteral("funLevel"), user.getFunLevel());
    line.insert(QStringLiteral("achieveLevel"), user.getAchievementLevel());
    line.insert(QStringLiteral("charmLevel"), user.getCharmLevel());
    // The page gets a plain flag: level 3 gives true, level 0 gives false.
    line.insert(QStringLiteral("isVip"), user.getVipLevel() > 0);
    line.insert(QStringLiteral("vipType"), user.getVipType());
    line.insert(QStringLiteral("stampName"),
                VUserStampMgr::getInstance()->getStampNameById(QString::number(user.getStampId())));
    // The value sent under "cuteType" is the icon's address, not the type itself. The key is left
    // out when the user has no type or the type has no icon.
    if (!user.getCuteType().isEmpty()) {
        const QString cute = VLiveMgr::getInstance()->getCuteIdIconUrl(user.getCuteType());
        if (!cute.isEmpty())
            line.insert(QStringLiteral("cuteType"), cute);
    }
    line.insert(QStringLiteral("medalList"), medalsOf(user));
}

// Role in the room, guard level, top spender and the own annual badge.
void addRoomKeys(QJsonObject& line, const vUserInfo& user, const QString& senderId)
{
    VLiveMgr* live = VLiveMgr::getInstance();
    // Null when the room's list does not hold the sender; "jobId" is then sent as null, which the
    // page can tell from a job id of 0.
    const QSharedPointer<vRoomUserInfo> member
        = vRoomInfoManager::getInstance()->getRoomUserInfo(lineConfig("roomId"), senderId);
    line.insert(QStringLiteral("jobId"), member ? QJsonValue(member->jobId) : QJsonValue());
    const QMap<QString, int> fansDays = user.getFansDays();
    // Looked up with constFind because value() would give 0 both for a missing room and for a
    // stored 0. A stored 0 is sent as 0, a missing entry as null.
    const auto fans = fansDays.constFind(live->getCurrentRoomId());
    const bool guard = fans != fansDays.constEnd();
    line.insert(QStringLiteral("fansGuardLevel"), guard ? QJsonValue(fans.value()) : QJsonValue());
    line.insert(QStringLiteral("fansGuardName"), guard ? QJsonValue(live->fansGroupName) : QJsonValue());
    // The check for an empty sender matters while no top spender is known: two empty ids would
    // otherwise compare equal and give the line the mark.
    line.insert(QStringLiteral("isTyrant"), !senderId.isEmpty() && live->topRankUserId == senderId);
    line.insert(QStringLiteral("isUnion"), live->roomType == 2);
    // The level medal kept by vUserInfoManager is that of the current user, stored when the own
    // entry push arrives, so lines of other senders get null for these three keys.
    const bool own = senderId == lineConfig("userId");
    const LevelMedalInfo annual = vUserInfoManager::getInstance()->getLevelMedal();
    line.insert(QStringLiteral("annualIcoBG"), own ? QJsonValue(annual.icon) : QJsonValue());
    line.insert(QStringLiteral("annualIcoSize"), own ? QJsonValue(annual.size) : QJsonValue());
    line.insert(QStringLiteral("annualIcoLevel"), own ? QJsonValue(annual.level) : QJsonValue());
}

// The badge picture comes from the first source that applies: the icon of the user's record, then
// the bundled picture for the group level if the record shows the medal, then the address in the
// message. A record without an icon but with a shown medal at level 3 gives
// "brother_call_lv3.png". Whichever is chosen passes through resourceUrl.
void addBrothersKeys(QJsonObject& line, const vUserInfo& user, const QJsonObject& data)
{
    line.insert(QStringLiteral("broGroupLevel"), user.getBroGroupLevel());
    line.insert(QStringLiteral("broGroupName"), user.getBroGroupName());
    line.insert(QStringLiteral("showBroMedal"), user.getShowBroMedal());
    QString badge;
    if (!user.getBroMedalIcon().trimmed().isEmpty())
        badge = user.getBroMedalIcon();
    else if (user.getShowBroMedal())
        badge = QStringLiteral("rn/images/zur/brother/brother_call_lv%1.png").arg(user.getBroGroupLevel());
    else
        badge = data.value(QStringLiteral("broUrl")).toString();
    line.insert(QStringLiteral("broUrl"), VPagePictures::resourceUrl("KxResServer", badge));
}

QString digitPicture(int digit)
{
    return VPagePictures::resourceUrl("ImageResServer", QStringLiteral("rn/images/wrh/cjtx/sz_%1@3x.png").arg(digit));
}

// The room's fans medal as the message shows it; its pictures only from our servers.
void addFansMedalKeys(QJsonObject& line, const QJsonObject& data)
{
    // Sent even when no medal is drawn. A missing or non-numeric value counts as 0 in the test
    // below, so the line then ends without the other medal keys.
    line.insert(QStringLiteral("renderMedal"), data.value(QStringLiteral("renderMedal")));
    if (data.value(QStringLiteral("renderMedal")).toInt() < 2)
        return;
    // toBool is false for anything but a JSON true, so a text or a number does not turn on the
    // custom medal.
    const bool custom = data.value(QStringLiteral("isCustomMedal")).toBool();
    line.insert(QStringLiteral("medalLevel"), data.value(QStringLiteral("medalLevel")));
    line.insert(QStringLiteral("medalName"), data.value(QStringLiteral("medalName")));
    line.insert(QStringLiteral("medalIcon"),
                VPagePictures::resourceUrl("ImageResServer", data.value(QStringLiteral("medalIcon")).toString()));
    line.insert(QStringLiteral("medalBg"),
                VPagePictures::resourceUrl("ImageResServer", data.value(QStringLiteral("medalBg")).toString()));
    line.insert(QStringLiteral("isCustomMedal"), data.value(QStringLiteral("isCustomMedal")));
    if (!custom)
        return;
    line.insert(QStringLiteral("customMedalIcon"),
                VPagePictures::resourceUrl("ImageResServer", data.value(QStringLiteral("customMedalIcon")).toString()));
    // "37" gives the tens picture 3 and the ones picture 7, and "120" is held at 99. "5" gives
    // only the ones picture, so no leading zero is drawn.
    const int level = std::clamp(data.value(QStringLiteral("medalLevel")).toString().toInt(), 0, kMaxMedalLevel);
    if (level >= 10)
        line.insert(QStringLiteral("shiPic"), digitPicture(level / 10));
    line.insert(QStringLiteral("gePic"), digitPicture(level % 10));
}

// Head stamp and chat bubble the message names, both looked up or checked here.
void addCosmeticKeys(QJsonObject& line, const QJsonObject& data)
{
    const QString stamp = data.value(QStringLiteral("headStamp")).toString();
    // An empty stamp is not turned into an address at all, and an address that resourceUrl empties
    // adds no key.
    const QString stampUrl = stamp.isEmpty() ? QString() : VPagePictures::resourceUrl("ImageResServer", stamp);
    if (!stampUrl.isEmpty())
        line.insert(QStringLiteral("headStampUrl"), stampUrl);
    const QJsonValue bubble = data.value(QStringLiteral("chatBubbleId"));
    line.insert(QStringLiteral("bubbleId"), bubble);
    // The id has to be a text holding a positive number. For "0", a missing id or a JSON number
    // the address is empty, while "bubbleId" above still carries the value as it came.
    const bool hasBubble = bubble.isString() && bubble.toString().toInt() > 0;
    line.insert(QStringLiteral("bubbleUrl"),
                hasBubble ? VBubbleConfigMgr::getInstance().getImageUrlById(bubble.toString()) : QString());
}

// The names to highlight for the current user, in the order of the mentions.
QStringList highlightedNames(const QJsonObject& data, const QString& senderId, bool* isAt)
{
    // The flag is set here but never cleared, so the caller has to start it at false. Without
    // mentions it stays untouched and the list is empty.
    QStringList names;
    const QJsonObject mentions = data.value(QStringLiteral("extAt")).toObject();
    if (mentions.isEmpty())
        return names;
    const QString own = lineConfig("userId");
    const QJsonArray ids = mentions.value(QStringLiteral("atIds")).toArray();
    const QJsonArray atNames = mentions.value(QStringLiteral("atNames")).toArray();
    // Ids and names belong together by index; entries beyond the shorter array have no partner and
    // are left out.
    for (int i = 0; i < ids.size() && i < atNames.size(); ++i) {
        const QString id = ids.at(i).toString();
        const QString name = atNames.at(i).toString();
        // With no own id configured, an empty id in the message would otherwise count as a mention
        // of the current user.
        const bool mine = !own.isEmpty() && id == own;
        if (mine)
            *isAt = true;
        // Empty names must stay out: one would match at every position in mentionText without
        // moving it on, and its loop would never end.
        if ((mine || senderId == own) && !name.isEmpty())
            names.append(name);
    }
    // The longest name first where names overlap.
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return names;
}
} // namespace

// Walks the text once, escaping what lies between the names and wrapping each name found. With the
// name "@Tom" the text "hi @Tom & co" matches at position 3: "hi " is escaped and appended, the
// red name follows, plainFrom moves to 7, and the rest ends as " &amp; co".
QString VRoomChatLines::mentionText(const QString& text, const QJsonObject& data, const QString& senderId, bool* isAt)
{
    // A local flag lets callers pass a null isAt, and a caller that passes one gets it written
    // either way.
    bool mentioned = false;
    const QStringList names = highlightedNames(data, senderId, &mentioned);
    if (isAt)
        *isAt = mentioned;
    // Escapes the text piece by piece, so that markup never meets a name.
    QString html;
    int plainFrom = 0;
    // The loop header does not advance pos; the body does, by one character or by the length of a
    // matched name.
    for (int pos = 0; pos < text.size();) {
        // Takes the first name that fits, which is why the list is sorted by length: with "Tom"
        // and "Tommy" in it, "Tommy" is marked whole instead of just its first three letters.
        const auto found = std::find_if(names.cbegin(), names.cend(),
                                        [&](const QString& name) { return text.midRef(pos).startsWith(name); });
        if (found == names.cend()) {
            ++pos;
            continue;
        }
        html += text.mid(plainFrom, pos - plainFrom).toHtmlEscaped();
        html += QString::fromUtf8(kMentionMarkup).arg(found->toHtmlEscaped());
        pos += found->size();
        plainFrom = pos;
    }
    // With no match plainFrom is still 0, so this escapes the whole text.
    return html + text.mid(plainFrom).toHtmlEscaped();
}

QJsonObject VRoomChatLines::publicLine(const VImMsg& msg, const QJsonObject& data, const QString& description)
{
    const QString senderId = msg.getSenderId();
    const QSharedPointer<vUserInfo> record = vUserInfoManager::getInstance()->getUserInfo(senderId);
    // Stands in for a sender without a record, so the helpers can take a reference and need no
    // null checks. Both it and the shared pointer above live to the end of the method, which keeps
    // the reference below valid.
    const vUserInfo unknown(senderId);
    const vUserInfo& user = record ? *record : unknown;
    const QJsonValue cloakClaim = data.value(QStringLiteral("isWarriorCloak"));
    // A real JSON boolean in the message wins over the record, even when it is false. A missing
    // value or one of another type leaves the decision to the record.
    const bool cloak = cloakClaim.isBool() ? cloakClaim.toBool() : user.isWarriorCloak();

    QJsonObject line;
    line.insert(QStringLiteral("type"), 10);
    // Every status other than StatusSent marks the line as an error.
    line.insert(QStringLiteral("isError"), msg.getStatus() != VImMsg::StatusSent);
    line.insert(QStringLiteral("userId"), senderId);
    line.insert(QStringLiteral("cloak"), cloak);
    line.insert(QStringLiteral("userName"), displayName(user, cloak));
    addRecordKeys(line, user);
    addRoomKeys(line, user, senderId);
    addBrothersKeys(line, user, data);
    addFansMedalKeys(line, data);
    addCosmeticKeys(line, data);
    bool isAt = false;
    // Has to come before "isAt" is inserted, since this call fills the flag.
    line.insert(QStringLiteral("text"), mentionText(description, data, senderId, &isAt));
    line.insert(QStringLiteral("isAt"), isAt);
    line.insert(QStringLiteral("timeStamp"), serverClock());
    return line;
}

// Elements that are neither text nor face add nothing, and a face index without a name adds an
// empty text.
QString VRoomChatLines::privateText(const QString& message)
{
    kxMessageParser parser;
    parser.parseMessage(message);
    QString text;
    for (const QSharedPointer<kxElem>& elem : parser.elements()) {
        if (auto* textElem = qobject_cast<kxTextElem*>(elem.data()))
            text += urlDecode(textElem->text);
        else if (auto* face = qobject_cast<kxFaceElem*>(elem.data()))
            text += emotionNameMap.value(face->faceIndex);
    }
    return text;
}

QJsonObject VRoomChatLines::privateLine(const QString& userId, const QString& message, bool bReceive)
{
    QJsonObject line;
    line.insert(QStringLiteral("type"), 11);
    line.insert(QStringLiteral("userId"), userId);
    // A party not known yet shows empty texts and zeros until its record comes.
    const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(userId);
    // Without a record the user counts as uncloaked, and the name below is then empty.
    const bool cloak = user && user->isWarriorCloak();
    line.insert(QStringLiteral("cloak"), cloak);
    line.insert(QStringLiteral("userName"),
                cloak ? QString::fromUtf8(kCloakName) : (user ? user->getNickName() : QString()));
    // The avatar comes from the record first, then from the image records, which may know the user
    // while the user record does not.
    QString logo = user ? user->getHeadUrl() : QString();
    if (logo.isEmpty()) {
        if (const QSharedPointer<vUserImageInfo> image = vUserImageInfoManager::getInstance()->getUserImageInfo(userId))
            logo = image->getUrl(E_LoadImage_Avatar);
    }
    line.insert(QStringLiteral("logoUrl"), VPagePictures::resourceUrl("ImageResServer", logo));
    // An unknown user gets an empty address here and no frame lookup.
    line.insert(QStringLiteral("headFrameUrl"),
                user ? VImageFrameInfoListMgr::getInstance()->getFrameUrlById(user->getHeadFrameId().toInt())
                     : QString());
    line.insert(QStringLiteral("nobleLevel"), user ? user->getNobleId() : 0);
    line.insert(QStringLiteral("funLevel"), user ? user->getFunLevel() : 0);
    line.insert(QStringLiteral("text"), privateText(message));
    line.insert(QStringLiteral("timeStamp"), serverClock());
    // userId names the other party in both directions, so this flag is what tells an own message
    // from a received one.
    line.insert(QStringLiteral("isSelf"), !bReceive);
    return line;
}
