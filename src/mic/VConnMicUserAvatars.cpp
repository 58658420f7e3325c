/*
 * Shows two fixed cells, one above the other, and feeds them from three sources: the setters, the
 * controller's volume signal and the stamp manager's change signal. A setter stores the user id
 * and path first, then paints the avatar, then asks for the stamp, because the stamp slots and the
 * later reply compare against the stored id. Volume reports toggle the speaking ring of a cell
 * whose id matches. The per-cell setters and clears end with a delayed size adjustment, while
 * clear() leaves the size as it is.
 */
#include "VConnMicUserAvatars.h"

#include "kxTRTCController.h"
#include "kxUtility.h"
#include "PixmapUtils.h"
#include "VGlobalConfig.h"
#include "VHeadStampDataMgr.h"
#include "VLiveSession.h"
#include "WidgetFlash.h"

#include <QDebug>
#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The comparison is strict: a volume of 15 counts as silent, 16 as speaking.
constexpr int kAvatarsSpeakingVolume = 15;
constexpr int kAvatarsAdjustMs = 10;

// The picture cut to the 60x60 circle; null when it does not load.
QPixmap avatarsCircle(const QString& path)
{
    const QPixmap source(path);
    // A missing or unreadable file stops here, so callers get a null pixmap and the label falls
    // back to its plain white circle.
    if (source.isNull())
        return QPixmap();
    return generatePixmap(source, QRect(0, 0, 60, 60), 60, false, 0, Qt::white);
}
} // namespace

VConnMicUserAvatars::VConnMicUserAvatars(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VConnMicUserAvatars"));
    resize(94, 192);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* container = new QWidget(this);
    container->setObjectName(QStringLiteral("widget_container"));
    outer->addWidget(container);
    auto* cells = new QVBoxLayout(container);
    cells->setContentsMargins(0, 0, 0, 0);
    cells->setSpacing(4);
    m_host = makeCell(container, "widget_Host", "host", QStringLiteral(":/live_ic_lm_zcr.png"));
    m_mic = makeCell(container, "widget_micUser", "micConn", QStringLiteral(":/live_ic_lm_lmgz.png"));
    // Replaces the name makeCell derived from "micConn", which was label_micConnHeadStamp.
    m_mic.headStamp->setObjectName(QStringLiteral("label_micHeadStamp"));
    // Cell keeps no pointer to its outer widget, so the layout reaches it as the avatar's parent.
    cells->addWidget(m_host.avatar->parentWidget());
    cells->addWidget(m_mic.avatar->parentWidget());
    // The stamp, the mark and the ring lie over the avatar but let mouse events through, so a
    // press there still arrives at the avatar label and this filter.
    m_host.avatar->installEventFilter(this);
    connect(kxTRTCController::getInstance(), &kxTRTCController::sigUserVoiceVolume, this,
            &VConnMicUserAvatars::sltUserVoiceVolume);
    // Both stamp slots hang on the same signal, and each drops ids that are not its own. Queued
    // delivery runs them from the event loop, after the emitting code has returned.
    connect(VHeadStampDataMgr::getInstance(), &VHeadStampDataMgr::sigChangeHeadStamp, this,
            &VConnMicUserAvatars::sltUpdateHostHeadStamp, Qt::QueuedConnection);
    connect(VHeadStampDataMgr::getInstance(), &VHeadStampDataMgr::sigChangeHeadStamp, this,
            &VConnMicUserAvatars::sltUpdateMicHeadStamp, Qt::QueuedConnection);
}

// Qt stacks siblings in creation order, so the avatar lies lowest, then the stamp, the mark and
// the ring. The returned struct holds bare pointers; the widgets belong to the container through
// their parents and copying a Cell copies no widget.
VConnMicUserAvatars::Cell VConnMicUserAvatars::makeCell(QWidget* container, const char* cellName, const char* kind,
                                                        const QString& icon)
{
    const QString name = QLatin1String(kind);
    auto* cell = new QWidget(container);
    cell->setObjectName(QLatin1String(cellName));
    cell->setFixedSize(94, 94);
    Cell made;
    made.avatar = new QLabel(cell);
    made.avatar->setObjectName(QStringLiteral("label_%1Avatar").arg(name));
    // Centred in the 94 pixel cell: 17 + 60 + 17. The ring further down leaves 4 pixels on each
    // side: 4 + 86 + 4.
    made.avatar->setGeometry(17, 17, 60, 60);
    made.avatar->setScaledContents(true);
    made.avatar->setStyleSheet(
        QStringLiteral("background:#FFFFFF;border-radius:30px;min-width:60px;max-width:60px;min-height:60px;"
                       "max-height:60px;"));
    made.avatar->hide();
    made.headStamp = new QLabel(cell);
    made.headStamp->setObjectName(QStringLiteral("label_%1HeadStamp").arg(name));
    made.headStamp->setGeometry(17, 17, 60, 60);
    made.headStamp->setStyleSheet(QStringLiteral("background:transparent;border-radius:30px;"));
    made.headStamp->setAttribute(Qt::WA_TransparentForMouseEvents);
    made.mark = new QLabel(cell);
    made.mark->setObjectName(QStringLiteral("label_%1Icon").arg(name));
    made.mark->setGeometry(5, 42, 50, 18);
    made.mark->setPixmap(QPixmap(icon));
    made.mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    made.frame = new WidgetFlash(cell);
    made.frame->setObjectName(QStringLiteral("widget_%1Frame").arg(name));
    made.frame->setGeometry(4, 4, 86, 86);
    made.frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The animation is set up once here; later code just shows or hides the frame.
    made.frame->playFlash(QStringLiteral("shangmai1"), QStringLiteral("%1/flash/shangmai1").arg(QStringLiteral("ui/")),
                          0.74f, 0);
    made.frame->hide();
    return made;
}

QString VConnMicUserAvatars::defaultHostImage()
{
    return QStringLiteral(":/Room/RoomInfo/smr.png");
}

void VConnMicUserAvatars::adjustSizeLater()
{
    // With this as context the call is dropped if the widget is destroyed within the delay. Calls
    // in quick succession each get their own timer, and the later runs simply fit the size again.
    QTimer::singleShot(kAvatarsAdjustMs, this, [this] { adjustSize(); });
}

void VConnMicUserAvatars::setCellUser(const Cell& cell, const QString& avatarPath)
{
    // A path that does not load gives a null pixmap, yet the avatar is still shown, as an empty
    // white circle.
    cell.avatar->setPixmap(avatarsCircle(avatarPath));
    cell.avatar->show();
    // Hides a ring left from the previous user; the next volume report above the threshold brings
    // it back.
    cell.frame->hide();
}

void VConnMicUserAvatars::clearCell(const Cell& cell)
{
    cell.avatar->hide();
    cell.frame->hide();
    cell.headStamp->clear();
}

void VConnMicUserAvatars::setHostUser(const QString& userId, const QString& avatarPath)
{
    // The id must be in place before sltUpdateHostHeadStamp runs, since that slot ignores an id
    // differing from the stored one. An empty id still paints the avatar but requests no stamp.
    m_hostUserId = userId;
    m_hostImagePath = avatarPath;
    setCellUser(m_host, avatarPath);
    sltUpdateHostHeadStamp(userId);
    adjustSizeLater();
}

void VConnMicUserAvatars::setMicUser(const QString& userId, const QString& avatarPath)
{
    m_micUserId = userId;
    m_micImagePath = avatarPath;
    setCellUser(m_mic, avatarPath);
    sltUpdateMicHeadStamp(userId);
    adjustSizeLater();
}

void VConnMicUserAvatars::clearHostUser()
{
    m_hostUserId.clear();
    m_hostImagePath.clear();
    clearCell(m_host);
    adjustSizeLater();
}

void VConnMicUserAvatars::clearMicUser()
{
    m_micUserId.clear();
    m_micImagePath.clear();
    clearCell(m_mic);
    adjustSizeLater();
}

// Changes the path, the picture and the stamp, but leaves m_hostUserId untouched. The label is
// emptied rather than painted with the default image; just the stored path names it.
void VConnMicUserAvatars::resetHostAvatar()
{
    m_hostImagePath = defaultHostImage();
    m_host.avatar->clear();
    m_host.avatar->show();
    m_host.headStamp->clear();
    adjustSizeLater();
}

void VConnMicUserAvatars::clear()
{
    // With the ids gone, a stamp reply still under way no longer matches and is dropped.
    m_hostUserId.clear();
    m_micUserId.clear();
    m_hostImagePath.clear();
    m_micImagePath.clear();
    clearCell(m_host);
    clearCell(m_mic);
}

void VConnMicUserAvatars::setHostClickable(bool clickable)
{
    m_hostClickable = clickable;
    m_host.avatar->setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

bool VConnMicUserAvatars::eventFilter(QObject* watched, QEvent* event)
{
    // Fires on a press of any mouse button, whatever m_hostClickable holds; that flag sets the
    // cursor and is readable through hostClickable(). The event is not consumed.
    if (watched == m_host.avatar && event->type() == QEvent::MouseButtonPress)
        emit sigHosterAvaterClicked();
    return QWidget::eventFilter(watched, event);
}

void VConnMicUserAvatars::applySpeaking(const Cell& cell, const QString& shownId, const QString& userId, bool speaking)
{
    // An empty seat matches nobody, not even a report with an empty id. While the avatar is not
    // visible on screen the ring keeps its last state.
    if (!shownId.isEmpty() && shownId == userId && cell.avatar->isVisible())
        cell.frame->setVisible(speaking);
}

// A report with an empty id passes the first two calls without effect. In a room it is then
// retried under the configured own id, against the mic cell alone.
void VConnMicUserAvatars::sltUserVoiceVolume(const QString& userId, int volume)
{
    const bool speaking = volume > kAvatarsSpeakingVolume;
    applySpeaking(m_host, m_hostUserId, userId, speaking);
    applySpeaking(m_mic, m_micUserId, userId, speaking);
    // The local microphone reports without a user id.
    if (VLiveSession::getInstance()->inRoom && userId.isEmpty())
        applySpeaking(m_mic, m_micUserId, VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId")), speaking);
}

void VConnMicUserAvatars::sltUpdateHostHeadStamp(const QString& userId)
{
    if (!m_hostUserId.isEmpty() && m_hostUserId == userId)
        updateHeadStamp(userId, true);
}

void VConnMicUserAvatars::sltUpdateMicHeadStamp(const QString& userId)
{
    if (!m_micUserId.isEmpty() && m_micUserId == userId)
        updateHeadStamp(userId, false);
}

void VConnMicUserAvatars::updateHeadStamp(const QString& userId, bool host)
{
    // The reply arrives through a callback, so the lambda holds a guarded pointer that turns null
    // once the widget is destroyed.
    const QPointer<VConnMicUserAvatars> self(this);
    VHeadStampDataMgr::getInstance()
        ->loadUserStamp(userId, QString(), true)
        .then(this,
              [self, userId, host](const QString& path) {
                  // An empty path leaves the current stamp as it is.
                  if (!self || path.isEmpty())
                      return;
                  // The seat may have changed hands while the stamp loaded: if "a" was requested
                  // and setMicUser("b") came before the reply, the stamp of "a" is discarded.
                  if ((host ? self->m_hostUserId : self->m_micUserId) != userId)
                      return;
                  QLabel* stamp = host ? self->m_host.headStamp : self->m_mic.headStamp;
                  // The file is checked before it is decoded. A failed check and a failed load
                  // both end as a null pixmap, which clears the stamp.
                  const QPixmap circle
                      = kxUtility::checkImageSize(path, QSize(256, 256)) ? avatarsCircle(path) : QPixmap();
                  if (circle.isNull())
                      stamp->clear();
                  else
                      stamp->setPixmap(circle);
              })
        .fail([] {});
}
