#include "voteMenu.h"

#include "VInstanceOwner.h"

#include <QDebug>

voteMenu* voteMenu::getInstance()
{
    return VInstanceOwner::instance<voteMenu>();
}

voteMenu::voteMenu()
{
    setObjectName(QStringLiteral("voteMenu"));
    hide();
}

voteMenu::~voteMenu() = default;

void voteMenu::resetVoteInfoRequest()
{
    m_voteInfoRequested = false;
}

void voteMenu::openVoteMenu(E_VoteTabType tabType, bool bOnlyShowed)
{
    qInfo() << "voteMenu::openVoteMenu" << tabType << bOnlyShowed;
    if (tabType != E_VoteTab_Default)
        m_tab = tabType;
    else if (!isVisible())
        m_tab = E_VoteTab_Voting;
}
