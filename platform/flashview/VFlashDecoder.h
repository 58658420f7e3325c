#pragma once

#include "VFlashDecodedFrame.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QVector>

#include <memory>

class QThreadPool;
class VFlashMailbox;
class VFlashMovieCursor;
class VFlashSource;

// Decodes the frames one view is about to show, one job at a time on the
// animation pool, and keeps them until they are taken. An animation whose
// frames together exceed the shared cache's budget would only push out other
// frames and miss on every one of its own: it is decoded on the fly into the
// look-ahead window alone. GUI thread only.
class VFlashDecoder : public QObject
{
    Q_OBJECT

public:
    static constexpr int kLookahead = 6;

    explicit VFlashDecoder(QObject* parent = nullptr);
    ~VFlashDecoder() override;

    // Drops everything of the previous animation (its running job ends early).
    void setSource(std::shared_ptr<const VFlashSource> source);
    // While paused no new decoding starts.
    void setPaused(bool paused);
    bool isPaused() const { return m_paused; }

    // Asks for frame index and the next ones (wrapping) up to count frames.
    void prefetch(int index, int count = kLookahead);
    // A frame that is ready; false when it is not (yet).
    bool take(int index, VFlashDecodedFrame* frame) const;
    bool isBusy() const { return m_jobRunning; }
    // False for an animation decoded past the shared cache.
    bool usesCache() const { return m_useCache; }
    // Frame index could not be decoded (it is not asked for again).
    bool hasFailed(int index) const { return m_failed.contains(index); }

    // The pool the animation decoders share (created with the application).
    static QThreadPool* pool();

signals:
    // Frame index is ready for take(), or failed to decode.
    void sigFrameReady(int index);
    void sigFrameFailed(int index);

private:
    void startJob();
    void onJobFrame(int index, const VFlashDecodedFrame& frame);
    void onJobDone();
    QVector<int> window(int index, int count) const;

    std::shared_ptr<const VFlashSource> m_source;
    std::shared_ptr<VFlashMovieCursor> m_cursor;
    std::shared_ptr<VFlashMailbox> m_mailbox;
    QHash<int, VFlashDecodedFrame> m_ready;
    // Asked for and not yet handed to a job, most urgent first.
    QVector<int> m_wanted;
    QVector<int> m_inJob;
    QSet<int> m_failed;
    bool m_jobRunning = false;
    bool m_paused = false;
    bool m_useCache = true;
};
