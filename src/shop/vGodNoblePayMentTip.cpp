/*
 * Fills the shared tip body with the text for this nobility and lays its own title picture over
 * the upper edge of the card. openWidget() reports the showing and brings the dialog to the front;
 * closing it also closes the mask and the large-amount dialog.
 */
#include "vGodNoblePayMentTip.h"

#include "KxPromiseError.h"
#include "MyCmd.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTextBrowser>

vGodNoblePayMentTip::vGodNoblePayMentTip(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("vGodNoblePayMentTip"));
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // This must come before setHtml(), since it creates the text browser.
    form.build(this, { 0, 70, 280, 111 }, QStringLiteral("联系客服定制专属你的靓号和座驾吧"));
    form.textBrowser->setHtml(VNobleTipForm::congratulation(
        { QStringLiteral("恭喜你"), QStringLiteral("加冕神位成为九五之上的神贵族"),
          QStringLiteral("以神明之姿行走于凡尘"), QStringLiteral("用圣光之翼的余晖照耀人间"),
          QStringLiteral("怜悯世人的虔诚与敬畏") }));
    // Made after the card, so it is drawn over it. It reaches down to y 146, and the text starts
    // at 77 + 70 = 147, just below it.
    auto* title = new QWidget(this);
    title->setObjectName(QStringLiteral("widget_title"));
    title->setGeometry(0, 0, 280, 146);
    auto* image = new QLabel(title);
    image->setObjectName(QStringLiteral("label_image"));
    image->setGeometry(0, 46, 281, 52);
    image->setStyleSheet(QStringLiteral("border-image: url(:/Noble/noble/noble200_tip.png);"));
    auto* logo = new QLabel(title);
    logo->setObjectName(QStringLiteral("label_logo"));
    logo->setGeometry(78, 12, 122, 122);
    logo->setStyleSheet(QStringLiteral("border-image: url(:/Noble/noble/noble_max_icon200.png);"));
    setWindowTitle(QStringLiteral("神贵族弹窗"));
}

vGodNoblePayMentTip::~vGodNoblePayMentTip() = default;

// The reply is not examined: the tip shows either way.
void vGodNoblePayMentTip::openWidget()
{
    MyCmd_setClientParam({ QStringLiteral("IsPCGodPopUPShow") }, { QString::number(1) }).fail([] {});
    // open() makes the dialog window-modal and returns at once, unlike exec(), so the calls below
    // run while it is on screen.
    QDialog::open();
    activateWindow();
    raise();
    show();
}

void vGodNoblePayMentTip::closeEvent(QCloseEvent* event)
{
    form.closeNeighbours();
    QDialog::closeEvent(event);
}
