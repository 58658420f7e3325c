// Remembered accounts of the login window. Passwords live in the desktop
// keyring, never in "login.ini".
#include "VLoginWidget.h"

#include "AccountItem.h"
#include "IniSettings.h"
#include "VAccountKeyring.h"
#include "vGiftComboBox.h"
#include "VGlobalConfig.h"
#include "VKitStyleFile.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDateTime>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>

namespace {
const QString kLoginFile = QStringLiteral("login.ini");
const QString kAccountFile = QStringLiteral("account.ini");
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
const QString kPasswordPlaceholder = QStringLiteral("12345678");
const QString kConfigGroup = QStringLiteral("config");

// Read as text, never decoded; written with escapes outside ASCII, as these
// files have always been written.
IniSettings accountFile(const QString& name)
{
    IniSettings ini(name);
    ini.setUtf8Text(false);
    return ini;
}

// The two scrambling keys: configured, else made from this computer's id.
QByteArray scrambleKey(const char* name, int length)
{
    const QString configured = VGlobalConfig::getInstance()->getConfig(QLatin1String(name));
    if (configured.size() == length)
        return configured.toLatin1();
    const QByteArray seed
        = (QLatin1String(name) + VGlobalConfig::getInstance()->getConfig(QStringLiteral("deviceId"))).toUtf8();
    return QCryptographicHash::hash(seed, QCryptographicHash::Md5).toHex().toUpper().left(length);
}
} // namespace

QString VLoginWidget::scramblePassword(const QString& text, bool decode)
{
    if (text.isEmpty())
        return text;
    QByteArray bytes = text.toUtf8();
    if (decode)
        bytes = QByteArray::fromBase64(bytes);
    const QByteArray first = scrambleKey("accountScrambleKey1", 20);
    const QByteArray second = scrambleKey("accountScrambleKey2", 12);
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(bytes.at(i) ^ first.at(i % 20) ^ second.at(i % 12));
    return decode ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes.toBase64());
}

void VLoginWidget::clearWorkingRecord()
{
    m_password.clear();
    m_remember.clear();
    m_loginTime.clear();
}

QStringList VLoginWidget::readAccountList()
{
    return accountFile(kLoginFile).getList(kConfigGroup, QStringLiteral("userId"));
}

void VLoginWidget::loadAccounts()
{
    m_accounts = readAccountList();
    clearWorkingRecord();
    if (!m_accounts.isEmpty()) {
        m_account = m_accounts.first();
        readAccountData(m_account, m_password, m_remember, m_loginTime);
    }
    applyRemembered();
}

// A remembered password counts only when the keyring still has it.
void VLoginWidget::readAccountData(const QString& account, QString& password, QString& remember, QString& loginTime)
{
    password.clear();
    const IniSettings ini = accountFile(kLoginFile);
    remember = ini.getText(account, QStringLiteral("isCheck"));
    loginTime = ini.getText(account, QStringLiteral("lastLoginTime"));
    if (remember == QLatin1String("true"))
        password = VAccountKeyring::getInstance()->readPassword(account);
    if (password.isEmpty() && remember == QLatin1String("true"))
        remember = QStringLiteral("false");
}

void VLoginWidget::applyRemembered()
{
    if (!m_loginTime.isEmpty() && m_remember == QLatin1String("true")) {
        const QDateTime saved = QDateTime::fromString(m_loginTime, kTimeFormat);
        const qint64 age = saved.isValid() ? saved.secsTo(QDateTime::currentDateTime()) : 0;
        if (age > kRememberSeconds) {
            VAccountKeyring::getInstance()->removePassword(m_account);
            m_password.clear();
            m_passwordEdit->clear();
            m_rememberBox->setChecked(false);
            return;
        }
    }
    if (m_remember == QLatin1String("true")) {
        m_rememberBox->setChecked(true);
        m_passwordEdit->setText(kPasswordPlaceholder);
        m_passwordEdit->setEchoMode(QLineEdit::PasswordEchoOnEdit);
        m_placeholder = true;
        return;
    }
    m_rememberBox->setChecked(false);
    m_passwordEdit->setText(m_password);
    m_placeholder = false;
}

void VLoginWidget::applyAccount(const QString& account)
{
    if (!m_accounts.contains(account, Qt::CaseSensitive))
        return;
    m_account = account;
    clearWorkingRecord();
    readAccountData(account, m_password, m_remember, m_loginTime);
    applyRemembered();
}

void VLoginWidget::initAccountList()
{
    m_accountView = new QListWidget;
    m_userName->setModel(m_accountView->model());
    m_userName->setView(m_accountView);
    m_userName->setMaxVisibleItems(4);
    QWidget* popup = m_accountView->window();
    popup->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    popup->setAttribute(Qt::WA_TranslucentBackground);
    // The scroll bar of "ui//qss/blackScrollbar.qss".
    const QString scrollSheet = VKitStyleFile::read(QStringLiteral("blackScrollbar.qss"));
    if (!scrollSheet.isEmpty())
        m_accountView->verticalScrollBar()->setStyleSheet(scrollSheet);
    m_accountView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int i = 0; i < m_accounts.size(); ++i) {
        auto* row = new AccountItem;
        row->setAccountInfo(i, m_accounts.at(i));
        connect(row, &AccountItem::signalShowAccountInfo, this, &VLoginWidget::sltShowAccountInfo);
        connect(row, &AccountItem::signalRemoveAccount, this, &VLoginWidget::sltRemoveAccount);
        auto* item = new QListWidgetItem(m_accountView);
        m_accountView->setItemWidget(item, row);
    }
    m_userName->setCurrentText(m_account);
    m_lastEdited = m_account;
}

void VLoginWidget::sltShowAccountInfo(int, QString accountName)
{
    m_lastEdited = accountName;
    m_userName->setEditText(accountName);
    m_userName->hidePopup();
}

void VLoginWidget::sltRemoveAccount(int index, QString accountName)
{
    for (int row = m_accountView->count() - 1; row >= 0; --row) {
        QListWidgetItem* item = m_accountView->item(row);
        auto* account = qobject_cast<AccountItem*>(m_accountView->itemWidget(item));
        if (account && account->getIndex() == index) {
            account->deleteLater();
            delete m_accountView->takeItem(row);
        }
    }
    if (!m_accounts.contains(accountName))
        return;
    m_accounts.removeOne(accountName);
    saveAccountList(QStringLiteral("userId"), m_accounts);
    accountFile(kLoginFile).removeGroup(accountName);
    VAccountKeyring::getInstance()->removePassword(accountName);
    m_userName->hidePopup();
}

void VLoginWidget::saveAccountList(const QString& key, const QStringList& list)
{
    accountFile(kLoginFile).setList(kConfigGroup, key, list);
}

void VLoginWidget::saveAccountData(const QString& account, const QString& userPwd, const QString& isCheck,
                                   const QString& lastLoginTime)
{
    IniSettings ini = accountFile(kLoginFile);
    ini.setValue(account, QStringLiteral("userPwd"), userPwd);
    ini.setValue(account, QStringLiteral("isCheck"), isCheck);
    ini.setValue(account, QStringLiteral("lastLoginTime"), lastLoginTime);
}

void VLoginWidget::saveAccountAliases(const QString& userId)
{
    IniSettings ini = accountFile(kAccountFile);
    QStringList ids = ini.getList(kConfigGroup, QStringLiteral("id"));
    const QString mobile = vUserInfoManager::getInstance()->getMobile();
    const QSharedPointer<vUserInfo> own = vUserInfoManager::getInstance()->getMyUserInfo();
    const QString pretty = own ? own->getCuteNumber() : QString();
    for (const QString& alias : { userId, mobile, pretty }) {
        if (!alias.isEmpty() && !ids.contains(alias))
            ids.append(alias);
    }
    ini.setList(kConfigGroup, QStringLiteral("id"), ids);
    for (const QString& alias : { userId, mobile, pretty }) {
        if (!alias.isEmpty())
            ini.setValue(alias, QStringLiteral("userId"), userId);
    }
}

QString VLoginWidget::readAliasUserId(const QString& accountText)
{
    const IniSettings ini = accountFile(kAccountFile);
    if (!ini.getList(kConfigGroup, QStringLiteral("id")).contains(accountText))
        return QString();
    return ini.getText(accountText, QStringLiteral("userId"));
}

void VLoginWidget::showLoggingInfo(const QString& accountText)
{
    const QString userId = readAliasUserId(accountText);
    m_remember = m_rememberBox->isChecked() ? QStringLiteral("true") : QStringLiteral("false");
    m_loginIng.setLoginInfo(userId.isEmpty() ? accountText : userId, m_password, m_remember);
}

void VLoginWidget::moveAccountToFront()
{
    if (m_account.isEmpty())
        return;
    m_accounts.removeAll(m_account);
    m_accounts.prepend(m_account);
}

// "userPwd" stays empty: a checked box keeps the password in the keyring, or
// only the account when there is no keyring.
void VLoginWidget::saveAfterLogin()
{
    saveAccountList(QStringLiteral("userId"), m_accounts);
    saveAccountAliases(m_account);
    VAccountKeyring* keyring = VAccountKeyring::getInstance();
    if (m_rememberBox->isChecked() && keyring->savePassword(m_account, m_password)) {
        saveAccountData(m_account, QString(), QStringLiteral("true"),
                        QDateTime::currentDateTime().toString(kTimeFormat));
        return;
    }
    keyring->removePassword(m_account);
    saveAccountData(m_account, QString(), QStringLiteral("false"), QString());
}
