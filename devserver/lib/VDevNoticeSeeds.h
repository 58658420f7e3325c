#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class VDevServer;

// One demo notice of the message centre, before the server gives it an id.
struct VDevNoticeSeed
{
    int tabType = 0;
    QString msgId;
    QString senderId;
    QStringList params;
    int status = 0;
    QString thirdpartyId;
    qint64 secondsAgo = 0;
};

// The demo notices of a user, oldest first: every tab of the message centre,
// pending and answered requests of other demo users, plain and template
// notices with their jump parameters, ages from seconds to weeks. The
// pending friend requests and brothers-group claims are registered with the
// commands that answer them.
class VDevNoticeSeeds
{
public:
    static QList<VDevNoticeSeed> seedsFor(VDevServer& server, const QString& userId);
    // The brothers group whose claims a user audits in the demo notices.
    static QString broGroupOf(const QString& userId);
    static constexpr const char* kSystemSender = "10000";
    static constexpr const char* kUnionId = "7001";
    static constexpr const char* kGroupId = "G3001";
    static constexpr const char* kShowConfigId = "3301";
};
