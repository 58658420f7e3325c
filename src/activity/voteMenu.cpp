/*
 * Spaces out the requests for the room's running vote and keeps the menu's tab choice. A request
 * goes out at once when the last one is old enough or the delay timer is idle; a sooner call only
 * sets a pending flag, which the timer's slot turns into one new call. The request itself is a
 * function set from outside, and its promise clears the in-flight flag.
 */
#include "voteMenu.h"

#include "VGlobalConfig.h"
#include "VInstanceOwner.h"

#include <QDebug>
#include <QPointer>

namespace {
constexpr int kVoteInfoIntervalMs = 1000;
}

voteMenu* voteMenu::getInstance()
{
    return VInstanceOwner::instance<voteMenu>();
}

voteMenu::voteMenu()
{
    setObjectName(QStringLiteral("voteMenu"));
    m_delayTimer.setSingleShot(true);
    m_delayTimer.setInterval(kVoteInfoIntervalMs);
    connect(&m_delayTimer, &QTimer::timeout, this, &voteMenu::sltTimerDelayRequestVoteInfo);
    hide();
}

voteMenu::~voteMenu() = default;

void voteMenu::resetVoteInfoRequest()
{
    m_lastVoteInfoTime = QDateTime();
    m_delayTimer.stop();
    m_voteInfoPending = false;
}

void voteMenu::openVoteMenu(E_VoteTabType tabType, bool bOnlyShowed)
{
    qInfo() << "voteMenu::openVoteMenu" << tabType << bOnlyShowed;
    // The default type keeps the tab of a visible menu, but puts a hidden one back to the running
    // vote.
    if (tabType != E_VoteTab_Default)
        m_tab = tabType;
    else if (!isVisible())
        m_tab = E_VoteTab_Voting;
}

void voteMenu::requestVoteInfo()
{
    const QString roomId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    if (roomId.isEmpty()) {
        qInfo() << "不在房间，不能获取投票信息";
        return;
    }
    const QDateTime now = QDateTime::currentDateTime();
    // The timer must be running for a call to be put off, or nothing would pick up the flag. After
    // a request at 0 ms, calls at 300 and 700 ms share one flag and lead to one call at about 1000
    // ms.
    if (m_lastVoteInfoTime.isValid() && m_lastVoteInfoTime.msecsTo(now) < kVoteInfoIntervalMs
        && m_delayTimer.isActive()) {
        m_voteInfoPending = true;
        return;
    }
    m_lastVoteInfoTime = now;
    m_delayTimer.start();
    m_voteInfoPending = false;
    if (m_voteInfoRequested) {
        qInfo() << "获取投票信息太频繁";
        return;
    }
    if (!m_voteInfoRequest) {
        qInfo() << "voteMenu::requestVoteInfo nobody asks" << roomId;
        return;
    }
    m_voteInfoRequested = true;
    // finally runs on success and on failure, so an error cannot leave the flag set and block
    // later requests. The QPointer covers a menu destroyed before the promise settles.
    m_voteInfoRequest(roomId)
        .finally([self = QPointer<voteMenu>(this)] {
            if (self)
                self->m_voteInfoRequested = false;
        })
        .fail([] {});
}

void voteMenu::sltTimerDelayRequestVoteInfo()
{
    if (!m_voteInfoPending)
        return;
    // Cleared first, since requestVoteInfo may set it again. The single-shot timer is already idle
    // here, so the call is not put off once more.
    m_voteInfoPending = false;
    requestVoteInfo();
}
