#include "NoblePaymentTip.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTextBrowser>

namespace {

QString levelSixText()
{
    return VNobleTipForm::congratulation({ QStringLiteral("恭喜你"), QStringLiteral("成为了尊贵的九五至尊贵族"),
                                           QStringLiteral("愿星辰中的紫微星承载你的梦想"),
                                           QStringLiteral("与庇护你的征程") });
}

} // namespace

NoblePaymentTip::NoblePaymentTip(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("NoblePaymentTip"));
    setWindowTitle(QStringLiteral("贵族购买提示"));
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::FramelessWindowHint);
    form.build(this, { 0, 80, 280, 91 }, QStringLiteral("联系客服定制专属你的靓号吧"));
    form.textBrowser->setHtml(levelSixText());
    label_image = new QLabel(this);
    label_image->setObjectName(QStringLiteral("label_image"));
    label_image->setGeometry(0, 0, 280, 146);
    label_image->setStyleSheet(QStringLiteral("border-image: url(:/Noble/noble/noble6_tip.png);"));
    hide();
}

void NoblePaymentTip::setNobleLevel(int level)
{
    label_image->setStyleSheet(QStringLiteral("border-image: url(:/Noble/noble/noble%1_tip.png);").arg(level));
    if (level == 6) {
        form.label->setText(QStringLiteral("联系客服定制专属你的靓号与座驾吧"));
        form.textBrowser->setHtml(levelSixText());
    } else if (level == 5) {
        form.label->setText(QStringLiteral("联系客服定制专属你的靓号吧"));
        form.textBrowser->setHtml(
            VNobleTipForm::congratulation({ QStringLiteral("恭喜你"), QStringLiteral("成为了尊贵的钻石贵族"),
                                            QStringLiteral("愿钻石的闪耀可以照亮你的前程") }));
    }
}

void NoblePaymentTip::closeEvent(QCloseEvent* event)
{
    form.closeNeighbours();
    QDialog::closeEvent(event);
}
