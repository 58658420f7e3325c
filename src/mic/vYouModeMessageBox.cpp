#include "vYouModeMessageBox.h"

#include "VConnectMicForms.h"

#include <QLabel>
#include <QPushButton>

vYouModeMessageBox::vYouModeMessageBox(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vYouModeMessageBox"));
    setWindowFlags(windowFlags() | Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(300, 164);
    auto* back = new QWidget(this);
    back->setObjectName(QStringLiteral("widget"));
    back->setGeometry(0, 0, 300, 164);
    back->setStyleSheet(QStringLiteral("#widget{background:rgba(255,255,255,100%);}"));
    QPushButton* closeButton = VConnectMicForms::plainButton(
        this, "pushButton_close", QString(), QRect(271, 7, 23, 23),
        QStringLiteral("QPushButton{border-image:url(:/Activity/ic_gb.png);border:none;}"));
    label_Text = VConnectMicForms::label(
        this, "label_Text", QStringLiteral("22:00~18:00时间段限制PK次数，该时间段只能发起X次PK，非限制时间段PK正常"),
        QRect(19, 46, 262, 44), QStringLiteral("font-family:\"微软雅黑\";font-size:14px;color:rgba(34,35,36,100%);"));
    label_Text->setAlignment(Qt::AlignCenter);
    label_Text->setWordWrap(true);
    label_Text->setTextFormat(Qt::PlainText);
    QPushButton* ok = VConnectMicForms::plainButton(
        this, "pushButton_ok", QStringLiteral("知道了"), QRect(110, 112, 80, 28),
        QStringLiteral("QPushButton{background:qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 rgba(51,85,255,100%), "
                       "stop:1 rgba(25,178,255,100%));border:none;font-size:12px;color:#FFFFFF;}"));
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
}

QString vYouModeMessageBox::text() const
{
    return label_Text->text();
}

void vYouModeMessageBox::sltUpdateInfo(const QString& time, int num)
{
    if (time.isEmpty() && num <= 0)
        return;
    label_Text->setText(QStringLiteral("%1时间段限制PK次数，该时间段只能发起%2次PK，非限制时间段PK正常")
                            .arg(time, QString::number(num)));
    show();
}
