#include "VLoginWidget.h"

#include "kxTRTCController.h"
#include "LoginFail.h"
#include "MyMessageBox.h"
#include "VDataTableMgr.h"
#include "vGiftComboBox.h"
#include "VGlobalConfig.h"
#include "VImMgr.h"
#include "VLog.h"
#include "VLoginHooks.h"
#include "VLoginOutMgr.h"
#include "VLoginStyle.h"
#include "VMonLayer.h"
#include "VNewVersion.h"
#include "vNobleManager.h"
#include "vSignalsMgr.h"
#include "vUserImageInfoManager.h"
#include "VWsComm.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QShowEvent>

using VLoginStyle::place;

namespace {
QString globalText(const char* key)
{
    return VGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}
} // namespace

VLoginWidget::VLoginWidget(QWidget* parent)
    : QWidget(parent)
{
    buildForm();
    setTabOrder(m_userName, m_passwordEdit);
    findChild<QLabel*>(QStringLiteral("label_version"))->setText(globalText("appVersion"));
    m_userName->lineEdit()->setPlaceholderText(QStringLiteral("账号/手机号/靓号"));
    loadAccounts();
    initAccountList();
    connectForm();
    m_mask = new VMonLayer(this);
    m_mask->resize(size());
    m_mask->hide();
    m_newVersion.reset(new VNewVersion(this));
    m_newVersion->hide();
    connect(m_newVersion.data(), &VNewVersion::sigCancleUpdate, m_mask, &QWidget::close);
    connect(m_newVersion.data(), &VNewVersion::sigUpdateAndExit, this, &VLoginWidget::startUpdater);
    if (m_userName->currentText().isEmpty())
        m_userName->setFocus();
    else
        m_passwordEdit->setFocus();
}

// The form's children announce changes while the base class deletes them.
VLoginWidget::~VLoginWidget()
{
    for (QObject* sender : { static_cast<QObject*>(m_userName), static_cast<QObject*>(m_userName->lineEdit()),
                             static_cast<QObject*>(m_passwordEdit) })
        sender->disconnect(this);
}

void VLoginWidget::buildForm()
{
    QFrame* frame = VLoginStyle::buildLoginFrame(this, "VLoginWidget");
    place<QLabel>(frame, "label_logo", 83, 56, 82, 82)->setPixmap(QPixmap(QStringLiteral(":/logo.png")));
    place<QLabel>(frame, "label_icon", 74, 170, 87, 52)->setPixmap(QPixmap(QStringLiteral(":/wz_bg.png")));
    auto* version = place<QLabel>(frame, "label_version", 0, 288, 248, 16);
    version->setAlignment(Qt::AlignCenter);
    version->setStyleSheet(QStringLiteral("font-size: 10px; color: rgba(255, 255, 255, 0.7);"));
    m_userName = place<vGiftComboBox>(frame, "comboBox_userName", 291, 65, 256, 48);
    m_userName->setEditable(true);
    m_userName->setCursor(Qt::PointingHandCursor);
    VLoginStyle::placeIcon(frame, "label_usericon", 301, 82, QStringLiteral(":/ic_zhanghao.png"));
    m_passwordEdit = place<QLineEdit>(frame, "lineEdit_password", 291, 133, 256, 48);
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    m_passwordEdit->setPlaceholderText(QStringLiteral("密码"));
    VLoginStyle::placeIcon(frame, "label_pwdico", 301, 150, QStringLiteral(":/ic_mima.png"));
    m_rememberBox = place<QCheckBox>(frame, "checkBox_pwd", 480, 196, 91, 21);
    m_rememberBox->setText(QStringLiteral("记住密码"));
    m_rememberBox->setCursor(Qt::PointingHandCursor);
    m_login = place<QPushButton>(frame, "pushButton_login", 291, 230, 256, 48);
    m_login->setText(QStringLiteral("登录"));
    m_login->setCursor(Qt::PointingHandCursor);
    VLoginStyle::placeWindowButtons(frame);
}

void VLoginWidget::connectForm()
{
    connect(m_userName, &QComboBox::currentTextChanged, this, &VLoginWidget::onComboBoxCurrentTextChanged);
    connect(m_userName, &vGiftComboBox::sigHidePopup, m_accountView,
            [view = m_accountView] { view->verticalScrollBar()->setValue(0); });
    connect(m_userName->lineEdit(), &QLineEdit::textEdited, this, &VLoginWidget::onAccountTextEdited);
    connect(m_passwordEdit, &QLineEdit::textChanged, this, &VLoginWidget::onPasswordTextChanged);
    connect(findChild<QPushButton*>(QStringLiteral("pushButton_min")), &QPushButton::clicked, this,
            &QWidget::showMinimized);
    connect(findChild<QPushButton*>(QStringLiteral("pushButton_close")), &QPushButton::clicked, this, [] {
        setSaveLastLog(false);
        VLoginHooks::getInstance()->exitProcess(0);
    });
    connect(&m_loginIng, &VLoginIng::sigReturnLoginWidget, this, &VLoginWidget::returnToForm);
    connect(&m_loginIng, SIGNAL(sigRetryLogin()), m_login, SIGNAL(clicked()), Qt::UniqueConnection);
    connect(m_passwordEdit, SIGNAL(returnPressed()), m_login, SIGNAL(clicked()), Qt::UniqueConnection);
    connect(m_login, &QPushButton::clicked, this, &VLoginWidget::sltLogin);
    connect(&m_loginIng, &VLoginIng::sigCancelLogin, this, &VLoginWidget::sltCancelLogin);
    connect(this, &VLoginWidget::sigFirstShowForUpdate, this, &VLoginWidget::sltFirstShowForUpdate,
            Qt::QueuedConnection);
}

void VLoginWidget::returnToForm()
{
    m_loginIng.hide();
    if (!m_login->isEnabled())
        m_login->setEnabled(true);
    show();
}

void VLoginWidget::showMask()
{
    m_mask->move(0, 0);
    m_mask->show();
}

void VLoginWidget::showInformation(const QString& text)
{
    showMask();
    MyMessageBox::information(this, QStringLiteral("提示"), text, true);
    m_mask->close();
}

// A remembered or given account logs in at every showing of the window.
void VLoginWidget::showEvent(QShowEvent* event)
{
    const QString userName = globalText("username");
    if (!userName.isEmpty()) {
        m_lastEdited = userName;
        m_userName->setEditText(userName);
        m_passwordEdit->setText(globalText("password"));
        m_login->click();
    }
    if (m_firstShow) {
        m_firstShow = false;
        showMask();
        m_mask->grabKeyboard();
        emit sigFirstShowForUpdate();
    }
    QWidget::showEvent(event);
}

void VLoginWidget::sltLogin()
{
    if (!m_login->isEnabled())
        return;
    m_login->setEnabled(false);
    if (m_userName->currentText().trimmed().isEmpty() || m_passwordEdit->text().isEmpty()) {
        showInformation(QStringLiteral("请核对账号密码"));
        m_login->setEnabled(true);
        return;
    }
    if (!m_placeholder)
        m_password = m_passwordEdit->text();
    if (!sdkInit()) {
        showInformation(VGlobalConfig::getInstance()->getSDKInit().message);
        m_login->setEnabled(true);
        LoginFail::getInstance()->countFailure(true);
        return;
    }
    showLoggingInfo(m_userName->currentText());
    VLoginOutMgr* session = VLoginOutMgr::getInstance();
    session->reset();
    VWsComm::getInstance()->clearBufferData();
    VWsComm::getInstance()->closeConnection();
    session->login(m_userName->currentText(), m_password)
        .then(this, [this] { onLoginSucceeded(); })
        .fail(this, [this](const KxPromiseError& error) { onLoginFailed(error); });
    m_login->setEnabled(false);
    hide();
    m_loginIng.show();
}

void VLoginWidget::onLoginSucceeded()
{
    VLoginOutMgr* session = VLoginOutMgr::getInstance();
    if (session->isCancelled())
        throw KxPromiseError(QStringLiteral("CancelLogin"), 0);
    const QString userId = globalText("userId");
    qInfo() << "当前登陆ID:" << userId;
    m_account = userId;
    vUserImageInfoManager::getInstance()->downLoadMyLogo(userId);
    vNobleManager::getInstance()->downloadNobleImages();
    moveAccountToFront();
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("username"), m_account);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("password"), m_password);
    session->setLoggedIn();
    saveAfterLogin();
    emit sigLoginFinished(true);
    LoginFail::getInstance()->enableSaveLastLog(true);
}

void VLoginWidget::onLoginFailed(const KxPromiseError& error)
{
    m_login->setEnabled(true);
    VLoginOutMgr* session = VLoginOutMgr::getInstance();
    if (!session->isCancelled()) {
        emit vSignalsMgr::getInstance()->sigLoginErrorSignals(error);
        emit m_loginIng.sigReturnLoginWidget();
    }
    LoginFail::getInstance()->countFailure(true);
    session->reset();
    VDataTableMgr::getInstance()->clear();
    m_login->setEnabled(true);
    m_login->setText(QStringLiteral("登录"));
}

void VLoginWidget::sltCancelLogin()
{
    VLoginOutMgr* session = VLoginOutMgr::getInstance();
    if (session->isLoggedIn())
        return;
    session->setCancelled();
    VImMgr::getInstance().logoutIM(true);
    kxTRTCController::getInstance()->setLoginInfo(stTRTCLoginInfo());
    session->logout();
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < m_cancelWaitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    VWsComm::getInstance()->closeConnection();
}

void VLoginWidget::onComboBoxCurrentTextChanged(QString argText)
{
    QString cleaned = argText;
    cleaned.remove(QRegularExpression(QStringLiteral("\\s")));
    if (cleaned != argText) {
        m_userName->setCurrentText(cleaned);
        m_lastEdited = cleaned;
        return;
    }
    if (m_userName->lineEdit()->hasSelectedText())
        return;
    m_account = argText;
    clearWorkingRecord();
    readAccountData(argText, m_password, m_remember, m_loginTime);
    applyRemembered();
}

void VLoginWidget::onAccountTextEdited(const QString& text)
{
    if (text.isEmpty() || text.size() <= m_lastEdited.size()) {
        m_lastEdited = text;
        return;
    }
    m_lastEdited = text;
    const QStringList matches = m_accounts.filter(text, Qt::CaseSensitive);
    if (matches.isEmpty() || !matches.first().startsWith(text))
        return;
    const QString completion = matches.first();
    QLineEdit* edit = m_userName->lineEdit();
    edit->setText(completion);
    applyAccount(completion);
    edit->setSelection(text.size(), completion.size() - text.size());
}

void VLoginWidget::onPasswordTextChanged(const QString&)
{
    if (!m_placeholder)
        return;
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    m_placeholder = false;
}

void VLoginWidget::mousePressEvent(QMouseEvent* event)
{
    m_drag.press(this, event);
}

void VLoginWidget::mouseReleaseEvent(QMouseEvent*)
{
    m_drag.release();
}

void VLoginWidget::mouseMoveEvent(QMouseEvent* event)
{
    m_drag.move(this, event);
}
