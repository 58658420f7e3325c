#include "vPassWordToast.h"

#include "ConfirmWindowsCmd.h"
#include "KxPromiseError.h"
#include "vCertificationWidget.h"
#include "vChangePassWord.h"
#include "VGlobalConfig.h"
#include "vUserInfoManager.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const char kToastContext[] = "pwdToast";

QString pwdToastText(const char* text)
{
    return QCoreApplication::translate(kToastContext, text);
}

QVBoxLayout* bareColumn(QWidget* owner, const char* name)
{
    auto* layout = new QVBoxLayout(owner);
    layout->setObjectName(QLatin1String(name));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}
} // namespace

vPassWordToast::vPassWordToast(QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("pwdToast"));
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowTitle(pwdToastText("温馨提示"));
    buildForm();
    connect(pushButton_close, &QPushButton::clicked, this, &vPassWordToast::sltCancel);
}

vPassWordToast::~vPassWordToast() = default;

void vPassWordToast::buildForm()
{
    resize(264, 175);
    QVBoxLayout* verticalLayout = bareColumn(this, "verticalLayout");
    auto* frame_bg = new QFrame(this);
    frame_bg->setObjectName(QStringLiteral("frame_bg"));
    frame_bg->setStyleSheet(
        QStringLiteral("#frame_bg{\n\tborder-radius: 6px;\n\tbackground-color: rgba(0, 0, 0, 50%);\n}"));
    verticalLayout->addWidget(frame_bg);

    frame = new QFrame(frame_bg);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setGeometry(0, 0, 264, 175);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setStyleSheet(QStringLiteral("#frame{background: #2E3543; border-radius: 6px;}"));
    QVBoxLayout* verticalLayout_2 = bareColumn(frame, "verticalLayout_2");

    auto* widget_top = new QWidget(frame);
    widget_top->setObjectName(QStringLiteral("widget_top"));
    widget_top->setFixedHeight(50);
    label_title = new QLabel(pwdToastText("温馨提示"), widget_top);
    label_title->setObjectName(QStringLiteral("label_title"));
    // Title and content come from a push: shown as text, never as markup.
    label_title->setTextFormat(Qt::PlainText);
    label_title->setGeometry(104, 16, 56, 20);
    label_title->setStyleSheet(QStringLiteral("font: 14px \"微软雅黑\"; color: #01EEC3;"));
    pushButton_close = new QPushButton(widget_top);
    pushButton_close->setObjectName(QStringLiteral("pushButton_close"));
    pushButton_close->setGeometry(236, 8, 20, 20);
    pushButton_close->setFixedSize(20, 20);
    pushButton_close->setCursor(Qt::PointingHandCursor);
    pushButton_close->setToolTip(pwdToastText("关闭"));
    pushButton_close->setStyleSheet(QStringLiteral("border-image: url(:/Room/RoomInfo/ico_gb.png);"));
    verticalLayout_2->addWidget(widget_top);

    auto* widget_main = new QWidget(frame);
    widget_main->setObjectName(QStringLiteral("widget_main"));
    widget_main->setMaximumHeight(53);
    auto* horizontalLayout = new QHBoxLayout(widget_main);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    label_content = new QLabel(
        pwdToastText("为了保护您的账号资金安全，我们善意提醒您不定时更改账号密码有利于您的账号安全"), widget_main);
    label_content->setObjectName(QStringLiteral("label_content"));
    label_content->setTextFormat(Qt::PlainText);
    label_content->setFixedWidth(200);
    label_content->setAlignment(Qt::AlignCenter);
    label_content->setWordWrap(true);
    label_content->setStyleSheet(QStringLiteral("font: 12px \"微软雅黑\"; color: white;"));
    horizontalLayout->addWidget(label_content);
    verticalLayout_2->addWidget(widget_main);

    widget_pushButton = new QWidget(frame);
    widget_pushButton->setObjectName(QStringLiteral("widget_pushButton"));
    widget_pushButton->setFixedWidth(264);
    horizontalLayout_button = new QHBoxLayout(widget_pushButton);
    horizontalLayout_button->setObjectName(QStringLiteral("horizontalLayout_button"));
    horizontalLayout_button->setSpacing(0);
    horizontalLayout_button->setContentsMargins(0, 10, 0, 20);
    verticalLayout_2->addWidget(widget_pushButton);
}

void vPassWordToast::initButtons(const stConfirmWindowsInfo& info)
{
    confirmInfo = info;
    cancelButton = addButton(info.cancelBtn,
                             QStringLiteral("border: 1px solid #01EEC3;border-radius: 14px;font: 12px "
                                            "Microsoft YaHei;color: #01EEC3; "));
    connect(cancelButton, &QPushButton::clicked, this, &vPassWordToast::sltCancel);
    confirmButton = addButton(info.confirmBtn,
                              QStringLiteral("background: #01EEC3;border-radius: 14px;font: 12px "
                                             "Microsoft YaHei;color: #212426;"));
    connect(confirmButton, &QPushButton::clicked, this, &vPassWordToast::sltOk);
    label_title->setText(info.title);
    label_content->setText(info.content);
    frame->setFixedHeight(175);
    setFixedSize(264, 175);
}

QPushButton* vPassWordToast::addButton(const QString& text, const QString& style)
{
    auto* button = new QPushButton(text, widget_pushButton);
    button->setFixedSize(84, 28);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(style);
    horizontalLayout_button->addWidget(button);
    return button;
}

void vPassWordToast::sltOk()
{
    answer(true);
}

void vPassWordToast::sltCancel()
{
    answer(false);
}

// The prompt stays up and clickable while its answer runs; any outcome closes it.
void vPassWordToast::answer(bool confirmed)
{
    const QString name
        = confirmed ? QStringLiteral("ConfirmWindowsCmd_clickOk") : QStringLiteral("ConfirmWindowsCmd_clickCancel");
    const int type = confirmInfo.type;
    const QString params = confirmInfo.serverParams;
    qInfo().noquote() << name + QStringLiteral(" request") << type << params;
    auto request = confirmed ? ConfirmWindowsCmd_clickOk(type, params) : ConfirmWindowsCmd_clickCancel(type, params);
    const QString fail = name + QStringLiteral(" request fail");
    request
        .then(this,
              [fail](const KxServerResponse& reply) {
                  if (reply.code != 1)
                      qInfo().noquote() << fail << reply.code << reply.text;
              })
        .fail(this,
              [fail](const KxPromiseError& error) { qInfo().noquote() << fail << error.code() << error.message(); })
        .fail(this, [name] { qInfo().noquote() << name + QStringLiteral(" request fail: unknown error"); })
        .then(this, [this, confirmed, type] {
            if (confirmed && type == 1)
                sltEnterChangePassWord();
            close();
        });
}

void vPassWordToast::sltEnterChangePassWord()
{
    const QString userId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    if (!vUserInfoManager::getInstance()->getMobile().isEmpty()) {
        qInfo().noquote() << "打开修改密码窗口" << userId;
        vChangePassWord::getInstance()->showWindow();
        return;
    }
    qInfo().noquote() << "打开实名认证窗口" << userId;
    vCertificationWidget::getInstance()->showWindow();
}

void vPassWordToast::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !parentWidget())
        drag.press(this, event);
    QWidget::mousePressEvent(event);
}

void vPassWordToast::mouseReleaseEvent(QMouseEvent* event)
{
    drag.release();
    QWidget::mouseReleaseEvent(event);
}

void vPassWordToast::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        drag.move(this, event);
    QWidget::mouseMoveEvent(event);
}
