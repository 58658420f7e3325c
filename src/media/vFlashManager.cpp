#include "vFlashManager.h"

#include <QDebug>

vFlashManager::vFlashManager(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
}

void vFlashManager::addFlash(const FlashEffectItem& item)
{
    // Placeholder until the effect players land: the entry is only queued.
    qInfo() << "添加flash:" << item.name << item.path << item.version << item.url;
    m_queue.append(item);
    m_currentPlacement = m_queue.first().placement;
}

void vFlashManager::clearFlash()
{
    m_queue.clear();
}
