#pragma once

#include <QJsonArray>
#include <QList>
#include <QString>

class VDevServer;
struct VDevModuleRows;
struct VDevReply;
struct VDevRequest;

// The package and the gift catalogues of the local server, all for the
// session's user: "BagCmd.listProp" (the goods of VDevEconomy),
// "ActivityCmd.getCupidByUserId" (the cupid gifts; only the session's own
// user may be asked for, else kNotOwnUser), "BagCmd.getFreeGiftData" (the
// daily free gift: public config define 191, else kFallbackFreeGift; the
// allowance of giftcatalogue.json left today and the next renewal, the
// coming midnight on the server clock, in ms; kept in the database),
// "BagCmd.getTrumpGiftList",
// "ResourceCmd.getAuthorityGiftList" (the noble gifts, locked below their
// noble level), "MyCmd.getGiftListByType" (giftcatalogue.json). Each
// catalogue can be made to fail for tests; the gift-box tab of
// VDevRoomEffectCommands and the anonymous status of VDevGiftSendRules follow
// the same faults.
class VDevBagCommands
{
public:
    static constexpr const char* kFallbackFreeGift = "G100";
    static constexpr int kNotOwnUser = 1403;
    // The refusal of a failing catalogue.
    static constexpr int kCatalogueRefused = 2101;
    // How long a slow cupid answer is held back.
    static constexpr int kSlowCupidMs = 1500;

    enum Fault
    {
        NoFault,
        Refused, // kCatalogueRefused with a text
        NoMessage, // code 1 without a reply message
        Empty, // code 1 with the empty reply
    };

    static VDevModuleRows rows(VDevServer& server);

    // The next answers of the command ("BagCmd.listProp", ...,
    // "MyCmd.getGiftBoxTabInfo") take the fault, until NoFault.
    static void setFault(VDevServer& server, const QString& command, Fault fault);
    // The answer a fault of the request's command gives; false without a fault
    // (server thread).
    static bool faultReply(VDevServer& server, const VDevRequest& request, VDevReply& reply);
    // Cupid answers leave kSlowCupidMs late while set, so two reloads overlap.
    static void setSlowCupid(VDevServer& server, bool slow);

    // The free gift's id as the server answers it.
    static QString freeGiftId(VDevServer& server);
    // Takes count free sends of today's allowance; false, nothing taken, when
    // fewer are left (or count is below 1). Any thread.
    static bool takeFreeGift(VDevServer& server, const QString& userId, int count = 1);
    static int freeGiftLeft(VDevServer& server, const QString& userId);
    static void setFreeGiftLeft(VDevServer& server, const QString& userId, int left);
    // The group counts giftcatalogue.json "groupCounts" offers for the gift
    // besides those of its "maxGroup" (the annual gift's 5), any thread.
    static QList<int> extraGroupCounts(VDevServer& server, const QString& giftId);
    // Replaces the trump club ("giftId", "isTitle" each), any thread.
    static void setTrumpGifts(VDevServer& server, const QJsonArray& gifts);
    // Replaces the user's cupid gifts (VDevEconomy::setCupid), any thread.
    static void setCupid(VDevServer& server, const QString& userId, const QJsonArray& info);
};
