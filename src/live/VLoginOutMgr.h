#pragma once

#include "KxLoginOut.h"

#include <QObject>
#include <QString>
#include <QtPromise>

class VInstanceOwner;

// The session manager: logs in through the whole login chain (login
// exchange, after-login set-up, own user data, data tables), logs out and
// renews an expired session. GUI thread.
class VLoginOutMgr : public QObject
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static VLoginOutMgr* getInstance();

    // Resolves when every step succeeded; rejects only with KxPromiseError.
    // A failure after a good login reply leaves nothing of the session
    // running (heartbeat, IM, audio/video login) and tells the server.
    QtPromise::QPromise<void> login(const QString& account, const QString& password);
    QtPromise::QPromise<void> logout();
    void reset();

    bool isLoggedIn() const { return loggedIn; }
    void setLoggedIn();
    bool isCancelled() const { return cancelled; }
    void setCancelled();

    KxLoginOut& exchanges() { return loginOut; }

public slots:
    void sltReLogon();
    void sltReLogon_NoWait();

private:
    VLoginOutMgr();

    QtPromise::QPromise<void> checkedStep(const char* name) const;
    QtPromise::QPromise<void> runSetUp();
    QtPromise::QPromise<void> requestOwnUser();
    QtPromise::QPromise<void> updateTables();
    void finishTables();

    KxLoginOut loginOut;
    bool loggedIn = false;
    bool cancelled = false;
};
