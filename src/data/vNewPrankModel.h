#pragma once

#include "NewPrankInfo.h"
#include "VRecordListModel.h"

// The prank menu: the main list as rows, popular and recommended pranks beside.
class vNewPrankModel : public VRecordRowsModel<NewPrankInfo, &NewPrankInfo::id>
{
    Q_OBJECT
public:
    vNewPrankModel();
    ~vNewPrankModel() override;

    // Skips an empty id; goes before the row of beforeId, else at the end.
    void insertPrank(NewPrankInfo info, const QString& beforeId);
    void addPopular(NewPrankInfo info);
    void addRecommend(NewPrankInfo info);
    QVector<NewPrankInfo> getPopular() const { return m_popular; }
    QVector<NewPrankInfo> getRecommend() const { return m_recommend; }
    void clear();

signals:
    void ItemChanged();

private:
    QVector<NewPrankInfo> m_popular;
    QVector<NewPrankInfo> m_recommend;
};
