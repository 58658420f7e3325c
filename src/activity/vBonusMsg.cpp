/*
 * Shows a constant help text in a small frameless window.
 */
#include "vBonusMsg.h"

#include <QLabel>

vBonusMsg::vBonusMsg(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vBonusMsg"));
    setWindowTitle(QStringLiteral("Form"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // Lets the desktop show through at the corners that the label's 6 px radius leaves free; the
    // label covers the rest of the window.
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(367, 440);
    label = new QLabel(this);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(0, 0, 367, 440);
    label->setStyleSheet(QStringLiteral("background: #152034; border-radius: 6px; font-size: 13px; color: #FFFFFF;"
                                        " font-family: weiruanyahei;"));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    label->setMargin(10);
    // Plain text keeps the line breaks, so each "\n\n" gives an empty line between question and
    // answer.
    label->setTextFormat(Qt::PlainText);
    label->setText(
        QStringLiteral("发红包后用户可以抢到什么？\n\n"
                       "发红包用户可以在红包数量的位置看出这个红包会发放的奖励，不同红包会发放的奖励可能不同，"
                       "奖励包括等价值的蓝钻、礼物、道具等\n\n"
                       "红包的金额、数量、寓意可以修改吗？\n\n"
                       "目前暂时不支持修改红包的金额、数量、寓意，但是会逐步的开放修改功能"));
}

vBonusMsg::~vBonusMsg() = default;
