#pragma once

// The scrolling banner's items as field maps, to compare with a table row's
// expected fields.

#include "ScrollBannerItem.h"
#include "VScrollAnimation.h"

#include <QTest>
#include <QVariantMap>

#include <functional>

// Every field of the item; "animationUrl" is "set" or "".
inline QVariantMap bannerFields(const ScrollBannerItem& item)
{
    return { { "roomId", item.roomId },
             { "text", item.text },
             { "avatarKind", item.avatarKind },
             { "avatarPath", item.avatarPath },
             { "avatarPathCP", item.avatarPathCP },
             { "imageUrl", item.imageUrl },
             { "animationName", item.animationName },
             { "animationPath", item.animationPath },
             { "animationUrl", item.animationUrl.isEmpty() ? "" : "set" },
             { "imageRect", item.imageRect },
             { "animationRect", item.animationRect },
             { "textRect", item.textRect },
             { "avatarRect", item.avatarRect },
             { "avatarRectCP", item.avatarRectCP },
             { "styleText", item.styleText },
             { "animationScale", item.animationScale } };
}

// send() queues one more item; its fields named in expected must match.
inline void verifyNextBannerItem(VScrollAnimation* banner, const std::function<void()>& send,
                                 const QVariantMap& expected, int waitMs)
{
    QVERIFY(banner);
    const int before = banner->queueSize();
    send();
    QTRY_COMPARE_WITH_TIMEOUT(banner->queueSize(), before + 1, waitMs);
    const QVariantMap shown = bannerFields(banner->queueSnapshot().last());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QVERIFY2(shown.value(it.key()) == it.value(), qPrintable(it.key() + ": " + shown.value(it.key()).toString()));
}
