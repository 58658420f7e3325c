#pragma once

#include <QObject>

class VInstanceOwner;

// The friend chat window's data side.
class vFriendChatManager : public QObject
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static vFriendChatManager* getInstance();

    // Asks for the conversation list to be rebuilt.
    void notifyUpdate();

signals:
    void sigUpdate();

private:
    vFriendChatManager();
    ~vFriendChatManager() override;
};
