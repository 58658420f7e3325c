#include "VCameraLoadingWidget.h"

#include <QLabel>

namespace {
constexpr int kLoadingPictureSide = 64;
} // namespace

VCameraLoadingWidget::VCameraLoadingWidget(QWidget* parent)
    : QWidget(parent)
{
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("label_loading"));
    m_picture->setFixedSize(kLoadingPictureSide, kLoadingPictureSide);
    m_picture->setScaledContents(true);
    hide();
}

void VCameraLoadingWidget::setArea(int width, int height)
{
    setFixedSize(width, height);
    m_picture->move((width - m_picture->width()) / 2, (height - m_picture->height()) / 2);
}
