#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <memory>

class VImMsg;
class VInstanceOwner;
class VScrollAnimation;

// The friend chat window's data side.
class vFriendChatManager : public QObject
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static vFriendChatManager* getInstance();

    // Asks for the conversation list to be rebuilt.
    void notifyUpdate();
    // Opens the customer-service conversation (system configuration 146).
    void openServiceConversation();
    // Opens or raises the chat page of a conversation (type 2: a group).
    void openChat(const QString& id, int type);
    // Closes the friend chat window when one is open.
    void close();
    // The newest message of a conversation; null when there is none.
    QSharedPointer<VImMsg> getLastMsg(const QString& convId) const;
    // One line of a message ("" for none): texts, "[图片]", "[语音]", card
    // texts, "[表情]"; withSender puts "我:" or the sender's nickname before
    // a group message.
    static QString getBriefText(QSharedPointer<VImMsg> msg, const bool& withSender);
    // A message time (Unix seconds) against the server clock: "hh:mm" today,
    // "%1天前" up to 7 days back, else "MM-dd" ("yyyy-MM-dd" in another
    // year); "" for no time.
    static QString formatMsgTime(qint64 time);

    // Queues the banner of a gift sent in a friend chat on the hidden banner.
    void playGiftBanner(const QString& giftId, const QString& text);
    VScrollAnimation* giftBanner();

signals:
    void sigUpdate();

private:
    vFriendChatManager();
    ~vFriendChatManager() override;

    std::unique_ptr<VScrollAnimation> m_giftBanner;
};
