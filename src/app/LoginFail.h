#pragma once

#include <QStringList>
#include <QWidget>

class QLineEdit;
class QTextBrowser;

// Diagnostics for users who cannot log in: versions, the last log lines, a
// server-test page and a ping of every server host tried.
class LoginFail : public QWidget
{
    Q_OBJECT
public:
    static LoginFail* getInstance();

    void countFailure(bool counted);
    void enableSaveLastLog(bool loginSucceeded);
    void clearServerHosts();
    void parseServerHosts(const QString& text);
    void refreshInfo();
    void openCheckPage();
    void pingServerHosts();

    QStringList serverHosts() const { return m_hosts; }
    int failureCount() const { return m_failures; }
    // What ping is given for a host entry: the host without its port.
    static QString pingTarget(const QString& hostEntry);

private:
    friend class VInstanceOwner;
    LoginFail();
    void buildForm();
    void startPing(const QString& target);

    QLineEdit* m_url = nullptr;
    QTextBrowser* m_info = nullptr;
    QStringList m_hosts;
    QString m_appVersion;
    QString m_imVersion;
    QString m_trtcVersion;
    int m_failures = 0;
};
