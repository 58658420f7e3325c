/*
 * Draws a fixed 36 x 16 pill with the level as its text and tool tip; the number is shown as
 * given, also at zero.
 */
#include "VPlatformLevelIcon.h"

VPlatformLevelIcon::VPlatformLevelIcon(QWidget* parent) : QLabel(parent)
{
    setFixedSize(36, 16);
    setAlignment(Qt::AlignCenter);
    setStyleSheet(QStringLiteral("QLabel { color: white; font: 10px \"微软雅黑\"; border-radius: 8px;"
                                 " background: #3A8DFF; }"));
}

void VPlatformLevelIcon::setPlatformLevel(int level)
{
    m_level = level;
    setText(QStringLiteral("Lv%1").arg(level));
    setToolTip(QStringLiteral("Lv%1").arg(level));
}
