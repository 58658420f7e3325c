#pragma once

#include <QString>
#include <QtPromise>

#include <functional>

class QUrl;

// Calls of the kit that need an answer from the live manager, the image
// cache or the head-stamp manager. Those services install their handlers
// at start-up; until then each call falls back to a neutral answer.
class VUiServices
{
public:
    using InRoomFn = std::function<bool()>;
    using EnterRoomFn = std::function<void(const QString& roomId)>;
    using H5UrlFn = std::function<void(QUrl& url)>;
    using ImagePathFn = std::function<QString(const QString& key, int kind)>;
    using LoadImageFn = std::function<QtPromise::QPromise<void>(const QString& key, int kind)>;
    using StampPathFn = std::function<QtPromise::QPromise<QString>(const QString& stampKey)>;

    // The live manager's in-room flag; false while unset.
    static void setInRoom(InRoomFn fn);
    static bool inRoom();

    // A banner click: enter that room, asking before the current one is left.
    static void setEnterRoomByPanel(EnterRoomFn fn);
    static void enterRoomByPanel(const QString& roomId);

    // Completes an H5 address with the user's and the room's query items.
    static void setH5UrlBuilder(H5UrlFn fn);
    static void buildH5Url(QUrl& url);

    // Image cache: local path of an image (1 avatar, 2 head frame) and its download.
    static void setImagePath(ImagePathFn fn);
    static QString imagePath(const QString& key, int kind);
    static void setLoadImage(LoadImageFn fn);
    static QtPromise::QPromise<void> loadImage(const QString& key, int kind);

    // Head-stamp manager: local picture path of a head stamp ("" when none).
    static void setStampPath(StampPathFn fn);
    static QtPromise::QPromise<QString> stampPath(const QString& stampKey);

    // Drops every handler (tests).
    static void reset();
};
