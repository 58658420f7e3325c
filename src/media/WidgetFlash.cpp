/*
 * Loads an animation with reload, starts it with play and notes its folder in m_currentPath on
 * success, so a repeated request returns early. A failure clears the path, so the same request is
 * tried again. Local folders load directly, while configured and activity animations finish in the
 * callback of playFetched.
 */
#include "WidgetFlash.h"

#include "VFlashConfigMgr.h"
#include "VFlashExtFolder.h"

#include <QDebug>
#include <QPointer>

WidgetFlash::WidgetFlash(QWidget* parent)
    : FlashView(parent)
{
}

WidgetFlash::~WidgetFlash() = default;

void WidgetFlash::playFlash(const QString& name, const QString& path, float scale, int loops)
{
    if (path == m_currentPath)
        return;
    if (!reload(name, path, scale)) {
        m_currentPath.clear();
        qInfo() << "播放本地动画失败!";
        return;
    }
    if (!play(name, loops)) {
        m_currentPath.clear();
        return;
    }
    m_currentPath = path;
    show();
}

void WidgetFlash::playConfigFlash(const QString& name, float scale)
{
    VFlashConfigMgr* config = VFlashConfigMgr::getInstance();
    playFetched(name, config->getFlashPath(name), config->getFlashUrl(name), scale);
}

void WidgetFlash::playActivityFlash(const QString& name, float scale)
{
    const QString path = VFlashExtFolder::activityFlashPath(name);
    // A real name without a folder stops here, before the empty path could be compared with an
    // empty m_currentPath.
    if (path.isEmpty() && !name.isEmpty()) {
        m_currentPath.clear();
        return;
    }
    playFetched(name, path, VFlashExtFolder::activityFlashUrl(name), scale);
}

void WidgetFlash::playFetched(const QString& name, const QString& path, const QString& url, float scale)
{
    if (path == m_currentPath)
        return;
    // The callback may run after the widget is deleted; the QPointer is null by then.
    QPointer<WidgetFlash> self(this);
    reload(
        name, path, url,
        [self, name, path](bool playable) {
            if (!self)
                return;
            if (playable && self->play(name, 0)) {
                self->m_currentPath = path;
                self->show();
            } else {
                self->m_currentPath.clear();
            }
        },
        scale);
}

void WidgetFlash::stopFlash()
{
    // Forgetting the folder lets the same animation be started again after a stop.
    m_currentPath.clear();
    hide();
    reload(QString(), QString(), 1.0f);
}
