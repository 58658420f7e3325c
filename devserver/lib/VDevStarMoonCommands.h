#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class VDevServer;
struct VDevHook;
struct VDevModuleRows;

// The star-moon love-gift bond between a sender and a receiver:
// "ActivityCmd.clickStarMoonLoveGift" (`giftId`, `sendUserId`, `receiverId`)
// answers the step the pair stands at ("A184G032" give to invite, "A184G029"
// return the gift, "A184G026"/"A184G027" bonded), the activity page and the
// user who started the bond. Sending "A184G032" with "BagCmd.sendGiftNew"
// invites the receiver, returning "A184G029" to the inviter bonds the pair.
// Only the session's own user may ask. Tests fix an answer per receiver and
// make the answers slow or refused.
class VDevStarMoonCommands : public QObject
{
    Q_OBJECT
public:
    static constexpr int kRefused = 2501;
    static constexpr int kNotYou = 2502;
    static constexpr int kSlowMs = 3000;

    enum Bond
    {
        Open,
        Invited, // the first of the pair sent the invitation gift
        Bonded,
    };

    struct Answer
    {
        QString giftId;
        bool isShow = true;
        QString jumpUrl;
    };

    // Starts with the demo bonds: the demo anchor invited the demo viewer,
    // who is bonded with 小红.
    explicit VDevStarMoonCommands(QObject* parent = nullptr);
    static VDevModuleRows rows(VDevServer& server);
    // An accepted send moves the bond on.
    static VDevHook sendHook(VDevServer& server);
    static VDevStarMoonCommands& of(VDevServer& server);

    // All setters run on any thread.
    // Invited: sender invited receiver; Bonded and Open hold both ways.
    static void setBond(VDevServer& server, const QString& sender, const QString& receiver, Bond bond);
    // Every ask about receiver gets this answer, until clearAnswers.
    static void setAnswer(VDevServer& server, const QString& receiver, const Answer& answer);
    static void clearAnswers(VDevServer& server);
    // The next answers are refused with kRefused and a text, until false.
    static void setRefused(VDevServer& server, bool refused);
    // The answers leave kSlowMs late while set.
    static void setSlow(VDevServer& server, bool slow);

    Bond bond(const QString& sender, const QString& receiver) const;
    void storeBond(const QString& sender, const QString& receiver, Bond bond);

    QHash<QString, Bond> bonds; // by "sender>receiver"
    QHash<QString, Answer> answers;
    bool refused = false;
};
