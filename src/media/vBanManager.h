#pragma once

#include <QObject>
#include <QString>

class VInstanceOwner;

// Video ban masks of users.
class vBanManager : public QObject
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static vBanManager* getInstance();

    void setMaskBan(const QString& userId, int maskTime);

signals:
    void sigMaskBanInfo(const QString& userId, int maskTime);

private:
    vBanManager();
    ~vBanManager() override;
};
