#pragma once

// The group data manager against the local server's demo groups (G3001,
// B4001): BroGroupFixture with a conversation-list model of its own.
#include "BroGroupFixture.h"
#include "VGroupMgr.h"
#include "vUserListModel.h"

#include <QTest>

class GroupMgrFixture : public BroGroupFixture
{
public:
    bool startGroups()
    {
        if (!start())
            return false;
        m_model = std::make_unique<vUserListModel>();
        ports().groupListModel = m_model.get();
        return true;
    }

    // Logs in as the demo member and loads the groups; false when B4001 does not come.
    bool loadGroups()
    {
        if (!loginAs(kMember))
            return false;
        VGroupMgr::getInstance()->requestMyGroups();
        return QTest::qWaitFor([] { return VGroupMgr::getInstance()->containsGroup(QStringLiteral("B4001")); },
                               kWaitMs);
    }

    // The server first, then the shared instances.
    void stopGroups()
    {
        stop();
        VInstanceOwner::resetAll();
        m_model.reset();
    }

    vUserListModel* model() const { return m_model.get(); }

private:
    std::unique_ptr<vUserListModel> m_model;
};
