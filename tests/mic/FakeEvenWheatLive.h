#pragma once

// The live manager's side of the joined rooms' widgets for the mic tests:
// the ForAudience requests raise the session's signals as the real one
// does, and the requests the widgets sent ("command argument") are answered
// with a set code or a rejection. The tests raise the other signals on the
// session themselves.
#include "CvLiveDouble.h"
#include "KxPromiseError.h"
#include "VLiveSession.h"
#include "VPKActionPrompt.h"

#include <QStringList>

inline QtPromise::QPromise<KxServerResponse> evenWheatReply(int code, const QString& text = QString())
{
    KxServerResponse reply;
    reply.code = code;
    reply.text = text;
    return QtPromise::QPromise<KxServerResponse>::resolve(reply);
}

class FakeEvenWheatLive : public CvLiveDouble
{
public:
    // As the live manager does: the viewer's wait-response signals.
    void evenWheatChangeWaitResponseWidgetForAudience(int type, const VFightInvite& invite, bool bOther) override
    {
        emit VLiveSession::getInstance()->sigEvenWheatChangeWaitResponseWidgetForAudience(type, invite, bOther);
    }
    void evenWheatShowWaitResponseWidgetForAudience(int wait, int flagValue, const VFightInvite& invite,
                                                    bool bOther) override
    {
        emit VLiveSession::getInstance()->sigEvenWheatShowWaitResponseWidgetForAudience(wait, flagValue, invite,
                                                                                        bOther);
    }
    QtPromise::QPromise<KxServerResponse> cancelConnectMic(const QString& id) override
    {
        return sent(QStringLiteral("cancel"), id);
    }
    QtPromise::QPromise<KxServerResponse> agreeConnectMic(const QString& id) override
    {
        return sent(QStringLiteral("agree"), id);
    }
    QtPromise::QPromise<KxServerResponse> randomInviteConnectMic() override
    {
        return sent(QStringLiteral("random"), QString());
    }
    QWidget* makeCheckRoomPrompt() override { return new VPKActionPrompt; }
    void askMsgToConnectMic(const QString& text) override { notices << text; }

    QtPromise::QPromise<KxServerResponse> sent(const QString& command, const QString& argument)
    {
        requests << command + QLatin1Char(' ') + argument;
        if (rejected)
            return QtPromise::QPromise<KxServerResponse>::reject(KxPromiseError(QStringLiteral("网络错误"), -200));
        return evenWheatReply(code, text);
    }

    QStringList requests;
    QStringList notices;
    int code = 1;
    QString text;
    bool rejected = false;
};
