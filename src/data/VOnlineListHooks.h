#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QPainter;
class VInstanceOwner;

// What the online-list rows and their user menu ask of the areas above this
// one: the badge painters, the vest pictures, the live manager's
// commands and state beyond its session part, the user card and the report
// dialog. The live area fills the hooks at start-up (registerOnlineListHooks);
// a hook left empty does nothing and is logged once. Tests set the hooks they watch.
struct VOnlineListHooks
{
    static VOnlineListHooks* getInstance();
    static bool isSet(bool set, const char* name);

    // Row painting: the wealth-level pill and the achievement badge (each
    // advances x past itself) and the vest picture of a job and sex.
    std::function<void(QPainter* painter, int& x, int y, int funLevel)> paintFunLevel;
    std::function<void(QPainter* painter, int& x, int y, int level)> paintAchievement;
    std::function<QString(int jobId, int sex)> waistcoatImage;

    // Live manager: the current anchor, the users on the mic, the search
    // result's hiding and the private chat.
    std::function<QString()> currentAnchorId;
    std::function<QStringList()> micUserIds;
    std::function<void()> hideSearchResult;
    std::function<void(const QString& userId, bool onlyAddModel)> beginPrivateChat;
    // The room commands of the menu.
    std::function<void(const QString& userId, const QString& roomId, bool mute)> muteRoomUser;
    std::function<void(const QString& userId, int minutes)> kickRoomUser;
    std::function<void(const QString& userId, int micType)> inviteMic;
    std::function<void(const QString& userId, const QString& roomId, bool set)> setRoomController;
    std::function<void(const QString& userId)> addFriend;
    std::function<void(const QString& userId)> addCloseFriend;
    std::function<void(const QString& userId)> delCloseFriend;
    // The user card and the report dialog.
    std::function<void(const QString& userId)> showUserInfoPanel;
    std::function<void(const QString& userId, int entrance)> openReport;

private:
    friend class VInstanceOwner;
    VOnlineListHooks() = default;
};

// Filled by the live area (the definition lives there).
void registerOnlineListHooks();
