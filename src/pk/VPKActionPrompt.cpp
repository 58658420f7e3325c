#include "VPKActionPrompt.h"

#include <QLabel>
#include <QPushButton>

namespace {

QPushButton* promptButton(QWidget* parent, const char* name, const QRect& geometry, const QString& style)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(style);
    return button;
}

} // namespace

VPKActionPrompt::VPKActionPrompt(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VPKActionPrompt"));
    setWindowFlags(windowFlags() | Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(300, 164);
    auto* back = new QWidget(this);
    back->setObjectName(QStringLiteral("widget"));
    back->setGeometry(0, 0, 300, 164);
    back->setStyleSheet(QStringLiteral("#widget{background:#FFFFFF;border-radius:4px;}"));
    QPushButton* close = promptButton(this, "pushButton_close", QRect(271, 7, 23, 23),
                                      QStringLiteral("QPushButton{border-image:url(:/Activity/ic_gb.png);border:none;}"));
    label_text = new QLabel(this);
    label_text->setObjectName(QStringLiteral("label_text"));
    label_text->setGeometry(20, 40, 260, 60);
    label_text->setAlignment(Qt::AlignCenter);
    label_text->setWordWrap(true);
    label_text->setTextFormat(Qt::PlainText);
    label_text->setStyleSheet(QStringLiteral("font-family:\"微软雅黑\";font-size:14px;color:#222324;"));
    pushButton_cancel = promptButton(
        this, "pushButton_cancel", QRect(104, 122, 80, 28),
        QStringLiteral("QPushButton{background:#EBF1FA;border:none;border-radius:4px;font-family:\"微软雅黑\";"
                       "font-size:12px;color:#222324;}"));
    pushButton_sure = promptButton(
        this, "pushButton_sure", QRect(196, 122, 80, 28),
        QStringLiteral("QPushButton{background:qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #3355FF, stop:1 "
                       "#19B2FF);border:none;border-radius:4px;font-family:\"微软雅黑\";font-size:12px;color:#FFFFFF;}"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(pushButton_cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(pushButton_sure, &QPushButton::clicked, this, &VPKActionPrompt::sltSure);
}

void VPKActionPrompt::setMode(int mode)
{
    m_mode = mode;
    if (mode != 2)
        return;
    setFixedSize(300, 164);
    label_text->setText(QStringLiteral("咻咻咻~是否去对方直播间查房？"));
    pushButton_cancel->setText(QStringLiteral("算了"));
    pushButton_cancel->setGeometry(104, 122, 80, 28);
    pushButton_sure->setText(QStringLiteral("查房"));
}

void VPKActionPrompt::sltSure()
{
    close();
    switch (m_mode) {
    case 0:
        emit sigPromptPanta();
        break;
    case 1:
        emit sigPromptChongzhi();
        break;
    case 2:
        emit sigPromptChafang();
        break;
    default:
        break;
    }
}
