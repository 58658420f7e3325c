#pragma once

#include <QWidget>

#include "E_VoteTabType.h"

class VInstanceOwner;

// The room's vote menu, one for the program.
class voteMenu : public QWidget
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static voteMenu* getInstance();

    // Forgets the running vote request, so the next opening asks again.
    void resetVoteInfoRequest();
    void openVoteMenu(E_VoteTabType tabType, bool bOnlyShowed);

    E_VoteTabType currentTab() const { return m_tab; }
    bool voteInfoRequested() const { return m_voteInfoRequested; }

private:
    voteMenu();
    ~voteMenu() override;

    E_VoteTabType m_tab = E_VoteTab_Voting;
    bool m_voteInfoRequested = false;
};
