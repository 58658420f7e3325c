/*
 * Answers the lobby search and the hot list from one combined list of anchors, which is built anew
 * for each request from the rooms, the accounts and the extra anchors. The search filters that
 * list by keyword, splits it into all matches and those with a city, and cuts the asked rows out
 * of each; the hot list takes every anchor and adds two viewers. The mode, the extra anchors and
 * the slow keywords sit in one object per server, which the setters change on the server thread
 * and the handlers read as they answer.
 */
#include "VDevSearchCommands.h"

#include "VDevAccounts.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"
#include "VDevUserDataCommands.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QSet>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>

namespace {
const QString kSearchAnchorCommand = QStringLiteral("CenterCmd.searchAnchorList");

// Encodes the UTF-8 bytes: "小明100%" becomes "%E5%B0%8F%E6%98%8E100%25". The result is plain ASCII,
// so fromLatin1 loses nothing.
QString searchEncoded(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// The city the anchor's live room was opened in ("" when it names none).
QString searchCityOf(VDevServer& server, const QString& anchorId)
{
    for (const QJsonValue& value : server.rooms()) {
        const QJsonObject room = value.toObject();
        // The room is found by its id, "LP" plus the anchor id, not by its "anchorId" field. The
        // first match decides, even if it names no city.
        if (room.value(QStringLiteral("liveRoomId")).toString() == QStringLiteral("LP") + anchorId)
            return room.value(QStringLiteral("liveUser")).toObject().value(QStringLiteral("openLiveCity")).toString();
    }
    return {};
}

// The nickname comes from the caller, who has it from the accounts; picture and head frame come
// from the user's entry. unionId stays empty for these anchors.
VDevSearchCommands::Anchor searchAnchorOf(VDevServer& server, const QString& anchorId, const QString& nickName)
{
    const QVariantMap entry = VDevUserDataCommands::userEntry(server, anchorId);
    VDevSearchCommands::Anchor anchor;
    anchor.anchorId = anchorId;
    anchor.roomId = QStringLiteral("LP") + anchorId;
    anchor.nickName = nickName;
    anchor.headUrl = entry.value(QStringLiteral("thirdIconurl")).toString();
    anchor.headFrameId = entry.value(QStringLiteral("headFrameId")).toString();
    anchor.location = searchCityOf(server, anchorId);
    return anchor;
}

// The anchors of the rooms, then the other signed anchors, then the tests' own.
QList<VDevSearchCommands::Anchor> searchAllAnchors(VDevServer& server)
{
    QHash<QString, QString> names;
    // Keeps the ids in the order they were first seen, which is the order of the answers; the hash
    // has no order of its own.
    QList<QString> order;
    const QList<VDevAccounts::User> users = server.accounts().users();
    for (const VDevAccounts::User& user : users)
        names.insert(user.userId, user.nickname);
    for (const QJsonValue& value : server.rooms()) {
        const QString anchorId = value.toObject().value(QStringLiteral("anchorId")).toString();
        // An anchor with several rooms is listed once, at the place of the first.
        if (!anchorId.isEmpty() && !order.contains(anchorId))
            order.append(anchorId);
    }
    for (const VDevAccounts::User& user : users)
        if (user.isSignAnchor && !order.contains(user.userId))
            order.append(user.userId);
    QList<VDevSearchCommands::Anchor> anchors;
    // A room's anchor without an account gets an empty nickname and can then be found by its id
    // only.
    for (const QString& anchorId : order)
        anchors.append(searchAnchorOf(server, anchorId, names.value(anchorId)));
    // The extra anchors are joined on as they are, without a comparison with the ids already
    // listed.
    return anchors + VDevSearchCommands::of(server).extraAnchors;
}

QVariantMap searchItemOf(const VDevSearchCommands::Anchor& anchor, bool withLocation)
{
    QVariantMap item { { QStringLiteral("anchorId"), anchor.anchorId },
                       { QStringLiteral("roomId"), anchor.roomId },
                       { QStringLiteral("nickName"), searchEncoded(anchor.nickName) },
                       { QStringLiteral("headUrl"), anchor.headUrl },
                       { QStringLiteral("headFramId"), anchor.headFrameId },
                       { QStringLiteral("unionId"), anchor.unionId } };
    if (withLocation) {
        item.insert(QStringLiteral("location"), anchor.location);
        // A fixed text; no distance is worked out.
        item.insert(QStringLiteral("distance"), QStringLiteral("1.2km"));
    }
    return item;
}

// Rows start..end (from 1) of the list.
QVariantList searchRows(const QVariantList& all, int start, int end)
{
    QVariantList rows;
    // start and end are inclusive and count from 1. With 15 items, 11..20 gives the indexes 10 to
    // 14, so five rows. A start below 1 counts as 1, and an end before start gives no rows.
    for (int index = qMax(start, 1) - 1; index < qMin(end, int(all.size())); ++index)
        rows.append(all.at(index));
    return rows;
}

VDevReply answerSearchAnchorList(VDevServer& server, const VDevRequest& request)
{
    VDevSearchCommands& state = VDevSearchCommands::of(server);
    const QString keyword = requestText(request, "keyword");
    // A slow keyword's answer leaves late; every other one at once.
    const VDevSearchCommands::SlowKeyword slow = state.slowKeywords.value(keyword);
    // The delay is set for the command, not for one reply, so each search has to set it: a keyword
    // without an entry yields 0 and undoes what a slow one left. It stands before the refusal so
    // that a refused answer can be late too.
    server.setReplyDelay(kSearchAnchorCommand, slow.delayMs);
    if (state.mode == VDevSearchCommands::Refused || slow.refused)
        return refusalOf(VDevSearchCommands::kRefused, QStringLiteral("搜索失败，请稍后再试"));
    const QString overLook = requestText(request, "overLookUserId");
    QVariantList live;
    QVariantList located;
    // The two broken items go in ahead of the matches and whatever the keyword is. They count as
    // rows, so a search for 1..10 then has room for eight real anchors.
    if (state.mode == VDevSearchCommands::InvalidItems) {
        VDevSearchCommands::Anchor noId;
        noId.roomId = QStringLiteral("LP19999");
        noId.nickName = QStringLiteral("无号主播");
        VDevSearchCommands::Anchor noRoom;
        noRoom.anchorId = QStringLiteral("19998");
        noRoom.nickName = QStringLiteral("无房主播");
        live.append(searchItemOf(noId, false));
        live.append(searchItemOf(noRoom, false));
    }
    for (const VDevSearchCommands::Anchor& anchor : searchAllAnchors(server)) {
        // An empty keyword has to be excluded by hand, since contains("") is true for every text.
        // The match is case-sensitive and uses the plain nickname, not the encoded one.
        const bool matches
            = !keyword.isEmpty() && (anchor.anchorId.contains(keyword) || anchor.nickName.contains(keyword));
        if (!matches || anchor.anchorId == overLook)
            continue;
        // Every match goes into the first list; one with a city goes into the second as well, with
        // its location.
        live.append(searchItemOf(anchor, false));
        if (!anchor.location.isEmpty())
            located.append(searchItemOf(anchor, true));
    }
    const int start = requestInt(request, "start");
    const int end = requestInt(request, "end");
    // Each list is cut on its own, after filtering. The same start and end can therefore show
    // different anchors in the two lists.
    return replyOf(request,
                   { { QStringLiteral("dataList"), searchRows(live, start, end) },
                     { QStringLiteral("locationList"), searchRows(located, start, end) } });
}

QVariantMap hotItemOf(const QString& userId, const QString& nickName, const QString& headUrl,
                      const QString& headFrameId)
{
    return { { QStringLiteral("userId"), userId },
             { QStringLiteral("nickName"), searchEncoded(nickName) },
             { QStringLiteral("headUrl"), headUrl },
             { QStringLiteral("headFrameId"), headFrameId } };
}

VDevReply answerHotSearch(VDevServer& server, const VDevRequest& request)
{
    if (VDevSearchCommands::of(server).mode == VDevSearchCommands::Refused)
        return refusalOf(VDevSearchCommands::kRefused, QStringLiteral("热门搜索获取失败"));
    QVariantList list;
    // Neither a keyword nor paging applies here: the whole list goes out, extra anchors included.
    const QList<VDevSearchCommands::Anchor> anchors = searchAllAnchors(server);
    for (const VDevSearchCommands::Anchor& anchor : anchors) {
        list.append(hotItemOf(anchor.anchorId, anchor.nickName, anchor.headUrl, anchor.headFrameId));
        // The second entry names no user.
        if (list.size() == 1)
            list.append(hotItemOf(QString(), QStringLiteral("无号主播"), QString(), QString()));
    }
    // Two viewers make the list longer than three.
    for (const char* userId : { "10010", "10001" }) {
        // The entry supplies only picture and head frame. Whether the viewer is listed depends on
        // the account, so an id without one is skipped.
        const QVariantMap entry = VDevUserDataCommands::userEntry(server, QLatin1String(userId));
        const VDevAccounts::User* user = server.accounts().findAccount(QLatin1String(userId));
        if (user)
            list.append(hotItemOf(user->userId, user->nickname, entry.value(QStringLiteral("thirdIconurl")).toString(),
                                  entry.value(QStringLiteral("headFrameId")).toString()));
    }
    return replyOf(request, { { QStringLiteral("list"), list } });
}
} // namespace

// The values follow the order of Anchor's fields, so a change of that order has to be made here
// too. With no location, this anchor can appear in "dataList" only.
VDevSearchCommands::Anchor VDevSearchCommands::oddNameAnchor()
{
    return { QStringLiteral("10100"),
             QStringLiteral("LP10100"),
             QStringLiteral("小明100%"),
             QString(),
             QString(),
             QString(),
             QString() };
}

VDevSearchCommands::VDevSearchCommands(QObject* parent)
    : QObject(parent)
{
}

// Setters and handlers both reach the state through here, by the same key, so a change made by a
// test is seen by the next request.
VDevSearchCommands& VDevSearchCommands::of(VDevServer& server)
{
    return serverState<VDevSearchCommands>(server, QStringLiteral("VDevSearchCommands"));
}

void VDevSearchCommands::setMode(VDevServer& server, Mode mode)
{
    // The change is made on the server thread, where the handlers' state belongs, not on the
    // caller's.
    server.serverThread().run([&] { of(server).mode = mode; });
}

void VDevSearchCommands::addAnchor(VDevServer& server, const Anchor& anchor)
{
    server.serverThread().run([&] { of(server).extraAnchors.append(anchor); });
}

void VDevSearchCommands::setSlowKeyword(VDevServer& server, const QString& keyword, int delayMs, bool refused)
{
    server.serverThread().run([&] {
        // Only an entry with an effect is kept: a delay of 0 without a refusal removes the
        // keyword, which is how a test takes the setting back.
        if (delayMs > 0 || refused)
            of(server).slowKeywords.insert(keyword, { delayMs, refused });
        else
            of(server).slowKeywords.remove(keyword);
    });
}

VDevModuleRows VDevSearchCommands::rows(VDevServer&)
{
    VDevModuleRows rows;
    // The handlers are plain functions that are given the server with each request, so the rows
    // hold no pointer to it and the parameter stays unnamed.
    rows.add({ { kSearchAnchorCommand, &answerSearchAnchorList },
               { QStringLiteral("CenterCmd.getHotSearch"), &answerHotSearch } });
    return rows;
}
