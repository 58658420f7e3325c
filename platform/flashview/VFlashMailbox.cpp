#include "VFlashMailbox.h"

#include <QMetaObject>
#include <QMutexLocker>
#include <QObject>

VFlashMailbox::VFlashMailbox(QObject* receiver)
    : m_receiver(receiver)
{
}

void VFlashMailbox::close()
{
    QMutexLocker locker(&m_mutex);
    m_receiver = nullptr;
}

bool VFlashMailbox::isOpen() const
{
    QMutexLocker locker(&m_mutex);
    return m_receiver != nullptr;
}

bool VFlashMailbox::post(std::function<void()> call)
{
    // Posting under the lock: the receiver closes the box before it is
    // destroyed, so it is alive for as long as the event is being queued.
    QMutexLocker locker(&m_mutex);
    if (!m_receiver)
        return false;
    return QMetaObject::invokeMethod(m_receiver, std::move(call), Qt::QueuedConnection);
}
