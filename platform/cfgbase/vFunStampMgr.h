#pragma once

#include "vFunStampInfo.h"

#include <QList>
#include <QObject>

// Activity stamps (table 81) in table order, pictures in "res/cfg/funstamp/".
class vFunStampMgr : public QObject
{
    Q_OBJECT

public:
    static vFunStampMgr* getInstance();

    QList<vFunStampInfo> getMgrList() const { return m_list; }
    vFunStampInfo getInfoById(const QString& id) const;
    QString getFunStampPath(const QString& id) const;
    QString getFunStampUrl(const QString& id) const;

    bool loadListTable(const QString& path);
    // Fetches the missing stamp pictures, then emits sigDownloadImages().
    void loadFunStampImages();
    void clear();

signals:
    void sigDownloadImages();

private:
    explicit vFunStampMgr(QObject* parent = nullptr);
    friend class VInstanceOwner;

    QList<vFunStampInfo> m_list;
};
