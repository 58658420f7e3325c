#pragma once

#include <QJsonObject>
#include <QString>

struct VDevHttpReply;
struct VDevHttpRequest;

// The SDK-initialisation route: a signed form in the query, answered with
// the client's update record and the push address.
class VDevSdkInit
{
public:
    // sign = lower-hex MD5 of the query text before "&sign=" followed by the key.
    static bool verifySignature(const QString& rawQuery, const QString& appKey);

    // update: optional {"updateType", "updateArg", "version", "description"}.
    static VDevHttpReply answer(const VDevHttpRequest& request, const QString& appKey,
                                const QString& pushAddress, const QJsonObject& update);

private:
    static QString missingField(const VDevHttpRequest& request);
};
