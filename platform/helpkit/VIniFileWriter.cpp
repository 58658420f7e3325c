/*
 * Saves settings texts on one background thread that is started by the first write. Callers put
 * the text in a map and its path in a queue under one mutex; the thread takes paths from the
 * front, saves without the lock and then drops the map entry if it is still the same text.
 */
#include "VIniFileWriter.h"

#include "VInstanceOwner.h"

#include <QDebug>
#include <QSaveFile>

#include <algorithm>

namespace {
bool saveWhole(const QString& path, const QByteArray& text)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
}
} // namespace

VIniFileWriter& VIniFileWriter::getInstance()
{
    // Process infrastructure: writes made while the program ends still land.
    return VInstanceOwner::processInstance<VIniFileWriter>();
}

VIniFileWriter::~VIniFileWriter()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the lock, so the thread can't miss it between testing its condition and going
        // to sleep.
        m_stop = true;
    }
    m_work.notify_all();
    if (m_thread.joinable())
        m_thread.join(); // after the queue is saved
}

void VIniFileWriter::write(const QString& path, const QByteArray& text)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_pending.insert(path, { text, ++m_serial });
        // A path still queued keeps its place and just gets the newer text; one being saved has
        // left the queue and is added again.
        if (std::find(m_queue.cbegin(), m_queue.cend(), path) == m_queue.cend())
            m_queue.push_back(path);
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
    }
    m_work.notify_one();
}

bool VIniFileWriter::pending(const QString& path, QByteArray* text) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_pending.constFind(path);
    if (found == m_pending.constEnd())
        return false;
    *text = found->bytes;
    return true;
}

void VIniFileWriter::waitForWrites()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // An empty queue isn't enough: the last path is taken off before its save starts.
    m_done.wait(lock, [this] { return m_queue.empty() && !m_saving; });
}

void VIniFileWriter::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_work.wait(lock, [this] { return m_stop || !m_queue.empty(); });
        if (m_queue.empty())
            return; // stopped with nothing left
        const QString path = m_queue.front();
        m_queue.pop_front();
        const Text text = m_pending.value(path);
        m_saving = true;
        // Lets write() and pending() go on during the slow disk work.
        lock.unlock();
        const bool saved = saveWhole(path, text.bytes);
        if (!saved)
            qWarning().noquote() << "IniSettings: could not write" << path;
        lock.lock();
        // If serial 5 was being saved when serial 6 arrived, the entry now holds 6 and is kept.
        m_saving = false;
        // A newer text stays pending: it is queued again.
        if (m_pending.value(path).serial == text.serial)
            m_pending.remove(path);
        if (m_queue.empty())
            m_done.notify_all();
    }
}
