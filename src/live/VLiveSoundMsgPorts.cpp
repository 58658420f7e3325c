// The voice bubble's requests of the live manager.
#include "VLiveMgr.h"

void VLiveMgr::closeMicAll()
{
    emit sigCloseMicAll();
}

QString VLiveMgr::tempValue(const QString& group, const QString& key, const QString& defaultValue)
{
    return tempSettings.getValue(group, key, defaultValue);
}

void VLiveMgr::setTempValue(const QString& group, const QString& key, const QString& value)
{
    tempSettings.setValue(group, key, value);
}
