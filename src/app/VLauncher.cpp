#include "VLauncher.h"

#include "VInstanceOwner.h"
#include "VLoginWidget.h"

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
