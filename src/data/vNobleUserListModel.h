#pragma once

#include "NobleUserInfo.h"
#include "VRecordListModel.h"

#include <QHash>

// The room's nobles in row order; data() gives the record for the display role.
class vNobleUserListModel : public VRecordRowsModel<NobleUserInfo, &NobleUserInfo::userId>
{
    Q_OBJECT
public:
    vNobleUserListModel();
    ~vNobleUserListModel() override;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Ignores a user already listed.
    void appendData(NobleUserInfo info);
    bool contains(const QString& userId) const;
    void clear();

private:
    QHash<QString, NobleUserInfo> m_ids;
};
