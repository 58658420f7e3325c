#include "VFriendMessageWidget.h"

#include <QLabel>
#include <QVBoxLayout>

VFriendMessageWidget::VFriendMessageWidget(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("好友"), this);
    title->setObjectName(QStringLiteral("label_friendTitle"));
    title->setStyleSheet(QStringLiteral("color: white; font: 14px \"微软雅黑\";"));
    layout->addWidget(title);
    layout->addStretch();
}
