#pragma once

#include "VDevServer.h"
#include "VGlobalConfig.h"

#include <QJsonObject>
#include <QString>

// Points the client's picture and page addresses ("ImageResServer",
// "H5WebServer") at the local server; returns the H5 address.
inline QString useServerPictureAndPageAddresses(const VDevServer& server)
{
    QJsonObject addresses;
    server.fillClientConfig(addresses);
    for (const char* key : { "ImageResServer", "H5WebServer" })
        VGlobalConfig::getInstance()->setConfig(QLatin1String(key), addresses.value(QLatin1String(key)).toString());
    return addresses.value(QStringLiteral("H5WebServer")).toString();
}
