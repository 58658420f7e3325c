#include "ControlWidget.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QToolButton>

namespace {
constexpr int kBarWidth = 92;
constexpr int kBarHeight = 31;
constexpr int kBarMinWidth = 90;
constexpr int kBarMinHeight = 30;
constexpr int kCancelIconSide = 25;
constexpr int kFinishWidth = 50;
} // namespace

ControlWidget::ControlWidget(QWidget* parent)
    : QWidget(parent)
{
    buildForm();
    connect(cancelBtn, &QToolButton::clicked, this, &ControlWidget::cancelBtn_slot);
    connect(finishBtn, &QPushButton::clicked, this, &ControlWidget::finishBtn_slot);
}

void ControlWidget::buildForm()
{
    setObjectName(QStringLiteral("ControlWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(kBarWidth, kBarHeight);
    setMinimumSize(kBarMinWidth, kBarMinHeight);
    setMaximumSize(kBarWidth, kBarHeight);
    horizontalLayout = new QHBoxLayout(this);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);

    cancelBtn = new QToolButton(this);
    cancelBtn->setObjectName(QStringLiteral("cancelBtn"));
    cancelBtn->setIcon(QIcon(QStringLiteral(":/ic_close.png")));
    cancelBtn->setIconSize(QSize(kCancelIconSide, kCancelIconSide));
    cancelBtn->setToolTip(QStringLiteral("退出截图"));
    horizontalLayout->addWidget(cancelBtn);

    finishBtn = new QPushButton(this);
    finishBtn->setObjectName(QStringLiteral("finishBtn"));
    finishBtn->setFixedWidth(kFinishWidth);
    // Without a border the style draws no bevel: a transparent bevel is black.
    finishBtn->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    finishBtn->setIcon(QIcon(QStringLiteral(":/control.jpg")));
    finishBtn->setText(QStringLiteral("完成"));
    finishBtn->setToolTip(QStringLiteral("完成截图"));
    horizontalLayout->addWidget(finishBtn);
}

void ControlWidget::cancelBtn_slot()
{
    emit sigCancelPixmap();
}

void ControlWidget::finishBtn_slot()
{
    emit sigFinishPixmap();
}
