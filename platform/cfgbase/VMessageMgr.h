/*
 * Declares a by-id store of notice templates whose getters return values, not references, so a
 * result stays usable after a reload or clear().
 */
#pragma once

#include "VMessageInfo.h"

#include <QHash>
#include <QObject>

// Notice templates (table 22) by message id.
class VMessageMgr : public QObject
{
    Q_OBJECT

public:
    static VMessageMgr* getInstance();

    QHash<QString, VMessageInfo> getMessageMap() const { return m_messages; }
    VMessageInfo getMessageInfoById(const QString& id) const;
    int getMessageTabType(const QString& msgId) const;

    bool loadMessageListTable(const QString& path);
    void clear();

private:
    explicit VMessageMgr(QObject* parent = nullptr);
    friend class VInstanceOwner;

    // Keyed by the trimmed msgId, which is not empty for any entry.
    QHash<QString, VMessageInfo> m_messages;
};
