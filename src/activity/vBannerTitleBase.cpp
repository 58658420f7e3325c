/*
 * Default behaviour that titles inherit: the record is stored as given, the badge counts as
 * showable, a skin is ignored and there is no vertical offset, while the jump resolves the stored
 * address and hands the page to the relay's browser signal.
 */
#include "vBannerTitleBase.h"

#include "VGlobalConfig.h"
#include "vUiKitRelay.h"
#include "VWebOrigin.h"

#include <QDebug>
#include <QUrl>

vBannerTitleBase::vBannerTitleBase(QWidget* parent)
    : QWidget(parent)
{
}

vBannerTitleBase::~vBannerTitleBase() = default;

void vBannerTitleBase::setInfo(const QString& key, const vBannerTitleInfo& info)
{
    Q_UNUSED(key)
    m_info = info;
}

// Resolved against the H5 server rather than appended to it: an address of
// another origin opens nothing.
void vBannerTitleBase::openJumpUrl(bool half)
{
    const QString url = m_info.jumpUrl;
    if (url.isEmpty()) {
        qInfo() << "vBannerTitleBase 跳转H5 error，url为 null";
        return;
    }
    const QUrl server(VGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer")));
    const QUrl page = h5ServerPage(url, server);
    if (page.isEmpty()) {
        // The host is taken from the resolved address, so a relative one is logged with the H5
        // server's own host.
        qInfo() << "vBannerTitleBase: page refused, host" << server.resolved(QUrl(url)).host();
        return;
    }
    emit vUiKitRelay::getInstance()->sigOpenBrowser(page.toString(), half, false);
}

bool vBannerTitleBase::isShowable() const
{
    return true;
}

void vBannerTitleBase::setSkin(const vBannerTitleSkin& skin)
{
    Q_UNUSED(skin)
}

int vBannerTitleBase::offsetY() const
{
    return 0;
}
