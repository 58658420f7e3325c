#pragma once

#include <QString>
#include <QtPromise>

#include <functional>

class QWidget;
class VInstanceOwner;
struct stEnterRoom;

// What the user card asks of the areas above this one: the room button and
// the guard badge (widgets of higher areas, made as children of the card),
// the live manager's requests and names, and the friend chat. The live area
// fills the hooks at start-up (registerUserCardHooks); a hook left empty does
// nothing and is logged once. Tests set the hooks they watch.
struct VUserCardHooks
{
    static VUserCardHooks* getInstance();
    static bool isSet(bool set, const char* name);

    // The "正在房间" button; it has the signal sigSendRoomState(QString roomId).
    std::function<QWidget*(QWidget* parent)> makeRoomButton;
    std::function<void(QWidget* button, const QString& userId)> setRoomButtonUser;
    // The guard badge: its group name and guard days.
    std::function<QWidget*(QWidget* parent)> makeGuardBadge;
    std::function<void(QWidget* badge, const QString& name, int days)> setGuardBadge;

    // The live manager's guard-group names: the room's, and the own group's.
    std::function<QString()> roomFansGroupName;
    std::function<QString()> ownFansGroupName;
    // The address of a noble picture of a kind.
    std::function<QString(int nobleId, int kind)> nobleImageUrl;
    std::function<void(const QString& userId)> addFriend;
    std::function<QtPromise::QPromise<void>(const QString& userId)> addFollow;
    std::function<void(const stEnterRoom& room)> enterRoomByPanel;
    // A one-to-one conversation in the friend chat window.
    std::function<void(const QString& userId)> openChat;

private:
    friend class VInstanceOwner;
    VUserCardHooks() = default;
};

// Filled by the live area (the definition lives there).
void registerUserCardHooks();
