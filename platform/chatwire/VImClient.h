#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QUrl>

class QJsonArray;
class QJsonObject;
class VImConnection;
class VImFileFetcher;
class VImMsg;
class VImMsgModel;
class VMsgItem;

// One IM client: login with user id and signature at the IM endpoint
// (global configuration "IMServer"), conversations with their messages and
// unread counts, history paging, groups and sending. The program uses the
// one VImMgr; tests may create further clients.
//
// Every message the user sends comes back through sigRecvNewMsg once its
// outcome is known (status 2, or 3 with the error code and text).
class VImClient : public QObject
{
    Q_OBJECT

public:
    static constexpr int kDefaultHistoryPageSize = 20;
    static constexpr qint64 kMaxImageBytes = 10 * 1024 * 1024;

    explicit VImClient(QObject* parent = nullptr);
    ~VImClient() override;

    // Takes the server address; false when the user id or the address is
    // missing.
    bool initIM(const QString& userId);
    // Starts the login; the outcome comes through sigImLoginFinished. False
    // when not initialised or the id or signature is empty. When the
    // connection of a logged-in session drops, sigImLoginFinished(false)
    // follows too, so that the caller's retry logs in again.
    bool loginIM(const QString& userId, const QString& imSign);
    // Closes the session; clearLocalData also forgets the conversations.
    void logoutIM(bool clearLocalData);

    // The answer comes through sigJoinGroup; false when not logged in.
    bool joinGroup(const QString& groupId);
    void quitGroup(const QString& groupId);

    void sendImMsg(QSharedPointer<VImMsg> msg);
    // Shown in the own conversation only; nothing goes to the server.
    void sendFakeMsg(QSharedPointer<VImMsg> msg);

    void removeConv(const QString& convId);
    // Conversation ids of a TIMConvType (1 C2C: the peers' user ids).
    QSet<QString> getConvIds(int convType) const;
    // Null when there is no such conversation.
    QSharedPointer<VImMsgModel> getImMsgModelById(const QString& convId) const;
    // Clears the unread count (also at the server); returns the old count.
    quint64 resetConvUnRead(const QString& convId);
    // History older than key (0: the newest page), merged into the model,
    // then sigRecvHisttoryList (also when the request failed).
    void getConvHistoryMsg(const QString& convId, quint64 key);
    // Fetches a picture's or sound's file again when it is missing (a failed
    // download); the element's sigItemUpdated tells the outcome. Nothing is
    // written outside the cache folder.
    void retryFetch(VMsgItem* item);
    // The file of the cache folder that holds url's download.
    QString cacheFileFor(const QString& url) const;

    // Version of this IM layer (shown in login failure reports).
    static QString version();

    bool isLoggedIn() const;
    QString currentUserId() const;
    // The server's clock in Unix seconds (the local clock before a login).
    qint64 serverTimeSecs() const;

    // Used instead of "IMServer" when valid.
    void setServerUrl(const QUrl& url);
    // Default: the configuration's "RequestTimeoutMs", else 10 s.
    void setRequestTimeoutMs(int ms);
    void setHistoryPageSize(int count);
    void setCacheFolder(const QString& folder);

signals:
    void sigRecvNewMsg(QSharedPointer<VImMsg> msg);
    void sigForceOffline(QString text);
    void sigUpdateConvList();
    void sigImLoginFinished(bool ok, QString text);
    void sigJoinGroup(int code);
    void sigNotifyConvEvent(const QString& convId);
    void sigRecvHisttoryList(QString convId);
    // The outcome of sendImMsg (after sigRecvNewMsg).
    void sigSendMsgFinished(QSharedPointer<VImMsg> msg);

private:
    enum class State
    {
        Idle,
        Connecting,
        LoggingIn,
        LoggedIn,
    };

    void sltOpened();
    void sltOpenFailed(const QString& reason);
    void sltClosed();
    void sltPush(const QJsonObject& frame);

    void sendLogin();
    void onLoginAnswer(int serial, const QJsonObject& answer);
    void finishLogin(bool ok, const QString& text);
    void requestConvList();
    void onConvList(const QJsonObject& answer);
    void onForceOffline(const QString& text);
    void onIncoming(const QJsonObject& wire);
    void onSendAnswer(const QSharedPointer<VImMsg>& msg, quint64 localKey, const QJsonObject& answer);
    void finishSend(const QSharedPointer<VImMsg>& msg, int code, const QString& text);
    void onHistory(const QString& convId, const QJsonObject& answer);
    void request(const QString& op, QJsonObject frame);

    void prepareOwn(VImMsg& msg, int status) const;
    bool isRoomGroup(const QString& convId, int convType) const;
    QSharedPointer<VImMsgModel> ensureModel(const QString& convId, int convType, bool* created);
    quint64 storeLocal(const QSharedPointer<VImMsg>& msg);
    quint64 nextLocalKey(const VImMsgModel& model) const;
    void applyUploadedUrls(VImMsg& msg, const QJsonArray& elems) const;
    void fetchFiles(const QSharedPointer<VImMsg>& msg);
    void fetchItem(VMsgItem* item, bool again);
    void dropSession();

    VImConnection* m_conn = nullptr;
    VImFileFetcher* m_fetcher = nullptr;
    State m_state = State::Idle;
    bool m_inited = false;
    QString m_userId;
    QString m_sign;
    int m_loginSerial = 0;
    qint64 m_clockOffsetMs = 0;
    QUrl m_urlOverride;
    int m_timeoutMs = 0; // 0: from the configuration
    int m_pageSize = kDefaultHistoryPageSize;
    QHash<QString, QSharedPointer<VImMsgModel>> m_models;
    QSet<QString> m_roomGroups;
};
