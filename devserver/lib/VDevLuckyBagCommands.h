#pragma once

#include <QHash>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

class VDevServer;
struct VDevModuleRows;

// The ingredient lucky bags of the local server.
// "SpecialLuckyBagCmd.listSpeciaLuckBagId" answers the listed bag ids
// ("luckBagId"); "SpecialLuckyBagCmd.luckBagSunWaterConfig" stores the two
// counts per user and bag; "SpecialLuckyBagCmd.listGiftByLuckBagId" answers
// the stored counts (the bag's demo counts until the user stored some) and the
// bag's gifts ("infos"), each marked up when the count it likes is the larger
// one (even places like the left count, odd places the right). A list fault
// answers every listGiftByLuckBagId with that code instead.
// HTTP under the image server: "pc/luckyBag/<K>/tip" answers the JSON
// {"autoTip", "btnTip"} of the key; the skin pictures of a key answer as any
// picture, or 404 for the names made missing for it.
class VDevLuckyBagCommands : public QObject
{
    Q_OBJECT
public:
    static constexpr int kListRefused = 2301;
    static constexpr const char* kSkinPrefix = "/res/pc/luckyBag/";

    using Counts = QPair<int, int>;

    using QObject::QObject;
    static VDevModuleRows rows(VDevServer& server);
    static VDevLuckyBagCommands& of(VDevServer& server);

    // The demo bags: "A172G01"-"A172G07" without "A172G04" and "A176G01" (5
    // gifts), "A177G01" (2), "A178G01" (counts 12 and -1).
    static QStringList demoBagIds();

    // Any thread.
    static void setListedBags(VDevServer& server, const QStringList& bagIds);
    static void setBagGifts(VDevServer& server, const QString& bagId, const QStringList& giftIds);
    // 0 ends the fault.
    static void setListFault(VDevServer& server, int code);
    static Counts storedCounts(VDevServer& server, const QString& userId, const QString& bagId);
    static void setStoredCounts(VDevServer& server, const QString& userId, const QString& bagId, Counts counts);
    static void setSkinTip(VDevServer& server, const QString& key, const QString& autoTip, const QString& btnTip);
    // Names of the key's skin answered 404 (every picture and the tip for "*").
    static void setMissingSkinFiles(VDevServer& server, const QString& key, const QStringList& names);

    QStringList listed = demoBagIds();
    QHash<QString, QStringList> gifts;
    QHash<QString, Counts> demoCounts;
    QHash<QString, Counts> stored; // "user/bag"
    int listFault = 0;
    QHash<QString, QPair<QString, QString>> tips;
    QHash<QString, QSet<QString>> missing;
};
