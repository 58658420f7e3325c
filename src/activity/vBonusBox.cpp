#include "vBonusBox.h"

#include "VProtoBufMessage.h"

#include <QDebug>

vBonusBox::vBonusBox(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("vBonusBox"));
}

vBonusBox::~vBonusBox() = default;

void vBonusBox::setAnimationType(int type)
{
    if (type == 1 || type == 2)
        m_animationType = type;
}

void vBonusBox::resetBox()
{
    hide();
}

void vBonusBox::updateFromBroadcast(VProtoMsgPtr pbMsg)
{
    m_num = 0;
    m_redPacketId.clear();
    m_seconds = 0;
    if (pbMsg) {
        pbMsg->getInt32(QStringLiteral("num"), &m_num);
        pbMsg->getString(QStringLiteral("redPacketId"), &m_redPacketId);
        pbMsg->getInt32(QStringLiteral("endTime"), &m_seconds);
    }
    qInfo() << "vBonusBox::updateFromBroadcast" << m_num << m_redPacketId << m_seconds;
}
