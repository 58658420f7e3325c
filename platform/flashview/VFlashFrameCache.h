#pragma once

#include "VFlashDecodedFrame.h"

#include <QCache>
#include <QMutex>
#include <QString>

// Decoded frames shared by every FlashView of the process, least recently
// used first out once the memory budget is reached. Thread-safe.
class VFlashFrameCache
{
public:
    // Room for the looping icons and the gift animations that come again; a
    // one-off effect larger than this (a group's arrival flag, 100 frames of
    // 480 x 240) plays from its decoder's look-ahead and is not kept after.
    static constexpr qint64 kDefaultBudgetBytes = 32LL * 1024 * 1024;

    static VFlashFrameCache* getInstance();

    VFlashFrameCache(const VFlashFrameCache&) = delete;
    VFlashFrameCache& operator=(const VFlashFrameCache&) = delete;

    bool find(const QString& key, VFlashDecodedFrame* frame) const;
    // A frame bigger than the whole budget is not kept.
    void insert(const QString& key, const VFlashDecodedFrame& frame);
    void clear();

    void setBudgetBytes(qint64 bytes);
    qint64 budgetBytes() const;
    qint64 usedBytes() const;

private:
    friend class VInstanceOwner;
    VFlashFrameCache();

    static int costOf(const VFlashDecodedFrame& frame);

    mutable QMutex m_mutex;
    // Costs in KiB: QCache counts in int.
    mutable QCache<QString, VFlashDecodedFrame> m_frames;
};
