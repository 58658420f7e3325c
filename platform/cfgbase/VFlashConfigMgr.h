#pragma once

#include "VFlashConfigInfo.h"

#include <QHash>
#include <QObject>

// Named animations (table 6). The animation player fetches and unpacks a
// missing folder from getFlashUrl(name) into getFlashPath(name) on first play.
class VFlashConfigMgr : public QObject
{
    Q_OBJECT

public:
    static VFlashConfigMgr* getInstance();

    // "res/flashext/<name>_<version>"; "" for an unknown name.
    QString getFlashPath(const QString& name) const;
    // Download address (zip); "" for an unknown name.
    QString getFlashUrl(const QString& name) const;
    VFlashConfigInfo getInfoByName(const QString& name) const;
    int count() const { return m_entries.size(); }

    bool loadListTable(const QString& path);
    // Prepares the animation folder; emits sigLoadFlash().
    void loadFlash();
    void clear();

signals:
    void sigLoadFlash();

private:
    explicit VFlashConfigMgr(QObject* parent = nullptr);
    friend class VInstanceOwner;

    QHash<QString, VFlashConfigInfo> m_entries;
};
