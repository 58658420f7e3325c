// Members whose work lands with later changes. Each logs its name and settles
// at once (or delivers nothing), so the class is complete and callers never wait.
#include "VLiveMgr.h"

#include <QDebug>

QMap<QString, stMallGift>& VLiveMgr::getMallGiftMap()
{
    return mallGiftMap;
}

void VLiveMgr::buyMallGift(const QString& propId, int count)
{
    qInfo() << "VLiveMgr::buyMallGift" << propId << count;
}
