#include "vAnnualBoxList.h"

#include <QDebug>

vAnnualBoxList::vAnnualBoxList(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("vAnnualBoxList"));
}

vAnnualBoxList::~vAnnualBoxList() = default;

void vAnnualBoxList::openAnnualBoxList()
{
    qInfo() << "vAnnualBoxList::openAnnualBoxList";
    show();
    raise();
}

void vAnnualBoxList::clearList()
{
    hide();
}
