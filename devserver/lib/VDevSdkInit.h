#pragma once

#include <QJsonObject>
#include <QString>

class VDevServer;
struct VDevHttpReply;
struct VDevHttpRequest;

// The SDK-initialisation route: a signed form in the query, answered with
// the client's update record and the push address.
class VDevSdkInit
{
public:
    // How the route answers: as configured (the "update" of server.json),
    // with no update, a forced or an optional update, a refusal with a
    // message, an empty body, an error status, or a body that is no JSON.
    enum Mode
    {
        Configured,
        NoUpdate,
        ForcedUpdate,
        OptionalUpdate,
        Refused,
        EmptyReply,
        ErrorStatus,
        Unparseable,
    };
    static constexpr int kRefusedCode = 1005;
    static void setMode(VDevServer& server, Mode mode);
    static Mode mode(VDevServer& server);
    // The answer in the server's mode.
    static VDevHttpReply answerInMode(VDevServer& server, const VDevHttpRequest& request, const QString& appKey,
                                      const QString& pushAddress, const QJsonObject& configured);

    // sign = lower-hex MD5 of the query text before "&sign=" followed by the key.
    static bool verifySignature(const QString& rawQuery, const QString& appKey);

    // update: optional {"updateType", "updateArg", "version", "description"}.
    static VDevHttpReply answer(const VDevHttpRequest& request, const QString& appKey, const QString& pushAddress,
                                const QJsonObject& update);

private:
    static QString missingField(const VDevHttpRequest& request);
};
