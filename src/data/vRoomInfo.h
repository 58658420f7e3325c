#pragma once

#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QString>

struct KxServerResponse;

class vRoomUserInfo;

// One room's (or union channel's) data and its members. Made only by the
// room cache; shared by pointer.
class vRoomInfo : public QObject
{
    Q_OBJECT
    friend class vRoomInfoManager;

public:
    explicit vRoomInfo(const QString& roomId);
    ~vRoomInfo() override;

    QString getRoomId() const { return roomId; }
    QString getRoomName() const { return roomName; }
    int getOnlineCount() const { return onlineCount; }
    double getHeatValue() const { return heatValue; }
    bool isNeedPwd() const { return needPwd; }
    bool isOpen() const { return open; }
    bool isVistorChannel() const { return vistorChannel; }
    bool hasAnchorHeadUrl() const { return !anchorHeadUrl.isEmpty(); }
    QString getAnchorHeadUrl() const { return anchorHeadUrl; }
    // "9999.5", "1w", "1.2w", "12w", "123.5w": ten-thousands from 10000 on, two
    // significant digits while they need no exponent.
    QString getHeatText() const;

    // Store a changed value and announce it.
    void setRoomName(const QString& name);
    void setOnlineCount(int count);
    void setNeedPwd(bool value);
    void setOpen(bool value);
    void setVistorChannel(bool value);
    void setAnchorHeadUrl(const QString& url);
    // heatValue = onlineCount * 10 + value.
    void setHeatCardValue(double value);

    // Null for an empty id; otherwise made on first use.
    QSharedPointer<vRoomUserInfo> getRoomUserInfo(const QString& userId);
    QMap<QString, QSharedPointer<vRoomUserInfo>> getMembers() const { return members; }
    // "LiveRoomCmd.getHeatCardValue" into the heat value.
    void requestHeatCardValue();
    // The "data" of a heat-card reply; false (logged) for a failure or no message.
    static bool readHeatCardReply(const KxServerResponse& reply, double* value);

signals:
    void sigRoomDataUpdate(QString roomId);

private:
    bool storeOnlineCount(int count);

    QString roomId;
    QString roomName;
    QString anchorHeadUrl;
    bool needPwd = false;
    int onlineCount = 0;
    bool open = false;
    bool vistorChannel = false;
    QMap<QString, QSharedPointer<vRoomUserInfo>> members;
    double heatValue = 0;
};
