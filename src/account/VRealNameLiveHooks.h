#pragma once

#include "sendGiftData.h"
#include "stUploadInfo.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtPromise>

#include <functional>

class QObject;
class QWidget;
class VInstanceOwner;

// What the real-name windows ask of the live manager, which sits above this
// area. The live area fills the hooks at start-up (registerRealNameLiveHooks);
// a hook left empty does nothing and is logged once. Tests set the hooks they watch.
struct VRealNameLiveHooks
{
    static VRealNameLiveHooks* getInstance();
    // True when the hook is set; logs the first call of an empty one.
    static bool isSet(bool set, const char* name);

    // The room window (null without one) and centerOnLivePanel.
    std::function<QWidget*()> roomWindow;
    std::function<bool(QWidget* widget, int yOffset)> centerOnLivePanel;
    // The live manager's sigChecking connected to slot, context as its context.
    std::function<void(QObject* context, std::function<void(const sendGiftData& data, int flag)> slot)>
        connectChecking;
    // The upload chain: the channels of this request, then one post per file.
    std::function<QtPromise::QPromise<QList<stUploadInfo>>(int type, const QStringList& names)> createUploadChannel;
    std::function<QtPromise::QPromise<QString>(const QList<stUploadInfo>& channels, const QList<QByteArray>& files)>
        uploadImage;
    // "ServiceCmd.sendGetMsgCode" to the number: type 16 for the password change.
    std::function<QtPromise::QPromise<void>(const QString& phone, int type)> sendGetMsgCode;

private:
    friend class VInstanceOwner;
    VRealNameLiveHooks() = default;
};

// Filled by the live area (the definition lives there).
void registerRealNameLiveHooks();
