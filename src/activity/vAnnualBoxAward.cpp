#include "vAnnualBoxAward.h"

#include "VProtoBufMessage.h"

#include <QDebug>
#include <QLabel>
#include <QPushButton>

vAnnualBoxAward::vAnnualBoxAward(QWidget* parent)
    : MoveWidget(parent)
    , m_title(new QLabel(this))
    , m_send(new QPushButton(QStringLiteral("发送感谢"), this))
{
    setObjectName(QStringLiteral("vAnnualBoxAward"));
    setWindowTitle(QStringLiteral("年度盛典"));
    setWindowFlags(Qt::FramelessWindowHint);
    resize(304, 536);
    m_title->setObjectName(QStringLiteral("label_4"));
    m_title->setGeometry(0, 90, 304, 28);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setTextFormat(Qt::PlainText);
    m_send->setObjectName(QStringLiteral("pushButton_send"));
    m_send->setGeometry(92, 480, 114, 32);
    m_send->setCursor(Qt::PointingHandCursor);
    connect(m_send, &QPushButton::clicked, this, &vAnnualBoxAward::sendThanks);
}

vAnnualBoxAward::~vAnnualBoxAward() = default;

void vAnnualBoxAward::showAward(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    pbMsg->getInt32(QStringLiteral("noticeType"), &m_noticeType);
    pbMsg->getInt32(QStringLiteral("type"), &m_type);
    pbMsg->getInt32(QStringLiteral("num"), &m_num);
    pbMsg->getInt32(QStringLiteral("rainType"), &m_rainType);
    pbMsg->getString(QStringLiteral("thanking"), &m_thanking);
    m_winners = 0;
    for (const VProtoMsgPtr& user : pbMsg->getMutableRepeatedPtrField(QStringLiteral("resultList"))) {
        if (user)
            ++m_winners;
    }
    updateView();
    show();
}

void vAnnualBoxAward::updateView()
{
    const bool missed = missedPage();
    m_title->setText(missed ? QStringLiteral("很遗憾，您与奖励擦肩而过") : QStringLiteral("恭喜你获得了"));
    m_send->setVisible(!missed);
}

void vAnnualBoxAward::sendThanks()
{
    qInfo() << "vAnnualBoxAward::sendThanks";
    close();
}
