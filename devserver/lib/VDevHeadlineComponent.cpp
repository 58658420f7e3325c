#include "VDevHeadlineComponent.h"

#include "VDevHeadlineCommands.h"
#include "VDevHttpReply.h"
#include "VDevJsonFields.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"

#include <QHash>
#include <QJsonObject>
#include <QObject>

namespace {

const QString kComponentPush = QStringLiteral("HeadLineResult.HeadLineRoomComponent");

struct HeadlineAnswer
{
    VDevHeadlineComponent::Mode mode = VDevHeadlineComponent::Mode::Demo;
    QVariantMap fields; // a pushed component, else the mode's
    qint64 pushedAtMs = -1; // server time of the push; its highlight runs on from then
};

// Rooms whose answer a test or a push changed, by the room record's id.
class HeadlineComponents : public QObject
{
public:
    using QObject::QObject;
    QHash<QString, HeadlineAnswer> answers;
};

HeadlineComponents& headlineComponents(VDevServer& server)
{
    return serverState<HeadlineComponents>(server, QStringLiteral("VDevHeadlineComponents"));
}

QVariantMap componentFields(int rank, qint64 gap)
{
    return { { QStringLiteral("rank"), rank },
             { QStringLiteral("prevScoreGap"), gap },
             { QStringLiteral("bufferTime"), false },
             { QStringLiteral("leftTime"), 0 },
             { QStringLiteral("openUrl"), QLatin1String(VDevHeadlineComponent::kPage) } };
}

VDevReply roomComponent(VDevServer& server, const VDevRequest& request)
{
    const QJsonObject room = VDevHeadlineCommands::roomOf(server, requestText(request, "roomId"));
    if (room.isEmpty())
        return refusalOf(VDevServer::kUnknownRoom, QStringLiteral("房间不存在"));
    const HeadlineAnswer answer
        = headlineComponents(server).answers.value(room.value(QStringLiteral("roomId")).toString());
    using Mode = VDevHeadlineComponent::Mode;
    if (answer.mode == Mode::Refused)
        return refusalOf(VDevHeadlineComponent::kRefused, QStringLiteral("头条榜暂未开启"));
    if (answer.mode == Mode::NoMessage) {
        VDevReply reply;
        reply.withoutMessage = true;
        return reply;
    }
    const QJsonObject record = room.value(QStringLiteral("headLine")).toObject();
    if (answer.mode == Mode::Demo && answer.fields.isEmpty())
        return replyOf(request, jsonFields(record.value(QStringLiteral("component")).toObject()));
    QVariantMap fields = answer.fields;
    const QString leftTime = QStringLiteral("leftTime");
    if (answer.pushedAtMs >= 0 && fields.contains(leftTime)) {
        const qint64 passed = server.serverTimeMs() - answer.pushedAtMs;
        fields.insert(leftTime, qMax<qint64>(0, fields.value(leftTime).toLongLong() - passed));
    }
    return replyOf(request, fields);
}

} // namespace

QVariantMap VDevHeadlineComponent::fieldsOf(Mode mode)
{
    QVariantMap fields;
    switch (mode) {
    case Mode::First:
        return componentFields(1, 12345);
    case Mode::Second:
        return componentFields(2, 9999);
    case Mode::Fourth:
        return componentFields(4, 10000);
    case Mode::Twentieth:
        return componentFields(20, 99999);
    case Mode::Beyond:
        return componentFields(21, 99999);
    case Mode::Unranked:
        return componentFields(0, 0);
    case Mode::Hidden:
        return componentFields(-1, 0);
    case Mode::NegativeGap:
        return componentFields(3, -5);
    case Mode::Highlight:
        fields = componentFields(2, 9999);
        fields.remove(QStringLiteral("bufferTime"));
        fields.insert(QStringLiteral("leftTime"), 5500);
        return fields;
    case Mode::ShortHighlight:
        fields = componentFields(2, 9999);
        fields.remove(QStringLiteral("bufferTime"));
        fields.insert(QStringLiteral("leftTime"), 999);
        return fields;
    case Mode::HighlightOff:
        fields = componentFields(4, 10000);
        fields.insert(QStringLiteral("leftTime"), 5500);
        return fields;
    case Mode::NoUrl:
        fields = componentFields(4, 10000);
        fields.remove(QStringLiteral("openUrl"));
        return fields;
    case Mode::Demo:
    case Mode::NoMessage:
    case Mode::Refused:
        break;
    }
    return fields;
}

void VDevHeadlineComponent::setMode(VDevServer& server, const QString& roomId, Mode mode)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setMode(server, roomId, mode); });
    headlineComponents(server).answers.insert(VDevHeadlineCommands::roomKey(server, roomId),
                                              HeadlineAnswer { mode, fieldsOf(mode) });
}

void VDevHeadlineComponent::notePush(VDevServer& server, const QString& roomId, const QString& pushName,
                                     const QVariantMap& fields)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { notePush(server, roomId, pushName, fields); });
    if (pushName != kComponentPush || roomId.isEmpty())
        return;
    headlineComponents(server).answers.insert(VDevHeadlineCommands::roomKey(server, roomId),
                                              HeadlineAnswer { Mode::Demo, fields, server.serverTimeMs() });
}

VDevModuleRows VDevHeadlineComponent::rows(VDevServer& server)
{
    VDevModuleRows rows;
    VDevServer* self = &server;
    rows.command(QStringLiteral("HeadLineCmd.getRoomComponent"),
                 [self](const VDevRequest& r) { return roomComponent(*self, r); });
    rows.http(QStringLiteral("GET"), QStringLiteral("/h5/") + QLatin1String(kPage),
              [](const VDevHttpRequest&) { return htmlResourceReply(QStringLiteral(":/devpages/headline.html")); });
    return rows;
}
