#pragma once

#include "TyrantRankInfo.h"
#include "VRecordListModel.h"

#include <QMap>

// A room's big-spender rank: ranks 1 to 3 apart, one row per lower rank.
class VTyrantRankModel : public VRecordRowsModel<TyrantRankInfo, &TyrantRankInfo::userId>
{
    Q_OBJECT
public:
    VTyrantRankModel();
    ~VTyrantRankModel() override;

    void appendData(TyrantRankInfo info);
    QHash<int, TyrantRankInfo>& getTopMap();
    QString getTopUserId(int rank) const;
    bool isTopAnonymous(int rank) const;
    int getCount() const;
    void setCount(int count);
    TyrantRankInfo getRecord(const QString& userId) const;
    // Keeps the count.
    void clear();

private:
    QHash<QString, TyrantRankInfo> m_index;
    QHash<int, TyrantRankInfo> m_topThree;
    int m_count = 0;
    QMap<int, QString> m_rankIndex;
};
