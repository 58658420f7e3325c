#include "vAnnualBox.h"

#include "VProtoBufMessage.h"

#include <QDebug>

vAnnualBox::vAnnualBox(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("vAnnualBox"));
}

vAnnualBox::~vAnnualBox() = default;

void vAnnualBox::resetBox()
{
    hide();
}

void vAnnualBox::applyRainInfo(VProtoMsgPtr pbMsg)
{
    m_num = 0;
    m_rainId.clear();
    m_countdown = 0;
    if (pbMsg) {
        pbMsg->getInt32(QStringLiteral("num"), &m_num);
        pbMsg->getString(QStringLiteral("rainId"), &m_rainId);
        pbMsg->getInt32(QStringLiteral("type"), &m_type);
        pbMsg->getInt32(QStringLiteral("countdown"), &m_countdown);
    }
    qInfo() << "vAnnualBox::applyRainInfo" << m_num << m_rainId << m_type << m_countdown;
}
