#pragma once

#include "BroGroupInfo.h"
#include "GroupInfo.h"

#include <QObject>
#include <QVector>
#include <QtPromise>

class VInstanceOwner;

// The user's union groups and brothers groups.
class VGroupMgr : public QObject
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static VGroupMgr* getInstance();

    // Union group ids start with "G".
    static bool isGroupId(const QString& id);
    // Adds the record or replaces the one with the same id.
    void updateGroup(const GroupInfo& info);
    void updateBroGroup(const BroGroupInfo& info);
    // Fills info from the record with its room id (or union id); false when none.
    bool getGroupInfo(GroupInfo& info) const;
    bool getBroGroupInfo(BroGroupInfo& info) const;
    QVector<GroupInfo> groupList() const { return m_groups; }
    QVector<BroGroupInfo> broGroupList() const { return m_broGroups; }
    // Whether the id is one of the user's groups.
    bool containsGroup(const QString& id) const;
    // The icon of a member type: its resource path, or (asPath false) an
    // inline image tag; empty for a type without icon.
    static QString getRoleIcon(const int& memberType, const bool& asPath);
    // A welcome phrase of the configuration tables, chosen at random.
    static QString getRandomWelcome();
    // "ContactCmd.getMyGroupInfoForContact": refreshes both lists.
    QtPromise::QPromise<void> requestMyGroups();

signals:
    void sigGroupsUpdated();

private:
    VGroupMgr();
    ~VGroupMgr() override;

    QVector<GroupInfo> m_groups;
    QVector<BroGroupInfo> m_broGroups;
};
