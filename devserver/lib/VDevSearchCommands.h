#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class VDevServer;
struct VDevModuleRows;

// The lobby search. "CenterCmd.searchAnchorList" (keyword, start, end,
// overLookUserId) matches the keyword against the ids and nicknames of the
// anchors (the anchors of rooms.json and the signed anchors of users.json,
// plus the extra anchors tests add) and answers rows start..end (from 1) of
// "dataList" and, for anchors whose live room names its city, of
// "locationList"; the user to leave out never comes back. Nicknames go out
// percent-encoded. "CenterCmd.getHotSearch" answers the hot anchors, more
// than three and one of them without a user id. Tests set a mode and hold
// the answers of one keyword back (the search owns its reply delay).
class VDevSearchCommands : public QObject
{
    Q_OBJECT
public:
    static constexpr int kRefused = 2801;

    enum Mode
    {
        Normal,
        InvalidItems, // dataList also holds an item without anchorId and one without roomId
        Refused, // kRefused with a text, both commands
    };

    struct Anchor
    {
        QString anchorId;
        QString roomId;
        QString nickName;
        QString headUrl;
        QString headFrameId;
        QString unionId;
        QString location;
    };

    // The extra anchor of the odd-name tests: a literal "%" behind CJK.
    static Anchor oddNameAnchor();

    explicit VDevSearchCommands(QObject* parent = nullptr);
    static VDevModuleRows rows(VDevServer& server);
    static VDevSearchCommands& of(VDevServer& server);

    // Any thread.
    static void setMode(VDevServer& server, Mode mode);
    static void addAnchor(VDevServer& server, const Anchor& anchor);
    // The searches for exactly this keyword are answered delayMs late (0: at
    // once), refused with kRefused when refused is set.
    static void setSlowKeyword(VDevServer& server, const QString& keyword, int delayMs, bool refused = false);

    struct SlowKeyword
    {
        int delayMs = 0;
        bool refused = false;
    };

    Mode mode = Normal;
    QList<Anchor> extraAnchors;
    QHash<QString, SlowKeyword> slowKeywords;
};
