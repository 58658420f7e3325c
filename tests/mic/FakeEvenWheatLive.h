#pragma once

// The live manager's side of the joined rooms' widget hooks for the mic
// tests: its signals, raised as the real one raises them, and the requests
// the widgets sent ("command argument"), answered with a set code or a
// rejection.
#include "KxPromiseError.h"
#include "VEvenWheatLiveHooks.h"
#include "VMicLiveHooks.h"
#include "VPKActionPrompt.h"

#include <QObject>
#include <QStringList>

inline QtPromise::QPromise<KxServerResponse> evenWheatReply(int code, const QString& text = QString())
{
    KxServerResponse reply;
    reply.code = code;
    reply.text = text;
    return QtPromise::QPromise<KxServerResponse>::resolve(reply);
}

// The live manager's side of the hooks: its signals, and the requests the
// widgets sent (command and argument).
class FakeEvenWheatLive : public QObject
{
    Q_OBJECT
public:
    void install()
    {
        VEvenWheatLiveHooks* hooks = VEvenWheatLiveHooks::getInstance();
        hooks->changeWaitResponseForAudience = [this](int type, const VFightInvite& invite, bool bOther) {
            emit sigChangeForAudience(type, invite, bOther);
        };
        hooks->showWaitResponseForAudience = [this](int wait, int flag, const VFightInvite& invite, bool bOther) {
            emit sigShowForAudience(wait, flag, invite, bOther);
        };
        hooks->connectChangeWaitResponseForAudience = [this](QObject* context, auto slot) {
            connect(this, &FakeEvenWheatLive::sigChangeForAudience, context, slot);
        };
        hooks->connectInitializeWaitResponse = [this](QObject* context, auto slot) {
            connect(this, &FakeEvenWheatLive::sigInitialize, context, slot);
        };
        hooks->connectChangeWaitResponse = [this](QObject* context, auto slot) {
            connect(this, &FakeEvenWheatLive::sigChange, context, slot);
        };
        hooks->connectSignal = [this](QObject* context, VEvenWheatLiveHooks::Signal signal, auto slot) {
            switch (signal) {
            case VEvenWheatLiveHooks::Signal::CloseSomeWidget:
                connect(this, &FakeEvenWheatLive::sigCloseSome, context, slot);
                break;
            case VEvenWheatLiveHooks::Signal::CloseRandomNoResponding:
                connect(this, &FakeEvenWheatLive::sigCloseNoResponding, context, slot);
                break;
            case VEvenWheatLiveHooks::Signal::ActivateSomeWidget:
                connect(this, &FakeEvenWheatLive::sigActivate, context, slot);
                break;
            }
        };
        hooks->cancelConnectMic = [this](const QString& id) { return sent(QStringLiteral("cancel"), id); };
        hooks->agreeConnectMic = [this](const QString& id) { return sent(QStringLiteral("agree"), id); };
        hooks->randomInviteConnectMic = [this] { return sent(QStringLiteral("random"), QString()); };
        hooks->makeCheckRoomPrompt = [] { return new VPKActionPrompt; };
        VMicLiveHooks::getInstance()->askMsgToConnectMic = [this](const QString& text) { notices << text; };
    }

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

signals:
    void sigChangeForAudience(int type, const VFightInvite& invite, bool bOther);
    void sigShowForAudience(int wait, int flag, const VFightInvite& invite, bool bOther);
    void sigInitialize(const QString& userId, const QString& userName, int wait);
    void sigChange(int type);
    void sigCloseSome();
    void sigCloseNoResponding();
    void sigActivate();
};

