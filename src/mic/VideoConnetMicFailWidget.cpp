/*
 * Builds a small frameless dialog by hand with the shared form helpers and lets the user drag it.
 * The constructor lays out everything inside one rounded frame, and the mouse handlers pass their
 * events to m_drag before the base class sees them.
 */
#include "VideoConnetMicFailWidget.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

VideoConnetMicFailWidget::VideoConnetMicFailWidget(QWidget* parent)
    : QWidget(parent)
{
    using namespace VConnectMicForms;
    setObjectName(QStringLiteral("videoConnetMicFail"));
    setWindowTitle(QStringLiteral("提示"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    // The window itself is transparent, so only the frame paints and its rounded corners show.
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(340, 207);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setStyleSheet(QStringLiteral("#frame{background:#FFFFFF;border-radius:4px;}"));
    // With no margins the frame fills the whole fixed size, which the absolute positions below
    // count on.
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(frame, 0, 0);
    label(frame, "label", QStringLiteral("提示"), QRect(0, 0, 340, 46),
          QStringLiteral("background:%1;color:#FFFFFF;font-size:16px;padding-left:24px;"
                         "border-top-left-radius:4px;border-top-right-radius:4px;")
              .arg(titleGradient()));
    QPushButton* close = hoverCloseButton(frame, 305, 10);
    QLabel* text = label(frame, "label_txt", QStringLiteral("请先前往APP实名认证！"), QRect(0, 91, 340, 20),
                         QStringLiteral("color:rgba(34,35,36,1);font-size:14px;"));
    text->setAlignment(Qt::AlignCenter);
    QPushButton* save = plainButton(frame, "pushButton_save", QStringLiteral("确定"), QRect(120, 159, 100, 28),
                                    blueButtonStyle(11, 0));
    // Both buttons just close the window, which hides it without deleting it, so the same object
    // can be shown again.
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(save, &QPushButton::clicked, this, &QWidget::close);
    // Keeps the notice hidden when a parent is shown, until it is shown explicitly.
    hide();
}

void VideoConnetMicFailWidget::mousePressEvent(QMouseEvent* event)
{
    m_drag.press(this, event);
    QWidget::mousePressEvent(event);
}

void VideoConnetMicFailWidget::mouseReleaseEvent(QMouseEvent* event)
{
    m_drag.release();
    QWidget::mouseReleaseEvent(event);
}

void VideoConnetMicFailWidget::mouseMoveEvent(QMouseEvent* event)
{
    m_drag.move(this, event);
    QWidget::mouseMoveEvent(event);
}
