#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>

class VImMsg;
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
    // The newest message of a conversation; null when there is none.
    QSharedPointer<VImMsg> getLastMsg(const QString& convId) const;

signals:
    void sigUpdate();

private:
    vFriendChatManager();
    ~vFriendChatManager() override;
};
