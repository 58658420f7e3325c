/*
 * Shows the recharge-level badge and opens its page. Both functions read the same configuration
 * switch on each call, so picture and page follow it together.
 */
#include "vRechargeLevelBadge.h"

#include "VEverCharge.h"
#include "VGlobalConfig.h"
#include "vH5WebConfigMgr.h"
#include "VLiveSession.h"
#include "VPagePort.h"
#include "VPublicConfigMgr.h"
#include "VWebOrigin.h"

#include <QDebug>
#include <QPushButton>
#include <QString>
#include <QUrl>

namespace {
bool rechargeBadgeSpecialPack()
{
    return VPublicConfigMgr::getInstance()->getInfoByDefine(PUBLIC_RECHARGE_LEVEL_PACK).intValue() == 1;
}
} // namespace

void vRechargeLevelBadge::apply(QPushButton* badge)
{
    const int level = VEverCharge::getInstance()->everChargeLevel();
    if (level == 0) {
        badge->hide();
        return;
    }
    // The switch outranks the level: at level 3 the picture is everChargeLv3.png with the switch
    // off, and the special pack's with it on.
    const QString image = rechargeBadgeSpecialPack() ? QStringLiteral(":/gift/gift/special_gift_pack_icon.png")
                                                     : QStringLiteral(":/gift/gift/everChargeLv%1.png").arg(level);
    badge->setStyleSheet(QStringLiteral("border-image: url(%1);").arg(image));
    badge->show();
}

void vRechargeLevelBadge::openPage(const char* owner)
{
    const QUrl page(vH5WebConfigMgr::getInstance()->getURLByDefine(rechargeBadgeSpecialPack() ? 54 : 26));
    const QUrl server(VGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer")));
    // A page that does not lie on the configured server is logged and not opened; owner serves
    // only that log line.
    if (!isH5ServerPage(page, server)) {
        qInfo() << owner << "recharge-level page not on the H5 server" << page;
        return;
    }
    VLiveSession::pages().openBrowser(page.toString(QUrl::FullyEncoded), false, false);
}
