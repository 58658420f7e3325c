#include "VGroupReportItem.h"

VGroupReportItem::VGroupReportItem(int reportType, QObject* parent)
    : VMsgItem(ElemGroupReport, parent)
    , m_reportType(reportType)
{
}

int VGroupReportItem::getReportType() const
{
    return m_reportType;
}

QJsonObject VGroupReportItem::toJson() const
{
    QJsonObject o = VMsgItem::toJson();
    o.insert(QStringLiteral("group_report_elem_report_type"), m_reportType);
    return o;
}
