#include "vHeadLineBanner.h"

#include "HeadLineCmd.h"
#include "VGlobalConfig.h"
#include "VProtoBufMessage.h"

#include <QDebug>
#include <QLabel>

namespace {

constexpr int kHeadLineMaxRank = 20;

// The rank state's text (the gap and highlight timers come with the banner's own issue).
QString headLineRankText(const stHeadLineInfo& info)
{
    if (info.bufferTime && info.leftTime > 0)
        return QStringLiteral("高光时刻:%1s").arg(info.leftTime);
    if (info.rank >= 1 && info.rank <= kHeadLineMaxRank)
        return QStringLiteral("头条榜第%1名").arg(info.rank);
    return QStringLiteral("头条榜20+");
}

} // namespace

vHeadLineBanner::vHeadLineBanner(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("vHeadLineBanner"));
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("banner_text"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setGeometry(7, 0, 72, 20);
}

vHeadLineBanner::~vHeadLineBanner() = default;

QtPromise::QPromise<int> vHeadLineBanner::requestRoomComponent(const QString& roomId)
{
    qInfo() << "vHeadLineBanner::requestRoomComponent" << roomId;
    if (roomId.isEmpty())
        return QtPromise::resolve(0);
    // The banner's component comes with the headline banner; the reply's code is all it reads yet.
    return HeadLineCmd_getRoomComponent(roomId).then([](const KxServerResponse& reply) { return reply.code; });
}

int vHeadLineBanner::updateHeadLineInfo(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return -1;
    stHeadLineInfo info;
    info.rank = int(pbMsg->intValue(QStringLiteral("rank")));
    info.prevScoreGap = pbMsg->intValue(QStringLiteral("prevScoreGap"));
    info.bufferTime = pbMsg->boolValue(QStringLiteral("bufferTime"), true);
    info.leftTime = int(pbMsg->intValue(QStringLiteral("leftTime")) / 1000);
    info.openUrl = pbMsg->stringValue(QStringLiteral("openUrl"));
    qInfo() << "updateHeadLineInfo pbMsg room: " << VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"))
            << " rank : " << m_info.rank << "prep: " << m_info.prevScoreGap << "bufftime : " << m_info.bufferTime
            << "left time: " << m_info.leftTime << " url : " << m_info.openUrl;
    applyHeadLineInfo(info);
    return 0;
}

int vHeadLineBanner::applyHeadLineInfo(const stHeadLineInfo& info)
{
    if (info.rank < 0) {
        hide();
        return -1;
    }
    m_info = info;
    m_text->setText(headLineRankText(info));
    show();
    return 0;
}

QString vHeadLineBanner::bannerText() const
{
    return m_text->text();
}
