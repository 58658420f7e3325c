#pragma once

#include "VProtoBufMessage.h"
#include "VProtoKeyMgr.h"
#include "VProtoSchemaPool.h"

#include <QString>

// The key file of the program and the test schema of pushes.
inline void loadLivePushKeys()
{
    const QString source = qEnvironmentVariable("CV_SOURCE_DIR");
    VProtoSchemaPool::addSearchPath(source + QStringLiteral("/tests/live/proto"));
    VProtoKeyMgr::getInstance()->loadProtoKeyFromFile(source + QStringLiteral("/config/ProtoKey.json"));
}

inline VProtoMsgPtr makeLivePush()
{
    return VProtoBufMessage::create(QStringLiteral("LiveTest.proto"), QStringLiteral("LiveTest.Push"));
}

inline int livePushKey(const QString& name)
{
    return VProtoKeyMgr::getInstance()->value(name).toInt();
}
