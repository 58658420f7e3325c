#pragma once

#include "VDevAccounts.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "vUserInfoManager.h"

#include <QString>
#include <QTest>

#include <memory>

// Opens a session of the user on the in-process server, as the login does,
// and waits until the user data holds the own record. A failed check marks
// the test failed and returns from this function only.
inline void cvLogInWithOwnRecord(VDevServer& server, const QString& userId, int waitMs)
{
    const VDevAccounts::Session* session = server.accounts().openSession(userId);
    QVERIFY(session);
    VGlobalConfig* config = VGlobalConfig::getInstance();
    config->setConfig(QStringLiteral("sessionId"), session->id);
    config->setConfig(QStringLiteral("userId"), userId);
    const auto loaded = std::make_shared<bool>(false);
    vUserInfoManager::getInstance()->requestUserInfo(userId, true, false, true).finally([loaded] { *loaded = true; });
    QTRY_VERIFY_WITH_TIMEOUT(*loaded, waitMs);
    QVERIFY(vUserInfoManager::getInstance()->getMyUserInfo());
}
