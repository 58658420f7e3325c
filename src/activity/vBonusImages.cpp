/*
 * Requests pictures and puts them into labels once their path arrives, with a guard against labels
 * deleted meanwhile.
 */
#include "vBonusImages.h"

#include "GIFLabel.h"
#include "VGlobalConfig.h"
#include "vUserImageInfoManager.h"

#include <QPixmap>
#include <QPointer>

QString vBonusImageUrl(const QString& url)
{
    if (url.startsWith(QLatin1String("http")))
        return url;
    // "a/b.png" is appended to the configured server as it stands, without adding a slash.
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer")) + url;
}

void vBonusLoadAvatar(GIFLabel* label, const QString& headUrl, int radius, int frameWidth)
{
    QPointer<GIFLabel> guard(label);
    vUserImageInfoManager::getInstance()
        ->requestTempImage(vBonusImageUrl(headUrl))
        .then(
            label,
            [guard, radius, frameWidth](const QString& path) {
                if (!guard)
                    return;
                guard->setImagePath(path);
                guard->setRadius(radius);
                // With width 0 the label keeps the frame it has.
                if (frameWidth > 0)
                    guard->setFrameWidth(frameWidth);
            },
            [] {});
}

// The address is used unchanged, so a relative one must go through vBonusImageUrl first.
// `localPath` is ignored for a temporary picture.
void vBonusShowPixmapOf(QLabel* label, const QString& localPath, const QString& url, bool temporary)
{
    QPointer<QLabel> guard(label);
    auto* images = vUserImageInfoManager::getInstance();
    auto request = temporary ? images->requestTempImage(url) : images->requestImage(localPath, url, true);
    request.then(
        label,
        [guard](const QString& path) {
            if (guard)
                guard->setPixmap(QPixmap(path));
        },
        [] {});
}
