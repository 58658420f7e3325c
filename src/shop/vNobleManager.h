#pragma once

#include <QObject>
#include <QString>

class VInstanceOwner;
struct KxServerResponse;

// The nobility service: purchases, auto-renewal, badge addresses and their
// prefetch, and the way into the nobility centre.
class vNobleManager : public QObject
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static vNobleManager* getInstance();

    // Buys a level for the beneficiary anchor (may be empty); the outcome
    // arrives as sigNobleText and, on success, sigPurchaseNoble.
    void buyNoble(int nobleId, const QString& anchorId, bool autoRenew, const bool& renew);
    // Switches auto-renewal of the own (kind 1) or trial (kind 2) nobility.
    void setAutoRenew(bool on, int kind);

    // Fetches the badges of kinds 1-3 of every table level into the image cache.
    void downloadNobleImages();
    // The badge URL of a noble level under "ImageResServer": kind 1
    // "noble_icon<L>.png", 2 "noble_32x_icon<L>.png", 3 "noble_max_icon<L>.png".
    QString getNobleImageUrl(int level, int kind) const;
    // The badge's file name ("" for other kinds).
    static QString buildNobleImageName(int level, int kind);
    // Shows the nobility centre window of the global window holder at a level.
    void openNobleWindow(int level, bool pay);

signals:
    // A result text; with showDlg the congratulation tip of nobleLevel instead of a toast.
    void sigNobleText(const QString& message, bool showDlg = false, int nobleLevel = -1);
    // A nobility purchase succeeded (always true).
    void sigPurchaseNoble(bool status);

private:
    vNobleManager();
    ~vNobleManager() override;

    // A successful purchase; a reply without the new state ends it.
    void purchased(const KxServerResponse& reply, int nobleId, bool renew);
};
