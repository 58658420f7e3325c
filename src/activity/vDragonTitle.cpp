#include "vDragonTitle.h"

#include "VProtoBufMessage.h"
#include "vDragonButton.h"

#include <QDebug>
#include <QLabel>

namespace {

// "hh:mm:ss", the hours not wrapped.
QString dragonCountdownText(int seconds)
{
    const int s = qMax(0, seconds);
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

vDragonTitle::vDragonTitle(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("vDragonTitle"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    resize(110, 114);
    m_timeLabel = new QLabel(QStringLiteral("00:00:00"), this);
    m_timeLabel->setObjectName(QStringLiteral("label_time"));
    m_timeLabel->setTextFormat(Qt::PlainText);
    m_timeLabel->setGeometry(17, 25, 56, 11);
}

vDragonTitle::~vDragonTitle() = default;

QString vDragonTitle::timeText() const
{
    return m_timeLabel->text();
}

void vDragonTitle::updateTopUser(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    m_remainSecond = int(pbMsg->intValue(QStringLiteral("remainSecond")));
    m_differ = pbMsg->intValue(QStringLiteral("differ"));
    m_subScore = pbMsg->intValue(QStringLiteral("subScore"));
    m_url = vDragonButton::serverPage(pbMsg->stringValue(QStringLiteral("url")));
    if (!pbMsg->hasField(QStringLiteral("subUserInfo")) || !pbMsg->hasField(QStringLiteral("userInfo")))
        return;
    m_score = pbMsg->intValue(QStringLiteral("score"));
    m_isTopOne = false;
    refresh(m_remainSecond);
}

void vDragonTitle::updateInfo(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    m_remainSecond = int(pbMsg->intValue(QStringLiteral("remainSecond")));
    m_differ = pbMsg->intValue(QStringLiteral("differ"));
    m_isTopOne = pbMsg->boolValue(QStringLiteral("isTopOne"), true);
    m_url = vDragonButton::serverPage(pbMsg->stringValue(QStringLiteral("url")));
    refresh(m_remainSecond);
}

// The countdown and the details panel come with the title's own issue.
void vDragonTitle::refresh(int seconds)
{
    qInfo() << "vDragonTitle::refresh" << seconds << m_isTopOne;
    m_timeLabel->setText(dragonCountdownText(seconds));
    show();
    raise();
}
