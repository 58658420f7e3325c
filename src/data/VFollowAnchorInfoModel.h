#pragma once

#include "VFollowAnchorInfo.h"
#include "VRecordListModel.h"

#include <QSet>

// Followed anchors in row order, with a set of their ids.
class VFollowAnchorInfoModel : public VRecordRowsModel<VFollowAnchorInfo, &VFollowAnchorInfo::anchorId>
{
    Q_OBJECT
public:
    VFollowAnchorInfoModel();
    ~VFollowAnchorInfoModel() override;

    void appendData(VFollowAnchorInfo info);
    bool contains(const QString& anchorId) const;
    void clear();

private:
    QSet<QString> m_idSet;
};
