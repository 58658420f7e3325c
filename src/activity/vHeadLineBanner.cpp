#include "vHeadLineBanner.h"

#include "HeadLineCmd.h"

#include <QDebug>

vHeadLineBanner::vHeadLineBanner(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("vHeadLineBanner"));
}

vHeadLineBanner::~vHeadLineBanner() = default;

QtPromise::QPromise<int> vHeadLineBanner::requestRoomComponent(const QString& roomId)
{
    qInfo() << "vHeadLineBanner::requestRoomComponent" << roomId;
    if (roomId.isEmpty())
        return QtPromise::resolve(0);
    // The banner's component comes with the headline banner; the reply's code is all it reads yet.
    return HeadLineCmd_getRoomComponent(roomId).then([](const KxServerResponse& reply) { return reply.code; });
}
