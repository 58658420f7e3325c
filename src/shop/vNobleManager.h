#pragma once

#include <QObject>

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

private:
    vNobleManager();
    ~vNobleManager() override;
};
