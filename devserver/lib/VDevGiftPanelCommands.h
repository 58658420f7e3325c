#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

class VDevServer;
struct VDevModuleRows;

// The gift panel's own questions: "MyCmd.getTipsData" answers "data" with the
// package bit 0x4000 while the user has new goods not yet looked at (every
// user at start, again after markNewGoods), "MyCmd.openNewTips" with that type
// clears it; "ActivityCmd.getLockGiftIdList" answers the locked gift ids.
class VDevGiftPanelCommands : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kPackageTips = 0x4000;

    using QObject::QObject;
    static VDevModuleRows rows(VDevServer& server);
    static VDevGiftPanelCommands& of(VDevServer& server);

    // The user's package got goods he has not seen.
    static void markNewGoods(VDevServer& server, const QString& userId);
    static void setLockedGifts(VDevServer& server, const QStringList& giftIds);

    QSet<QString> seenUsers;
    QStringList lockedGifts;
};
