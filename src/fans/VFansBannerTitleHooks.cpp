// The banner titles' avatars are this area's circular image labels.

#include "VImageLabel.h"
#include "vBannerTitleHooks.h"

void registerBannerTitleHooks()
{
    vBannerTitleHooks* hooks = vBannerTitleHooks::getInstance();
    hooks->imageLabelMaker = [](QWidget* parent) -> QLabel* { return new VImageLabel(parent); };
    hooks->imageUrlSetter = [](QLabel* label, const QString& url, const QString& name) {
        if (auto* image = qobject_cast<VImageLabel*>(label))
            image->setImageUrl(url, name);
    };
}
