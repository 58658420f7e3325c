/*
 * Holds one room's values and member records and derives its heat value. A changed online count
 * starts a heat request, whose answer setHeatCardValue() adds to ten times the count held at that
 * moment. The name and count setters announce a change, while the other setters just store.
 */
#include "vRoomInfo.h"

#include "LiveRoomCmd.h"
#include "vRoomUserInfo.h"

#include <QDebug>
#include <QPointer>

namespace {

constexpr double kHeatTenThousand = 10000;

} // namespace

vRoomInfo::vRoomInfo(const QString& roomId)
    : roomId(roomId)
{
}

vRoomInfo::~vRoomInfo() = default;

QString vRoomInfo::getHeatText() const
{
    if (heatValue < kHeatTenThousand)
        return QString::number(heatValue, 'g', 6);
    const double tenThousands = heatValue / kHeatTenThousand;
    // Two significant digits; from 100w on those would need an exponent.
    QString text = QString::number(tenThousands, 'g', 2);
    // 1234567 gives 123.4567, then "1.2e+02", so it is redone as "123.5"; 1000000 gives "100.0",
    // cut to "100".
    if (text.contains(QLatin1Char('e'))) {
        text = QString::number(tenThousands, 'f', 1);
        if (text.endsWith(QLatin1String(".0")))
            text.chop(2);
    }
    return QStringLiteral("%1w").arg(text);
}

void vRoomInfo::setRoomName(const QString& name)
{
    if (name == roomName)
        return;
    roomName = name;
    emit sigRoomDataUpdate(roomId);
}

void vRoomInfo::setOnlineCount(int count)
{
    if (storeOnlineCount(count))
        emit sigRoomDataUpdate(roomId);
}

// Emits nothing itself; the result tells the caller whether there is a change to announce.
bool vRoomInfo::storeOnlineCount(int count)
{
    if (count == onlineCount)
        return false;
    onlineCount = count;
    // Until the answer arrives, heatValue still contains the old count.
    requestHeatCardValue();
    return true;
}

void vRoomInfo::setNeedPwd(bool value)
{
    needPwd = value;
}

void vRoomInfo::setOpen(bool value)
{
    open = value;
}

void vRoomInfo::setVistorChannel(bool value)
{
    vistorChannel = value;
}

void vRoomInfo::setAnchorHeadUrl(const QString& url)
{
    anchorHeadUrl = url;
}

void vRoomInfo::setHeatCardValue(double value)
{
    // Widening before the multiplication avoids int overflow, as with a count of 300000000. A
    // count of 120 and a value of 35.5 give 1235.5.
    heatValue = double(qint64(onlineCount) * 10) + value;
}

QSharedPointer<vRoomUserInfo> vRoomInfo::getRoomUserInfo(const QString& userId)
{
    if (userId.isEmpty())
        return {};
    const auto found = qAsConst(members).find(userId);
    if (found != members.cend())
        return found.value();
    const auto member = QSharedPointer<vRoomUserInfo>::create(userId);
    members.insert(userId, member);
    return member;
}

void vRoomInfo::requestHeatCardValue()
{
    // The room may be destroyed before the answer comes; the guarded pointer is then null.
    const QPointer<vRoomInfo> self(this);
    LiveRoomCmd_getHeatCardValue(roomId).then([self](const KxServerResponse& reply) {
        double value = 0;
        if (self && readHeatCardReply(reply, &value))
            self->setHeatCardValue(value);
    });
}

bool vRoomInfo::readHeatCardReply(const KxServerResponse& reply, double* value)
{
    if (reply.code != KxResultCode::Success) {
        qInfo() << "LiveRoomCmd_getHeatCardValue is error";
        return false;
    }
    if (!reply.pbMsg) {
        qInfo() << "LiveRoomCmd_getHeatCardValue is Null";
        return false;
    }
    *value = reply.pbMsg->doubleValue(QStringLiteral("data"), 0);
    return true;
}
