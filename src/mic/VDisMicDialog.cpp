#include "VDisMicDialog.h"

#include "VMicDialogParts.h"
#include "VTitleStripDrag.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kDisMicTitleBottom = 38; // the 2 px margin and the 36 px title strip
} // namespace

VDisMicDialog::VDisMicDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("VDisMicDialog"));
    setWindowTitle(QStringLiteral("提示"));
    setFixedSize(304, 168);
    setWindowFlag(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowModality(Qt::ApplicationModal);
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setContentsMargins(2, 2, 2, 2);
    auto* bg = new QWidget(this);
    bg->setObjectName(QStringLiteral("widget_bg"));
    outer->addWidget(bg);
    auto* column = new QVBoxLayout(bg);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    buildTitle(bg);
    buildBody(bg);
    auto* shadow = new QGraphicsDropShadowEffect(bg);
    shadow->setBlurRadius(5);
    shadow->setOffset(2, 2);
    bg->setGraphicsEffect(shadow);
    new VTitleStripDrag(this, 0, kDisMicTitleBottom);
    connect(findChild<QPushButton*>(QStringLiteral("pushButton_close")), SIGNAL(clicked(bool)), this,
            SLOT(sltPushButtonCancel()));
    connect(findChild<QPushButton*>(QStringLiteral("pushButton_cancel")), SIGNAL(clicked(bool)), this,
            SLOT(sltPushButtonCancel()));
    connect(findChild<QPushButton*>(QStringLiteral("pushButton_ok")), SIGNAL(clicked(bool)), this,
            SLOT(sltPushButtonOK()));
}

void VDisMicDialog::buildTitle(QWidget* bg)
{
    auto* title = new QWidget(bg);
    title->setObjectName(QStringLiteral("widget_title"));
    title->setFixedHeight(36);
    title->setStyleSheet(QStringLiteral("#widget_title { background: %1; border-top-left-radius: 2px; "
                                        "border-top-right-radius: 2px; }")
                             .arg(micDialogGradient()));
    auto* name = new QLabel(QStringLiteral("提示"), title);
    name->setObjectName(QStringLiteral("label_titlename"));
    name->setGeometry(20, 11, 74, 14);
    name->setStyleSheet(QStringLiteral("color: #FFFFFF; font-size: 14px; font-weight: 500;"));
    QPushButton* close = micDialogButton(title, "pushButton_close", QString(), QRect(270, 6, 24, 24));
    close->setStyleSheet(micDialogCloseStyle());
    bg->layout()->addWidget(title);
}

void VDisMicDialog::buildBody(QWidget* bg)
{
    auto* body = new QWidget(bg);
    body->setObjectName(QStringLiteral("widget_body"));
    body->setStyleSheet(QStringLiteral("#widget_body { background-color: #FFFFFF; border-bottom-left-radius: 2px; "
                                       "border-bottom-right-radius: 2px; }"));
    auto* line = new QLabel(QStringLiteral("正在连麦。是否断开连麦？"), body);
    line->setObjectName(QStringLiteral("label_line"));
    line->setGeometry(0, 36, 300, 14);
    line->setAlignment(Qt::AlignCenter);
    line->setStyleSheet(QStringLiteral("color: #222324; font-size: 14px;"));
    QPushButton* cancel = micDialogButton(body, "pushButton_cancel", QStringLiteral("取消"), QRect(120, 86, 80, 28));
    cancel->setStyleSheet(QStringLiteral("QPushButton { background-color: rgb(245, 247, 250); color: rgb(34, 35, 36); "
                                         "font-size: 12px; border: none; border-radius: 2px; }"));
    QPushButton* ok = micDialogButton(body, "pushButton_ok", QStringLiteral("确定"), QRect(206, 86, 80, 28));
    ok->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: #FFFFFF; font-size: 12px; border: none; "
                                     "border-radius: 2px; }")
                          .arg(micDialogGradient()));
    bg->layout()->addWidget(body);
}

void VDisMicDialog::sltPushButtonCancel()
{
    done(0);
}

void VDisMicDialog::sltPushButtonOK()
{
    done(1);
}
