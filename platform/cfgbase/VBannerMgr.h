#pragma once

#include "VBannerInfo.h"

#include <QObject>
#include <QVector>

// Banners: the video room's list (table 40) and the voice room's (table 82).
// Pictures of picture banners (types 1, 2) in "res/cfg/banner/".
class VBannerMgr : public QObject
{
    Q_OBJECT

public:
    static VBannerMgr* getInstance();

    // false: video room list (table 40); true: voice room list (table 82).
    QVector<VBannerInfo> getList(bool voiceRoom) const;
    // Local picture of a banner of either list; "" when unknown.
    QString getBannerImagePathById(int id) const;
    QString getBannerImageUrlById(int id) const;

    // voiceRoom false for table 40, true for table 82; emits sigUpdate().
    bool loadBannerListTable(const QString& path, bool voiceRoom);
    // Fetches the missing pictures of both lists, then emits sigDownloadImages().
    void loadBannerImages();
    void clear();

signals:
    void sigUpdate();
    void sigDownloadImages();

private:
    explicit VBannerMgr(QObject* parent = nullptr);
    friend class VInstanceOwner;

    const VBannerInfo* find(int id) const;
    static QString pathOf(const VBannerInfo& info);
    static QString urlOf(const VBannerInfo& info);

    QVector<VBannerInfo> m_video;
    QVector<VBannerInfo> m_voice;
};
