#include "VUserMicListWidget.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kFindEditHeight = 24;
constexpr int kFindEditMargin = 4;
} // namespace

VUserMicListWidget::VUserMicListWidget(QWidget* parent)
    : QWidget(parent)
{
    m_findUserEdit = new QLineEdit(this);
    m_findUserEdit->setObjectName(QStringLiteral("lineEdit_findUser"));
    m_micButton = new QPushButton(this);
    m_micButton->setObjectName(QStringLiteral("pushButton_mic"));
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("widget_micListCantainer"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, kFindEditHeight + 2 * kFindEditMargin, 0, 0);
    layout->addWidget(m_content, 1);
    layout->addWidget(m_micButton);
}

void VUserMicListWidget::placeFindUserEdit()
{
    m_findUserEdit->setGeometry(kFindEditMargin, kFindEditMargin, qMax(0, width() - 2 * kFindEditMargin),
                                kFindEditHeight);
    m_findUserEdit->raise();
}
