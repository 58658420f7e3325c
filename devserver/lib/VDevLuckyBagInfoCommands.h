#pragma once

#include <QHash>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVector>

class VDevServer;
struct VDevModuleRows;

// What a lucky bag of the gift-box strip may open into:
// "MyCmd.getLuckyBagInfo" (`luckyBagId`) answers "luckyBagGiftInfos", one
// {"giftId", "giftName"} each; an unknown bag answers none. Tests make the
// answers slow (two calls overlap) or refused.
class VDevLuckyBagInfoCommands : public QObject
{
    Q_OBJECT
public:
    static constexpr int kRefused = 2311;
    static constexpr int kSlowMs = 1500;

    using Gift = QPair<QString, QString>; // (giftId, giftName)

    // Starts with the demo bags of tab 5.
    explicit VDevLuckyBagInfoCommands(QObject* parent = nullptr);
    static VDevModuleRows rows(VDevServer& server);
    static VDevLuckyBagInfoCommands& of(VDevServer& server);

    // All setters run on any thread.
    static void setContents(VDevServer& server, const QString& bagId, const QVector<Gift>& gifts);
    // The next answers are refused with the code (kRefused unless given) and
    // a text, until false.
    static void setRefused(VDevServer& server, bool refused, int code = kRefused);
    // The answers leave kSlowMs late while set.
    static void setSlow(VDevServer& server, bool slow);

    QHash<QString, QVector<Gift>> bags;
    bool refused = false;
    int refusedCode = kRefused;
};
