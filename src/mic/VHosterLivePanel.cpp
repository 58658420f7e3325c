#include "VHosterLivePanel.h"

#include <QHBoxLayout>
#include <QPushButton>

VHosterLivePanel::VHosterLivePanel(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    for (const char* name : {"pushButton_hosterGoBack", "pushButton_hosterJoinRoom"}) {
        auto* button = new QPushButton(this);
        button->setObjectName(QString::fromLatin1(name));
        layout->addWidget(button);
    }
    hide();
}
