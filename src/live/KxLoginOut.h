#pragma once

#include <QObject>
#include <QString>
#include <QtPromise>

#include <functional>

struct KxServerResponse;
class VProtoBufMessage;

// The account exchanges of a session: login ("UserCmd.login"), re-logon
// ("UserCmd.logon" and the room re-entry) and logout ("UserCmd.offline").
// Owned by the session manager, its only caller. GUI thread.
class KxLoginOut : public QObject
{
    Q_OBJECT

public:
    using CancelledFn = std::function<bool()>;
    using NoticeFn = std::function<void(const QString& text, bool modal)>;

    explicit KxLoginOut(CancelledFn cancelled);

    // Resolves once the reply is stored; rejects with KxPromiseError or, for
    // a failure of another kind, with the text "未知错误".
    QtPromise::QPromise<void> login(const QString& account, const QString& password);
    // Rejects with KxPromiseError("LogoutError", 0) unless the server agreed.
    QtPromise::QPromise<void> logout();
    // Renews an expired session; a failure ends in the restart of the client.
    void logon();
    void reset();

    bool isOnline() const { return online; }
    QString getUserId() const { return userId; }
    QString getTickToken() const { return tickToken; }
    // Replaces the message boxes of the re-logon (tests).
    void setNoticeHook(NoticeFn fn);

    // Upper-case hex MD5 of the UTF-8 bytes: the peer's password format.
    static QString passwordHash(const QString& password);
    // The parameter pairs: 14 for a login, 18 for a re-logon.
    static void fillLoginParams(VProtoBufMessage& message, const QString& account, const QString& hash, bool reLogon,
                                const QString& tickToken, int roleType);
    static void parseDataTableVersions(const QString& text);

private:
    QtPromise::QPromise<KxServerResponse> requestLogin(const QString& account, const QString& password);
    void onLoginReply(const KxServerResponse& response);
    void storeLoginReply(const VProtoBufMessage& reply);
    void leaveReportedRoom(const QString& roomId);
    void reenterRoom(const KxServerResponse& response);
    void reenterLastRoom(const QString& roomId);
    void failReLogon();
    QtPromise::QPromise<void> offline();
    void showNotice(const QString& text, bool modal);

    CancelledFn cancelled;
    NoticeFn noticeHook;
    QString userId;
    QString tickToken;
    QString trtcUserSig;
    bool online = false;
};
