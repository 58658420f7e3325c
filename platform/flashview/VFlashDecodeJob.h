#pragma once

#include "VFlashDecodedFrame.h"

#include <QRunnable>
#include <QVector>

#include <functional>
#include <memory>

class VFlashMailbox;
class VFlashMovieCursor;
class VFlashSource;

// Decodes a few frames of one animation on a pool thread, in the order asked
// for, through the shared frame cache (or around it, for an animation larger
// than the whole cache). Each result goes back through the
// mailbox; a closed mailbox ends the job early.
class VFlashDecodeJob : public QRunnable
{
public:
    // Called on the receiver's thread; a null frame means it failed.
    using FrameHandler = std::function<void(int index, const VFlashDecodedFrame& frame)>;
    using DoneHandler = std::function<void()>;

    VFlashDecodeJob(std::shared_ptr<const VFlashSource> source, std::shared_ptr<VFlashMovieCursor> cursor,
                    std::shared_ptr<VFlashMailbox> mailbox, QVector<int> indices, FrameHandler onFrame,
                    DoneHandler onDone, bool useCache = true);
    ~VFlashDecodeJob() override;

    void run() override;

    // Decodes one frame here and now (cache first, unless useCache is false);
    // cursor only for movies.
    static VFlashDecodedFrame decode(const VFlashSource& source, int index, VFlashMovieCursor* cursor,
                                     bool useCache = true);

private:
    static VFlashDecodedFrame decodeImageFile(const QString& file);
    static VFlashDecodedFrame decodeRawRgba(const QString& file, int width, int height);

    std::shared_ptr<const VFlashSource> m_source;
    std::shared_ptr<VFlashMovieCursor> m_cursor;
    std::shared_ptr<VFlashMailbox> m_mailbox;
    QVector<int> m_indices;
    FrameHandler m_onFrame;
    DoneHandler m_onDone;
    bool m_useCache = true;
};
