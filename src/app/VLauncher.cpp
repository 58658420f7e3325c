#include "VLauncher.h"

#include "VInstanceOwner.h"
#include "VLoginWidget.h"

VLauncher* VLauncher::instance()
{
    return VInstanceOwner::instance<VLauncher>();
}

void VLauncher::sltStart()
{
    if (m_started == 1)
        return;
    m_started = 1;

    m_loginWidget = new VLoginWidget;
    m_loginWidget->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_loginWidget, &VLoginWidget::sigLoginFinished, this,
            [this](bool isSuccess) { onLoginFinished(isSuccess); }, Qt::QueuedConnection);
    m_loginWidget->show();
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
