#include "VInstanceOwner.h"
#include "vFriendChatManager.h"

#include <QSignalSpy>
#include <QTest>

class TstFriendChat : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { VInstanceOwner::resetAll(); }

    void notifyUpdateAsksForRebuild();
};

void TstFriendChat::notifyUpdateAsksForRebuild()
{
    vFriendChatManager* chat = vFriendChatManager::getInstance();
    QCOMPARE(vFriendChatManager::getInstance(), chat);
    QSignalSpy update(chat, &vFriendChatManager::sigUpdate);
    chat->notifyUpdate();
    QCOMPARE(update.count(), 1);
}

QTEST_GUILESS_MAIN(TstFriendChat)
#include "tst_friendchat.moc"
