#include "VUnionLivePanel.h"

#include <QPushButton>

VUnionLivePanel::VUnionLivePanel(QWidget* parent)
    : VUnionChannelChooser(QStringLiteral("选择公会频道开播"), parent)
{
    auto* back = new QPushButton(QStringLiteral("返回"));
    back->setObjectName(QStringLiteral("pushButton_backToLiveOption"));
    addButton(back, false);
    auto* open = new QPushButton(QStringLiteral("开始直播"));
    open->setObjectName(QStringLiteral("pushButton_openUnionLive"));
    addButton(open, true);
    hide();
}
