#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class VDevServer;
struct VDevModuleRows;

// The trump club's title holders: "BagCmd.getTrumpByGiftId" (`giftId`)
// answers the top anchor and the chief spender naming a titled gift of
// "BagCmd.getTrumpGiftList" (the demo holds "G08"), with the anchor's total
// score and monthly rank; a gift nobody names is refused with kNoTitle.
// Tests replace the holders and set a mode.
class VDevTrumpCommands : public QObject
{
    Q_OBJECT
public:
    static constexpr int kNoTitle = 2401;
    static constexpr int kRefused = 2402;

    enum Mode
    {
        Normal,
        UserVacant, // the spender's seat is empty
        Refused, // kRefused with a text
        NoMessage, // code 1 without a reply message
    };

    struct Holder
    {
        QString anchorId;
        QString anchorNickName;
        QString userId;
        QString userNickName;
        qint64 score = 0;
        qint64 rank = 1;
    };

    explicit VDevTrumpCommands(QObject* parent = nullptr);
    static VDevModuleRows rows(VDevServer& server);
    static VDevTrumpCommands& of(VDevServer& server);

    // Any thread.
    static void setHolder(VDevServer& server, const QString& giftId, const Holder& holder);
    static void setMode(VDevServer& server, Mode mode);

    QHash<QString, Holder> holders;
    Mode mode = Normal;
};
