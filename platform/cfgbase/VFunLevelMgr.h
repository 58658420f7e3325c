#pragma once

#include "stFunLevelItem.h"
#include "VFunLevelInfo.h"

#include <QMap>
#include <QObject>

// Wealth levels (table 61, levels 1..150). Still pictures in
// "res/cfg/funlevel/", fetched by loadFunLevelImages().
class VFunLevelMgr : public QObject
{
    Q_OBJECT

public:
    static VFunLevelMgr* getInstance();

    // The level's name; with shortName the badge text. "" when unknown.
    QString getLevelNameByLevel(int level, bool shortName = false) const;
    stFunLevelItem getFunLevelItem(int level) const;
    QString getLocalFunLevelImagePathById(int level) const;
    QString getFunLevelImageUrlById(int level) const;
    // Tier name ("富豪" ...).
    QString getFunLevelNameById(int level) const;
    // The level's badge ANIMATION NAME; "" when none.
    QString getFunLevelFlashUrlById(int level) const;
    VFunLevelInfo getInfoByLevel(int level) const;
    int count() const { return m_levels.size(); }

    bool loadFunLevelInfoListTable(const QString& path);
    // Fetches the missing level pictures, then emits sigDownloadImages().
    void loadFunLevelImages();
    void clear();

signals:
    void sigDownloadImages();

private:
    explicit VFunLevelMgr(QObject* parent = nullptr);
    friend class VInstanceOwner;

    QMap<int, VFunLevelInfo> m_levels;
};
