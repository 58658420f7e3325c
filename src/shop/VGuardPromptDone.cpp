#include "VGuardPromptDone.h"

#include "VGuardPromptFrame.h"

#include <QPushButton>

VGuardPromptDone::VGuardPromptDone(QWidget* parent, int iconX, int textX, const QString& text)
    : QWidget(parent)
{
    QPushButton* close = nullptr;
    QWidget* body = VGuardPromptFrame::build(this, VGuardPromptFrame::Size::Small, VGuardPromptFrame::Look::Purple,
                                             QStringLiteral("购买守护"), &close);
    VGuardPromptFrame::addGuardLine(body, iconX, textX, text);
    QPushButton* ok
        = VGuardPromptFrame::addButton(body, "pushButton_ok", QStringLiteral("确定"), QRect(204, 109, 80, 28));
    connect(close, &QPushButton::clicked, this, &VGuardPromptDone::sltPushButtonOK);
    connect(ok, &QPushButton::clicked, this, &VGuardPromptDone::sltPushButtonOK);
}

VGuardPromptDone::~VGuardPromptDone() = default;

// The card closes on it; the prompt itself stays as it is.
void VGuardPromptDone::sltPushButtonOK()
{
    emit sigCloseGuardsSuggest();
}

VGuardPromptSuccess::VGuardPromptSuccess(QWidget* parent)
    : VGuardPromptDone(parent, 39, 99, QStringLiteral("恭喜你，成功加入守护团！"))
{
    setObjectName(QStringLiteral("VGuardPromptSuccess"));
}

VGuardPromptRenew::VGuardPromptRenew(QWidget* parent)
    : VGuardPromptDone(parent, 64, 123, QStringLiteral("恭喜你，续费成功"))
{
    setObjectName(QStringLiteral("VGuardPromptRenew"));
}
