#pragma once

#include <QIODevice>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>

class QTemporaryFile;

// A download's file, written on a thread of its own: what the GUI thread
// writes here is queued and goes to the file in order, so a large download
// never waits for the disk on the GUI thread.
class VFlashFileSink : public QIODevice
{
public:
    // file is open for writing; from now on only the sink's thread uses it.
    explicit VFlashFileSink(std::shared_ptr<QTemporaryFile> file);
    ~VFlashFileSink() override;

    // Runs job on the sink's thread once every write before it is done;
    // failed tells whether one of them was refused.
    void after(std::function<void(QTemporaryFile& file, bool failed)> job);

protected:
    qint64 readData(char* data, qint64 size) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    std::shared_ptr<QTemporaryFile> m_file;
    std::shared_ptr<std::atomic<bool>> m_failed;
    QThreadPool m_thread;
};
