#include "vPeakPkTalentMenu.h"

#include <QDebug>

vPeakPkTalentMenu::vPeakPkTalentMenu(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(360, 480);
    hide();
}

void vPeakPkTalentMenu::requestPrankInfo(const QString& userId)
{
    qInfo() << "vPeakPkTalentMenu::requestPrankInfo" << userId;
}
