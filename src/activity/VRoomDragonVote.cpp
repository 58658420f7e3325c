// The lucky-dragon, headline-race and vote pushes of the room: the dragon
// titles, entry button and result popup, the headline result popups and
// participation line, and the vote lines with the vote menu and result window.

#include "VRoomActivities.h"

#include "E_VoteTabType.h"
#include "kxUtility.h"
#include "vDragonButton.h"
#include "vDragonOver.h"
#include "vDragonTitle.h"
#include "VGlobalConfig.h"
#include "vHeadlineTextResult.h"
#include "vHeadlineWebResult.h"
#include "VLiveSession.h"
#include "voteMenu.h"
#include "VOwnerFollow.h"
#include "VPanelChildren.h"
#include "VProtoBufMessage.h"
#include "VPushRules.h"
#include "VRoomHost.h"
#include "vRoomInfoManager.h"
#include "vVoteResult.h"

#include <QJsonObject>

namespace {

constexpr int kDragonChatTypeHeadline = 21;
constexpr int kDragonChatTypeVote = 25;

QString dragonVoteRoomId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
}

// The push's nested "userInfo" names a user of the room shown; false without it.
bool dragonUserInRoom(VProtoBufMessage& msg, bool* hasUser)
{
    *hasUser = msg.hasField(QStringLiteral("userInfo"));
    // hasUser tells the two false results apart: without userInfo the callers return early, while
    // a user outside the room makes them close dragon widgets.
    if (!*hasUser)
        return false;
    const QString userId = msg.getMutableMessage(QStringLiteral("userInfo"))->stringValue(QStringLiteral("userId"));
    return vRoomInfoManager::getInstance()->isUserInRoom(dragonVoteRoomId(), userId);
}

// Builds the widget only when the pointer is null, and then hidden. An existing widget keeps its
// place and state, so handlers may call this before each use. QPointer turns null when its widget
// is destroyed, for instance together with its parent window, and the next call builds a new one.
template <typename T> void dragonPlace(QPointer<T>& widget, QWidget* window, int x, int y)
{
    if (widget)
        return;
    widget = makeHiddenChild<T>(window);
    widget->move(x, y);
}

// Takes null, so callers can close widgets that may not have been built.
void dragonClose(QWidget* widget)
{
    if (widget)
        widget->close();
}

QString voteBubbleUrl()
{
    return serverPictureUrl("ImageResServer", QStringLiteral("/app/images/bubble/bubble_qp_tpwf.png"));
}

// The vote state line by type, every outside text escaped; "" for other types.
QString voteStateText(int type, const QString& nickName, const QString& title)
{
    const QString name = nickName.toHtmlEscaped();
    const QString subject = title.toHtmlEscaped();
    switch (type) {
    // For example, type 1 with the name Amy and the title Lunch gives "Amy 发起了投票 Lunch". Both
    // values go in by one arg call, so a name that contains "%2" stays as typed; chained calls
    // would put the title into it.
    case 1:
        return QStringLiteral("<p span style=\"color:#0EF2D1;\">%1<span style=\"color:#FFFFFF;\"> 发起了投票 </span>"
                              "<span style=\"color:#FFDB65;\">%2</span></p>")
            .arg(name, subject);
    // Types 2 and 3 both report the end of a vote: 2 names only the title, 3 also the person.
    case 2:
        return QStringLiteral("<p span style=\"color:#FFDB65;\">%1<span style=\"color:#FFFFFF;\"> 已结束</span></p>")
            .arg(subject);
    case 3:
        return QStringLiteral("<p span style=\"color:#0EF2D1;\">%1<span style=\"color:#FFFFFF;\"> 已结束 </span>"
                              "<span style=\"color:#FFDB65;\">%2</span></p>")
            .arg(name, subject);
    // A fixed notice that uses neither the name nor the title.
    case 4:
        return QStringLiteral("<p span style=\"color:#FFFFFF;\">%1</span></p>")
            .arg(QStringLiteral("系统提示：投票内容中含有违规信息，为维护绿色直播环境，已停止投票和访问"));
    default:
        return QString();
    }
}

// The cast-ticket line by subject type, every outside text escaped; "" for other types.
QString voteTicketText(int subjectType, const QString& nickName, const QString& content, qint64 ticketNum,
                       bool isFreeTicket)
{
    // The closing paragraph tag sits here because the number is the last part of every template
    // below.
    const QString number
        = QStringLiteral("<span style = \"color:#FFDB65;\">%1</span></p>").arg(kxUtility::createNumber(ticketNum));
    const QString name = QStringLiteral("<p span style=\"color:#0EF2D1;\">%1</span>").arg(nickName.toHtmlEscaped());
    QString subject;
    QString text;
    // With 1, content is the option that was chosen; with 2, it is the anchor who was voted for.
    // isFreeTicket changes only the wording before the number. For Amy choosing Tea with a free
    // ticket the line reads "Amy 选择了 Tea 并贡献了友情票" and then the number.
    if (subjectType == 1) {
        subject = QStringLiteral("<span style = \"color:#FFDB65;\">%1</span>").arg(content.toHtmlEscaped());
        text = isFreeTicket
            ? QStringLiteral("<p span style=\"color:#0EF2D1;\">%1<span style=\"color:#FFFFFF;\"> 选择了 "
                             "</span>%2</span><span style=\"color:#FFFFFF;\"> 并贡献了友情票 </span>%3")
            : QStringLiteral("<p span style=\"color:#0EF2D1;\">%1<span style=\"color:#FFFFFF;\"> 选择了 "
                             "</span>%2</span><span style=\"color:#FFFFFF;\"> 并贡献了 </span>%3");
    } else if (subjectType == 2) {
        subject = QStringLiteral("<span style = \"color:#0EF2D1;\">%1</span>").arg(content.toHtmlEscaped());
        text = isFreeTicket
            ? QStringLiteral("<p span style=\"color:#0EF2D1;\">%1<span style=\"color:#FFFFFF;\"> 为主播 "
                             "</span>%2</span><span style=\"color:#FFFFFF;\"> 贡献了友情票 </span>%3")
            : QStringLiteral("<p span style=\"color:#0EF2D1;\">%1<span style=\"color:#FFFFFF;\"> 为主播 "
                             "</span>%2</span><span style=\"color:#FFFFFF;\"> 贡献了 </span>%3");
    } else {
        return QString();
    }
    // All three go in by one call, so a percent sign followed by a digit in the name or the
    // content is not taken for a place marker.
    return text.arg(name, subject, number);
}

} // namespace

// ---- Lucky dragon ----

void VRoomActivities::initDragon()
{
    // The push handlers repeat these placements with the same coordinates, so a position changed
    // here has to be changed there too. Calling this again leaves existing widgets where they are.
    QWidget* window = m_host.roomWindow();
    dragonPlace(m_dragonTitle, window, 890, 130);
    // Both titles share one position, which is why a rank push closes this one when it brings up
    // the first.
    dragonPlace(m_dragonTitle2, window, 890, 130);
    dragonPlace(m_dragonOver, window, 512, 158);
    dragonPlace(m_dragonButton, window, 1020, 585);
    // The vote window opens over the room and goes where the room is dragged.
    VOwnerFollow::follow(voteMenu::getInstance(), window);
}

// This and the three getters below give null until the widget is built, and again after it is
// destroyed, so callers have to test the result.
vDragonButton* VRoomActivities::dragonButton() const
{
    return m_dragonButton;
}
vDragonOver* VRoomActivities::dragonOver() const
{
    return m_dragonOver;
}
vDragonTitle* VRoomActivities::dragonTitle() const
{
    return m_dragonTitle;
}
vDragonTitle* VRoomActivities::dragonTopOneTitle() const
{
    return m_dragonTitle2;
}

void VRoomActivities::closeDragon()
{
    // The casts give the list a single element type; the members are QPointers to different
    // classes. Closing leaves the members set, and null ones are skipped.
    for (QWidget* widget : { static_cast<QWidget*>(m_dragonButton), static_cast<QWidget*>(m_dragonOver),
                             static_cast<QWidget*>(m_dragonTitle), static_cast<QWidget*>(m_dragonTitle2) })
        dragonClose(widget);
}

void VRoomActivities::handleDragonTempleRankBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    // These two steps run before userInfo is looked at, so a push without it still builds the
    // title and closes the top-one title.
    dragonPlace(m_dragonTitle, m_host.roomWindow(), 890, 130);
    dragonClose(m_dragonTitle2);
    bool hasUser = false;
    const bool inRoom = dragonUserInRoom(*pbMsg, &hasUser);
    if (!hasUser)
        return;
    if (inRoom) {
        m_dragonTitle->updateTopUser(pbMsg);
        // The active flag opens the way for handleDragonTempleJoinBroadcast, which ignores pushes
        // until it is set.
        m_dragonTitle->setActive(true);
        return;
    }
    // The top user is in another room, so this room drops its title and entry button.
    dragonClose(m_dragonTitle);
    dragonClose(m_dragonButton);
}

void VRoomActivities::handleDragonRankTopOneBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    // No room test here: each push that is not null updates the top-one title, whoever it names.
    dragonPlace(m_dragonTitle2, m_host.roomWindow(), 890, 130);
    m_dragonTitle2->updateInfo(pbMsg);
}

void VRoomActivities::handleDragonTempleJoinBroadcast(VProtoMsgPtr pbMsg)
{
    // The entry button belongs to a running dragon: a rank push with a user of this room sets the
    // title active, the result push sets it inactive, and a join push counts only in between.
    if (!pbMsg || !m_dragonTitle || !m_dragonTitle->isActive())
        return;
    dragonPlace(m_dragonButton, m_host.roomWindow(), 1020, 585);
    m_dragonButton->setUrl(pbMsg->stringValue(QStringLiteral("url")));
}

void VRoomActivities::handleDragonResultBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    dragonPlace(m_dragonOver, m_host.roomWindow(), 512, 158);
    bool hasUser = false;
    const bool inRoom = dragonUserInRoom(*pbMsg, &hasUser);
    // Without userInfo the push changes nothing on display; only the result popup may have been
    // built, still hidden.
    if (!hasUser)
        return;
    // The round is over whichever room won, so the title and button go in both cases. Clearing the
    // active flag makes later join pushes ineffective until a rank push sets it again.
    if (m_dragonTitle) {
        m_dragonTitle->hide();
        m_dragonTitle->setActive(false);
    }
    if (m_dragonButton)
        m_dragonButton->hide();
    // Only the room with the named user shows the result; elsewhere a popup left open from an
    // earlier round is closed.
    if (inRoom)
        m_dragonOver->showResult(pbMsg);
    else
        m_dragonOver->close();
}

// ---- Headline race ----

void VRoomActivities::handleParticipateResultBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    // The page shows both texts as text.
    m_host.insertPublicChat(
        QJsonObject { { QStringLiteral("type"), kDragonChatTypeHeadline },
                      { QStringLiteral("targetId"), pbMsg->stringValue(QStringLiteral("targetId")) },
                      { QStringLiteral("message"), pbMsg->stringValue(QStringLiteral("message")) } });
}

void VRoomActivities::handleParticipateUserBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    // An awarded push is answered with a result requested by targetId. The other case shows a text
    // popup that takes nothing from the push, so one popup is built and used again.
    if (pbMsg->boolValue(QStringLiteral("awarded"), true)) {
        showHeadlineResult(pbMsg->stringValue(QStringLiteral("targetId")), true);
        return;
    }
    if (!m_headlineTextResult)
        m_headlineTextResult = makeSharedWidget<vHeadlineTextResult>(m_host.roomWindow());
    m_headlineTextResult->show();
    // The kept popup may already be open beneath another window, and show() alone would not bring
    // it forward.
    m_headlineTextResult->raise();
}

void VRoomActivities::showHeadlineResult(const QString& targetId, bool awarded)
{
    // Built once and used for later results; each call sends a new request with its own targetId.
    if (!m_headlineWebResult)
        m_headlineWebResult = makeSharedWidget<vHeadlineWebResult>(m_host.roomWindow());
    m_headlineWebResult->requestResult(targetId, awarded);
}

// ---- Votes ----

namespace {

// A recording shown: its vote pushes have no effect.
bool votePlayback()
{
    return VLiveSession::getInstance()->playback;
}

} // namespace

// The playback test is made here and not in handleRoomVoteBroadcast, so code that calls that
// method directly acts during playback too. The ticket pair below is split the same way.
void VRoomActivities::onRoomVoteBroadcast(VProtoMsgPtr pbMsg)
{
    if (!votePlayback())
        handleRoomVoteBroadcast(pbMsg);
}

void VRoomActivities::onJoinVoteTicketBroadcast(VProtoMsgPtr pbMsg)
{
    if (!votePlayback())
        handleJoinVoteTicketBroadcast(pbMsg);
}

// Adds the banner reload to showRoomVote and passes its result on. Types 1 to 4 reload the banner;
// a null message or another type gives false and leaves it alone.
bool VRoomActivities::handleRoomVoteBroadcast(VProtoMsgPtr pbMsg)
{
    const bool changed = showRoomVote(pbMsg);
    if (changed)
        loadLargeBanner();
    return changed;
}

bool VRoomActivities::showRoomVote(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return false;
    const int type = int(pbMsg->intValue(QStringLiteral("type")));
    const QString text = voteStateText(type, pbMsg->stringValue(QStringLiteral("nickName")),
                                       pbMsg->stringValue(QStringLiteral("title")));
    m_host.insertPublicChat(QJsonObject { { QStringLiteral("type"), kDragonChatTypeVote },
                                          { QStringLiteral("text"), text },
                                          { QStringLiteral("bubbleUrl"), voteBubbleUrl() },
                                          { QStringLiteral("voteType"), type } });
    switch (type) {
    case 1:
        voteMenu::getInstance()->openVoteMenu(E_VoteTab_Voting, true);
        return true;
    case 2:
    case 3:
        // The window being replaced may be running one of its own signals: it goes through the event loop.
        if (m_voteResult)
            m_voteResult->disconnect(this);
        // Each end of a vote gets a new window. It has no parent, so VOwnerFollow has to tie it to
        // the room window.
        m_voteResult = makeSharedWidget<vVoteResult>(nullptr);
        VOwnerFollow::follow(m_voteResult.data(), m_host.roomWindow());
        m_voteResult->clearRecords();
        return true;
    // A stopped vote opens no window, yet counts as a change so that the banner is reloaded.
    case 4:
        return true;
    default:
        return false;
    }
}

void VRoomActivities::handleJoinVoteTicketBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    const QString text = voteTicketText(
        int(pbMsg->intValue(QStringLiteral("subjectType"))), pbMsg->stringValue(QStringLiteral("nickName")),
        pbMsg->stringValue(QStringLiteral("content")), pbMsg->intValue(QStringLiteral("ticketNum")),
        pbMsg->boolValue(QStringLiteral("isFreeTicket")));
    m_host.insertPublicChatText(text, voteBubbleUrl());
    // The push's ticket count is used only for the chat line; the menu requests the vote's state
    // afresh after each ticket.
    voteMenu::getInstance()->requestVoteInfo();
}
