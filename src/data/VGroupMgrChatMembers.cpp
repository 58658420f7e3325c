// The sender labels of group messages: nickname coloured by the VIP plan,
// the VIP picture and, in brothers groups, the role icon.
#include "VGroupMgr.h"

#include "BroGroupCmd.h"
#include "VImMsg.h"
#include "VReplySettle.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QLabel>

namespace {

// Gives the style rule for the exact VIP types 30, 90, 180 and 360. Any other value yields an
// empty string, which colourOr takes as a sign to use the caller's white. Each rule ends in a
// semicolon because it is spliced into the middle of a style attribute.
QString vipColourRule(int vipType)
{
    switch (vipType) {
    case 30:
        return QStringLiteral("color :rgb(143, 255, 138);");
    case 90:
        return QStringLiteral("color :rgb(23, 191, 255);");
    case 180:
        return QStringLiteral("color :rgb(255, 130, 35);");
    case 360:
        return QStringLiteral("color :rgb(255, 69, 237);");
    default:
        return QString();
    }
}

// The caller passes its own white rule: type 90 returns the blue rule, while type 45 returns the
// white argument unchanged.
QString colourOr(int vipType, const QString& white)
{
    const QString rule = vipColourRule(vipType);
    return rule.isEmpty() ? white : rule;
}

// Shows the user id until a nickname is known. It is escaped because the label receives markup.
QString firstSenderText(const QString& userId)
{
    return QStringLiteral("<span style=\"font-size:10px; color:#ffffff; \">%1</span>").arg(userId.toHtmlEscaped());
}

QString unionSenderText(const vUserInfo& user)
{
    const QString name = user.getNickName().toHtmlEscaped();
    // The level decides whether the VIP look is used, the type only which picture and colour:
    // level 0 with type 90 stays plain white.
    if (user.getVipLevel() < 1)
        return QStringLiteral("<span style=\"font-size:10px; %1 \">%2</span>")
            .arg(QStringLiteral("color: white;"), name);
    // One arg call fills all the place markers in a single pass, so a nickname containing "%1" is
    // kept as text and not substituted again.
    return QStringLiteral("<img src=\":/vip/vip/vip%1.png\" style=\"vertical-align: top;\">"
                          "<span style=\"font-size:10px; %2 \">%3</span>")
        .arg(QString::number(user.getVipType()), colourOr(user.getVipType(), QStringLiteral("color: white;")), name);
}

QString broPlainText(const QString& nickName, int memberType)
{
    return QStringLiteral("<p><span style=\"font-size:10px; %1 vertical-align:top;\">%2 </span>%3</p>")
        .arg(QStringLiteral("color:white;"), nickName.toHtmlEscaped(), VGroupMgr::getRoleIcon(memberType, false));
}

QString broVipText(const BroGroupMember& member)
{
    return QStringLiteral("<p><img src=\":/vip/vip/vip%1.png\" style=\"vertical-align: top;\">"
                          "<span style=\"font-size:10px; %2 vertical-align:top;\">%3 </span>%4</p>")
        .arg(QString::number(member.vipType), colourOr(member.vipType, QStringLiteral("color:white;")),
             member.nickName.toHtmlEscaped(), VGroupMgr::getRoleIcon(member.memberType, false));
}

QString broSenderText(const BroGroupMember& member)
{
    // The isVip flag alone picks the layout; a vipType left on a member without the flag has no
    // effect.
    return member.isVip ? broVipText(member) : broPlainText(member.nickName, member.memberType);
}

} // namespace

void VGroupMgr::requestChatMembers(QSharedPointer<VImMsg> msg, QLabel* label)
{
    if (!msg || !label)
        return;
    const QString groupId = msg->getConvId();
    const QString userId = msg->getSenderId();
    QString text = firstSenderText(userId);
    if (isGroupId(groupId)) {
        vUserInfoManager* users = vUserInfoManager::getInstance();
        if (const QSharedPointer<vUserInfo> user = users->getUserInfo(userId))
            text = unionSenderText(*user);
        // The answer can come after the label has been deleted. The guarded pointer then reads
        // null and refill does nothing.
        const QPointer<QLabel> guard(label);
        // Looks the user up again instead of capturing the record found above, so the label gets
        // what the manager holds by then. Serving both outcomes, it also runs after a failed
        // request; without a record the text stays.
        const auto refill = [guard, userId] {
            if (!guard)
                return;
            if (const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(userId))
                guard->setText(unionSenderText(*user));
        };
        users->requestUserInfo(userId, false, true, false).then(label, refill, refill);
    } else {
        // getBroGroupInfo fills this local copy, which then travels with the request as the state
        // before the reply. For an unknown group no request is sent and the label keeps the user
        // id.
        BroGroupInfo group;
        group.roomId = groupId;
        if (getBroGroupInfo(group)) {
            const auto known = group.memberMap.constFind(userId);
            if (known != group.memberMap.cend())
                text = broSenderText(*known);
            requestChatMember(groupId, userId, { label, group });
        }
    }
    label->setText(text);
}

// Each row sends its own request; its answer fills that row.
void VGroupMgr::requestChatMember(const QString& groupId, const QString& userId, const ChatMemberWait& wait)
{
    const QPointer<VGroupMgr> self(this);
    BroGroupCmd_getBroGroupChatMemberList(groupId, { userId })
        .then(this,
              [self, wait, userId](const KxServerResponse& reply) {
                  vCheckCode(reply);
                  if (reply.pbMsg)
                      self->readChatMembers(wait, userId, *reply.pbMsg);
              })
        .fail([] {});
}

void VGroupMgr::readChatMembers(const ChatMemberWait& wait, const QString& userId, VProtoBufMessage& reply)
{
    // Finds the record again by room id, since the lists can be emptied or replaced while the
    // request is under way. Without a record the reply is dropped.
    BroGroupInfo* group = storedBroGroup(wait.held.roomId);
    if (!group)
        return;
    for (const VProtoMsgPtr& entry : reply.getMutableRepeatedPtrField(QStringLiteral("broMemberList"))) {
        if (!entry)
            continue;
        // Merges into the stored map: an unknown user gets a new entry, a known one is
        // overwritten, and members the reply doesn't name stay.
        BroGroupMember& member = group->memberMap[entry->stringValue(QStringLiteral("userId"))];
        vReadBroGroupMember(*entry, member);
    }
    const auto updated = group->memberMap.constFind(userId);
    // Tested after the merge, so the member data is kept even when the label is gone.
    if (updated == group->memberMap.cend() || !wait.label)
        return;
    // The VIP look stays as the row was first filled.
    BroGroupMember older;
    older = wait.held.memberMap.value(userId, older);
    const bool wasVip = wait.held.memberMap.contains(userId) && older.isVip;
    // If the copy from before the request had the user as VIP, its old name, picture and role icon
    // are shown again. Otherwise the new name and role icon appear in the plain layout, even when
    // the reply sets isVip.
    wait.label->setText(wasVip ? broVipText(older) : broPlainText(updated->nickName, updated->memberType));
}
