/*
 * Builds a frameless confirmation dialog in code and reports the answer by signal. The owner sets
 * the text and, if needed, a parameter before showing it; the confirm button then emits one of two
 * signals, depending on whether that parameter is empty, and closes the dialog. Cancel and the
 * corner button just close it. As the window has no system title bar, the mouse handlers let the
 * user drag it by its painted header.
 */
#include "VOperationWarnWidget.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {
// The selectors match object names, so a name changed in the constructor or passed to the helpers
// silently loses its style here.
const char* const kOperationWarnStyle
    = "#frame\n{\n\tbackground:rgba(255,255,255,1);\n\tborder-radius:2px;\n}\n\n#pushButton_close\n{\n\t"
      "border-image: url(:/panel_close.png);\n}\n\n#pushButton_close:hover\n{\n\tbackground-color: rgba(0, 38, 96, "
      "0.13);\n}\n\n#label\n{\n\tbackground-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 "
      "#3355FF, stop:1 #19B2FF);\n\tborder-top-left-radius: 2px;\n\tborder-top-right-radius: 2px;\n}\n\n"
      "#label_topText\n{\t\n\tfont-size:14px;\n\tfont-family:微软雅黑;\n\tcolor:rgba(255,255,255,1);\n}\n\n"
      "#label_content\n{\n\tfont-size:14px;\n\tfont-family:微软雅黑;\n\tcolor:rgba(34,35,36,1);\n}\n\n"
      "#pushButton_sure\n{\n\tbackground-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 "
      "#3355FF, stop:1 #19B2FF);\n\tborder-radius:2px;\n\tfont-size:12px;\n\tfont-family:微软雅黑;\n\t"
      "color:rgba(255,255,255,1);;\n}\n\n#pushButton_cancel\n{\n\tbackground:rgba(245,247,250,1);\n\t"
      "border-radius:2px;\n\tfont-size:12px;\n\tfont-family:微软雅黑;\n\tcolor:rgba(34,35,36,1);\n}\n\n"
      "#pushButton_cancel:hover\n{\n\tbackground-color:#E2E7EF;\n}\n\n#pushButton_sure:hover\n{\n\t"
      "background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 #388BFF, stop:1 #37DAFF);\n}";

QLabel* warnLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    // Plain text keeps content given to setContent from being read as markup when it holds
    // characters such as "<".
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    return label;
}

QPushButton* warnButton(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}
} // namespace

VOperationWarnWidget::VOperationWarnWidget(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("VOperationWarn"));
    setFixedSize(300, 164);
    setWindowTitle(QStringLiteral("提示"));
    setStyleSheet(QString::fromUtf8(kOperationWarnStyle));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Makes the area outside the rounded corners of #frame see-through; the white background is
    // painted by the frame, not by the dialog.
    setAttribute(Qt::WA_TranslucentBackground);
    auto* grid = new QGridLayout(this);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    grid->addWidget(frame, 0, 0);
    // The header strip is created first because later siblings are stacked above earlier ones.
    // Created after them, it would cover the title and the close button.
    warnLabel(frame, "label", QString(), QRect(0, 0, 300, 36))->setFixedSize(300, 36);
    QPushButton* close = warnButton(frame, "pushButton_close", QString(), QRect(270, 6, 24, 24));
    close->setToolTip(QStringLiteral("关闭"));
    close->setMinimumSize(24, 24);
    close->setMaximumSize(24, 22);
    warnLabel(frame, "label_topText", QStringLiteral("提示"), QRect(20, 10, 171, 16));
    m_content
        = warnLabel(frame, "label_content", QStringLiteral("删除后你将从对方联系人列表中消失"), QRect(0, 72, 300, 21));
    QFont bold(QStringLiteral("微软雅黑"));
    bold.setBold(true);
    m_content->setFont(bold);
    m_content->setAlignment(Qt::AlignCenter);
    m_cancel = warnButton(frame, "pushButton_cancel", QStringLiteral("取消"), QRect(120, 122, 80, 28));
    m_sure = warnButton(frame, "pushButton_sure", QStringLiteral("确定"), QRect(206, 122, 80, 28));
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::close);
    connect(m_sure, &QPushButton::clicked, this, &VOperationWarnWidget::sltToSureOperation);
}

VOperationWarnWidget::~VOperationWarnWidget() = default;

void VOperationWarnWidget::setContent(const QString& text)
{
    m_content->setText(text);
}

// The value stays after the dialog closes. An owner that reuses the dialog must set it again, or
// pass an empty string to get the signal without a parameter.
void VOperationWarnWidget::setParameter(const QString& parameter)
{
    m_parameter = parameter;
}

void VOperationWarnWidget::sltToSureOperation()
{
    // The signal goes out before close(), so directly connected slots run while the dialog is
    // still open. close() ends a QDialog as rejected, for this button too, so the result of exec()
    // does not tell confirm from cancel; owners must rely on the signals.
    if (!m_parameter.isEmpty())
        emit sigToSureOperationByParameter(m_parameter);
    else
        emit sigToSureOperation();
    close();
}

void VOperationWarnWidget::mousePressEvent(QMouseEvent* event)
{
    // Only a press on the header, which is 36 pixels high, starts a drag: y = 35 does, y = 36 does
    // not. Presses on the labels arrive here because a plain-text QLabel leaves them to its
    // parent, while the buttons keep theirs.
    if (event->button() == Qt::LeftButton && event->pos().y() >= 1 && event->pos().y() <= 35)
        m_drag.press(this, event);
    QDialog::mousePressEvent(event);
}

void VOperationWarnWidget::mouseMoveEvent(QMouseEvent* event)
{
    m_drag.moveWithLeftHeld(this, event);
    QDialog::mouseMoveEvent(event);
}

void VOperationWarnWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // Runs for the release of any button, not just the left one that started the drag.
    m_drag.release();
    QDialog::mouseReleaseEvent(event);
}
