#pragma once

#include "VProtoBufMessage.h"
#include "VProtoKeyMgr.h"

#include <QString>

// The key file of the program.
inline void loadLivePushKeys()
{
    const QString source = qEnvironmentVariable("CV_SOURCE_DIR");
    VProtoKeyMgr::getInstance()->loadProtoKeyFromFile(source + QStringLiteral("/config/ProtoKey.json"));
}

// A push message of its real schema, by its push name ("BroadcastResult.consumeTipsBroadCast").
inline VProtoMsgPtr makeLivePush(const QString& name)
{
    return VProtoBufMessage::createByTypeName(name);
}

inline int livePushKey(const QString& name)
{
    return VProtoKeyMgr::getInstance()->value(name).toInt();
}
