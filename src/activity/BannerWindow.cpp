#include "BannerWindow.h"

#include <QDebug>

BannerWindow::BannerWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("BannerWindow"));
}

BannerWindow::~BannerWindow() = default;

void BannerWindow::updateBanners(int position, bool report)
{
    qInfo() << "BannerWindow::updateBanners" << position << report;
}
