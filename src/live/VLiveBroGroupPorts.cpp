// What the brothers-group windows ask beyond the shared ports: the browser
// of a width and the sender data of a group message.
#include "vContactManager.h"
#include "VLiveMgr.h"

void VLiveMgr::openBrowserSetWidth(const QString& url, int width, bool half, bool toastVisible)
{
    emit sigOpenBrowserSetWidth(url, width, half, toastVisible);
}

QString VLiveMgr::buildSenderJson(bool animatedFace)
{
    return vContactManager::getInstance()->buildSenderJson(animatedFace);
}
