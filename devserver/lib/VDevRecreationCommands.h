#pragma once

#include <QByteArray>
#include <QString>

class VDevServer;
struct VDevModuleRows;

// "ActivityCmd.getRecreations" of the friend chat's recreation button: an
// activity "R<n>" starts recreation n of the served Recreation table (1001
// "活动不存在" otherwise) with a random outcome below the play type's count
// (its second part) and, with imMsg, posts the card notice
// 20#{"recreationId","results":[outcome]} from the caller into the one-to-one
// conversation with "toUserId" (1002 "用户不存在" for an unknown user; the
// rules of "MyCmd.canSendMsg" refuse with their code and text). Tests fix the
// outcome with setOutcome (-1: random again). The animations of the table's
// rows are "GET /res/app/flash/recreation/<animation>.zip": frames
// "<name>/<name>_<n>.png", a spinning wheel up to the play type's base frame
// (its third part), then one still frame per outcome.
class VDevRecreationCommands
{
public:
    static VDevModuleRows rows(VDevServer& server);
    static void setOutcome(VDevServer& server, int outcome);
    // The animation zip of a row's animation name; empty for another name.
    static QByteArray animationZip(VDevServer& server, const QString& name);

    static constexpr int kNoActivity = 1001;
    static constexpr int kNoUser = 1002;
};
