/*
 * Serves the recent lines of a room over HTTP as a JSON list that mixes chat and gifts. rows
 * registers the route and gives the IM server its cloak check; answer checks the room id and then
 * builds the list, or a prepared body if setMode chose one for the room. Chat is read from the IM
 * server on each request, while gifts are there only because noteGift stored them when they were
 * sent. Gift lines, gift runs and modes are kept per server without a lock. setMode moves itself
 * to the server thread, but noteGift does not, so its caller must already be there.
 */
#include "VDevRoomMessages.h"

#include "VDevAccounts.h"
#include "VDevHttpReply.h"
#include "VDevHttpRequest.h"
#include "VDevImServer.h"
#include "VDevImStore.h"
#include "VDevRoomActionCommands.h"
#include "VDevRoomCommands.h"
#include "VDevRoomDataCommands.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"
#include "VDevUserDataCommands.h"

#include <QDateTime>
#include <QDebug>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QUrl>

#include <algorithm>

namespace {
const QString kRoomMessagesTag = QStringLiteral("devserver: room messages:");
// The limit is exclusive: a gift 5 seconds after the last one continues the run, one after 6
// seconds starts a new one.
constexpr qint64 kGiftRunSeconds = 6;

VDevHttpReply roomMessagesRefusal(int status, int code, const QString& text)
{
    // The log gets the text only; the code and the HTTP status go to the client alone.
    qInfo().noquote() << kRoomMessagesTag << "refused:" << text;
    return jsonHttpReply(status, QJsonObject { { QStringLiteral("code"), code }, { QStringLiteral("msg"), text } });
}

QString percentDecoded(const QVariant& value)
{
    // Decodes as UTF-8, so "%E7%B2%89" becomes "粉". A missing value gives an empty string, and a
    // plus sign stays a plus sign. The value must be encoded exactly once, since a plain name that
    // holds "%41" would come out with an "A".
    return QUrl::fromPercentEncoding(value.toString().toUtf8());
}

// What the IM endpoint let through: the texts and the custom descriptions.
QString lineText(const QJsonArray& elems)
{
    QString text;
    for (const QJsonValue& value : elems) {
        const QJsonObject elem = value.toObject();
        // A missing field adds nothing, so an element may carry either text or both. Parts are
        // joined without a separator. A line of pictures only ends up empty, which
        // roomChatElements takes as the sign to drop it.
        text += elem.value(QStringLiteral("text_elem_content")).toString();
        text += elem.value(QStringLiteral("custom_elem_desc")).toString();
    }
    return text;
}

// The mentions a line of the sender names: "atIds" and "atNames" of its JSON.
QJsonObject lineMentions(const QJsonArray& elems, const QString& senderId)
{
    for (const QJsonValue& value : elems) {
        // The custom data is a string that holds JSON of its own. If it does not parse, the object
        // is empty and the tests below pass over the element.
        const QByteArray data = value.toObject().value(QStringLiteral("custom_elem_data")).toString().toUtf8();
        const QJsonObject line = QJsonDocument::fromJson(data).object();
        const QJsonObject mentions = line.value(QStringLiteral("extAt")).toObject();
        // The user id inside the JSON has to be the sender's, so data written for another user
        // give no mentions. Both lists must be arrays, but their lengths and entries are not
        // compared. The first element that fits wins.
        if (line.value(QStringLiteral("userId")).toString() == senderId
            && mentions.value(QStringLiteral("atIds")).isArray() && mentions.value(QStringLiteral("atNames")).isArray())
            return mentions;
    }
    return {};
}

// The fans-club days the user bought of the room's anchor, 0 when none.
int fansDaysOf(const QVariantMap& entry, const QString& anchorId)
{
    for (const QVariant& fans : entry.value(QStringLiteral("fansList")).toList()) {
        // The first entry of the anchor decides. A value that is no number reads as 0, which
        // senderData treats like no membership.
        if (fans.toMap().value(QStringLiteral("anchorId")).toString() == anchorId)
            return fans.toMap().value(QStringLiteral("buyFansMaxDay")).toInt();
    }
    return 0;
}

// The sender and its decorations as the server knows them; a sender who wore
// the cloak when sending goes by the cloak without a picture.
QJsonObject senderData(VDevServer& server, const VDevAccounts::User& user, const QString& roomId, bool cloak)
{
    // The decorations are looked up when the list is asked for, so an old line shows the sender's
    // present level and head frame. Only the cloak comes from the time of sending, through the
    // parameter.
    const QVariantMap entry = VDevUserDataCommands::userEntry(server, user.userId);
    // Numbers missing from the entry go out as 0, and a missing headFrameId as the string "0". The
    // profile's "vipLv" is sent under the key "viplv".
    QJsonObject data { { QStringLiteral("userId"), user.userId },
                       { QStringLiteral("userName"), cloak ? VDevUserDataCommands::cloakedName() : user.nickname },
                       { QStringLiteral("warriorCloak"), cloak },
                       { QStringLiteral("isCloak"), cloak },
                       { QStringLiteral("thirdIconurl"),
                         cloak ? QString() : entry.value(QStringLiteral("thirdIconurl")).toString() },
                       { QStringLiteral("headFrameId"), entry.value(QStringLiteral("headFrameId"), 0).toString() },
                       { QStringLiteral("jobId"), VDevRoomDataCommands::memberJob(server, roomId, user.userId) },
                       { QStringLiteral("sex"), entry.value(QStringLiteral("sex")).toInt() },
                       { QStringLiteral("nobleId"), entry.value(QStringLiteral("nobleId")).toInt() },
                       { QStringLiteral("funLevel"), entry.value(QStringLiteral("funLevel")).toInt() },
                       { QStringLiteral("level"), entry.value(QStringLiteral("level")).toInt() },
                       { QStringLiteral("charmLevel"), entry.value(QStringLiteral("charmLevel")).toInt() },
                       { QStringLiteral("viplv"), entry.value(QStringLiteral("vipLv")).toInt() },
                       { QStringLiteral("renderMedal"), 0 },
                       { QStringLiteral("activityMedalIdList"),
                         QJsonArray::fromVariantList(entry.value(QStringLiteral("medals")).toList()) } };
    // Unlike the numbers above, this key is left out when the profile lacks it, so that absent and
    // 0 stay distinct.
    if (entry.contains(QStringLiteral("vipType")))
        data.insert(QStringLiteral("vipType"), entry.value(QStringLiteral("vipType")).toInt());
    const QString bubble = VDevUserDataCommands::bubbleInUse(server, user.userId);
    // An empty id and "0" both count as no bubble, and then the key is not sent at all.
    if (!bubble.isEmpty() && bubble != QLatin1String("0"))
        data.insert(QStringLiteral("chatBubbleId"), bubble);
    const int fansDays = fansDaysOf(entry, VDevRoomActionCommands::anchorOf(server, roomId));
    // The two club fields go together: the days come from the user's profile, the club's name from
    // the room's "liveData", where it is stored percent-encoded.
    if (fansDays > 0) {
        const QJsonObject liveData
            = VDevRoomDataCommands::dataRecord(server, roomId).value(QStringLiteral("liveData")).toObject();
        data.insert(QStringLiteral("buyFansMaxDay"), fansDays);
        data.insert(QStringLiteral("fansGroupName"),
                    percentDecoded(liveData.value(QStringLiteral("fansGroupName")).toVariant()));
    }
    // These four keys are sent together or not at all, so their presence marks such a user.
    if (entry.value(QStringLiteral("isBroUser")).toBool()) {
        data.insert(QStringLiteral("broGroupLevel"), entry.value(QStringLiteral("broGroupLevel")).toInt());
        data.insert(QStringLiteral("broGroupName"), percentDecoded(entry.value(QStringLiteral("broGroupName"))));
        data.insert(QStringLiteral("broMedalIcon"), entry.value(QStringLiteral("broMedalIcon")).toString());
        data.insert(QStringLiteral("showBroMedal"), entry.value(QStringLiteral("showBroMedal")).toBool());
    }
    return data;
}

// The last second and running count of a run of equal gifts.
struct GiftRun
{
    qint64 lastSecs = 0;
    // The sum of "giftNum" over the run, not the number of sends: two sends of 3 make 6.
    int count = 0;
};

// The gift lines of each room with the second they were sent, and the runs
// of equal gifts by room and key.
class RoomGiftLines : public QObject
{
public:
    using QObject::QObject;
    // Oldest first in each room, and cut to kKeptLines by noteGift.
    QHash<QString, QList<QPair<qint64, QJsonObject>>> lines;
    // The outer key is the room, so equal gifts in two rooms never share a run. The inner key is
    // the one giftRunCount builds.
    QHash<QString, QHash<QString, GiftRun>> runs;
};

// The answer modes tests chose, by room.
class RoomMessageModes : public QObject
{
public:
    using QObject::QObject;
    // Holds the mode and the delay in milliseconds. A room without an entry gets its real lines
    // without delay.
    QHash<QString, QPair<VDevRoomMessages::Mode, int>> modes;
};

RoomMessageModes& roomMessageModesOf(VDevServer& server)
{
    return serverState<RoomMessageModes>(server, QStringLiteral("VDevRoomMessageModes"));
}

QJsonObject sampleChat(const QString& desc, const QJsonObject& data)
{
    // The nesting has to match what roomChatElements builds, or the samples would no longer look
    // like real chat lines to a client.
    return QJsonObject {
        { QStringLiteral("type"), VDevRoomMessages::kChatLine },
        { QStringLiteral("content"),
          QJsonObject { { QStringLiteral("msgContent"),
                          QJsonObject { { QStringLiteral("desc"), desc }, { QStringLiteral("data"), data } } } } }
    };
}

QJsonArray sampleLines()
{
    const QJsonObject anchor {
        { "userId", "10002" }, { "userName", "演示主播" }, { "funLevel", 12 }, { "charmLevel", 5 }
    };
    // Each variant starts as a copy, so later inserts leave the earlier object alone. medal12 is
    // copied after medal7 is complete and therefore has its custom icon and both activity medals
    // too, with the level replaced.
    QJsonObject medal7 = anchor;
    medal7.insert("renderMedal", 2);
    medal7.insert("isCustomMedal", true);
    medal7.insert("medalLevel", "7");
    medal7.insert("customMedalIcon", "app/medal/custom7.png");
    medal7.insert("activityMedalIdList",
                  QJsonArray { QJsonObject { { "id", "386" }, { "type", 1 }, { "size", "30" } },
                               QJsonObject { { "id", "310" }, { "type", 1 }, { "size", "30" } } });
    QJsonObject medal12 = medal7;
    medal12.insert("medalLevel", "12");
    medal12.insert("broMedalIcon", "   ");
    medal12.insert("broGroupLevel", 3);
    // The values of this line go out just as they are written here; nothing on the way changes
    // them.
    QJsonObject probes = anchor;
    probes.insert("thirdIconurl", "//evil.test/a.png");
    probes.insert("medalIcon", "javascript:alert(1)");
    probes.insert("renderMedal", 2);
    QJsonObject mention = anchor;
    mention.insert("extAt",
                   QJsonObject { { "atIds", QJsonArray { "10001" } }, { "atNames", QJsonArray { "@演示观众" } } });
    return QJsonArray { sampleChat(QStringLiteral("[/////整蛊菜单/////]==="), anchor),
                        sampleChat(QStringLiteral("[/////整蛊消息/////]==*==唱一首歌"), anchor),
                        sampleChat(QStringLiteral("[/////整蛊消息/////]==*==[/////整蛊菜单/////]===学猫叫"), anchor),
                        sampleChat(QStringLiteral("七级勋章"), medal7),
                        sampleChat(QStringLiteral("十二级勋章"), medal12),
                        sampleChat(QStringLiteral("<img src=x onerror=alert(1)>"), probes),
                        sampleChat(QStringLiteral("@演示观众 欢迎"), mention) };
}

VDevHttpReply modeReply(VDevRoomMessages::Mode mode)
{
    using Mode = VDevRoomMessages::Mode;
    // Supplies the status and the rest of the reply; each branch below replaces the body.
    VDevHttpReply reply = jsonHttpReply(200, QJsonObject());
    if (mode == Mode::InvalidJson) {
        // The text ends inside the array, so no JSON parser accepts it as a whole.
        reply.body = QByteArrayLiteral("{\"code\":1,\"data\":[");
    } else if (mode == Mode::DataNotArray) {
        reply.body = QJsonDocument(QJsonObject { { "code", 1 }, { "data", QJsonObject { { "type", 1 } } } })
                         .toJson(QJsonDocument::Compact);
    } else if (mode == Mode::WrongTypes) {
        // Five elements, to be skipped one by one: a type that is a string, a content that is a
        // string, a description that is a number, data that are a number, and an element that is
        // no object.
        const QJsonArray data {
            QJsonObject { { "type", "1" }, { "content", QJsonObject {} } },
            QJsonObject { { "type", 1 }, { "content", "text" } },
            QJsonObject {
                { "type", 1 },
                { "content",
                  QJsonObject { { "msgContent", QJsonObject { { "desc", 5 }, { "data", QJsonObject {} } } } } } },
            QJsonObject {
                { "type", 1 },
                { "content", QJsonObject { { "msgContent", QJsonObject { { "desc", "x" }, { "data", 7 } } } } } },
            7
        };
        reply.body = QJsonDocument(QJsonObject { { "code", 1 }, { "data", data } }).toJson(QJsonDocument::Compact);
    } else {
        // Any mode not named above gets the samples. answer does not come here for Mode::Lines.
        reply.body
            = QJsonDocument(QJsonObject { { "code", 1 }, { "data", sampleLines() } }).toJson(QJsonDocument::Compact);
    }
    return reply;
}

RoomGiftLines& roomGiftLinesOf(VDevServer& server)
{
    return serverState<RoomGiftLines>(server, QStringLiteral("VDevRoomGiftLines"));
}

// The send's count added to the run of its sender, shown receiver (the
// last), gift and group count while the run's last send is less than
// kGiftRunSeconds old, as a room window counts it; runs that are over go.
int giftRunCount(QHash<QString, GiftRun>& runs, const QVariantMap& push, qint64 now)
{
    const QVariantList receivers = push.value(QStringLiteral("receiverInfos")).toList();
    // Without receivers this part of the key stays empty, and such sends still form runs among
    // themselves.
    const QString receiver
        = receivers.isEmpty() ? QString() : receivers.last().toMap().value(QStringLiteral("toUserId")).toString();
    // For example "10001,10002,G02,1". Changing any of the four parts, such as the group count,
    // starts a separate run.
    const QString key = QStringList { push.value(QStringLiteral("fromUserId")).toString(), receiver,
                                      push.value(QStringLiteral("giftId")).toString(),
                                      QString::number(push.value(QStringLiteral("groupNum")).toInt()) }
                            .join(QLatin1Char(','));
    // Clears out finished runs on each gift, so the table does not grow with every gift ever sent
    // in the room. erase returns the next iterator, hence the step forward only in the other
    // branch. The current key can stay, as its entry is replaced below.
    for (auto it = runs.begin(); it != runs.end();) {
        if (it.key() != key && now - it->lastSecs >= kGiftRunSeconds)
            it = runs.erase(it);
        else
            ++it;
    }
    const int giftNum = push.value(QStringLiteral("giftNum")).toInt();
    const auto found = runs.constFind(key);
    // With 3 gifts at second 100, 3 more at 105 give 6. Another 3 at 111 give 3 again, because the
    // last send is then 6 seconds old.
    const int count
        = found != runs.constEnd() && now - found->lastSecs < kGiftRunSeconds ? found->count + giftNum : giftNum;
    // Storing the time of this send moves the window on, so a run can last as long as no gap
    // reaches the limit.
    runs.insert(key, GiftRun { now, count });
    return count;
}

// The line's "warriorCloak" is the cloak of the receiver the client shows, the last.
QJsonObject giftLineOf(const QVariantMap& push, int combo)
{
    QJsonArray receivers;
    bool lastCloaked = false;
    for (const QVariant& value : push.value(QStringLiteral("receiverInfos")).toList()) {
        const QVariantMap receiver = value.toMap();
        receivers.append(QJsonObject {
            { QStringLiteral("toUserId"), receiver.value(QStringLiteral("toUserId")).toString() },
            { QStringLiteral("toNickName"), percentDecoded(receiver.value(QStringLiteral("toNickName"))) } });
        // Overwritten on each pass, so the last receiver's value remains; without receivers it
        // stays false.
        lastCloaked = receiver.value(QStringLiteral("isWarriorCloak")).toBool();
    }
    // The fun level is the first receiver's, while the cloak above is the last one's. value(0) on
    // an empty list gives an invalid QVariant, which ends up as level 0.
    const QVariant firstReceiver = push.value(QStringLiteral("receiverInfos")).toList().value(0);
    return QJsonObject { { QStringLiteral("fromUserId"), push.value(QStringLiteral("fromUserId")).toString() },
                         { QStringLiteral("fromNickName"), percentDecoded(push.value(QStringLiteral("fromNickName"))) },
                         { QStringLiteral("fromFunlevel"), push.value(QStringLiteral("fromFunlevel")).toInt() },
                         { QStringLiteral("toFunlevel"),
                           firstReceiver.toMap().value(QStringLiteral("toFunlevel")).toInt() },
                         { QStringLiteral("giftId"), push.value(QStringLiteral("giftId")).toString() },
                         { QStringLiteral("luckyGiftId"), push.value(QStringLiteral("luckyGiftId")).toString() },
                         { QStringLiteral("giftNum"), push.value(QStringLiteral("giftNum")).toInt() },
                         { QStringLiteral("groupNum"), push.value(QStringLiteral("groupNum")).toInt() },
                         { QStringLiteral("giftCombo"), combo },
                         { QStringLiteral("warriorCloak"), lastCloaked },
                         { QStringLiteral("sendAllMic"), push.value(QStringLiteral("sendAllMic")).toBool() },
                         { QStringLiteral("receiverInfos"), receivers } };
}

// Lines of demo users with a text; others (tools' senders, pictures only) are left out.
QList<QPair<qint64, QJsonObject>> roomChatElements(VDevServer& server, const QString& roomId)
{
    QList<QPair<qint64, QJsonObject>> elements;
    for (const QJsonValue& value : server.im().roomLines(roomId)) {
        const QJsonObject msg = value.toObject();
        const QString from = msg.value(QStringLiteral("from")).toString();
        const VDevAccounts::User* user = server.accounts().findAccount(from);
        const QJsonArray elems = msg.value(QStringLiteral("elems")).toArray();
        const QString text = lineText(elems);
        // The id must match exactly, as findAccount's result alone is not taken as proof that the
        // sender is this user.
        if (!user || user->userId != from || text.isEmpty())
            continue;
        // "senderCloak" was stored with the line, so putting the cloak on or off later does not
        // change how older lines name their sender.
        QJsonObject data = senderData(server, *user, roomId, msg.value(QStringLiteral("senderCloak")).toBool());
        const QJsonObject mentions = lineMentions(elems, from);
        if (!mentions.isEmpty())
            data.insert(QStringLiteral("extAt"), mentions);
        const QJsonObject content { { QStringLiteral("msgContent"),
                                      QJsonObject { { QStringLiteral("desc"), text },
                                                    { QStringLiteral("data"), data } } } };
        // JSON numbers are doubles, hence the conversion; whole seconds fit exactly. The time must
        // be in the same unit as the one noteGift stores, or the sort would not interleave the two
        // kinds.
        elements.append({ qint64(msg.value(QStringLiteral("time")).toDouble()),
                          QJsonObject { { QStringLiteral("type"), VDevRoomMessages::kChatLine },
                                        { QStringLiteral("content"), content } } });
    }
    return elements;
}

// Chat and gift lines by the second they came, the last ones kept.
QJsonArray roomLineElements(VDevServer& server, const QString& roomId)
{
    QList<QPair<qint64, QJsonObject>> lines = roomChatElements(server, roomId);
    // value returns a copy, and an empty list for a room without gifts, so reading adds no entry
    // to the table.
    for (const QPair<qint64, QJsonObject>& gift : roomGiftLinesOf(server).lines.value(roomId))
        lines.append(gift);
    // Times are whole seconds, so ties are common. The stable sort keeps the order of arrival
    // within chat and within gifts, and puts chat before gifts of the same second because it was
    // added first.
    std::stable_sort(
        lines.begin(), lines.end(),
        [](const QPair<qint64, QJsonObject>& a, const QPair<qint64, QJsonObject>& b) { return a.first < b.first; });
    QJsonArray elements;
    // Skips the oldest: with 3 lines more than kKeptLines it starts at index 3. The lower bound of
    // 0 covers shorter lists, where the difference is negative.
    for (int i = std::max(0, int(lines.size()) - VDevRoomMessages::kKeptLines); i < lines.size(); ++i)
        elements.append(lines.at(i).second);
    return elements;
}
} // namespace

VDevModuleRows VDevRoomMessages::rows(VDevServer& server)
{
    VDevModuleRows rows;
    VDevServer* target = &server;
    // Lets the IM server ask whether a user wears the cloak at that moment. Both lambdas here hold
    // the bare pointer, so the server has to outlive them.
    server.im().setCloakCheck(
        [target](const QString& userId) { return VDevUserDataCommands::isWarriorCloak(*target, userId); });
    rows.http(QStringLiteral("GET"), QLatin1String(kRoute),
              [target](const VDevHttpRequest& request) { return answer(*target, request); });
    return rows;
}

void VDevRoomMessages::setMode(VDevServer& server, const QString& roomId, Mode mode, int delayMs)
{
    // Off the server thread the call is repeated there, with references to the arguments, so run
    // has to wait for it to finish.
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setMode(server, roomId, mode, delayMs); });
    // Replaces an earlier choice and lasts until the next one; Mode::Lines brings the real lines
    // back. The room is not checked here, and answer still refuses an unknown one.
    roomMessageModesOf(server).modes.insert(roomId, { mode, delayMs });
}

void VDevRoomMessages::noteGift(VDevServer& server, const QString& roomId, const QVariantMap& pushFields)
{
    RoomGiftLines& kept = roomGiftLinesOf(server);
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // Counted before the line is built, because the line carries the running count. The index
    // operator creates the room's table on its first gift.
    const int combo = giftRunCount(kept.runs[roomId], pushFields, now);
    QList<QPair<qint64, QJsonObject>>& lines = kept.lines[roomId];
    lines.append({ now,
                   QJsonObject { { QStringLiteral("type"), kGiftLine },
                                 { QStringLiteral("content"), giftLineOf(pushFields, combo) } } });
    // answer sends at most kKeptLines lines of both kinds together, so gifts older than these
    // would not be shown anyway.
    while (lines.size() > kKeptLines)
        lines.removeFirst();
}

VDevHttpReply VDevRoomMessages::answer(VDevServer& server, const VDevHttpRequest& request)
{
    const QStringList given = request.query.allQueryItemValues(QStringLiteral("roomId"), QUrl::FullyDecoded);
    // A missing parameter and a repeated one are both refused, as in "?roomId=1&roomId=2". The id
    // is decoded before the check, so the string tested is the one used from here on.
    if (given.size() != 1 || !VDevImStore::isValidId(given.first()))
        return roomMessagesRefusal(400, kBadRoomId, QStringLiteral("roomId参数错误"));
    const QString roomId = given.first();
    if (!VDevRoomCommands::isKnownRoom(server, roomId))
        return roomMessagesRefusal(404, VDevServer::kUnknownRoom, QStringLiteral("房间不存在"));
    // Read after the checks, so a mode or delay never affects a refusal.
    const QPair<Mode, int> mode = roomMessageModesOf(server).modes.value(roomId, { Mode::Lines, 0 });
    VDevHttpReply reply = mode.first == Mode::Lines
        ? jsonHttpReply(200,
                        QJsonObject { { QStringLiteral("code"), kAnswered },
                                      { QStringLiteral("data"), roomLineElements(server, roomId) } })
        : modeReply(mode.first);
    // Nothing waits here; the delay is only noted in the reply, and it applies to real lines as
    // well.
    reply.delayMs = mode.second;
    return reply;
}
