/*
 * Fetches the groups present in a room and shows them as a horizontal row of vBroMiniCardItem
 * cards. requestOnlineBroGroups remembers the room, and applyReply turns the reply into groups
 * plus one flat member list. isMembersChanged compares that list with the one kept from the last
 * rebuild, and only a reported change leads to rebuild and then updateCardSize. A click on a card
 * travels through sltItemClick to sigOpenUserList.
 */
#include "vBroMiniCardWidget.h"

#include "BroGroupCmd.h"
#include "KxServerComm.h"
#include "vBroMiniCardItem.h"
#include "VProtoBufMessage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QVBoxLayout>

namespace {

BroMemberEntry onlineMemberOf(VProtoBufMessage& entry)
{
    BroMemberEntry member;
    entry.getString(QStringLiteral("userId"), &member.userId, QString());
    entry.getString(QStringLiteral("nickName"), &member.nickName, QString());
    entry.getString(QStringLiteral("headUrl"), &member.headUrl, QString());
    entry.getInt32(QStringLiteral("position"), &member.position, 0);
    entry.getInt32(QStringLiteral("nobleId"), &member.nobleId, 0);
    // Passes true, where the other fields pass empty text or 0. The flag decides whether the card
    // shows the shared picture or the one from headUrl.
    entry.getBool(QStringLiteral("warriorCloak"), &member.warriorCloak, true);
    return member;
}

} // namespace

vBroMiniCardWidget::vBroMiniCardWidget(QWidget* parent)
    : QWidget(parent)
{
    // Registration lets the signals that carry a group work through queued connections as well.
    qRegisterMetaType<OnlineBroGroupInfo>();
    setupUi();
    setAttribute(Qt::WA_TranslucentBackground);
    // Cards run left to right in one row, and both scroll bars stay hidden.
    listWidget->setFlow(QListView::LeftToRight);
    listWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listWidget->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

vBroMiniCardWidget::~vBroMiniCardWidget() = default;

void vBroMiniCardWidget::setupUi()
{
    setObjectName(QStringLiteral("vBroMiniCardWidget"));
    setWindowTitle(QStringLiteral("vBroMiniCardWidget"));
    resize(290, 171);
    auto* horizontalLayout = new QHBoxLayout(this);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    horizontalLayout->addWidget(widget);
    auto* verticalLayout = new QVBoxLayout(widget);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    label_title = new QLabel(QStringLiteral("兄弟团 (0)"), widget);
    label_title->setObjectName(QStringLiteral("label_title"));
    label_title->setFixedSize(289, 14);
    label_title->setStyleSheet(QStringLiteral("color: white; font: 12px \"微软雅黑\";"));
    verticalLayout->addWidget(label_title);
    listWidget = new QListWidget(widget);
    listWidget->setObjectName(QStringLiteral("listWidget"));
    listWidget->setSpacing(0);
    listWidget->setStyleSheet(QStringLiteral("QListWidget{background: transparent; border: none;}"
                                             "QListWidget::item:hover{background: transparent;}"
                                             "QListWidget:item{margin-bottom: 10px;}"));
    verticalLayout->addWidget(listWidget);
}

void vBroMiniCardWidget::requestOnlineBroGroups(const QString& roomId)
{
    if (roomId.isEmpty())
        return;
    // Set before the request goes out, because the reply handler compares its own captured roomId
    // with this member. After requests for rooms A and B, a reply for A no longer matches.
    m_roomId = roomId;
    QPointer<vBroMiniCardWidget> self(this);
    BroGroupCmd_getOnlineBroGroupList(roomId)
        .then(this,
              [self, roomId](const KxServerResponse& reply) {
                  // A reply for a room left meanwhile is dropped.
                  if (!self || roomId != self->m_roomId || reply.code != 1 || !reply.pbMsg)
                      return;
                  self->applyReply(*reply.pbMsg);
              })
        .fail(this, [] {});
}

void vBroMiniCardWidget::applyReply(VProtoBufMessage& reply)
{
    QList<OnlineBroGroupInfo> groups;
    // The members of all groups in one list, in reply order: groups of three and two give five
    // entries. It serves only the comparison with m_members.
    QList<BroMemberEntry> members;
    for (const VProtoMsgPtr& entry : reply.getMutableRepeatedPtrField(QStringLiteral("list"))) {
        if (!entry)
            continue;
        OnlineBroGroupInfo group;
        entry->getString(QStringLiteral("broGroupName"), &group.broGroupName, QString());
        entry->getString(QStringLiteral("broId"), &group.broId, QString());
        entry->getInt32(QStringLiteral("level"), &group.level, 0);
        for (const VProtoMsgPtr& item : entry->getMutableRepeatedPtrField(QStringLiteral("info"))) {
            if (!item)
                continue;
            const BroMemberEntry member = onlineMemberOf(*item);
            group.info.append(member);
            members.append(member);
        }
        groups.append(group);
    }
    // An unchanged list keeps the existing cards, which avoids repeating their avatar and level
    // requests, and emits no size signal.
    if (!isMembersChanged(members))
        return;
    rebuild(groups, members);
    updateCardSize(groups.isEmpty());
}

bool vBroMiniCardWidget::isMembersChanged(const QList<BroMemberEntry>& members) const
{
    // An empty list on either side counts as a change. The first reply therefore always goes
    // through, and an empty one always sets the low height and emits the signal.
    if (m_members.isEmpty() || members.isEmpty() || members.size() != m_members.size())
        return true;
    for (const BroMemberEntry& fresh : members) {
        for (const BroMemberEntry& old : m_members) {
            if (old.userId == fresh.userId && (old.warriorCloak != fresh.warriorCloak || old.headUrl != fresh.headUrl))
                return true;
        }
    }
    return false;
}

void vBroMiniCardWidget::rebuild(const QList<OnlineBroGroupInfo>& groups, const QList<BroMemberEntry>& members)
{
    // Clearing the list also disposes of the old cards, since the view owns widgets given to it
    // through setItemWidget.
    listWidget->clear();
    // Kept as the basis for the next comparison, so it must be replaced together with the cards.
    m_members = members;
    m_groups = groups;
    for (const OnlineBroGroupInfo& group : m_groups) {
        auto* card = new vBroMiniCardItem(this);
        card->requestMyBroGroupInfo(group);
        connect(card, &vBroMiniCardItem::sigOpenBroCardWidget, this, &vBroMiniCardWidget::sltItemClick);
        auto* item = new QListWidgetItem;
        item->setData(Qt::UserRole, group.broId);
        // The card is 117 px wide, so each item leaves a 10 px gap after it.
        item->setSizeHint(QSize(127, 143));
        listWidget->addItem(item);
        // The item must already be in the list here, as the view finds the place for the card
        // through the item's index. The view takes ownership of the card.
        listWidget->setItemWidget(item, card);
    }
}

void vBroMiniCardWidget::updateCardSize(bool empty)
{
    listWidget->setVisible(!empty);
    setFixedHeight(empty ? 36 : 166);
    // Counts the list's items, so rebuild has to run first; three groups give "兄弟团(3)".
    label_title->setText(QStringLiteral("兄弟团(%1)").arg(listWidget->count()));
    // Emitted last, so that receivers already find the new height and title.
    emit sigUpdateCardWidgetSize(empty);
}

void vBroMiniCardWidget::sltItemClick(const OnlineBroGroupInfo& broId)
{
    emit sigOpenUserList(broId);
}
