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
std::atomic<VLiveSession::Provider> g_provider { nullptr };
VLiveSession::PortsProvider g_portsProvider = nullptr;
VLiveSession::Ports g_ports;
// The plain session handed out, and every session alive.
std::atomic<VLiveSession*> g_plain { nullptr };
std::atomic<int> g_alive { 0 };

template <typename Port> Port& portOf(Port* VLiveSession::Ports::*member, const char* name)
{
    Port* port = g_ports.*member;
    if (!port && g_portsProvider)
        port = g_portsProvider().*member;
    if (!port)
        qFatal("no live ports installed (%s): start-up installs the live manager, a test its double", name);
    return *port;
}
} // namespace

VLiveSession* VLiveSession::getInstance()
{
    if (const Provider provider = g_provider.load(std::memory_order_acquire))
        return provider();
    VLiveSession* plain = VInstanceOwner::instance<VLiveSession>();
    g_plain.store(plain, std::memory_order_release);
    if (g_alive.load() > 1)
        qFatal("a plain session beside a live manager that was not installed");
    return plain;
}

void VLiveSession::install(Provider session, PortsProvider ports)
{
    if (g_plain.load(std::memory_order_acquire))
        qFatal("a plain session was handed out before the live manager was installed");
    g_portsProvider = ports;
    g_provider.store(session, std::memory_order_release);
}

VLiveSession::Ports VLiveSession::installPorts(const Ports& ports)
{
    const Ports before = g_ports;
    g_ports = ports;
    return before;
}

VPagePort& VLiveSession::pages()
{
    return portOf(&Ports::pages, "pages");
}
VRoomPort& VLiveSession::room()
{
    return portOf(&Ports::room, "room");
}
VMoneyPort& VLiveSession::money()
{
    return portOf(&Ports::money, "money");
}
VImPort& VLiveSession::im()
{
    return portOf(&Ports::im, "im");
}
VCheckPort& VLiveSession::checks()
{
    return portOf(&Ports::checks, "checks");
}

VLiveSession::VLiveSession()
    : asynLabelManager(new VAsynLabelManager(this))
    , fansModel(new VFansModel)
    , fansModel2(new VFansModel)
{
    ++g_alive;
}

VFansModel* VLiveSession::getFansModel()
{
    return fansModel.get();
}
VFansModel* VLiveSession::getFansModel2()
{
    return fansModel2.get();
}

VLiveSession::~VLiveSession()
{
    --g_alive;
    VLiveSession* self = this;
    g_plain.compare_exchange_strong(self, nullptr);
}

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
}

QString VLiveSession::getCurrentRoomId() const
{
    if (roomType == 1)
        return inRoom ? liveRoomId : liveOwnId();
    if (roomType == 2)
        return liveUserId;
    return QString();
}

void VLiveSession::setEnteringRoom()
{
    m_enteringRoom = true;
}

void VLiveSession::clearEnteringRoom()
{
    m_enteringRoom = false;
}

// Only without a live manager (the data area's own tests): the product installs one.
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
