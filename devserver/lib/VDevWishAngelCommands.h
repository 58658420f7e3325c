#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariantMap>

class VDevServer;
struct VDevModuleRows;

// The wish angels of the local server: one standing per anchor
// ("currentLevel", "nextLevel", "ticketCurrentNum", "ticketCompleteNum",
// "annualCurrentNum", "annualCompleteNum", "countdownTime", "status",
// "anchorHeadUrl"; demoStanding until changed). "ActivityCmd.getWishAngelInfo"
// (giftId, anchorId) answers it for the two support-ticket gifts
// (kWrongGift otherwise, kNoAnchor without an anchor); a change is told to a
// room as "ActivityResult.WishAngelInfo" with the same fields. The command
// can be refused and counts its requests.
class VDevWishAngelCommands : public QObject
{
    Q_OBJECT
public:
    static constexpr int kRefused = 2421;
    static constexpr int kWrongGift = 2422;
    static constexpr int kNoAnchor = 2423;

    explicit VDevWishAngelCommands(QObject* parent = nullptr);
    static VDevModuleRows rows(VDevServer& server);
    static VDevWishAngelCommands& of(VDevServer& server);

    // All calls below run on any thread.
    // Level 1 of 2, 30 of 50 tickets, 123456 of 200000 glow, buff not opened.
    static QVariantMap demoStanding();
    static QVariantMap standing(VDevServer& server, const QString& anchorId);
    // Merges fields into the anchor's standing and, with a room, pushes the
    // whole standing to the room's members; false when the push did not go.
    static bool setStanding(VDevServer& server, const QString& anchorId, const QVariantMap& fields,
                            const QString& roomId = QString());
    // The next answers are refused with kRefused, until false.
    static void setRefused(VDevServer& server, bool refused);
    static int requests(VDevServer& server);
    // "giftId anchorId" of the last request.
    static QString lastRequest(VDevServer& server);
    static void resetRequestCounts(VDevServer& server);

    QHash<QString, QVariantMap> standings;
    bool refused = false;
    int requestCount = 0;
    QString lastRequestText;
};
