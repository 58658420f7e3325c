/*
 * Lays out a fixed question card with two buttons, a plain one and one in the shared title
 * gradient; there is no state and no signal handling behind it.
 */
#include "vEvenWheatTimeoutWidget.h"

#include "VConnectMicForms.h"

#include <QLabel>
#include <QPushButton>

vEvenWheatTimeoutWidget::vEvenWheatTimeoutWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vEvenWheatTimeoutWidget"));
    setFixedSize(300, 169);
    // This child paints the rounded white card, since a QWidget subclass does not draw a
    // style-sheet background unaided. It must be created before the text and the buttons, because
    // later siblings are stacked above it.
    auto* back = new QWidget(this);
    back->setObjectName(QStringLiteral("widget"));
    back->setGeometry(0, 0, 300, 169);
    back->setStyleSheet(QStringLiteral("#widget{background:#FFFFFF;border-radius:2px;}"));
    QLabel* text = VConnectMicForms::label(
        this, "label_Text", QStringLiteral("暂未匹配到可连麦的主播，\n是否继续等待？"), QRect(19, 48, 262, 40),
        QStringLiteral("font-family:\"微软雅黑\";font-size:16px;color:#000000;"));
    text->setAlignment(Qt::AlignCenter);
    VConnectMicForms::plainButton(this, "pushButton_close", QStringLiteral("取消等待"), QRect(8, 128, 139, 33),
                                  QStringLiteral("QPushButton{background:#F5F7FA;border:none;border-radius:4px;"
                                                 "font-family:\"微软雅黑\";font-size:14px;color:#222324;}"));
    // The gradient fills the %1 of the style, so the button follows titleGradient.
    VConnectMicForms::plainButton(this, "pushButton_ok", QStringLiteral("继续等待"), QRect(153, 128, 139, 33),
                                  QStringLiteral("QPushButton{background:%1;border:none;border-radius:4px;"
                                                 "font-family:\"微软雅黑\";font-size:14px;color:#FFFFFF;}")
                                      .arg(VConnectMicForms::titleGradient()));
}
