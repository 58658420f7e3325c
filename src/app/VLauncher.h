#pragma once

#include <QObject>
#include <QPointer>

class VLoginWidget;

// Turns the started process into a session: the login window first, then
// the lobby and the hidden room window.
class VLauncher : public QObject
{
    Q_OBJECT
public:
    static VLauncher* instance();

    // The login window while it is open; null once it closed (it deletes itself).
    VLoginWidget* loginWidget() const;

public slots:
    void sltStart();

private:
    friend class VInstanceOwner;
    VLauncher() = default;
    void onLoginFinished(bool isSuccess);

    int m_started = 0;
    QPointer<VLoginWidget> m_loginWidget;
};
