#pragma once

#include <QHash>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

class VDevServer;
struct VDevModuleRows;

// The collection-value lucky bags of the local server:
// "WishPoolCmd.getLuckyBagGiftIds" answers the bags on offer ("giftIds"),
// "SpecialLuckyBagCmd.listGiftDescByLuckyBagId" a bag's contents ("infos",
// one "giftId" each; a bag without contents answers none) and
// "SpecialLuckyBagCmd.getProgressByLuckyBagId" the user's collection value
// of a bag ("thresholdValue", "progress", "openGiftId"). Every bag of the
// kind the user sends ("BagCmd.sendGiftNew" and the other room sends) adds
// to his value; a send once the value is full (threshold + 100) opens the
// guaranteed gift and starts it again from 0. A bag of threshold 0 only
// counts. Each command can be made to fail for tests.
class VDevLuckyBagProgressCommands : public QObject
{
    Q_OBJECT
public:
    static constexpr int kRefused = 2301;

    enum Fault
    {
        NoFault,
        Refused, // kRefused with a text
        NoMessage, // code 1 without a reply message
    };

    struct Bag
    {
        QStringList contents;
        qint64 threshold = 0;
        QString openGiftId;
    };

    // Starts with the demo bags, all on offer.
    explicit VDevLuckyBagProgressCommands(QObject* parent = nullptr);
    static VDevModuleRows rows(VDevServer& server);
    static VDevLuckyBagProgressCommands& of(VDevServer& server);

    // All setters and getters run on any thread.
    static void setOfferedBags(VDevServer& server, const QStringList& bagIds);
    static void setContents(VDevServer& server, const QString& bagId, const QStringList& giftIds);
    static void setThreshold(VDevServer& server, const QString& bagId, qint64 threshold);
    static void setProgress(VDevServer& server, const QString& userId, const QString& bagId, qint64 progress);
    static qint64 progressOf(VDevServer& server, const QString& userId, const QString& bagId);
    // The next answers of the command take the fault, until NoFault.
    static void setFault(VDevServer& server, const QString& command, Fault fault);

    // Server thread.
    void countSend(const QString& userId, const QString& giftId, int count);

    QStringList offered;
    QHash<QString, Bag> bags;
    QHash<QPair<QString, QString>, qint64> progress; // (user, bag) -> value
    QHash<QString, Fault> faults;
};
