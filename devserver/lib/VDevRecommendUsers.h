#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

class VDevServer;
struct VDevReply;
struct VDevRequest;

// The add-friend search, "CenterCmd.getRecommendUserInfoList" (overLookUserId,
// keyword, start, end): the demo users whose id or nickname holds the keyword
// (every one for an empty keyword), then the generated search users, rows
// start..end (from 1; no end: all of them). The customer-service account and
// the user to leave out never come back. Each entry carries userId,
// userIdCute, nickname, headUrl (a path under the image server's "/res/"),
// sex and age. kCrowdKeyword matches the 25 generated users and no demo user;
// kNoneKeyword matches nobody. A test makes every search fail with setRefused.
class VDevRecommendUsers : public QObject
{
    Q_OBJECT
public:
    static constexpr int kRefused = 2802;
    static constexpr int kCrowdSize = 25;
    static const QString kCrowdKeyword;
    static const QString kNoneKeyword;

    explicit VDevRecommendUsers(QObject* parent = nullptr);

    // Server thread.
    static VDevReply answer(VDevServer& server, const VDevRequest& request);
    // Any thread.
    static void setRefused(VDevServer& server, bool refused);
    // The generated user number index (1..kCrowdSize).
    static QVariantMap crowdUser(int index);

    bool refused = false;
};
