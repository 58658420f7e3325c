#pragma once

#include "VRecordListModel.h"
#include "VSearchUserInfo.h"

// Add-friend search results: user ids in row order, records by id.
class VSearchUserInfoModel : public VIdRowsModel<VSearchUserInfo>
{
    Q_OBJECT
public:
    VSearchUserInfoModel();
    ~VSearchUserInfoModel() override;

    // Ignores an empty or already listed user id.
    void appendData(VSearchUserInfo record);
};
