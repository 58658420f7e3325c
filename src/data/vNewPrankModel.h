#pragma once

#include "NewPrankInfo.h"
#include "VRecordListModel.h"

// The prank menu: the main list as rows, popular and recommended pranks beside.
class vNewPrankModel : public VRecordRowsModel<NewPrankInfo, &NewPrankInfo::id>
{
    Q_OBJECT
public:
    explicit vNewPrankModel(QObject* parent = nullptr);
    ~vNewPrankModel() override;

    // The record for the display role only.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Skips an empty id; goes before the row of beforeId, else at the end.
    void insertPrank(NewPrankInfo info, const QString& beforeId);
    void appendPopular(NewPrankInfo info);
    void appendRecommend(NewPrankInfo info);
    // Drops the rows and both side lists; no ItemChanged.
    void clear();

    int count() const { return m_rows.size(); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    // Copies; a default record for a row or id that is not there.
    NewPrankInfo getPrankAt(int row) const;
    NewPrankInfo getPrankById(const QString& id) const;
    // First row of id, -1 for an empty or unknown id.
    int indexOfPrank(const QString& id) const;
    // Every row of info's id takes its text, gift and count.
    void updatePrank(const NewPrankInfo& info);
    void removePrank(const QString& id);
    // Exchanges the first rows of both ids; false when one is missing.
    bool swapPranks(const QString& id1, const QString& id2);

    QVector<NewPrankInfo>& popularList() { return m_popular; }
    QVector<NewPrankInfo>& recommendList() { return m_recommend; }
    // 1 the popular list, any other type the recommend list.
    QVector<NewPrankInfo>& prankListByType(int type) { return type == 1 ? m_popular : m_recommend; }

signals:
    void ItemChanged();

private:
    QVector<NewPrankInfo> m_popular;
    QVector<NewPrankInfo> m_recommend;
};
