#include "VGuardsHelp.h"

#include "VGuardForm.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>

namespace {

constexpr int kHelpHeaderHeight = 48;

const char kHelpStyle[]
    = "#frame { background: rgba(255,255,255,1); border-radius: 2px; }\n"
      "#pushButton_close { border-image: url(:/panel_close.png); border-radius: 4px; }\n"
      "#pushButton_close:hover { background: rgba(110, 0, 36, 0.12); }\n"
      "#label_image { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 rgba(176, 125, 238, 255), "
      "stop:1 rgba(248, 112, 194, 255)); border-top-left-radius: 2px; border-top-right-radius: 2px; }\n"
      "#label_name { font: bold 16px \"微软雅黑\"; color: #FFFFFF; }\n"
      "#label_1, #label_3, #label_5, #label_6, #label_7 { font: bold 14px \"微软雅黑\"; color: #222324; }\n"
      "#label_2, #label_4, #label_8, #label_9 { font: 12px \"微软雅黑\"; color: #606366; }\n"
      "#label_i1, #label_i2, #label_i3 { background-image: linear-gradient(-180deg, #5753FE 5%, #6DCBFF 98%); "
      "border-radius: 12px; }\n";

struct HelpLine
{
    const char* name;
    QRect geometry;
    const char* text;
    bool question;
};

const HelpLine kHelpLines[] = {
    { "label_1", QRect(17, 67, 113, 20), "1 什么是守护团？", true },
    { "label_2", QRect(33, 97, 408, 35),
      "守护团是粉丝和自己喜欢的主播之间的一种特别的联系。加入真爱团象征着粉丝与主播联系更加亲密。除了能获得各种专属福利"
      "，"
      "还能获得主播特别关注",
      false },
    { "label_3", QRect(17, 156, 128, 20), "2 如何加入守护团？", true },
    { "label_4", QRect(33, 186, 411, 35),
      "通过主播头像下方的“守护团”入口打开守护团卡片。点击“加入守护团”,付费成功后，就能成为守护团成员。速速加入守护团，"
      "与主播建立亲密关系啦~",
      false },
    { "label_5", QRect(17, 245, 170, 20), "3 加入守护团有什么特权？", true },
    { "label_6", QRect(16, 450, 142, 20), "4 粉丝勋章会熄灭吗？", true },
    { "label_8", QRect(32, 480, 396, 53),
      "守护团每次购买后的有效期为您购买的守护时长，可续期或再次购买。到期后粉丝勋章会消失，座驾到期，且进入直播间不再有"
      "进场特效。"
      "续期或再次购买后，粉丝勋章重新点亮，并重新获得进场特效。",
      false },
    { "label_7", QRect(17, 557, 72, 20), "5 守护特权", true },
    { "label_9", QRect(32, 587, 409, 35), "在守护主播的房间内，不会被普通管理员或场控操作踢出\n房间和禁止发言。",
      false },
};

QFont helpQuestionFont()
{
    QFont font(QStringLiteral("微软雅黑"));
    font.setWeight(QFont::Bold);
    return font;
}

} // namespace

VGuardsHelp::VGuardsHelp(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VGuardsHelp"));
    setWindowTitle(QStringLiteral("守护团帮助"));
    setFixedSize(477, 656);
    setFont(helpQuestionFont());
    setStyleSheet(QLatin1String(kHelpStyle));
    setAttribute(Qt::WA_TranslucentBackground);
    // A window of its own, also when the room window is its parent.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFixedSize(473, 652);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->addWidget(frame, 0, 0);
    auto* shadow = new QGraphicsDropShadowEffect(frame);
    shadow->setOffset(0, 0);
    shadow->setColor(Qt::black);
    shadow->setBlurRadius(5);
    frame->setGraphicsEffect(shadow);
    QLabel* header = guardFormLabel(frame, "label_image", QRect(0, 0, 473, 48));
    header->setFixedSize(473, 48);
    guardFormLabel(frame, "label_name", QRect(21, 14, 79, 22), QStringLiteral("守护团帮助"))->setFixedSize(79, 22);
    auto* close = guardFormChild<QPushButton>(frame, "pushButton_close", QRect(434, 13, 23, 23));
    close->setFixedSize(23, 23);
    close->setCursor(Qt::PointingHandCursor);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    for (const HelpLine& line : kHelpLines) {
        QLabel* label = guardFormLabel(frame, line.name, line.geometry, QString::fromUtf8(line.text));
        label->setFixedSize(line.geometry.size());
        if (line.question)
            label->setFont(helpQuestionFont());
        else
            label->setWordWrap(true);
    }
    QLabel* privileges = guardFormLabel(frame, "label_i1", QRect(25, 265, 421, 177));
    privileges->setFixedSize(421, 177);
    privileges->setStyleSheet(QStringLiteral("background-image: url(:/zat_jctx_pre.png);"));
}

void VGuardsHelp::mousePressEvent(QMouseEvent* event)
{
    const int y = event->pos().y();
    if (event->button() == Qt::LeftButton && y > 0 && y < kHelpHeaderHeight)
        drag.press(this, event);
    QWidget::mousePressEvent(event);
}

void VGuardsHelp::mouseMoveEvent(QMouseEvent* event)
{
    drag.move(this, event);
    QWidget::mouseMoveEvent(event);
}

void VGuardsHelp::mouseReleaseEvent(QMouseEvent* event)
{
    drag.release();
    QWidget::mouseReleaseEvent(event);
}

// Over its siblings when the owner keeps it as a child.
void VGuardsHelp::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    raise();
}
