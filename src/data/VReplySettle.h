#pragma once

#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "promiseErrorMessage.h"

#include <QDebug>
#include <QString>
#include <QtPromise>

#include <exception>
#include <utility>

// The failure being handled as a KxPromiseError: kept as it is, a standard
// exception by its text, anything else as "未知错误". Call only inside a
// catch-all rejection handler.
inline KxPromiseError vCurrentFailure()
{
    try {
        throw;
    } catch (const KxPromiseError& error) {
        return error;
    } catch (const std::exception& error) {
        return KxPromiseError(QString::fromUtf8(error.what()), 0);
    } catch (const QString& text) {
        return KxPromiseError(text, 0);
    } catch (...) {
        return KxPromiseError(QStringLiteral("未知错误"), 0);
    }
}

// Rethrows the failure being handled: a KxPromiseError or a plain text as it
// is, anything else as vCurrentFailure() gives it. Call only inside a
// catch-all rejection handler.
[[noreturn]] inline void vPassFailure()
{
    try {
        throw;
    } catch (const KxPromiseError&) {
        throw;
    } catch (const QString&) {
        throw;
    } catch (...) {
    }
    throw vCurrentFailure();
}

// Any code but 1 is a failure with the server's text and code.
inline void vCheckCode(const KxServerResponse& reply)
{
    if (reply.code != KxResultCode::Success)
        throw KxPromiseError(promiseErrorMessage(reply), reply.code);
}

// Turns a command promise into one that always settles: code 1 runs onOk
// (which may throw a KxPromiseError) and resolves; any other code rejects with
// the failure text and the code; a transport failure rejects. Failures log
// "<name> fail" with text and code.
template <class F>
QtPromise::QPromise<void> vSettleReply(const QtPromise::QPromise<KxServerResponse>& request, const QString& name,
                                       F onOk)
{
    return request
        .then([name, onOk](const KxServerResponse& reply) {
            vCheckCode(reply);
            onOk(reply);
        })
        .fail([name]() {
            const KxPromiseError error = vCurrentFailure();
            qInfo().noquote() << name + QStringLiteral(" fail") << error.message() << error.code();
            throw error;
        });
}

// As vSettleReply, but a failure onOk throws as a QString stays that text:
// it is logged "<name>失败: " with the text and rejects with the text itself.
template <class F>
QtPromise::QPromise<void> vSettleReplyOrText(const QtPromise::QPromise<KxServerResponse>& request, const QString& name,
                                             F onOk)
{
    return request
        .then([onOk](const KxServerResponse& reply) {
            vCheckCode(reply);
            onOk(reply);
        })
        .fail([name]() {
            try {
                throw;
            } catch (const QString& text) {
                qInfo().noquote() << name + QStringLiteral("失败: ") + text;
                throw;
            } catch (...) {
            }
            const KxPromiseError error = vCurrentFailure();
            qInfo().noquote() << name + QStringLiteral(" fail") << error.message() << error.code();
            throw error;
        });
}

// The same without reply handling.
inline QtPromise::QPromise<void> vSettleReply(const QtPromise::QPromise<KxServerResponse>& request, const QString& name)
{
    return vSettleReply(request, name, [](const KxServerResponse&) {});
}

// A promise already rejected with a local refusal as a plain text.
inline QtPromise::QPromise<void> vRefusedText(const QString& text)
{
    return QtPromise::QPromise<void>::reject(text);
}

// A promise already rejected with a local refusal (code 0).
inline QtPromise::QPromise<void> vRefused(const QString& text)
{
    return QtPromise::QPromise<void>::reject(KxPromiseError(text, 0));
}
