/*
 * Runs tasks on one thread, taking them from a map sorted by due time whose first entry is next.
 * Tasks posted before start wait in the map; after stop, new ones are discarded until the worker
 * is started again. The mutex guards the map and the stop flag but is released while a task runs,
 * so a task may post others.
 */
#include "VTrtcWorker.h"

#include <QtGlobal>

#include <exception>
#include <memory>

VTrtcWorker::VTrtcWorker() = default;

VTrtcWorker::~VTrtcWorker()
{
    stop();
}

void VTrtcWorker::start()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_thread.joinable())
        return;
    m_stopping = false;
    m_thread = std::thread([this] { run(); });
}

void VTrtcWorker::stop()
{
    // Declared ahead of the lock below, so the dropped tasks are destroyed after it is released
    // and their destructors may call post.
    std::multimap<Clock::time_point, Task> dropped;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    // A thread cannot join itself; when a task calls stop, the loop ends after that task.
    if (m_thread.joinable() && !isWorkerThread())
        m_thread.join();
    std::lock_guard<std::mutex> lock(m_mutex);
    dropped.swap(m_tasks);
}

void VTrtcWorker::post(Task task, int delayMs)
{
    postAt(Clock::now() + std::chrono::milliseconds(qMax(0, delayMs)), std::move(task));
}

void VTrtcWorker::postAt(Clock::time_point due, Task task)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopping)
            return;
        m_tasks.emplace(due, std::move(task));
    }
    m_wake.notify_all();
}

bool VTrtcWorker::runAndWait(Task fn, int delayMs, int timeoutMs)
{
    // Waiting here would block the very thread that has to run fn.
    if (isWorkerThread()) {
        fn();
        return true;
    }
    struct Done
    {
        std::mutex mutex;
        std::condition_variable cv;
        bool done = false;
    };
    // Shared, because after a time-out the task may still run and set the flag when this frame is
    // gone.
    auto done = std::make_shared<Done>();
    post(
        [fn = std::move(fn), done] {
            fn();
            std::lock_guard<std::mutex> lock(done->mutex);
            done->done = true;
            done->cv.notify_all();
        },
        delayMs);
    std::unique_lock<std::mutex> lock(done->mutex);
    // A task dropped by stop never sets the flag, so the caller then waits out the whole time-out.
    return done->cv.wait_for(lock, std::chrono::milliseconds(qMax(0, timeoutMs)), [&done] { return done->done; });
}

bool VTrtcWorker::isWorkerThread() const
{
    return std::this_thread::get_id() == m_thread.get_id();
}

void VTrtcWorker::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stopping) {
        if (m_tasks.empty()) {
            m_wake.wait(lock);
            continue;
        }
        auto first = m_tasks.begin();
        if (first->first > Clock::now()) {
            // An earlier task or stop also ends this wait, so the loop looks at the map afresh.
            m_wake.wait_until(lock, first->first);
            continue;
        }
        Task task = std::move(first->second);
        m_tasks.erase(first);
        lock.unlock();
        // An exception leaving the thread function would end the program.
        try {
            task();
        } catch (const std::exception& e) {
            qWarning("liteav: engine task failed: %s", e.what());
        } catch (...) {
            qWarning("liteav: engine task failed");
        }
        // Releases the captures while the mutex is still free.
        task = nullptr;
        lock.lock();
    }
}
