#include "vNobleManager.h"

#include "KxPromiseError.h"
#include "VInstanceOwner.h"
#include "VNobilityListMgr.h"
#include "vGlobalWidgetManager.h"
#include "vNobleMainWidget.h"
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
    return VNobilityListMgr::nobleImageUrl(level, kind);
}

void vNobleManager::openNobleWindow(int level, bool pay)
{
    auto* window = qobject_cast<vNobleMainWidget*>(vGlobalWidgetManager::getInstance()->getNobleMainWidget());
    if (!window) {
        qInfo() << "openNobleWindow ignore by no window";
        return;
    }
    window->showNoblePage(level, pay);
}
