#pragma once

#include <QList>
#include <QString>
#include <QUrlQuery>

class VDevAccounts;
struct VDevHttpReply;
struct VDevHttpRequest;

// The chat-log endpoint ("POST /burySite/kxMessageRecord"): a signed form
// from a live session ("X-Session-Id" header) whose "kxId" is that session's
// user. Accepted reports are kept for tests.
class VDevChatLog
{
public:
    static constexpr const char* kRoute = "/burySite/kxMessageRecord";
    static constexpr const char* kSessionHeader = "X-Session-Id";
    static constexpr int kAccepted = 1;
    static constexpr int kBadSession = 9401;
    static constexpr int kBadSign = 9402;

    explicit VDevChatLog(const VDevAccounts& accounts);

    // The salt written into the client configuration ("chatLogSalt").
    static QString salt();
    // Upper-case hex MD5 of user id, text, time and salt.
    static QString signOf(const QString& userId, const QString& chatInfo, const QString& chatTime);

    VDevHttpReply answer(const VDevHttpRequest& request);
    // The accepted forms, oldest first.
    QList<QUrlQuery> reports() const { return m_reports; }
    // Refused posts since the start.
    int refusedCount() const { return m_refused; }

private:
    int check(const VDevHttpRequest& request, const QUrlQuery& form) const;

    const VDevAccounts& m_accounts;
    QList<QUrlQuery> m_reports;
    int m_refused = 0;
};
