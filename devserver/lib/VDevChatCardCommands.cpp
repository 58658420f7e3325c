#include "VDevChatCardCommands.h"

#include "VDevAccounts.h"
#include "VDevDatabase.h"
#include "VDevEconomy.h"
#include "VDevGoLiveCommands.h"
#include "VDevImServer.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"
#include "VDevUserDataCommands.h"
#include "VDevWallet.h"

#include <QCryptographicHash>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <QVariantList>

namespace {
constexpr int kGiftC2C = 16;
constexpr int kGiftGroup = 29;
constexpr int kMedal = 21;

// The gifts and medals the users accepted, in the database.
class ChatCardState : public QObject
{
public:
    ChatCardState(VDevDatabase& db, QObject* parent)
        : QObject(parent)
        , m_db(db)
    {
        m_db.ensureSchema({ QStringLiteral("CREATE TABLE IF NOT EXISTS chat_gift_confirms (user_id TEXT NOT NULL, "
                                           "msg_id TEXT NOT NULL, order_id TEXT NOT NULL UNIQUE, "
                                           "PRIMARY KEY (user_id, msg_id))"),
                            QStringLiteral("CREATE TABLE IF NOT EXISTS medal_rewards (user_id TEXT NOT NULL, "
                                           "uu_id TEXT NOT NULL, PRIMARY KEY (user_id, uu_id))") });
    }

    bool giftConfirmed(const QString& userId, const QString& msgId, const QString& orderId) const
    {
        return m_db
            .value(
                QStringLiteral("SELECT 1 FROM chat_gift_confirms WHERE (user_id = ? AND msg_id = ?) OR order_id = ?"),
                { userId, msgId, orderId })
            .isValid();
    }
    bool confirmGift(const QString& userId, const QString& msgId, const QString& orderId)
    {
        return m_db.exec(QStringLiteral("INSERT INTO chat_gift_confirms (user_id, msg_id, order_id) VALUES (?, ?, ?)"),
                         { userId, msgId, orderId });
    }
    QSet<QString> confirmedGifts(const QString& userId) const
    {
        QSet<QString> ids;
        for (const QVariantList& row :
             m_db.rows(QStringLiteral("SELECT msg_id FROM chat_gift_confirms WHERE user_id = ?"), { userId }))
            ids.insert(row.value(0).toString());
        return ids;
    }
    bool medalCollected(const QString& userId, const QString& uuId) const
    {
        return m_db
            .value(QStringLiteral("SELECT 1 FROM medal_rewards WHERE user_id = ? AND uu_id = ?"), { userId, uuId })
            .isValid();
    }
    bool collectMedal(const QString& userId, const QString& uuId)
    {
        return m_db.exec(QStringLiteral("INSERT INTO medal_rewards (user_id, uu_id) VALUES (?, ?)"), { userId, uuId });
    }

private:
    VDevDatabase& m_db;
};

ChatCardState& cardStateOf(VDevServer& server)
{
    return serverStore<ChatCardState>(server, QStringLiteral("VDevChatCardState"));
}

struct CardNotice
{
    QJsonObject wire;
    int type = 0;
    QJsonObject data;
};

// The server's notice elements of one stored message: type and JSON field 1.
QList<CardNotice> noticesOf(const QJsonObject& wire)
{
    QList<CardNotice> notices;
    for (const QJsonValue& value : wire.value(QStringLiteral("elems")).toArray()) {
        const QJsonObject elem = value.toObject();
        if (elem.value(QStringLiteral("elem_type")).toInt() != 3
            || !elem.value(QStringLiteral("custom_elem_ext")).toString().isEmpty())
            continue;
        const QStringList fields = elem.value(QStringLiteral("custom_elem_data"))
                                       .toString()
                                       .split(QRegularExpression(QStringLiteral("[#|]")));
        if (fields.size() < 2)
            continue;
        CardNotice notice;
        notice.wire = wire;
        notice.type = fields.at(0).toInt();
        notice.data = QJsonDocument::fromJson(fields.at(1).toUtf8()).object();
        notices.append(notice);
    }
    return notices;
}

QString textOf(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toVariant().toString();
}

// "BagCmd.confirmGiftByChat": the message must be a gift notice of the
// named sender, order, gift and count to the caller, and still open.
VDevReply answerConfirmGift(VDevServer& server, const VDevRequest& request)
{
    const QString senderId = requestText(request, "receiverId");
    const QString roomId = requestText(request, "roomId");
    const QString msgId = requestText(request, "msgId");
    const QString orderId = requestText(request, "orderId");
    const QJsonArray history = server.im().history(request.userId, roomId.isEmpty() ? senderId : roomId);
    const CardNotice* gift = nullptr;
    QList<CardNotice> notices;
    for (const QJsonValue& value : history) {
        if (value.toObject().value(QStringLiteral("key")).toString() == msgId)
            notices = noticesOf(value.toObject());
    }
    for (const CardNotice& notice : qAsConst(notices)) {
        if (notice.type == (roomId.isEmpty() ? kGiftC2C : kGiftGroup))
            gift = &notice;
    }
    if (!gift || textOf(gift->wire, "from") != senderId || textOf(gift->data, "orderId") != orderId
        || textOf(gift->data, "giftId") != requestText(request, "giftId")
        || gift->data.value(QStringLiteral("giftNum")).toInt() != requestInt(request, "giftNum"))
        return refusalOf(VDevChatCardCommands::kUnknownNotice, QStringLiteral("礼物消息不存在"));
    const QString receiver = roomId.isEmpty() ? textOf(gift->wire, "to") : textOf(gift->data, "receiveId");
    if (receiver != request.userId)
        return refusalOf(VDevChatCardCommands::kNotYours, QStringLiteral("这不是送给你的礼物"));
    ChatCardState& state = cardStateOf(server);
    if (state.giftConfirmed(request.userId, msgId, orderId))
        return refusalOf(VDevChatCardCommands::kAlreadyConfirmed, QStringLiteral("礼物已查收"));
    if (!state.confirmGift(request.userId, msgId, orderId))
        return VDevWallet::notStored();
    return replyOf(request, {});
}

VDevReply answerConfirmStatus(VDevServer& server, const VDevRequest& request)
{
    const QSet<QString> confirmed = cardStateOf(server).confirmedGifts(request.userId);
    QVariantList datas;
    for (const QString& id : requestTexts(request, "msgIdList")) {
        if (confirmed.contains(id))
            datas.append(id);
    }
    return replyOf(request, { { QStringLiteral("datas"), datas } });
}

// The medal notice of that uuId addressed to the caller (a group's members
// but its sender); an empty wire when there is none.
CardNotice findMedal(VDevServer& server, const QString& userId, const QString& uuId)
{
    for (const QString& convId : server.im().conversations(userId)) {
        for (const QJsonValue& value : server.im().history(userId, convId)) {
            const QJsonObject wire = value.toObject();
            const bool forCaller = wire.value(QStringLiteral("convType")).toInt() == 1 ? textOf(wire, "to") == userId
                                                                                       : textOf(wire, "from") != userId;
            for (const CardNotice& notice : noticesOf(wire)) {
                if (forCaller && notice.type == kMedal && textOf(notice.data, "uuId") == uuId)
                    return notice;
            }
        }
    }
    return CardNotice();
}

VDevReply answerMedalStatus(VDevServer& server, const VDevRequest& request)
{
    const ChatCardState& state = cardStateOf(server);
    QVariantList datas;
    for (const QString& uuId : requestTexts(request, "msgId"))
        datas.append(state.medalCollected(request.userId, uuId));
    return replyOf(request, { { QStringLiteral("datas"), datas } });
}

VDevReply answerMedalReward(VDevServer& server, const VDevRequest& request)
{
    const QString uuId = requestText(request, "msgId");
    const CardNotice medal = uuId.isEmpty() ? CardNotice() : findMedal(server, request.userId, uuId);
    if (medal.wire.isEmpty() || textOf(medal.wire, "from") != requestText(request, "anchorId")
        || medal.data.value(QStringLiteral("msgType")).toInt() != requestInt(request, "msgType")
        || medal.data.value(QStringLiteral("rewardType")).toInt() != requestInt(request, "rewardType"))
        return refusalOf(VDevChatCardCommands::kUnknownNotice, QStringLiteral("勋章消息不存在"));
    ChatCardState& state = cardStateOf(server);
    if (state.medalCollected(request.userId, uuId))
        return refusalOf(VDevChatCardCommands::kAlreadyConfirmed, QStringLiteral("勋章已领取"));
    if (!state.collectMedal(request.userId, uuId))
        return VDevWallet::notStored();
    return replyOf(request, {});
}

QString urlEncoded(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// The line naming the room of a user who is live; none otherwise.
QVariantList liveLine(VDevServer& server, const QString& userId)
{
    if (!VDevGoLiveCommands::isLive(server, userId))
        return {};
    for (const QJsonValue& value : server.rooms()) {
        const QJsonObject room = value.toObject();
        if (textOf(room, "anchorId") == userId)
            return { QVariantMap { { QStringLiteral("type"), 1 },
                                   { QStringLiteral("content"),
                                     urlEncoded(QStringLiteral("TA正在直播「%1」").arg(textOf(room, "title"))) },
                                   { QStringLiteral("param"), urlEncoded(textOf(room, "roomId")) } } };
    }
    return {};
}

// A percentage from both ids, the room of a user who is live, two more lines.
VDevReply answerMatchCard(VDevServer& server, const VDevRequest& request)
{
    const QString userId = requestText(request, "userId");
    if (!server.accounts().findAccount(userId))
        return refusalOf(VDevChatCardCommands::kUnknownUser, QStringLiteral("用户不存在"));
    const QByteArray pair = (qMin(userId, request.userId) + QLatin1Char('|') + qMax(userId, request.userId)).toUtf8();
    const int percent = 60 + static_cast<quint8>(QCryptographicHash::hash(pair, QCryptographicHash::Md5).at(0)) % 40;
    QVariantList infoList = liveLine(server, userId);
    const QString nick = VDevUserDataCommands::userRecord(server, userId).value(QStringLiteral("nickname")).toString();
    infoList.append(
        QVariantMap { { QStringLiteral("type"), 2 },
                      { QStringLiteral("content"), urlEncoded(QStringLiteral("你和%1都喜欢听情歌").arg(nick)) } });
    infoList.append(
        QVariantMap { { QStringLiteral("type"), 3 },
                      { QStringLiteral("content"), urlEncoded(QStringLiteral("你们最近常在晚上十点后上线")) } });
    return replyOf(request, { { QStringLiteral("matchPercent"), percent }, { QStringLiteral("infoList"), infoList } });
}
} // namespace

VDevModuleRows VDevChatCardCommands::rows(VDevServer&)
{
    VDevModuleRows rows;
    rows.add({ { QStringLiteral("BagCmd.confirmGiftByChat"), &answerConfirmGift },
               { QStringLiteral("MessageCmd.getMsgConfirmStatus"), &answerConfirmStatus },
               { QStringLiteral("MessageCmd.getImMessageStatus"), &answerMedalStatus },
               { QStringLiteral("MessageCmd.sendImMessageReward"), &answerMedalReward },
               { QStringLiteral("UserDetailCmd.getUserMatchCarteInfo"), &answerMatchCard } });
    return rows;
}

int VDevChatCardCommands::confirmedCount(VDevServer& server, const QString& userId)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return confirmedCount(server, userId); });
    return cardStateOf(server).confirmedGifts(userId).size();
}
