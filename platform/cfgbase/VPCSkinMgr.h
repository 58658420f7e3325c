#pragma once

#include "VPCSkinInfo.h"

#include <QList>
#include <QObject>

// Window skins (table 71). A location shows the first row for it whose
// window holds the current time. Pictures in "res/cfg/skin/".
class VPCSkinMgr : public QObject
{
    Q_OBJECT

public:
    static VPCSkinMgr* getInstance();

    // Local picture of the skin shown now at location; "" when none.
    QString getSkinPath(int location) const;
    QString getSkinUrl(int location) const;
    QList<VPCSkinInfo> getSkinList() const { return m_skins; }

    bool loadListTable(const QString& path);
    // Fetches the missing skin pictures, then emits sigDownloadImages().
    void loadPCSkinImages();
    void clear();

signals:
    void sigDownloadImages();

private:
    explicit VPCSkinMgr(QObject* parent = nullptr);
    friend class VInstanceOwner;

    const VPCSkinInfo* current(int location) const;
    static QString pathOf(const VPCSkinInfo& info);
    static QString urlOf(const VPCSkinInfo& info);

    QList<VPCSkinInfo> m_skins;
};
