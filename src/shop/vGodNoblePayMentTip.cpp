#include "vGodNoblePayMentTip.h"

#include "KxPromiseError.h"
#include "MyCmd.h"

#include <QDebug>
#include <QLabel>
#include <QVBoxLayout>

vGodNoblePayMentTip::vGodNoblePayMentTip(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("vGodNoblePayMentTip"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("神级贵族"), this));
}

vGodNoblePayMentTip::~vGodNoblePayMentTip() = default;

void vGodNoblePayMentTip::openWidget()
{
    MyCmd_setClientParam({QStringLiteral("IsPCGodPopUPShow")}, {QStringLiteral("1")})
        .fail([](const KxPromiseError& error) { qInfo() << "setClientParam fail" << error.message() << error.code(); });
    show();
}
