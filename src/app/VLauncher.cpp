#include "VLauncher.h"

#include "KxPromiseError.h"
#include "VDataTableMgr.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLoginOutMgr.h"
#include "VLoginWidget.h"
#include "VWsComm.h"

#include <QDebug>

VLauncher* VLauncher::instance()
{
    return VInstanceOwner::instance<VLauncher>();
}

VLoginWidget* VLauncher::loginWidget() const
{
    return m_loginWidget;
}

void VLauncher::sltStart()
{
    if (m_started == 1)
        return;
    m_started = 1;

    auto* login = new VLoginWidget;
    login->setAttribute(Qt::WA_DeleteOnClose);
    m_loginWidget = login;
    connect(login, &VLoginWidget::sigLoginFinished, this, [this](bool isSuccess) { onLoginFinished(isSuccess); },
            Qt::QueuedConnection);
    login->show();
    const QString account = VGlobalConfig::getInstance()->getConfig(QStringLiteral("username"));
    if (!account.isEmpty())
        autoLogin(account, VGlobalConfig::getInstance()->getConfig(QStringLiteral("password")));
}

// An account from the command line logs in at once.
void VLauncher::autoLogin(const QString& account, const QString& password)
{
    qInfo() << "自动登录" << account;
    const QString pushAddress = VGlobalConfig::getInstance()->getConfig(QStringLiteral("WSUrlServer"));
    if (!pushAddress.isEmpty() && VWsComm::getInstance()->serverUrl().isEmpty())
        VWsComm::getInstance()->setServerUrl(pushAddress);
    VLoginOutMgr* session = VLoginOutMgr::getInstance();
    session->reset();
    session->login(account, password)
        .then(this, [this] {
            VLoginOutMgr::getInstance()->setLoggedIn();
            qInfo() << "登录成功";
            emit sigAutoLoginFinished(true);
        })
        .fail(this, [this](const KxPromiseError& error) {
            qInfo() << "登录失败" << error.message() << error.code();
            VLoginOutMgr::getInstance()->reset();
            VDataTableMgr::getInstance()->clear();
            emit sigAutoLoginFinished(false);
        });
}

void VLauncher::onLoginFinished(bool isSuccess)
{
    if (!isSuccess)
        return;
    // The lobby and room windows open here once they exist; the login window
    // has done its work.
    if (m_loginWidget)
        m_loginWidget->close();
}
