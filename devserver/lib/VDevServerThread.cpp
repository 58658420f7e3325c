#include "VDevServerThread.h"

#include "VInstanceOwner.h"

#include <QList>
#include <QPointer>
#include <QThread>

VDevServerThread::VDevServerThread(QObject* owner, bool ownThread)
    : m_owner(owner)
    , m_context(new QObject)
{
    if (!ownThread)
        return;
    // Its frames and pushes reach the shared schema pool.
    m_instanceUse = std::make_unique<VInstanceUse>("local server thread");
    m_thread = std::make_unique<QThread>();
    m_thread->setObjectName(QStringLiteral("cvdevserver"));
    m_context->moveToThread(m_thread.get());
    m_thread->start();
}

VDevServerThread::~VDevServerThread()
{
    finish();
}

bool VDevServerThread::isCurrent() const
{
    return !m_thread || !m_context || QThread::currentThread() == m_thread.get();
}

void VDevServerThread::post(Step step) const
{
    QMetaObject::invokeMethod(m_context, std::move(step), Qt::QueuedConnection);
}

void VDevServerThread::viaOwner(Step step, Step next) const
{
    if (!step) {
        next();
        return;
    }
    if (!m_thread) {
        step();
        next();
        return;
    }
    // The context outlives every step posted to the owner: finish() runs on
    // the owner's thread, and the owner's pending steps go with it.
    QMetaObject::invokeMethod(
        m_owner,
        [this, step = std::move(step), next = std::move(next)]() mutable {
            step();
            post(std::move(next));
        },
        Qt::QueuedConnection);
}

void VDevServerThread::toOwner(Step step) const
{
    if (!m_thread) {
        step();
        return;
    }
    QMetaObject::invokeMethod(m_owner, std::move(step), Qt::QueuedConnection);
}

void VDevServerThread::finish()
{
    if (!m_context)
        return;
    run([this] {
        QList<QPointer<QObject>> held;
        for (QObject* child : m_context->children())
            held.append(child);
        for (const QPointer<QObject>& child : qAsConst(held))
            delete child.data();
    });
    if (m_thread) {
        m_thread->quit();
        m_thread->wait();
    }
    m_instanceUse.reset();
    delete m_context;
    m_context = nullptr;
}
