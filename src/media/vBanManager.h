#pragma once

#include <QObject>
#include <QString>

class QTimer;
class VInstanceOwner;
struct KxServerResponse;

// The program-wide source of video ban times: asks the server for the
// room's bans and relays pushed ones.
class vBanManager : public QObject
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static vBanManager* getInstance();

    void requestBanMask();
    void onBanStatus(const KxServerResponse& reply);
    void setMaskBan(const QString& userId, int maskTime);
    // Retry period after a failed request (ms).
    void setRetryInterval(int ms);

signals:
    void sigMaskBanInfo(const QString& userId, int mastTime);

private slots:
    void sltUserAvailable(const QString& userId, bool available);

private:
    vBanManager();
    ~vBanManager() override;

    QTimer* m_retryTimer = nullptr;
};
