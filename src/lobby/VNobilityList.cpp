#include "VNobilityList.h"

VNobilityList::VNobilityList(QWidget* parent) : VArrowPopup(parent) {}
