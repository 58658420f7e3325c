/*
 * Declares the lookup of first-recharge tasks by id, with loading reported only through the return
 * value of loadListTable().
 */
#pragma once

#include "vFirstRechargeBoxInfo.h"

#include <QHash>
#include <QObject>

// First-recharge tasks (table 85) by task id.
class vFirstRechargeBox : public QObject
{
    Q_OBJECT

public:
    static vFirstRechargeBox* getInstance();

    vFirstRechargeBoxInfo getInfoById(const QString& id) const;

    bool loadListTable(const QString& path);
    void clear();

private:
    explicit vFirstRechargeBox(QObject* parent = nullptr);
    friend class VInstanceOwner;

    QHash<QString, vFirstRechargeBoxInfo> m_tasks;
};
