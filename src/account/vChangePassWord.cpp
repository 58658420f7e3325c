#include "vChangePassWord.h"

#include "VInstanceOwner.h"

vChangePassWord* vChangePassWord::getInstance()
{
    return VInstanceOwner::instance<vChangePassWord>();
}

vChangePassWord::vChangePassWord()
{
    setObjectName(QStringLiteral("vChangePassWord"));
    setWindowTitle(QStringLiteral("修改密码"));
}

vChangePassWord::~vChangePassWord() = default;

void vChangePassWord::showWindow()
{
    show();
    raise();
    activateWindow();
}
