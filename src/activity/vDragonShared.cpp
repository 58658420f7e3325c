/*
 * Holds the avatar loading and address completion shared by the dragon widgets.
 */
#include "vDragonShared.h"

#include "kxUtility.h"
#include "VGlobalConfig.h"
#include "vUserImageInfoManager.h"

#include <QLabel>
#include <QPixmap>

void loadDragonAvatar(QLabel* label, const QString& url, int side, std::function<bool()> current)
{
    // Bound to the label: nothing runs once it is gone.
    vUserImageInfoManager::getInstance()->requestTempImage(url).then(
        label,
        [label, side, current](const QString& path) {
            // Asked when the picture arrives, not when it is requested, so a refresh made in
            // between counts. An empty function means no check.
            if (current && !current())
                return;
            if (kxUtility::checkImageSize(path, QSize(256, 256), true).isNull())
                return;
            label->setPixmap(kxUtility::generatePixmap(QPixmap(path), QSize(side, side), side / 2));
        },
        [] {});
}

QString completedDragonPage(QString& url)
{
    // A relative address gets the configured server in front, and the caller's string changes with
    // it.
    if (!url.startsWith(QLatin1String("http")))
        url = VGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer")) + url;
    return url;
}
