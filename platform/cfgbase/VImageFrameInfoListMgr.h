#pragma once

#include "VImageFrameInfo.h"

#include <QHash>
#include <QObject>

// Head frames (table 27). Pictures live in "res/logo/frame/" (the client's
// image cache fetches them).
class VImageFrameInfoListMgr : public QObject
{
    Q_OBJECT

public:
    static VImageFrameInfoListMgr* getInstance();

    VImageFrameInfo getInfoById(int frameId) const;
    QString getFrameUrlById(int frameId) const;
    // "res/logo/frame/<id>_<fileName>"; "" when unknown.
    QString getFramePathById(int frameId) const;

    bool loadImageFrameInfoListTable(const QString& path);
    void clear();

private:
    explicit VImageFrameInfoListMgr(QObject* parent = nullptr);
    friend class VInstanceOwner;

    QHash<int, VImageFrameInfo> m_frames;
};
