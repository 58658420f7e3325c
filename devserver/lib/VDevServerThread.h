#pragma once

#include <QMetaObject>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

class QThread;
class VInstanceUse;

// The thread a local server runs on: its sockets, timers and state live
// there, and calls from other threads wait for it. The server's thread never
// waits for another one. Without a thread of its own everything runs at once
// on the caller's thread.
class VDevServerThread
{
public:
    using Step = std::function<void()>;

    // owner: the object whose thread runs the steps of viaOwner() and toOwner().
    VDevServerThread(QObject* owner, bool ownThread);
    ~VDevServerThread();

    VDevServerThread(const VDevServerThread&) = delete;
    VDevServerThread& operator=(const VDevServerThread&) = delete;

    bool hasOwnThread() const { return m_thread != nullptr; }
    // Lives on the server's thread: the parent of the server's sockets and
    // state, the context of its connections and timers.
    QObject* context() const { return m_context; }
    // True on the server's thread, and always without a thread of its own.
    bool isCurrent() const;

    // Runs job on the server's thread and returns its result.
    template <class Job> auto run(Job&& job) const -> decltype(job());

    // Runs step on the owner's thread, then next on the server's thread; at
    // once without a thread of its own, next at once without a step. next is
    // dropped when the server ends first.
    void viaOwner(Step step, Step next) const;
    // step on the owner's thread; the server's thread goes on meanwhile.
    void toOwner(Step step) const;

    // Deletes what the context holds on the server's thread, then ends the
    // thread and waits for it; later calls run at once on the caller's thread.
    void finish();

private:
    void post(Step step) const;

    QObject* m_owner = nullptr;
    std::unique_ptr<VInstanceUse> m_instanceUse; // while the thread runs
    std::unique_ptr<QThread> m_thread;
    QObject* m_context = nullptr;
};

template <class Job> auto VDevServerThread::run(Job&& job) const -> decltype(job())
{
    using Result = decltype(job());
    if (isCurrent())
        return job();
    if constexpr (std::is_void_v<Result>) {
        QMetaObject::invokeMethod(
            m_context, [&job] { job(); }, Qt::BlockingQueuedConnection);
    } else {
        std::optional<Result> result;
        QMetaObject::invokeMethod(
            m_context, [&job, &result] { result.emplace(job()); }, Qt::BlockingQueuedConnection);
        return std::move(*result);
    }
}
