#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

class VDevServer;
struct VDevModuleRows;

// The server's confirm windows: the weak-password reminder
// "BroadcastResult.ShowConfirmWindowsBroadcast" {type 1, title, a
// percent-encoded content, confirmBtn, cancelBtn, serverParams} goes, once per
// session, to an account with "checkSimplePwd" when its push connection binds
// (on only when set: cvdevserver sets it). "ConfirmWindowsCmd.clickOk" and
// "ConfirmWindowsCmd.clickCancel" (type, serverParams) are recorded and
// answered with code 1, or with the refusal a test sets.
class VDevConfirmWindowCommands
{
public:
    struct Answer
    {
        QString command;
        QString userId;
        int type = 0;
        QString serverParams;
    };

    static VDevModuleRows rows(VDevServer& server);
    // The reminder on binding (off unless set).
    static void setPromptOnBind(VDevServer& server, bool on);
    // The fields of the reminder; empty: the demo reminder of the user.
    static void setPromptFields(VDevServer& server, const QVariantMap& fields);
    static QVariantMap demoPrompt(const QString& userId);
    // A code other than 1 refuses both answers with text (1: accept again).
    static void setRefusal(VDevServer& server, int code, const QString& text);
    // The answers recorded, oldest first.
    static QList<Answer> answers(VDevServer& server);
};
