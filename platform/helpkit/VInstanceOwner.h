#pragma once

#include <QObject>

#include <atomic>
#include <type_traits>

// The one owner of the program's shared instances; every getInstance() gets
// its object here:
//
//     VFoo* VFoo::getInstance() { return VInstanceOwner::instance<VFoo>(); }
//
// instance<T>() makes T on first use (thread-safe; the constructor may ask
// for other instances) and never more than one at a time. A QObject is made
// without parent and moved to the application thread. Instances are deleted
// newest first, on the application thread: when the application object goes
// (before its destructor tears anything down, so widgets are fine) and at
// resetAll(). Instances still there when the program ends without destroying
// its application object are left to the operating system.
// T may keep its constructor and destructor private and befriend this class.
// Call instance<T>() only from T's own accessor, so that one library holds it.
class VInstanceOwner
{
public:
    template <class T> static T* instance();

    // Process infrastructure that must outlive everything else (the daily
    // log): made on first use, never reset, destroyed with the static objects.
    template <class T> static T& processInstance();

    // For tests: delivers the deferred deletes already posted (objects on
    // their way out go before the instances they may use), then deletes every
    // instance, newest first; the next instance<T>() makes a new T. Call on
    // the application thread while no other thread uses an instance: it
    // stops the program (qFatal) while a VInstanceUse is held.
    static void resetAll();

    // Instances alive now (process instances not counted).
    static int count();

    VInstanceOwner() = delete;

private:
    using Slot = std::atomic<void*>;
    struct Made
    {
        void* object;
        QObject* qobject;
    };
    using Maker = Made (*)();
    using Deleter = void (*)(void*);

    static void* obtain(Slot& slot, Maker make, Deleter destroy);

    template <class T> static Made make()
    {
        T* object = new T;
        if constexpr (std::is_base_of_v<QObject, T>)
            return { object, object };
        else
            return { object, nullptr };
    }

    template <class T> static void destroy(void* object) { delete static_cast<T*>(object); }
};

// Held by a thread of its own that may use instances for as long as it
// runs (made before it starts, deleted after it ended); resetAll() refuses to
// delete instances under it.
class VInstanceUse
{
public:
    // holder: a static name, given in resetAll()'s message.
    explicit VInstanceUse(const char* holder);
    ~VInstanceUse();

    VInstanceUse(const VInstanceUse&) = delete;
    VInstanceUse& operator=(const VInstanceUse&) = delete;

private:
    const char* m_holder;
};

template <class T> T* VInstanceOwner::instance()
{
    static Slot slot { nullptr };
    if (void* object = slot.load(std::memory_order_acquire))
        return static_cast<T*>(object);
    return static_cast<T*>(obtain(slot, &make<T>, &destroy<T>));
}

template <class T> T& VInstanceOwner::processInstance()
{
    static T object;
    return object;
}
