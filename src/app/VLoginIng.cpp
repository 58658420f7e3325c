#include "VLoginIng.h"

#include "kxUtility.h"
#include "MyMessageBox.h"
#include "PixmapUtils.h"
#include "vGiftComboBox.h"
#include "VLoginHooks.h"
#include "VLoginOutMgr.h"
#include "VLoginStyle.h"
#include "VMonLayer.h"
#include "vSignalsMgr.h"
#include "vUserImageInfoManager.h"
#include "WidgetFlash.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using VLoginStyle::place;

VLoginIng::VLoginIng(QWidget* parent)
    : QWidget(parent)
{
    buildForm();
    m_mask = new VMonLayer(this);
    m_mask->resize(size());
    m_mask->hide();
    connect(findChild<QPushButton*>(QStringLiteral("pushButton_min")), &QPushButton::clicked, this,
            &QWidget::showMinimized);
    connect(findChild<QPushButton*>(QStringLiteral("pushButton_close")), &QPushButton::clicked, this,
            [] { VLoginHooks::getInstance()->exitProcess(0); });
    connect(m_cancel, &QPushButton::clicked, this, &VLoginIng::onCancelClicked);
    connect(vSignalsMgr::getInstance(), &vSignalsMgr::sigLoginErrorSignals, this, &VLoginIng::sltLoginErrorSignals);
}

VLoginIng::~VLoginIng() = default;

void VLoginIng::buildForm()
{
    QFrame* frame = VLoginStyle::buildLoginFrame(this, "VLoginingWidget");
    auto* flash = place<WidgetFlash>(frame, "widgetFlash", 62, 35, 122, 122);
    flash->playFlash(QStringLiteral("login"), QStringLiteral("%1/flash/login").arg(QStringLiteral("ui/")), 0.43f, 0);
    place<QFrame>(frame, "frame_logoStyle", 81, 54, 86, 86);
    m_logo = place<QLabel>(frame, "label_logo", 83, 56, 82, 82);
    m_logo->setPixmap(QPixmap(QStringLiteral(":/logo.png")));
    place<QLabel>(frame, "label_icon", 57, 193, 134, 19)->setPixmap(QPixmap(QStringLiteral(":/login.png")));
    auto* text = place<QLabel>(frame, "label_txt", 88, 249, 72, 22);
    text->setAlignment(Qt::AlignCenter);
    text->setStyleSheet(QStringLiteral("color: white; font-size: 16px;"));
    text->setText(QStringLiteral("登录中…"));
    m_account = place<vGiftComboBox>(frame, "comboBox_userName", 291, 65, 256, 48);
    m_account->setEditable(true);
    m_account->setCursor(Qt::ArrowCursor);
    auto* accountEdit = new QLineEdit(m_account);
    accountEdit->setReadOnly(true);
    m_account->setLineEdit(accountEdit);
    VLoginStyle::placeIcon(frame, "label_usericon", 301, 82, QStringLiteral(":/ic_zhanghao.png"));
    m_password = place<QLineEdit>(frame, "lineEdit_password", 291, 133, 256, 48);
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setReadOnly(true);
    m_password->setPlaceholderText(QStringLiteral("密码"));
    VLoginStyle::placeIcon(frame, "label_pwdico", 301, 150, QStringLiteral(":/ic_mima.png"));
    for (QWidget* field : { static_cast<QWidget*>(m_account), static_cast<QWidget*>(m_password) })
        field->setStyleSheet(QStringLiteral("color: rgba(34, 35, 36, 0.3);"));
    m_remember = place<QCheckBox>(frame, "checkBox_pwd", 480, 196, 91, 21);
    m_remember->setText(QStringLiteral("记住密码"));
    m_remember->setEnabled(false);
    m_cancel = place<QPushButton>(frame, "pushButton_cancelLogin", 291, 230, 256, 48);
    m_cancel->setText(QStringLiteral("取消登录"));
    VLoginStyle::placeWindowButtons(frame);
}

void VLoginIng::setLoginInfo(const QString& account, const QString& password, const QString& remember)
{
    const QString logoPath = vUserImageInfoManager::getInstance()->getMyLogoPath(account);
    // Only a cached avatar replaces the logo, not a built-in stand-in.
    if (!logoPath.startsWith(QLatin1Char(':')) && kxUtility::checkImageSize(logoPath, QSize(256, 256))) {
        const QPixmap avatar(logoPath);
        m_logo->setPixmap(generatePixmap(avatar, QRect(0, 0, 82, 82), 82, false, 0, Qt::white));
    }
    m_account->setEditText(account);
    m_password->setText(password);
    m_remember->setChecked(remember == QLatin1String("true"));
}

void VLoginIng::onCancelClicked()
{
    if (!m_cancel->isEnabled())
        return;
    m_cancel->setEnabled(false);
    emit sigCancelLogin();
    if (!VLoginOutMgr::getInstance()->isLoggedIn())
        emit sigReturnLoginWidget();
}

void VLoginIng::sltLoginErrorSignals(KxPromiseError error)
{
    if (error.code() == 433) {
        m_wait.move(mapToGlobal(QPoint(width() - m_wait.width(), height() - m_wait.height())));
        m_wait.exec();
        return;
    }
    if (error.code() == -2) {
        askRetry(error);
        return;
    }
    m_mask->move(0, 0);
    m_mask->show();
    const QString text = error.message().isEmpty() ? QStringLiteral("登陆失败,%1").arg(error.code()) : error.message();
    MyMessageBox::information(this, QStringLiteral("登录程序失败"), text, true);
    m_mask->hide();
}

// The retry is queued: the failure handler that reported the error resets
// the form first.
void VLoginIng::askRetry(const KxPromiseError& error)
{
    emit sigCancelLogin();
    m_mask->move(0, 0);
    m_mask->show();
    const int answer = MyMessageBox::question(this, QStringLiteral("登录程序失败"), error.message(),
                                              QStringLiteral("重试"), QStringLiteral("取消"));
    if (answer == QDialogButtonBox::Yes)
        QTimer::singleShot(0, this, &VLoginIng::sigRetryLogin);
    else if (answer == QDialogButtonBox::No)
        emit sigReturnLoginWidget();
    m_mask->hide();
}

void VLoginIng::showEvent(QShowEvent* event)
{
    m_cancel->setEnabled(true);
    QWidget::showEvent(event);
}

void VLoginIng::mousePressEvent(QMouseEvent* event)
{
    m_drag.press(this, event);
}

void VLoginIng::mouseMoveEvent(QMouseEvent* event)
{
    m_drag.move(this, event);
}

void VLoginIng::mouseReleaseEvent(QMouseEvent*)
{
    m_drag.release();
}
