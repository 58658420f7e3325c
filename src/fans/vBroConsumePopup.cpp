#include "vBroConsumePopup.h"

#include <QDebug>

vBroConsumePopup::vBroConsumePopup(QWidget* parent) : QWidget(parent) {}

void vBroConsumePopup::showPopup(int count)
{
    m_count = count;
    qInfo() << "vBroConsumePopup::showPopup" << count;
}
