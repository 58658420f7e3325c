#include "vFansShow.h"

#include <QDebug>

vFansShow::vFansShow(QWidget* parent)
    : QWidget(parent)
{
    hide();
}

void vFansShow::requestFansTopList(const QString& anchorId, int limit)
{
    qInfo() << "vFansShow::requestFansTopList" << anchorId << limit;
}

void vFansShow::setArrowX(int x)
{
    Q_UNUSED(x)
}

void vFansShow::enterEvent(QEvent* event)
{
    QWidget::enterEvent(event);
    emit WidgetShow();
}
