/*
 * Shows a live level as an icon that widens into a progress bar. The icon's events arrive through
 * eventFilter: hovering opens the detail and asks for fresh numbers, leaving closes it, and a
 * press acts by room type. Numbers flow from a reply through showAnchorLevel into setProgress and
 * setGrade. The bar's text is also state: the "0/0" that the constructor and reset write marks
 * that no progress is known yet, and hoverEntered keeps the detail closed on it.
 */
#include "vLiveGradeButton.h"

#include "KxServerResponse.h"
#include "VLiveSession.h"
#include "VProtoBufMessage.h"
#include "VRoomPort.h"
#include "vSignalsMgr.h"

#include <QDebug>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QtPromise>

#include <algorithm>

namespace {
constexpr int kTopGrade = 10;
constexpr int kCollapsedWidth = 26;
constexpr int kExpandMs = 5000;
const char kViewerTip[] = "赠送礼物助TA升级";
const char kAnchorTip[] = "用户赠送礼物，可助你升级";
} // namespace

vLiveGradeButton::vLiveGradeButton(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LiveLevelClass"));
    resize(145, 22);
    widgetProgress = new QWidget(this);
    widgetProgress->setObjectName(QStringLiteral("widgetProgress"));
    widgetProgress->setGeometry(11, 1, 134, 20);
    labelImage = new QLabel(widgetProgress);
    labelImage->setObjectName(QStringLiteral("labelImage"));
    labelImage->setGeometry(0, 0, 134, 20);
    labelImage->setScaledContents(true);
    labelImage->setPixmap(QPixmap(QStringLiteral(":/dengji_bg.png")));
    progressBar = new QProgressBar(widgetProgress);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    progressBar->setGeometry(7, 3, 110, 14);
    progressBar->setTextVisible(true);
    progressBar->setAlignment(Qt::AlignCenter);
    progressBar->setStyleSheet(
        QStringLiteral("QProgressBar { font-size: 10px; color: white; background: #882110; border: none;"
                       " border-radius: 7px; } QProgressBar::chunk { background: #B103FF; border-radius: 7px; }"));
    labelText = new QLabel(QString::fromUtf8(kAnchorTip), widgetProgress);
    labelText->setObjectName(QStringLiteral("labelText"));
    labelText->setGeometry(0, 24, 134, 16);
    labelText->setStyleSheet(QStringLiteral("QLabel { color: white; font-size: 11px; }"));
    // The icon last, over the detail's left end.
    labelLevel = new QLabel(this);
    labelLevel->setObjectName(QStringLiteral("labelLevel"));
    labelLevel->setGeometry(0, -2, 25, 26);
    labelLevel->setScaledContents(true);
    labelLevel->setPixmap(QPixmap(QStringLiteral(":/grade.png")));
    labelLevel->setToolTip(QString::fromUtf8(kViewerTip));
    // Read before the width is fixed at 26 below; setExpanded returns to this 145.
    expandedWidth = width();
    labelLevel->installEventFilter(this);
    widgetProgress->hide();
    setFixedWidth(kCollapsedWidth);
    timer.setSingleShot(true);
    timer.setInterval(kExpandMs);
    connect(&timer, &QTimer::timeout, this, [this] { setExpanded(false); });
    progressBar->setMaximum(100);
    progressBar->setFormat(QStringLiteral("0/0"));
    progressBar->setValue(0);
}

int vLiveGradeButton::progressPercent(qint64 received, qint64 required)
{
    // Also takes a received amount above a requirement of 0, so the division below runs only when
    // received is at most required. 150 of 400 gives 15000 / 400 = 37, the fraction cut off;
    // 30000000 times 100 would no longer fit an int.
    if (required < received)
        return 100;
    return required != 0 ? static_cast<int>(received * 100 / required) : 0;
}

void vLiveGradeButton::setProgress(int received, int required)
{
    progressBar->setMaximum(100);
    // The text carries the raw amounts while the value is a percentage. hoverEntered compares this
    // text with "0/0", so a change of format has to be made there too.
    progressBar->setFormat(QStringLiteral("%1/%2").arg(received).arg(required));
    progressBar->setValue(progressPercent(received, required));
}

void vLiveGradeButton::setGrade(int level)
{
    const int shown = std::min(level, kTopGrade);
    const QString path = QStringLiteral("%1/levels/liveLevel/44px/%2.png").arg(m_imageRoot).arg(shown);
    // Without the file nothing changes: the old icon and path stay and no flash signal goes out.
    if (!QFileInfo::exists(path))
        return;
    m_iconPath = path;
    labelLevel->setPixmap(QPixmap(path));
    if (shown == kTopGrade)
        emit vSignalsMgr::getInstance()->sigCloseRoomTopFlash();
    else
        emit vSignalsMgr::getInstance()->sigShowRoomTopFlash();
}

void vLiveGradeButton::expand()
{
    timer.start();
    setExpanded(true);
}

void vLiveGradeButton::collapse()
{
    if (!widgetProgress->isVisible())
        return;
    timer.stop();
    setExpanded(false);
}

void vLiveGradeButton::setExpanded(bool expanded)
{
    widgetProgress->setVisible(expanded);
    setFixedWidth(expanded ? expandedWidth : kCollapsedWidth);
}

void vLiveGradeButton::reset()
{
    const VLiveSession* session = VLiveSession::getInstance();
    labelLevel->setToolTip(QString::fromUtf8(session->inRoom ? kViewerTip : kAnchorTip));
    collapse();
    // Puts the 0/0 marker back, so hovering leaves the detail closed until new numbers arrive.
    setProgress(0, 0);
    setGrade(0);
    // Inside a room of type 2 the badge needs a live user id; outside a room it shows whatever the
    // type.
    const bool anchorOnAir = session->roomType == 2 && !session->liveUserId.isEmpty();
    setVisible(!session->inRoom || session->roomType == 1 || anchorOnAir);
}

void vLiveGradeButton::requestAnchorLevel()
{
    VLiveSession::room()
        .getCurrentAnchorLevel(VLiveSession::getInstance()->currentRoomId)
        .then(this,
              [this](const KxServerResponse& reply) {
                  // A refused reply, or one without a message, leaves the numbers and icon shown
                  // before.
                  if (reply.code != 1 || !reply.pbMsg)
                      return;
                  const VProtoBufMessage& msg = *reply.pbMsg;
                  showAnchorLevel(static_cast<int>(msg.intValue(QStringLiteral("receivedMoney"))),
                                  static_cast<int>(msg.intValue(QStringLiteral("requireMoney"))),
                                  static_cast<int>(msg.intValue(QStringLiteral("level"))));
              })
        .fail([] {});
}

void vLiveGradeButton::showAnchorLevel(int received, int required, int level)
{
    setProgress(received, required);
    setGrade(level);
}

void vLiveGradeButton::hoverEntered()
{
    // An expand may still be counting down; stopped, it cannot close the detail under the pointer.
    timer.stop();
    // With no numbers known the detail stays closed. In a type 1 room the request below fills them
    // without opening it, and the next hover shows them.
    if (progressBar->format() != QLatin1String("0/0"))
        setExpanded(true);
    const int roomType = VLiveSession::getInstance()->roomType;
    if (roomType == 1) {
        requestAnchorLevel();
    } else if (roomType == 2) {
        VLiveSession::room().getAnchorsLevel(true);
    }
}

bool vLiveGradeButton::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != labelLevel)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const int roomType = VLiveSession::getInstance()->roomType;
        if (roomType == 1)
            requestAnchorLevel();
        else if (roomType == 2)
            emit sigUnionGrade();
        break;
    }
    case QEvent::Enter:
        hoverEntered();
        break;
    case QEvent::Leave:
        // Only the icon is watched, so moving onto the opened detail counts as leaving too and
        // closes it.
        timer.stop();
        setExpanded(false);
        break;
    default:
        break;
    }
    // Passed on rather than swallowed, so the label still handles its own events, the tooltip
    // among them.
    return QWidget::eventFilter(watched, event);
}
