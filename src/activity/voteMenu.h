#pragma once

#include <QDateTime>
#include <QTimer>
#include <QWidget>
#include <QtPromise>

#include <functional>

#include "E_VoteTabType.h"

class VInstanceOwner;

// The room's vote menu, one for the program.
class voteMenu : public QWidget
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static voteMenu* getInstance();

    // Who asks the server for the room's running vote; the room window sets it.
    using VoteInfoRequest = std::function<QtPromise::QPromise<void>(const QString& roomId)>;
    void setVoteInfoRequest(VoteInfoRequest request) { m_voteInfoRequest = std::move(request); }

    // Forgets the running vote request, so the next opening asks again.
    void resetVoteInfoRequest();
    void openVoteMenu(E_VoteTabType tabType, bool bOnlyShowed);
    // The running vote of the configured room, at most once a second: a call
    // within a second of the last one is made when the second is over.
    void requestVoteInfo();

    E_VoteTabType currentTab() const { return m_tab; }
    bool voteInfoRequested() const { return m_voteInfoRequested; }
    bool voteInfoPending() const { return m_voteInfoPending; }

private slots:
    void sltTimerDelayRequestVoteInfo();

private:
    voteMenu();
    ~voteMenu() override;

    E_VoteTabType m_tab = E_VoteTab_Voting;
    bool m_voteInfoRequested = false;
    bool m_voteInfoPending = false;
    QDateTime m_lastVoteInfoTime;
    QTimer m_delayTimer;
    VoteInfoRequest m_voteInfoRequest;
};
