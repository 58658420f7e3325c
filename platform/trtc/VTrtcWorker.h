#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

// One engine thread running timed tasks in due order (equal times keep the
// posting order).
class VTrtcWorker
{
public:
    using Clock = std::chrono::steady_clock;
    using Task = std::function<void()>;

    VTrtcWorker();
    ~VTrtcWorker();
    VTrtcWorker(const VTrtcWorker&) = delete;
    VTrtcWorker& operator=(const VTrtcWorker&) = delete;

    void start();
    // Drops the pending tasks and joins the thread; a running task finishes.
    void stop();

    void post(Task task, int delayMs = 0);
    void postAt(Clock::time_point due, Task task);

    // Runs fn after everything posted with the same delay so far, and waits
    // for it. On the worker thread fn runs at once. False on time-out or stop.
    bool runAndWait(Task fn, int delayMs, int timeoutMs);

    bool isWorkerThread() const;

private:
    void run();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::multimap<Clock::time_point, Task> m_tasks;
    bool m_stopping = false;
    std::thread m_thread;
};
