#include "vMultiAnchorMgr.h"

#include "LiveRoomCmd.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "readMultiConnectMicData.h"

#include <QDebug>
#include <QWidget>

vMultiAnchorMgr* vMultiAnchorMgr::instance()
{
    return VInstanceOwner::instance<vMultiAnchorMgr>();
}

vMultiAnchorMgr::vMultiAnchorMgr()
{
    qRegisterMetaType<stBoomInfo>("stBoomInfo");
    qRegisterMetaType<MultiMicGameInfo>("MultiMicGameInfo");
}

vMultiAnchorMgr::~vMultiAnchorMgr() = default;

void vMultiAnchorMgr::setState(int state)
{
    m_state = state;
}

// The bomb is shown only in a multi-anchor room with time left.
void vMultiAnchorMgr::setBoomState(const stBoomInfo& info)
{
    m_boom = info;
    if (m_state == 3 && info.leftTime > 2)
        emit sigBoomState(info);
}

void vMultiAnchorMgr::requestMultiConnectMicData(const QString& roomId, bool flag)
{
    Q_UNUSED(flag)
    const QString room = roomId.isEmpty() ? VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId")) : roomId;
    if (room.isEmpty())
        return;
    LiveRoomCmd_getMultiConnectMicDataInfo(room).then(this, [](const KxServerResponse& reply) {
        readMultiConnectMicData(reply);
    }).fail(this, [] { forgetMultiConnectMicData(); });
}

bool vMultiAnchorMgr::isDrumFlowerGame() const
{
    qInfo() << "vMultiAnchorMgr::isDrumFlowerGame";
    return false;
}

void vMultiAnchorMgr::setLivePanel(QWidget* panel)
{
    m_livePanel = panel;
}

void vMultiAnchorMgr::setVideoRenders(const QList<QWidget*>& renders)
{
    m_videoRenders.clear();
    for (QWidget* render : renders)
        m_videoRenders.append(render);
}

QList<QWidget*> vMultiAnchorMgr::videoRenders() const
{
    QList<QWidget*> renders;
    for (const QPointer<QWidget>& render : m_videoRenders) {
        if (render)
            renders.append(render);
    }
    return renders;
}
