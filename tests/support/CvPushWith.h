#pragma once

#include "VProtoBufMessage.h"

#include <QStringList>
#include <QVariantMap>

// The push of that name with the fields of the map, typed by their values (a
// string list fills a repeated field); null without a schema.
inline VProtoMsgPtr cvPushWith(const QString& name, const QVariantMap& fields)
{
    const VProtoMsgPtr msg = VProtoBufMessage::createByTypeName(name);
    if (!msg)
        return msg;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        switch (int(it.value().type())) {
        case QVariant::Bool:
            msg->setBool(it.key(), it.value().toBool());
            break;
        case QVariant::Int:
            msg->setInt32(it.key(), it.value().toInt());
            break;
        case QVariant::LongLong:
            msg->setInt64(it.key(), it.value().toLongLong());
            break;
        case QVariant::StringList:
            msg->addString(it.key(), it.value().toStringList());
            break;
        default:
            msg->setString(it.key(), it.value().toString());
        }
    }
    return msg;
}
