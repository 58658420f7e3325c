/*
 * Keeps one anchor's wishes, keyed by index, and creates the progress entry on demand. Loading,
 * opening and pushes all end in requestPool, which asks for the held anchor's pool and passes the
 * reply to takePoolReply. The load and open calls store the anchor first, because a later push or
 * reload reuses it.
 */
#include "vWishPoolManager.h"

#include "KxServerResponse.h"
#include "VInstanceOwner.h"
#include "VProtoBufMessage.h"
#include "WishPoolCmd.h"
#include "vWishPoolProgressWidget.h"

#include <QDebug>
#include <QWidget>

VWishPoolItemInfo VWishPoolItemInfo::fromMessage(const VProtoBufMessage& info)
{
    VWishPoolItemInfo item;
    item.giftId = info.stringValue(QStringLiteral("giftId"));
    item.price = info.intValue(QStringLiteral("price"));
    item.putGreyStatus = static_cast<int>(info.intValue(QStringLiteral("putGreyStatus")));
    item.completeNum = static_cast<int>(info.intValue(QStringLiteral("completeNum")));
    item.currentNum = static_cast<int>(info.intValue(QStringLiteral("currentNum")));
    item.index = static_cast<int>(info.intValue(QStringLiteral("index")));
    return item;
}

vWishPoolManager* vWishPoolManager::getInstance()
{
    return VInstanceOwner::instance<vWishPoolManager>();
}

vWishPoolManager::vWishPoolManager() = default;

vWishPoolManager::~vWishPoolManager()
{
    // A parented entry is deleted by its parent, so deleting it here as well would break that
    // ownership. The QPointer is already null if the parent went first.
    if (m_progress && !m_progress->parent())
        delete m_progress.data();
}

QPointer<vWishPoolProgressWidget> vWishPoolManager::getProgressWidget()
{
    // The QPointer turns null when a parent destroys the entry, so the next call builds a new
    // hidden one instead of returning a dangling pointer.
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
    // Null when no host was set or the window has since been destroyed.
    return m_hostWidget.data();
}

void vWishPoolManager::closeWishPoolPanel()
{
    qInfo() << "vWishPoolManager::closeWishPoolPanel";
}

void vWishPoolManager::loadWishPool(const QString& anchorId)
{
    m_anchorId = anchorId;
    requestPool("loadWishPool");
}

void vWishPoolManager::openWishPoolPanel(const QString& anchorId)
{
    m_anchorId = anchorId;
    requestPool("openWishPoolPanel");
}

void vWishPoolManager::onWishPoolInfo(VProtoMsgPtr pbMsg)
{
    // The push serves only as a trigger: its content is not read, and a null message is ignored.
    if (pbMsg)
        reloadWishPool();
}

void vWishPoolManager::reloadWishPool()
{
    requestPool("reloadWishPool");
}

void vWishPoolManager::requestPool(const char* step)
{
    // The copy lets the reply's log line name the anchor that was asked for, even if m_anchorId
    // has changed meanwhile.
    const QString anchorId = m_anchorId;
    WishPoolCmd_getAnchorWishPoolByAnchorId(anchorId)
        .then(this,
              [this, step, anchorId](const KxServerResponse& reply) {
                  takePoolReply(reply);
                  qInfo() << "vWishPoolManager:" << step << anchorId << "wishes" << m_wishes.size();
              },
              [step] { qInfo() << "vWishPoolManager:" << step << "failed"; });
}

// A failed load or one without a message keeps the pool as it was.
void vWishPoolManager::takePoolReply(const KxServerResponse& reply)
{
    if (reply.code != KxResultCode::Success || !reply.pbMsg)
        return;
    // Cleared only after the checks above, so a successful reply with no infos empties the pool.
    m_wishes.clear();
    for (const VProtoMsgPtr& info : reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("infos"))) {
        const VWishPoolItemInfo item = VWishPoolItemInfo::fromMessage(*info);
        // When two infos share an index, the later one replaces the earlier.
        m_wishes.insert(item.index, item);
    }
}
