/*
 * Routes static calls to handlers that other services install, so callers need no reference to
 * those services. The handlers sit in one shared struct, and setting one replaces the one before.
 * Each call tests its slot first, because invoking an empty std::function throws.
 */
#include "VUiServices.h"

#include "KxPromiseError.h"

#include <QDebug>
#include <QUrl>

namespace {

struct Handlers
{
    VUiServices::InRoomFn inRoom;
    VUiServices::EnterRoomFn enterRoom;
    VUiServices::H5UrlFn h5Url;
    VUiServices::ImagePathFn imagePath;
    VUiServices::LoadImageFn loadImage;
    VUiServices::StampPathFn stampPath;
};

Handlers& handlers()
{
    // Constructed on first use, so a handler can be installed even during static initialisation.
    static Handlers h;
    return h;
}

} // namespace

void VUiServices::setInRoom(InRoomFn fn)
{
    handlers().inRoom = std::move(fn);
}

bool VUiServices::inRoom()
{
    return handlers().inRoom ? handlers().inRoom() : false;
}

void VUiServices::setEnterRoomByPanel(EnterRoomFn fn)
{
    handlers().enterRoom = std::move(fn);
}

void VUiServices::enterRoomByPanel(const QString& roomId)
{
    if (handlers().enterRoom)
        handlers().enterRoom(roomId);
    else
        qInfo() << "VUiServices::enterRoomByPanel ignore by no live manager" << roomId;
}

void VUiServices::setH5UrlBuilder(H5UrlFn fn)
{
    handlers().h5Url = std::move(fn);
}

void VUiServices::buildH5Url(QUrl& url)
{
    if (handlers().h5Url)
        handlers().h5Url(url);
}

void VUiServices::setImagePath(ImagePathFn fn)
{
    handlers().imagePath = std::move(fn);
}

QString VUiServices::imagePath(const QString& key, int kind)
{
    return handlers().imagePath ? handlers().imagePath(key, kind) : QString();
}

void VUiServices::setLoadImage(LoadImageFn fn)
{
    handlers().loadImage = std::move(fn);
}

QtPromise::QPromise<void> VUiServices::loadImage(const QString& key, int kind)
{
    if (handlers().loadImage)
        return handlers().loadImage(key, kind);
    // Having no handler counts as a failure here, so the caller's rejection path runs; stampPath()
    // instead resolves with an empty string, which callers see as a normal result.
    return QtPromise::QPromise<void>::reject(KxPromiseError(QStringLiteral("no image cache")));
}

void VUiServices::setStampPath(StampPathFn fn)
{
    handlers().stampPath = std::move(fn);
}

QtPromise::QPromise<QString> VUiServices::stampPath(const QString& stampKey)
{
    if (handlers().stampPath)
        return handlers().stampPath(stampKey);
    return QtPromise::resolve(QString());
}

void VUiServices::reset()
{
    // Assigning a fresh struct empties all the slots at once, including any added to it later.
    handlers() = Handlers();
}
