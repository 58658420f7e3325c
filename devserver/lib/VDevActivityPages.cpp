/*
 * Builds HTML activity pages on the server from the accounts, the data tables and the command
 * modules, and takes the one POST through which the fans page buys membership time. rows binds
 * each path to a handler. A handler reads the query, takes the viewer from the session id and, on
 * most pages, resolves an anchor; it then joins shared parts such as anchorCard and listRow and
 * hands the result to pageReply, which adds the frame and the styles. The parts pass on finished
 * HTML, so data has to be escaped at the point where it enters a part.
 */
#include "VDevActivityPages.h"

#include "VDevAccounts.h"
#include "VDevActivityRainCommands.h"
#include "VDevDataTables.h"
#include "VDevFansCommands.h"
#include "VDevHttpReply.h"
#include "VDevHttpRequest.h"
#include "VDevRoomEffectCommands.h"
#include "VDevServer.h"
#include "VDevSuperStarCommands.h"
#include "VDevUserCommands.h"
#include "VDevUserDataCommands.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QUrlQuery>

#include <algorithm>

namespace {
// The page window's title strip (64 px: its close button and drag area) may
// lie over the page's top: the heading stands below it.
const char kPageStyle[]
    = "body{margin:0;font-family:'Noto Sans CJK SC',sans-serif;font-size:14px;color:#232129}"
      "h1{margin:0;padding:72px 0 12px;text-align:center;font-size:20px}"
      "h2{margin:18px 20px 8px;font-size:15px}"
      ".card{display:flex;align-items:center;margin:0 20px;padding:14px 16px;border-radius:14px;background:#fff;"
      "box-shadow:0 2px 8px rgba(0,0,0,.12)}"
      ".card img,.face{width:56px;height:56px;border-radius:50%;flex:none;background:#ddd;object-fit:cover}"
      ".card div{margin-left:14px;min-width:0}.card b{display:block;font-size:16px;overflow-wrap:anywhere}"
      ".card span{display:block;margin-top:4px;color:rgba(0,0,0,.55);font-size:13px}"
      "ol{margin:0 20px;padding:0;list-style:none}"
      "li{display:flex;align-items:center;padding:7px 0;border-bottom:1px solid rgba(0,0,0,.08)}"
      "li .no{width:28px;flex:none;text-align:center;font-weight:bold;color:#FF6A3D}"
      "li img,li .face{width:36px;height:36px;margin-right:10px}"
      "li .name{flex:1;min-width:0;overflow:hidden;text-overflow:ellipsis;white-space:nowrap}"
      "li .value{flex:none;margin-left:8px;color:rgba(0,0,0,.55)}"
      "li.me{background:rgba(255,211,107,.25)}"
      "p.note{margin:14px 20px;text-align:center;color:rgba(0,0,0,.5);font-size:13px}"
      "body{box-sizing:border-box;min-height:100vh;padding-bottom:72px}button{font-family:inherit}";

QString escaped(const QString& text)
{
    // Escapes angle brackets, the ampersand and the double quote but not the single quote, so
    // attributes that take such text have to stand in double quotes.
    return text.toHtmlEscaped();
}

// closeControl: the page shows its own "关闭" (pages of windows without a title bar).
VDevHttpReply pageReply(int status, const QString& title, const QString& style, const QString& body,
                        bool closeControl = true)
{
    VDevHttpReply reply;
    reply.status = status;
    reply.contentType = QByteArrayLiteral("text/html; charset=utf-8");
    // The title is escaped here; style and body go in as they are, so callers escape the data in
    // them. One arg call fills all markers in a single pass, so percent signs in the CSS or in a
    // user's text aren't taken for markers. The page's own style follows kPageStyle and so wins
    // over a shared rule of the same weight.
    reply.body = QStringLiteral("<!DOCTYPE html>\n<html lang=\"zh\"><head><meta charset=\"utf-8\"><title>%1</title>"
                                "<style>%2%3</style></head>\n<body><h1>%1</h1>\n%4\n%5</body></html>\n")
                     .arg(escaped(title), QLatin1String(kPageStyle), style, body,
                          closeControl ? QStringLiteral("<script src=\"/h5/pageclose.js\"></script>") : QString())
                     .toUtf8();
    return reply;
}

QString queryItem(const VDevHttpRequest& request, const char* key)
{
    // A missing key gives an empty string, which callers take as not given. FullyDecoded returns
    // the plain characters, so the value has to be escaped before it goes into HTML.
    return request.query.queryItemValue(QLatin1String(key), QUrl::FullyDecoded);
}

// The viewer is the page's session, never a user id of the query.
QString viewerOf(VDevServer& server, const QString& sessionId)
{
    // An empty, unknown or ended session gives an empty id, which the pages treat as a viewer who
    // isn't signed in.
    return sessionId.isEmpty() ? QString() : server.accounts().userOfSession(sessionId);
}

// The anchor of a room id (a room's own id or its anchor's); "" when unknown.
QString pageAnchorOf(VDevServer& server, const QString& id)
{
    if (id.isEmpty())
        return QString();
    // findAccount also matches phone numbers, so the id is compared again; a phone number isn't
    // taken for an anchor id and goes on to the room lookup. The account's isSignAnchor flag plays
    // no part here.
    const VDevAccounts::User* user = server.accounts().findAccount(id);
    if (user && user->userId == id)
        return id;
    return VDevRoomEffectCommands::roomOf(server, id).value(QStringLiteral("anchorId")).toString();
}

// The anchor of the page's "anchorId" (else its "roomId") and the viewer of its session.
struct AnchorView
{
    QString anchorId;
    QString viewerId;
};

AnchorView anchorViewOf(VDevServer& server, const VDevHttpRequest& request)
{
    AnchorView view { pageAnchorOf(server, queryItem(request, "anchorId")),
                      viewerOf(server, queryItem(request, "sessionId")) };
    // roomId is tried when anchorId is missing and also when it names nobody, so an address with
    // an unknown anchorId can still find the anchor through its room.
    if (view.anchorId.isEmpty())
        view.anchorId = pageAnchorOf(server, queryItem(request, "roomId"));
    return view;
}

// A page of an anchor; a note when the address names none (the page still loads).
VDevHttpReply anchorPage(VDevServer& server, const VDevHttpRequest& request, const QString& title,
                         VDevHttpReply (*page)(VDevServer&, const AnchorView&))
{
    const AnchorView view = anchorViewOf(server, request);
    // Past this check, the handler passed as page can rely on a non-empty anchorId. The title
    // given to this function is used for the note alone; fansPage and starPage set their own, so a
    // changed title has to be changed in both places.
    if (view.anchorId.isEmpty())
        return pageReply(200, title, QString(), QStringLiteral("<p class=\"note\">主播不存在</p>"));
    return page(server, view);
}

QString pageNameOf(VDevServer& server, const QString& userId, const QString& viewerId, const QString& given = QString())
{
    // The cloak is checked before the given name; the other way round, a name taken from a ranking
    // or a table would reveal the hidden user.
    if (VDevUserDataCommands::hiddenFrom(server, userId, viewerId))
        return VDevUserDataCommands::cloakedName();
    if (!given.isEmpty())
        return given;
    // Without a given name the account's nickname is used. The id comparison keeps out a match by
    // phone number, and an unknown user gets an empty name.
    const VDevAccounts::User* user = server.accounts().findAccount(userId);
    return user && user->userId == userId ? user->nickname : QString();
}

// A picture path of the data under "/res/"; "" for one of another host.
QString dataPicture(const QString& path)
{
    // A colon would start a scheme and a double slash a host, so a path with either is refused and
    // the caller shows its fallback.
    if (path.isEmpty() || path.contains(QLatin1String("//")) || path.contains(QLatin1Char(':')))
        return QString();
    // A missing leading slash is added: app/a.png and /app/a.png both give /res/app/a.png.
    return QStringLiteral("/res") + (path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path);
}

// The user's own picture under "/res/", or the default one of the number.
QString pageAvatarOf(VDevServer& server, const QString& userId)
{
    const QString own
        = dataPicture(VDevUserDataCommands::userEntry(server, userId).value(QStringLiteral("thirdIconurl")).toString());
    // The last three characters of the id pick the default picture: user 10002 gets
    // /res/app/logo/user/randomMale/M002. It also stands in when the user's own path was refused
    // by dataPicture.
    return own.isEmpty() ? dataPicture(QStringLiteral("/app/logo/user/randomMale/M%1").arg(userId.right(3))) : own;
}

// A cloaked user has no picture.
QString faceHtml(const QString& picture)
{
    // The empty span gets the size of a picture through the face class, so the text beside it
    // stays aligned.
    return picture.isEmpty() ? QStringLiteral("<span class=\"face\"></span>")
                             : QStringLiteral("<img src=\"%1\" alt=\"\">").arg(escaped(picture));
}

QString userFace(VDevServer& server, const QString& userId, const QString& viewerId)
{
    // The cloak is tested before a picture is looked up. Even the default picture would give away
    // the last three characters of a hidden user's id.
    return faceHtml(VDevUserDataCommands::hiddenFrom(server, userId, viewerId) ? QString()
                                                                               : pageAvatarOf(server, userId));
}

QString anchorCard(VDevServer& server, const QString& anchorId, const QString& viewerId, const QString& line)
{
    // line goes in as HTML, so callers escape the data in it, as fansPage does with the group
    // name. The anchor's name is escaped here.
    return QStringLiteral("<div class=\"card\">%1<div><b>%2</b><span>%3</span></div></div>")
        .arg(userFace(server, anchorId, viewerId), escaped(pageNameOf(server, anchorId, viewerId)), line);
}

QString listRow(int number, const QString& face, const QString& name, const QString& value, bool own)
{
    // face is finished HTML from faceHtml or userFace, while name and value are plain text and
    // escaped here; text that was escaped before would show its entities. own highlights the row
    // through the me class.
    return QStringLiteral("<li%1><span class=\"no\">%2</span>%3<span class=\"name\">%4</span>"
                          "<span class=\"value\">%5</span></li>")
        .arg(own ? QStringLiteral(" class=\"me\"") : QString(), QString::number(number), face, escaped(name),
             escaped(value));
}

// ---- Fans club ----

const char kFansStyle[] = "body{background:linear-gradient(#FDEFFF,#DEF5FF)}h1{color:#6C6BFF}"
                          ".options{display:flex;flex-wrap:wrap;gap:8px;margin:0 20px}"
                          ".options button{flex:1 1 40%;padding:8px 4px;border:1px solid #C878FF;border-radius:10px;"
                          "background:#fff;color:#6C6BFF;font-size:13px;cursor:pointer}"
                          ".options button.on{background:#F1E6FF;font-weight:bold}"
                          "#join{display:block;margin:14px auto 0;min-width:160px;height:38px;border:0;"
                          "border-radius:19px;background:linear-gradient(90deg,#C878FF,#6C6BFF);color:#fff;"
                          "font-size:15px;cursor:pointer}#result{min-height:18px;color:#FF4D6A}";

// The script of the join control: the chosen duration is posted with the
// page's session; a purchase made refreshes the client's fans badge and the page.
const char kFansScript[]
    = "<script>(function(){var query=new URLSearchParams(location.search);var chosen='1';"
      "var buttons=document.querySelectorAll('.options button');"
      "function choose(b){chosen=b.getAttribute('data-id');buttons.forEach(function(o){o.className=o===b?'on':'';});}"
      "buttons.forEach(function(b){b.addEventListener('click',function(){choose(b);});});"
      "if(buttons.length)choose(buttons[0]);var join=document.getElementById('join');if(!join)return;"
      "join.addEventListener('click',function(){var result=document.getElementById('result');"
      "var form=new URLSearchParams();form.set('sessionId',query.get('sessionId')||'');"
      "form.set('anchorId',join.getAttribute('data-anchor'));form.set('id',chosen);"
      "fetch('%1',{method:'POST',body:form}).then(function(r){return r.json();}).then(function(answer){"
      "result.textContent=answer.text||'';if(answer.code!==1)return;"
      "if(window.cvPageBridge)window.cvPageBridge.JsToCpp(JSON.stringify({action:20}));"
      "setTimeout(function(){location.reload();},800);})"
      ".catch(function(){result.textContent='网络异常，请稍后再试';});});})();</script>";

QString fansStatus(VDevServer& server, const QString& anchorId, const QString& viewerId)
{
    // The order of the checks matters: overtimeOf is asked only for a signed-in viewer who isn't
    // the anchor.
    if (viewerId.isEmpty())
        return QStringLiteral("登录后即可加入粉丝团");
    if (viewerId == anchorId)
        return QStringLiteral("这是你的粉丝团");
    const qint64 overtime = VDevFansCommands::overtimeOf(server, anchorId, viewerId);
    // overtime is the end of the membership in milliseconds since 1970. One that ends exactly now
    // counts as over, in line with fansJoinBlock and fansJoin, which ask for an end later than
    // now.
    if (overtime <= QDateTime::currentMSecsSinceEpoch())
        return QStringLiteral("你还不是粉丝团成员");
    // Formatted in the server's local time zone, so the day shown can differ from that in UTC.
    return QStringLiteral("你是粉丝团成员，有效期至 %1")
        .arg(QDateTime::fromMSecsSinceEpoch(overtime).toString(QStringLiteral("yyyy-MM-dd")));
}

QString fansJoinBlock(VDevServer& server, const QString& anchorId, const QString& viewerId)
{
    // Without this block the page has no join button, and kFansScript stops when it doesn't find
    // one.
    if (viewerId.isEmpty() || viewerId == anchorId)
        return QString();
    QString options;
    // One button for each row of the table. Its data-id is what the script posts as id and
    // fansJoin hands to the purchase. id and price go through QVariant, so the table may hold them
    // as numbers or as strings.
    for (const QJsonValue& value : server.dataTables().rows(QStringLiteral("FansConfig.json"))) {
        const QJsonObject row = value.toObject();
        options += QStringLiteral("<button type=\"button\" data-id=\"%1\">%2 · %3钻石</button>")
                       .arg(escaped(row.value(QStringLiteral("id")).toVariant().toString()),
                            escaped(row.value(QStringLiteral("name")).toString()),
                            escaped(row.value(QStringLiteral("price")).toVariant().toString()));
    }
    // A running membership changes only the label: the same button and the same command renew it.
    const bool member = VDevFansCommands::overtimeOf(server, anchorId, viewerId) > QDateTime::currentMSecsSinceEpoch();
    return QStringLiteral("<h2>选择时长</h2><div class=\"options\">%1</div>"
                          "<button id=\"join\" type=\"button\" data-anchor=\"%2\">%3</button>"
                          "<p class=\"note\" id=\"result\"></p>")
        .arg(options, escaped(anchorId), member ? QStringLiteral("续费粉丝团") : QStringLiteral("加入粉丝团"));
}

VDevHttpReply fansPage(VDevServer& server, const AnchorView& view)
{
    const QString title = QStringLiteral("粉丝团");
    const QString& anchorId = view.anchorId;
    const QString& viewerId = view.viewerId;
    const QList<VDevFansCommands::Guard> members = VDevFansCommands::membersByContribution(server, anchorId);
    const QString group = VDevFansCommands::groupName(server, anchorId);
    // The group name is escaped here because anchorCard takes the line as HTML. A group without a
    // name shows the member count alone.
    const QString line = QStringLiteral("%1%2 位成员")
                             .arg(group.isEmpty() ? QString() : QStringLiteral("「%1」· ").arg(escaped(group)))
                             .arg(members.size());
    // The first rows, and the viewer's own row below them.
    QString list;
    // The loop can't stop at kFansRows, since the viewer may come later in the list. Skipped
    // members still count: a viewer at index 119 gets number 120, the true place.
    for (int i = 0; i < members.size(); ++i) {
        const VDevFansCommands::Guard& member = members.at(i);
        if (i >= VDevActivityPages::kFansRows && member.userId != viewerId)
            continue;
        // The member's stored nickName is handed to pageNameOf, which prefers it to the account's
        // nickname unless the member is hidden from this viewer.
        list += listRow(i + 1, userFace(server, member.userId, viewerId),
                        pageNameOf(server, member.userId, viewerId, member.nickName),
                        QStringLiteral("贡献 %1").arg(member.contribute), member.userId == viewerId);
    }
    // The parts are finished HTML, so only the status text is escaped here. The script comes last
    // because it looks up the buttons as soon as it runs; placed before them, it would find none.
    const QString body = anchorCard(server, anchorId, viewerId, line)
        + QStringLiteral("<p class=\"note\">%1</p>").arg(escaped(fansStatus(server, anchorId, viewerId)))
        + fansJoinBlock(server, anchorId, viewerId) + QStringLiteral("<h2>粉丝团成员</h2>")
        + (list.isEmpty() ? QStringLiteral("<p class=\"note\">还没有成员，快来成为第一位真爱粉</p>")
                          : QStringLiteral("<ol>%1</ol>").arg(list))
        + QString::fromLatin1(kFansScript).arg(QLatin1String(VDevActivityPages::kFansJoinPath));
    return pageReply(200, title, QLatin1String(kFansStyle), body);
}

// The purchase of a guard duration for the page's session, as the client's card sends it.
VDevHttpReply fansJoin(VDevServer& server, const VDevHttpRequest& request)
{
    // The script posts a form-encoded body, which has the syntax of a URL query, so QUrlQuery can
    // take it apart.
    const QUrlQuery form(QString::fromUtf8(request.body));
    const QString sessionId = form.queryItemValue(QStringLiteral("sessionId"), QUrl::FullyDecoded);
    const QString anchorId = pageAnchorOf(server, form.queryItemValue(QStringLiteral("anchorId"), QUrl::FullyDecoded));
    const QString viewerId = viewerOf(server, sessionId);
    // Read before the purchase: afterwards the end time lies in the future for a new member too,
    // and a first join would be reported as a renewal.
    const bool member = VDevFansCommands::overtimeOf(server, anchorId, viewerId) > QDateTime::currentMSecsSinceEpoch();
    // The buyer is the user of the session. The form names the session, the anchor and the
    // duration, but no user id.
    const VDevReply reply = server.runForSession(
        sessionId, QStringLiteral("ShopCmd.buyFansGroup"),
        { { QStringLiteral("id"), form.queryItemValue(QStringLiteral("id"), QUrl::FullyDecoded) },
          { QStringLiteral("anchorId"), anchorId } });
    QString text = reply.text;
    // Code 1 is success, which the script also tests for before it reloads the page. A failure
    // without a signed-in viewer gets the login text; other failures keep the text of the
    // command's reply.
    if (reply.code == 1)
        text = member ? QStringLiteral("续费成功") : QStringLiteral("加入成功");
    else if (viewerId.isEmpty())
        text = QStringLiteral("登录已失效，请重新登录");
    // The HTTP status is 200 for a refused purchase as well, as the script reads the outcome from
    // code in the JSON.
    return jsonHttpReply(200, { { QStringLiteral("code"), reply.code }, { QStringLiteral("text"), text } });
}

// ---- Star value ----

const char kStarStyle[] = "body{background:#1d1440;color:#fff}h1{color:#FEFF78}h2{color:#FEFF78}"
                          ".card{background:rgba(255,255,255,.1);color:#fff}.card span{color:#FFE9A8}"
                          "li{border-color:rgba(255,255,255,.12)}li .value{color:#FEFF78}"
                          "li.me{background:rgba(254,255,120,.18)}p.note{color:rgba(255,255,255,.6)}";

// The badge's levels: the lowest value of each.
int starLevel(qint64 value)
{
    // Has to stay in ascending order, since the loop keeps the last index whose value is reached:
    // 21999 gives level 1, 22000 gives 2, and 1522000 or more gives 5. The loop's bound of 6 is
    // the number of entries, so a new level needs both changed.
    static const qint64 kLowest[] = { 0, 2000, 22000, 122000, 522000, 1522000 };
    int level = 0;
    for (int i = 1; i < 6; ++i) {
        if (value >= kLowest[i])
            level = i;
    }
    return value <= 0 ? 0 : level;
}

// As the badge writes it: 1.2w from 10000 on.
QString starText(qint64 value)
{
    if (value < 10000)
        return QString::number(value);
    // The second decimal is cut off, not rounded: 12900 is formatted as 1.29 and becomes 1.2w. A
    // round 10000 gives 1.0w.
    QString text = QString::number(double(value) / 10000, 'f', 2);
    text.chop(1);
    return text + QLatin1Char('w');
}

VDevHttpReply starPage(VDevServer& server, const AnchorView& view)
{
    const QString title = QStringLiteral("主播星值");
    const QString& anchorId = view.anchorId;
    const QString& viewerId = view.viewerId;
    QList<QPair<qint64, QString>> ranked;
    for (const VDevAccounts::User& user : server.accounts().users()) {
        // Only users with isSignAnchor are ranked. The page can be opened for another user, who
        // then has no place.
        if (user.isSignAnchor)
            ranked.append({ VDevSuperStarCommands::starValue(server, user.userId), user.userId });
    }
    // Highest value first. The stable sort leaves anchors with equal values in the order of
    // users(), so their places don't change from one load to the next.
    std::stable_sort(
        ranked.begin(), ranked.end(),
        [](const QPair<qint64, QString>& a, const QPair<qint64, QString>& b) { return a.first > b.first; });
    QString list;
    // Counts from 1, and 0 means not ranked. The loop runs through the whole list, past
    // kStarRankRows, because the page's anchor may stand below the rows shown.
    int place = 0;
    for (int i = 0; i < ranked.size(); ++i) {
        if (ranked.at(i).second == anchorId)
            place = i + 1;
        // The highlighted row is that of the page's anchor here, not that of the viewer as on the
        // fans page.
        if (i < VDevActivityPages::kStarRankRows)
            list += listRow(i + 1, userFace(server, ranked.at(i).second, viewerId),
                            pageNameOf(server, ranked.at(i).second, viewerId), starText(ranked.at(i).first),
                            ranked.at(i).second == anchorId);
    }
    // Asked for again instead of being taken from ranked, as the anchor may not be in that list.
    const qint64 value = VDevSuperStarCommands::starValue(server, anchorId);
    // A value of 23000 at place 3 reads 星值 2.3w · Lv.2 · 第3名; without a place the last part is
    // left out.
    const QString line = QStringLiteral("星值 %1 · Lv.%2%3")
                             .arg(starText(value))
                             .arg(starLevel(value))
                             .arg(place > 0 ? QStringLiteral(" · 第%1名").arg(place) : QString());
    const QString body = anchorCard(server, anchorId, viewerId, line)
        + QStringLiteral("<p class=\"note\">每收到一份心愿礼物，星值随之增长。</p><h2>星值榜</h2><ol>%1</ol>")
              .arg(list);
    // Its window has a title bar with a close button.
    return pageReply(200, title, QLatin1String(kStarStyle), body, false);
}

// ---- Activity rain ----

const char kRainStyle[] = "body{background:linear-gradient(#C8233A,#8E1426);color:#fff}h1{color:#FFD36B}"
                          ".card{background:rgba(255,255,255,.12);color:#fff}.card img{border-radius:12px}"
                          ".card span{color:#FFE27A}li{border-color:rgba(255,255,255,.15)}li .value{color:#FFD36B}"
                          "li.me{background:rgba(255,211,107,.25)}p.note{color:#FFE27A}";

VDevHttpReply rainPage(VDevServer& server, const VDevHttpRequest& request, const QString& title)
{
    const QString rainId = queryItem(request, "rainId");
    // The id comes from the address, so it is checked before the ranking is read. An unknown one
    // still gets a styled page with status 200 and a note.
    if (!VDevActivityRainCommands::isKnownRain(rainId))
        return pageReply(200, title, QLatin1String(kRainStyle), QStringLiteral("<p class=\"note\">活动不存在</p>"));
    const QString viewerId = viewerOf(server, queryItem(request, "sessionId"));
    const QVariantList ranks = VDevActivityRainCommands::awardRanking(server, rainId, viewerId);
    QString list;
    QString own;
    for (int i = 0; i < ranks.size(); ++i) {
        const QVariantMap row = ranks.at(i).toMap();
        const QString userId = row.value(QStringLiteral("userId")).toString();
        const QString head = row.value(QStringLiteral("headUrl")).toString();
        // Plain text at this point: listRow escapes it for the list, and the card below escapes
        // own itself, as it builds its HTML directly.
        const QString award = QStringLiteral("%1 ×%2").arg(row.value(QStringLiteral("awardName")).toString(),
                                                           row.value(QStringLiteral("awardTime")).toString());
        if (userId == viewerId)
            own = award;
        // headUrl is joined as a path below /res/ and so needs no leading slash of its own; an
        // empty one gives the blank face.
        list += listRow(i + 1, faceHtml(head.isEmpty() ? QString() : QStringLiteral("/res/") + head),
                        row.value(QStringLiteral("nickName")).toString(), award, userId == viewerId);
    }
    // The card names the viewer's award when one of the rows is the viewer's, and otherwise the
    // number of rows in the ranking.
    const QString prize
        = QStringLiteral("<div class=\"card\"><img src=\"%1a150_award.png\" alt=\"\"><div><b>幸运礼盒</b>"
                         "<span>%2</span></div></div>")
              .arg(QLatin1String(VDevActivityRainCommands::kSkinPrefix),
                   own.isEmpty() ? QStringLiteral("共 %1 位观众抢到奖励").arg(ranks.size())
                                 : QStringLiteral("恭喜你抢到 %1").arg(escaped(own)));
    const QString body = prize
        + (list.isEmpty() ? QStringLiteral("<p class=\"note\">这一场活动雨无人抢到奖励</p>")
                          : QStringLiteral("<h2>获奖名单</h2><ol>%1</ol>").arg(list));
    return pageReply(200, title, QLatin1String(kRainStyle), body);
}

// ---- Week stars and the true-love freeze frame ----

const char kDarkStyle[] = "body{background:linear-gradient(#3B2A6B,#2b1d4a);color:#fff}h2{color:#FFD36B}"
                          ".card{background:rgba(255,255,255,.1);color:#fff}.card span{color:#FFD36B}"
                          "li{border-color:rgba(255,255,255,.12)}li .value{color:#FFD36B}"
                          "li.me{background:rgba(255,211,107,.2)}p.note{color:rgba(255,255,255,.75)}";

// Last week's title holders of each week-star gift: the anchor and the user who named it.
VDevHttpReply weekStarPage(VDevServer& server, const VDevHttpRequest& request)
{
    const QString viewerId = viewerOf(server, queryItem(request, "sessionId"));
    const QJsonObject table = VDevUserCommands::weekStarTable();
    QString body;
    // The keys of the table are gift ids, which find the gift's name in GiftList.json. Each gift
    // gets its own heading and list.
    for (auto it = table.constBegin(); it != table.constEnd(); ++it) {
        const QJsonObject entry = it.value().toObject();
        const QString gift = server.dataTables()
                                 .row(QStringLiteral("GiftList.json"), it.key())
                                 .value(QStringLiteral("name"))
                                 .toString();
        const QString anchorId = entry.value(QStringLiteral("anchorId")).toString();
        const QString userId = entry.value(QStringLiteral("userId")).toString();
        // Needed for the picture only; pageNameOf checks the cloak itself for the name.
        const bool hidden = VDevUserDataCommands::hiddenFrom(server, userId, viewerId);
        // Converted to an integer because QString::number writes a large double with an exponent:
        // 1234567 would read 1.23457e+06.
        const QString score = QString::number(qint64(entry.value(QStringLiteral("score")).toDouble()));
        // Both rows carry number 1, as a gift has one anchor and one user as title holders rather
        // than a ranking. A gift without a name in the table gets a general heading.
        body += QStringLiteral("<h2>%1</h2><ol>%2%3</ol>")
                    .arg(escaped(gift.isEmpty() ? QStringLiteral("本周周星") : gift),
                         listRow(1, faceHtml(dataPicture(entry.value(QStringLiteral("anchorAvatar")).toString())),
                                 pageNameOf(server, anchorId, viewerId,
                                            entry.value(QStringLiteral("anchorNickName")).toString()),
                                 QStringLiteral("周星主播 · %1").arg(score), false),
                         listRow(1,
                                 faceHtml(hidden ? QString()
                                                 : dataPicture(entry.value(QStringLiteral("userAvatar")).toString())),
                                 pageNameOf(server, userId, viewerId,
                                            entry.value(QStringLiteral("userNickName")).toString()),
                                 QStringLiteral("冠名用户"), userId == viewerId));
    }
    body += QStringLiteral("<p class=\"note\">本周收到周星礼物最多的主播摘得周星，送出最多的用户获得冠名。</p>");
    return pageReply(200, QStringLiteral("周星榜"), QLatin1String(kDarkStyle), body);
}

// The receiver of a freeze frame ("receiverId"), else the room's anchor.
VDevHttpReply capturePage(VDevServer& server, const VDevHttpRequest& request)
{
    // The anchor is resolved here and not through anchorPage, because this page also works without
    // one: the receiver comes first, then the anchor, and with neither only the note is shown.
    const AnchorView view = anchorViewOf(server, request);
    const QString receiverId = queryItem(request, "receiverId");
    const VDevAccounts::User* receiver = server.accounts().findAccount(receiverId);
    QString body;
    // An empty receiverId finds no account, and the comparison refuses a match by phone number.
    if (receiver && receiver->userId == receiverId)
        body = anchorCard(server, receiverId, view.viewerId, QStringLiteral("收到了真爱定格"));
    else if (!view.anchorId.isEmpty())
        body = anchorCard(server, view.anchorId, view.viewerId, QStringLiteral("当前主播"));
    body += QStringLiteral("<p class=\"note\">为主播送出真爱礼物，即可定格你们的真爱瞬间。</p>");
    return pageReply(200, QStringLiteral("真爱定格"), QLatin1String(kDarkStyle), body);
}

// ---- Other activity pages ----

struct ActivityPage
{
    // rows reads this as Latin-1, while activityPage decodes title and text as UTF-8, so only
    // those two may hold Chinese characters.
    const char* path;
    const char* title;
    // Goes into the page as HTML without escaping, so a special character here has to be written
    // as an entity; title is escaped by pageReply.
    const char* text;
};

// rows registers a GET route for each entry, so a page that needs no more than a title and a text
// is added here alone.
const ActivityPage kTitledPages[] = {
    { "/h5/activity/headline/index.html", "头条争夺", "为主播送出礼物，助力主播登上头条。" },
    { "/h5/activity/blindbox/index.html", "盲盒任务", "完成今日任务，即可领取盲盒奖励。" },
    { "/h5/activity/rain/index.html", "活动雨", "活动雨开启后，点击落下的礼盒即可领取奖励。" },
    { "/h5/2022/exploreMagic/explorePop/index.html", "魔法探索", "探索魔法宝藏，赢取限定奖励。" },
    { "/h5/propShMall/whoProphet/index.html", "谁是预言家", "预言对决的结果，猜中即得奖励。" },
    { "/h5/h5/2022/spiritTreas/roomListSpirit/index.html", "灵宝房间", "正在开启灵宝的房间，快去寻宝吧。" },
    { "/h5/activity/countdown/index.html", "倒计时宝箱", "倒计时结束即可开启宝箱。" },
    { "/h5/activity/luckyBag/double.html", "福袋翻倍", "翻倍时段内开启福袋，奖励翻倍。" },
    { "/h5/activity/annual/rule.html", "年度盛典规则", "年度盛典期间送出的礼物计入主播的年度积分。" },
    // The small banner's jump pages and the angel ranking.
    { "/h5/activity/annual.html", "年度盛典", "为喜欢的主播助力，争夺年度荣耀。" },
    { "/h5/activity/weekStar.html", "周星挑战", "送出本周的周星礼物，助力主播摘得周星。" },
    { "/h5/activity/banner/summer.html", "夏日活动", "本期活动已结束，敬请期待下一期。" },
    { "/h5/h5/2022/starEnergyPlan/index.html", "星能计划", "收集星能，为主播点亮星光。" },
    { "/h5/activity/angel/rank.html", "天使榜", "守护主播的天使们在这里排名。" },
};

VDevHttpReply activityPage(VDevServer& server, const VDevHttpRequest& request, const ActivityPage& page)
{
    const AnchorView view = anchorViewOf(server, request);
    const QString& anchorId = view.anchorId;
    const QString& viewerId = view.viewerId;
    const QString text = QStringLiteral("<p class=\"note\">%1</p>").arg(QString::fromUtf8(page.text));
    // Without a known anchor the page shows its text alone, so these addresses also work with no
    // query at all.
    const QString body
        = anchorId.isEmpty() ? text : anchorCard(server, anchorId, viewerId, QStringLiteral("当前主播")) + text;
    return pageReply(200, QString::fromUtf8(page.title), QLatin1String(kDarkStyle), body);
}
} // namespace

VDevModuleRows VDevActivityPages::rows(VDevServer& server)
{
    VDevModuleRows rows;
    // The handlers keep this pointer and run later, on each request, so the server has to outlive
    // the rows.
    VDevServer* self = &server;
    const QString get = QStringLiteral("GET");
    // anchorPage resolves the anchor and the viewer first and calls fansPage only when there is an
    // anchor; the star page below is bound the same way.
    rows.http(get, QLatin1String(kFansPage),
              [self](const VDevHttpRequest& r) { return anchorPage(*self, r, QStringLiteral("粉丝团"), &fansPage); });
    // The path is the constant that fansPage also writes into its script, so the button and this
    // route stay in step when it changes.
    rows.http(QStringLiteral("POST"), QLatin1String(kFansJoinPath),
              [self](const VDevHttpRequest& r) { return fansJoin(*self, r); });
    rows.http(get, QLatin1String(kStarPage),
              [self](const VDevHttpRequest& r) { return anchorPage(*self, r, QStringLiteral("主播星值"), &starPage); });
    rows.http(get, QLatin1String(kRainAwardPage),
              [self](const VDevHttpRequest& r) { return rainPage(*self, r, QStringLiteral("活动雨奖励")); });
    // The same handler as for the award page; the two addresses differ in their title only.
    rows.http(get, QLatin1String(kRainRankPage),
              [self](const VDevHttpRequest& r) { return rainPage(*self, r, QStringLiteral("活动雨排行")); });
    rows.http(get, QStringLiteral("/h5/2022/weekStarRank/index.html"),
              [self](const VDevHttpRequest& r) { return weekStarPage(*self, r); });
    rows.http(get, QStringLiteral("/h5/capture/index.html"),
              [self](const VDevHttpRequest& r) { return capturePage(*self, r); });
    // Each handler holds its own copy of the entry, which is just three pointers to string
    // literals that live as long as the program.
    for (const ActivityPage& page : kTitledPages)
        rows.http(get, QLatin1String(page.path),
                  [self, page](const VDevHttpRequest& r) { return activityPage(*self, r, page); });
    return rows;
}
