#include "vAnnualBox.h"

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
