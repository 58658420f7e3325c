#include "VMicListItem.h"

#include "VLiveSession.h"

#include <QDebug>
#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {
QPushButton* micRowButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedSize(40, 18);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// The own personal live room, or the live anchor of a union room.
bool micRowHostRights()
{
    const VLiveSession* session = VLiveSession::getInstance();
    return (session->roomMode == 1 && !session->inRoom) || session->roomMode == 4;
}
} // namespace

VMicListItem::VMicListItem(const QString& userId, const QString& nickName, int micType, bool anchorForbidMic,
                           QWidget* parent)
    : QWidget(parent)
    , m_userId(userId)
    , m_nickName(nickName)
    , m_micType(micType)
    , m_anchorForbidMic(anchorForbidMic)
{
    setObjectName(QStringLiteral("VMicListItem"));
    setFixedHeight(22);
    auto* row = new QHBoxLayout(this);
    row->setSpacing(3);
    row->setContentsMargins(0, 0, 0, 0);
    m_waistCoat = new QLabel(this);
    m_waistCoat->setObjectName(QStringLiteral("label_waistCoat"));
    m_waistCoat->setFixedSize(14, 14);
    m_waistCoat->setScaledContents(true);
    m_waistCoat->hide();
    m_userName = new QLabel(QStringLiteral("用户名"), this);
    m_userName->setObjectName(QStringLiteral("label_userName"));
    m_connType = new QLabel(micType == 1 ? QStringLiteral("语音") : QStringLiteral("视频"), this);
    m_connType->setObjectName(QStringLiteral("label_connType"));
    m_accept = micRowButton(this, "pushButton_accept", QStringLiteral("连麦"));
    m_reject = micRowButton(this, "pushButton_reject", QStringLiteral("拒绝"));
    m_timer = new QLabel(QStringLiteral("倒计时"), this);
    m_timer->setObjectName(QStringLiteral("label_timer"));
    m_timer->hide();
    m_more = micRowButton(this, "pushButton_more", QStringLiteral("更多"));
    m_more->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{m_waistCoat, m_userName, m_connType})
        row->addWidget(w);
    row->addStretch(1);
    for (QWidget* w : std::initializer_list<QWidget*>{m_accept, m_reject, m_timer, m_more})
        row->addWidget(w);
    setStyleSheet(QStringLiteral("QLabel{color:white;font:75 12px \"微软雅黑\";}"
                                 "QPushButton{color:white;background:#4B515C;border-radius:9px;font-size:12px;}"
                                 "QPushButton:disabled{background:rgb(192,192,192);}"
                                 "QLabel#label_timer{color:#0EF2D1;}"));

    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(12);
    const int roomType = VLiveSession::getInstance()->roomType;
    if (roomType == 2 || roomType == 1)
        m_userName->setText(QFontMetrics(font).elidedText(nickName, Qt::ElideRight, roomType == 2 ? 100 : 110));
    // The requests of the two buttons come with the row's own issue.
    connect(m_accept, &QPushButton::clicked, this, [this] { qInfo() << "VMicListItem accept" << m_userId << m_micType; });
    connect(m_reject, &QPushButton::clicked, this, [this] { qInfo() << "VMicListItem reject" << m_userId << m_micType; });
    const bool rights = micRowHostRights();
    m_accept->setVisible(rights);
    m_reject->setVisible(rights);
}

void VMicListItem::setWaitSeconds(int seconds)
{
    m_accept->setText(QStringLiteral("连接中"));
    m_accept->hide();
    m_reject->hide();
    m_seconds = qMax(seconds, 0);
    m_timer->setText(QStringLiteral("剩余 %1s").arg(m_seconds));
    m_timer->show();
    m_more->setVisible(micRowHostRights());
}

void VMicListItem::disableAccept()
{
    m_accept->setText(QStringLiteral("等待中"));
    m_accept->setEnabled(false);
}

void VMicListItem::setWaistcoatImage(const QString& path)
{
    m_waistCoat->setPixmap(QPixmap(path));
    m_waistCoat->show();
}
