/*
 * Shows one horn at a time, each call to showHorn replacing the look, text, target room and
 * remaining time of the one before. When the timer runs out the bar only hides; the room id stays
 * stored. A click turns that id into an enter request, sent as a signal through the live manager.
 */
#include "VHornChat.h"

#include "stEnterRoom.h"
#include "VLiveMgr.h"
#include "VMarqueeLabel.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>

VHornChat::VHornChat(QWidget* parent)
    : QWidget(parent)
    , frame(new QFrame(this))
    , label(new QLabel(frame))
    , labelText(new VMarqueeLabel(frame))
{
    setObjectName(QStringLiteral("VHornChat"));
    setFixedSize(242, 64);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("font-family:\"微软雅黑\";"));
    frame->setObjectName(QStringLiteral("frame"));
    // The "#frame" selector matches the object name set just before; without that name the
    // background would not apply.
    frame->setStyleSheet(QStringLiteral("#frame{ border-image: url(:/Activity/Annual/jcpc.png); }"));
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(frame, 0, 0);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(10, 10, 40, 40);
    label->setFixedSize(40, 40);
    label->setScaledContents(true);
    label->setAlignment(Qt::AlignCenter);
    label->setPixmap(QPixmap(QStringLiteral(":/Activity/Annual/horn.png")));
    labelText->setObjectName(QStringLiteral("labelText"));
    labelText->setGeometry(54, 20, 189, 23);
    labelText->setStyleSheet(
        QStringLiteral("font-family: \"微软雅黑\"; font-size: 13px; color: qlineargradient(x1:0, y1:0,"
                       " x2:0, y2:1, stop:0 rgba(226,171,72,1), stop:1 rgba(255,229,175,1));"));
    m_hideTimer.setInterval(kShowMs);
    m_hideTimer.setSingleShot(true);
    connect(&m_hideTimer, &QTimer::timeout, this, &VHornChat::sltTimeoutShow);
}

// The text is another user's: escaped before it becomes rich text.
void VHornChat::showHorn(const QString& giftId, const QString& text, const QString& roomId)
{
    m_confession = giftId == QLatin1String("ConfessionsHorn");
    const QString background
        = m_confession ? QStringLiteral(":/Activity/Annual/gblb_bg.png") : QStringLiteral(":/Activity/Annual/jcpc.png");
    const QString icon
        = m_confession ? QStringLiteral(":/Activity/Annual/gblb_ic.png") : QStringLiteral(":/Activity/Annual/horn.png");
    const QString wrapper = m_confession ? QStringLiteral("<font color=#FFFB4F>%1</font>")
                                         : QStringLiteral("<font color=#E2AB48>%1</font>");
    frame->setStyleSheet(QStringLiteral("#frame{ border-image: url(%1); }").arg(background));
    label->setPixmap(QPixmap(icon));
    labelText->stopMarquee();
    // A single arg call puts the text in, so a "%1" typed by a user stays as it is.
    labelText->setMarqueeText(wrapper.arg(text.toHtmlEscaped()));
    m_roomId = roomId;
    // Starting a running timer restarts it: a second horn after 20 seconds stays its own full 30,
    // to second 50.
    m_hideTimer.start();
}

void VHornChat::sltTimeoutShow()
{
    hide();
}

void VHornChat::mousePressEvent(QMouseEvent* event)
{
    // The base handler ignores the press, so it can still travel on to the parent widget.
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || !VLiveMgr::getInstance()->inRoom)
        return;
    stEnterRoom entry;
    entry.roomId = m_roomId;
    // Set for every click, as the user is already in a room when this point is reached.
    entry.bConfirmLeave = true;
    emit VLiveMgr::getInstance()->sigEnterRoomByPanel(entry);
}
