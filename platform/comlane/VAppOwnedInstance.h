#pragma once

#include <QCoreApplication>
#include <QMutex>
#include <QPointer>

// A process-wide instance owned by the application object, living on its
// thread, so that it is gone before the runtime destroys static objects.
// T needs a default constructor reachable from here (befriend this function).
template<class T>
T* vAppOwnedInstance()
{
    static QBasicMutex mutex;
    static QPointer<T> instance;
    QMutexLocker locker(&mutex);
    if (!instance) {
        instance = new T;
        if (QCoreApplication* app = QCoreApplication::instance()) {
            instance->moveToThread(app->thread());
            instance->setParent(app);
        }
    }
    return instance.data();
}
