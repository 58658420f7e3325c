#include "VBannerScrollWidget.h"

#include "VBannerInfo.h"
#include "VProtoBufMessage.h"

#include <QDebug>

#include <algorithm>

VBannerScrollWidget::VBannerScrollWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VBannerScrollWidget"));
}

VBannerScrollWidget::~VBannerScrollWidget() = default;

void VBannerScrollWidget::requestBannerTips(const QVector<VBannerInfo>& list)
{
    qInfo() << "VBannerScrollWidget::requestBannerTips" << list.size();
    m_entries = list;
}

void VBannerScrollWidget::onTipNumBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    const int id = int(pbMsg->intValue(QStringLiteral("id")));
    const auto entry = std::find_if(m_entries.begin(), m_entries.end(),
                                    [id](const VBannerInfo& info) { return info.id == id; });
    if (entry != m_entries.end())
        entry->tipNum = int(pbMsg->intValue(QStringLiteral("tipNum")));
}
