#pragma once

#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "promiseErrorMessage.h"
#include "UrlCodec.h"
#include "VCommandSend.h"
#include "VProtoBufMessage.h"
#include "VReplySettle.h"

#include <QDebug>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtPromise>
#include <QUrl>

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

// Code 1 with a decoded message, or a failure.
inline VProtoBufMessage& liveVetted(const KxServerResponse& reply,
                                    const char* emptyText = "ProtoMessage is null, state = %1")
{
    vCheckCode(reply);
    if (!reply.pbMsg)
        throw KxPromiseError(QString::fromUtf8(emptyText).arg(reply.code), 0);
    return *reply.pbMsg;
}

// Runs read on the reply (only while context lives); every failure rejects
// with a KxPromiseError. A KxPromiseError (a code, a raise in read) is logged
// with kxLogText, any other failure (a plain text, the context gone) with
// otherLogText, or kxLogText when that is empty; each with its text and code,
// nothing when the text to log is empty.
template <class T, class F>
QtPromise::QPromise<T> liveSettle(const QtPromise::QPromise<KxServerResponse>& request, const QObject* context,
                                  const QString& kxLogText, F read, const QString& otherLogText = QString())
{
    return request.then(context, read).fail([kxLogText, otherLogText]() -> T {
        bool kxError = false;
        try {
            throw;
        } catch (const KxPromiseError&) {
            kxError = true;
        } catch (...) {
        }
        const KxPromiseError error = vCurrentFailure();
        const QString& logText = kxError || otherLogText.isEmpty() ? kxLogText : otherLogText;
        if (!logText.isEmpty())
            qInfo().noquote() << logText << error.message() << error.code();
        throw error;
    });
}

// How a member logs and passes on each kind of failure of its chain.
struct VLiveFailures
{
    // What a plain text failure does.
    enum class Text
    {
        AsKx, // logged, rejects with KxPromiseError(text, 0)
        AsText, // logged, rejects with the text itself
        Passed, // no handler of its own: passed on as it is, unlogged
    };
    // A KxPromiseError: this, then the error's text and code; no line when empty.
    QString kx;
    // A plain text: this prefix with the text right after it.
    QString text;
    Text textKind = Text::AsKx;
    // Ends each line: the request's own arguments.
    QString tail;

    void log(QStringList words) const
    {
        if (!tail.isEmpty())
            words << tail;
        qInfo().noquote() << words.join(QLatin1Char(' '));
    }
};

// Runs read on the reply (only while context lives, when one is given). A KxPromiseError is
// passed on, a plain text as failures.textKind says, one line each as
// failures says; anything else rejects unlogged as a KxPromiseError.
template <class T, class F>
QtPromise::QPromise<T> liveSettleByKind(const QtPromise::QPromise<KxServerResponse>& request, const QObject* context,
                                        F read, const VLiveFailures& failures)
{
    const auto replied = context ? request.then(context, read) : request.then(read);
    return replied.fail([failures]() -> T {
        try {
            throw;
        } catch (const KxPromiseError& error) {
            if (!failures.kx.isEmpty())
                failures.log(QStringList { failures.kx, error.message(), QString::number(error.code()) });
            throw;
        } catch (const QString& text) {
            if (failures.textKind == VLiveFailures::Text::Passed)
                throw;
            failures.log(QStringList { failures.text + text });
            if (failures.textKind == VLiveFailures::Text::AsText)
                throw;
            throw KxPromiseError(text, 0);
        } catch (...) {
        }
        throw vCurrentFailure();
    });
}

// Percent-decodes a text that holds a "%" as UTF-8 (letters that are not
// encoded stay); others, and texts that do not decode, stay as they are.
inline QString livePercentDecoded(const QString& text)
{
    return urlDecode(text);
}
