#include "vActivityWebResultManager.h"

#include "ActivityRainCmd.h"
#include "ActivityRainDataModel.h"
#include "MyCmd.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VProtoBufMessage.h"
#include "VReplySettle.h"
#include "VH5PageWindow.h"
#include "VRoomRect.h"
#include "vActivityRainMissWidget.h"
#include "vActivityRainObtainWidget.h"
#include "vFaildWidget.h"
#include "vActivityRainSkin.h"
#include "vUserImageInfoManager.h"

#include <QDebug>
#include <QPointer>

#include <functional>

namespace {

constexpr qint64 kEverChargeOptType = 268435456;
constexpr int kSnowFaildKind = 5;

} // namespace

vActivityWebResultManager* vActivityWebResultManager::getInstance()
{
    return VInstanceOwner::instance<vActivityWebResultManager>();
}

vActivityWebResultManager::vActivityWebResultManager()
    : m_rainMiss(std::make_unique<vActivityRainMissWidget>())
    , m_rainObtain(std::make_unique<vActivityRainObtainWidget>())
    , m_snowFaild(std::make_unique<vFaildWidget>())
{
}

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

QtPromise::QPromise<void> vActivityWebResultManager::requestRainAwardDetail(const QString& rainId, int kind)
{
    QPointer<vActivityWebResultManager> self(this);
    auto request = ActivityRainCmd_getRainAwardDetail(rainId, kind == 0);
    return vSettleReply(request, QStringLiteral("requestRainAwardDetail"), [self, kind](const KxServerResponse& reply) {
        if (!reply.pbMsg)
            throw KxPromiseError(QStringLiteral("ProtoMessage为空，status = %1!").arg(reply.code), reply.code);
        if (self)
            self->takeRainAwardDetail(reply, kind);
    });
}

namespace {

RainAwardDetail rainDetailOf(const VProtoBufMessage& msg)
{
    const auto text = [&msg](const char* name) { return msg.stringValue(QLatin1String(name)); };
    const auto skin = [&text](const char* name) { return vActivityRainSkin::skinAddress(text(name)); };
    RainAwardDetail detail;
    detail.rainId = text("rainId");
    detail.awardId = text("awardId");
    detail.awardImage = skin("awardImage");
    detail.awardName = text("awardName");
    detail.awardTime = text("awardTime");
    detail.sendThanksMsg = msg.boolValue(QStringLiteral("sendThanksMsg"));
    detail.userId = text("userId");
    detail.userName = text("userName");
    detail.anchorId = text("anchorId");
    detail.anchorName = text("anchorName");
    detail.turnOffIcon = skin("turnOffIcon");
    detail.successBg = skin("successBg");
    detail.buttonIcon = skin("buttonIcon");
    detail.awardFontColor = text("awardFontColor");
    detail.rankFontColor = text("rankFontColor");
    detail.userNameColor = text("userNameColor");
    return detail;
}

// The entry of a rank element; its avatar is registered and its download started.
ActivityRainRankEntry rainRankEntryOf(const VProtoBufMessage& msg, const std::function<void()>& onAvatar)
{
    ActivityRainRankEntry entry;
    entry.userId = msg.stringValue(QStringLiteral("userId"));
    entry.nickName = msg.stringValue(QStringLiteral("nickName"));
    entry.awardId = msg.stringValue(QStringLiteral("awardId"));
    entry.awardImage = msg.stringValue(QStringLiteral("awardImage"));
    entry.awardName = msg.stringValue(QStringLiteral("awardName"));
    entry.awardTime = msg.stringValue(QStringLiteral("awardTime"));
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    if (msg.hasField(QStringLiteral("headUrl"))) {
        QString headUrl = msg.stringValue(QStringLiteral("headUrl"));
        if (!headUrl.startsWith(QLatin1String("http")))
            vUserImageInfoManager::completeUrl(headUrl);
        images->setImageUrl(entry.userId, headUrl, E_LoadImage_Avatar);
    }
    entry.headPath = images->getImagePath(entry.userId, E_LoadImage_Avatar);
    images->requestLoadImage(entry.userId, E_LoadImage_Avatar, true).then(onAvatar, [] {});
    return entry;
}

} // namespace

void vActivityWebResultManager::takeRainAwardDetail(const KxServerResponse& reply, int kind)
{
    ActivityRainDataModel* ranking = kind == 0 || kind == 1 ? VActivityRainHooks::getInstance()->model(kind == 1 ? 1 : 2)
                                                            : nullptr;
    if (ranking)
        ranking->clear();
    m_rainDetails.insert(kind, rainDetailOf(*reply.pbMsg));
    QPointer<vActivityRainObtainWidget> popup(m_rainObtain.get());
    const auto repaint = [popup] {
        if (popup)
            popup->refreshRows();
    };
    for (const VProtoMsgPtr& element : reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("rankList"))) {
        const ActivityRainRankEntry entry = rainRankEntryOf(*element, repaint);
        if (ranking)
            ranking->appendData(entry);
    }
    showRainResult(kind, QString());
}

void vActivityWebResultManager::showRainResult(int kind, const QString& picture)
{
    if (kind == 1) {
        m_rainObtain->setAwardDetail(m_rainDetails.value(kind));
        centreOnRoomRect(m_rainObtain.get());
        m_rainObtain->startCloseTimer();
        m_rainObtain->show();
        m_rainObtain->activateWindow();
    } else if (kind == 3) {
        m_rainMiss->setSkin(picture);
        centreOnRoomRect(m_rainMiss.get());
        m_rainMiss->show();
        m_rainMiss->activateWindow();
    }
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
    if (kind == kSnowFaildKind) {
        centreOnRoomRect(m_snowFaild.get());
        m_snowFaild->startCloseTimer();
        m_snowFaild->show();
        m_snowFaild->activateWindow();
    }
    emit sigResultPopup(kind);
    m_endResults.clear();
}
