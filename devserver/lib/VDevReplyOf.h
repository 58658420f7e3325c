#pragma once

#include "VDevPushBuilder.h"
#include "VDevReply.h"
#include "VDevRequest.h"

#include <QDebug>
#include <QVariantMap>

// A refusal with its code and text.
inline VDevReply refusalOf(int code, const QString& text)
{
    VDevReply reply;
    reply.code = code;
    reply.text = text;
    return reply;
}

// The server's internal error: a write that failed, a reply that does not build.
constexpr int kDevInternalError = 9500;
inline VDevReply internalErrorReply()
{
    return refusalOf(kDevInternalError, QStringLiteral("服务器内部错误"));
}

// The command's reply built from fields; an internal error when it does not build.
inline VDevReply replyOf(const VDevRequest& request, const QVariantMap& fields)
{
    QString error;
    VDevReply reply;
    reply.message = VDevPushBuilder::build(request.command + QStringLiteral("Reply"), fields, &error);
    if (!reply.message) {
        qWarning().noquote() << "devserver:" << request.command << "reply does not build:" << error;
        return internalErrorReply();
    }
    return reply;
}
