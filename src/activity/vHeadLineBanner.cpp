#include "vHeadLineBanner.h"

#include <QDebug>

vHeadLineBanner::vHeadLineBanner(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("vHeadLineBanner"));
}

vHeadLineBanner::~vHeadLineBanner() = default;

QtPromise::QPromise<int> vHeadLineBanner::requestRoomComponent(const QString& roomId)
{
    qInfo() << "vHeadLineBanner::requestRoomComponent" << roomId;
    return QtPromise::resolve(0);
}
