/*
 * Serves the box of two joined rooms and its awards from demo records, overlaid with what changed
 * while the server ran. Both commands first turn the room id into its record, then take the
 * current box through micBoxCurrent; the query adds the asking user's opened marks, and the open
 * request writes them. setBox and notePush change the same shared state and move themselves to the
 * server thread first. Boxes may be stored under a live room's id or its record's id, while opened
 * marks go by the record's id, so both ids see the same marks.
 */
#include "VDevConnectMicBoxCommands.h"

#include "VDevAccounts.h"
#include "VDevHttpReply.h"
#include "VDevHttpRequest.h"
#include "VDevPictures.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevRoomDataCommands.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"

#include <QColor>
#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPainter>
#include <QPainterPath>
#include <QPair>
#include <QSet>

namespace {

// The boxes set at run time or by a connection's pushes, by room id (an
// empty map: no box), and per room record the "boxId/userId" pairs opened;
// a child of the server thread's context so that it lives as long.
class ConnectMicBoxes : public QObject
{
public:
    using QObject::QObject;
    // The presence of a key decides, not its content: a stored empty map hides the record's own
    // box, while a missing key lets it show.
    QHash<QString, QVariantMap> boxes;
    // The outer key is the record's id even when a request named the live room; a set stored under
    // a live room's id would not be found by either command.
    QHash<QString, QSet<QString>> opened;
};

// JSON of rooms.json as builder fields: whole numbers as integers at every depth.
QVariant boxValue(const QJsonValue& value)
{
    // 500.0 becomes the integer 500, while 0.5 fails the comparison and falls through to toVariant
    // as a double.
    if (value.isDouble() && value.toDouble() == qint64(value.toDouble()))
        return qint64(value.toDouble());
    if (value.isArray()) {
        QVariantList list;
        for (const QJsonValue& element : value.toArray())
            list.append(boxValue(element));
        return list;
    }
    if (value.isObject()) {
        QVariantMap map;
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            map.insert(it.key(), boxValue(it.value()));
        return map;
    }
    return value.toVariant();
}

ConnectMicBoxes& connectMicBoxes(VDevServer& server)
{
    return serverState<ConnectMicBoxes>(server, QStringLiteral("VDevConnectMicBoxes"));
}

// Brings a live room's id and its record's id to one value, so that two ids can be compared as
// rooms. The result is empty when no record answers to the id.
QString micBoxRecordIdOf(VDevServer& server, const QString& roomId)
{
    return VDevRoomDataCommands::dataRecord(server, roomId).value(QStringLiteral("roomId")).toString();
}

// The room's box as the demo data and the run so far made it; empty when none.
QVariantMap micBoxCurrent(VDevServer& server, const QJsonObject& room, const QString& roomId)
{
    const ConnectMicBoxes& set = connectMicBoxes(server);
    const QString recordId = room.value(QStringLiteral("roomId")).toString();
    QVariantMap box = boxValue(room.value(QStringLiteral("connectMicBox"))).toMap();
    // The later match wins: a box stored under the asked id beats one stored under the record's
    // id, and either beats the record's "connectMicBox". When both ids are equal, the second pass
    // repeats the first.
    for (const QString& id : { recordId, roomId }) {
        if (set.boxes.contains(id))
            box = set.boxes.value(id);
    }
    return box;
}

// From now on the record's rooms (its own id and its live room) answer box.
void micBoxReplace(VDevServer& server, const QString& recordId, const QVariantMap& box)
{
    ConnectMicBoxes& set = connectMicBoxes(server);
    // Entries under all ids of the record go first, because micBoxCurrent prefers an entry under
    // the live room's id and would go on answering the old box from it. The iterator comes from
    // erase, as the erased one can't be advanced.
    for (auto it = set.boxes.begin(); it != set.boxes.end();) {
        if (micBoxRecordIdOf(server, it.key()) == recordId)
            it = set.boxes.erase(it);
        else
            ++it;
    }
    set.boxes.insert(recordId, box);
}

// Box 2 opened by user "u7" gives "2/u7". The query and the open request both build their keys
// here, so marks written by one are found by the other.
QString micBoxOpenedKey(int boxId, const QString& userId)
{
    return QStringLiteral("%1/%2").arg(boxId).arg(userId);
}

// A missing side or a missing "userDiamond" counts as 0, so a box with one side filled in still
// has a total.
qint64 micBoxSideDiamonds(const QVariantMap& box, const char* side)
{
    return box.value(QLatin1String(side)).toMap().value(QStringLiteral("userDiamond")).toLongLong();
}

VDevReply answerConnectMicBox(VDevServer& server, const VDevRequest& request)
{
    const QString roomId = requestText(request, "roomId");
    const QJsonObject room = VDevRoomDataCommands::dataRecord(server, roomId);
    if (room.isEmpty())
        return refusalOf(VDevServer::kUnknownRoom, QStringLiteral("房间不存在"));
    QVariantMap box = micBoxCurrent(server, room, roomId);
    if (box.isEmpty()) {
        VDevReply none;
        none.withoutMessage = true;
        return none;
    }
    // What this user opened reads as opened.
    const QSet<QString> opened = connectMicBoxes(server).opened.value(room.value(QStringLiteral("roomId")).toString());
    // The marks go into a copy of the list, never into the stored box: another user asking for the
    // same room still sees the stored status, and the open request can go on testing it.
    QVariantList list = box.value(QStringLiteral("boxList")).toList();
    for (QVariant& entry : list) {
        QVariantMap item = entry.toMap();
        if (opened.contains(micBoxOpenedKey(item.value(QStringLiteral("boxId")).toInt(), request.userId)))
            item.insert(QStringLiteral("boxStatus"), VDevConnectMicBoxCommands::kOpenedStatus);
        entry = item;
    }
    // A box without a "boxList" is answered without one, rather than gaining an empty list.
    if (box.contains(QStringLiteral("boxList")))
        box.insert(QStringLiteral("boxList"), list);
    return replyOf(request, box);
}

// Opens a reached box of the running connection of the user's room, once
// per box and user.
VDevReply answerOpenConnectMicBox(VDevServer& server, const VDevRequest& request)
{
    const QString roomId = requestText(request, "roomId");
    const QJsonObject room = VDevRoomDataCommands::dataRecord(server, roomId);
    if (room.isEmpty())
        return refusalOf(VDevServer::kUnknownRoom, QStringLiteral("房间不存在"));
    const QString recordId = room.value(QStringLiteral("roomId")).toString();
    // A request without a user gets an empty room here and is refused below. The comparison is
    // between record ids, so a user inside the live room may name the record in the request, and
    // the other way round.
    const QString userRoom = request.userId.isEmpty() ? QString() : server.accounts().roomOfUser(request.userId);
    if (userRoom.isEmpty() || micBoxRecordIdOf(server, userRoom) != recordId)
        return refusalOf(VDevConnectMicBoxCommands::kNotInRoom, QStringLiteral("不在该房间"));
    const QVariantMap box = micBoxCurrent(server, room, roomId);
    if (box.isEmpty())
        return refusalOf(VDevConnectMicBoxCommands::kConnectionOver, QStringLiteral("连麦已结束"));
    const int boxId = requestInt(request, "boxId");
    const QVariantList list = box.value(QStringLiteral("boxList")).toList();
    // The two sides' diamonds count together: 300 and 250 make 550, which reaches a box of 500 but
    // not one of 600.
    const qint64 total = micBoxSideDiamonds(box, "inviter") + micBoxSideDiamonds(box, "invitee");
    // The index is kept because the award depends on the box's position in the list, not on its
    // id. With a repeated id, the first entry decides.
    for (int i = 0; i < list.size(); ++i) {
        const QVariantMap item = list.at(i).toMap();
        if (item.value(QStringLiteral("boxId")).toInt() != boxId)
            continue;
        // This reads the stored status, without the user's opened marks. A box this user opened
        // therefore still has status 1 here and gets to the kAlreadyOpened refusal below instead
        // of kBoxNotReady.
        if (item.value(QStringLiteral("boxDiamond")).toLongLong() > total
            || item.value(QStringLiteral("boxStatus")).toInt() != 1)
            return refusalOf(VDevConnectMicBoxCommands::kBoxNotReady, QStringLiteral("宝箱还不能开启"));
        // The reference creates the record's set on first use, so the insert below lands in the
        // shared state and not in a copy.
        QSet<QString>& opened = connectMicBoxes(server).opened[recordId];
        if (opened.contains(micBoxOpenedKey(boxId, request.userId)))
            return refusalOf(VDevConnectMicBoxCommands::kAlreadyOpened, QStringLiteral("您已经开过这个宝箱了"));
        opened.insert(micBoxOpenedKey(boxId, request.userId));
        // Places count from 1, the index from 0: the box at index 0 earns the award of place 1.
        return replyOf(request, VDevConnectMicBoxCommands::awardOf(i + 1));
    }
    return refusalOf(VDevConnectMicBoxCommands::kUnknownBox, QStringLiteral("宝箱不存在"));
}

VDevHttpReply micBoxPage()
{
    QFile page(QStringLiteral(":/devpages/treasurebox.html"));
    VDevHttpReply reply;
    // A page that can't be opened and one that is empty both end as an empty body, which the next
    // line turns into a 404.
    reply.body = page.open(QIODevice::ReadOnly) ? page.readAll() : QByteArray();
    reply.status = reply.body.isEmpty() ? 404 : 200;
    reply.contentType = "text/html; charset=utf-8";
    return reply;
}

// A wrapped present in the award's colour.
QByteArray micBoxAwardPng(const QString& awardId)
{
    // Hashing the id gives each award a colour that stays the same from run to run without a table
    // of colours.
    const QByteArray digest = QCryptographicHash::hash(awardId.toUtf8(), QCryptographicHash::Md5);
    // The first byte is spread over the hues: 128 gives 128 * 359 / 255 = 180. The cast to quint8
    // matters where char is signed, as bytes from 128 up would give a negative hue.
    const QColor paper = QColor::fromHsv(quint8(digest.at(0)) * 359 / 255, 170, 235);
    QImage image(96, 96, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(paper.darker(170), 3));
    painter.setBrush(paper);
    // Later shapes cover earlier ones, so the order is body, lid, ribbon, bow. The lid reaches
    // down to y 48 over the body's top at 44, and the ribbon runs from the lid's top at 32 to the
    // body's bottom at 86.
    painter.drawRoundedRect(QRectF(18, 44, 60, 42), 5, 5);
    painter.setBrush(paper.lighter(120));
    painter.drawRoundedRect(QRectF(12, 32, 72, 16), 4, 4);
    const QColor ribbon(QStringLiteral("#FFD54A"));
    painter.setPen(QPen(ribbon.darker(150), 2));
    painter.setBrush(ribbon);
    painter.drawRect(QRectF(42, 32, 12, 54));
    QPainterPath bow;
    // Two loops start and end at the knot (48, 32); their control points mirror each other about x
    // 48, as 30 and 66 do.
    bow.moveTo(48, 32);
    bow.cubicTo(30, 8, 14, 26, 48, 32);
    bow.moveTo(48, 32);
    bow.cubicTo(66, 8, 82, 26, 48, 32);
    painter.drawPath(bow);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 200));
    painter.drawEllipse(QPointF(80, 16), 4, 4);
    painter.drawEllipse(QPointF(14, 70), 3, 3);
    // Painting ends before the image is encoded, so no painter is still active on it when its
    // pixels are read.
    painter.end();
    return VDevPictures::pngBytes(image);
}

} // namespace

VDevModuleRows VDevConnectMicBoxCommands::rows(VDevServer& server)
{
    VDevModuleRows rows;
    // The handlers keep this pointer, so the server has to outlive the rows.
    VDevServer* s = &server;
    rows.command(QStringLiteral("ActivityCmd.getConnectMicBoxInfo"),
                 [s](const VDevRequest& request) { return answerConnectMicBox(*s, request); });
    rows.command(QStringLiteral("ActivityCmd.openConnectMicBox"),
                 [s](const VDevRequest& request) { return answerOpenConnectMicBox(*s, request); });
    // The listed addresses come from awardOf, so they follow its table. awardPicture itself
    // accepts other ids too and draws them in their own colour.
    rows.prefix(QStringLiteral("GET"), QLatin1String(kAwardPicturePrefix), &awardPicture, [] {
        QStringList paths;
        for (int place = 1; place <= kAwardPlaces; ++place)
            paths << QLatin1String(kAwardPicturePrefix) + awardOf(place).value(QStringLiteral("awardId")).toString()
                    + QStringLiteral(".png");
        return paths;
    });
    rows.http(QStringLiteral("GET"), QLatin1String(kPagePath), [](const VDevHttpRequest&) { return micBoxPage(); });
    return rows;
}

void VDevConnectMicBoxCommands::setBox(VDevServer& server, const QString& roomId, const QVariantMap& box)
{
    // Called from another thread, the method runs itself again on the server thread, where the
    // shared state is used. The captures are references, so they rely on run finishing before it
    // returns.
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setBox(server, roomId, box); });
    ConnectMicBoxes& set = connectMicBoxes(server);
    // Stored under the id as given; unlike micBoxReplace, this leaves an entry under the room's
    // other id in place.
    set.boxes.insert(roomId, box);
    set.opened.remove(micBoxRecordIdOf(server, roomId));
}

void VDevConnectMicBoxCommands::notePush(VDevServer& server, const QString& roomId, const QString& pushName,
                                         const QVariantMap& fields)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { notePush(server, roomId, pushName, fields); });
    const QJsonObject room = roomId.isEmpty() ? QJsonObject() : VDevRoomDataCommands::dataRecord(server, roomId);
    if (room.isEmpty())
        return;
    const QString recordId = room.value(QStringLiteral("roomId")).toString();
    ConnectMicBoxes& set = connectMicBoxes(server);
    // A new box from this push keeps the opened marks, so an update in mid-connection doesn't let
    // a user open the same box id twice.
    if (pushName == QLatin1String("ActivityResult.ConnectMicBoxInfo")) {
        micBoxReplace(server, recordId, fields);
        return;
    }
    if (pushName != QLatin1String("LiveResult.InviteConnectMicBroadcast"))
        return;
    const int type = fields.value(QStringLiteral("type")).toInt();
    // Only a room without a box takes the started one. When type 2 is followed by type 5, the
    // second finds the box already there and leaves it and the opened marks alone.
    if (type == 2 || type == 5) {
        const QVariantMap started = boxValue(room.value(QStringLiteral("startedConnectMicBox"))).toMap();
        if (!started.isEmpty() && micBoxCurrent(server, room, roomId).isEmpty()) {
            micBoxReplace(server, recordId, started);
            set.opened.remove(recordId);
        }
    } else if (type == 3 || type == 7 || type == 9) {
        // An empty map is stored instead of dropping the entry; without it the record's
        // "connectMicBox" would show again after the end.
        micBoxReplace(server, recordId, QVariantMap());
        set.opened.remove(recordId);
    }
}

QVariantMap VDevConnectMicBoxCommands::awardOf(int place)
{
    static const QList<QPair<QString, QString>> awards {
        { QStringLiteral("lq_rose"), QStringLiteral("浪漫玫瑰") },
        { QStringLiteral("lq_sports_car"), QStringLiteral("豪华跑车体验卡（7天）") },
        { QStringLiteral("lq_crown"), QStringLiteral("闪耀皇冠") },
    };
    // Places outside the table are pulled to its ends: 0 gives the first award, 7 the third.
    // kAwardPlaces has to match the table's length, as rows counts up to it.
    const QPair<QString, QString> award = awards.value(qBound(1, place, awards.size()) - 1);
    return { { QStringLiteral("awardId"), award.first }, { QStringLiteral("awardName"), award.second } };
}

VDevHttpReply VDevConnectMicBoxCommands::awardPicture(const VDevHttpRequest& request)
{
    // The path is expected to begin with the prefix, which is cut off by length alone.
    // "lq_rose.png" passes the checks and is drawn for "lq_rose"; a bare ".png" or a name with a
    // further slash gets 404.
    const QString name = request.path.mid(QLatin1String(kAwardPicturePrefix).size());
    if (!name.endsWith(QLatin1String(".png")) || name.contains(QLatin1Char('/')) || name.size() <= 4)
        return plainHttpReply(404, "not found");
    VDevHttpReply reply;
    reply.contentType = "image/png";
    reply.body = micBoxAwardPng(name.chopped(4));
    return reply;
}
