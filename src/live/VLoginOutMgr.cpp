/*
 * Runs a login as one promise chain: the exchange of KxLoginOut, the set-up, the own user's data,
 * the table update and the table load, each begun only after the one before has resolved. Two
 * flags steer it: cancelled stops the chain at its next step, and loggedIn decides whether a
 * session time-limit signal leads to a new logon. Both keep their values until reset() clears
 * them, so after a cancel the steps go on failing until then.
 */
#include "VLoginOutMgr.h"

#include "KxServerComm.h"
#include "VDataTableMgr.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VLoginFailure.h"
#include "vTidyMgr.h"
#include "vUserInfoManager.h"

#include <QDebug>

namespace {
// Shared by checkedStep and finishTables, so a cancel gives the same message at whichever step it
// is noticed.
const QString kCancelLogin = QStringLiteral("CancelLogin");

QString ownUserId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
}
} // namespace

VLoginOutMgr* VLoginOutMgr::getInstance()
{
    return VInstanceOwner::instance<VLoginOutMgr>();
}

// loginOut gets a callback instead of a value, so it sees the flag as it is when it asks. It is
// built before cancelled is initialised, so the callback must not run during its construction.
VLoginOutMgr::VLoginOutMgr()
    : loginOut([this] { return cancelled; })
{
    connect(KxServerComm::getInstance(), &KxServerComm::sigSessionTimeLimit, this, &VLoginOutMgr::sltReLogon);
}

void VLoginOutMgr::setLoggedIn()
{
    loggedIn = true;
}

void VLoginOutMgr::setCancelled()
{
    cancelled = true;
}

void VLoginOutMgr::reset()
{
    loginOut.reset();
    loggedIn = false;
    cancelled = false;
}

QtPromise::QPromise<void> VLoginOutMgr::logout()
{
    return loginOut.logout();
}

void VLoginOutMgr::sltReLogon()
{
    // Without a login there is no session to renew, so the signal is ignored.
    if (!loggedIn)
        return;
    qInfo() << "VLoginOutMgr::sltReLogon";
    loginOut.logon();
}

void VLoginOutMgr::sltReLogon_NoWait()
{
    qInfo() << "重试登录KxServer——非堵塞延迟2秒";
    loginOut.logon();
}

// Every step after the login exchange starts here: a cancelled login stops.
QtPromise::QPromise<void> VLoginOutMgr::checkedStep(const char* name) const
{
    // A rejected promise makes the caller's then() skip its handler, so the request of that step
    // is not sent.
    if (cancelled)
        return QtPromise::QPromise<void>::reject(KxPromiseError(kCancelLogin, 0));
    // A null name, as requestOwnUser passes, only leaves out the log line.
    if (name)
        qInfo() << name;
    return QtPromise::resolve();
}

QtPromise::QPromise<void> VLoginOutMgr::runSetUp()
{
    return checkedStep("登录程序成功").then([] { return VLiveMgr::getInstance()->initAfterLogin(); });
}

QtPromise::QPromise<void> VLoginOutMgr::requestOwnUser()
{
    return checkedStep(nullptr).then([] { return vUserInfoManager::getInstance()->requestUserInfo(ownUserId()); });
}

QtPromise::QPromise<void> VLoginOutMgr::updateTables()
{
    return checkedStep("更新静态数据表").then([] { return VDataTableMgr::getInstance()->updateDataTable(); });
}

void VLoginOutMgr::finishTables()
{
    // This step returns no promise, so it checks the flag itself; a throw inside a then() handler
    // rejects the chain just the same.
    if (cancelled)
        throw KxPromiseError(kCancelLogin, 0);
    const QString userId = ownUserId();
    // Not waited for: its failure ends here.
    vUserInfoManager::getInstance()->requestNobleInfo(userId).fail([] {});
    vUserInfoManager::getInstance()->requestMuteMsg();
    if (!VDataTableMgr::getInstance()->loadAllTables())
        throw KxPromiseError(QStringLiteral("加载静态表失败"), 0);
    // Reached only once the tables have loaded, so a login that failed or was cancelled earlier
    // does not start the thread.
    vTidyMgr::getInstance().startThread();
}

QtPromise::QPromise<void> VLoginOutMgr::login(const QString& account, const QString& password)
{
    // With this as context, QtPromise runs a handler only while the manager lives, so the captured
    // pointer stays valid.
    const auto chain = loginOut.login(account, password)
                           .then(this, [this] { return runSetUp(); })
                           .then(this, [this] { return requestOwnUser(); })
                           .then(this, [this] { return updateTables(); })
                           .then(this, [this] { finishTables(); });
    // Every failure leaves as a KxPromiseError: one that already is passes unchanged, a plain text
    // T becomes KxPromiseError(T, 0), and anything else gets a fixed message with code 0.
    return routeLoginFailure(
        chain,
        [](const KxPromiseError& error) {
            qInfo() << "登录过程出现失败";
            return error;
        },
        [](const QString& text) { return KxPromiseError(text, 0); },
        [] { return KxPromiseError(QStringLiteral("未知错误"), 0); });
}
