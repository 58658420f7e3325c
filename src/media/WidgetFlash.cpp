#include "WidgetFlash.h"

#include "FlashView.h"
#include "VFlashConfigMgr.h"

#include <QDebug>
#include <QPointer>
#include <QVBoxLayout>

WidgetFlash::WidgetFlash(QWidget* parent) : QWidget(parent), m_view(new FlashView(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
}

WidgetFlash::~WidgetFlash() = default;

void WidgetFlash::playFlash(const QString& name, const QString& folder, float scale, int loopCount)
{
    const bool loaded = folder == m_folder || m_view->reload(name, folder, scale);
    if (!loaded || !m_view->play(name, loopCount)) {
        qInfo() << "播放本地动画失败!";
        m_folder.clear();
        return;
    }
    m_folder = folder;
    show();
}

void WidgetFlash::playConfigFlash(const QString& name, float scale)
{
    const QString folder = VFlashConfigMgr::getInstance()->getFlashPath(name);
    if (folder == m_folder)
        return;
    const QString url = VFlashConfigMgr::getInstance()->getFlashUrl(name);
    QPointer<WidgetFlash> self(this);
    m_view->reload(name, folder, url, [self, name, folder](bool playable) {
        if (!self)
            return;
        if (playable && self->m_view->play(name, 0)) {
            self->m_folder = folder;
            self->show();
        } else {
            self->m_folder.clear();
        }
    }, scale);
}

void WidgetFlash::stopFlash()
{
    m_folder.clear();
    hide();
    m_view->reload(QString(), QString(), 1.0f);
}
