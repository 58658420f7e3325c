#pragma once

#include "KxServerResponse.h"
#include "VFightInvite.h"

#include <QString>
#include <QtPromise>

#include <functional>

class QObject;
class QWidget;
class VInstanceOwner;

// What the anchor-to-anchor connect-mic widgets ask of the live manager,
// which sits above this area. The live area fills the hooks at start-up
// (registerEvenWheatLiveHooks, run by registerMicLiveHooks); an empty hook
// does nothing and is logged once (VMicLiveHooks::isSet). Tests set the
// hooks they watch.
struct VEvenWheatLiveHooks
{
    static VEvenWheatLiveHooks* getInstance();

    // The live manager's requests: checkConnectMicRoom (a live group id),
    // exitConnectMic, cancelConnectMic (the invitee), agreeConnectMic (the
    // inviter) and randomInviteConnectMic.
    std::function<QtPromise::QPromise<KxServerResponse>(const QString& roomId)> checkConnectMicRoom;
    std::function<QtPromise::QPromise<KxServerResponse>()> exitConnectMic;
    std::function<QtPromise::QPromise<KxServerResponse>(const QString& inviteeId)> cancelConnectMic;
    std::function<QtPromise::QPromise<KxServerResponse>(const QString& inviterId)> agreeConnectMic;
    std::function<QtPromise::QPromise<KxServerResponse>()> randomInviteConnectMic;

    // Signals raised on the live manager: sigSetPanelStatusInCloseEvenWheat,
    // sigEvenWheatChangeWaitResponseWidgetForAudience and
    // sigEvenWheatShowWaitResponseWidgetForAudience.
    std::function<void()> setPanelStatusInCloseEvenWheat;
    std::function<void(int type, const VFightInvite& invite, bool bOther)> changeWaitResponseForAudience;
    std::function<void(int waitFightDuration, int flag, const VFightInvite& invite, bool bOther)>
        showWaitResponseForAudience;

    // The check-room confirmation window of the action bar (the PK bar's
    // prompt in its mode 2), made without a parent; the caller owns it.
    std::function<QWidget*()> makeCheckRoomPrompt;

    // The live manager's signals the widgets follow, each connected with the
    // context object: sigEvenWheatChangeWaitResponseWidgetForAudience,
    // sigEvenWheatInitializeWaitResponseWidget,
    // sigEvenWheatChangeWaitResponseWidget and the signals without arguments.
    std::function<void(QObject* context, std::function<void(int type, const VFightInvite& invite, bool bOther)> slot)>
        connectChangeWaitResponseForAudience;
    std::function<void(QObject* context,
                       std::function<void(const QString& userId, const QString& userName, int waitFightDuration)> slot)>
        connectInitializeWaitResponse;
    std::function<void(QObject* context, std::function<void(int type)> slot)> connectChangeWaitResponse;
    enum class Signal
    {
        CloseSomeWidget, // sigCloseEvenWheatSomeWidget
        CloseRandomNoResponding, // sigCloseEvenWheatRandomNoRespondingWidget
        ActivateSomeWidget, // sigActivateEvenWheatSomeWidget
    };
    std::function<void(QObject* context, Signal signal, std::function<void()> slot)> connectSignal;

private:
    friend class VInstanceOwner;
    VEvenWheatLiveHooks() = default;
};

// Filled by the live area (the definition lives there).
void registerEvenWheatLiveHooks();
