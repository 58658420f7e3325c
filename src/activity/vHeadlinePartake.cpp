#include "vHeadlinePartake.h"

#include "HeadLineCmd.h"
#include "KxServerResponse.h"
#include "vActivityFormLabel.h"
#include "vActivityReply.h"
#include "vSignalsMgr.h"

#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Server texts: shown as they are, never as markup.
QLabel* partakeLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& style)
{
    QLabel* label = activityFormLabel(parent, name, geometry, style);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QPushButton* partakeButtonAt(QWidget* parent, const char* name, const QRect& geometry, const QString& style)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(style);
    return button;
}

QString partakeTimeText(int seconds)
{
    return QStringLiteral("%1s后公布结果").arg(seconds);
}
} // namespace

vHeadlinePartake::vHeadlinePartake(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("vHeadlinePartake"));
    setWindowTitle(QStringLiteral("活动详情"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    resize(312, 159);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_main = new QWidget(this);
    m_main->setObjectName(QStringLiteral("widget_main"));
    m_main->setAttribute(Qt::WA_StyledBackground);
    m_main->setStyleSheet(QStringLiteral("#widget_main { background-color: #DDEBFF; border-radius: 8px; }"));
    layout->addWidget(m_main);

    m_closeButton = partakeButtonAt(m_main, "closeButton", QRect(281, 6, 15, 15),
                                    QStringLiteral("border: none; background-color: rgba(32, 50, 114, 0.4);"));
    m_labelName =
        partakeLabel(m_main, "labelName", QRect(99, 25, 178, 20),
                     QStringLiteral("font-size: 14px;\nfont-family: weiruanyahei;\ncolor: #203272;\nfont-weight:600"));
    m_labelText = partakeLabel(m_main, "labelText", QRect(100, 51, 170, 32),
                               QStringLiteral("font-size: 11px;\nfont-family: weiruanyahei;\ncolor: #203272;"));
    m_labelText->setWordWrap(true);
    m_labelTime = partakeLabel(m_main, "labelTime", QRect(19, 121, 80, 13),
                               QStringLiteral("font-size: 10px;\nfont-family: weiruanyahei;\ncolor: #203272;"));
    m_partakeButton = partakeButtonAt(m_main, "partakeButton", QRect(189, 97, 113, 49),
                                      QStringLiteral("border: none; border-radius: 8px; background-color: #5A7BFF;"));
    m_label = partakeLabel(
        m_main, "label", QRect(224, 114, 48, 17),
        QStringLiteral("font-size: 11px;\nfont-family: weiruanyahei;\ncolor: #FFFFFF;\nfont-weight:600"));
    m_label->setText(QStringLiteral("马上参与"));
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_closeButton, &QPushButton::released, this, &QWidget::close);
    move(492, 332);
}

vHeadlinePartake::~vHeadlinePartake() = default;

void vHeadlinePartake::requestParticipateData(const QString& roomId)
{
    m_roomId = roomId;
    HeadLineCmd_getUserParticipateData(roomId).then(
        this, [this](const KxServerResponse& reply) { applyParticipateReply(reply); },
        [] { qInfo() << "HeadLineCmd_getUserParticipateData failed"; });
}

void vHeadlinePartake::applyParticipateReply(const KxServerResponse& reply)
{
    VProtoBufMessage* body = activityReplyMessage(reply);
    if (!body)
        return;
    const VProtoBufMessage& msg = *body;
    const int leftTime = static_cast<int>(msg.intValue(QStringLiteral("leftTime")) / 1000);
    if (leftTime <= 0) {
        qInfo() << "HeadLineCmd_getUserParticipateData: leftTime " << leftTime;
        return;
    }
    const int totalTime = static_cast<int>(msg.intValue(QStringLiteral("totalTime")));
    const int participateTime = static_cast<int>(msg.intValue(QStringLiteral("participateTime")));
    if (participateTime >= totalTime) {
        close();
        emit vSignalsMgr::getInstance()->sigLiveToast(QStringLiteral("参与次数超过3次"));
        return;
    }
    m_label->setText(msg.boolValue(QStringLiteral("followed"), true) ? QStringLiteral("马上参与")
                                                                      : QStringLiteral("关注参与"));
    m_labelTime->setText(partakeTimeText(leftTime));
    m_labelName->setText(msg.stringValue(QStringLiteral("memberName")));
    m_labelText->setText(QStringLiteral("关注主播有几率获得【%1礼物】*%2，（每天限获%3/%4次）")
                             .arg(msg.stringValue(QStringLiteral("giftName")),
                                  QString::number(msg.intValue(QStringLiteral("giftNum"))),
                                  QString::number(participateTime), QString::number(totalTime)));
    show();
    raise();
}

QString vHeadlinePartake::nameText() const
{
    return m_labelName->text();
}

QString vHeadlinePartake::giftText() const
{
    return m_labelText->text();
}

QString vHeadlinePartake::timeText() const
{
    return m_labelTime->text();
}

QString vHeadlinePartake::buttonText() const
{
    return m_label->text();
}
