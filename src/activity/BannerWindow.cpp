#include "BannerWindow.h"

#include "ActivityCmd.h"
#include "KxServerResponse.h"
#include "VProtoBufMessage.h"

#include <QDebug>
#include <QPointer>

BannerWindow::BannerWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("BannerWindow"));
}

BannerWindow::~BannerWindow() = default;

void BannerWindow::updateBanners(int position, bool report)
{
    qInfo() << "BannerWindow::updateBanners" << position << report;
}

void BannerWindow::setTipNums(const QMap<int, int>& tips)
{
    m_tipNums = tips;
}

void BannerWindow::onTipNumBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    m_tipNums.insert(int(pbMsg->intValue(QStringLiteral("id"))), int(pbMsg->intValue(QStringLiteral("tipNum"))));
}

void BannerWindow::reportShown()
{
    requestBannerTips();
}

void BannerWindow::requestBannerTips()
{
    const QPointer<BannerWindow> self(this);
    ActivityCmd_getActivityBannerTip()
        .then([self](const KxServerResponse& reply) {
            if (self)
                self->onTipListReply(reply);
        })
        .fail([] {});
}

// A successful reply replaces every tip; anything else changes nothing.
void BannerWindow::onTipListReply(const KxServerResponse& reply)
{
    if (reply.code != 1)
        return;
    m_tipNums.clear();
    if (!reply.pbMsg)
        return;
    for (const VProtoMsgPtr& entry : reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("list"))) {
        if (entry)
            m_tipNums.insert(int(entry->intValue(QStringLiteral("id"))), int(entry->intValue(QStringLiteral("tipNum"))));
    }
}
