/*
 * Builds a small fixed-size popup holding two headed paragraphs of rich text, and decides what a
 * mouse press does while it is open. The text is put together once, in the constructor. A press
 * outside the popup closes it and is then replayed to the popup that is active after the close,
 * since Qt hands mouse input to the active popup alone.
 */
#include "vGfitBoxHelperPanel.h"

#include "ui_vGfitBoxHelperPanel.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>

namespace {

// One arg() call fills all three places, so a percent sign inside title or body is not taken for a
// placeholder. Both texts go in as markup, unescaped.
QString giftBoxHelpSection(const char* title, const char* body, bool rightIndent)
{
    const QString bodyMargin
        = rightIndent ? QStringLiteral("margin-left:12px; margin-right:12px;") : QStringLiteral("margin-left:12px;");
    return QStringLiteral("<p style=\"-qt-paragraph-type:empty; margin:0px;\"><br/></p>"
                          "<p style=\"margin:0px; margin-left:12px;\">"
                          "<span style=\"font-weight:600; color:#ffffff;\">%1</span></p>"
                          "<p style=\"margin:0px; %3\"><span style=\"color:#ccffffff;\">%2</span></p>")
        .arg(QString::fromUtf8(title), QString::fromUtf8(body), bodyMargin);
}

QString giftBoxHelpText()
{
    return QStringLiteral("<html><body style=\"font-family:'PingFangSC-Regular, PingFang SC'; font-size:11px;\">")
        + giftBoxHelpSection("礼盒价值", "礼盒价值与所标注的价格一致", false)
        + giftBoxHelpSection("礼盒特效", "打赏礼物会逐个播放所包含礼物的特效，并可能附加额外的礼盒特效", true)
        + QStringLiteral("</body></html>");
}

} // namespace

vGfitBoxHelperPanel::vGfitBoxHelperPanel(QWidget* parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , ui(std::make_unique<Ui::vGfitBoxHelperPanel>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_StyledBackground);
    setFixedSize(167, 122);
    ui->label->setText(giftBoxHelpText());
}

vGfitBoxHelperPanel::~vGfitBoxHelperPanel() = default;

void vGfitBoxHelperPanel::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    // Positions are relative to this widget: with a width of 167, x = 166 is still inside, while x
    // = -1 or 167 is outside.
    if (rect().contains(event->pos()))
        return;
    close();
    // Asked only after close(), when this popup has left Qt's popup stack and the next one down is
    // the active one.
    QWidget* popup = QApplication::activePopupWidget();
    if (!popup || popup == this)
        return;
    // The press is rebuilt because its local position must be in the other popup's coordinates.
    // sendEvent() delivers before it returns, so an event on the stack is enough.
    QMouseEvent press(QEvent::MouseButtonPress, popup->mapFromGlobal(event->globalPos()), event->globalPos(),
                      event->button(), event->buttons(), event->modifiers());
    QApplication::sendEvent(popup, &press);
}
