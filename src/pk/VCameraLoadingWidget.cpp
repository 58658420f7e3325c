#include "VCameraLoadingWidget.h"

#include "ui_VCameraLoadingWidget.h"

#include <algorithm>

namespace {
// The form's height, from which the pictures keep their proportions.
constexpr int kFormHeight = 394;
constexpr int kLoadingTop = 149;
constexpr int kTextTop = 215;
} // namespace

VCameraLoadingWidget::VCameraLoadingWidget(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::VCameraLoadingWidget)
{
    ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    m_loadingWidth = ui->label_ccloading->width();
    m_loadingHeight = ui->label_ccloading->height();
    m_textWidth = ui->label_textloading->width();
    m_textHeight = ui->label_textloading->height();
}

VCameraLoadingWidget::~VCameraLoadingWidget()
{
    delete ui;
}

void VCameraLoadingWidget::setArea(int width, int height)
{
    setFixedSize(width, height);
    ui->label_cameraloading->setGeometry(0, 0, width, height);
    ui->label_ccloading->setGeometry(std::max(0, (width - m_loadingWidth) / 2),
                                     std::max(0, height * kLoadingTop / kFormHeight), m_loadingWidth, m_loadingHeight);
    ui->label_textloading->setGeometry(std::max(0, (width - m_textWidth) / 2),
                                       std::max(0, height * kTextTop / kFormHeight), m_textWidth, m_textHeight);
}
