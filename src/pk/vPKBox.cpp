#include "vPKBox.h"

#include <QDebug>

vPKBox::vPKBox(QWidget* parent)
    : QWidget(parent)
{
    hide();
}

// The boxes and their request come with the PK box itself.
void vPKBox::requestBoxInfo(const QString& liveGroupId) { qInfo() << "vPKBox::requestBoxInfo" << liveGroupId; }
