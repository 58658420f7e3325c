/*
 * Serves the hall page over HTTP: the page and its two scripts come from the program's built-in Qt
 * resources, and rooms.json is built from the server's room list. The paths share one folder, so
 * the page can reach its scripts and data by relative names. The room list is put together anew
 * for each request, while the resource replies depend only on the built-in files.
 */
#include "VDevHallPage.h"

#include "VDevServer.h"
#include "VDevServerThread.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QWebChannel>

namespace {
// Keeps the web channel library (holder of the client script) loaded.
const QMetaObject* const volatile kHallChannelModule = &QWebChannel::staticMetaObject;

const char kHallFolder[] = "/h5/h5/pcVideoList/";

VDevHttpReply resourceReply(const QString& resource, const QByteArray& contentType)
{
    QFile file(resource);
    VDevHttpReply reply;
    // A resource that cannot be opened and one that is empty both end as an empty body, which the
    // next line turns into a 404.
    reply.body = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    reply.status = reply.body.isEmpty() ? 404 : 200;
    reply.contentType = contentType;
    return reply;
}
} // namespace

QByteArray VDevHallPage::liveRooms(VDevServer& server)
{
    QJsonArray list;
    QSet<QString> anchors;
    const QJsonArray rooms = server.rooms();
    for (const QJsonValue& value : rooms) {
        const QJsonObject room = value.toObject();
        const QString anchorId = room.value(QStringLiteral("anchorId")).toString();
        // Keeps rooms of type 1 that are live and have an anchor, one per anchor. A missing live
        // entry counts as live. If an anchor has two fitting rooms, the first in list order is
        // shown.
        if (room.value(QStringLiteral("roomType")).toInt() != 1 || !room.value(QStringLiteral("live")).toBool(true)
            || anchorId.isEmpty() || anchors.contains(anchorId))
            continue;
        // Noted only after the checks above, so a room that was skipped as not live does not hide
        // a later live room of the same anchor.
        anchors.insert(anchorId);
        // The values are passed on with the JSON type they have in the room list. A value the room
        // lacks is undefined, and Qt then leaves its key out of the object.
        list.append(QJsonObject { { QStringLiteral("anchorId"), anchorId },
                                  { QStringLiteral("anchorName"), room.value(QStringLiteral("anchorName")) },
                                  { QStringLiteral("title"), room.value(QStringLiteral("title")) },
                                  { QStringLiteral("onlineCount"), room.value(QStringLiteral("onlineCount")) } });
    }
    return QJsonDocument(list).toJson(QJsonDocument::Compact);
}

VDevModuleRows VDevHallPage::rows(VDevServer& server)
{
    VDevModuleRows rows;
    Q_UNUSED(kHallChannelModule);
    const QString folder = QLatin1String(kHallFolder);
    const QByteArray script = QByteArrayLiteral("application/javascript; charset=utf-8");
    rows.http(QStringLiteral("GET"), folder + QStringLiteral("index.html"), [](const VDevHttpRequest&) {
        return resourceReply(QStringLiteral(":/devpages/hall.html"), QByteArrayLiteral("text/html; charset=utf-8"));
    });
    rows.http(QStringLiteral("GET"), folder + QStringLiteral("hall.js"),
              [script](const VDevHttpRequest&) { return resourceReply(QStringLiteral(":/devpages/hall.js"), script); });
    rows.http(QStringLiteral("GET"), folder + QStringLiteral("qwebchannel.js"), [script](const VDevHttpRequest&) {
        return resourceReply(QStringLiteral(":/qtwebchannel/qwebchannel.js"), script);
    });
    // The handler copies this pointer and calls liveRooms when a request comes in, so the server
    // has to outlive the rows.
    VDevServer* s = &server;
    rows.http(QStringLiteral("GET"), folder + QStringLiteral("rooms.json"), [s](const VDevHttpRequest&) {
        VDevHttpReply reply;
        reply.contentType = QByteArrayLiteral("application/json; charset=utf-8");
        reply.body = liveRooms(*s);
        return reply;
    });
    return rows;
}
