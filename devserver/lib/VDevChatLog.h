#pragma once

#include <QList>
#include <QString>
#include <QUrlQuery>

class VDevAccounts;
class VDevServerThread;
struct VDevHttpReply;
struct VDevHttpRequest;

// The chat-log endpoint ("POST /burySite/kxMessageRecord"): a signed form
// from a live session ("X-Session-Id" header) whose "kxId" is that session's
// user. Accepted reports are kept for tests; they are read on the server's
// thread.
class VDevChatLog
{
public:
    static constexpr const char* kRoute = "/burySite/kxMessageRecord";
    static constexpr const char* kSessionHeader = "X-Session-Id";
    static constexpr int kAccepted = 1;
    static constexpr int kBadSession = 9401;
    static constexpr int kBadSign = 9402;

    VDevChatLog(const VDevAccounts& accounts, const VDevServerThread& thread);

    // The salt written into the client configuration ("chatLogSalt").
    static QString salt();
    // Upper-case hex MD5 of user id, text, time and salt.
    static QString signOf(const QString& userId, const QString& chatInfo, const QString& chatTime);

    VDevHttpReply answer(const VDevHttpRequest& request);
    // The accepted forms, oldest first.
    QList<QUrlQuery> reports() const;
    // Refused posts since the start.
    int refusedCount() const;

private:
    int check(const VDevHttpRequest& request, const QUrlQuery& form) const;

    const VDevAccounts& m_accounts;
    const VDevServerThread& m_thread;
    QList<QUrlQuery> m_reports;
    int m_refused = 0;
};
