#include "vNobleManager.h"

#include "KxPromiseError.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VNobilityListMgr.h"
#include "vUserImageInfoManager.h"

#include <QDebug>

vNobleManager* vNobleManager::getInstance()
{
    return VInstanceOwner::instance<vNobleManager>();
}

vNobleManager::vNobleManager() = default;

vNobleManager::~vNobleManager() = default;

void vNobleManager::downloadNobleImages()
{
    VNobilityListMgr* nobles = VNobilityListMgr::getInstance();
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    for (int level : nobles->getListNobleId()) {
        const stNobleConfig config = nobles->getNobleConfigInfoById(QString::number(level));
        if (config.badgeImage.isEmpty())
            continue;
        const QString path = QStringLiteral("res/noble/%1.png").arg(level);
        images->requestImage(path, config.badgeImage).fail([level](const QString& text) {
            qInfo() << "downloadNobleImages fail" << level << text;
            return QString();
        });
    }
}

QString vNobleManager::getNobleImageUrl(int level, int kind) const
{
    QString name;
    switch (kind) {
    case 1: name = QStringLiteral("noble_icon%1.png").arg(level); break;
    case 2: name = QStringLiteral("noble_32x_icon%1.png").arg(level); break;
    case 3: name = QStringLiteral("noble_max_icon%1.png").arg(level); break;
    default: break;
    }
    return QStringLiteral("%1/pc/noble/%2")
        .arg(VGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer")), name);
}
