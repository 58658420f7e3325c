#pragma once

#include "KxPromiseError.h"
#include "VDialogDrag.h"
#include "VLoginIng.h"

#include <QSharedPointer>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class VMonLayer;
class VNewVersion;
class vGiftComboBox;

// The login window: account, password, remembered accounts, the update
// check and the login itself.
class VLoginWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VLoginWidget(QWidget* parent = nullptr);
    ~VLoginWidget() override;

    // Remembered accounts ("login.ini", "account.ini" in the working folder).
    // A value that does not read as text is dropped (logged).
    void loadAccounts();
    static QStringList readAccountList();
    // The user id an alias (mobile number, pretty number) logged in as; empty when unknown.
    static QString readAliasUserId(const QString& accountText);
    void initAccountList();
    static void readAccountData(const QString& account, QString& password, QString& remember, QString& loginTime);
    void applyAccount(const QString& account);
    static void saveAccountList(const QString& key, const QStringList& list);
    static void saveAccountData(const QString& account, const QString& userPwd, const QString& isCheck,
                                const QString& lastLoginTime);
    static void saveAccountAliases(const QString& userId);
    void showLoggingInfo(const QString& accountText);
    static QString scramblePassword(const QString& text, bool decode);

    // SDK initialisation and the update check.
    bool sdkInit();
    void checkUpdate(bool& closeMask, bool& forced);
    void startUpdater();

    void onLoginSucceeded();
    void onLoginFailed(const KxPromiseError& error);
    void onAccountTextEdited(const QString& text);
    void onPasswordTextChanged(const QString& text);

    QStringList accountList() const { return m_accounts; }
    VLoginIng& loginIng() { return m_loginIng; }
    VNewVersion* newVersion() const { return m_newVersion.data(); }
    VMonLayer* maskLayer() const { return m_mask; }
    QString updaterArgument() const { return m_updaterArgument; }
    // The wait after a cancel lets a login reply that is on its way arrive (300 ms).
    void setCancelWaitMs(int ms) { m_cancelWaitMs = ms; }
    static constexpr qint64 kRememberSeconds = 2592000;

signals:
    void sigLoginFinished(bool isSuccess);
    void sigFirstShowForUpdate();

public slots:
    void sltLogin();
    void sltFirstShowForUpdate();
    void onComboBoxCurrentTextChanged(QString argText);
    void sltShowAccountInfo(int index, QString accountName);
    void sltRemoveAccount(int index, QString accountName);
    void sltCancelLogin();

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void buildForm();
    void connectForm();
    void applyRemembered();
    void clearWorkingRecord();
    void moveAccountToFront();
    void saveAfterLogin();
    void showMask();
    void showInformation(const QString& text);
    void returnToForm();

    QStringList m_accounts;
    QString m_account;
    QString m_password;
    QString m_remember;
    QString m_loginTime;
    VDialogDrag m_drag;
    bool m_placeholder = false;
    bool m_firstShow = true;
    VMonLayer* m_mask = nullptr;
    QSharedPointer<VNewVersion> m_newVersion;
    QString m_updaterArgument;
    // Why the last sdkInit() failed, for the start-up box ("" after a success).
    QString m_sdkInitFailure;
    QListWidget* m_accountView = nullptr;
    VLoginIng m_loginIng;
    QString m_lastEdited;
    int m_cancelWaitMs = 300;

    vGiftComboBox* m_userName = nullptr;
    QLineEdit* m_passwordEdit = nullptr;
    QCheckBox* m_rememberBox = nullptr;
    QPushButton* m_login = nullptr;
};
