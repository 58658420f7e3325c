#include "VNewPrankMenuWidget.h"

#include <QDebug>

VNewPrankMenuWidget::VNewPrankMenuWidget(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(360, 480);
    hide();
}

void VNewPrankMenuWidget::setPrankList(const QString& userId, bool peer)
{
    qInfo() << "VNewPrankMenuWidget::setPrankList" << userId << peer;
    m_targetId = userId;
    m_peer = peer;
}

void VNewPrankMenuWidget::switchTarget(const QString& userId, bool peer)
{
    emit sigSwitchTarget(userId, peer);
    ++m_switches;
    qInfo() << "VNewPrankMenuWidget::switchTarget" << userId << peer << m_switches;
}
