#include "VLiveSession.h"

#include "VAsynLabelManager.h"
#include "VFansModel.h"
#include "VInstanceOwner.h"
#include "VLiveConfigIds.h"

#include <QDateTime>
#include <QDebug>
#include <QImage>
#include <QPixmap>

#include <atomic>

namespace {
std::atomic<VLiveSession::Provider> g_sessionProvider{nullptr};
} // namespace

VLiveSession* VLiveSession::getInstance()
{
    if (const Provider provider = g_sessionProvider.load(std::memory_order_acquire))
        return provider();
    return VInstanceOwner::instance<VLiveSession>();
}

void VLiveSession::setProvider(Provider provider)
{
    g_sessionProvider.store(provider, std::memory_order_release);
}

VLiveSession::VLiveSession()
    : asynLabelManager(new VAsynLabelManager(this))
    , fansModel(new VFansModel)
    , fansModel2(new VFansModel)
{
}

VFansModel* VLiveSession::getFansModel() { return fansModel.get(); }
VFansModel* VLiveSession::getFansModel2() { return fansModel2.get(); }

VLiveSession::~VLiveSession() = default;

qint64 VLiveSession::getServerTimeMs() const
{
    return QDateTime::currentMSecsSinceEpoch() + serverTimeMs - localTimeMs;
}

qint64 VLiveSession::getServerTime() const
{
    return getServerTimeMs() / 1000;
}

void VLiveSession::updateServerClock(qint64 serverTime)
{
    if (serverTime == 0)
        return;
    serverTimeMs = serverTime;
    localTimeMs = QDateTime::currentMSecsSinceEpoch();
    if (clockLogged)
        return;
    clockLogged = true;
    qInfo() << "心跳成功，服务器时间" << QDateTime::fromMSecsSinceEpoch(serverTime).toString(Qt::ISODateWithMs);
}

QString VLiveSession::getCurrentRoomId() const
{
    if (roomType == 1)
        return inRoom ? liveRoomId : liveOwnId();
    if (roomType == 2)
        return liveUserId;
    return QString();
}

void VLiveSession::setEnteringRoom(const QString& reason)
{
    qInfo() << "entering a room:" << reason;
    m_enteringRoom = true;
}

void VLiveSession::clearEnteringRoom(const QString& reason)
{
    if (m_enteringRoom)
        qInfo() << "room entry over:" << reason;
    m_enteringRoom = false;
}

void VLiveSession::processUpLiveBroadcast(const QString& targetId)
{
    qInfo() << "VLiveSession::processUpLiveBroadcast without a live manager" << targetId;
}

QPixmap VLiveSession::toGrayPixmap(const QPixmap& source)
{
    if (source.isNull())
        return QPixmap();
    // Straight (not premultiplied) alpha: partly transparent pixels keep their grey level.
    const QImage image = source.toImage().convertToFormat(QImage::Format_ARGB32);
    QImage gray(image.width(), image.height(), QImage::Format_ARGB32);
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            const QRgb c = image.pixel(x, y);
            const uint level = (11u * uint(qRed(c)) + 16u * uint(qGreen(c)) + 5u * uint(qBlue(c))) >> 5;
            gray.setPixel(x, y, (uint(qAlpha(c)) << 24) | level * 0x010101u);
        }
    }
    return QPixmap::fromImage(gray);
}

int VLiveSession::stringToInt(const QString& text)
{
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const int whole = text.toInt(&ok);
    if (ok)
        return whole;
    const double number = text.toDouble(&ok);
    if (!ok || number >= 2147483648.0 || number <= -2147483649.0)
        return 0;
    return int(number);
}
