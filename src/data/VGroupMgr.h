#pragma once

#include "BroGroupInfo.h"
#include "GroupInfo.h"
#include "KxServerResponse.h"

#include <QHash>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSharedPointer>
#include <QTimer>
#include <QtPromise>
#include <QVector>

#include <functional>

class QLabel;
class VImMsg;
class VInstanceOwner;
class VProtoBufMessage;

// The user's union groups (ids beginning with "G") and brothers groups: the
// records, their page data and members, role icons and sender labels.
class VGroupMgr : public QObject
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static VGroupMgr* getInstance();

    // Union group ids start with "G".
    static bool isGroupId(const QString& id);
    // Copies the first record with info's room id (or union id) into info;
    // false, info unchanged, when none.
    bool getGroupInfo(GroupInfo& info) const;
    // The same for a brothers group by its room id.
    bool getBroGroupInfo(BroGroupInfo& info) const;
    bool containsGroup(const QString& id) const;
    // Adds the record (fetching its head pictures and its data) or replaces
    // the one with the same room id as a whole.
    void updateGroup(const GroupInfo& info);
    void updateBroGroup(const BroGroupInfo& info);
    const QVector<GroupInfo>& groupList() const { return m_groups; }
    const QVector<BroGroupInfo>& broGroupList() const { return m_broGroups; }

    // Empties both lists and reloads them from the server; a failure asks
    // again after retryPauseMs.
    void requestMyGroups();
    // The page and member requests of one group, then signalUpdate(id).
    void requestGroupData(const QString& id);

    // The icon of a member type as a resource path or an inline image tag;
    // "" for a type without one.
    static QString getRoleIcon(const int& memberType, const bool& asPath);
    static QString getRandomWelcome();
    QString percentDecode(const QString& text) const;
    // Fills the sender label of a group message now and again when fresher
    // member data has come.
    void requestChatMembers(QSharedPointer<VImMsg> msg, QLabel* label);

    // The pause before a failed group list is asked for again.
    void setRetryPauseMs(int ms);
    int retryPauseMs() const { return m_retryPauseMs; }
    int retriesSent() const { return m_retriesSent; }

    static constexpr int kRetryPauseMs = 1000;

signals:
    void signalUpdate(QString roomId);

private:
    VGroupMgr();
    ~VGroupMgr() override;

    struct ChatMemberWait
    {
        QPointer<QLabel> label;
        BroGroupInfo held;
    };

    void retryMyGroups();
    void readMyGroups(VProtoBufMessage& reply);
    void fetchHeads(const QString& key, const QStringList& urls) const;
    void addToConversationList(const QString& id) const;
    // The shared reply handling of the page and member requests.
    void onGroupReply(const QtPromise::QPromise<KxServerResponse>& request, const QString& logName,
                      std::function<void(VGroupMgr&, VProtoBufMessage&)> read);
    void requestUnionData(const GroupInfo& group);
    void requestBroData(const BroGroupInfo& group);
    GroupInfo* storedGroup(const QString& roomId);
    GroupInfo* storedUnion(const QString& unionId);
    BroGroupInfo* storedBroGroup(const QString& roomId);
    // Reloads once per group and (URL count, member count) pair: the reload
    // fetches the group again, whose page would reload again without end.
    void reloadForHeads(const QString& roomId, int urlCount, int memberCount);

    void readGroupPage(const QString& roomId, VProtoBufMessage& reply);
    void readGroupInfo(const QString& roomId, VProtoBufMessage& reply);
    void readLiveList(const QString& unionId, VProtoBufMessage& reply);
    void readChatPage(const QString& roomId, VProtoBufMessage& reply);
    void readInRoomMembers(const QString& roomId, VProtoBufMessage& reply);
    void readMemberList(const QString& roomId, VProtoBufMessage& reply);

    void requestChatMember(const QString& groupId, const QString& userId, const ChatMemberWait& wait);
    void readChatMembers(const ChatMemberWait& wait, const QString& userId, VProtoBufMessage& reply);

    QVector<GroupInfo> m_groups;
    QVector<BroGroupInfo> m_broGroups;

    int m_retryPauseMs = kRetryPauseMs;
    int m_retriesSent = 0;

    QHash<QString, QPair<int, int>> m_headReloadPairs;
};

// Reads all twelve fields of a member entry of the brothers replies into member.
void vReadBroGroupMember(const VProtoBufMessage& msg, BroGroupMember& member);
