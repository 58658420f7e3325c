// The brothers-group window the room's small banner opens, and the banner
// titles' round avatar labels (the fans area's image label).
#include "vBrothersPrinciPal.h"
#include "VImageLabel.h"
#include "VLiveMgr.h"

void VLiveMgr::openBrothersHome()
{
    vBrothersPrinciPal::getInstance()->requestBaseData();
}

QLabel* VLiveMgr::makeAvatarLabel(QWidget* parent)
{
    return new VImageLabel(parent);
}

void VLiveMgr::setAvatarLabelUrl(QLabel* label, const QString& url, const QString& name)
{
    if (auto* image = qobject_cast<VImageLabel*>(label))
        image->setImageUrl(url, name);
}
