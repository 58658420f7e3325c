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
    bool contains(const QString& id) const;
    QHash<QString, FansInfo>& getIndex();
    // By contribution, then by fans-group days, both falling.
    void sortData();
    void clear();

private:
    QSet<QString> m_idSet;
    QHash<QString, FansInfo> m_index;
};
