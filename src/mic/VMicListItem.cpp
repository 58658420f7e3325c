#include "VMicListItem.h"

#include "MyMessageBox.h"
#include "VLiveSession.h"
#include "VPagePort.h"
#include "VRoomPort.h"

#include <QAction>
#include <QCursor>
#include <QDebug>
#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

namespace {
constexpr int kOnMicStatus = 2;
const QString kAddTimeText = QStringLiteral("加时");
const QString kMuteText = QStringLiteral("禁麦");
const QString kUnmuteText = QStringLiteral("开麦");
const QString kTakeOffText = QStringLiteral("下麦");

QPushButton* micRowButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedSize(40, 18);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QLabel* micRowLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

bool channelManager()
{
    return VLiveSession::room().isRoomChannelManager();
}
} // namespace

bool VMicListItem::hostRights()
{
    const VLiveSession* session = VLiveSession::getInstance();
    return (session->roomState == 1 && !session->inRoom) || session->roomState == 4 || channelManager();
}

VMicListItem::VMicListItem(const QString& userId, const QString& nickName, int micType, bool anchorForbidMic,
                           QWidget* parent)
    : QWidget(parent)
    , m_timer(new QTimer(this))
    , m_userId(userId)
    , m_nickName(nickName)
    , m_micType(micType)
{
    setObjectName(QStringLiteral("VMicListItem"));
    setFixedHeight(22);
    auto* row = new QHBoxLayout(this);
    row->setSpacing(3);
    row->setContentsMargins(0, 0, 0, 0);
    m_waistCoat = micRowLabel(this, "label_waistCoat", QString());
    m_waistCoat->setFixedSize(14, 14);
    m_waistCoat->setScaledContents(true);
    m_userName = micRowLabel(this, "label_userName", QStringLiteral("用户名"));
    // Other users' names are shown as they are, never as rich text.
    m_userName->setTextFormat(Qt::PlainText);
    m_connType = micRowLabel(this, "label_connType", QStringLiteral("连麦类型"));
    m_accept = micRowButton(this, "pushButton_accept", QStringLiteral("连麦"));
    m_reject = micRowButton(this, "pushButton_reject", QStringLiteral("拒绝"));
    m_timerLabel = micRowLabel(this, "label_timer", QStringLiteral("倒计时"));
    m_more = micRowButton(this, "pushButton_more", QStringLiteral("更多"));
    for (QWidget* w : std::initializer_list<QWidget*> { m_waistCoat, m_userName, m_connType })
        row->addWidget(w);
    row->addStretch(1);
    for (QWidget* w : std::initializer_list<QWidget*> { m_accept, m_reject, m_timerLabel, m_more })
        row->addWidget(w);
    setStyleSheet(QStringLiteral("QLabel{color:white;font:75 12px \"微软雅黑\";}"
                                 "QPushButton{color:white;background:#4B515C;border-radius:9px;"
                                 "font:75 12px \"微软雅黑\";}"
                                 "QPushButton:hover{border:1px solid white;}"
                                 "QPushButton#pushButton_accept:disabled{background:rgb(192,192,192);}"
                                 "QLabel#label_timer{color:#0EF2D1;}"));

    buildMenu(anchorForbidMic);
    connect(&m_menu, &QMenu::triggered, this, &VMicListItem::sltMicMenuTrigger);
    connect(m_more, &QPushButton::clicked, this, &VMicListItem::sltMorePushButton);

    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(12);
    const int roomType = VLiveSession::getInstance()->roomType;
    if (roomType == 2 || roomType == 1)
        m_userName->setText(QFontMetrics(font).elidedText(nickName, Qt::ElideRight, roomType == 2 ? 100 : 110));
    m_waistCoat->hide();
    m_connType->setText(micType == 1 ? QStringLiteral("语音") : QStringLiteral("视频"));

    connect(m_accept, &QPushButton::clicked, this, [this] { accept(); });
    connect(m_reject, &QPushButton::clicked, this,
            [this] { VLiveSession::room().refuseConnectMic(m_userId, m_micType, false); });
    const bool rights = hostRights();
    m_accept->setVisible(rights);
    m_reject->setVisible(rights);
    m_timerLabel->hide();
    m_more->hide();
}

VMicListItem::~VMicListItem() = default;

void VMicListItem::buildMenu(bool anchorForbidMic)
{
    m_menu.setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    m_menu.setAttribute(Qt::WA_TranslucentBackground);
    m_menu.setCursor(Qt::PointingHandCursor);
    m_menu.setStyleSheet(
        QStringLiteral("QMenu{background:white;border-radius:4px;padding-top:11px;padding-bottom:11px;}"
                       "QMenu::item{width:60px;font:12px \"PingFangSC-Regular\";color:#222324;padding-left:10px;"
                       "padding-top:3px;padding-bottom:3px;}"
                       "QMenu::item:selected{background:rgb(255,232,232);color:rgb(255,58,99);}"));
    m_addTimeAction = m_menu.addAction(kAddTimeText);
    m_muteAction = m_menu.addAction(anchorForbidMic ? kUnmuteText : kMuteText);
    m_menu.addAction(kTakeOffText);
}

void VMicListItem::accept()
{
    if (VLiveSession::getInstance()->isInPkVideo) {
        MyMessageBox::information(nullptr, QStringLiteral("提示"), QStringLiteral("对战时不能连麦"), false, QString());
        return;
    }
    const QVector<MicListEntry> entries = VLiveSession::room().getMicUserIds();
    if (!entries.isEmpty() && entries.first().status == kOnMicStatus) {
        VLiveSession::pages().askMsgToConnectMic(
            QStringLiteral("当前有人在连麦，若想与其他人互动，点击连麦者的更多，将其下麦"));
        return;
    }
    VLiveSession::room().acceptConnectMic(m_userId, m_micType);
}

void VMicListItem::setWaitSeconds(int seconds)
{
    m_accept->setText(QStringLiteral("连接中"));
    m_accept->hide();
    m_reject->hide();
    m_seconds = qMax(seconds, 0);
    m_timerLabel->setText(QStringLiteral("剩余 %1s").arg(m_seconds));
    m_timerLabel->show();
    if (hostRights())
        m_more->show();
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &VMicListItem::tick, Qt::UniqueConnection);
    m_timer->start();
}

void VMicListItem::tick()
{
    m_seconds = qMax(m_seconds - 1, 0);
    m_timerLabel->setText(QStringLiteral("剩余 %1s").arg(m_seconds));
    if (m_seconds == 0)
        m_timer->stop();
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

void VMicListItem::sltMorePushButton()
{
    const bool manage = VLiveSession::getInstance()->roomState == 1 || channelManager();
    m_addTimeAction->setVisible(manage);
    m_muteAction->setVisible(manage);
    m_menu.move(QCursor::pos());
    m_menu.show();
}

// The menu is on the connected viewer's row only: it acts on that row's viewer.
void VMicListItem::sltMicMenuTrigger(QAction* pAction)
{
    if (!pAction)
        return;
    const QString text = pAction->text();
    if (text == kAddTimeText) {
        qInfo().noquote() << "连麦观众加时请求" << m_userId << m_micType;
        VLiveSession::room().doubleLiveTime(m_userId, m_micType);
    } else if (text == kMuteText) {
        qInfo() << "连麦观众闭麦请求";
        switchMic(true);
    } else if (text == kUnmuteText) {
        qInfo() << "连麦观众开麦请求";
        switchMic(false);
    } else if (text == kTakeOffText) {
        qInfo() << "连麦观众下麦请求";
        VLiveSession::room().disconnectMic(m_userId, m_micType, false, false);
    }
}

void VMicListItem::switchMic(bool mute)
{
    VRoomPort& room = VLiveSession::room();
    (mute ? room.closeMic(m_userId, m_micType) : room.openMic(m_userId, m_micType))
        .then(this, [this, mute] { m_muteAction->setText(mute ? kUnmuteText : kMuteText); })
        .fail([] {});
}
