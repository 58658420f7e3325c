#pragma once

#include "VBubbleConfigInfo.h"
#include "VDualAccess.h"

#include <QHash>
#include <QList>
#include <QObject>

// Chat bubbles (table 18). getInstance() returns a reference that also
// works with '->' and where a pointer is expected (VDualAccess). Pictures
// in "res/cfg/bubble/": "<id>_thumb_enable" (the style-sheet thumbnail of
// getImagePathById) and "<id>_chat.png".
class VBubbleConfigMgr
    : public QObject
    , public VDualAccess<VBubbleConfigMgr>
{
    Q_OBJECT

public:
    static VBubbleConfigMgr& getInstance();

    QString getImageUrlById(const QString& bubbleId) const;
    // Base path; the thumbnail file is this path + "_thumb_enable".
    QString getImagePathById(const QString& bubbleId) const;
    QString getChatPathById(const QString& bubbleId) const;
    QString getChatUrlById(const QString& bubbleId) const;
    VBubbleConfigInfo getInfoById(const QString& bubbleId) const;
    QList<VBubbleConfigInfo> getMessageList() const { return m_list; }

    bool loadListTable(const QString& path);
    // Fetches the missing pictures, then emits sigBubbleLoadFinish().
    void loadBubbleImages();
    void clear();

signals:
    void sigBubbleLoadFinish();

private:
    explicit VBubbleConfigMgr(QObject* parent = nullptr);
    friend class VInstanceOwner;

    const VBubbleConfigInfo* find(const QString& bubbleId) const;
    QString thumbUrl(const VBubbleConfigInfo& info) const;

    QList<VBubbleConfigInfo> m_list;
    QHash<QString, int> m_index;
};
