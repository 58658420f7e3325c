#include "VMessageWarnWidget.h"

VMessageWarnWidget::VMessageWarnWidget(int type, QWidget* parent) : QWidget(parent), m_tabType(type)
{
    setWindowTitle(QStringLiteral("消息"));
    resize(400, 560);
}

VMessageWarnWidget::~VMessageWarnWidget() = default;

void VMessageWarnWidget::setTabType(const int& type)
{
    m_tabType = type;
}
