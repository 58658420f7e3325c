#pragma once

#include "stUploadInfo.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtPromise>

#include <functional>

class VInstanceOwner;

// What the report dialog asks of the live manager, which sits above this
// area. The live area fills the hooks at start-up (registerReportLiveHooks);
// a hook left empty does nothing and is logged once. Tests set the hooks they watch.
struct VReportLiveHooks
{
    static VReportLiveHooks* getInstance();
    static bool isSet(bool set, const char* name);

    // True when the server flags the text.
    std::function<QtPromise::QPromise<bool>(const QString& text, int sourceType)> checkSensitiveWord;
    // The upload chain: the channels of this request, then one post per file.
    std::function<QtPromise::QPromise<QList<stUploadInfo>>(int type, const QStringList& names)> createUploadChannel;
    std::function<QtPromise::QPromise<QString>(const QList<stUploadInfo>& channels, const QList<QByteArray>& files)>
        uploadImage;
    // "MyCmd.reportUserWarn"; imgsUrl the server paths of the report's own uploads.
    std::function<QtPromise::QPromise<void>(const QString& userId, int entrance, int reason, qint64 reportTime,
                                            const QString& content, bool isBlock, const QString& chatContent,
                                            const QStringList& imgsUrl)>
        reportUser;

private:
    friend class VInstanceOwner;
    VReportLiveHooks() = default;
};

// Filled by the live area (the definition lives there).
void registerReportLiveHooks();
