#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class VDevServer;
struct VDevModuleRows;

// The message centre (the demo notices of every tab per user, VDevNoticeSeeds),
// user reports, upload channels, the platform VIP state, the client
// parameters each user sets, the activity pop-up boxes, the task
// reminder and the simple-password check of the local server.
class VDevMessageCommands
{
public:
    static VDevModuleRows rows(VDevServer& server);

    // The value a user set for key with "MyCmd.setClientParam"; "" when unset.
    static QString clientParam(VDevServer& server, const QString& userId, const QString& key);
    // Adds a notice of the system sender to a user's tab (as addNotice); returns its id.
    static QString addMessage(VDevServer& server, const QString& userId, int tabType, const QString& msgId,
                              const QStringList& params = {});

    // Adds a notice from a sender (a request carries the group it is about as
    // thirdpartyId) and pushes "MessageResult.NewMessageBroadcast" to the
    // receiver when msgId is a number; returns its id.
    static QString addNotice(VDevServer& server, const QString& receiverId, int tabType, const QString& msgId,
                             const QString& senderId, const QString& thirdpartyId = QString(),
                             const QStringList& params = {});
    // Gives the receiver's pending notices of a tab from that sender (with
    // that thirdpartyId unless it is null) the status; returns how many.
    static int answerNotices(VDevServer& server, const QString& receiverId, int tabType, const QString& senderId,
                             const QString& thirdpartyId, int status);
    // A notice's status; -1 when the receiver has no such notice.
    static int noticeStatus(VDevServer& server, const QString& receiverId, const QString& noticeId);

    // A report "MyCmd.reportUserWarn" took, as it arrived (imgsUrl decoded).
    struct Report
    {
        QString reporterId;
        QString illegalId;
        int entrance = 0;
        int reason = 0;
        qint64 reportTime = 0;
        QString content;
        bool isBlock = false;
        QStringList imgsUrl;
    };
    // Every report taken, oldest first.
    static QList<Report> reports(VDevServer& server);

    static constexpr int kBadArgument = 1302;
    static constexpr int kNoSuchMessage = 1303;
    // "MessageCmd.opMsg" on a notice answered already or naming another thirdpartyId.
    static constexpr int kNotPending = 1304;
    static constexpr int kMaxUploadFiles = 9;
    // Reports: reasons 0 to 7, texts of at most 100 characters, five a minute per session.
    static constexpr int kMaxReportReason = 7;
    static constexpr int kMaxReportContent = 100;
    static constexpr int kMaxReportsPerMinute = 5;
    static constexpr int kTooManyReports = 1305;
    // The most notices one "MessageCmd.getMsgList" answers.
    static constexpr int kPageSize = 10;
};
