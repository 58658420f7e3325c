#pragma once

// Server-side helpers of the room tests of the live manager.

#include "PromiseOutcome.h"
#include "RoomCmd.h"
#include "VCommFrame.h"
#include "VDevImServer.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "VLiveMgr.h"
#include "VLiveRequest.h"
#include "VRoomPassword.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTest>

#include <memory>

inline QString goLiveConfigured(const char* key)
{
    return VGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}

// The command is answered with code 1 and no message at all.
inline void answerWithoutMessage(VDevServer& server, const QString& command)
{
    server.setSilent(command, true);
    VDevServer* target = &server;
    QObject::connect(target, &VDevServer::sigRequest, target, [target, command](const VDevRequest& request) {
        if (request.command != command)
            return;
        VCommFrame reply;
        reply.kind = VCommFrame::Reply;
        reply.seq = request.seq;
        reply.code = 1;
        target->sendRawToCommand(reply.encode());
    });
}

// True once every command sent before was answered and handled: the
// commands are answered in order.
inline bool drainLiveCommands()
{
    const auto marker = trackPromise(VLiveMgr::getInstance()->getLiveRoomSpeakSpend(QStringLiteral("LP0")));
    return QTest::qWaitFor([marker] { return marker->settled; }, 10000);
}

// Starts one leaveLiveRoom(false) as soon as the server sees the command
// pending (or the IM operation of that name); the outcome is null until then.
inline std::shared_ptr<std::shared_ptr<VoidOutcome>> leaveWhenPending(VDevServer& server, QObject* context,
                                                                      const QString& pending)
{
    VLiveMgr* live = VLiveMgr::getInstance();
    auto left = std::make_shared<std::shared_ptr<VoidOutcome>>();
    const auto leaveNow = [live, left] {
        if (!*left)
            *left = trackVoid(live->leaveLiveRoom(false));
    };
    QObject::connect(&server, &VDevServer::sigRequest, context, [pending, leaveNow](const VDevRequest& request) {
        if (request.command == pending)
            leaveNow();
    });
    QObject::connect(&server.im(), &VDevImServer::sigOp, context, [pending, leaveNow](const QString& op) {
        if (op == pending)
            leaveNow();
    });
    return left;
}

// Asks the server to check the password, then enters with it, as the
// locked-room dialog does; 1 when the room was entered.
inline QtPromise::QPromise<int> answerPasswordDialog(VRoomPassword* dialog, const QString& roomId,
                                                     const QString& password)
{
    emit dialog->sigInputRoomPassword(password);
    const QPointer<VRoomPassword> guard(dialog);
    const VLiveFill fill = [roomId, password](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("roomId"), roomId);
        msg.setString(QStringLiteral("password"), password);
    };
    return liveSend(QStringLiteral("RoomCmd.checkPwd"), fill)
        .then([roomId, password](const KxServerResponse& checked) {
            if (checked.code != KxResultCode::Success)
                return QtPromise::QPromise<KxServerResponse>::resolve(checked);
            return RoomCmd_enter(roomId, 3, password, 0, 0);
        })
        .then([guard, roomId](const KxServerResponse& entered) {
            if (entered.code != KxResultCode::Success || !guard)
                return 0;
            stEnterRoom record;
            record.roomId = roomId;
            guard->setEnterRoomInfo(record);
            return 1;
        });
}
