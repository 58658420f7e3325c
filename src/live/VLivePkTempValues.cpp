// The temporary settings pair; declared by the im part as well, this copy
// goes at the merge.
#include "VLiveMgr.h"

QString VLiveMgr::tempValue(const QString& group, const QString& key, const QString& defaultValue)
{
    return tempSettings.getValue(group, key, defaultValue);
}

void VLiveMgr::setTempValue(const QString& group, const QString& key, const QString& value)
{
    tempSettings.setValue(group, key, value);
}
