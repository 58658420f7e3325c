#include "vChatSystemSafe.h"

vChatSystemSafe::vChatSystemSafe(QWidget* parent) : QWidget(parent) {}

void vChatSystemSafe::setUserId(const QString& userId)
{
    m_userId = userId;
}
