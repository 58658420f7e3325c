#include "vBroLevelIcon.h"

vBroLevelIcon::vBroLevelIcon(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setFixedHeight(22);
    setStyleSheet(QStringLiteral("QLabel { color: white; font: 11px \"微软雅黑\"; border-radius: 4px;"
                                 " background: #E05A2B; padding: 0 4px; }"));
}

void vBroLevelIcon::setBroLevelUrl(const QString& iconUrl, const QString& name)
{
    m_iconUrl = iconUrl;
    setText(name);
    setToolTip(name);
    adjustSize();
}
