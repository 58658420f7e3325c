#include "VFunLevelIconDynamic.h"

VFunLevelIconDynamic::VFunLevelIconDynamic(QWidget* parent) : QLabel(parent)
{
    setFixedSize(36, 16);
    setAlignment(Qt::AlignCenter);
    setStyleSheet(QStringLiteral("QLabel { color: white; font: 10px \"微软雅黑\"; border-radius: 8px;"
                                 " background: #FF7A2F; }"));
}

void VFunLevelIconDynamic::setFunLevel(int level)
{
    m_level = level;
    setText(QStringLiteral("财富%1").arg(level));
    setToolTip(QStringLiteral("财富%1").arg(level));
}
