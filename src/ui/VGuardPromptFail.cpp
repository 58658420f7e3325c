/*
 * Assembles the prompt from VGuardPromptFrame's parts and connects its three buttons to two slots.
 * build comes first: it returns the body that holds the text and buttons, and hands out the close
 * button through its last argument. Both slots only hide the widget, so its owner can show the
 * same one again.
 */
#include "VGuardPromptFail.h"

#include "VGuardPromptFrame.h"

#include <QPushButton>

VGuardPromptFail::VGuardPromptFail(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VGuardPromptFail"));
    QPushButton* close = nullptr;
    QWidget* body = VGuardPromptFrame::build(this, VGuardPromptFrame::Size::Large, VGuardPromptFrame::Look::Blue,
                                             QStringLiteral("提示"), &close);
    VGuardPromptFrame::addLabel(body, "label_guardtext", QStringLiteral("对不起，您的账户余额不足，请充值！"),
                                QRect(51, 67, 238, 20));
    QPushButton* cancel
        = VGuardPromptFrame::addButton(body, "pushButton_cancel", QStringLiteral("取消"), QRect(152, 148, 80, 28));
    QPushButton* ok
        = VGuardPromptFrame::addButton(body, "pushButton_ok", QStringLiteral("前往充值"), QRect(237, 148, 80, 28));
    connect(close, &QPushButton::clicked, this, &VGuardPromptFail::sltPushButtonClose);
    connect(cancel, &QPushButton::clicked, this, &VGuardPromptFail::sltPushButtonClose);
    connect(ok, &QPushButton::clicked, this, &VGuardPromptFail::sltPushButtonOK);
}

VGuardPromptFail::~VGuardPromptFail() = default;

void VGuardPromptFail::sltPushButtonClose()
{
    hide();
}

void VGuardPromptFail::sltPushButtonOK()
{
    // Hidden before the signal, so the prompt is already gone when a directly connected receiver
    // opens its window.
    hide();
    emit sigPromptChongzhi();
}
