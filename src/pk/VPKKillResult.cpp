#include "VPKKillResult.h"

#include <QDebug>

VPKKillResult::VPKKillResult(QWidget* parent)
    : QDialog(parent)
{
    setFixedSize(525, 490);
}

void VPKKillResult::closeResult()
{
    qInfo() << "VPKKillResult::closeResult";
    close();
}

void VPKKillResult::applyResult()
{
    qInfo() << "VPKKillResult::applyResult";
}

void VPKKillResult::startCloseCountdown()
{
    qInfo() << "VPKKillResult::startCloseCountdown";
}
