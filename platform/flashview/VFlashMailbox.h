#pragma once

#include <QMutex>

#include <functional>

class QObject;

// Lets worker threads queue calls onto the thread of a receiver that may go
// away meanwhile: once closed, posts are dropped; calls still queued are
// dropped with the receiver itself. Shared (std::shared_ptr) by the receiver
// and its workers.
class VFlashMailbox
{
public:
    explicit VFlashMailbox(QObject* receiver);

    VFlashMailbox(const VFlashMailbox&) = delete;
    VFlashMailbox& operator=(const VFlashMailbox&) = delete;

    // Receiver thread only: stops delivery for good.
    void close();
    bool isOpen() const;

    // Any thread: runs call on the receiver's thread later; false when closed.
    bool post(std::function<void()> call);

private:
    mutable QMutex m_mutex;
    QObject* m_receiver = nullptr;
};
