#include "Comlane.h"

#include "VGlobalConfig.h"
#include "VProtoBufMessage.h"

#include <QDebug>

namespace {
bool g_initialised = false;
}

void initComlane()
{
    if (g_initialised)
        return;
    g_initialised = true;
    qRegisterMetaType<KxServerResponse>("KxServerResponse");
    qRegisterMetaType<VProtoMsgPtr>("VProtoMsgPtr");
    VGlobalConfig::getInstance();
    KxServerComm::getInstance();
    VWsComm::getInstance();
    VHttpComm::getInstance();
    qInfo() << "Comlane initialised";
}

void unInitComlane()
{
    if (!g_initialised)
        return;
    g_initialised = false;
    KxServerComm::getInstance()->shutdown();
    VWsComm::getInstance()->destroy();
    VHttpComm::getInstance()->abortAll();
    qInfo() << "Comlane closed";
}
