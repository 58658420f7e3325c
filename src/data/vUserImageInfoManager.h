#pragma once

#include "E_LoadImageType.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QtPromise>

class VInstanceOwner;

// Image cache: image addresses per key and kind, local paths, downloads.
class vUserImageInfoManager : public QObject
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static vUserImageInfoManager* getInstance();

    void setImageUrl(const QString& key, const QString& url, E_LoadImageType kind);
    QString getImageUrl(const QString& key, E_LoadImageType kind) const;
    // Avatar: "res/logo//<key>_<MD5 of the URL>"; "" for kinds without a path here.
    QString getImagePath(const QString& key, E_LoadImageType kind) const;
    // Downloads the picture of the key when its local file is missing.
    QtPromise::QPromise<void> requestLoadImage(const QString& key, E_LoadImageType kind, int flag = 0);
    // Downloads url (completed with "ImageResServer") to path; yields the path.
    QtPromise::QPromise<QString> requestImage(const QString& path, const QString& url, bool overwrite = false);
    void setHeadFrameId(const QString& key, const QString& headFrameId);
    QString getHeadFrameId(const QString& key) const;
    void LoadMyLogo(const QString& userId);
    QString getMyLogoPath(const QString& userId) const;

    static QString completeUrl(const QString& url);

signals:
    void sigDownLoadImageFinsh(const QString& userId, const QString& imagePath, E_LoadImageType pType);

private:
    vUserImageInfoManager();
    ~vUserImageInfoManager() override;

    static QString urlKey(const QString& key, E_LoadImageType kind);

    QHash<QString, QString> m_urls;
    QHash<QString, QString> m_headFrames;
};
