#pragma once

#include <QObject>
#include <QString>

class VInstanceOwner;

// The nobility manager.
class vNobleManager : public QObject
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static vNobleManager* getInstance();

    // Fetches every noble's badge through the image cache.
    void downloadNobleImages();
    // The badge URL of a noble level under "ImageResServer": kind 1
    // "noble_icon<L>.png", 2 "noble_32x_icon<L>.png", 3 "noble_max_icon<L>.png".
    QString getNobleImageUrl(int level, int kind) const;
    // Shows the nobility centre window of the global window holder at a level.
    void openNobleWindow(int level, bool pay);

signals:
    // A nobility purchase ended (true when it succeeded).
    void sigPurchaseNoble(bool success);

private:
    vNobleManager();
    ~vNobleManager() override;
};
