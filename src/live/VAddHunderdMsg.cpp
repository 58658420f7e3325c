#include "VAddHunderdMsg.h"

#include "KxPromiseError.h"
#include "VGlobalConfig.h"
#include "VHttpComm.h"
#include "VInstanceOwner.h"

#include <QDebug>
#include <QUrl>
#include <QUrlQuery>

VAddHunderdMsg* VAddHunderdMsg::instance()
{
    return VInstanceOwner::instance<VAddHunderdMsg>();
}

VAddHunderdMsg::VAddHunderdMsg() = default;

VAddHunderdMsg::~VAddHunderdMsg() = default;

void VAddHunderdMsg::getHunderdMsg(const QString& roomId)
{
    const QString server = VGlobalConfig::getInstance()->getConfig(QStringLiteral("receptionServer"));
    if (server.isEmpty() || roomId.isEmpty())
        return;
    QUrl url(server + QStringLiteral("/reception/getMessage"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("roomId"), roomId);
    url.setQuery(query);
    VHttpComm::getInstance()
        ->get(url)
        .then(this, [this, roomId](const QByteArray& body) { emit sigHunderdMsg(roomId, body); })
        .fail([](const KxPromiseError& error) { qInfo() << "getHunderdMsg fail" << error.message() << error.code(); });
}
