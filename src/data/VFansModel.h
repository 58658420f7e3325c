#pragma once

#include "FansInfo.h"
#include "VRecordListModel.h"

#include <QSet>

// Fans-group members in row order, with an id index.
class VFansModel : public VRecordRowsModel<FansInfo, &FansInfo::userId>
{
    Q_OBJECT
public:
    VFansModel();
    ~VFansModel() override;

    // Adds a row and indexes it by user id (no duplicate test).
    void appendData(FansInfo info);
    // Indexes without adding a row.
    void insertIndex(const QString& id, FansInfo info);
    // In the id index (rows and index-only entries alike).
    bool contains(const QString& id) const;
    // Some row holds the user.
    bool holdsRow(const QString& id) const;
    QHash<QString, FansInfo>& getIndex();
    // By contribution, then by fans-group days, both falling.
    void sortData();
    void clear();

    // Counts the emptyings: a page asked for before the last one is stale.
    quint64 generation() const { return m_generation; }
    // The anchor whose members the rows are; "" after an emptying until set.
    QString anchorId() const { return m_anchorId; }
    void setAnchorId(const QString& anchorId) { m_anchorId = anchorId; }

private:
    QSet<QString> m_idSet;
    QSet<QString> m_rowIds;
    QHash<QString, FansInfo> m_index;
    quint64 m_generation = 0;
    QString m_anchorId;
};
