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
    // Empties the rows and starts the paging again at page 1.
    void clear();
    int getPage() const { return m_page; }
    void setPage(int page) { m_page = page; }

private:
    int m_page = 1;
};
