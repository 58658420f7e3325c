#pragma once

#include "VMsgItem.h"

// Group report element (kind 8), sent by "@VEZ#SYSTEM": 4/5 = the user left
// or was removed from the group, 6/7 = the group changed.
class VGroupReportItem : public VMsgItem
{
    Q_OBJECT

public:
    explicit VGroupReportItem(int reportType = 0, QObject* parent = nullptr);

    int getReportType() const;

    QJsonObject toJson() const override;

private:
    int m_reportType = 0;
};
