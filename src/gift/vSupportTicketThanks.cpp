#include "vSupportTicketThanks.h"

#include <QDebug>

vSupportTicketThanks::vSupportTicketThanks(QWidget* parent)
    : QDialog(parent)
{
}

vSupportTicketThanks::~vSupportTicketThanks() = default;

void vSupportTicketThanks::showThanks(const QString& giftId, const QString& senderId, const QStringList& receiverIds)
{
    qInfo() << "vSupportTicketThanks::showThanks" << giftId << senderId << receiverIds;
}
