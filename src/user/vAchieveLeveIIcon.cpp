#include "vAchieveLeveIIcon.h"

vAchieveLeveIIcon::vAchieveLeveIIcon(QWidget* parent) : QLabel(parent)
{
    setFixedSize(36, 16);
    setAlignment(Qt::AlignCenter);
    setStyleSheet(QStringLiteral("QLabel { color: white; font: 10px \"微软雅黑\"; border-radius: 8px;"
                                 " background: #9C5BFF; }"));
}

void vAchieveLeveIIcon::setAchieveLevel(int level)
{
    m_level = level;
    setText(QStringLiteral("成就%1").arg(level));
    setToolTip(QStringLiteral("成就%1").arg(level));
}
