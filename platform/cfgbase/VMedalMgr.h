#pragma once

#include "VMedalInfo.h"

#include <QHash>
#include <QObject>

// Activity and guard medals (table 26). Guard medal pictures in
// "res/cfg/medal/", fetched by loadMedalImages().
class VMedalMgr : public QObject
{
    Q_OBJECT

public:
    static VMedalMgr* getInstance();

    QString getMedalImageUrlById(const QString& id) const;
    QString getMedalNameById(const QString& id) const;
    QString getShouHuMedalImagePathById(const QString& id) const;
    QString getShouHuMedalImageUrlById(const QString& id) const;
    VMedalInfo getInfoById(const QString& id) const;

    bool loadMedalTable(const QString& path);
    // Fetches the missing guard medal pictures, then emits sigDownloadImages().
    void loadMedalImages();
    void clear();

signals:
    void sigDownloadImages();

private:
    explicit VMedalMgr(QObject* parent = nullptr);
    friend class VInstanceOwner;

    QHash<QString, VMedalInfo> m_medals;
};
