#include "VCheckIdWidget.h"

#include "UserCmd.h"
#include "VToast.h"
#include "VUnlockPageParts.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegExpValidator>

namespace {
QString checkIdText(const char* text)
{
    return QCoreApplication::translate("VCheckIdWidget", text);
}
} // namespace

VCheckIdWidget::VCheckIdWidget(QWidget* parent)
    : QWidget(parent)
{
    closable = true;
    setupForm();
    lineEdit_code->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[a-zA-Z0-9]{0,4}")), lineEdit_code));
    connect(pushButton_back, &QPushButton::clicked, this, &VCheckIdWidget::onBack);
    connect(pushButton_close, &QPushButton::clicked, this, &VCheckIdWidget::onClose);
    connect(pushButton_check, &QPushButton::clicked, this, &VCheckIdWidget::onCheck);
    toast = VUnlockPage::makeToast(this);
}

VCheckIdWidget::~VCheckIdWidget() = default;

void VCheckIdWidget::setupForm()
{
    widget_bg
        = VUnlockPage::buildFrame(this, QStringLiteral("VCheckIdWidget"), QSize(318, 256), checkIdText("身份认证"));
    pushButton_close = VUnlockPage::addButton(widget_bg, QStringLiteral("pushButton_close"), QRect(286, 16, 16, 16));
    pushButton_back = VUnlockPage::addButton(widget_bg, QStringLiteral("pushButton_back"), QRect(16, 25, 18, 18));
    label_title = VUnlockPage::addLabel(widget_bg, QStringLiteral("label_title"), QRect(119, 20, 80, 28),
                                        checkIdText("身份认证"), Qt::AlignCenter);
    label_txt = VUnlockPage::addLabel(widget_bg, QStringLiteral("label_txt"), QRect(20, 72, 278, 39),
                                      VUnlockPage::accentParagraph(checkIdText("你已完成实名认证，请输入"),
                                                                   checkIdText("身份证后四位数字"),
                                                                   checkIdText("进行身份认证")),
                                      Qt::AlignLeft | Qt::AlignTop, Qt::RichText, true);
    lineEdit_code = VUnlockPage::addLineEdit(widget_bg, QStringLiteral("lineEdit_code"), QRect(35, 128, 248, 36),
                                             checkIdText("请输入身份证后四位数字"));
    pushButton_check = VUnlockPage::addButton(widget_bg, QStringLiteral("pushButton_check"), QRect(35, 184, 248, 36),
                                              checkIdText("开始认证"));
    setStyleSheet(VUnlockPage::darkPageSheet({ QStringLiteral("lineEdit_code") }, true, true));
}

void VCheckIdWidget::showPage()
{
    lineEdit_code->clear();
    raise();
    show();
}

void VCheckIdWidget::onBack()
{
    if (!closable)
        return;
    close();
    emit sigBack();
}

void VCheckIdWidget::onClose()
{
    if (closable)
        close();
}

void VCheckIdWidget::onCheck()
{
    const QString code = lineEdit_code->text();
    if (code.size() < 4) {
        toast->showToast(checkIdText("请输入正确的身份证后四位数字"), VUnlockPage::kToastMsec);
        return;
    }
    const QPointer<VCheckIdWidget> self(this);
    VUnlockPage::runConfirm(
        this, pushButton_check, toast, [code] { return UserCmd_unlockChatSafeModeByIdCard(code); },
        checkIdText("认证成功"), checkIdText("认证失败，请重新输入"), checkIdText("开始认证"),
        [self] {
            if (self)
                self->onUnlocked();
        });
}

void VCheckIdWidget::onUnlocked()
{
    VUnlockPage::closeLater(this, &closable, closeDelay);
}
