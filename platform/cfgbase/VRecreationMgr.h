/*
 * Declares the lookup of room game animations by id, giving name, folder, address or play type
 * from one shared hash that loadListTable() must fill first.
 */
#pragma once

#include "VRecreationInfo.h"

#include <QHash>
#include <QObject>

// Room game animations (table 84) by recreation id.
class VRecreationMgr : public QObject
{
    Q_OBJECT

public:
    static VRecreationMgr* getInstance();

    // Folder the animation player fills; "" when unknown.
    QString getRecreationAnimationPathById(const QString& id) const;
    QString getRecreationAnimationNameById(const QString& id) const;
    QString getRecreationAnimationUrlById(const QString& id) const;
    // The raw comma-separated text; splitting it is left to the caller.
    QString getRecreationPlayType(const QString& id) const;
    VRecreationInfo getInfoById(const QString& id) const;

    // There is no update signal, so a caller learns the outcome from the return value alone.
    bool loadListTable(const QString& path);
    void clear();

private:
    explicit VRecreationMgr(QObject* parent = nullptr);
    friend class VInstanceOwner;

    QHash<QString, VRecreationInfo> m_items;
};
