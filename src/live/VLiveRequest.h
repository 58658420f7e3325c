#pragma once

#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "VCommandSend.h"
#include "VProtoBufMessage.h"
#include "VReplySettle.h"
#include "promiseErrorMessage.h"

#include <QDebug>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtPromise>

#include <functional>

// Request plumbing of the live manager's members: every promise they return
// settles, code 1 through the member's reply reader, anything else as a
// KxPromiseError.

using VLiveFill = std::function<void(VProtoBufMessage&)>;

// Makes the command's message, lets fill set its fields and sends it.
inline QtPromise::QPromise<KxServerResponse> liveSend(const QString& command, const VLiveFill& fill = {})
{
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    if (fill)
        fill(msg);
    return sendCommand(msg, command);
}

// Any code but 1 is a failure with the server's text and code.
inline void liveCheckCode(const KxServerResponse& reply)
{
    if (reply.code != KxResultCode::Success)
        throw KxPromiseError(promiseErrorMessage(reply), reply.code);
}

// Code 1 with a decoded message, or a failure.
inline VProtoBufMessage& liveVetted(const KxServerResponse& reply,
                                          const char* emptyText = "ProtoMessage is null, state = %1")
{
    liveCheckCode(reply);
    if (!reply.pbMsg)
        throw KxPromiseError(QString::fromUtf8(emptyText).arg(reply.code), 0);
    return *reply.pbMsg;
}

// Runs read on the reply; every failure (the request's, a code, a raise in
// read) logs logText with its text and code (nothing when logText is empty)
// and rejects with a KxPromiseError.
// read runs only while context lives.
template<class T, class F>
QtPromise::QPromise<T> liveSettle(const QtPromise::QPromise<KxServerResponse>& request, const QObject* context,
                                  const QString& logText, F read)
{
    return request.then(context, read).fail([logText]() -> T {
        const KxPromiseError error = vCurrentFailure();
        if (!logText.isEmpty())
            qInfo().noquote() << logText << error.message() << error.code();
        throw error;
    });
}

// Percent-decodes a text that holds a "%"; others stay as they are.
inline QString livePercentDecoded(const QString& text)
{
    return text.contains(QLatin1Char('%')) ? QUrl::fromPercentEncoding(text.toLatin1()) : text;
}
