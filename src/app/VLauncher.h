#pragma once

#include <QObject>

class VLoginWidget;

// Turns the started process into a session: shows the login window first.
class VLauncher : public QObject
{
    Q_OBJECT
public:
    static VLauncher* instance();

    // Valid only while the login window is open (it deletes itself on close).
    VLoginWidget* loginWidget() const { return m_loginWidget; }

public slots:
    void sltStart();

private:
    friend class VInstanceOwner;
    VLauncher() = default;
    void onLoginFinished(bool isSuccess);

    int m_started = 0;
    VLoginWidget* m_loginWidget = nullptr;
};
