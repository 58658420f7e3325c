#pragma once

#include <QElapsedTimer>
#include <QHash>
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
    // The newest displayable message of a C2C or group conversation; null
    // when there is none.
    QSharedPointer<VImMsg> getLastMsg(const QString& convId) const;
    // One line of a message ("" for none): texts, "[图片]", "[语音]", card
    // texts, notice previews, "[表情]"; withSender puts "我:" or the
    // sender's name in front.
    static QString getBriefText(QSharedPointer<VImMsg> msg, const bool& withSender);
    // The preview of a platform notice's data ("" for no preview).
    static QString getCustomBriefText(const QString& data, QSharedPointer<VImMsg> msg);
    // The sender's name for previews: the loaded user's nickname, else the
    // "name" of the sender record the message carries.
    static QString getCustomElemName(QSharedPointer<VImMsg> msg);
    // Whether a message is shown (forBubble: asked before building a bubble).
    static bool isDisplayableMsg(QSharedPointer<VImMsg> msg, bool forBubble);
    // Reacts to a received message: a group report of the IM service asks
    // the group data again, as does a group notice that refreshes it (at
    // most once per group in refreshPeriodMs).
    void handleGroupSystemMsg(QSharedPointer<VImMsg> msg);
    void setGroupRefreshPeriod(int ms);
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

    void refreshNoticedGroup(const QSharedPointer<VImMsg>& msg);

    std::unique_ptr<VScrollAnimation> m_giftBanner;
    QElapsedTimer m_clock;
    QHash<QString, qint64> m_groupRefreshedAt;
    int m_groupRefreshPeriodMs = 5000;
};
