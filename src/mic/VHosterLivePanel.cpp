#include "VHosterLivePanel.h"

#include <QPushButton>

VHosterLivePanel::VHosterLivePanel(QWidget* parent)
    : VUnionChannelChooser(QStringLiteral("选择公会频道主持"), parent)
{
    auto* back = new QPushButton(QStringLiteral("返回"));
    back->setObjectName(QStringLiteral("pushButton_hosterGoBack"));
    addButton(back, false);
    auto* join = new QPushButton(QStringLiteral("进入房间"));
    join->setObjectName(QStringLiteral("pushButton_hosterJoinRoom"));
    addButton(join, true);
    hide();
}
