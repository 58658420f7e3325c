/*
 * Holds the wish pool of one anchor and feeds it to the panel. The entry points set or keep the
 * anchor id and call requestPool with the kind of load; its reply goes through takePoolReply into
 * the stored wishes and supporters, and panelStep then passes these on unless the load was for the
 * room entry. The panel and the progress entry are held by QPointer, so one destroyed by its
 * parent reads as null and is made again when next needed. Before a gift is sent,
 * ensureCloakAnonymity may also ask the server for anonymous sending.
 */
#include "vWishPoolManager.h"

#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "UserCmd.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "VMoneyPort.h"
#include "VProtoBufMessage.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "vWishPoolProgressWidget.h"
#include "vWishPoolWidget.h"
#include "WishPoolCmd.h"

#include <QWidget>

VWishPoolItemInfo VWishPoolItemInfo::fromMessage(const VProtoBufMessage& info, bool withName)
{
    VWishPoolItemInfo item;
    item.giftId = info.stringValue(QStringLiteral("giftId"));
    item.price = info.intValue(QStringLiteral("price"));
    item.putGreyStatus = static_cast<int>(info.intValue(QStringLiteral("putGreyStatus")));
    item.completeNum = static_cast<int>(info.intValue(QStringLiteral("completeNum")));
    item.currentNum = static_cast<int>(info.intValue(QStringLiteral("currentNum")));
    item.index = static_cast<int>(info.intValue(QStringLiteral("index")));
    // Without names giftName stays a null string, which is enough for a load that does not reach
    // the panel.
    if (withName)
        item.giftName = info.stringValue(QStringLiteral("giftName"));
    return item;
}

vWishPoolManager* vWishPoolManager::getInstance()
{
    return VInstanceOwner::instance<vWishPoolManager>();
}

vWishPoolManager::vWishPoolManager()
{
    // Registers the type by name so that sigWishPoolItemUpdate can carry it through queued
    // connections.
    qRegisterMetaType<VWishPoolItemInfo>("VWishPoolItemInfo");
}

vWishPoolManager::~vWishPoolManager()
{
    if (m_progress && !m_progress->parent())
        delete m_progress.data();
    if (m_panel && !m_panel->parent())
        delete m_panel.data();
}

QPointer<vWishPoolProgressWidget> vWishPoolManager::getProgressWidget()
{
    if (!m_progress) {
        m_progress = new vWishPoolProgressWidget;
        m_progress->hide();
    }
    return m_progress;
}

void vWishPoolManager::setHostWidget(QWidget* window)
{
    m_hostWidget = window;
}

QWidget* vWishPoolManager::hostWidget() const
{
    return m_hostWidget.data();
}

void vWishPoolManager::closeWishPoolPanel()
{
    if (m_panel && !m_panel->isHidden())
        m_panel->close();
}

QPoint vWishPoolManager::mapToHost(int x, int y) const
{
    if (!m_hostWidget)
        return QPoint(x, y);
    return m_hostWidget->mapFromGlobal(QPoint(x, y));
}

void vWishPoolManager::loadWishPool(const QString& anchorId)
{
    // The id must be set first: requestPool copies it and later compares the copy with the member.
    m_anchorId = anchorId;
    requestPool(Load::RoomEntry);
}

void vWishPoolManager::openWishPoolPanel(const QString& anchorId)
{
    m_anchorId = anchorId;
    requestPool(Load::ShowPanel);
}

void vWishPoolManager::onWishPoolInfo(VProtoMsgPtr pbMsg)
{
    // The push only triggers a reload; its content is not read. A null message is ignored.
    if (pbMsg)
        reloadWishPool();
}

void vWishPoolManager::reloadWishPool()
{
    requestPool(Load::RefreshPanel);
}

// Every load is a request of its own; the reply of an anchor left since is
// dropped, so that a quick room change cannot bring the old pool back.
void vWishPoolManager::requestPool(Load load)
{
    const QString anchorId = m_anchorId;
    WishPoolCmd_getAnchorWishPoolByAnchorId(anchorId)
        .then(this,
              [this, load, anchorId](const KxServerResponse& reply) {
                  if (anchorId != m_anchorId)
                      return;
                  // The throw rejects the chain and ends in the empty fail handler, so the stored
                  // pool and the panel stay as they were.
                  if (reply.code != KxResultCode::Success)
                      throw KxPromiseError(reply.text, reply.code);
                  takePoolReply(reply, load != Load::RoomEntry);
                  if (load != Load::RoomEntry)
                      panelStep(load);
              })
        .fail([] {});
}

// A reply without a message keeps the pool as it was.
void vWishPoolManager::takePoolReply(const KxServerResponse& reply, bool withNames)
{
    if (!reply.pbMsg)
        return;
    m_wishes.clear();
    m_supporters.clear();
    m_supporterCount = reply.pbMsg->intValue(QStringLiteral("num"));
    for (const VProtoMsgPtr& info : reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("infos"))) {
        const VWishPoolItemInfo item = VWishPoolItemInfo::fromMessage(*info, withNames);
        // Keyed by index, the wishes come out in ascending order whatever the reply's order: 3, 1,
        // 2 is shown as 1, 2, 3. A repeated index replaces the earlier wish.
        m_wishes.insert(item.index, item);
    }
    for (const VProtoMsgPtr& user : reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("userInfos")))
        m_supporters.append(
            qMakePair(user->stringValue(QStringLiteral("userId")), user->stringValue(QStringLiteral("avatar"))));
}

void vWishPoolManager::panelStep(Load load)
{
    if (!m_panel)
        m_panel = new vWishPoolWidget(m_hostWidget);
    if (m_panel->parentWidget() != m_hostWidget.data()) {
        // setParent drops the window type and hides the widget, so the flags are saved and put
        // back afterwards. The panel stays hidden until showWishPool shows it.
        const Qt::WindowFlags flags = m_panel->windowFlags();
        m_panel->setParent(m_hostWidget);
        m_panel->setWindowFlags(flags);
    }
    const int count = static_cast<int>(m_supporterCount);
    // A refresh only fills the panel; it neither shows nor moves it, so a push does not open a
    // closed panel.
    if (load == Load::ShowPanel)
        m_panel->showWishPool(m_wishes, m_supporters, count);
    else
        m_panel->refreshWishPool(m_wishes, m_supporters, count);
}

bool vWishPoolManager::ensureCloakAnonymity()
{
    if (!vUserInfoManager::getInstance()->isMyWarriorCloak() || VLiveSession::money().isAnonymousSend())
        return true;
    const QSharedPointer<vUserInfo> me = vUserInfoManager::getInstance()->getMyUserInfo();
    // A missing user counts as noble 0 and so falls out of the range below: 4, 5 and 6 go on to
    // the request, 3 and 7 do not.
    const int nobleId = me ? me->getNobleId() : 0;
    if (nobleId < 4 || nobleId > 6)
        return true;
    UserCmd_updateAnonymous(true)
        .then(this,
              [](const KxServerResponse& reply) {
                  // The local flag follows the server's consent. After a failure it stays unset,
                  // so the next gift asks again.
                  if (reply.code == KxResultCode::Success)
                      VLiveSession::money().setAnonymousSend(true);
              })
        .fail([] {});
    return true;
}
