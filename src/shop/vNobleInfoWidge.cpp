/*
 * Builds a fixed-size, frameless help dialog from absolutely placed labels and lets the user drag
 * it by its top strip. The mouse handlers pass events to the drag helper before the base class,
 * and paintEvent supplies the rounded background that the translucent window lacks. Closing emits
 * a signal so that the owner can take its mask away.
 */
#include "vNobleInfoWidge.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {

// Matches the height of label_top, so the drag strip ends where the title does.
constexpr int kNobleInfoTitleHeight = 48;

void addLabel(QWidget* parent, const char* name, const QRect& place, int pixels, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    // Wrapping depends on the height: the 18 px question lines stay on one line, while the answers
    // of 36, 54 and 108 px wrap.
    label->setWordWrap(place.height() > 22);
    label->setStyleSheet(QStringLiteral("font-size: %1px; color: #FFFFFF; font-family: 微软雅黑;").arg(pixels));
}

} // namespace

vNobleInfoWidge::vNobleInfoWidge(QWidget* parent)
    : QDialog(parent)
{
    buildForm();
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
}

void vNobleInfoWidge::buildForm()
{
    setObjectName(QStringLiteral("vNobleInfoWidge"));
    setFixedSize(464, 482);
    setWindowTitle(QStringLiteral("贵族说明"));
    setStyleSheet(QStringLiteral("#vNobleInfoWidge{background: #372F4A;}"));
    auto* top = new QLabel(QStringLiteral("贵族说明"), this);
    top->setObjectName(QStringLiteral("label_top"));
    top->setGeometry(20, 0, 424, 48);
    top->setFixedWidth(424);
    top->setAlignment(Qt::AlignCenter);
    top->setStyleSheet(QStringLiteral("font-size: 16px; color: #FFFFFF; font-family: 微软雅黑; background: #372F4A; "
                                      "padding-left: 12px;"));
    // Created after the title label so that it lies above it: the title spans x 20 to 443 and the
    // button starts at 428, so the label would otherwise take the clicks on the overlap.
    auto* close = new QPushButton(this);
    close->setObjectName(QStringLiteral("pushButton_close"));
    close->setGeometry(428, 12, 24, 24);
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(QStringLiteral("QPushButton{border: none; image: url(:/panel_close.png);}"));
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    addLabel(this, "label_item1", { 38, 66, 104, 18 }, 14, QStringLiteral("1、什么是贵族？"));
    addLabel(this, "label_itemContent1", { 38, 90, 388, 54 }, 12,
             QStringLiteral(
                 "贵族是直播间荣耀特殊阶层，分为青铜、白银、黄金、铂金、钻石、九五至尊。拥有贵族身份即享贵族专属特权，"
                 "如直播间进场、贵宾席入座、贵族气泡、贵族名片等。"));
    addLabel(this, "label_item2", { 38, 162, 205, 18 }, 14, QStringLiteral("2、开通贵族，主播是否有提成？"));
    addLabel(this, "label_itemContent2", { 38, 186, 384, 36 }, 12,
             QStringLiteral("用户在直播间首次开通贵族，主播可获得一定比例提成。每个档位贵族首次开通，主播均可获得提成。"
                            "续费同等级贵族主播不会获得提成哦。"));
    addLabel(this, "label_item3", { 38, 240, 149, 18 }, 14, QStringLiteral("3、如何维持贵族身份？"));
    addLabel(this, "label_itemContent3", { 38, 264, 388, 108 }, 12,
             QStringLiteral(
                 "（1）每个贵族的身份有效期是30天，如果您已经是贵族用户，您可选择开通更高等级的贵族，但不能同开低于当前"
                 "等级的贵族。例如：您已经钻石贵族，您可开通九五至尊贵族，但不能开通黄金贵族或黄金以下贵族。\n"
                 "（2）一旦成功开通九五至尊贵族后，您将立刻获得九五至尊贵族的所有特权及返利钻石，原有的钻石贵族身份将失"
                 "效。\n"
                 "（3）如果您的贵族身份已过期，再次开通不享受续费优惠及超值返利。"));
    addLabel(this, "label_item4", { 38, 390, 219, 18 }, 14, QStringLiteral("4、贵宾席在直播间是怎么排序的？"));
    addLabel(this, "label_itemContent4", { 38, 414, 384, 36 }, 12,
             QStringLiteral("按贵族爵位从高到底入座，若贵族爵位相同则按财富等级高低排序，其次再相同则VIP优先。"));
}

void vNobleInfoWidge::mousePressEvent(QMouseEvent* event)
{
    // Presses at y 1 to 47 start a drag. QLabel does not accept plain presses, so those on the
    // title label arrive here too, already mapped to the dialog's coordinates.
    if (event->pos().y() > 0 && event->pos().y() < kNobleInfoTitleHeight)
        drag.press(this, event);
    QDialog::mousePressEvent(event);
}

void vNobleInfoWidge::mouseMoveEvent(QMouseEvent* event)
{
    drag.move(this, event);
    QDialog::mouseMoveEvent(event);
}

void vNobleInfoWidge::mouseReleaseEvent(QMouseEvent* event)
{
    drag.release();
    QDialog::mouseReleaseEvent(event);
}

void vNobleInfoWidge::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::transparent);
    // 55, 47, 74 is #372F4A, the title label's background, so no seam shows between the two.
    painter.setBrush(QColor(55, 47, 74));
    painter.drawRoundedRect(rect(), 8, 8, Qt::AbsoluteSize);
    QDialog::paintEvent(event);
}

void vNobleInfoWidge::closeEvent(QCloseEvent* event)
{
    // Emitted before the base class handles the event, so the receiver runs while the dialog is
    // still shown.
    emit sigCloseSpMonLayer();
    QDialog::closeEvent(event);
}
