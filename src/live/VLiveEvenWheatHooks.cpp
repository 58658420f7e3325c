// The anchor-to-anchor connect-mic widgets' hooks into the live manager.
#include "VEvenWheatLiveHooks.h"
#include "VLiveMgr.h"
#include "VPKActionPrompt.h"

#include <QObject>

// Fills the slots of the VEvenWheatLiveHooks singleton with lambdas that lead to the live manager.
// Requests hand back what the manager's method returns, notices are emitted as its signals, and
// the connect slots subscribe a widget's callback to such signals. The manager is fetched once and
// its plain pointer captured, so the hooks may be called only while that object exists. Running
// this again replaces the slots but leaves subscriptions already made in place.
void registerEvenWheatLiveHooks()
{
    // The invitation travels by value in queued signals.
    qRegisterMetaType<VFightInvite>("VFightInvite");
    VEvenWheatLiveHooks* hooks = VEvenWheatLiveHooks::getInstance();
    VLiveMgr* live = VLiveMgr::getInstance();
    hooks->checkConnectMicRoom = [live](const QString& roomId) { return live->checkConnectMicRoom(roomId); };
    hooks->exitConnectMic = [live] { return live->exitConnectMic(); };
    hooks->cancelConnectMic = [live](const QString& inviteeId) { return live->cancelConnectMic(inviteeId); };
    hooks->agreeConnectMic = [live](const QString& inviterId) { return live->agreeConnectMic(inviterId); };
    hooks->randomInviteConnectMic = [live] { return live->randomInviteConnectMic(); };
    hooks->setPanelStatusInCloseEvenWheat = [live] { emit live->sigSetPanelStatusInCloseEvenWheat(); };
    // The sending half of a round trip: this emit reaches the callbacks subscribed through
    // connectChangeWaitResponseForAudience below.
    hooks->changeWaitResponseForAudience = [live](int type, const VFightInvite& invite, bool bOther) {
        emit live->sigEvenWheatChangeWaitResponseWidgetForAudience(type, invite, bOther);
    };
    hooks->showWaitResponseForAudience = [live](int wait, int flag, const VFightInvite& invite, bool bOther) {
        emit live->sigEvenWheatShowWaitResponseWidgetForAudience(wait, flag, invite, bOther);
    };
    // Each call makes a new prompt without a parent, so the caller has to take care of its
    // lifetime.
    hooks->makeCheckRoomPrompt = [] { return new VPKActionPrompt; };
    // The context object bounds the subscription: Qt drops the connection when it is destroyed.
    // Functor connections are not deduplicated, so subscribing twice runs the callback twice per
    // emit.
    hooks->connectChangeWaitResponseForAudience =
        [live](QObject* context, std::function<void(int, const VFightInvite&, bool)> slot) {
            QObject::connect(live, &VLiveMgr::sigEvenWheatChangeWaitResponseWidgetForAudience, context, slot);
        };
    hooks->connectInitializeWaitResponse =
        [live](QObject* context, std::function<void(const QString&, const QString&, int)> slot) {
            QObject::connect(live, &VLiveMgr::sigEvenWheatInitializeWaitResponseWidget, context, slot);
        };
    hooks->connectChangeWaitResponse = [live](QObject* context, std::function<void(int)> slot) {
        QObject::connect(live, &VLiveMgr::sigEvenWheatChangeWaitResponseWidget, context, slot);
    };
    // A value without a case connects nothing and gives no sign of it, so a new Signal needs its
    // own case here.
    hooks->connectSignal = [live](QObject* context, VEvenWheatLiveHooks::Signal signal, std::function<void()> slot) {
        switch (signal) {
        case VEvenWheatLiveHooks::Signal::CloseSomeWidget:
            QObject::connect(live, &VLiveMgr::sigCloseEvenWheatSomeWidget, context, slot);
            break;
        case VEvenWheatLiveHooks::Signal::CloseRandomNoResponding:
            QObject::connect(live, &VLiveMgr::sigCloseEvenWheatRandomNoRespondingWidget, context, slot);
            break;
        case VEvenWheatLiveHooks::Signal::ActivateSomeWidget:
            QObject::connect(live, &VLiveMgr::sigActivateEvenWheatSomeWidget, context, slot);
            break;
        }
    };
}
