#include "WidgetFlash.h"

#include "FlashView.h"

#include <QDebug>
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
