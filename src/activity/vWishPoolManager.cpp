#include "vWishPoolManager.h"

#include "VInstanceOwner.h"
#include "vWishPoolProgressWidget.h"

#include <QDebug>
#include <QWidget>

vWishPoolManager* vWishPoolManager::getInstance()
{
    return VInstanceOwner::instance<vWishPoolManager>();
}

vWishPoolManager::vWishPoolManager() = default;

vWishPoolManager::~vWishPoolManager()
{
    if (m_progress && !m_progress->parent())
        delete m_progress.data();
}

QPointer<vWishPoolProgressWidget> vWishPoolManager::getProgressWidget()
{
    if (!m_progress) {
        m_progress = new vWishPoolProgressWidget;
        m_progress->hide();
    }
    return m_progress;
}

void vWishPoolManager::setHostWidget(QWidget* window)
{
    m_hostWidget = window;
}

QWidget* vWishPoolManager::hostWidget() const
{
    return m_hostWidget.data();
}

void vWishPoolManager::closeWishPoolPanel()
{
    qInfo() << "vWishPoolManager::closeWishPoolPanel";
}
