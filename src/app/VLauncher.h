#pragma once

#include <QObject>
#include <QPointer>

class VLoginWidget;

// Turns the started process into a session: shows the login window first.
class VLauncher : public QObject
{
    Q_OBJECT
public:
    static VLauncher* instance();

    // The login window while it is open; null once it closed (it deletes itself).
    VLoginWidget* loginWidget() const;

signals:
    // The login chain of a command-line account has settled.
    void sigAutoLoginFinished(bool isSuccess);

public slots:
    // Shows the login window; with a "username" in the configuration the
    // login chain runs at once (the lobby opens here once it exists).
    void sltStart();

private:
    friend class VInstanceOwner;
    VLauncher() = default;
    void onLoginFinished(bool isSuccess);
    void autoLogin(const QString& account, const QString& password);

    int m_started = 0;
    QPointer<VLoginWidget> m_loginWidget;
};
