/*
 * Writes the toast text and its duration to the log and draws nothing on screen.
 */
#include "VToast.h"

#include "VInstanceOwner.h"

#include <QDebug>

VToast* VToast::getInstance()
{
    return VInstanceOwner::instance<VToast>();
}

VToast::VToast() = default;

VToast::~VToast() = default;

void VToast::showToast(const QString& text, int msec)
{
    qInfo() << "VToast::showToast" << text << msec;
}
