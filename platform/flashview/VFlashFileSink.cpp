/*
 * Copies incoming bytes and queues them for a one-thread pool, which writes them to the file. Jobs
 * given to after() use the same queue and therefore see the file with all earlier writes done.
 */
#include "VFlashFileSink.h"

#include <QByteArray>
#include <QTemporaryFile>

VFlashFileSink::VFlashFileSink(std::shared_ptr<QTemporaryFile> file)
    : m_file(std::move(file))
    , m_failed(std::make_shared<std::atomic<bool>>(false))
{
    // A second thread could let one write overtake another.
    m_thread.setMaxThreadCount(1);
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

VFlashFileSink::~VFlashFileSink()
{
    m_thread.waitForDone();
}

void VFlashFileSink::after(std::function<void(QTemporaryFile& file, bool failed)> job)
{
    m_thread.start([file = m_file, failed = m_failed, job = std::move(job)] { job(*file, failed->load()); });
}

qint64 VFlashFileSink::readData(char*, qint64)
{
    return -1;
}

qint64 VFlashFileSink::writeData(const char* data, qint64 size)
{
    // The caller's buffer is valid only during this call, so the job needs its own copy.
    const QByteArray bytes(data, int(size));
    m_thread.start([file = m_file, failed = m_failed, bytes] {
        if (!failed->load() && file->write(bytes) != bytes.size())
            failed->store(true);
    });
    // The outcome is not known yet; a refused write shows up in after().
    return size;
}
