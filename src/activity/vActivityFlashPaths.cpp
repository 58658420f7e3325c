// Where the activity animations are kept and fetched from.
#include "vActivityWebResultManager.h"

#include "VFlashExtFolder.h"
#include "VGlobalConfig.h"

QString vActivityWebResultManager::activityFlashPath(const QString& name)
{
    if (name.isEmpty())
        return QString();
    return VFlashExtFolder::folderOf(name, QString());
}

QString vActivityWebResultManager::activityFlashUrl(const QString& name)
{
    if (name.isEmpty() || VFlashExtFolder::folderOf(name, QString()).isEmpty())
        return QString();
    return QStringLiteral("%1/app/logo/flash/%2")
        .arg(VGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer")), name);
}
