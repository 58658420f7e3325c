#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class VDevServer;
struct VDevModuleRows;

// The honor-combo gifts of the local server: "BagCmd.getComboGiftList"
// answers the gifts ("giftId"; A184G016 头条徽章 at first), "BagCmd.getComboByGiftId" a gift's progress
// ("status", "comboCount", "percentage"; status 0 is locked). The progress
// is one per server, set by tests; both commands can be refused and both
// count their requests.
class VDevHonorComboCommands : public QObject
{
    Q_OBJECT
public:
    static constexpr int kRefused = 2401;

    explicit VDevHonorComboCommands(QObject* parent = nullptr);
    static VDevModuleRows rows(VDevServer& server);
    static VDevHonorComboCommands& of(VDevServer& server);

    // All setters and getters run on any thread.
    static void setGiftIds(VDevServer& server, const QStringList& giftIds);
    static void setProgress(VDevServer& server, int status, double percentage, qint64 comboCount = 0);
    // The next answers of both commands are refused with kRefused, until false.
    static void setRefused(VDevServer& server, bool refused);
    static int listRequests(VDevServer& server);
    static int progressRequests(VDevServer& server);
    static void resetRequestCounts(VDevServer& server);

    QStringList giftIds;
    int status = 1;
    qint64 comboCount = 30;
    double percentage = 45.9;
    bool refused = false;
    int listCount = 0;
    int progressCount = 0;
};
