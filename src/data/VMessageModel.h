#pragma once

#include "MessageInfo.h"
#include "VRecordListModel.h"

// Message-centre messages of one tab, in row order.
class VMessageModel : public VRecordRowsModel<MessageInfo, &MessageInfo::id>
{
    Q_OBJECT
public:
    VMessageModel();
    ~VMessageModel() override;

    void appendData(MessageInfo info);
    void clear();
};
