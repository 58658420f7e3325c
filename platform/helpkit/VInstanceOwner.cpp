#include "VInstanceOwner.h"

#include "VIniFileWriter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGlobalStatic>
#include <QMutexLocker>
#include <QRecursiveMutex>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <vector>

namespace {

struct Entry
{
    std::atomic<void*>* slot;
    void* object;
    void (*destroy)(void*);
};

struct Registry
{
    // Recursive: a constructor may ask for the instances it depends on.
    QRecursiveMutex mutex;
    std::vector<Entry> entries; // in order of creation
    std::vector<std::atomic<void*>*> making;
    std::vector<const char*> users; // holders of a VInstanceUse
    bool routineAdded = false;
};

Q_GLOBAL_STATIC(Registry, g_registry)

// Newest first; an instance asked for by a destructor is made again and goes
// in its turn. Deleted outside the lock: a destructor may wait for a thread
// that asks for an instance still alive.
void destroyAll()
{
    Registry* registry = g_registry();
    if (!registry)
        return;
    for (;;) {
        Entry entry;
        {
            QMutexLocker locker(&registry->mutex);
            if (registry->entries.empty())
                return;
            entry = registry->entries.back();
            registry->entries.pop_back();
        }
        entry.destroy(entry.object);
        entry.slot->store(nullptr, std::memory_order_release);
    }
}

void destroyAllWithApplication()
{
    if (Registry* registry = g_registry()) {
        QMutexLocker locker(&registry->mutex);
        registry->routineAdded = false;
    }
    destroyAll();
}

} // namespace

void* VInstanceOwner::obtain(Slot& slot, Maker make, Deleter destroy)
{
    Registry* registry = g_registry();
    if (!registry) {
        // Asked for during the static destruction: made, never deleted.
        return make().object;
    }
    QMutexLocker locker(&registry->mutex);
    if (void* object = slot.load(std::memory_order_relaxed))
        return object;
    if (std::find(registry->making.begin(), registry->making.end(), &slot) != registry->making.end())
        qFatal("VInstanceOwner: an instance asked for itself while being made");
    registry->making.push_back(&slot);
    Made made {};
    try {
        made = make();
    } catch (...) {
        registry->making.pop_back();
        throw;
    }
    registry->making.pop_back();
    if (made.qobject) {
        const QCoreApplication* app = QCoreApplication::instance();
        if (app && made.qobject->thread() != app->thread())
            made.qobject->moveToThread(app->thread());
    }
    registry->entries.push_back(Entry { &slot, made.object, destroy });
    if (!registry->routineAdded) {
        registry->routineAdded = true;
        qAddPostRoutine(destroyAllWithApplication);
    }
    slot.store(made.object, std::memory_order_release);
    return made.object;
}

void VInstanceOwner::resetAll()
{
    if (Registry* registry = g_registry()) {
        QMutexLocker locker(&registry->mutex);
        if (!registry->users.empty()) {
            QStringList holders;
            for (const char* holder : registry->users)
                holders << QString::fromLatin1(holder);
            qFatal("VInstanceOwner::resetAll: %d thread(s) still use instances (%s); end them before the reset",
                   static_cast<int>(registry->users.size()), qPrintable(holders.join(QStringLiteral(", "))));
        }
    }
    if (QCoreApplication::instance()) {
        Q_ASSERT(QThread::currentThread() == QCoreApplication::instance()->thread());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    destroyAll();
    // What the session wrote is on disk before its files are looked at or removed.
    VIniFileWriter::getInstance().waitForWrites();
}

VInstanceUse::VInstanceUse(const char* holder)
    : m_holder(holder)
{
    if (Registry* registry = g_registry()) {
        QMutexLocker locker(&registry->mutex);
        registry->users.push_back(m_holder);
    }
}

VInstanceUse::~VInstanceUse()
{
    if (Registry* registry = g_registry()) {
        QMutexLocker locker(&registry->mutex);
        const auto it = std::find(registry->users.begin(), registry->users.end(), m_holder);
        if (it != registry->users.end())
            registry->users.erase(it);
    }
}

int VInstanceOwner::count()
{
    Registry* registry = g_registry();
    if (!registry)
        return 0;
    QMutexLocker locker(&registry->mutex);
    return static_cast<int>(registry->entries.size());
}
