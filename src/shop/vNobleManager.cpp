/*
 * Carries out nobility purchases and auto-renewal switches as promise chains and reports each
 * outcome through sigNobleText, so callers get results by signal and not by return value. buyNoble
 * sends the command, acceptedReply turns a refused reply into a rejection, and purchased hands the
 * new state to the user object before it signals success. Badge addresses come from
 * VNobilityListMgr, and the prefetch passes them on to the image manager.
 */
#include "vNobleManager.h"

#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "NobleCmd.h"
#include "promiseErrorMessage.h"
#include "VGlobalConfig.h"
#include "vGlobalWidgetManager.h"
#include "VInstanceOwner.h"
#include "VNobilityListMgr.h"
#include "vNobleMainWidget.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QDebug>

namespace {

QString configValue(const char* key)
{
    return VGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}

// A reply with a code other than 1 becomes the rejection the failure steps report.
const KxServerResponse& acceptedReply(const KxServerResponse& reply)
{
    // The exception carries the reply's text and code through the promise chain, so purchased
    // never runs for a refused reply.
    if (reply.code != KxResultCode::Success)
        throw KxPromiseError(promiseErrorMessage(reply), reply.code);
    return reply;
}

} // namespace

vNobleManager* vNobleManager::getInstance()
{
    return VInstanceOwner::instance<vNobleManager>();
}

vNobleManager::vNobleManager()
{
    // The centre takes sigNobleText queued.
    qRegisterMetaType<QString>();
}

vNobleManager::~vNobleManager() = default;

void vNobleManager::buyNoble(int nobleId, const QString& anchorId, bool autoRenew, const bool& renew)
{
    qInfo().noquote() << QStringLiteral("购买贵族  级别：%1  受益人：%2  自动续费：%3 续费：")
                             .arg(nobleId)
                             .arg(anchorId)
                             .arg(autoRenew ? 1 : 0);
    const QString roomId = configValue("roomId");
    // renew comes in by reference and the reply arrives after this call has returned, so the
    // lambda takes a copy; a captured reference could dangle.
    const bool isRenewal = renew;
    NobleCmd_buyNoble(nobleId, anchorId, autoRenew, roomId)
        .then(this,
              [this, nobleId, isRenewal](const KxServerResponse& reply) {
                  purchased(acceptedReply(reply), nobleId, isRenewal);
              })
        .fail(this,
              [this](const KxPromiseError& error) {
                  emit sigNobleText(QStringLiteral("支付失败:%1").arg(error.message()), false, -1);
              })
        .fail(this, [this, nobleId, anchorId, autoRenew, roomId] {
            // Reached for failures of a type other than KxPromiseError, which the handler above
            // deals with. They offer no message to show, so the inputs go to the log.
            qInfo().noquote() << QStringLiteral("购买贵族失败未知错误") << nobleId << anchorId << autoRenew << roomId;
            emit sigNobleText(QStringLiteral("支付失败:未知错误"), false, -1);
        });
}

// A success without a reply message ends here: no update, no signal.
void vNobleManager::purchased(const KxServerResponse& reply, int nobleId, bool renew)
{
    if (!reply.pbMsg)
        return;
    vUserInfoManager* users = vUserInfoManager::getInstance();
    // The new state goes to the user object before the signals, so a slot reading the nobility on
    // sigPurchaseNoble comes after the update.
    if (const QSharedPointer<vUserInfo> me = users->getUserInfo(configValue("userId")))
        me->updateNobleInfo(reply.pbMsg);
    users->requestWallet();
    emit sigPurchaseNoble(true);
    // Only levels 5 and 6 ask for the congratulation tip, and only when bought anew: level 5 with
    // renew false gives true, while level 5 renewed or level 4 gives a toast.
    const bool showDlg = !renew && (nobleId == 5 || nobleId == 6);
    emit sigNobleText(QStringLiteral("支付成功"), showDlg, nobleId);
}

void vNobleManager::setAutoRenew(bool on, int kind)
{
    const QString action = on ? QStringLiteral("打开自动续费") : QStringLiteral("关闭自动续费");
    qInfo().noquote() << action + QString::number(kind);
    NobleCmd_setAutoRenew()
        .then(this,
              [this, action, on, kind](const KxServerResponse& reply) {
                  // Unlike in buyNoble, a refusal is reported right here with the server's text,
                  // and the user's flag stays as it was; -1 stands for no level.
                  if (reply.code != KxResultCode::Success) {
                      emit sigNobleText(QStringLiteral("%1失败:%2").arg(action, reply.text), false, -1);
                      return;
                  }
                  if (const QSharedPointer<vUserInfo> me = vUserInfoManager::getInstance()->getMyUserInfo())
                      me->setNobleShowFlag(on, kind);
                  emit sigNobleText(QStringLiteral("%1成功").arg(action), false, -1);
              })
        .fail(this, [this, action, on] {
            qInfo().noquote() << QStringLiteral("%1失败===>unknown error").arg(action) << on;
            emit sigNobleText(QStringLiteral("%1失败:未知错误").arg(action), false, -1);
        });
}

void vNobleManager::downloadNobleImages()
{
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    for (int level : VNobilityListMgr::getInstance()->getListNobleId()) {
        for (int kind = 1; kind <= 3; ++kind) {
            images
                ->requestImage(vUserImageInfoManager::getNobleImagePath(level, kind), getNobleImageUrl(level, kind),
                               true)
                .fail([] {});
        }
    }
}

QString vNobleManager::getNobleImageUrl(int level, int kind) const
{
    return VNobilityListMgr::nobleImageUrl(level, kind);
}

QString vNobleManager::buildNobleImageName(int level, int kind)
{
    // The address ends in "/pc/noble/" and the name.
    return VNobilityListMgr::nobleImageUrl(level, kind).section(QLatin1Char('/'), -1);
}

void vNobleManager::openNobleWindow(int level, bool pay)
{
    // The cast gives null when the holder has no such window, and the call then does nothing.
    auto* window = qobject_cast<vNobleMainWidget*>(vGlobalWidgetManager::getInstance()->getNobleMainWidget());
    if (window)
        window->showNoblePage(level, pay);
}
