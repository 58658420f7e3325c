#pragma once

#include "VNoblePrivilegeInfo.h"

#include <QHash>
#include <QList>
#include <QObject>

// Nobility privileges (table 19) with their icons
// ("res/cfg/noble/<imageType>/<key>.png").
class vNoblePrivilegeMgr : public QObject
{
    Q_OBJECT

public:
    static vNoblePrivilegeMgr* getInstance();

    QList<int> getNoblePrivilegeList() const { return m_order; }
    VNoblePrivilegeInfo getNoblePrivilegeInfoById(int id) const;
    QString getNobilityImagePathById(int imageType, const QString& key) const;
    QString getNobilityImageUrlById(int imageType, const QString& key) const;

    bool loadListTable(const QString& path);
    // Fetch the missing icons, then emit sigDownloadImages().
    void loadNobilityImages();
    void loadGreyNobilityImages();
    void clear();

signals:
    void sigDownloadImages();

private:
    explicit vNoblePrivilegeMgr(QObject* parent = nullptr);
    friend class VInstanceOwner;

    void fetchIcons(bool grey);

    QList<int> m_order;
    QHash<int, VNoblePrivilegeInfo> m_privileges;
};
