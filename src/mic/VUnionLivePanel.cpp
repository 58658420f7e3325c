#include "VUnionLivePanel.h"

#include <QHBoxLayout>
#include <QPushButton>

VUnionLivePanel::VUnionLivePanel(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    for (const char* name : {"pushButton_backToLiveOption", "pushButton_openUnionLive"}) {
        auto* button = new QPushButton(this);
        button->setObjectName(QString::fromLatin1(name));
        layout->addWidget(button);
    }
    hide();
}
