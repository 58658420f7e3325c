/*
 * Passes avatar label work on to two replaceable functions, with a plain QLabel as the fallback
 * maker and no action when the setter is unset or the label is null.
 */
#include "vBannerTitleHooks.h"

#include "VInstanceOwner.h"

#include <QLabel>

vBannerTitleHooks* vBannerTitleHooks::getInstance()
{
    return VInstanceOwner::instance<vBannerTitleHooks>();
}

QLabel* vBannerTitleHooks::makeImageLabel(QWidget* parent) const
{
    if (imageLabelMaker)
        return imageLabelMaker(parent);
    return new QLabel(parent);
}

void vBannerTitleHooks::setImageUrl(QLabel* label, const QString& url, const QString& name) const
{
    if (label && imageUrlSetter)
        imageUrlSetter(label, url, name);
}
