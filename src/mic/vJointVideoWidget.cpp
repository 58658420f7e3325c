#include "vJointVideoWidget.h"

vJointVideoWidget::vJointVideoWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vJointVideoWidget"));
    setFixedHeight(40);
    hide();
}

vJointVideoWidget::~vJointVideoWidget() = default;

// The box figures come with the joined-rooms feature; the bar keeps the
// source of the last state until then.
void vJointVideoWidget::updateBoxInfo(const VProtoMsgPtr& pbMsg, bool fromBroadcast)
{
    if (pbMsg)
        m_fromBroadcast = fromBroadcast;
}
