#pragma once

#include "VTrtcEngine.h"

#include <QByteArray>
#include <QObject>

#include <functional>
#include <vector>

class VWsChannel;

// The engine's line to the local server's presence channel (the global
// configuration's "TRTCServer"): it tells the server what this client
// publishes where and hands on the users the server sees publishing in the
// client's room. Lives on a thread with an event loop; without an address
// it does nothing.
class VTrtcPresence : public QObject
{
    Q_OBJECT

public:
    using RoomHandler = std::function<void(uint32_t roomId, const std::vector<VTrtcEngine::SimUser>& users)>;

    explicit VTrtcPresence(RoomHandler onRoom, QObject* parent = nullptr);
    ~VTrtcPresence() override;

    void setState(const VTrtcEngine::Presence& state);

private:
    void sendState();
    void sltClosed();
    void sltBinary(const QByteArray& bytes);

    RoomHandler m_onRoom;
    VWsChannel* m_channel = nullptr;
    QByteArray m_state;
    bool m_wanted = false;
};
