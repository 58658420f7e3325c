#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

// Durable writes of whole settings files, off the calling thread: the newest
// text of each path is kept here until a thread of its own has saved it
// (QSaveFile, synced to disk), so a reader in the process asks pending() first
// and sees every write at once. Writes go out in order, each path's queued
// texts coalesced into its newest; a failed save gives the warning
// "IniSettings: could not write <path>". waitForWrites() blocks until every
// write made so far is on disk (before a file is read by other means or
// removed, and at the end of the program; the destructor waits too).
class VIniFileWriter
{
public:
    static VIniFileWriter& getInstance();

    void write(const QString& path, const QByteArray& text);
    // The newest text written for path and not yet on disk.
    bool pending(const QString& path, QByteArray* text) const;
    void waitForWrites();

    VIniFileWriter(const VIniFileWriter&) = delete;
    VIniFileWriter& operator=(const VIniFileWriter&) = delete;

private:
    friend class VInstanceOwner;
    VIniFileWriter() = default;
    ~VIniFileWriter();
    void run();

    struct Text
    {
        QByteArray bytes;
        quint64 serial = 0;
    };

    mutable std::mutex m_mutex;
    std::condition_variable m_work; // the writer waits for paths here
    std::condition_variable m_done; // waitForWrites waits here
    QHash<QString, Text> m_pending; // until its newest text is on disk
    std::deque<QString> m_queue; // paths to save, each once
    quint64 m_serial = 0;
    bool m_saving = false;
    bool m_stop = false;
    std::thread m_thread;
};
