#include "vActivityWebResultManager.h"

#include "MyCmd.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VReplySettle.h"
#include "VH5PageWindow.h"
#include "VRoomRect.h"
#include "vActivityRainMissWidget.h"

#include <QDebug>
#include <QPointer>

namespace {

constexpr qint64 kEverChargeOptType = 268435456;

} // namespace

vActivityWebResultManager* vActivityWebResultManager::getInstance()
{
    return VInstanceOwner::instance<vActivityWebResultManager>();
}

vActivityWebResultManager::vActivityWebResultManager() = default;

vActivityWebResultManager::~vActivityWebResultManager() = default;

QtPromise::QPromise<void> vActivityWebResultManager::requestEverCharge()
{
    const QString userId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    if (userId.isEmpty())
        return vRefused(QStringLiteral("用户ID为空!"));
    QPointer<vActivityWebResultManager> self(this);
    auto request = MyCmd_getUserOptList({userId}, kEverChargeOptType);
    return vSettleReply(request, QStringLiteral("requestEverCharge"), [self](const KxServerResponse& reply) {
        if (self)
            self->takeEverChargeReply(reply);
    });
}

void vActivityWebResultManager::takeEverChargeReply(const KxServerResponse& reply)
{
    if (!reply.pbMsg)
        return;
    const QList<VProtoMsgPtr> list = reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("list"));
    const VProtoMsgPtr entry = list.isEmpty() ? reply.pbMsg : list.first();
    m_everCharge = entry->boolValue(QStringLiteral("bEverCharge"));
    m_everCharge98 = entry->boolValue(QStringLiteral("bEverCharge98"));
    emit sigEverChargeChange();
}

// Level 1 reached shows level 2 next, level 2 reached shows level 1; both: none.
void vActivityWebResultManager::updateEverCharge(int level)
{
    if (level == 1) {
        m_everCharge = true;
        m_everChargeLevel = m_everCharge98 ? 0 : 2;
    } else if (level == 2) {
        m_everCharge98 = true;
        m_everChargeLevel = m_everCharge ? 0 : 1;
    }
    emit sigEverChargeChange();
}

void vActivityWebResultManager::requestHongBaoRainResult(const QString& hongbaoId, int kind)
{
    qInfo() << "vActivityWebResultManager::requestHongBaoRainResult" << hongbaoId << kind;
}

void vActivityWebResultManager::requestRainAwardDetail(const QString& rainId, bool show)
{
    qInfo() << "vActivityWebResultManager::requestRainAwardDetail" << rainId << show;
}

void vActivityWebResultManager::showRainResult(int kind, const QString& picture)
{
    if (kind != 3)
        return;
    if (!m_rainMiss)
        m_rainMiss = std::make_unique<vActivityRainMissWidget>();
    m_rainMiss->setSkin(picture);
    centreOnRoomRect(m_rainMiss.get());
    m_rainMiss->show();
    m_rainMiss->activateWindow();
}

void vActivityWebResultManager::sltOpenBrowser(const QString& url, bool isHalf, bool isToastVisble)
{
    if (!m_browser) {
        if (!m_browserMaker) {
            qInfo() << "vActivityWebResultManager::sltOpenBrowser: no browser maker";
            return;
        }
        m_browser.reset(m_browserMaker());
    }
    centreOnRoomRect(m_browser.get());
    m_browser->loadUrl(url, isHalf);
    if (isToastVisble)
        m_browser->showToast(m_pendingMessage);
}

bool vActivityWebResultManager::isInBrowser(const QWidget* widget) const
{
    return widget && m_browser && (widget == m_browser.get() || m_browser->isAncestorOf(widget));
}

void vActivityWebResultManager::closeBrowser()
{
    if (m_browser && m_browser->isVisible())
        m_browser->close();
}

void vActivityWebResultManager::addActivityEndResult(const ActivityEndResult& result)
{
    m_endResults.append(result);
}

void vActivityWebResultManager::showResultPopup(int kind)
{
    qInfo() << "vActivityWebResultManager::showResultPopup" << kind << m_endResults.size();
    emit sigResultPopup(kind);
    m_endResults.clear();
}
