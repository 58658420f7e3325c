#pragma once

#include "VDoutuInfo.h"

#include <QMap>
#include <QObject>
#include <QVector>

// Sticker groups (table 83): group id -> stickers by index (0 = tab icon).
// Pictures in "res/cfg/doutu/", fetched by loadDoutuImages().
class VDoutuMgr : public QObject
{
    Q_OBJECT

public:
    static VDoutuMgr* getInstance();

    QMap<int, QVector<VDoutuInfo>> getMessageMap() const { return m_groups; }
    // The local file (it may not exist yet); "" when unknown.
    QString getImagePathById(int group, int index) const;
    QString getImageUrlById(int group, int index) const;

    bool loadListTable(const QString& path);
    // Fetches the missing stickers, then emits sigDownloadImages().
    void loadDoutuImages();
    void clear();

signals:
    void sigDownloadImages();

private:
    explicit VDoutuMgr(QObject* parent = nullptr);
    friend class VInstanceOwner;

    const VDoutuInfo* find(int group, int index) const;

    QMap<int, QVector<VDoutuInfo>> m_groups;
};
