#include "vSecurityCenter.h"

vSecurityCenter::vSecurityCenter(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("安全教育中心"));
    resize(360, 480);
}

vSecurityCenter::~vSecurityCenter() = default;
