#pragma once

#include "VImageCarInfo.h"

#include <QHash>
#include <QObject>

// Mounts (table 25). Pictures in "res/cfg/car/" (fetched by the client's
// image cache), animations by address.
class VImageCarInfoListMgr : public QObject
{
    Q_OBJECT

public:
    static VImageCarInfoListMgr* getInstance();

    VImageCarInfo getInfoById(const QString& carId) const;
    QString getCarPathById(const QString& carId) const;
    QString getCarUrlById(const QString& carId) const;
    QString getCarFlashUrlById(const QString& carId) const;

    bool loadImageCarInfoListTable(const QString& path);
    void clear();

private:
    explicit VImageCarInfoListMgr(QObject* parent = nullptr);
    friend class VInstanceOwner;

    QHash<QString, VImageCarInfo> m_cars;
};
